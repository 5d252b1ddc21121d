/*
 * Checks how a project file becomes table rows: which cell each child element of a Property fills,
 * which Property elements count as rows, reading back what the writer wrote, text cut at a read
 * boundary, refused files, and the row and byte limits. Small string builders (Element, Property,
 * Device, ProjectText) nest into a whole project text. That text goes either straight to
 * FillTableFromProjectText or through a temporary file to ReadProjectFile or FileOpen1Accept,
 * always on a fresh Workbench. The table's row count includes row 0, and the rows read from a file
 * start at row 1, so one property gives a count of 2.
 */
#include "project/ProjectReader.h"
#include "CpuTime.h"
#include "Deadline.h"
#include "FakeServices.h"
#include "HostileXml.h"
#include "model/RowCommands.h"
#include "model/RowLimit.h"
#include "project/ProjectWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using Cells = std::vector<std::string>;

// The XML declaration put in front of every project text; the cut test also uses its size to strip
// it from a text built with ProjectText.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Inserts text without escaping, so callers can pass entity references, CDATA sections or nested
// markup on purpose, as the element cases do.
std::string Element(const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">";
}
// The three parts of a group address; the reader writes them to the address column as
// line/group/field, for example Line("1"), Group("0") and Field("1") give "1/0/1".
std::string Line(const std::string& text) {
    return Element("Knx_DataPoint_Line_Address", text);
}
std::string Group(const std::string& text) {
    return Element("Knx_Datapoint_GroupAddress", text);
}
std::string Field(const std::string& text) {
    return Element("Knx_Datapoint_Z_FieldAddress", text);
}

// Every property carries the same id attribute; only the Device id decides selection in these
// tests.
std::string Property(const std::string& children) {
    return "<Property id=\" general\">" + children + "</Property>";
}

// The id is raw attribute text including its leading blank, such as " id=\"1\"", or an empty
// string for a device without an id.
std::string Device(const std::string& id, const std::string& properties) {
    return "<Device" + id + "><Property_Identifiers>" + properties +
           "</Property_Identifiers></Device>";
}

// Devices are placed directly under GatewayParameters/KonnexDevices; a Device any deeper is not
// read (see DeviceDeeperDown).
std::string ProjectText(const std::string& devices) {
    return Declaration + "<GatewayParameters><KonnexDevices>" + devices +
           "</KonnexDevices></GatewayParameters>\n";
}

// A row with one cell set.
Cells Only(int column, const std::string& text) {
    // The row-number column is left out, so column c is stored at index c - 1; the cases write
    // Cells(8) for an empty row of the same length.
    Cells cells(ColumnCount - 1);
    cells[static_cast<size_t>(column - 1)] = text;
    return cells;
}

// ---- What each child element of a Property does ----------------------------------------

struct ElementCase {
    // Shown in test names and failure output through PrintTo, in place of the large strings.
    const char* name;
    // Raw markup placed inside a single Property.
    std::string children;
    // The expected data cells of row 1, without the row number.
    Cells row;
};

// Makes gtest print only the case name, not every byte of its strings.
void PrintTo(const ElementCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderElements : public ::testing::TestWithParam<ElementCase> {};

// One device with id 1 and one property must give exactly one row, numbered "1", whatever the
// children hold.
TEST_P(ReaderElements, FillTheRowAsTheElementTableSays) {
    Workbench bench;
    // No data rows and no spare row, so the count of 2 checked below comes from the file alone.
    bench.SetRows({}); // as a new document leaves the table
    ASSERT_TRUE(
        FillTableFromProjectText(bench.table, bench.options,
                                 ProjectText(Device(" id=\"1\"", Property(GetParam().children)))));
    ASSERT_EQ(bench.table.GetRowCountEx(), 2);
    EXPECT_EQ(bench.Row(1), GetParam().row);
    EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 1), "1");
}

