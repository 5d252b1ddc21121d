/*
 * Tests CheckTable, which reads a Workbench table and returns findings with a row, a column, a
 * reason and a grade, together with the helpers that step through a finding list and copy it as
 * text. A parameterised suite gives small tables and compares each finding in order, matching the
 * reason by a fragment. Further tests cover the counting of duplicates over many rows, the row
 * limit with the spare row, agreement with the grid's error colouring, and AdjacentFinding and
 * FindingsAsText. Each test builds its own Workbench, so the tests share no state.
 */
#include "check/TableCheck.h"
#include "check/FindingList.h"
#include "FakeServices.h"
#include "settings/CellColouring.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One case holds the data rows in column order (address, name, type, direction, index, COIL/REG,
// rule, value) and the findings expected, in the order CheckTable returns them.
struct CheckCase {
    const char* name;
    Rows rows;
    // The test passes when this fragment appears anywhere in the real reason. Cases that give no
    // grade rely on the default grade being the one CheckTable reports.
    std::vector<TableFinding> findings; // a part of each reason
};

// Lets gtest print a failing parameter by its name rather than by its raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// A row the writer stores, with this address, direction, index and COIL/REG.
std::vector<std::string> Row(const std::string& address, const std::string& direction,
                             const std::string& index, const std::string& kind = "Coil") {
    // Fixing the name, the type, the rule "None" and the empty value means only the four given
    // cells vary. The "Sound" case shows these fixed cells raise no finding of their own.
    return {address, "Hall", "Boolean", direction, index, kind, "None", ""};
}

class Rules : public ::testing::TestWithParam<CheckCase> {};

