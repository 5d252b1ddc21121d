/*
 * Turns the table into the text of a project file and writes it, reporting what blocked a save.
 * BuildProjectDocument builds the whole document in memory, one Property per row through
 * WriteProperty, before WriteProjectFile hands it to ReplaceFileContents, so a cell that cannot be
 * stored throws before the file is touched. Cell steps run inside AtCell so that their errors
 * carry a column and row, which WriteProjectFile uses to select a cell after the message.
 */
#include "ProjectWriter.h"

#include "check/TableCheck.h"
#include "model/GroupAddress.h"
#include "model/StorableText.h"
#include "model/Vocabulary.h"
#include "SafeFile.h"
#include "services/TabrixError.h"
#include "xml/XmlWriter.h"

#include <optional>

namespace {

// Finds the file text for a cell label: the first entry whose label equals the cell. Returns
// nullptr when none matches, and callers then leave their element empty.
const char* FileTextOf(std::span<const CodedLabel> labels, const std::string& cell) {
    for (const CodedLabel& entry : labels) {
        if (cell == entry.label) {
            return entry.fileText;
        }
    }
    return nullptr;
}

// Runs one step that reads a cell; its error names that cell.
template <typename Step> auto AtCell(int column, int row, Step step) {
    try {
        return step();
    } catch (const CellSaveError&) {
        // A CellSaveError from a nested AtCell already names its cell and passes on unchanged.
        // This handler must come before the TabrixError one, which would otherwise catch it too.
        throw;
    } catch (const TabrixError& error) {
        // Any other error keeps its text and gains this cell.
        throw CellSaveError(error.what(), column, row);
    }
}

// The message names only the row; the column travels in the error so that the cell can be
// selected.
void RequireStorable(const std::string& text, int column, int row) {
    if (!IsStorableText(text)) {
        throw CellSaveError(
            FormatMessage("Row %d holds a character that a project file cannot store", row), column,
            row);
    }
}

// The address, name and direction are checked before the Property element is started. A later
// failure in the index or scale throws mid-element, and the unfinished document is dropped with
// the exception.
void WriteProperty(CheckedXmlWriter& writer, const MappingTable& table, int row) {
    const GroupAddress address = AtCell(
        ColAddress, row, [&] { return ParseGroupAddress(table.GetCellEx(ColAddress, row)); });
    const std::string& name = table.GetWideCells(ColName, row);
    const std::string& direction = table.GetCellEx(ColDirection, row);
    RequireStorable(name, ColName, row);
    RequireStorable(direction, ColDirection, row);

    writer.StartElement("Property");
    writer.Attribute("id", " general");
    writer.Element("Enabled", "False");
    writer.Element("DatapointName", name);
    const std::string& type = table.GetCellEx(ColType, row);
    // The first vocabulary entry whose label equals the cell gives both the name and the code. A
    // type with no match writes neither element, not even empty ones.
    for (const DatapointType& entry : DatapointTypes) {
        if (type == entry.label) {
            writer.Element("DatapointTypeName", entry.dptName);
            writer.Element("DatapointTypeCode", entry.dptCode);
            break;
        }
    }
    writer.Element("DatapointDirection", direction);
    writer.FormatIntElement("KRO_VariableIndex",
                            AtCell(ColIndex, row, [&] { return table.GetInts(ColIndex, row); }));
    writer.StartElement("KRO_Register");
    writer.EndElement();
    writer.StartElement("KRO_FunctionCode");
    writer.EndElement();
    writer.StartElement("KRO_VariableType");
    if (const char* code = FileTextOf(KroTypeLabels, table.GetCellEx(ColKroType, row))) {
        writer.String(code);
    }
    writer.EndElement();
    writer.StartElement("KRO_DataType");
    writer.EndElement();
    const std::string& rule = table.GetCellEx(ColConversionRule, row);
    writer.StartElement("KRO_Conversion_Rule");
    if (const char* code = FileTextOf(ConversionRules, rule)) {
        writer.String(code);
    }
    writer.EndElement();
    writer.StartElement("KRO_Conversion_Scale");
    // The scale element is always written, but it holds a number only when the rule is other than
    // "None". With "None" the scale cell is never read, so a bad value there cannot block the
    // save.
    if (rule != "None") {
        writer.FormatIntString(AtCell(ColConversionScale, row,
                                      [&] { return table.GetInts(ColConversionScale, row); }));
    }
    writer.EndElement();
    writer.FormatIntElement("Knx_DataPoint_Line_Address", static_cast<int>(address.line));
    writer.FormatIntElement("Knx_Datapoint_GroupAddress", static_cast<int>(address.group));
    writer.FormatIntElement("Knx_Datapoint_Z_FieldAddress", static_cast<int>(address.field));
    writer.EndElement();
}

// What a file takes without rows, and what a row takes beside its name (some 720 bytes,
// more with larger numbers): estimates that only size the writer's first allocation.
constexpr std::size_t EmptyProjectBytes = 512;
constexpr std::size_t PropertyBytesBesideTheName = 768;

} // namespace

