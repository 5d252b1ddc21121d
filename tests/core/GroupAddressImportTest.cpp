#include "exchange/GroupAddressImport.h"
#include "check/TableCheck.h"
#include "exchange/ImportedRows.h"
#include "exchange/ImportGroupAddresses.h"
#include "FakeServices.h"
#include "model/RowLimit.h"
#include "model/SpareRow.h"
#include "text/CsvReader.h"
#include "text/TextDecoding.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Row = std::tuple<std::string, std::string, std::string>; // address, name, type

struct Expected {
    int line;
    ImportFinding::Grade grade;
    const char* reason; // a part of the reason
};

constexpr auto Error = ImportFinding::Grade::Error;
constexpr auto Warning = ImportFinding::Grade::Warning;

struct ExportCase {
    const char* file;
    std::vector<Row> rows;
    std::vector<Expected> findings;
};

void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.file;
}

GroupAddressImport ReadFixture(const std::string& file) {
    return ReadGroupAddressExport(ReadFileBytes(std::string(TABRIX_FIXTURE_DIR) + "/" + file));
}

class ExportFiles : public ::testing::TestWithParam<ExportCase> {};

// Each file gives exactly these rows and findings, in the order of the file.
TEST_P(ExportFiles, GiveTheirRowsAndFindings) {
    const ExportCase& c = GetParam();
    const GroupAddressImport import = ReadFixture(c.file);
    std::vector<Row> rows;
    for (const ImportCandidate& row : import.rows) {
        rows.emplace_back(row.address, row.name, row.type);
    }
    EXPECT_EQ(rows, c.rows);
    ASSERT_EQ(import.findings.size(), c.findings.size()) << FormatFindingsReport(import.findings);
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
        const ImportFinding& found = import.findings[i];
        EXPECT_EQ(found.line, c.findings[i].line) << found.reason;
        EXPECT_EQ(found.grade, c.findings[i].grade) << found.reason;
        EXPECT_NE(found.reason.find(c.findings[i].reason), std::string::npos) << found.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ExportFiles,
    ::testing::Values(
        ExportCase{"names-and-addresses.csv",
                   {{"1/0/1", "Hall light", "Boolean"},
                    {"1/0/2", "Hall dimmer", "Unsigned 8 bit"},
                    {"1/0/3", "Hall temperature", "Float 16 bit"},
                    {"1/0/4", "Hall scene", ""}},
                   {{7, Warning, "no datapoint type"}}},
        ExportCase{"no-header-tabs.txt",
                   {{"1/0/1", "Hall, east", "Boolean"}, {"1/0/2", "Hall, west", "Unsigned 16 bit"}},
                   {}},
        ExportCase{"tab-in-name-semicolon.csv",
                   {{"1/0/1", "Hall\tlight", "Boolean"}, {"1/0/2", "Stairs", "Signed 8 bit"}},
                   {}},
        ExportCase{"three-one.csv",
                   {{"2/1/1", "Kitchen setpoint", "Float 16 bit"},
                    {"2/1/2", "Kitchen valve", "Unsigned 8 bit"}},
                   {}},
        ExportCase{"levels-and-ranges.csv",
                   {{"1/2/3", "Two levels", "Signed 16 bit"},
                    {"1/2/4", "Free level", "Boolean"},
                    {"1/0/11", "Once", "Boolean"},
                    {"1/0/11", "Twice", "Boolean"}},
                   {{4, Error, "16/0/1: the main group must be 0 to 15"},
                    {5, Error, "31/7/255: the main group"},
                    {6, Error, "1/0/0: sub-address 0 is not supported by this gateway"},
                    {7, Error, "\"32/0/1\" is not a KNX group address"},
                    {8, Error, "DPST-14-68 is not one the gateway converts"},
                    {9, Error, "\"9.001\" is not a KNX datapoint type"}}},
        ExportCase{"windows-1252.csv",
                   {{"1/0/1",
                     "K\xC3\xBC"
                     "che \xE2\x82\xAC",
                     "Boolean"}},
                   {}},
        ExportCase{"byte-order-mark.csv",
                   {{"1/0/1",
                     "K\xC3\xBC"
                     "che",
                     "Boolean"}},
                   {}},
        ExportCase{"line-break-in-name.csv",
                   {{"1/0/1", "Hall\r\nlight", "Boolean"}, {"1/0/2", "Say \"hi\"", ""}},
                   {{4, Warning, "no datapoint type"}}},
        ExportCase{"truncated.csv",
                   {{"1/0/1", "Hall light", "Boolean"}},
                   {{3, Error, "ends inside a quoted field"}}},
        ExportCase{"too-few-fields.csv",
                   {{"1/0/2", "Stairs", "Boolean"}},
                   {{2, Error, "too few for an address"}}},
        ExportCase{"export.xml",
                   {{"1/0/1", "Hall light", "Boolean"},
                    {"1/0/2",
                     "K\xC3\xBC"
                     "che & Bad",
                     "Float 16 bit"},
                    {"1/0/3", "No type", ""},
                    {"2/1/4", "Blind", "Boolean"}},
                   {{7, Warning, "no datapoint type"},
                    {12, Error, "20/0/1: the main group must be 0 to 15"}}},
        ExportCase{
            "older-export.xml", {{"1/0/1", "Hall light", ""}}, {{4, Warning, "no datapoint type"}}},
        ExportCase{"doctype.xml", {}, {{0, Error, "DOCTYPE"}}},
        ExportCase{"cut-short.xml",
                   {{"1/0/1", "Hall light", "Boolean"}},
                   {{5, Error, "not well-formed XML from here on"}}},
        ExportCase{"other-xml.xml", {}, {{0, Error, "no group-address export"}}}),
    [](const auto& info) {
        std::string name = info.param.file;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// Input no export tool writes: findings, never a crash, and at most the rows it holds.
TEST(ExportBytes, HostileInputGivesFindings) {
    const std::string cases[] = {
        "",
        "\"",
        std::string(100000, '"'),
        std::string(100000, ','),
        std::string("\0\0\0", 3),
        "\"a\",\"\x01\x02\",\"\",\"\",\"\",\"DPST-1-1\"\n\"b\",\"1/0/1\"",
        "<",
        "<GroupAddress-Export><GroupAddress Address=\"1/0/1\" "
        "Name=\"\x01\"/></GroupAddress-Export>",
        std::string(MaxExportBytes + 1, 'x'),
    };
    for (const std::string& bytes : cases) {
        const GroupAddressImport import = ReadGroupAddressExport(bytes);
        EXPECT_LE(import.rows.size(), 1u);
        EXPECT_FALSE(import.rows.empty() && import.findings.empty()) << bytes.substr(0, 40);
    }
}

// A well-formed export whose element passes what the import reads is refused for that
// reason, on the line where the element starts, not as damaged XML.
TEST(ExportBytes, ElementPastTheBoundIsNamedWithItsLine) {
    const auto exportWith = [](const std::string& element) {
        return "<?xml version=\"1.0\"?>\n<GroupAddress-Export>\n"
               "<GroupAddress Address=\"1/0/1\" Name=\"Hall\" DPTs=\"DPST-1-1\"/>\n" +
               element + "\n</GroupAddress-Export>\n";
    };
    std::string attributes;
    for (int i = 0; i < 300; ++i) {
        attributes += " a" + std::to_string(i) + "=\"v\"";
    }
    const std::pair<std::string, const char*> cases[] = {
        {exportWith("<GroupAddress Address=\"1/0/2\" Name=\"" + std::string(9'900'000, 'n') +
                    "\"/>"),
         "an element is longer than the 64 KiB the import reads"},
        {exportWith("<GroupAddress" + attributes + "/>"),
         "an element has more than the 256 attributes the import reads"},
    };
    for (const auto& [bytes, reason] : cases) {
        const GroupAddressImport import = ReadGroupAddressExport(bytes);
        ASSERT_EQ(import.findings.size(), 1u) << FormatFindingsReport(import.findings);
        EXPECT_EQ(import.findings[0].grade, Error);
        EXPECT_EQ(import.findings[0].line, 4);
        EXPECT_EQ(import.findings[0].reason, reason);
    }
}

struct CsvRead {
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    int unterminatedLine = 0;
};

CsvRead ReadAllRecords(std::string_view text, char separator) {
    CsvRead read;
    read.unterminatedLine = ReadCsvRecords(text, separator, [&](const CsvRecord& record) {
        read.records.push_back(record.fields);
        read.lines.push_back(record.line);
        return true;
    });
    return read;
}

// Names of the XML export come with every reference expanded, once.
TEST(ExportBytes, XmlReferencesExpandOnce) {
    const GroupAddressImport import = ReadGroupAddressExport(
        "<GroupAddress-Export><GroupAddress Address=\"1/0/1\" DPTs=\"DPST-1-1\" "
        "Name=\"a &lt;b&gt; &amp;amp; &#38; &#x26; &quot;&#252;\"/></GroupAddress-Export>");
    ASSERT_EQ(import.rows.size(), 1u) << FormatFindingsReport(import.findings);
    EXPECT_EQ(import.rows[0].name, "a <b> &amp; & & \"\xC3\xBC");
}

TEST(Csv, FieldsAndRecords) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::vector<std::string>> records;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"a;\"b;c\"\n\n\"x\"\"y\";", ';', {{"a", "b;c"}, {"x\"y", ""}}, {1, 3}},
        {"\"two\nlines\"\tz\rnext", '\t', {{"two\nlines", "z"}, {"next"}}, {1, 3}},
        {",\n", ',', {{"", ""}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CsvRead csv = ReadAllRecords(c.text, c.separator);
        EXPECT_EQ(csv.records, c.records);
        EXPECT_EQ(csv.lines, c.lines);
        EXPECT_EQ(csv.unterminatedLine, 0);
    }
    EXPECT_EQ(ReadAllRecords("a\n\"b\nc", ',').unterminatedLine, 2);
}

// A record keeps at most MaxCsvFields fields however many it has, and the reader stops
// when told to.
TEST(Csv, BoundedRecordsAndAStop) {
    const std::string separators(1000000, ',');
    std::size_t kept = 0;
    std::size_t count = 0;
    ReadCsvRecords(separators, ',', [&](const CsvRecord& record) {
        kept = record.fields.size();
        count = record.fieldCount;
        return true;
    });
    EXPECT_EQ(kept, MaxCsvFields);
    EXPECT_EQ(count, separators.size() + 1);

    int records = 0;
    ReadCsvRecords("a\nb\nc\n", ',', [&](const CsvRecord&) { return ++records < 2; });
    EXPECT_EQ(records, 2);
}

// A file of many bad lines lists the first findings and counts the rest; one of many
// addresses is read up to the number this gateway can address.
TEST(ExportBytes, FindingsAndRowsAreBounded) {
    std::string badLines;
    std::string goodLines;
    for (int k = 0; k < 40000; ++k) {
        badLines += "\"n\",\"99/0/1\",\"\",\"\",\"\",\"DPST-1-1\",\"Auto\"\n";
        goodLines +=
            "\"n\",\"1/0/" + std::to_string(k % 255 + 1) + "\",\"\",\"\",\"\",\"DPST-1-1\"\n";
    }
    const GroupAddressImport bad = ReadGroupAddressExport(badLines);
    EXPECT_TRUE(bad.rows.empty());
    ASSERT_EQ(bad.findings.size(), MaxImportFindings + 1);
    EXPECT_EQ(bad.findings.back().reason, "39000 more findings are not listed");

    const GroupAddressImport good = ReadGroupAddressExport(goodLines);
    EXPECT_EQ(good.rows.size(), MaxImportCandidates);
    ASSERT_EQ(good.findings.size(), 1u);
    EXPECT_NE(good.findings[0].reason.find("the rest are not read"), std::string::npos);
}

TEST(Csv, SeparatorIsTheCommonestOutsideQuotes) {
    EXPECT_EQ(DetectCsvSeparator("\"a,b,c\";\"d\"\n"), ';');
    EXPECT_EQ(DetectCsvSeparator("a\tb\tc,d\n1,2,3,4,5"), '\t');
    EXPECT_EQ(DetectCsvSeparator("a,b"), ',');
    EXPECT_EQ(DetectCsvSeparator("abc"), ',');
}

TEST(TextDecoding, Utf8OrWindows1252) {
    EXPECT_EQ(DecodeForeignText("\xEF\xBB\xBF"
                                "K\xC3\xBC"),
              "K\xC3\xBC");
    EXPECT_EQ(DecodeForeignText("K\xFC"
                                "che \x80"),
              "K\xC3\xBC"
              "che \xE2\x82\xAC");
    // A byte the code page has no character for, and broken UTF-8 after a mark.
    EXPECT_EQ(DecodeForeignText("\x81"), "\xEF\xBF\xBD");
    EXPECT_EQ(DecodeForeignText("\xEF\xBB\xBF\xC3"), "\xEF\xBF\xBD");
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));     // overlong
}

