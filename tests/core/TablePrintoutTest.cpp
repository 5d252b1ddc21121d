#include "exchange/TablePrintout.h"
#include "FakeServices.h"
#include "services/DisplayText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Printed = std::array<std::string, ColumnCount>;

// The printout names its document, holds the rows as the cells hold them, leaves the
// spare row out and ends with the check's findings.
TEST(TablePrintout, HoldsTheRowsAndTheFindings) {
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({{"1/0/1", "<b>Hall</b> & \"north\"\nsecond line", "Boolean", "IN", "1", "Coil",
                    "None", ""},
                   {"1/0/1", "again", "Boolean", "IN", "2", "Coil", "None", ""},
                   {}});
    const TablePrintout printout =
        BuildTablePrintout(bench.table, bench.options, "hall & co.xml", "2026-12-13");
    EXPECT_EQ(printout.title, "hall & co.xml");
    EXPECT_EQ(printout.date, "2026-12-13");
    EXPECT_EQ(printout.captions[ColRowNumber], "No.");
    EXPECT_EQ(printout.captions[ColAddress], "Group address");
    ASSERT_EQ(printout.rows.size(), 2U); // the spare row left out
    EXPECT_EQ(printout.rows[0], (Printed{"1", "1/0/1", "<b>Hall</b> & \"north\"\nsecond line",
                                         "Boolean", "IN", "1", "Coil", "None", ""}));
    // The name's line break and the address used twice, each with its row and column.
    const auto found = [&printout](const std::string& row, const std::string& column) {
        return std::any_of(printout.findings.begin(), printout.findings.end(),
                           [&](const auto& f) { return f[0] == row && f[1] == column; });
    };
    EXPECT_TRUE(found("1", "Name"));
    EXPECT_TRUE(found("2", "Group address"));
    EXPECT_EQ(printout.findingSummary,
              (std::vector<std::string>{"2 duplicate addresses or variables",
                                        "1 text that looks mistyped"}));

    bench.SetRows({{"1/0/1", "a", "Boolean", "IN", "1", "Coil", "None", ""}, {}});
    EXPECT_TRUE(BuildTablePrintout(bench.table, bench.options, "t", "d").findings.empty());
}

// A name of a megabyte is printed up to the bound and marked as cut, so that it takes
// a few lines of one page, not hundreds of pages.
TEST(TablePrintout, LongCellsAreCutWithAMark) {
    Workbench bench;
    bench.SetRows(
        {{"1/0/1", std::string(1'000'000, 'n'), "Boolean", "IN", "1", "Coil", "None", ""}});
    const TablePrintout printout = BuildTablePrintout(bench.table, bench.options, "t", "d");
    ASSERT_EQ(printout.rows.size(), 1U);
    EXPECT_EQ(printout.rows[0][ColName], std::string(MaxPrintedCellBytes, 'n') + "\u2026");
}

TEST(TablePrintout, TitleIsTheProjectsName) {
    EXPECT_EQ(ProjectName("/home/ann/plant/hall.xml"), "hall");
    EXPECT_EQ(ProjectName("/home/ann/plant.v2/hall.2026.xml"), "hall.2026");
    EXPECT_EQ(ProjectName("/home/ann/.hall"), ".hall");
    EXPECT_EQ(ProjectName(""), "Untitled");
}

} // namespace
