#include "check/TableStatus.h"
#include "clipboard/EditCommands.h"
#include "FakeServices.h"
#include "history/ChangeHistory.h"
#include "model/BlockFill.h"
#include "model/RowSort.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Three rows as an import leaves them: address, name and type, the rest to fill.
Rows Imported() {
    return {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
            {"1/0/2", "Stairs", "Boolean", "", "", "", "", ""},
            {"1/0/3", "Kitchen", "Unsigned 8 bit", "", "", "", "None", ""}};
}

struct FillCase {
    const char* name;
    FillOutcome (*fill)(EditContext&, const Selection&);
    Selection block; // left, top, right, bottom
    Rows after;
    std::size_t refused;
    std::size_t pastTheEnd;
};

class Fills : public testing::TestWithParam<FillCase> {};

// Each fill on its block: the cells it stores, the values it refuses (which keep their
// old text) and the cells past a series' end; one undo step takes it all back and Redo
// brings it again.
TEST_P(Fills, FillTheBlockAsIfTyped) {
    const FillCase& c = GetParam();
    Workbench bench;
    bench.SetRows(Imported());
    ChangeHistory history(bench.table, bench.document);
    history.BeginStep(c.name);
    const FillOutcome outcome = c.fill(bench.edit, c.block);
    history.EndStep();
    EXPECT_EQ(outcome.refused.size(), c.refused) << DescribeFill(outcome);
    EXPECT_EQ(outcome.pastTheEnd, c.pastTheEnd);
    for (int row = 1; row <= static_cast<int>(c.after.size()); ++row) {
        EXPECT_EQ(bench.Row(row), c.after[static_cast<std::size_t>(row - 1)]) << "row " << row;
    }
    history.Undo();
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(bench.Row(row), Imported()[static_cast<std::size_t>(row - 1)]) << "row " << row;
    }
    history.Redo();
    EXPECT_EQ(bench.Row(static_cast<int>(c.after.size())), c.after.back());
}

INSTANTIATE_TEST_SUITE_P(
    BlockFill, Fills,
    testing::Values(FillCase{"one column down",
                             FillDown,
                             {ColDirection, 1, ColDirection, 3},
                             {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/2", "Stairs", "Boolean", "IN", "", "", "", ""},
                              {"1/0/3", "Kitchen", "Unsigned 8 bit", "IN", "", "", "None", ""}},
                             0,
                             0},
                    // Row by row as typed: the rule lands before the value it takes.
                    FillCase{"several columns down",
                             FillDown,
                             {ColDirection, 1, ColConversionScale, 3},
                             {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/2", "Stairs", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/3", "Kitchen", "Unsigned 8 bit", "IN", "1", "Coil", "Multiply",
                               "10"}},
                             0,
                             0},
                    FillCase{"one row takes the row above",
                             FillDown,
                             {ColKroType, 2, ColKroType, 2},
                             {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/2", "Stairs", "Boolean", "", "", "Coil", "", ""}},
                             0,
                             0},
                    // A value the rule of its row does not take is refused and keeps the old text.
                    FillCase{"a refused value",
                             FillDown,
                             {ColConversionScale, 1, ColConversionScale, 3},
                             {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/2", "Stairs", "Boolean", "", "", "", "", ""},
                              {"1/0/3", "Kitchen", "Unsigned 8 bit", "", "", "", "None", ""}},
                             2,
                             0},
                    FillCase{"indexes count on",
                             FillSeries,
                             {ColIndex, 1, ColIndex, 3},
                             {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/2", "Stairs", "Boolean", "", "2", "", "", ""},
                              {"1/0/3", "Kitchen", "Unsigned 8 bit", "", "3", "", "None", ""}},
                             0,
                             0},
                    FillCase{"addresses count on",
                             FillSeries,
                             {ColAddress, 2, ColAddress, 3},
                             {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/2", "Stairs", "Boolean", "", "", "", "", ""},
                              {"1/0/3", "Kitchen", "Unsigned 8 bit", "", "", "", "None", ""}},
                             0,
                             0},
                    FillCase{"a series of one cell counts on from above",
                             FillSeries,
                             {ColIndex, 2, ColIndex, 2},
                             {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", "10"},
                              {"1/0/2", "Stairs", "Boolean", "", "2", "", "", ""}},
                             0,
                             0}),
    [](const testing::TestParamInfo<FillCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A series that runs past the last index or the last address leaves the rest empty and
// says so; a series asked of another column, or from a cell that starts none, does
// nothing and says why.
TEST(FillSeries, StopsAtTheEndAndRefusesWhatStartsNoSeries) {
    Workbench bench;
    bench.SetRows({{"15/7/254", "A", "", "", "10000", "", "", ""},
                   {"1/0/2", "B", "", "", "7", "", "", ""},
                   {"1/0/3", "C", "", "", "8", "", "", ""},
                   {"1/0/4", "D", "", "", "9", "", "", ""}});
    FillOutcome index = FillSeries(bench.edit, {ColIndex, 1, ColIndex, 4});
    EXPECT_EQ(index.pastTheEnd, 2u);
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 2), "10001");
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 3), "");
    EXPECT_EQ(DescribeFill(index), "The series ran past its end: 2 cells were left empty.");

    FillOutcome address = FillSeries(bench.edit, {ColAddress, 1, ColAddress, 3});
    EXPECT_EQ(address.pastTheEnd, 1u);
    EXPECT_EQ(bench.table.GetCellEx(ColAddress, 2), "15/7/255");
    EXPECT_EQ(bench.table.GetCellEx(ColAddress, 3), "");

    const Rows before = {bench.Row(1), bench.Row(2), bench.Row(3), bench.Row(4)};
    EXPECT_NE(FillSeries(bench.edit, {ColName, 1, ColName, 3}).refusal, "");
    EXPECT_NE(FillSeries(bench.edit, {ColAddress, 1, ColIndex, 3}).refusal, "");
    EXPECT_NE(FillSeries(bench.edit, {ColIndex, 3, ColIndex, 4}).refusal, ""); // "" starts none
    EXPECT_EQ(before, (Rows{bench.Row(1), bench.Row(2), bench.Row(3), bench.Row(4)}));
}