// Address 1/0/1, reused by the cases where the order of address elements matters.
const std::string Address101 = Line("1") + Group("0") + Field("1");

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderElements,
    ::testing::Values(
        ElementCase{"NoChildren", "", Cells(8)},
        ElementCase{"NameWithEntities",
                    Element("DatapointName", "A &amp; &lt;b&gt; &#x3A9; \xC3\x84"),
                    Only(ColName, "A & <b> \xCE\xA9 \xC3\x84")},
        ElementCase{"NameOfNestedText", "<DatapointName>a<i>b</i><![CDATA[<c>]]></DatapointName>",
                    Only(ColName, "ab<c>")},
        ElementCase{"NameOfBlanksOnly", Element("DatapointName", " \t "), Only(ColName, " \t ")},
        ElementCase{"NameAroundACommentAndInstruction",
                    Element("DatapointName", "a<!-- x -->b<?pi y?>c"), Only(ColName, "abc")},
        ElementCase{"NameKeepsBlanks", Element("DatapointName", "  two  blanks "),
                    Only(ColName, "  two  blanks ")},
        ElementCase{"TypeBoolean", Element("DatapointTypeCode", "01.001"),
                    Only(ColType, "Boolean")},
        ElementCase{"TypeUnsigned8", Element("DatapointTypeCode", "05.010"),
                    Only(ColType, "Unsigned 8 bit")},
        ElementCase{"TypeSigned8", Element("DatapointTypeCode", "06.010"),
                    Only(ColType, "Signed 8 bit")},
        ElementCase{"TypeUnsigned16", Element("DatapointTypeCode", "07.001"),
                    Only(ColType, "Unsigned 16 bit")},
        ElementCase{"TypeSigned16", Element("DatapointTypeCode", "08.001"),
                    Only(ColType, "Signed 16 bit")},
        ElementCase{"TypeFloat16", Element("DatapointTypeCode", "09.001"),
                    Only(ColType, "Float 16 bit")},
        ElementCase{"TypeNameIsNotRead", Element("DatapointTypeName", "DPT_Switch"), Cells(8)},
        ElementCase{"TypeCodeWithoutLeadingZero", Element("DatapointTypeCode", "1.001"), Cells(8)},
        ElementCase{"TypeCodeWithBlank", Element("DatapointTypeCode", "01.001 "), Cells(8)},
        ElementCase{"DirectionIn", Element("DatapointDirection", "IN"), Only(ColDirection, "IN")},
        ElementCase{"DirectionOut", Element("DatapointDirection", "OUT"),
                    Only(ColDirection, "OUT")},
        ElementCase{"DirectionLowerCase", Element("DatapointDirection", "in"), Cells(8)},
        ElementCase{"DirectionLeadingBlank", Element("DatapointDirection", " IN"), Cells(8)},
        ElementCase{"IndexLowest", Element("KRO_VariableIndex", "1"), Only(ColIndex, "1")},
        ElementCase{"IndexHighest", Element("KRO_VariableIndex", "10001"), Only(ColIndex, "10001")},
        ElementCase{"IndexZero", Element("KRO_VariableIndex", "0"), Cells(8)},
        ElementCase{"IndexAboveRange", Element("KRO_VariableIndex", "10002"), Cells(8)},
        ElementCase{"IndexNotANumber", Element("KRO_VariableIndex", "abc"), Cells(8)},
        ElementCase{"IndexEmpty", "<KRO_VariableIndex/>", Cells(8)},
        ElementCase{"IndexBeyond32Bits", Element("KRO_VariableIndex", "4294967297"), Cells(8)},
        ElementCase{"IndexWithSignAndZeros", Element("KRO_VariableIndex", "+007"),
                    Only(ColIndex, "7")},
        ElementCase{"KroTypeRegister", Element("KRO_VariableType", "REG"),
                    Only(ColKroType, "Register")},
        ElementCase{"KroTypeCoil", Element("KRO_VariableType", "COIL"), Only(ColKroType, "Coil")},
        ElementCase{"KroTypeLabelIsNoCode", Element("KRO_VariableType", "Register"), Cells(8)},
        ElementCase{"KroTypeLowerCase", Element("KRO_VariableType", "reg"), Cells(8)},
        ElementCase{"RuleNone", Element("KRO_Conversion_Rule", "No Conv"),
                    Only(ColConversionRule, "None")},
        ElementCase{"RuleAdd", Element("KRO_Conversion_Rule", "+"), Only(ColConversionRule, "Add")},
        ElementCase{"RuleSubtract", Element("KRO_Conversion_Rule", "-"),
                    Only(ColConversionRule, "Subtract")},
        ElementCase{"RuleMultiply", Element("KRO_Conversion_Rule", "*"),
                    Only(ColConversionRule, "Multiply")},
        ElementCase{"RuleDivide", Element("KRO_Conversion_Rule", "/"),
                    Only(ColConversionRule, "Divide")},
        ElementCase{"RuleLabelIsNoCode", Element("KRO_Conversion_Rule", "None"), Cells(8)},
        ElementCase{"RuleLowerCase", Element("KRO_Conversion_Rule", "no conv"), Cells(8)},
        ElementCase{"ValueLowest", Element("KRO_Conversion_Scale", "0"),
                    Only(ColConversionScale, "0")},
        ElementCase{"ValueHighest", Element("KRO_Conversion_Scale", "32767"),
                    Only(ColConversionScale, "32767")},
        ElementCase{"ValueAboveRange", Element("KRO_Conversion_Scale", "32768"), Cells(8)},
        ElementCase{"ValueNegative", Element("KRO_Conversion_Scale", "-1"), Cells(8)},
        ElementCase{"ValueEmpty", "<KRO_Conversion_Scale></KRO_Conversion_Scale>", Cells(8)},
        // The reader takes a value whatever the rule.
        ElementCase{"ValueUnderRuleNone",
                    Element("KRO_Conversion_Rule", "No Conv") +
                        Element("KRO_Conversion_Scale", "5"),
                    {"", "", "", "", "", "", "None", "5"}},
        ElementCase{"Address", Address101, Only(ColAddress, "1/0/1")},
        ElementCase{"AddressLowest", Line("0") + Group("0") + Field("1"),
                    Only(ColAddress, "0/0/1")},
        ElementCase{"AddressHighest", Line("15") + Group("7") + Field("255"),
                    Only(ColAddress, "15/7/255")},
        ElementCase{"AddressPartsInAnyOrder", Field("9") + Line("2") + Group("3"),
                    Only(ColAddress, "2/3/9")},
        ElementCase{"AddressWithZeros", Line("01") + Group("+0") + Field("010"),
                    Only(ColAddress, "1/0/10")},
        ElementCase{"LineOutOfRangeLeavesOtherCells",
                    Line("16") + Group("0") + Field("1") + Element("DatapointName", "n"),
                    Only(ColName, "n")},
        ElementCase{"GroupOutOfRange", Line("1") + Group("8") + Field("1"), Cells(8)},
        ElementCase{"FieldZero", Line("1") + Group("0") + Field("0"), Cells(8)},
        ElementCase{"FieldAboveRange", Line("1") + Group("0") + Field("256"), Cells(8)},
        ElementCase{"LineNotANumber", Line("x") + Group("0") + Field("1"), Cells(8)},
        ElementCase{"FieldMissing", Line("1") + Group("0"), Cells(8)},
        ElementCase{"LineOutOfRangeThenValid", Line("16") + Address101, Only(ColAddress, "1/0/1")},
        ElementCase{"LineValidThenOutOfRange", Address101 + Line("16"), Cells(8)},
        ElementCase{"LineValidThenNotANumber", Address101 + Line("x"), Only(ColAddress, "1/0/1")},
        ElementCase{"LastAcceptedDirectionWins",
                    Element("DatapointDirection", "IN") + Element("DatapointDirection", "OUT") +
                        Element("DatapointDirection", "out"),
                    Only(ColDirection, "OUT")},
        ElementCase{"LastAcceptedIndexWins",
                    Element("KRO_VariableIndex", "5") + Element("KRO_VariableIndex", "6") +
                        Element("KRO_VariableIndex", "0"),
                    Only(ColIndex, "6")},
        ElementCase{"LastTypeCodeWins",
                    Element("DatapointTypeCode", "01.001") + Element("DatapointTypeCode", "09.001"),
                    Only(ColType, "Float 16 bit")},
        ElementCase{"LastNameWinsEvenEmpty", Element("DatapointName", "first") + "<DatapointName/>",
                    Cells(8)},
        ElementCase{"OtherNodesAndElementsIgnored",
                    "\n  <!-- IN -->\n  <?pi IN?>" + Element("Enabled", "True") +
                        Element("Direction", "IN") + Element("datapointdirection", "IN") +
                        "<KRO_Register>1</KRO_Register>" + Element("KRO_DataType", "x"),
                    Cells(8)},
        ElementCase{"WholeRowFromTheWriter",
                    Element("Enabled", "False") + Element("DatapointName", "Hall") +
                        Element("DatapointTypeName", "DPT_Value_Temp") +
                        Element("DatapointTypeCode", "09.001") +
                        Element("DatapointDirection", "OUT") + Element("KRO_VariableIndex", "2") +
                        "<KRO_Register/><KRO_FunctionCode/>" + Element("KRO_VariableType", "REG") +
                        "<KRO_DataType/>" + Element("KRO_Conversion_Rule", "*") +
                        Element("KRO_Conversion_Scale", "10") + Line("1") + Group("0") + Field("2"),
                    {"1/0/2", "Hall", "Float 16 bit", "OUT", "2", "Register", "Multiply", "10"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Which Property elements are rows --------------------------------------------------

struct SelectionCase {
    // Shown in test names through PrintTo.
    const char* name;
    // Raw Device markup placed under KonnexDevices.
    std::string devices;
    // The name cells of rows 1 onward, in table order.
    std::vector<std::string> names; // of the rows read, in order
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderSelection : public ::testing::TestWithParam<SelectionCase> {};

// A property holding only a name, so every row read can be told apart by its name cell.
std::string Named(const std::string& name) {
    return Property(Element("DatapointName", name));
}

// Collects the name cell of every row after row 0; an empty list means no Property was read as a
// row.
TEST_P(ReaderSelection, ReadsThePropertiesOfDevicesWithIdOne) {
    Workbench bench;
    bench.SetRows({});
    ASSERT_TRUE(
        FillTableFromProjectText(bench.table, bench.options, ProjectText(GetParam().devices)));
    std::vector<std::string> names;
    for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
        names.push_back(bench.table.GetWideCells(ColName, row));
    }
    EXPECT_EQ(names, GetParam().names);
}

// Only a Device directly under KonnexDevices, in no namespace, whose id reads as the number 1 is
// read. Its Property children directly under Property_Identifiers become rows, in document order,
// across several such devices. In PropertyOutsideTheList the outer listed Property holds a
// Property instead of a name, so its row has an empty name, and the Property nested in it is not a
// row of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderSelection,
    ::testing::Values(
        SelectionCase{"NoDevice", "", {}},
        SelectionCase{"DeviceIdTwoIsNotRead",
                      Device(" id=\"2\"", Named("two")) + Device(" id=\"1\"", Named("one")),
                      {"one"}},
        SelectionCase{"TwoDevicesWithIdOne",
                      Device(" id=\"1\"", Named("a") + Named("b")) +
                          Device(" id=\"2\"", Named("x")) + Device(" id=\"1\"", Named("c")),
                      {"a", "b", "c"}},
        // The id is compared as a number.
        SelectionCase{"IdOnePointZero", Device(" id=\"1.0\"", Named("a")), {"a"}},
        SelectionCase{"IdWithZeroAndBlanks", Device(" id=\" 01 \"", Named("a")), {"a"}},
        SelectionCase{"IdNotANumber", Device(" id=\"one\"", Named("a")), {}},
        SelectionCase{"DeviceWithoutId", Device("", Named("a")), {}},
        // The row path names elements in no namespace.
        SelectionCase{"DeviceInANamespace",
                      "<Device xmlns=\"urn:x\" id=\"1\"><Property_Identifiers>" + Named("a") +
                          "</Property_Identifiers></Device>",
                      {}},
        SelectionCase{"DeviceIdInANamespace",
                      "<Device xmlns:x=\"urn:x\" x:id=\"1\"><Property_Identifiers>" + Named("a") +
                          "</Property_Identifiers></Device>",
                      {}},
        SelectionCase{
            "DeviceDeeperDown", "<Other>" + Device(" id=\"1\"", Named("a")) + "</Other>", {}},
        SelectionCase{"PropertyOutsideTheList",
                      "<Device id=\"1\">" + Named("direct") + "<Property_Identifiers>" +
                          Property(Named("nested")) + Named("listed") +
                          "</Property_Identifiers></Device>",
                      {"", "listed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A well-formed text without the row path is still read successfully and adds no rows.
TEST(ProjectReader, WellFormedFileWithoutTheElementsGivesNoRows) {
    Workbench bench;
    bench.SetRows({});
    EXPECT_TRUE(FillTableFromProjectText(bench.table, bench.options, "<Other><Property/></Other>"));
    EXPECT_EQ(bench.table.GetRowCountEx(), 1);
    // With Create new row on edit on, even a project without devices ends with a spare row, so the
    // count goes from 1 to 2.
    bench.options.createRow = true;
    EXPECT_TRUE(FillTableFromProjectText(bench.table, bench.options, ProjectText("")));
    EXPECT_EQ(bench.table.GetRowCountEx(), 2);
}

// No row limit applies to a file; the row commands refuse to add rows afterwards.
TEST(ProjectReader, ReadsMoreRowsThanTheCommandsMayAdd) {
    // Starts from no data rows, so the 120 properties become rows 1 to 120.
    Workbench bench;
    bench.SetRows({});
    std::string properties;
    // Each property gets its own index, so the check on row 120 shows the last one was read into
    // the last row.
    for (int i = 1; i <= 120; ++i) {
        properties += Property(Element("KRO_VariableIndex", std::to_string(i)));
    }
    ASSERT_TRUE(FillTableFromProjectText(bench.table, bench.options,
                                         ProjectText(Device(" id=\"1\"", properties))));
    ASSERT_EQ(bench.table.GetRowCountEx(), 121);
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 120), "120");
    EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 120), "120");

    // After the file's rows, the insert command adds none and shows only the row-limit message.
    InsertRowExecute(bench.edit);
    EXPECT_EQ(bench.table.GetRowCountEx(), 121);
    EXPECT_TRUE(bench.messageBox.ShowedOnlyTheRowLimit());
}

// ---- Files written by the writer, read back ---------------------------------------------

class RoundTrip : public ::testing::TestWithParam<bool> {};

// Writes EveryLabelRows, reads the file back into a fresh document, and compares every cell and
// row number; the parameter switches Create new row on edit for both the writer and the reader.
TEST_P(RoundTrip, GivesBackEveryCellAndTheSpareRow) {
    const bool createRow = GetParam();
    TempFolder temp;
    const std::string path = temp.File("every label.xml");
    {
        Workbench writer;
        writer.SetRows(EveryLabelRows());
        writer.options.createRow = createRow;
        // Appends a named row after the last one; its name says it is not written, and the count
        // checked later leaves no room for it apart from the reader's own spare row.
        if (createRow) {
            writer.table.InsertRowsAt(writer.table.GetRowCountEx(), 1);
            writer.table.SetCellEx(ColName, writer.table.GetRowCountEx() - 1, "spare, not written");
        }
        ASSERT_TRUE(WriteProjectFile(writer.table, writer.options, writer.messageBox, path));
    }

    // Increments are on so the reader's spare row shows the address and index taken from the last
    // row read.
    Workbench reader;
    reader.options.createRow = createRow;
    reader.options.incrementAddress = true;
    reader.options.incrementIndex = true;
    // Opening follows a new document, as in the program, so the document state checked at the end
    // comes from the open.
    FileNewExecute(reader.context);
    FileOpen1Accept(reader.context, path);

    EXPECT_TRUE(reader.messageBox.shown.empty());
    const auto everyLabel = EveryLabelRows();
    const int rows = static_cast<int>(everyLabel.size());
    // The rows written, row 0, and the spare row only when Create new row on edit is on.
    ASSERT_EQ(reader.table.GetRowCountEx(), rows + 1 + (createRow ? 1 : 0));
    for (int row = 1; row <= rows; ++row) {
        EXPECT_EQ(reader.Row(row), everyLabel[static_cast<size_t>(row - 1)]) << "row " << row;
        EXPECT_EQ(reader.table.GetCellEx(ColRowNumber, row), std::to_string(row));
    }
    if (createRow) {
        // The spare row gets the address after the last one and the next index.
        EXPECT_EQ(reader.Row(rows + 1), (Cells{"4/2/7", "", "", "", "9", "", "", ""}));
    }
    // A successful open records the path, shows it in the window title and leaves the document
    // unmodified.
    EXPECT_EQ(reader.document.FileName, path);
    EXPECT_EQ(reader.window.title, "Marvane Tabrix - " + path);
    EXPECT_FALSE(reader.document.Modified());
    EXPECT_EQ(reader.document.UntitledCounter, 2);
}

// Names the two instances after the option's state.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "CreateRowOnEditOn" : "CreateRowOnEditOff");
});