// The preview marks addresses that are in the table or earlier in the file, unticked.
TEST(ImportPreview, MarksAddressesAlreadyThere) {
    Workbench bench;
    bench.SetRows({{"1/0/2", "Hall", "Boolean", "IN", "1", "Coil", "None", ""}});
    const GroupAddressImport import = ReadFixture("levels-and-ranges.csv");
    GroupAddressImport withTableAddress = import;
    withTableAddress.rows[0].address = "1/0/2";
    const std::vector<PreviewRow> preview =
        PreviewImport(withTableAddress, bench.table, bench.options).rows;
    ASSERT_EQ(preview.size(), 4u);
    EXPECT_EQ(preview[0].tableRow, 1);
    EXPECT_FALSE(preview[0].checked);
    EXPECT_NE(preview[0].notes.find("already in the table on row 1"), std::string::npos);
    EXPECT_TRUE(preview[1].checked);
    EXPECT_TRUE(preview[2].checked);
    EXPECT_FALSE(preview[3].checked);
    EXPECT_NE(preview[3].notes.find("also on line 10"), std::string::npos);
}

// The preview ticks no more rows than the table has room for, the spare row counted, and
// says how many it left out; the room it counts is what an import then appends.
TEST(ImportPreview, TicksNoMoreThanTheTableTakes) {
    struct Case {
        const char* name;
        int dataRows; // filled rows before the import
        bool createRow;
        bool spareRow;
        int room;
    };
    for (const Case& c : {
             Case{"empty table", 0, false, false, MaxDataRows},
             Case{"one row to spare", MaxDataRows - 1, false, false, 1},
             Case{"full", MaxDataRows, false, false, 0},
             // Filling the spare row appends the next one, which takes a row of room.
             Case{"a spare row", 50, true, true, MaxDataRows - 51},
             Case{"the spare row and one more", MaxDataRows - 2, true, true, 1},
             // The file leaves a spare row at the limit out: no import fills it.
             Case{"spare row at the limit", MaxDataRows - 1, true, true, 0},
             // The first row appended below a row of values brings a spare row along.
             Case{"no spare row yet", 50, true, false, MaxDataRows - 51},
             Case{"no spare row, one row to spare", MaxDataRows - 1, true, false, 1},
         }) {
        SCOPED_TRACE(c.name);
        Workbench bench;
        bench.options.createRow = c.createRow;
        std::vector<std::vector<std::string>> rows;
        for (int row = 1; row <= c.dataRows; ++row) {
            rows.push_back({"2/0/" + std::to_string(row), "Taken", "Boolean", "IN",
                            std::to_string(row), "Coil", "None", ""});
        }
        if (c.spareRow) {
            rows.push_back(std::vector<std::string>(8));
        }
        bench.SetRows(rows);
        GroupAddressImport import;
        for (int line = 1; line <= 3; ++line) {
            import.rows.push_back({line, "1/0/" + std::to_string(line), "New", "Boolean"});
        }
        const ImportPreview preview = PreviewImport(import, bench.table, bench.options);
        const int ticked = std::min(c.room, 3);
        EXPECT_EQ(preview.tally.room, c.room);
        EXPECT_EQ(preview.tally.pastTheRoom, static_cast<std::size_t>(3 - ticked));
        for (int at = 0; at < 3; ++at) {
            EXPECT_EQ(preview.rows[static_cast<std::size_t>(at)].checked, at < ticked) << at;
        }
        if (ticked < 3) {
            EXPECT_NE(preview.rows[2].notes.find("no room for this row"), std::string::npos);
        }
        EXPECT_EQ(CanImportTicked(preview.tally, 3), ticked == 3);

        // The room is what an import of more rows than fit really appends.
        std::vector<ImportCandidate> many(MaxDataRows + 1, import.rows[0]);
        EXPECT_EQ(AppendImportedRows(bench.edit, many), preview.tally.room);
    }
}

