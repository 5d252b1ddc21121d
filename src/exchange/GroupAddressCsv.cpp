#include "GroupAddressImport.h"
#include "KnxGroupAddress.h"
#include "text/CsvReader.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Where the fields of one export's records stand. The name of a "3/1" export is in the
// column of its level: the last of the three name columns that holds text.
struct CsvLayout {
    std::size_t address = 1;
    std::size_t datapoint = 5;
    std::vector<std::size_t> names = {0};
    std::size_t fieldCount = 7; // fields a record has; shorter ones are reported
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The layout a header line gives, or nothing when the record is no header.
std::optional<CsvLayout> HeaderLayout(const CsvRecord& record) {
    CsvLayout layout;
    std::optional<std::size_t> address;
    std::optional<std::size_t> datapoint;
    std::vector<std::size_t> names;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::string caption = Lower(record.fields[i]);
        if (caption == "address") {
            address = i;
        } else if (caption == "datapointtype" || caption == "datapoint type") {
            datapoint = i;
        } else if (caption == "group name" || caption == "main" || caption == "middle" ||
                   caption == "sub") {
            names.push_back(i);
        }
    }
    if (!address || names.empty()) {
        return std::nullopt;
    }
    layout.address = *address;
    layout.names = names;
    layout.datapoint = datapoint.value_or(record.fields.size());
    layout.fieldCount = *address + 1;
    return layout;
}

// Without a header: "3/1" records have three name columns before the address, "1/1"
// records one.
CsvLayout LayoutByFieldCount(const CsvRecord& record) {
    CsvLayout layout;
    if (record.fields.size() >= 8) {
        layout.address = 3;
        layout.datapoint = 7;
        layout.names = {0, 1, 2};
        layout.fieldCount = 4;
    } else {
        layout.fieldCount = 2;
    }
    return layout;
}

std::string NameOf(const CsvRecord& record, const CsvLayout& layout) {
    std::string name;
    for (const std::size_t column : layout.names) {
        if (column < record.fields.size() && !record.fields[column].empty()) {
            name = record.fields[column];
        }
    }
    return name;
}

} // namespace

GroupAddressImport ReadGroupAddressCsv(std::string_view text) {
    GroupAddressImport import;
    std::optional<CsvLayout> layout; // known from the first record on
    const auto readRecord = [&](const CsvRecord& record) {
        if (!layout) {
            layout = HeaderLayout(record);
            if (layout) {
                return true; // the header line
            }
            layout = LayoutByFieldCount(record);
        }
        if (record.fields.size() < layout->fieldCount) {
            import.AddFinding({ImportFinding::Grade::Error, record.line, "",
                               NameOf(record, *layout),
                               "the line has " + std::to_string(record.fieldCount) +
                                   " fields, too few for an address"});
            return true;
        }
        const std::string& address = record.fields[layout->address];
        if (IsKnxGroupRange(address) ||
            (address.empty() && std::all_of(record.fields.begin(), record.fields.end(),
                                            [](const std::string& f) { return f.empty(); }))) {
            return true; // a main or middle group, or a blank line
        }
        const std::string datapoint =
            layout->datapoint < record.fields.size() ? record.fields[layout->datapoint] : "";
        AddExportedAddress(import, record.line, address, NameOf(record, *layout), datapoint);
        return !import.Full();
    };
    if (const int line = ReadCsvRecords(text, DetectCsvSeparator(text), readRecord)) {
        import.findings.push_back({ImportFinding::Grade::Error, line, "", "",
                                   "the file ends inside a quoted field: the file is cut "
                                   "short, and this line is not read"});
    }
    if (import.rows.empty() && import.findings.empty()) {
        import.findings.push_back(
            {ImportFinding::Grade::Error, 0, "", "", "the file holds no group addresses"});
    }
    return import;
}
