#include "model/SpareRow.h"
#include "exchange/ImportedRows.h"
#include "exchange/TableCsv.h"
#include "exchange/TablePrintout.h"
#include "FakeServices.h"
#include "project/ProjectReader.h"
#include "project/ProjectWriter.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

const Cells Hall = {"1/0/2", "Hall temperature", "Float 16 bit", "OUT",
                    "7",     "Register",         "Multiply",     "10"};
const Cells Kitchen = {"1/0/3", "Kitchen", "Boolean", "IN", "8", "Coil", "None", ""};
const Cells Empty(8);

// The table as the user left it, with Create new row on edit switched on through the
// Settings menu as the program does it.
struct SwitchedOn {
    explicit SwitchedOn(const std::vector<Cells>& rows) {
        bench.SetRows(rows);
        store.LoadSettings();
        OptionMenuItemOnClick(store, edit, TagCreateRowOnEdit);
    }
    std::vector<Cells> Rows() const {
        std::vector<Cells> rows;
        for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
            rows.push_back(bench.Row(row));
        }
        return rows;
    }
    Workbench bench;
    FakeSettingsBackend backend;
    SettingsStore store{backend};
    EditContext edit{bench.table, store, bench.document, bench.services};
};

struct SwitchCase {
    const char* name;
    std::vector<Cells> rows;
    std::vector<Cells> after;
    bool notice;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SpareRowSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Switching the option on never makes a row the user filled the spare row, which the file
// leaves out: a row is added below it, or, at the row limit, a notice says what happens.
TEST_P(SpareRowSwitch, KeepsTheLastRowAsData) {
    const SwitchCase& c = GetParam();
    SwitchedOn table(c.rows);
    EXPECT_TRUE(table.store.CreateRowOnEdit());
    EXPECT_EQ(table.Rows(), c.after);
    ASSERT_EQ(table.bench.messageBox.notices.size(), c.notice ? 1U : 0U);
    if (c.notice) {
        EXPECT_EQ(table.bench.messageBox.notices[0].text, SpareRowAtLimitText);
    }
    EXPECT_TRUE(table.bench.messageBox.shown.empty());
}

std::vector<Cells> FullRows(int count) {
    return std::vector<Cells>(static_cast<std::size_t>(count), Hall);
}

std::vector<Cells> WithEmptyRow(std::vector<Cells> rows) {
    rows.push_back(Empty);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpareRowSwitch,
    ::testing::Values(SwitchCase{"LastRowFull", {Kitchen, Hall}, {Kitchen, Hall, Empty}, false},
                      SwitchCase{"LastRowOnlyAName",
                                 {Kitchen, {"", "Hall", "", "", "", "", "", ""}},
                                 {Kitchen, {"", "Hall", "", "", "", "", "", ""}, Empty},
                                 false},
                      SwitchCase{"LastRowEmpty", {Kitchen, Empty}, {Kitchen, Empty}, false},
                      SwitchCase{"NoRows", {}, {}, false},
                      SwitchCase{"AtTheRowLimit", FullRows(110), FullRows(110), true},
                      SwitchCase{"BelowTheRowLimit", FullRows(109), WithEmptyRow(FullRows(109)),
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// After the switch, the file, both imports and both exports keep the rows the user typed.
TEST(SpareRowSwitch, EveryImportAndExportKeepsTheRowsAfterwards) {
    SwitchedOn table({Kitchen, Hall});
    const std::vector<Cells> typed = {Kitchen, Hall};

    // The project file holds both rows.
    Workbench reopened;
    ASSERT_TRUE(FillTableFromProjectText(reopened.table, reopened.options,
                                         BuildProjectDocument(table.bench.table, table.store)));
    EXPECT_EQ(reopened.Row(1), Kitchen);
    EXPECT_EQ(reopened.Row(2), Hall);

    // Both exports hold both rows.
    const std::string csv = WriteTableCsv(table.bench.table, table.store);
    EXPECT_NE(csv.find("Hall temperature"), std::string::npos) << csv;
    EXPECT_EQ(BuildTablePrintout(table.bench.table, table.store, "plant", "13.12.2026").rows.size(),
              2U);

    // The group-address import appends below them, into the spare row.
    ASSERT_EQ(AppendImportedRows(table.edit, {{1, "5/5/5", "Cellar", "Boolean"}}), 1);
    std::vector<Cells> rows = table.Rows();
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(std::vector<Cells>(rows.begin(), rows.begin() + 2), typed);
    EXPECT_EQ(rows[2][0], "5/5/5");
    EXPECT_EQ(rows[3], Empty); // the spare row again

    // So does the table import, appended.
    TableCsv imported = ReadTableCsv("Group address,Name\n6/6/6,Attic\n");
    EXPECT_EQ(AppendTableRows(table.edit, imported, true), 1);
    rows = table.Rows();
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(std::vector<Cells>(rows.begin(), rows.begin() + 2), typed);
    EXPECT_EQ(rows[2][0], "5/5/5");
    EXPECT_EQ(rows[3][0], "6/6/6");
    EXPECT_EQ(rows[4], Empty);
}

// Where the last row holds values of its own while the option is on (at the row limit),
// the imports do not write into it and the exports keep it; only the project file leaves
// it out, as the notice said.
TEST(SpareRow, LastRowWithValuesIsADataRow) {
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({Kitchen, Hall});
    EXPECT_EQ(SpareRow(bench.table, bench.options), 0);
    EXPECT_NE(WriteTableCsv(bench.table, bench.options).find("Hall temperature"),
              std::string::npos);
    EXPECT_EQ(BuildTablePrintout(bench.table, bench.options, "plant", "13.12.2026").rows.size(),
              2U);
    ASSERT_EQ(AppendImportedRows(bench.edit, {{1, "5/5/5", "Cellar", "Boolean"}}), 1);
    EXPECT_EQ(bench.Row(2), Hall);
    EXPECT_EQ(bench.Row(3)[0], "5/5/5");
    EXPECT_EQ(bench.table.GetRowCountEx(), 5); // and a spare row below it
}

// What the fill from the row above puts into a new row is no value of the row's own.
TEST(SpareRow, FilledAddressAndIndexAreNoValuesOfItsOwn) {
    Workbench bench;
    bench.options.createRow = true;
    bench.options.incrementAddress = true;
    bench.options.incrementIndex = true;
    bench.SetRows({Kitchen, {"1/0/4", "", "", "", "9", "", "", ""}});
    EXPECT_FALSE(HoldsOwnValues(bench.table, bench.options, 2));
    EXPECT_EQ(SpareRow(bench.table, bench.options), 2);
    bench.table.SetCellEx(ColAddress, 2, "1/0/5"); // typed, not the successor
    EXPECT_TRUE(HoldsOwnValues(bench.table, bench.options, 2));
    EXPECT_EQ(SpareRow(bench.table, bench.options), 0);
    bench.options.incrementAddress = false; // then any address is the user's
    bench.table.SetCellEx(ColAddress, 2, "1/0/4");
    EXPECT_TRUE(HoldsOwnValues(bench.table, bench.options, 2));
}

} // namespace