// A large file is read in pieces; a name, an entity reference or a tag may be cut by the
// end of a piece wherever it falls, and must come back whole. 256 KiB is a multiple of
// every power-of-two piece size up to it.
TEST(ProjectReader, ReadsTextCutAnywhereAcrossAPieceBoundary) {
    // The name mixes multi-byte UTF-8 sequences, an entity reference and a CDATA section, so the
    // cuts fall inside each kind of text.
    TempFolder temp;
    const std::string name = "\xF0\x9F\x98\x80\xC3\xA4&amp;<![CDATA[\xCE\xA9]]>";
    // The padding goes inside this comment, where its bytes change nothing that is read.
    const std::string head = Declaration + "<!--";
    const std::string tail =
        "-->\n" + ProjectText(Device(" id=\"1\"", Named(name))).substr(Declaration.size());
    // Where the name starts inside tail; head.size() + padding + nameAt + name.size() is where it
    // ends in the whole text.
    const size_t nameAt = tail.find(name);
    // 256 KiB, the piece boundary the cuts are placed at.
    const size_t boundary = size_t(256) << 10;
    // From cut 0, where the name's last byte ends the piece, to cut equal to the name's size,
    // where the boundary lies at the name's first byte; the 24 extra cuts reach back into the tags
    // before the name.
    for (size_t cut = 0; cut <= name.size() + 24; ++cut) {
        // Pad the comment so that the boundary falls cut bytes before the name's end.
        const size_t padding = boundary + cut - head.size() - nameAt - name.size();
        // The name ends at boundary + cut, so the boundary falls cut bytes before its end.
        const std::string text = head + std::string(padding, 'x') + tail;
        // The same file is overwritten on every round.
        WriteFileBytes(temp.File("cut.xml"), text);
        Workbench bench;
        FileNewExecute(bench.context);
        ASSERT_TRUE(ReadProjectFile(bench.context, temp.File("cut.xml"))) << cut;
        ASSERT_EQ(bench.table.GetRowCountEx(), 2) << cut;
        // The entity is resolved, the CDATA markers are gone, and the bytes of every multi-byte
        // sequence are kept together.
        EXPECT_EQ(bench.table.GetWideCells(ColName, 1), "\xF0\x9F\x98\x80\xC3\xA4&\xCE\xA9")
            << "cut " << cut << " before the end of the name";
    }
}