// The summary counts the ticked rows, in the right number, and says why rows are left out.
TEST(ImportPreview, SummaryCountsTheTickedRows) {
    struct Case {
        ImportTally tally;
        std::size_t ticked;
        const char* summary;
    };
    const std::string notTicked =
        " Addresses already in the table, or twice in the file, are not ticked.";
    for (const Case& c : {
             Case{{1, 0, 0, 110, 0}, 1, "a.csv: 1 of 1 group address is ticked for import."},
             Case{{3, 1, 1, 110, 0},
                  2,
                  "a.csv: 2 of 3 group addresses are ticked for import. 1 entry could not be "
                  "taken. 1 entry wants a look."},
             Case{{4, 2, 2, 110, 0},
                  0,
                  "a.csv: 0 of 4 group addresses are ticked for import. 2 entries could not "
                  "be taken. 2 entries want a look."},
         }) {
        EXPECT_EQ(ImportPreviewSummary("/plans/a.csv", c.tally, c.ticked), c.summary + notTicked);
    }
    const ImportTally full{120, 0, 0, 100, 20};
    EXPECT_EQ(ImportPreviewSummary("a.csv", full, 100),
              "a.csv: 100 of 120 group addresses are ticked for import." + notTicked +
                  " The table has room for 100 more rows (110 at most): 20 addresses do not "
                  "fit and are not ticked.");
    EXPECT_NE(ImportPreviewSummary("a.csv", full, 101)
                  .find("Only 100 more rows fit in the table: untick 1 to import."),
              std::string::npos);
    EXPECT_FALSE(CanImportTicked(full, 101));
    EXPECT_FALSE(CanImportTicked(full, 0));
    EXPECT_TRUE(CanImportTicked(full, 100));
}

