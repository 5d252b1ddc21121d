/*
 * Tests the CSV exchange of the table: WriteTableCsv produces text from a Workbench table,
 * ReadTableCsv parses text into a TableCsv with rows, a hasColumns flag and findings, and
 * AppendTableRows puts the parsed rows into a document. AppendTableRows also adds its own refusals
 * to the same finding list. Reading is checked across separators, encodings, caption order and
 * broken input, and its size bounds are checked on large generated texts. A seeded random round
 * trip checks that export followed by import into a new document gives back the same rows with no
 * findings. The command tests queue answers on the fake file dialogs and message box before each
 * call, and the commands use those answers in order.
 */
#include "exchange/TableCsv.h"
#include "exchange/TableExchange.h"
#include "FakeServices.h"
#include "model/RowLimit.h"
#include "model/Vocabulary.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// These bytes are written by WriteTableCsv ahead of the header, and ReadTableCsv accepts them in
// the CommaWithBom case.
const std::string Bom = "\xEF\xBB\xBF";
// The caption line as the writer emits it: one caption per data column, in column order, ending in
// CRLF.
const std::string Header =
    "Group address,Name,Datapoint type,IN/OUT,Index,COIL/REG,Conversion Rule,Conversion "
    "Value\r\n";

// Data rows 1 up to GetRowCountEx() - 1, each returned as its text cells. A spare row, when the
// table has one, is included as an empty row.
Rows DataRows(const Workbench& bench) {
    Rows rows;
    for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
        rows.push_back(bench.Row(row));
    }
    return rows;
}

// ---- Writing ---------------------------------------------------------------------------

TEST(TableCsvWriter, BomHeaderQuotedFieldsAndNoSpareRow) {
    // createRow is set and the third row given is empty, yet the expected text has only two data
    // lines, so the spare row is not written.
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({{"1/0/1", "Hall, \"north\"", "Boolean", "IN", "1", "Coil", "None", ""},
                   {"1/0/2", "two\nlines", "Signed 8 bit", "OUT", "2", "Register", "Add", "5"},
                   {}});
    // A field holding a comma or a quote is quoted, with its inner quotes doubled. A field holding
    // a line break is quoted and keeps its bare LF, while each record ends in CRLF. An empty value
    // gives a trailing comma.
    EXPECT_EQ(WriteTableCsv(bench.table, bench.options),
              Bom + Header +
                  "1/0/1,\"Hall, \"\"north\"\"\",Boolean,IN,1,Coil,None,\r\n"
                  "1/0/2,\"two\nlines\",Signed 8 bit,OUT,2,Register,Add,5\r\n");
}

// ---- Reading ---------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string bytes;
    // Compared without cell 0; the loop below drops it.
    Rows rows;                         // columns 1 to 8 of each row read
    std::vector<std::string> findings; // a part of each finding's reason, in order
    // False only when no caption of the text names a table column, as in the NoKnownCaption and
    // Empty cases.
    bool hasColumns = true;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, GivesItsRowsAndFindings) {
    const ReadCase& c = GetParam();
    // Only parsing happens here, so the findings checked come from reading alone.
    const TableCsv csv = ReadTableCsv(c.bytes);
    Rows rows;
    for (const TableCsv::Row& row : csv.rows) {
        // begin() + 1 skips cell 0, which is not among the eight columns compared.
        rows.emplace_back(row.cells.begin() + 1, row.cells.end());
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(csv.hasColumns, c.hasColumns);
    // ASSERT keeps the loop from indexing past the shorter list.
    ASSERT_EQ(csv.findings.size(), c.findings.size());
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
        EXPECT_NE(csv.findings[i].reason.find(c.findings[i]), std::string::npos)
            << csv.findings[i].reason;
    }
}

// The expected row for the three encoding cases. Each input spells the name in its own bytes, and
// all of them must read to this one string.
const std::vector<std::string> HallRow = {"1/0/1",
                                          "K\xC3\xBC"
                                          "che",
                                          "Boolean",
                                          "IN",
                                          "1",
                                          "Coil",
                                          "None",
                                          ""};

