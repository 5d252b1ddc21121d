#include "clipboard/CellBlock.h"
#include "clipboard/EditCommands.h"
#include "FakeServices.h"
#include "model/RowLimit.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::string>;
using Rows = std::vector<Cells>;

Rows TableRows(const Workbench& bench) {
    Rows rows;
    for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
        rows.push_back(bench.Row(row));
    }
    return rows;
}

// ---- Paste of a spreadsheet's block ------------------------------------------------------

struct BlockCase {
    const char* name;
    int tableRows;  // NumberedRow(1..n)
    bool spareRow;  // Create new row on edit, with the spare row in place
    Selection from; // the selection the paste starts from
    std::string clipboard;
    Rows expected;                      // the data rows afterwards
    std::vector<std::string> noticeHas; // texts of the one notice; none when empty
    bool rowLimitShown = false;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class PasteBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PasteBlock, FillsCellsRightAndDownAndListsRefusals) {
    const BlockCase& c = GetParam();
    Workbench bench;
    Rows start = NumberedRows(c.tableRows);
    if (c.spareRow) {
        bench.options.createRow = true;
        start.push_back({});
    }
    bench.SetRows(start);
    bench.table.SetSelection(c.from);
    bench.clipboard.text = c.clipboard;

    PasteExecute(bench.edit);

    EXPECT_EQ(TableRows(bench), c.expected);
    EXPECT_TRUE(bench.document.Modified());
    EXPECT_EQ(bench.messageBox.ShowedOnlyTheRowLimit(), c.rowLimitShown);
    if (c.noticeHas.empty()) {
        EXPECT_TRUE(bench.messageBox.notices.empty());
    } else {
        ASSERT_EQ(bench.messageBox.notices.size(), 1U);
        EXPECT_EQ(bench.messageBox.notices[0].caption, "Paste");
        for (const std::string& part : c.noticeHas) {
            EXPECT_NE(bench.messageBox.notices[0].text.find(part), std::string::npos) << part;
        }
    }
}

Cells With(Cells cells, int column, const std::string& text) {
    cells[static_cast<std::size_t>(column - 1)] = text;
    return cells;
}

