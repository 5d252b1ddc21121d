#pragma once

#include "ImportFindings.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One group address of an export that can become a row: its address in this program's
// form, its name and its type label (empty where the export has none).
struct ImportCandidate {
    int line = 0;
    std::string address;
    std::string name;
    std::string type;
};

// Exports larger than this are refused whole: no group-address list comes near it.
constexpr std::size_t MaxExportBytes = 64 * 1024 * 1024;
// More candidates than there are group addresses in this gateway's range (16 × 8 × 255)
// can only be repeats; a file that holds more is read up to here.
constexpr std::size_t MaxImportCandidates = 32640;
struct GroupAddressImport : ImportFindings {
    std::vector<ImportCandidate> rows;
    // MaxImportCandidates reached: the readers stop.
    bool Full() const { return rows.size() >= MaxImportCandidates; }
};

// Reads a group-address export of the KNX project tool: the CSV exports "1/1 Name/Address"
// and "3/1" (separator and encoding detected, header line or not) and the XML export.
// Every address that cannot become a row is a finding; so is each one without a type.
GroupAddressImport ReadGroupAddressExport(std::string_view bytes);

// Each format on its own; the text of a CSV export already decoded to UTF-8.
GroupAddressImport ReadGroupAddressCsv(std::string_view text);
GroupAddressImport ReadGroupAddressXml(std::string_view bytes);

// Adds a group address read from an export as a candidate, or as a finding when its
// address, name or type cannot be taken. Shared by the formats.
void AddExportedAddress(GroupAddressImport& import, int line, std::string_view address,
                        std::string name, std::string_view datapoint);