// Rows go after the last row, into the spare row first; the index follows the row above
// where the option says so; the row limit stops the import with its message.
TEST(ImportRows, AppendAtTheEndUpToTheLimit) {
    for (const bool spareRow : {false, true}) {
        SCOPED_TRACE(spareRow ? "spare row" : "no spare row");
        Workbench bench;
        bench.options.createRow = spareRow;
        bench.options.incrementIndex = true;
        std::vector<std::vector<std::string>> rows = {
            {"1/0/9", "Hall", "Boolean", "IN", "7", "Coil", "None", ""}};
        if (spareRow) {
            rows.push_back(std::vector<std::string>(8));
        }
        bench.SetRows(rows);
        const std::vector<ImportCandidate> imported = {{2, "1/0/1", "Light", "Boolean"},
                                                       {3, "1/0/2", "Dimmer", ""}};
        EXPECT_EQ(AppendImportedRows(bench.edit, imported), 2);
        EXPECT_EQ(bench.table.GetRowCountEx(), spareRow ? 5 : 4);
        EXPECT_EQ(bench.table.GetCellEx(ColAddress, 2), "1/0/1");
        EXPECT_EQ(bench.table.GetCellEx(ColName, 3), "Dimmer");
        EXPECT_EQ(bench.table.GetCellEx(ColType, 3), "");
        EXPECT_EQ(bench.table.GetCellEx(ColIndex, 3), "9");
        EXPECT_EQ(bench.table.GetCellEx(ColDirection, 2), "");
        EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 3), "3");
        EXPECT_TRUE(bench.document.Modified());

        std::vector<ImportCandidate> many(MaxDataRows, imported[0]);
        const int added = AppendImportedRows(bench.edit, many);
        EXPECT_LT(added, MaxDataRows);
        EXPECT_TRUE(bench.messageBox.ShowedOnlyTheRowLimit());
    }
}