// The generator turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTable,
    ::testing::Values(
        ReadCase{"CommaWithBom",
                 Bom + Header +
                     "1/0/1,K\xC3\xBC"
                     "che,Boolean,IN,1,Coil,None,\r\n",
                 {HallRow},
                 {}},
        // A spreadsheet of a semicolon locale, saved in its code page without a mark.
        ReadCase{"SemicolonInWindows1252",
                 "Group address;Name;Datapoint type;IN/OUT;Index;COIL/REG;Conversion "
                 "Rule;Conversion Value\n1/0/1;K\xFC"
                 "che;Boolean;IN;1;Coil;None;\n",
                 {HallRow},
                 {}},
        ReadCase{"TabInUtf8WithoutBom",
                 "Group address\tName\tDatapoint type\tIN/OUT\tIndex\tCOIL/REG\tConversion "
                 "Rule\tConversion Value\n1/0/1\tK\xC3\xBC"
                 "che\tBoolean\tIN\t1\tCoil\tNone\t\n",
                 {HallRow},
                 {}},
        // Columns are found by their captions: any order, any letter case, others left out.
        ReadCase{"ColumnsByCaption",
                 "No.,NAME,  group address ,Comment,Index\n1,Hall,1/0/1,north,4\n",
                 {{"1/0/1", "Hall", "", "", "4", "", "", ""}},
                 {"the column 'Comment' is none of the table's"}},
        ReadCase{"ColumnTwice",
                 "Name,Name\nfirst,second\n",
                 {{"", "first", "", "", "", "", "", ""}},
                 {"is there twice"}},
        ReadCase{"ShortAndLongRecords",
                 "Group address,Name\n1/0/1\n1/0/2,b,extra\n",
                 {{"1/0/1", "", "", "", "", "", "", ""}, {"1/0/2", "b", "", "", "", "", "", ""}},
                 {}},
        ReadCase{"NoKnownCaption", "a,b\n1,2\n", {}, {"names none of the table's columns"}, false},
        ReadCase{"Empty", "", {}, {"names none of the table's columns"}, false},
        ReadCase{"QuoteThatNeverEnds",
                 "Name,Index\nHall,1\n\"Kitchen,2\nCellar,3\n",
                 {{"", "Hall", "", "", "1", "", "", ""}},
                 {"a quoted field opened here never ends"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A row costs a few hundred bytes however short its line: a file of very short lines is
// read only as far as its size allows, as a project file's rows are.
TEST(TableCsvReader, RowsAreBoundedByTheFileSize) {
    // The header takes 6 bytes and each "1\n" line adds 2, so the loop stops at exactly 1,000,000
    // bytes.
    std::string text = "Index\n";
    while (text.size() < 1'000'000) {
        text += "1\n";
    }
    const TableCsv csv = ReadTableCsv(text);
    // (4 x 1,000,000 bytes + 50 MiB) / 512 bytes a row
    EXPECT_EQ(csv.rows.size(), 110'212U);
    ASSERT_EQ(csv.findings.size(), 1U);
    // "0 MiB" comes from 1,000,000 bytes divided by 1,048,576 with the fraction dropped.
    EXPECT_EQ(csv.findings[0].reason,
              "the import keeps at most 110212 rows of a file of 0 MiB (512 bytes of memory a "
              "row, within 4 times the file's size and 50 MiB): this row and the rest are not "
              "read");
    EXPECT_EQ(csv.findings[0].line, static_cast<int>(csv.rows.size()) + 2);
}

// A table of a million full rows, as the export writes it, is read as far as the bound
// the message names, and each row it keeps goes into a new document.
TEST(TableCsvReader, MillionRowsIntoANewDocumentStopAtTheNamedBound) {
    Workbench source;
    // The caption comes from ColumnHeaders, so the test follows the table's own caption for the
    // address column.
    std::string text = std::string(ColumnHeaders[ColAddress]) + ",Name,Index\n";
    for (int row = 0; row < 1'000'000; ++row) {
        text += "1/0/1,Hall " + std::to_string(row) + "," + std::to_string(row % 10000 + 1) + "\n";
    }
    // Not const, because AppendTableRows below takes the TableCsv and can add findings to it.
    TableCsv csv = ReadTableCsv(text);
    ASSERT_EQ(csv.findings.size(), 1U);
    const std::string& reason = csv.findings[0].reason;
    EXPECT_NE(reason.find("the import keeps at most " + std::to_string(csv.rows.size()) + " rows"),
              std::string::npos)
        << reason;
    const auto kept = static_cast<int>(csv.rows.size());
    Workbench bench;
    // A row count of 1 leaves only row 0, an empty new document. The false passed below selects
    // the new-document path, where the row limit does not stop the append.
    bench.table.SetRowCountEx(1);
    EXPECT_EQ(AppendTableRows(bench.edit, csv, false), kept);
    // Row 0 plus one row for each kept record.
    EXPECT_EQ(bench.table.GetRowCountEx(), kept + 1);
    // The last data row, at index kept, holds record kept - 1 of the loop, so the records arrive
    // in order with none dropped before the cut.
    EXPECT_EQ(bench.table.GetWideCells(ColName, kept), "Hall " + std::to_string(kept - 1));
}

// A refusal quotes the value and names the row by its start, each cut with a mark; the
// name imported stays whole.
TEST(TableCsvRows, RefusalsQuoteTheStartOfLongValues) {
    Workbench bench;
    bench.SetRows({});
    // A 16-million-byte name and a 1000-digit index. The index is refused while the name is kept.
    const std::string name(16'000'000, 'n');
    TableCsv csv = ReadTableCsv("Name,Index\n" + name + "," + std::string(1000, '7') + "\n");
    EXPECT_EQ(AppendTableRows(bench.edit, csv, false), 1);
    // The stored name is the full value, not a shortened one.
    EXPECT_EQ(bench.table.GetWideCells(ColName, 1), name);
    ASSERT_EQ(csv.findings.size(), 1U);
    // The finding names its row by the first 1024 bytes of the name followed by an ellipsis.
    EXPECT_EQ(csv.findings[0].name, std::string(1024, 'n') + "\u2026");
    // The reason begins with the caption and the first 40 bytes of the refused value, followed by
    // an ellipsis.
    EXPECT_EQ(csv.findings[0].reason.find("Index '" + std::string(40, '7') + "\u2026': "), 0U)
        << csv.findings[0].reason.substr(0, 80);
    // The report stays under 2048 bytes even though the row carries more than 16 MB.
    EXPECT_LT(FormatFindingsReport(csv.findings).size(), 2048U);
}

// ---- Adding rows -----------------------------------------------------------------------

TEST(TableCsvRows, RefusedValuesStayEmptyAndAreReportedByLine) {
    Workbench bench;
    bench.SetRows({});
    // On the second record the address, the datapoint type and the index are each refused, while
    // its name is accepted.
    TableCsv csv = ReadTableCsv("Group address,Name,Datapoint type,Index\n"
                                "1/0/1,Hall,Boolean,1\n"
                                "99/0/1,Bad,colour,20000\n");
    // true selects appending to the existing document; both records are added even though one is
    // partly refused.
    EXPECT_EQ(AppendTableRows(bench.edit, csv, true), 2);
    EXPECT_EQ(DataRows(bench), (Rows{{"1/0/1", "Hall", "Boolean", "", "1", "", "", ""},
                                     {"", "Bad", "", "", "", "", "", ""}}));
    ASSERT_EQ(csv.findings.size(), 3U);
    for (const ImportFinding& finding : csv.findings) {
        EXPECT_EQ(finding.line, 3);
        EXPECT_EQ(finding.name, "Bad");
    }
    EXPECT_NE(csv.findings[1].reason.find("Datapoint type 'colour'"), std::string::npos);
    EXPECT_NE(csv.findings[2].reason.find("Index '20000'"), std::string::npos);
    // Appending marks the document as changed.
    EXPECT_TRUE(bench.document.Modified());
}

// Rows go before the spare row, nothing is filled from the row above, and the spare row
// is made again below them.
TEST(TableCsvRows, AppendKeepsTheSpareRowLastAndFillsNothing) {
    Workbench bench;
    bench.options.createRow = true;
    // The increment options are on, yet the expected rows show no address or index copied from the
    // row above.
    bench.options.incrementAddress = true;
    bench.options.incrementIndex = true;
    // With createRow set, the second row given stands in the spare-row place. The expected table
    // has it replaced by a new empty spare row below the imported rows.
    bench.SetRows({{"1/0/1", "a", "", "", "1"}, {"1/0/2", "", "", "", "2"}});
    TableCsv csv = ReadTableCsv("Name,COIL/REG\nb,Coil\nc,Register\n");
    EXPECT_EQ(AppendTableRows(bench.edit, csv, true), 2);
    EXPECT_EQ(DataRows(bench), (Rows{{"1/0/1", "a", "", "", "1", "", "", ""},
                                     {"", "b", "", "", "", "Coil", "", ""},
                                     {"", "c", "", "", "", "Register", "", ""},
                                     {"", "", "", "", "", "", "", ""}}));
    // The row-number column is refreshed for the inserted rows, so row 3 reads "3".
    EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 3), "3");
}

TEST(TableCsvRows, RowLimitStopsAnAppendButNotANewDocument) {
    std::string text = "Index\n";
    // The file holds five more records than the table can take.
    for (int i = 1; i <= MaxDataRows + 5; ++i) {
        text += std::to_string(i) + "\n";
    }
    Workbench append;
    append.SetRows({{"1/0/1"}, {"1/0/2"}});
    TableCsv csv = ReadTableCsv(text);
    // The table already holds two rows, so only MaxDataRows - 2 records fit, leaving
    // GetRowCountEx() at MaxDataRows + 1 with row 0 included.
    EXPECT_EQ(AppendTableRows(append.edit, csv, true), MaxDataRows - 2);
    EXPECT_TRUE(append.messageBox.ShowedOnlyTheRowLimit());
    EXPECT_EQ(append.table.GetRowCountEx(), MaxDataRows + 1);
    EXPECT_NE(csv.findings.back().reason.find("the row limit is reached"), std::string::npos);
    EXPECT_EQ(csv.findings.back().line, MaxDataRows); // row 109 of the file, after its header

    Workbench fresh;
    fresh.table.SetRowCountEx(1);
    // The text is read a second time because the first TableCsv now carries the append's findings.
    TableCsv all = ReadTableCsv(text);
    // In a new document the limit does not apply: all records are added, no message box appears,
    // and the last row holds its own index.
    EXPECT_EQ(AppendTableRows(fresh.edit, all, false), MaxDataRows + 5);
    EXPECT_TRUE(fresh.messageBox.shown.empty());
    EXPECT_EQ(fresh.table.GetCellEx(ColIndex, MaxDataRows + 5), std::to_string(MaxDataRows + 5));
}

// ---- Round trip ------------------------------------------------------------------------

std::string RandomName(std::mt19937& random) {
    // The pieces include separators, quotes, a tab, both line-end forms, non-ASCII byte sequences,
    // text starting with "=", an apostrophe and runs of spaces, all of which the CSV writer must
    // quote or keep as they are.
    static const std::vector<std::string> pieces = {"Hall",
                                                    " ",
                                                    ",",
                                                    ";",
                                                    "\"",
                                                    "\t",
                                                    "\n",
                                                    "\r\n",
                                                    "K\xC3\xBC"
                                                    "che",
                                                    "\xCE\xA9",
                                                    "\xF0\x9F\x98\x80",
                                                    "=1+1",
                                                    "'",
                                                    "  "};
    std::string name;
    // From 0 to 4 pieces, so empty names also occur.
    const int count = static_cast<int>(random() % 5);
    for (int i = 0; i < count; ++i) {
        name += pieces[random() % pieces.size()];
    }
    return name;
}

std::string RandomLabel(std::mt19937& random, int column) {
    const auto labels = ColumnVocabulary(column);
    return labels[random() % labels.size()];
}

std::vector<std::string> RandomRow(std::mt19937& random) {
    // A value in low..high inclusive; (0, 7) gives 0 + random() % 8.
    const auto number = [&random](int low, int high) {
        return std::to_string(low +
                              static_cast<int>(random() % static_cast<unsigned>(high - low + 1)));
    };
    // One time in four it gives low, one in four high, and the other two picks call any(), so the
    // ends of each range come up often.
    const auto end = [&random](int low, int high, auto any) {
        const unsigned pick = random() % 4;
        return pick == 0 ? std::to_string(low) : pick == 1 ? std::to_string(high) : any();
    };
    // The rule is drawn first so that a value is filled only when RuleCarriesValue allows one.
    // Otherwise the cell is left empty, which is what an import gives back.
    const std::string rule = RandomLabel(random, ColConversionRule);
    // Address parts run 0..15 / 0..7 / 1..255.
    return {number(0, 15) + "/" + number(0, 7) + "/" + end(1, 255, [&] { return number(1, 255); }),
            RandomName(random),
            RandomLabel(random, ColType),
            RandomLabel(random, ColDirection),
            end(MinVariableIndex, MaxVariableIndex,
                [&] { return number(MinVariableIndex, MaxVariableIndex); }),
            RandomLabel(random, ColKroType),
            rule,
            RuleCarriesValue(rule)
                ? end(MinConversionScale, MaxConversionScale,
                      [&] { return number(MinConversionScale, MaxConversionScale); })
                : ""};
}

// Export, then import into a new document, gives the same table: every label, the ends
// of the ranges, and names with separators, quotes, line breaks and non-ASCII letters.
TEST(TableCsvRoundTrip, ExportThenImportGivesTheSameTable) {
    // A fixed seed makes every run, and so every failure, repeat.
    std::mt19937 random(20261213);
    // The first table holds every label; then come 50 random tables of 1 to 30 rows each.
    std::vector<Rows> tables = {EveryLabelRows()};
    for (int t = 0; t < 50; ++t) {
        Rows rows;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            rows.push_back(RandomRow(random));
        }
        tables.push_back(rows);
    }
    for (const Rows& rows : tables) {
        Workbench source;
        source.SetRows(rows);
        const std::string csvText = WriteTableCsv(source.table, source.options);

        Workbench target;
        target.table.SetRowCountEx(1);
        TableCsv csv = ReadTableCsv(csvText);
        // false selects the new-document path, so the row limit cannot cut a table.
        AppendTableRows(target.edit, csv, false);
        // gtest builds the message only when the check fails, so front() is reached only when
        // there is a finding.
        EXPECT_TRUE(csv.findings.empty()) << csv.findings.front().reason;
        // ASSERT stops at the first table that differs and prints the CSV text that produced it.
        ASSERT_EQ(DataRows(target), rows) << csvText;
    }
}

// ---- The commands ----------------------------------------------------------------------

class FakeImportReport : public ImportReportService {
  public:
    // Records each report so the tests can check its title, summary and findings.
    void ShowImportReport(const std::string& title, const std::string& summary,
                          const std::vector<ImportFinding>& findings) override {
        shown.push_back({title, summary, findings});
    }
    struct Report {
        std::string title;
        std::string summary;
        std::vector<ImportFinding> findings;
    };
    std::vector<Report> shown;
};

class TableCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        bench.SetRows({{"1/0/1", "old"}});
        WriteFileBytes(csvPath, "Group address,Name,Index\n2/0/1,new,1\n2/0/2,bad,0\n");
    }
    TempFolder folder;
    // Members are initialised in declaration order, so folder exists before File() is called here.
    const std::string csvPath = folder.File("table.csv");
    Workbench bench;
    FakeImportReport report;
};

