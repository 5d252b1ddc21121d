#include "check/TableCheck.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CheckCase {
    const char* name;
    Rows rows;
    std::vector<TableFinding> findings; // a part of each reason
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// A row the writer stores, with this address, direction, index and COIL/REG.
std::vector<std::string> Row(const std::string& address, const std::string& direction,
                             const std::string& index, const std::string& kind = "Coil") {
    return {address, "Hall", "Boolean", direction, index, kind, "None", ""};
}

class Rules : public ::testing::TestWithParam<CheckCase> {};

// Each rule on the smallest table that shows it; a table without faults gives nothing.
TEST_P(Rules, FindWhatTheyLookFor) {
    const CheckCase& c = GetParam();
    Workbench bench;
    bench.SetRows(c.rows);
    const auto cells = [&] {
        Rows all;
        for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
            all.push_back(bench.Row(row));
        }
        return all;
    };
    const Rows before = cells();
    const std::vector<TableFinding> found = CheckTable(bench.table, bench.options);
    ASSERT_EQ(found.size(), c.findings.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].row, c.findings[i].row) << found[i].reason;
        EXPECT_EQ(found[i].column, c.findings[i].column) << found[i].reason;
        EXPECT_NE(found[i].reason.find(c.findings[i].reason), std::string::npos) << found[i].reason;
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
                  {{3, ColAddress, "1/0/1 with IN is also on row 1"}}},
        CheckCase{"SameIndexOtherKindOrDirection",
                  {Row("1/0/1", "IN", "5"), Row("1/0/2", "OUT", "5"),
                   Row("1/0/3", "IN", "5", "Register")},
                  {}},
        CheckCase{"SameVariableSameDirection",
                  {Row("1/0/1", "OUT", "5", "Register"), Row("1/0/2", "OUT", "5", "Register")},
                  {{2, ColIndex, "variable 5 Register with OUT is also on row 1"}}},
        CheckCase{"EmptyIndex", {Row("1/0/1", "IN", "")}, {{1, ColIndex, "index is empty"}}},
        CheckCase{"EmptyAddress", {Row("", "IN", "1")}, {{1, ColAddress, "address is empty"}}},
        CheckCase{"AddressOutOfRange",
                  {Row("1/0/0", "IN", "1")},
                  {{1, ColAddress, "field address must be 1 to 255"}}},
        CheckCase{"AddressWithTrailingText",
                  {Row("1/0/7x", "IN", "1")},
                  {{1, ColAddress, "is read as 1/0/7"}}},
        CheckCase{"RuleWithoutValue",
                  {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "Multiply", ""}},
                  {{1, ColConversionScale, "Multiply needs a conversion value"}}},
        CheckCase{"NoRule",
                  {{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "", ""}},
                  {{1, ColConversionRule, "conversion rule is empty"}}},
        CheckCase{"NameWithALineBreak",
                  {{"1/0/1", "Hall\nlight", "", "IN", "1", "", "None", ""}},
                  {{1, ColName, "line break"}}},
        CheckCase{"NameACannotStore",
                  {{"1/0/1", "Hall\x01", "", "IN", "1", "", "None", ""}},
                  {{1, ColName, "cannot store"}}},
        CheckCase{"FindingsInRowAndColumnOrder",
                  {Row("1/0/1", "IN", "1"), Row("1/0/1", "IN", "")},
                  {{2, ColAddress, "also on row 1"}, {2, ColIndex, "index is empty"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows past the limit are named; the spare row is not checked.
TEST(TableCheck, RowLimitAndSpareRow) {
    Workbench bench;
    Rows rows;
    for (int k = 1; k <= MaxDataRows + 1; ++k) {
        rows.push_back(Row("1/0/" + std::to_string(k % 255 + 1), "IN", std::to_string(k)));
    }
    rows.emplace_back(8); // empty
    bench.SetRows(rows);
    bench.options.createRow = true;
    const std::vector<TableFinding> found = CheckTable(bench.table, bench.options);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].row, MaxDataRows + 1);
    EXPECT_EQ(found[0].column, ColRowNumber);
}

} // namespace