// The golden file holds two properties, giving rows 1 and 2 plus row 0.
TEST(ProjectReader, ReadsTheWorkedExampleFile) {
    Workbench bench;
    FileNewExecute(bench.context);
    const std::string path = std::string(TABRIX_GOLDEN_DIR) + "/two-rows.xml";
    ASSERT_TRUE(ReadProjectFile(bench.context, path));
    ASSERT_EQ(bench.table.GetRowCountEx(), 3);
    EXPECT_EQ(bench.Row(1), WorkedExampleRows()[0]);
    EXPECT_EQ(bench.Row(2), WorkedExampleRows()[1]);
}

// While Create new row on edit is off, the last property's own row is filled from above.
TEST(ProjectReader, FillsTheLastRowFromTheRowAbove) {
    // Row 1 has address 1/0/1 and index 4; row 2 has only a name.
    const std::string text =
        ProjectText(Device(" id=\"1\"", Property(Address101 + Element("KRO_VariableIndex", "4")) +
                                            Property(Element("DatapointName", "second"))));
    // The same file read once with increments off and once with them on.
    for (const bool increment : {false, true}) {
        Workbench bench;
        bench.SetRows({});
        bench.options.incrementAddress = increment;
        bench.options.incrementIndex = increment;
        ASSERT_TRUE(FillTableFromProjectText(bench.table, bench.options, text));
        ASSERT_EQ(bench.table.GetRowCountEx(), 3);
        // With increments on, row 2 is filled from row 1 with the next address, 1/0/1 to 1/0/2,
        // and the next index, 4 to 5.
        const Cells filled = {"1/0/2", "second", "", "", "5", "", "", ""};
        EXPECT_EQ(bench.Row(2), increment ? filled : Only(ColName, "second"));
    }
}