const Selection NameOfRow1{ColName, 1, ColName, 1};
const Selection IndexOfRow2{ColIndex, 2, ColIndex, 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteBlock,
    ::testing::Values(
        BlockCase{"TwoByTwoWithLineFeeds",
                  3,
                  false,
                  NameOfRow1,
                  "Hall\tSigned 8 bit\nKitchen\tUnsigned 8 bit\n",
                  {With(With(NumberedRow(1), ColName, "Hall"), ColType, "Signed 8 bit"),
                   With(With(NumberedRow(2), ColName, "Kitchen"), ColType, "Unsigned 8 bit"),
                   NumberedRow(3)},
                  {}},
        // Excel's line ends, values in any letter case stored as the lists spell them.
        BlockCase{
            "CarriageReturnLineFeeds",
            2,
            false,
            {ColKroType, 1, ColKroType, 1},
            "register\tmultiply\t5\r\ncoil\tNone\t\r\n",
            {With(With(With(NumberedRow(1), ColKroType, "Register"), ColConversionRule, "Multiply"),
                  ColConversionScale, "5"),
             With(With(NumberedRow(2), ColConversionRule, "None"), ColConversionScale, "")},
            {}},
        // A whole row of a selection of several cells: the block starts at its corner.
        BlockCase{"FromTheCornerOfASelection",
                  2,
                  false,
                  {ColAddress, 2, ColType, 2},
                  "3/1/1\t\tBoolean\n",
                  {NumberedRow(1), With(With(NumberedRow(2), ColAddress, "3/1/1"), ColName, "")},
                  {}},
        BlockCase{"OneColumnOfIndexes",
                  3,
                  false,
                  IndexOfRow2,
                  "40\n41\n",
                  {NumberedRow(1), With(NumberedRow(2), ColIndex, "40"),
                   With(NumberedRow(3), ColIndex, "41")},
                  {}},
        BlockCase{"RefusedValuesKeepTheirCellsAndAreListed",
                  2,
                  false,
                  {ColType, 1, ColType, 1},
                  "no type\tOUT\nBoolean\tsideways\n",
                  {With(NumberedRow(1), ColDirection, "OUT"), NumberedRow(2)},
                  {"Row 1, Datapoint type: 'no type'", "Row 2, IN/OUT: 'sideways'"}},
        BlockCase{
            "ValuesRightOfTheLastColumn",
            1,
            false,
            {ColConversionRule, 1, ColConversionRule, 1},
            "Divide\t4\textra\tmore\n",
            {With(With(NumberedRow(1), ColConversionRule, "Divide"), ColConversionScale, "4")},
            {"2 values lay right of the last column"}},
        // Rows past the end are added: into the spare row, which brings the next one.
        BlockCase{"RowsPastTheEndIntoTheSpareRow",
                  1,
                  true,
                  IndexOfRow2,
                  "7\tRegister\n8\tCoil\n",
                  {NumberedRow(1),
                   {"", "", "", "", "7", "Register", "", ""},
                   {"", "", "", "", "8", "Coil", "", ""},
                   Cells(8)},
                  {}},
        BlockCase{"RowsPastTheEndAsNewRows",
                  1,
                  false,
                  {ColIndex, 1, ColIndex, 1},
                  "7\tRegister\n8\tCoil\n",
                  {With(With(NumberedRow(1), ColIndex, "7"), ColKroType, "Register"),
                   {"", "", "", "", "8", "Coil", "", ""}},
                  {}},
        BlockCase{"RowLimitStopsTheRowsPastTheEnd",
                  MaxDataRows - 1,
                  false,
                  {ColIndex, MaxDataRows - 1, ColIndex, MaxDataRows - 1},
                  "7\n8\n9\n",
                  [] {
                      Rows rows = NumberedRows(MaxDataRows - 1);
                      rows.back() = With(rows.back(), ColIndex, "7");
                      rows.push_back({"", "", "", "", "8", "", "", ""});
                      return rows;
                  }(),
                  {},
                  true},
        // A quoted cell may hold a tab and a line break, as spreadsheets write it.
        BlockCase{"QuotedCellWithTabAndLineBreak",
                  1,
                  false,
                  NameOfRow1,
                  "\"Hall \"\"A\"\"\tnorth\nside\"\tBoolean\n",
                  {With(NumberedRow(1), ColName, "Hall \"A\"\tnorth\nside")},
                  {}},
        // A cell is read as quoted only when it is a well-formed quoted field; one that
        // only begins with a quote, as spreadsheets that never quote copy it, keeps its
        // text as it came.
        BlockCase{"QuoteThatNeverEndsStaysAsItCame",
                  2,
                  false,
                  NameOfRow1,
                  "Hall\tBoolean\n\"Kitchen\tBoolean\n",
                  {With(NumberedRow(1), ColName, "Hall"),
                   With(With(NumberedRow(2), ColName, "\"Kitchen"), ColType, "Boolean")},
                  {}},
        BlockCase{"CellThatOnlyBeginsWithAQuote",
                  3,
                  false,
                  NameOfRow1,
                  "\"Ost\" Flur\tBoolean\n\"a\"b\"\tBoolean\n\"Nord\"\tBoolean\n",
                  {With(With(NumberedRow(1), ColName, "\"Ost\" Flur"), ColType, "Boolean"),
                   With(With(NumberedRow(2), ColName, "\"a\"b\""), ColType, "Boolean"),
                   With(With(NumberedRow(3), ColName, "Nord"), ColType, "Boolean")},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A table without data rows has no spare row to take the block, whatever the option says:
// nothing may reach the header row.
TEST(PasteBlockText, IntoATableWithoutRowsLeavesTheHeader) {
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({});
    bench.clipboard.text = "\tHall\n1/0/2\t\n";
    bench.table.SetSelection({ColAddress, 1, ColAddress, 1});
    PasteExecute(bench.edit);
    for (int column = ColAddress; column < ColumnCount; ++column) {
        EXPECT_EQ(bench.table.GetCellEx(column, 0), ColumnHeaders[column]);
    }
}

// A row document is recognised before anything else, even one whose name holds a tab.
TEST(PasteBlockText, RowDocumentStaysARowDocument) {
    Workbench source;
    source.SetRows({{"2/0/1", "a\tb", "Boolean", "IN", "9", "Coil", "None", ""}});
    const std::string document = WriteClipboardRows(source.table, 1, 1);

    Workbench bench;
    bench.SetRows(NumberedRows(2));
    bench.clipboard.text = document;
    bench.table.SetSelection({ColName, 2, ColName, 2});
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(bench), (Rows{NumberedRow(1), source.Row(1), NumberedRow(2)}));
    EXPECT_TRUE(bench.messageBox.notices.empty());
}

// Text without a tab is one value in the Name column, so a name with line breaks
// copied from a cell pastes back whole.
TEST(PasteBlockText, NameWithLineBreaksIsOneValue) {
    Workbench bench;
    bench.SetRows(NumberedRows(2));
    bench.clipboard.text = "two\nlines\n";
    bench.table.SetSelection(NameOfRow1);
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(bench),
              (Rows{With(NumberedRow(1), ColName, "two\nlines"), NumberedRow(2)}));
}

TEST(PasteBlockText, ManyRefusalsAreCountedNotAllListed) {
    CellBlockPaste outcome;
    for (int row = 1; row <= 40; ++row) {
        outcome.refused.push_back({row, ColIndex, "x", "The variable index must be a number"});
    }
    const std::string text = DescribeRefusedPaste(outcome);
    EXPECT_NE(text.find("Row 30, Index: 'x'"), std::string::npos);
    EXPECT_EQ(text.find("Row 31,"), std::string::npos);
    EXPECT_NE(text.find("10 more values were refused."), std::string::npos);
    EXPECT_EQ(DescribeRefusedPaste(CellBlockPaste{}), "");
}

// ---- Copy of a block -------------------------------------------------------------------

// A block copied pastes back into another table cell for cell, whatever its names hold.
TEST(CopyBlock, PutsTabSeparatedCellsThatPasteBack) {
    Workbench bench;
    bench.SetRows({{"1/0/1", "plain", "Boolean"},
                   {"1/0/2", "tab\there \"quoted\"", "Signed 8 bit"},
                   {"1/0/3", "", "Boolean"}});
    bench.table.SetSelection({ColName, 1, ColType, 3});
    CopyExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text,
              "plain\tBoolean\r\n\"tab\there \"\"quoted\"\"\"\tSigned 8 bit\r\n\tBoolean\r\n");
    EXPECT_FALSE(bench.document.Modified());

    Workbench target;
    target.SetRows({{"2/0/1", "x", "Unsigned 8 bit"}, {"2/0/2", "y"}, {"2/0/3", "z"}});
    target.clipboard.text = bench.clipboard.text;
    target.table.SetSelection({ColName, 1, ColName, 1});
    PasteExecute(target.edit);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(target.table.GetCellEx(ColName, row), bench.table.GetCellEx(ColName, row));
        EXPECT_EQ(target.table.GetCellEx(ColType, row), bench.table.GetCellEx(ColType, row));
    }
    EXPECT_TRUE(target.messageBox.notices.empty());
}

} // namespace
