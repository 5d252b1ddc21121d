/*
 * Tests the writer that turns table rows into an XML project file, in three parameterized suites
 * and one plain test. The golden suite calls WriteProjectFile and compares the whole file with a
 * stored one. The property suite calls BuildProjectDocument and checks the child lines of the
 * first Property. The refusal suite checks that a bad row makes the save return false, show a
 * single message, leave the folder empty and select the blocking cell. Each test builds its own
 * fake Workbench, so no state passes between cases.
 */
#include "project/ProjectWriter.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The written bytes are the golden file's. With TABRIX_UPDATE_GOLDEN=1 in the environment
// the golden file takes them instead, so that a deliberate change of the format is one
// command: TABRIX_UPDATE_GOLDEN=1 ctest -R Golden
void ExpectGolden(const std::string& written, const std::string& name) {
    // TABRIX_GOLDEN_DIR is taken as a string literal of the folder, supplied from outside this
    // file.
    const std::string path = std::string(TABRIX_GOLDEN_DIR) + "/" + name;
    const char* update = std::getenv("TABRIX_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites; unset, "0" or "true" all compare instead.
    if (update && std::string_view(update) == "1") {
        // Binary mode keeps the bytes unchanged, so a newline is never turned into another line
        // ending on the way to disk. Returning early skips the comparison, so a test in update
        // mode always passes.
        std::ofstream(path, std::ios::binary) << written;
        std::printf("golden file %s written\n", path.c_str());
        return;
    }
    // The streamed text is shown only on a mismatch, naming the command that would accept the new
    // bytes.
    EXPECT_EQ(written, ReadFileBytes(path)) << "TABRIX_UPDATE_GOLDEN=1 rewrites " << path;
}

// The child lines of the first Property, without their indent.
std::vector<std::string> FirstPropertyLines(const std::string& document) {
    std::istringstream in(document);
    std::vector<std::string> lines;
    std::string line;
    // Lines before the first Property's opening line are skipped until this turns true.
    bool inside = false;
    while (std::getline(in, line)) {
        // The match is exact, leading spaces included, so a Property at another indent or with
        // other attributes is never entered and the result stays empty.
        if (line == "    <Property id=\" general\">") {
            inside = true;
        } else if (line == "    </Property>") {
            break;
        } else if (inside) {
            // rfind with position 0 is a prefix test for five spaces then '<'. A line that fails
            // it is still collected, so the vector comparison also shows it.
            EXPECT_EQ(line.rfind("     <", 0), 0u) << "child not at depth 5: " << line;
            // Dropping exactly five characters leaves each expected line starting at its '<'.
            lines.push_back(line.substr(5));
        }
    }
    // Empty when no matching Property exists or it has no children.
    return lines;
}

// ---- Whole files, byte for byte -------------------------------------------------------

struct GoldenCase {
    // Used both as the test's name and by PrintTo.
    const char* name;
    Rows rows;
    // Copied into the options before writing; with it on, the last row is the spare row.
    bool createRow;
    // File name under the golden folder; two cases may share one.
    const char* golden;
};

// Lets gtest print the case by name rather than as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectWriterGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ProjectWriterGolden, WritesTheFileByteForByte) {
    const GoldenCase& c = GetParam();
    Workbench bench;
    bench.SetRows(c.rows);
    // Every other option keeps the Workbench default.
    bench.options.createRow = c.createRow;
    TempFolder folder;
    const std::string path = folder.File("out.xml");

    // ASSERT stops the test when the write fails, so no missing file is read as a golden mismatch.
    ASSERT_TRUE(WriteProjectFile(bench.table, bench.options, bench.messageBox, path));
    // A successful save must not show any message.
    EXPECT_TRUE(bench.messageBox.shown.empty());
    ExpectGolden(ReadFileBytes(path), c.golden);
}

// Rows arrive by value, so the caller's vector is never changed.
Rows WithSpareRow(Rows rows, std::vector<std::string> spare) {
    rows.push_back(std::move(spare));
    return rows;
}

