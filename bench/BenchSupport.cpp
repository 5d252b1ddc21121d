/*
 * Builds the inputs the benchmarks share: a BenchDocument wired to silent services, tables filled
 * with values that cycle through the vocabularies, the project text of such a table, and synthetic
 * group-address exports in CSV or XML. ProjectText goes through FillTable and the program's own
 * BuildProjectDocument, so its bytes are the same as what the program writes for that table.
 */
#include "BenchSupport.h"

#include "model/GroupAddress.h"
#include "model/Vocabulary.h"
#include "project/ProjectWriter.h"

// All six service slots refer to the one SilentServices. Members are built in declaration order,
// so edit receives table, options, document and services after they exist.
BenchDocument::BenchDocument()
    : services{silent, silent, silent, silent, silent, silent},
      document(silent), edit{table, options, document, services} {}

void FillTable(MappingTable& table, int rows) {
    MappingTable::Batch batch(table);
    // Cutting to the header row first drops any old data rows; growing to rows + 1 then adds the
    // new ones.
    table.SetRowCountEx(1);
    table.SetRowCountEx(rows + 1);
    constexpr int AddressesPerLine = 8 * 255;
    for (int row = 1; row <= rows; ++row) {
        // k cycles over 16 × 2040 addresses. Row 1 gives parts 0, 0, 1; row 256 (k 255) gives 0,
        // 1, 1; row 2041 (k 2040) gives 1, 0, 1. The last part always stays within 1 to 255.
        const int k = (row - 1) % (16 * AddressesPerLine);
        const GroupAddress address{static_cast<std::uint32_t>(k / AddressesPerLine),
                                   static_cast<std::uint32_t>(k % AddressesPerLine / 255),
                                   static_cast<std::uint32_t>(k % 255 + 1)};
        table.SetCellEx(ColAddress, row, FormatGroupAddress(address));
        table.SetWideCells(ColName, row, "Datapoint " + std::to_string(row) + " K\u00fcche");
        table.SetCellEx(ColType, row, DatapointTypes[row % 6].label);
        table.SetCellEx(ColDirection, row, DirectionLabels[row % 2].label);
        // The index cycles from 1 to MaxVariableIndex and then starts again.
        table.SetInts(ColIndex, row, (row - 1) % MaxVariableIndex + 1);
        table.SetCellEx(ColKroType, row, KroTypeLabels[row % 2].label);
        const char* rule = ConversionRules[row % 5].label;
        table.SetCellEx(ColConversionRule, row, rule);
        // Every fifth row has no scale; the others get row % (MaxConversionScale + 1), which
        // ranges from 0 to MaxConversionScale.
        if (row % 5 != 0) {
            table.SetInts(ColConversionScale, row, row % (MaxConversionScale + 1));
        }
    }
    RenumberRows(table);
}

std::string ProjectText(int rows) {
    MappingTable table;
    FillTable(table, rows);
    return BuildProjectDocument(table, PlainOptions());
}

FakeOptions PlainOptions() {
    FakeOptions options;
    options.incrementAddress = true;
    options.incrementIndex = true;
    return options;
}

std::string GroupAddressExportText(int addresses, bool xml) {
    constexpr int PerMiddle = 255;
    std::string text = xml ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                             "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">\n"
                           : "\"Group name\",\"Address\",\"Central\",\"Unfiltered\","
                             "\"Description\",\"DatapointType\",\"Security\"\r\n";
    // Address k is main k / 2040, middle (k / 255) % 8 and last k % 255 + 1, so k 300 gives
    // 0/1/46. Even k get DPST-9-1 and odd k get DPST-1-1.
    for (int k = 0; k < addresses; ++k) {
        const std::string main = std::to_string(k / (8 * PerMiddle));
        const std::string middle = std::to_string(k / PerMiddle % 8);
        const std::string address = main + "/" + middle + "/" + std::to_string(k % PerMiddle + 1);
        const std::string name = "Datapoint " + std::to_string(k) + " K\u00fcche";
        const std::string type = "DPST-" + std::to_string(k % 2 ? 1 : 9) + "-1";
        // A range header opens every 255 addresses. In XML the previous range is closed first,
        // except before the very first range.
        if (k % PerMiddle == 0) {
            text += xml ? (k > 0 ? "</GroupRange>\n" : "") +
                              std::string("<GroupRange Name=\"Floor ") + middle + "\">\n"
                        : "\"Floor " + middle + "\",\"" + main + "/" + middle +
                              "/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n";
        }
        text += xml ? "<GroupAddress Name=\"" + name + "\" Address=\"" + address + "\" DPTs=\"" +
                          type + "\" />\n"
                    : "\"" + name + "\",\"" + address + "\",\"\",\"\",\"\",\"" + type +
                          "\",\"Auto\"\r\n";
    }
    // The closing range tag is written only when at least one address opened a range.
    if (xml) {
        text +=
            addresses > 0 ? "</GroupRange>\n</GroupAddress-Export>\n" : "</GroupAddress-Export>\n";
    }
    return text;
}
