#include "exchange/TablePrintout.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

namespace {

// The printout names its document, escapes what a name holds, leaves the spare row out
// and ends with the check's findings.
TEST(TablePrintout, HoldsTheRowsEscapedAndTheFindingsAtTheEnd) {
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({{"1/0/1", "<b>Hall</b> & \"north\"\nsecond line", "Boolean", "IN", "1", "Coil",
                    "None", ""},
                   {"1/0/1", "again", "Boolean", "IN", "2", "Coil", "None", ""},
                   {}});
    const std::string html =
        BuildTablePrintout(bench.table, bench.options, "hall & co.xml", "2026-12-13");
    EXPECT_NE(html.find("<h2>hall &amp; co.xml</h2><p>2026-12-13</p>"), std::string::npos);
    EXPECT_NE(html.find("<th>No.</th><th>Group address</th>"), std::string::npos);
    EXPECT_NE(html.find("<td>&lt;b&gt;Hall&lt;/b&gt; &amp; &quot;north&quot;<br>second line</td>"),
              std::string::npos);
    EXPECT_EQ(html.find("<tr><td>3</td>"), std::string::npos); // the spare row
    const std::size_t check = html.find("<h3>Check of the table</h3>");
    ASSERT_NE(check, std::string::npos);
    EXPECT_GT(html.find("<tr><td>2</td><td>Group address</td>", check), check);

    bench.SetRows({{"1/0/1", "a", "Boolean", "IN", "1", "Coil", "None", ""}, {}});
    EXPECT_NE(BuildTablePrintout(bench.table, bench.options, "t", "d").find("No findings."),
              std::string::npos);
}

TEST(TablePrintout, DocumentNames) {
    EXPECT_EQ(DocumentDisplayName("/home/ann/plant/hall.xml", 3), "hall.xml");
    EXPECT_EQ(DocumentDisplayName("", 3), "Untitled3");
}

} // namespace