// The defaults fill the controller side of each new row as if typed: indexes count on from
// the first, past the last index they stay empty; COIL/REG follows the type; with the
// defaults and a direction, the rows can be saved at once, and without a direction the
// directions are all the check still asks for.
TEST(ImportRows, DefaultsFillTheControllerSide) {
    Workbench bench;
    bench.SetRows({{"1/0/9", "Hall", "Boolean", "IN", "7", "Coil", "None", ""}});
    ImportDefaults defaults = DefaultsFor(bench.table, bench.options);
    EXPECT_EQ(defaults.firstIndex, 8);
    EXPECT_TRUE(defaults.numberIndexes && defaults.kroFromType && defaults.ruleNone);
    EXPECT_EQ(defaults.direction, "");
    const std::vector<ImportCandidate> imported = {{2, "1/0/1", "Light", "Boolean"},
                                                   {3, "1/0/2", "Level", "Unsigned 8 bit"},
                                                   {4, "1/0/3", "Untyped", ""}};
    ASSERT_EQ(AppendImportedRows(bench.edit, {imported[0], imported[1]}, defaults), 2);
    EXPECT_EQ(bench.Row(2),
              (std::vector<std::string>{"1/0/1", "Light", "Boolean", "", "8", "Coil", "None", ""}));
    EXPECT_EQ(bench.Row(3), (std::vector<std::string>{"1/0/2", "Level", "Unsigned 8 bit", "", "9",
                                                      "Register", "None", ""}));
    for (const TableFinding& finding : CheckTable(bench.table, bench.options)) {
        EXPECT_EQ(finding.column, ColDirection) << FindingText(finding);
    }

    defaults.direction = "OUT";
    defaults.firstIndex = MaxVariableIndex;
    ASSERT_EQ(AppendImportedRows(bench.edit, {imported[2], imported[2]}, defaults), 2);
    EXPECT_EQ(bench.Row(4),
              (std::vector<std::string>{"1/0/3", "Untyped", "", "OUT", "10001", "", "None", ""}));
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 5), "");
    EXPECT_EQ(DefaultsFor(bench.table, bench.options).firstIndex, MaxVariableIndex);
}