// With createRow on, the last row is left out, so TwoRowsAndSpareRow must match two-rows.xml and
// OnlySpareRow must match no-rows.xml exactly. The final lambda turns each case name into the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectWriterGolden,
    ::testing::Values(
        GoldenCase{"TwoRows", WorkedExampleRows(), false, "two-rows.xml"},
        // The spare row is left out whatever it holds, even cells the writer would refuse.
        GoldenCase{"TwoRowsAndSpareRow",
                   WithSpareRow(WorkedExampleRows(), {"", "bad\x01", "", "", "x", "", "Add", "y"}),
                   true, "two-rows.xml"},
        GoldenCase{"NoRows", {}, false, "no-rows.xml"},
        GoldenCase{
            "OnlySpareRow", {{"1/0/1", "kept out", "Boolean", "IN", "1"}}, true, "no-rows.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- One Property ----------------------------------------------------------------------

struct PropertyCase {
    const char* name;
    // One row of cells in column order: address, name, type, direction, index, variable type,
    // rule, value.
    std::vector<std::string> cells;
    // Expected child lines of the first Property, already stripped of their five-space indent.
    std::vector<std::string> lines;
};

void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectWriterProperty : public ::testing::TestWithParam<PropertyCase> {};

// Options keep their defaults here, so createRow is off and the single row is written.
TEST_P(ProjectWriterProperty, WritesTheRowElements) {
    Workbench bench;
    // The inner braces make the cells one row of a one-row table.
    bench.SetRows({GetParam().cells});
    EXPECT_EQ(FirstPropertyLines(BuildProjectDocument(bench.table, bench.options)),
              GetParam().lines);
}

// A row whose type cell is not exactly a label: the two type elements are absent.
PropertyCase WithoutType(const char* name, const char* type) {
    return {name,
            {"3/4/5", "n", type, "OUT", "7", "Register", "Add", "0"},
            {"<Enabled>False</Enabled>", "<DatapointName>n</DatapointName>",
             "<DatapointDirection>OUT</DatapointDirection>",
             "<KRO_VariableIndex>7</KRO_VariableIndex>", "<KRO_Register/>", "<KRO_FunctionCode/>",
             "<KRO_VariableType>REG</KRO_VariableType>", "<KRO_DataType/>",
             "<KRO_Conversion_Rule>+</KRO_Conversion_Rule>",
             "<KRO_Conversion_Scale>0</KRO_Conversion_Scale>",
             "<Knx_DataPoint_Line_Address>3</Knx_DataPoint_Line_Address>",
             "<Knx_Datapoint_GroupAddress>4</Knx_Datapoint_GroupAddress>",
             "<Knx_Datapoint_Z_FieldAddress>5</Knx_Datapoint_Z_FieldAddress>"}};
}

// Signed 16 bit maps to DPT_Value_2_Count and 08.001, while "None" empties the scale even for "not
// a number". In NearLabelsGiveNoCodes, "coil" and "none" miss their labels, so variable type and
// rule are empty but the value 32767 is still written. In the last case, &, < and > are escaped,
// and the multi-byte UTF-8 passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectWriterProperty,
    ::testing::Values(
        WithoutType("EmptyType", ""), WithoutType("LowerCaseType", "boolean"),
        WithoutType("TypeWithTrailingBlank", "Boolean "),
        WithoutType("TypeWithLeadingBlank", " Float 16 bit"),
        // "None" gives "No Conv" and no value, whatever the value cell holds.
        PropertyCase{"RuleNoneDropsTheValue",
                     {"0/0/1", "", "Signed 16 bit", "", "10001", "", "None", "not a number"},
                     {"<Enabled>False</Enabled>", "<DatapointName></DatapointName>",
                      "<DatapointTypeName>DPT_Value_2_Count</DatapointTypeName>",
                      "<DatapointTypeCode>08.001</DatapointTypeCode>",
                      "<DatapointDirection></DatapointDirection>",
                      "<KRO_VariableIndex>10001</KRO_VariableIndex>", "<KRO_Register/>",
                      "<KRO_FunctionCode/>", "<KRO_VariableType/>", "<KRO_DataType/>",
                      "<KRO_Conversion_Rule>No Conv</KRO_Conversion_Rule>",
                      "<KRO_Conversion_Scale/>",
                      "<Knx_DataPoint_Line_Address>0</Knx_DataPoint_Line_Address>",
                      "<Knx_Datapoint_GroupAddress>0</Knx_Datapoint_GroupAddress>",
                      "<Knx_Datapoint_Z_FieldAddress>1</Knx_Datapoint_Z_FieldAddress>"}},
        // Labels are compared exactly; the direction is written as the cell holds it.
        PropertyCase{"NearLabelsGiveNoCodes",
                     {"15/7/255", "x", "Unsigned 16 bit", "in", "1", "coil", "none", "32767"},
                     {"<Enabled>False</Enabled>", "<DatapointName>x</DatapointName>",
                      "<DatapointTypeName>DPT_Value_2_Ucount</DatapointTypeName>",
                      "<DatapointTypeCode>07.001</DatapointTypeCode>",
                      "<DatapointDirection>in</DatapointDirection>",
                      "<KRO_VariableIndex>1</KRO_VariableIndex>", "<KRO_Register/>",
                      "<KRO_FunctionCode/>", "<KRO_VariableType/>", "<KRO_DataType/>",
                      "<KRO_Conversion_Rule/>",
                      "<KRO_Conversion_Scale>32767</KRO_Conversion_Scale>",
                      "<Knx_DataPoint_Line_Address>15</Knx_DataPoint_Line_Address>",
                      "<Knx_Datapoint_GroupAddress>7</Knx_Datapoint_GroupAddress>",
                      "<Knx_Datapoint_Z_FieldAddress>255</Knx_Datapoint_Z_FieldAddress>"}},
        PropertyCase{"NameEscapedAndInUtf8",
                     {"1/1/1", "A&B <C> \xC3\xA4\xCE\xA9\xD0\x96 \xF0\x9F\x98\x80",
                      "Unsigned 8 bit", "IN", "2", "Coil", "Divide", "3"},
                     {"<Enabled>False</Enabled>",
                      "<DatapointName>A&amp;B &lt;C&gt; \xC3\xA4\xCE\xA9\xD0\x96 "
                      "\xF0\x9F\x98\x80</DatapointName>",
                      "<DatapointTypeName>DPT_Value_1_Ucount</DatapointTypeName>",
                      "<DatapointTypeCode>05.010</DatapointTypeCode>",
                      "<DatapointDirection>IN</DatapointDirection>",
                      "<KRO_VariableIndex>2</KRO_VariableIndex>", "<KRO_Register/>",
                      "<KRO_FunctionCode/>", "<KRO_VariableType>COIL</KRO_VariableType>",
                      "<KRO_DataType/>", "<KRO_Conversion_Rule>/</KRO_Conversion_Rule>",
                      "<KRO_Conversion_Scale>3</KRO_Conversion_Scale>",
                      "<Knx_DataPoint_Line_Address>1</Knx_DataPoint_Line_Address>",
                      "<Knx_Datapoint_GroupAddress>1</Knx_Datapoint_GroupAddress>",
                      "<Knx_Datapoint_Z_FieldAddress>1</Knx_Datapoint_Z_FieldAddress>"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectWriter, WritesEveryRowWhileCreateRowOnEditIsOff) {
    Workbench bench;
    Rows rows;
    // 120 rows, a count that the assertions below check.
    for (int i = 1; i <= 120; ++i) {
        // Seven cells with rule None: no value cell is needed, and the index equals the field
        // number.
        rows.push_back({"1/0/" + std::to_string(i), "", "", "", std::to_string(i), "", "None"});
    }
    bench.SetRows(rows);
    const std::string document = BuildProjectDocument(bench.table, bench.options);
    size_t properties = 0;
    // Searching on from at + 1 counts each Property once and does not find the same match again.
    for (size_t at = document.find("<Property "); at != std::string::npos;
         at = document.find("<Property ", at + 1)) {
        ++properties;
    }
    EXPECT_EQ(properties, 120u);
    // The last row's address, 1/0/120, must reach the document, so the final row is not dropped as
    // a spare.
    EXPECT_NE(document.find("<Knx_Datapoint_Z_FieldAddress>120<"), std::string::npos);
}

// ---- Rows the writer refuses -----------------------------------------------------------

struct RefusedCase {
    const char* name;
    Rows rows;
    // The writer's first finding, before the closing period that the test adds.
    std::string error; // the text after "Error saving to file %s: "
    // Column constants come from the fakes; the row is always 2 in these cases.
    int column;        // the cell of row 2 that the user is taken to afterwards
    // The lines that list the cells blocking the save, after the message; none when the
    // table check sees no blocking cell and the writer's own finding is all there is.
    std::vector<std::string> blockers;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectWriterRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ProjectWriterRefuses, ShowsTheErrorWritesNothingAndSelectsTheCell) {
    const RefusedCase& c = GetParam();
    Workbench bench;
    bench.SetRows(c.rows);
    TempFolder folder;
    const std::string path = folder.File("out.xml");

    EXPECT_FALSE(WriteProjectFile(bench.table, bench.options, bench.messageBox, path));
    ASSERT_EQ(bench.messageBox.shown.size(), 1u);
    // For EmptyAddress the address is inserted empty between "string" and "for", which is why its
    // error text holds two spaces.
    std::string expected = "Error saving to file " + path + ": " + c.error + ".";
    if (!c.blockers.empty()) {
        // The heading is singular for one blocker and plural for several, and each listed line
        // gets its own period.
        expected += c.blockers.size() == 1 ? "\n\nThis cell keeps the table from being saved:"
                                           : "\n\nThese cells keep the table from being saved:";
        for (const std::string& line : c.blockers) {
            expected += "\n" + line + ".";
        }
    }
    EXPECT_EQ(bench.messageBox.shown[0].text, expected);
    EXPECT_EQ(bench.messageBox.shown[0].caption, "Error saving file.");
    // One OK button and no other flag.
    EXPECT_EQ(bench.messageBox.shown[0].flags, MbOk);
    // No file, partial or temporary, may remain after a refused save.
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
    // The selection spans just the one cell: the case's column with row 2 as both ends.
    EXPECT_EQ(bench.table.GetSelectionEx(), (Selection{c.column, 2, c.column, 2}));
}

// An empty value with rule None is valid, so this row never blocks the save.
const std::vector<std::string> GoodRow = {"1/0/1", "ok", "Boolean", "IN", "1", "Coil", "None", ""};

// The good row first: a failure at a later row still fails the whole save.
Rows AfterGoodRow(std::vector<std::string> row) {
    // The good row makes the row under test row 2, which every message and the selection expect.
    return {GoodRow, std::move(row)};
}

// The writer's own finding when a cell holds bytes it cannot store.
const std::string BadCharacter = "Row 2 holds a character that a project file cannot store";
const std::string BadName =
    "Row 2, Name: the name holds a character that a project file cannot store";

// A name that a project file cannot store, on the row after the good one.
RefusedCase NameRefused(const char* name, const std::string& value) {
    // Index 1 and rule None keep every cell but the name valid, so the cursor lands on the name
    // and only one blocker is listed.
    return {name,
            AfterGoodRow({"1/0/2", value, "", "", "1", "", "None"}),
            BadCharacter,
            ColName,
            {BadName}};
}

// The UTF-8 cases cover a cut-off sequence, an overlong form, a surrogate and a lone Latin-1 byte,
// each refused as a name. In EveryBlockingCellAtOnce the error text comes from the first blocking
// cell, the empty address of row 2. The blockers still list rows 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectWriterRefuses,
    ::testing::Values(
        RefusedCase{"EmptyAddress",
                    AfterGoodRow({"", "n", "", "", "1", "", "None"}),
                    "Invalid string  for Konnex Address",
                    ColAddress,
                    {"Row 2, Group address: the group address is empty"}},
        RefusedCase{"LineOutOfRange",
                    AfterGoodRow({"16/0/1", "", "", "", "1", "", "None"}),
                    "Invalid value 16 for line address",
                    ColAddress,
                    {"Row 2, Group address: 16/0/1: the main group must be 0 to 15"}},
        RefusedCase{"EmptyIndex",
                    AfterGoodRow({"1/0/2", "", "", "", "", "", "None"}),
                    "'' is not a valid integer value",
                    ColIndex,
                    {"Row 2, Index: the variable index is empty"}},
        RefusedCase{"ValueNotANumberUnderARule",
                    AfterGoodRow({"1/0/2", "", "", "", "1", "", "Add", "abc"}),
                    "'abc' is not a valid integer value",
                    ColConversionScale,
                    {"Row 2, Conversion Value: the conversion value abc is no whole number"}},
        // Without any rule the value is written, so an empty value cannot be; the cursor
        // goes to the rule, as choosing None mends the row and the value takes no key yet.
        RefusedCase{"EmptyValueWithoutRule",
                    AfterGoodRow({"1/0/2", "", "", "", "1", "", "", ""}),
                    "'' is not a valid integer value",
                    ColConversionRule,
                    {"Row 2, Conversion Rule: the Conversion Rule cell is empty and so is its "
                     "value: choose a rule first (None needs no value)",
                     "Row 2, Conversion Value: the Conversion Value cell is empty and the rule "
                     "is not None"}},
        NameRefused("ControlCharacterInName", "a\x01z"), NameRefused("EscapeInName", "\x1B[0m"),
        // No list offers such a direction; the writer's own finding names the cell.
        RefusedCase{"ControlCharacterInDirection",
                    AfterGoodRow({"1/0/2", "", "", "IN\x1F", "1", "", "None"}),
                    BadCharacter,
                    ColDirection,
                    {}},
        NameRefused("TruncatedUtf8", "\xC3"), NameRefused("OverlongUtf8", "\xC0\xAF"),
        NameRefused("Utf8Surrogate", "\xED\xA0\x80"), NameRefused("Latin1ByteInName", "M\xFC"),
        // Every blocking cell at once, in row and column order; the cursor on the first.
        RefusedCase{"EveryBlockingCellAtOnce",
                    {GoodRow,
                     {"", "n", "Boolean", "IN", "", "Coil", "None", ""},
                     {"1/0/3", "n", "Boolean", "IN", "3", "Coil", "Add", ""}},
                    "Invalid string  for Konnex Address",
                    ColAddress,
                    {"Row 2, Group address: the group address is empty",
                     "Row 2, Index: the variable index is empty",
                     "Row 3, Conversion Value: the rule Add needs a conversion value"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