// The row that a new document keeps while Create new row on edit is on becomes row 1 and
// keeps what the file does not set.
TEST(ProjectReader, FirstRowKeepsTheCellsOfTheKeptSpareRow) {
    // StartNewDocument keeps this one full row as its spare row, since Create new row on edit is
    // on.
    Workbench bench;
    bench.options.createRow = true;
    bench.SetRows({{"9/0/9", "old name", "Boolean", "IN", "3", "Coil", "Add", "4"}});
    ASSERT_TRUE(StartNewDocument(bench.context));
    ASSERT_TRUE(FillTableFromProjectText(
        bench.table, bench.options,
        ProjectText(Device(" id=\"1\"", Property(Element("DatapointName", "new"))))));
    // The kept row becomes row 1, and a new empty spare row follows it.
    ASSERT_EQ(bench.table.GetRowCountEx(), 3);
    // Only the name is replaced by the file's value; every other cell is kept from the old row.
    EXPECT_EQ(bench.Row(1), (Cells{"9/0/9", "new", "Boolean", "IN", "3", "Coil", "Add", "4"}));
    EXPECT_EQ(bench.Row(2), Cells(8));
}

// ---- Files that are refused ------------------------------------------------------------

struct RefusedFileCase {
    // Shown in test names through PrintTo.
    const char* name;
    // Builds the file in the temporary folder and returns the path to open.
    std::function<std::string(const TempFolder&)> make; // gives the path to open
};