// With Create new row on edit and the index's auto increment, the spare row's filled index
// is no variable of the table, and after the import the spare row follows the last row
// imported: the rows stay together and the spare row stays spare.
TEST(ImportRows, DefaultsKeepTheSpareRowSpare) {
    Workbench bench;
    bench.options.createRow = true;
    bench.options.incrementIndex = true;
    bench.SetRows({{"1/0/9", "Hall", "Boolean", "IN", "1", "Coil", "None", ""},
                   {"", "", "", "", "2", "", "", ""}});
    const ImportDefaults defaults = DefaultsFor(bench.table, bench.options);
    EXPECT_EQ(defaults.firstIndex, 2);
    ASSERT_EQ(AppendImportedRows(bench.edit,
                                 {{2, "1/0/1", "Light", "Boolean"}, {3, "1/0/2", "Level", ""}},
                                 defaults),
              2);
    EXPECT_EQ(bench.table.GetRowCountEx(), 5);
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 2), "2");
    EXPECT_EQ(bench.table.GetCellEx(ColAddress, 3), "1/0/2");
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 3), "3");
    EXPECT_EQ(bench.Row(4), (std::vector<std::string>{"", "", "", "", "4", "", "", ""}));
    EXPECT_EQ(SpareRow(bench.table, bench.options), 4);
}

