/*
 * Sends an export's bytes to the XML or the CSV reader, then closes the result with findings about
 * the whole file. AddExportedAddress, which both readers call, turns each address into a row or a
 * finding. A file over the size cap is refused before any parsing.
 */
#include "GroupAddressImport.h"

#include "KnxDatapoint.h"
#include "KnxGroupAddress.h"
#include "model/StorableText.h"
#include "services/DisplayText.h"
#include "text/TextDecoding.h"

namespace {

// The first non-blank character decides: '<' means XML. An empty or all-blank text goes to the CSV
// reader.
bool LooksLikeXml(std::string_view bytes) {
    // Three leading marker bytes are skipped so that only what follows decides.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    const auto first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

// What the format's reader left to say of the file as a whole.
void CloseImport(GroupAddressImport& import) {
    // Full means a reader stopped at the cap, so more addresses may have followed unread.
    if (import.Full()) {
        import.findings.push_back(
            {ImportFinding::Grade::Error, 0, "", "",
             "the file holds more than " + std::to_string(MaxImportCandidates) +
                 " group addresses, more than this gateway can address: the rest are not read"});
    }
    import.CloseFindings();
}

} // namespace

void AddExportedAddress(GroupAddressImport& import, int line, std::string_view address,
                        std::string name, std::string_view datapoint) {
    const KnxAddressReading reading = ReadKnxGroupAddress(address);
    // The finding is filled in before any check, so each failure only sets its reason; an
    // unreadable address is quoted as read, shortened.
    ImportFinding finding{ImportFinding::Grade::Error, line,
                          reading.ok ? reading.address
                                     : ShortenForDisplay(address, MaxQuotedValueBytes),
                          ShortenForDisplay(name, MaxShownValueBytes), ""};
    if (!reading.ok) {
        finding.reason = reading.reason;
        import.AddFinding(std::move(finding));
        return;
    }
    if (!IsStorableText(name)) {
        finding.name = "";
        finding.reason = "the name holds characters that a project file cannot store";
        import.AddFinding(std::move(finding));
        return;
    }
    const KnxDatapointReading type = ReadKnxDatapoint(datapoint);
    // A missing type is only a warning and the row is still added with an empty type; an
    // unreadable type is an error and drops the row.
    if (!type.label) {
        finding.grade = type.missing ? ImportFinding::Grade::Warning : ImportFinding::Grade::Error;
        finding.reason = type.reason;
        import.AddFinding(std::move(finding));
        if (!type.missing) {
            return;
        }
    }
    import.rows.push_back({line, reading.address, std::move(name), type.label ? type.label : ""});
}

GroupAddressImport ReadGroupAddressExport(std::string_view bytes) {
    if (bytes.size() > MaxExportBytes) {
        GroupAddressImport import;
        import.findings.push_back({ImportFinding::Grade::Error, 0, "", "",
                                   "the file is larger than 64 MiB, which no group-address "
                                   "export comes near"});
        return import;
    }
    GroupAddressImport import = LooksLikeXml(bytes) ? ReadGroupAddressXml(bytes)
                                                    : ReadGroupAddressCsv(DecodeForeignText(bytes));
    CloseImport(import);
    return import;
}