// A block that takes in the spare row fills it, and the spare row moves on below, as
// typing into it does.
TEST(FillDown, IntoTheSpareRowAppendsTheNextOne) {
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "None", ""},
                   {"", "", "", "", "", "", "", ""}});
    FillDownExecute(bench.edit); // the selection is row 1 alone: nothing above it
    EXPECT_EQ(bench.table.GetRowCountEx(), 3);
    bench.table.SetSelection({ColDirection, 1, ColDirection, 2});
    FillDownExecute(bench.edit);
    EXPECT_EQ(bench.table.GetCellEx(ColDirection, 2), "IN");
    EXPECT_EQ(bench.table.GetRowCountEx(), 4);
    EXPECT_EQ(bench.Row(3), std::vector<std::string>(8));
    EXPECT_TRUE(bench.document.Modified());
}

} // namespace

namespace {

// Sorting: stable, rows without a valid key last in their order, the spare row last; one
// undo step takes the order back.
TEST(SortRows, OrdersStablyWithEmptyKeysLast) {
    struct Case {
        const char* name;
        SortKey key;
        std::vector<std::string> namesAfter;
    };
    for (const Case& c : {Case{"by address", SortKey::GroupAddress, {"b", "d", "a", "c", "e"}},
                          Case{"by index", SortKey::Index, {"c", "a", "d", "b", "e"}}}) {
        SCOPED_TRACE(c.name);
        Workbench bench;
        bench.options.createRow = true;
        const Rows rows = {
            {"2/0/1", "a", "", "", "2", "", "", ""}, {"1/0/10", "b", "", "", "", "", "", ""},
            {"", "c", "", "", "1", "", "", ""},      {"1/1/1", "d", "", "", "2", "", "", ""},
            {"x", "e", "", "", "y", "", "", ""},     std::vector<std::string>(8)};
        bench.SetRows(rows);
        ChangeHistory history(bench.table, bench.document);
        history.BeginStep("Sort");
        SortRows(bench.edit, c.key);
        history.EndStep();
        std::vector<std::string> names;
        for (int row = 1; row <= 5; ++row) {
            names.push_back(bench.table.GetCellEx(ColName, row));
        }
        EXPECT_EQ(names, c.namesAfter);
        EXPECT_EQ(bench.Row(6), std::vector<std::string>(8)); // the spare row
        EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 1), "1");
        history.Undo();
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(bench.Row(row), rows[static_cast<std::size_t>(row - 1)]);
        }
    }
}

} // namespace