TEST_F(TableCommands, ImportAsksWhereAndReportsRefusals) {
    struct Answer {
        int answer;
        Rows rows;
    };
    // The answer to the "where" question: Cancel imports nothing, No appends after the existing
    // row, and Yes replaces the table with the imported rows.
    for (const Answer& a : {Answer{IdCancel, {{"1/0/1", "old", "", "", "", "", "", ""}}},
                            Answer{IdNo,
                                   {{"1/0/1", "old", "", "", "", "", "", ""},
                                    {"2/0/1", "new", "", "", "1", "", "", ""},
                                    {"2/0/2", "bad", "", "", "", "", "", ""}}},
                            Answer{IdYes,
                                   {{"2/0/1", "new", "", "", "1", "", "", ""},
                                    {"2/0/2", "bad", "", "", "", "", "", ""}}}}) {
        // Restores the table and the file. The answers, the dialogs and the report persist between
        // passes and are cleared by hand.
        SetUp();
        report.shown.clear();
        bench.fileDialogs.openAnswers.push_back(csvPath);
        bench.messageBox.answers = {a.answer, IdNo}; // where; then: save "old" first? No
        ImportTableExecute(bench.context, report);
        EXPECT_EQ(DataRows(bench), a.rows) << a.answer;
        // Each pass asks the "where" question first.
        EXPECT_EQ(bench.messageBox.shown.front().text, ImportTableWhereText);
        EXPECT_EQ(report.shown.size(), a.answer == IdCancel ? 0U : 1U);
        if (!report.shown.empty()) {
            EXPECT_EQ(report.shown[0].summary,
                      "table.csv: 2 rows imported. Values the table does not take are left "
                      "empty:");
            ASSERT_EQ(report.shown[0].findings.size(), 1U);
            EXPECT_EQ(report.shown[0].findings[0].line, 3);
        }
        if (a.answer == IdYes) {
            // A replacing import leaves an untitled document that is marked as changed.
            EXPECT_TRUE(bench.document.FileName.empty());
            EXPECT_TRUE(bench.document.Modified());
        }
        bench.messageBox.shown.clear();
    }
}