// The preview dialog, answered from a script: the rows it ticks, or nothing for Cancel.
class ScriptedPreview : public ImportPreviewService {
  public:
    std::optional<ImportChoice> ChooseImportRows(const std::string& path,
                                                 const GroupAddressImport& import,
                                                 const ImportPreview& preview) override {
        shownPath = path;
        shownRows = import.rows.size();
        shownFindings = import.findings.size();
        if (!tickAll) {
            return std::nullopt;
        }
        ImportChoice choice{{}, preview.defaults};
        for (const PreviewRow& row : preview.rows) {
            if (row.checked) {
                choice.rows.push_back(row.candidate);
            }
        }
        return choice;
    }
    bool tickAll = true;
    std::string shownPath;
    std::size_t shownRows = 0;
    std::size_t shownFindings = 0;
};

// File > Import group addresses...: the ticked rows of the chosen file become rows; a
// cancelled dialog or an unreadable file changes nothing.
TEST(ImportCommand, AppendsTheTickedRowsOrChangesNothing) {
    const std::string fixture = std::string(TABRIX_FIXTURE_DIR) + "/names-and-addresses.csv";
    {
        Workbench bench;
        bench.SetRows({}); // a new document
        ScriptedPreview preview;
        bench.fileDialogs.openAnswers.push_back(fixture);
        ImportGroupAddressesExecute(bench.edit, preview);
        EXPECT_EQ(preview.shownPath, fixture);
        EXPECT_EQ(preview.shownFindings, 1u);
        ASSERT_EQ(bench.table.GetRowCountEx(), 5);
        // The preview's defaults: indexes from 1, COIL/REG from the type, the rule None.
        EXPECT_EQ(bench.Row(1), (std::vector<std::string>{"1/0/1", "Hall light", "Boolean", "", "1",
                                                          "Coil", "None", ""}));
        EXPECT_EQ(bench.table.GetCellEx(ColName, 4), "Hall scene");
        EXPECT_TRUE(bench.document.Modified());
        EXPECT_TRUE(bench.messageBox.shown.empty());
    }
    struct Case {
        const char* what;
        std::optional<std::string> file; // nothing: the file dialog is cancelled
        bool tick;
        bool message;
    };
    const Case unchanged[] = {
        {"file dialog cancelled", std::nullopt, true, false},
        {"preview cancelled", fixture, false, false},
        {"missing file", std::string(TABRIX_FIXTURE_DIR) + "/missing.csv", true, true},
        {"a folder", std::string(TABRIX_FIXTURE_DIR), true, true},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.what);
        Workbench bench;
        bench.SetRows({});
        ScriptedPreview preview;
        preview.tickAll = c.tick;
        bench.fileDialogs.openAnswers.push_back(c.file);
        ImportGroupAddressesExecute(bench.edit, preview);
        EXPECT_EQ(bench.table.GetRowCountEx(), 1);
        EXPECT_FALSE(bench.document.Modified());
        ASSERT_EQ(bench.messageBox.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(bench.messageBox.shown[0].text.rfind("Unable to open file " + *c.file, 0),
                      0u);
            EXPECT_EQ(bench.messageBox.shown[0].caption, "Error opening file");
            EXPECT_TRUE(preview.shownPath.empty());
        }
    }
}

} // namespace