namespace {

// Ctrl+Enter: the value typed goes into every selected cell of the editor's column, each as
// if typed (a cell that refuses it keeps its text and is listed), and nowhere else; with no
// editor open, the current cell's value goes.
TEST(SetForSelection, StoresTheValueInTheColumnOfTheBlock) {
    Workbench bench;
    bench.SetRows(Imported());
    bench.table.SetSelection({ColName, 1, ColConversionScale, 3});
    SetForSelectionExecute(bench.edit, ColDirection, 2, std::string("OUT"));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(bench.table.GetCellEx(ColDirection, row), "OUT") << row;
    }
    EXPECT_EQ(bench.table.GetCellEx(ColName, 2), "Stairs");
    EXPECT_TRUE(bench.messageBox.notices.empty());

    SetForSelectionExecute(bench.edit, ColConversionScale, 1, std::nullopt); // "10"
    EXPECT_EQ(bench.table.GetCellEx(ColConversionScale, 1), "10");
    EXPECT_EQ(bench.table.GetCellEx(ColConversionScale, 3), ""); // the rule None takes none
    ASSERT_EQ(bench.messageBox.notices.size(), 1u);
    EXPECT_EQ(bench.messageBox.notices[0].caption, SetForSelectionCaption);

    const FillOutcome outside =
        SetForSelection(bench.edit, {ColName, 1, ColName, 3}, ColIndex, "9");
    EXPECT_TRUE(outside.refused.empty());
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 2), "");
}

} // namespace

namespace {

// The status bar's texts: the rows a save writes (the spare row left out), the selection
// as rows or cells, the check's count and the current cell's finding.
TEST(TableStatus, CountsRowsSelectionAndProblems) {
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "None", ""},
                   {"1/0/2", "Stairs", "Boolean", "", "2", "Coil", "None", ""},
                   std::vector<std::string>(8)});
    const std::vector<TableFinding> findings = CheckTable(bench.table, bench.options);
    bench.table.SetSelection({ColDirection, 2, ColDirection, 2});
    TableStatus status =
        DescribeTableStatus(bench.table, bench.options, &findings, 2, ColDirection);
    EXPECT_EQ(status.rows, "2 rows");
    EXPECT_EQ(status.selection, "");
    EXPECT_EQ(status.problems, "1 problem");
    EXPECT_NE(status.cell, "");

    bench.table.SetSelection({ColAddress, 1, ColConversionScale, 2});
    const std::vector<TableFinding> none;
    status = DescribeTableStatus(bench.table, bench.options, &none, 1, ColAddress);
    EXPECT_EQ(status.selection, "2 rows selected");
    EXPECT_EQ(status.problems, "No problems");
    EXPECT_EQ(status.cell, "");
    bench.table.SetSelection({ColName, 1, ColType, 2});
    EXPECT_EQ(DescribeTableStatus(bench.table, bench.options, &none, 1, ColName).selection,
              "4 cells selected");

    // Past the rows checked live, the check waits for F7.
    EXPECT_TRUE(ChecksLive(bench.table));
    bench.table.SetRowCountEx(MaxLiveCheckRows + 2);
    EXPECT_FALSE(ChecksLive(bench.table));
    status = DescribeTableStatus(bench.table, bench.options, nullptr, 1, ColName);
    EXPECT_EQ(status.rows, std::to_string(MaxLiveCheckRows) + " rows"); // the last is spare
    EXPECT_EQ(status.problems, "F7 checks the table");
}

} // namespace

namespace {

// A name of 16 MB set for, filled down or pasted onto a block of 100 rows would copy 1.6
// GB: each command refuses it whole, changes nothing and says why.
TEST(BlockCopies, StopBeforeTheyPassTheirBound) {
    const std::string huge(16'000'000, 'n');
    Workbench bench;
    Rows rows(100, std::vector<std::string>(8));
    rows[0][ColName - 1] = huge;
    bench.SetRows(rows);
    const Selection names{ColName, 1, ColName, 100};
    EXPECT_EQ(SetForSelection(bench.edit, names, ColName, huge).refusal, TooMuchToCopyText);
    EXPECT_EQ(FillDown(bench.edit, names).refusal, TooMuchToCopyText);
    bench.clipboard.text = huge;
    bench.table.SetSelection({ColName, 2, ColType, 100});
    PasteExecute(bench.edit);
    ASSERT_EQ(bench.messageBox.notices.size(), 1u);
    EXPECT_EQ(bench.messageBox.notices[0].text, TooMuchToCopyText);
    for (int row = 2; row <= 100; ++row) {
        ASSERT_EQ(bench.table.GetCellEx(ColName, row), "") << row;
    }
    // Within the bound the same commands go ahead.
    EXPECT_EQ(FillDown(bench.edit, {ColName, 1, ColName, 10}).refusal, "");
    EXPECT_EQ(bench.table.GetCellEx(ColName, 10).size(), huge.size());
}

} // namespace