// Each rule on the smallest table that shows it; a table without faults gives nothing.
TEST_P(Rules, FindWhatTheyLookFor) {
    // Test names come from each case's name through the generator at the end of the suite, for
    // example Cases/Rules.FindWhatTheyLookFor/Sound.
    const CheckCase& c = GetParam();
    Workbench bench;
    bench.SetRows(c.rows);
    // Reads rows from 1 up to GetRowCountEx() - 1, so row 0 is never compared.
    const auto cells = [&] {
        Rows all;
        for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
            all.push_back(bench.Row(row));
        }
        return all;
    };
    // A snapshot taken before the check; it is compared at the end to show that CheckTable changes
    // no cell.
    const Rows before = cells();
    const std::vector<TableFinding> found = CheckTable(bench.table, bench.options);
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter vector.
    ASSERT_EQ(found.size(), c.findings.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].row, c.findings[i].row) << found[i].reason;
        EXPECT_EQ(found[i].column, c.findings[i].column) << found[i].reason;
        // A substring match: the fragment "is also on rows 2 and 3" matches the whole message that
        // names the address and its direction.
        EXPECT_NE(found[i].reason.find(c.findings[i].reason), std::string::npos) << found[i].reason;
        EXPECT_EQ(found[i].grade, c.findings[i].grade) << found[i].reason;
    }
    EXPECT_EQ(cells(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    ::testing::Values(
        CheckCase{"Sound", {Row("1/0/1", "IN", "1"), Row("1/0/2", "IN", "2")}, {}},
        CheckCase{
            "SameAddressBothDirections", {Row("1/0/1", "IN", "1"), Row("1/0/1", "OUT", "2")}, {}},
        CheckCase{"SameAddressSameDirection",
                  {Row("1/0/1", "IN", "1"), Row("1/0/2", "IN", "2"), Row("1/0/1", "IN", "3")},
                  {{1, ColAddress, "1/0/1 with IN is also on row 3"},
                   {3, ColAddress, "1/0/1 with IN is also on row 1"}}},
        CheckCase{"ThreeRowsOneAddress",
                  {Row("1/0/1", "OUT", "1"), Row("1/0/1", "OUT", "2"), Row("1/0/1", "OUT", "3")},
                  {{1, ColAddress, "is also on rows 2 and 3"},
                   {2, ColAddress, "is also on rows 1 and 3"},
                   {3, ColAddress, "is also on rows 1 and 2"}}},
        CheckCase{"SameIndexOtherKindOrDirection",
                  {Row("1/0/1", "IN", "5"), Row("1/0/2", "OUT", "5"),
                   Row("1/0/3", "IN", "5", "Register")},
                  {}},
        CheckCase{"SameVariableSameDirection",
                  {Row("1/0/1", "OUT", "5", "Register"), Row("1/0/2", "OUT", "5", "Register")},
                  {{1, ColIndex, "variable 5 Register with OUT is also on row 2"},
                   {2, ColIndex, "variable 5 Register with OUT is also on row 1"}}},
        CheckCase{"EmptyIndex",
                  {Row("1/0/1", "IN", "")},
                  {{1, ColIndex, "index is empty", FindingGrade::CannotBeSaved}}},
        CheckCase{"EmptyAddress",
                  {Row("", "IN", "1")},
                  {{1, ColAddress, "address is empty", FindingGrade::CannotBeSaved}}},
        CheckCase{"AddressOutOfRange",
                  {Row("1/0/0", "IN", "1")},
                  {{1, ColAddress, "sub-address 0 is not supported by this gateway",
                    FindingGrade::CannotBeSaved}}},
        CheckCase{"AddressWithTrailingText",
                  {Row("1/0/7x", "IN", "1")},
                  {{1, ColAddress, "is read as 1/0/7"}}},
        CheckCase{"RuleWithoutValue",
                  {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", ""}},
                  {{1, ColConversionScale, "Multiply needs a conversion value",
                    FindingGrade::CannotBeSaved}}},
        CheckCase{"NoRule",
                  {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "", ""}},
                  {{1, ColConversionRule, "Conversion Rule cell is empty and so is its value",
                    FindingGrade::CannotBeSaved},
                   {1, ColConversionScale, "Conversion Value cell is empty",
                    FindingGrade::CannotBeSaved}}},
        CheckCase{"NoRuleButAValue",
                  {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "", "10"}},
                  {{1, ColConversionRule, "Conversion Rule cell is empty: the row is saved"}}},
        CheckCase{"EmptyListCells",
                  {{"1/0/1", "Hall", "", "", "1", "", "None", ""}},
                  {{1, ColType, "Datapoint type cell is empty: the row is saved without it"},
                   {1, ColDirection, "IN/OUT cell is empty"},
                   {1, ColKroType, "COIL/REG cell is empty"}}},
        CheckCase{"NameWithALineBreak",
                  {{"1/0/1", "Hall\nlight", "Boolean", "IN", "1", "Coil", "None", ""}},
                  {{1, ColName, "line break"}}},
        CheckCase{"NameACannotStore",
                  {{"1/0/1", "Hall\x01", "Boolean", "IN", "1", "Coil", "None", ""}},
                  {{1, ColName, "cannot store", FindingGrade::CannotBeSaved}}},
        CheckCase{"FindingsInRowAndColumnOrder",
                  {Row("1/0/1", "IN", "1"), Row("1/0/1", "IN", "")},
                  {{1, ColAddress, "also on row 2"},
                   {2, ColAddress, "also on row 1"},
                   {2, ColIndex, "index is empty", FindingGrade::CannotBeSaved}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A duplicate over many rows names the first few others and counts the rest, on every row.
TEST(TableCheck, ManyDuplicatesAreCountedBeyondTheFirstFew) {
    // Eight rows share one address and direction but each has its own index, so only the
    // duplicate-address rule fires, and it fires once on each row.
    Workbench bench;
    Rows rows;
    for (int k = 1; k <= 8; ++k) {
        rows.push_back(Row("2/1/1", "IN", std::to_string(k)));
    }
    bench.SetRows(rows);
    const std::vector<TableFinding> found = CheckTable(bench.table, bench.options);
    ASSERT_EQ(found.size(), 8u);
    // Row 1 names the next five rows (2 to 6) and counts rows 7 and 8 as "2 more"; row 8 names 1
    // to 5 and counts 6 and 7.
    EXPECT_EQ(found[0].reason,
              "the group address 2/1/1 with IN is also on rows 2, 3, 4, 5, 6 and 2 more");
    EXPECT_EQ(found[7].reason,
              "the group address 2/1/1 with IN is also on rows 1, 2, 3, 4, 5 and 2 more");
}

// Rows past the limit are named; the spare row is not checked.
TEST(TableCheck, RowLimitAndSpareRow) {
    Workbench bench;
    Rows rows;
    // The sub-address k % 255 + 1 always lies in 1..255, and each index is distinct, so the only
    // finding left is the one for the row count.
    for (int k = 1; k <= MaxDataRows + 1; ++k) {
        rows.push_back(Row("1/0/" + std::to_string(k % 255 + 1), "IN", std::to_string(k)));
    }
    // Eight empty cells. With createRow set this row is the spare row, and it must raise no
    // finding even though every cell is empty.
    rows.emplace_back(8); // empty
    bench.SetRows(rows);
    bench.options.createRow = true;
    const std::vector<TableFinding> found = CheckTable(bench.table, bench.options);
    ASSERT_EQ(found.size(), 1u);
    // The single finding sits on the first row past MaxDataRows, in the row-number column rather
    // than in a data cell.
    EXPECT_EQ(found[0].row, MaxDataRows + 1);
    EXPECT_EQ(found[0].column, ColRowNumber);
}

} // namespace

namespace {

// One truth: every cell the grid paints in the error colour for a missing value has a
// finding at that cell, and every finding of a missing value is at a painted cell. The
// rows hold every kind of gap, one at a time and together.
TEST(TableCheck, ListsExactlyTheCellsTheGridPaintsAsMissing) {
    // Each row leaves out a different set of cells. The last row is entirely empty, so every kind
    // of gap also appears at once.
    Workbench bench;
    bench.SetRows({
        {"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "None", ""},
        {"", "Hall", "Boolean", "IN", "2", "Coil", "None", ""},
        {"1/0/3", "Hall", "", "", "3", "", "None", ""},
        {"1/0/4", "Hall", "Boolean", "OUT", "", "Coil", "Multiply", ""},
        {"1/0/5", "Hall", "Boolean", "IN", "5", "Coil", "", ""},
        {"1/0/6", "Hall", "Boolean", "IN", "6", "Coil", "", "7"},
        {"", "", "", "", "", "", "", ""},
    });
    FakeSettingsBackend backend;
    SettingsStore store(backend);
    store.LoadSettings();
    bench.table.SetSelection({ColAddress, 0, ColAddress, 0}); // no row is being filled in
    // The error colour comes from the settings loaded through the fake backend, so the test
    // follows whatever colour the store holds rather than a fixed value.
    const TColor error = store.Colour(TagErrorCellColour);

    std::set<std::pair<int, int>> painted;
    for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
        // The scan starts at ColAddress, so the row-number column is never compared.
        for (int column = ColAddress; column < ColumnCount; ++column) {
            if (MainGridGetCellColor(bench.table, store, row, column) == error) {
                painted.insert({row, column});
            }
        }
    }
    std::set<std::pair<int, int>> listed;
    for (const TableFinding& finding : CheckTable(bench.table, bench.options)) {
        listed.insert({finding.row, finding.column});
    }
    // Set equality fails both ways: for a painted cell that has no finding, and for a finding on a
    // cell that is not painted.
    EXPECT_EQ(listed, painted);
    // This count also guards against both sets being empty, a case that would pass the equality
    // above.
    EXPECT_EQ(painted.size(), 16u); // the gaps above, counted by hand
}

} // namespace

namespace {

// F8 and Shift+F8 from the grid's current cell: the next or previous finding, wrapping.
TEST(FindingList, AdjacentFindingFromAnyCell) {
    // Three findings, sorted by row and then by column; expected values are indexes into this
    // list.
    const std::vector<TableFinding> findings = {
        {2, ColAddress, "a"}, {2, ColIndex, "b"}, {4, ColType, "c"}};
    // From a cell that holds no finding, forward gives the next finding after it, for example row
    // 1 gives 0. Past the end, row 9 wraps to 0. Backward from the first finding wraps to index 2,
    // and backward from row 3 gives index 1, the last finding before that row.
    const struct {
        int row, column;
        bool forward;
        std::size_t expected;
    } cases[] = {{1, ColAddress, true, 0}, {2, ColAddress, true, 1},    {2, ColIndex, true, 2},
                 {4, ColType, true, 0},    {9, ColAddress, true, 0},    {2, ColAddress, false, 2},
                 {2, ColIndex, false, 0},  {3, ColRowNumber, false, 1}, {4, ColType, false, 1},
                 {1, ColAddress, false, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(AdjacentFinding(findings, c.row, c.column, c.forward), c.expected)
            << c.row << "," << c.column << (c.forward ? " forward" : " back");
    }
    // An empty list gives no position at all, not index 0.
    EXPECT_EQ(AdjacentFinding({}, 1, 1, true), std::nullopt);
}

// The copied list pastes into a spreadsheet as its columns under the count line.
TEST(FindingList, CopiedAsTabSeparatedLinesUnderTheCount) {
    // The second reason holds a tab, which would split its line into an extra column when pasted.
    const std::vector<TableFinding> findings = {
        {2, ColIndex, "the variable index is empty", FindingGrade::CannotBeSaved},
        {3, ColName, "the name \"a\tb\" is odd"}};
    // The first line is the count and the second is the column captions, with CRLF line ends.
    // Columns appear by caption, CannotBeSaved findings gain ": the row cannot be saved", and the
    // tab inside the reason becomes a space.
    EXPECT_EQ(FindingsAsText(findings),
              "2 findings\r\nRow\tColumn\tFinding\r\n"
              "2\tIndex\tthe variable index is empty: the row cannot be saved\r\n"
              "3\tName\tthe name \"a b\" is odd\r\n");
    // The singular form is used only for 1; zero takes the plural.
    EXPECT_EQ(CountOfFindings(1), "1 finding");
    EXPECT_EQ(CountOfFindings(0), "0 findings");
}

} // namespace