void PrintTo(const RefusedFileCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedFile : public ::testing::TestWithParam<RefusedFileCase> {};

// Every refused file must give a single error message, an empty untitled document, and stay within
// 0.1 s of the thread's CPU time.
TEST_P(RefusedFile, ShowsTheMessageQuicklyAndLeavesAnEmptyUntitledDocument) {
    TempFolder temp;
    const std::string path = GetParam().make(temp);
    Workbench bench;
    FileNewExecute(bench.context);
    // The table holds rows before the open, so the single row 0 checked at the end shows none of
    // them is kept.
    bench.SetRows(WorkedExampleRows());

    // Thread CPU time, so other work on the machine cannot fail the bound.
    const double start = ThreadCpuSeconds();
    bool read = true;
    {
        const Deadline deadline(10); // nothing here may block; end the run rather than hang
        // The new document is started inside the deadline as well, as the program does before
        // reading.
        ASSERT_TRUE(StartNewDocument(bench.context));
        read = ReadProjectFile(bench.context, path);
    }
    // Covers both StartNewDocument and ReadProjectFile.
    const double cpuSeconds = ThreadCpuSeconds() - start;

    EXPECT_FALSE(read);
    EXPECT_LT(cpuSeconds, 0.1);
    ASSERT_EQ(bench.messageBox.shown.size(), 1u);
    EXPECT_EQ(bench.messageBox.shown[0].text, "Unable to open file " + path);
    EXPECT_EQ(bench.messageBox.shown[0].caption, "Error opening file");
    EXPECT_EQ(bench.messageBox.shown[0].flags, MbOk);
    // Only row 0 is left, whatever the file or the earlier rows held.
    EXPECT_EQ(bench.table.GetRowCountEx(), 1);
    EXPECT_EQ(bench.document.FileName, "");
    EXPECT_EQ(bench.window.title, "Marvane Tabrix - Untitled2");
    EXPECT_FALSE(bench.document.Modified());
}

// Every case writes to the same name, file.xml, overwriting any earlier content.
std::string FileWith(const TempFolder& temp, const std::string& bytes) {
    WriteFileBytes(temp.File("file.xml"), bytes);
    return temp.File("file.xml");
}

// A project text with a document type whose internal subset comes first.
std::string WithDoctype(const std::string& subset, const std::string& name) {
    // The name goes into DatapointName, so an entity reference there would be expanded into a row
    // cell if the document type were processed.
    return Declaration + "<!DOCTYPE GatewayParameters [" + subset +
           "]>\n<GatewayParameters><KonnexDevices>" +
           Device(" id=\"1\"", Property(Element("DatapointName", name))) +
           "</KonnexDevices></GatewayParameters>\n";
}

// Builds the text from the case's internal subset and its entity reference.
std::string WithDoctype(const EntityAttack& attack) {
    return WithDoctype(attack.subset, attack.reference);
}

// The cases that every system can make, then those of this one.
std::vector<RefusedFileCase> RefusedFileCases() {
    // Each case creates its file lazily, inside the test's own temporary folder.
    std::vector<RefusedFileCase> cases{
        RefusedFileCase{"MissingFile", [](const TempFolder& t) { return t.File("missing.xml"); }},
        RefusedFileCase{"Folder",
                        [](const TempFolder& t) {
                            // A folder carrying a file's name and extension.
                            std::filesystem::create_directory(PathFromUtf8(t.File("folder.xml")));
                            return t.File("folder.xml");
                        }},
        RefusedFileCase{"EmptyFile", [](const TempFolder& t) { return FileWith(t, ""); }},
        RefusedFileCase{"NotXml",
                        [](const TempFolder& t) { return FileWith(t, "Group address;Name\n"); }},
        RefusedFileCase{"TruncatedDocument",
                        [](const TempFolder& t) {
                            // Half of the golden file ends inside the document, so it is not
                            // well-formed.
                            const std::string whole =
                                ReadFileBytes(std::string(TABRIX_GOLDEN_DIR) + "/two-rows.xml");
                            return FileWith(t, whole.substr(0, whole.size() / 2));
                        }},
        RefusedFileCase{"InvalidUtf8",
                        [](const TempFolder& t) {
                            // A byte that forms no valid UTF-8 sequence inside an otherwise valid
                            // name.
                            return FileWith(t, ProjectText(Device(" id=\"1\"", Named("M\xFC"
                                                                                     "ller"))));
                        }},
        // The writer never writes a document type; any is refused before it is processed.
        RefusedFileCase{"HarmlessDoctype",
                        [](const TempFolder& t) { return FileWith(t, WithDoctype("", "a")); }},
        RefusedFileCase{
            "BillionLaughs",
            [](const TempFolder& t) { return FileWith(t, WithDoctype(BillionLaughs())); }},
        RefusedFileCase{
            "QuadraticBlowUp",
            [](const TempFolder& t) { return FileWith(t, WithDoctype(QuadraticBlowUp())); }},
        RefusedFileCase{"ExternalEntity",
                        [](const TempFolder& t) {
                            // A file the entity points at, so resolving it would put its content
                            // into the name.
                            WriteFileBytes(t.File("secret"), "secret");
                            return FileWith(t, WithDoctype("<!ENTITY x SYSTEM \"file://" +
                                                               t.File("secret") + "\">",
                                                           "&x;"));
                        }},
        RefusedFileCase{"ExternalDtd",
                        [](const TempFolder& t) {
                            // A DTD on disk that the document names by path; loading it would
                            // define x.
                            WriteFileBytes(t.File("evil.dtd"), "<!ENTITY x \"evil\">");
                            return FileWith(t, Declaration +
                                                   "<!DOCTYPE GatewayParameters SYSTEM \"" +
                                                   t.File("evil.dtd") + "\"><GatewayParameters/>");
                        }},
        RefusedFileCase{"TextAfterTheRoot",
                        [](const TempFolder& t) { return FileWith(t, ProjectText("") + "tail"); }},
        RefusedFileCase{"SecondRoot",
                        [](const TempFolder& t) {
                            // A second root element after a complete document.
                            return FileWith(t, ProjectText("") + "<GatewayParameters/>");
                        }},
        RefusedFileCase{"DeepNesting", [](const TempFolder& t) {
                            // 100000 levels of nested elements inside one Property, far deeper
                            // than any project needs.
                            std::string open;
                            std::string close;
                            for (int i = 0; i < 100000; ++i) {
                                open += "<a>";
                                close += "</a>";
                            }
                            return FileWith(
                                t, ProjectText(Device(" id=\"1\"", Property(open + close))));
                        }}};
#ifndef _WIN32
    // Windows has no FIFOs, and the test makes its gzip file with the gzip program.
    const std::vector<RefusedFileCase> systemCases{
        RefusedFileCase{"Fifo",
                        [](const TempFolder& t) {
                            ::mkfifo(t.File("fifo.xml").c_str(), 0600);
                            // Opening a FIFO for reading blocks until a writer appears, and none
                            // ever does; the test's Deadline ends the run if the reader waits.
                            return t.File("fifo.xml");
                        }},
        // Would be a valid project of many rows once inflated; the reader must not inflate it.
        RefusedFileCase{"GzipOfALargeDocument", [](const TempFolder& t) {
                            // 100000 identical properties compress to a small file.
                            std::string properties;
                            const std::string one = Named("row");
                            properties.reserve(one.size() * 100000);
                            for (int i = 0; i < 100000; ++i) {
                                properties += one;
                            }
                            WriteFileBytes(t.File("large.xml"),
                                           ProjectText(Device(" id=\"1\"", properties)));
                            // Fastest gzip level, written to a separate .gz file through the
                            // shell.
                            const std::string command = "gzip -1 -c '" + t.File("large.xml") +
                                                        "' > '" + t.File("large.xml.gz") + "'";
                            EXPECT_EQ(std::system(command.c_str()), 0);
                            // Only the compressed file is left to open.
                            std::filesystem::remove(PathFromUtf8(t.File("large.xml")));
                            return t.File("large.xml.gz");
                        }}};
    // The POSIX-only cases follow the common ones.
    cases.insert(cases.end(), systemCases.begin(), systemCases.end());
#endif
    return cases;
}

// The case list is built once, when the suite is instantiated.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedFile, ::testing::ValuesIn(RefusedFileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The bounds on what a file may make the reader hold ---------------------------------

struct LimitCase {
    // Shown in test names through PrintTo.
    const char* name;
    // A row count and a byte count, written {3, 1 << 20} in the cases, as their messages about 3
    // rows and 1 MiB show.
    ScanLimits limits;
    // The file's whole content.
    std::string text;
    // Appended to "Unable to open file " and the path.
    std::string failure; // after the path; nothing when the file loads
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderLimits : public ::testing::TestWithParam<LimitCase> {};

// Each file is opened into a new document with the limits given, and either loads fully or is
// refused with its reason.
TEST_P(ReaderLimits, LoadUpToTheLimitAndRefuseBeyondItWithTheReason) {
    TempFolder temp;
    const std::string path = FileWith(temp, GetParam().text);
    Workbench bench;
    FileNewExecute(bench.context);
    ASSERT_TRUE(StartNewDocument(bench.context));

    const bool read = ReadProjectFile(bench.context, path, GetParam().limits);

    if (GetParam().failure.empty()) {
        EXPECT_TRUE(read);
        EXPECT_TRUE(bench.messageBox.shown.empty());
        // Three rows plus row 0.
        EXPECT_EQ(bench.table.GetRowCountEx(), 4);
    } else {
        EXPECT_FALSE(read);
        ASSERT_EQ(bench.messageBox.shown.size(), 1u);
        EXPECT_EQ(bench.messageBox.shown[0].text,
                  "Unable to open file " + path + GetParam().failure);
        EXPECT_EQ(bench.messageBox.shown[0].caption, "Error opening file");
        // Refusal leaves only row 0 and no file name.
        EXPECT_EQ(bench.table.GetRowCountEx(), 1); // nothing of the refused file is kept
        EXPECT_EQ(bench.document.FileName, "");
    }
}

// The smallest project of three rows that the three-row limit lets through.
const std::string ThreeRows =
    ProjectText(Device(" id=\"1\"", Named("a") + Named("b") + Named("c")));
// Empty elements cost the file the least bytes per row.
const std::string FourEmptyRows =
    ProjectText(Device(" id=\"1\"", "<Property/><Property/><Property/><Property/>"));

// Spaces after the root element are allowed in XML, so padding with them reaches an exact size:
// 1048576 bytes loads, and 1048577 is refused by size, not by form. Four empty Property elements
// exceed the row limit in the fewest bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderLimits,
    ::testing::Values(LimitCase{"RowsAtTheLimit", {3, 1 << 20}, ThreeRows, ""},
                      LimitCase{"RowsBeyondTheLimit",
                                {3, 1 << 20},
                                FourEmptyRows,
                                ": it holds more than 3 rows."},
                      LimitCase{"BytesAtTheLimit",
                                {3, 1 << 20},
                                ThreeRows + std::string((1 << 20) - ThreeRows.size(), ' '),
                                ""},
                      LimitCase{"BytesBeyondTheLimit",
                                {3, 1 << 20},
                                ThreeRows + std::string((1 << 20) + 1 - ThreeRows.size(), ' '),
                                ": it is larger than 1 MiB."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