// For example, file "plant.xml", what "x" and details "d" give "Error saving to file plant.xml:
// x.", then an empty line and "d". Empty details add nothing.
void ShowSaveError(MessageBoxService& messageBox, const std::string& fileName, const char* what,
                   const std::string& details) {
    std::string text = FormatMessage("Error saving to file %s: %s.", fileName.c_str(), what);
    if (!details.empty()) {
        text += "\n\n" + details;
    }
    messageBox.MessageBox(text, "Error saving file.", MbOk);
}

std::string BuildProjectDocument(const MappingTable& table, const EditOptions& options) {
    CheckedXmlWriter writer(true);
    // Room for the whole file at once: a large file then grows without being copied.
    const int end = table.GetRowCountEx() - (options.CreateRowOnEdit() ? 1 : 0);
    // For example, three rows whose names take ten bytes each reserve 512 + 3 × (768 + 10) = 2846
    // bytes.
    std::size_t expected = EmptyProjectBytes;
    for (int row = 1; row < end; ++row) {
        expected += PropertyBytesBesideTheName + table.GetWideCells(ColName, row).size();
    }
    writer.Reserve(expected);
    writer.StartDocument();
    writer.Comment("Knx Project Main Schema");
    writer.StartElement("GatewayParameters");
    writer.Element("GwNetworkEnable", "False");
    writer.StartElement("GwSNA");
    writer.EndElement();
    writer.StartElement("GwNA");
    writer.EndElement();
    writer.StartElement("KonnexDevices");
    writer.Comment("New Konnex Device");
    writer.StartElement("Device");
    writer.Attribute("id", "1");
    writer.Element("ObjectName", "000 NSD Not Standard Device");
    writer.StartElement("DeviceIdentifier");
    writer.EndElement();
    writer.Element("NetEnable", "False");
    writer.StartElement("KnxSNA");
    writer.EndElement();
    writer.StartElement("KnxNA");
    writer.EndElement();
    writer.StartElement("Property_Identifiers");

    // Rows start at 1. With five rows in the count and the option on, end is 4 and rows 1 to 3 are
    // written; with the option off, rows 1 to 4 are written.
    for (int row = 1; row < end; ++row) {
        WriteProperty(writer, table, row);
    }
    writer.EndDocument();
    return writer.Finish();
}

bool WriteProjectFile(MappingTable& table, const EditOptions& options,
                      MessageBoxService& messageBox, const std::string& fileName) {
    std::optional<Selection> faultyCell;
    try {
        // The document is built in full before ReplaceFileContents runs, so a cell error leaves
        // the file as it was.
        ReplaceFileContents(fileName, BuildProjectDocument(table, options));
        return true;
    } catch (const CellSaveError& error) {
        // Every cell that blocks the save at once, not only the one the writer met first;
        // the cursor goes to the first of them, where a rule comes before its value.
        const std::vector<TableFinding> blockers = SaveBlockers(table, options);
        // When SaveBlockers finds nothing, the error's own cell is selected and the message has no
        // details. Otherwise the list of blockers follows the message and the first blocker is
        // selected. Each Selection covers one cell.
        if (blockers.empty()) {
            ShowSaveError(messageBox, fileName, error.what());
            faultyCell = Selection{error.column, error.row, error.column, error.row};
        } else {
            ShowSaveError(messageBox, fileName, error.what(), DescribeSaveBlockers(blockers));
            const TableFinding& first = blockers.front();
            faultyCell = Selection{first.column, first.row, first.column, first.row};
        }
    } catch (const TabrixError& error) {
        // Errors tied to no cell, such as those from ReplaceFileContents, show the message and
        // select nothing.
        ShowSaveError(messageBox, fileName, error.what());
    }
    // After the box: the user is taken to the cell to mend.
    if (faultyCell) {
        table.SetSelection(*faultyCell);
    }
    // Reached only after a caught error: every failure path returns false.
    return false;
}