TEST_F(TableCommands, ImportOfWhatCannotBeReadChangesNothing) {
    WriteFileBytes(folder.File("other.csv"), "a,b\n1,2\n");
    // A cancelled dialog, a missing file, a folder, and a file whose captions name no column.
    for (const std::optional<std::string>& path :
         {std::optional<std::string>{}, std::optional<std::string>{folder.File("missing.csv")},
          std::optional<std::string>{folder.Path()},
          std::optional<std::string>{folder.File("other.csv")}}) {
        bench.fileDialogs.openAnswers.push_back(path);
        ImportTableExecute(bench.context, report);
        EXPECT_EQ(DataRows(bench), (Rows{{"1/0/1", "old", "", "", "", "", "", ""}}));
    }
    // Only the missing file and the folder raise a message box; the cancel shows nothing, and the
    // file without captions goes to the report instead.
    ASSERT_EQ(bench.messageBox.shown.size(), 2U);
    EXPECT_EQ(bench.messageBox.shown[0].text.rfind(
                  "Unable to open file " + folder.File("missing.csv"), 0),
              0U);
    EXPECT_EQ(bench.messageBox.shown[0].caption, "Error opening file");
    ASSERT_EQ(report.shown.size(), 1U);
    EXPECT_EQ(report.shown[0].summary, "other.csv: nothing could be imported.");
    // None of the four attempts changes the table or marks the document.
    EXPECT_FALSE(bench.document.Modified());
}

TEST_F(TableCommands, ExportWritesTheFileOrKeepsTheOldOne) {
    // The file from SetUp already exists, so the export asks whether to replace it, and the queued
    // IdYes agrees.
    bench.fileDialogs.saveAnswers.push_back(csvPath);
    bench.messageBox.answers.push_back(IdYes); // replace the file that is there
    ExportTableExecute(bench.context);
    // The file holds exactly what WriteTableCsv gives for the same table.
    EXPECT_EQ(ReadFileBytes(csvPath), WriteTableCsv(bench.table, bench.options));
    ASSERT_EQ(bench.messageBox.shown.size(), 1U);
    bench.messageBox.shown.clear();

    // The parent folder does not exist, so the write fails.
    const std::string inMissingFolder = folder.File("no/such/table.csv");
    bench.fileDialogs.saveAnswers.push_back(inMissingFolder);
    ExportTableExecute(bench.context);
    ASSERT_EQ(bench.messageBox.shown.size(), 1U);
    EXPECT_EQ(bench.messageBox.shown[0].text.rfind("Error saving to file " + inMissingFolder, 0),
              0U);
    // After the failed write the folder holds only the earlier table.csv, with nothing else left
    // beside it.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"table.csv"});
}

} // namespace
