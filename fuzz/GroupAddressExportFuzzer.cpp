// Reading a group-address export of the KNX project tool (CSV or XML) and previewing it
// against a table: whatever the bytes, every candidate row is one the table can take as
// it stands, and the findings and rows stay within their bounds.

#include "exchange/GroupAddressImport.h"
#include "exchange/ImportedRows.h"
#include "FuzzSupport.h"
#include "model/GroupAddress.h"
#include "model/StorableText.h"
#include "model/Vocabulary.h"
#include "services/TabrixError.h"

namespace {

struct NoAutoFill : EditOptions {
    bool IncrementGroupAddress() const override { return false; }
    bool IncrementVariableIndex() const override { return false; }
    bool CreateRowOnEdit() const override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GroupAddressImport import = ReadGroupAddressExport(fuzz::AsText(data, size));
    fuzz::Expect(!import.rows.empty() || !import.findings.empty(), "neither rows nor findings");
    fuzz::Expect(import.rows.size() <= MaxImportCandidates, "more rows than the bound");
    fuzz::Expect(import.findings.size() <= MaxImportFindings + 3, "more findings than listed");
    for (const ImportCandidate& row : import.rows) {
        try {
            const GroupAddress address = ParseGroupAddress(row.address);
            fuzz::Expect(FormatGroupAddress(address) == row.address,
                         "an address not in its normal form: " + row.address);
        } catch (const TabrixError&) {
            fuzz::Fail("a candidate address the table refuses: " + row.address);
        }
        fuzz::Expect(IsStorableText(row.name), "a name a project file cannot store");
        bool known = row.type.empty();
        for (const DatapointType& type : DatapointTypes) {
            known = known || row.type == type.label;
        }
        fuzz::Expect(known, "a type outside the type list: " + row.type);
    }
    MappingTable table;
    const ImportPreview preview = PreviewImport(import, table, NoAutoFill());
    fuzz::Expect(preview.rows.size() == import.rows.size(), "the preview lost rows");
    std::size_t ticked = 0;
    for (const PreviewRow& row : preview.rows) {
        ticked += row.checked ? 1 : 0;
    }
    fuzz::Expect(CanImportTicked(preview.tally, ticked) == (ticked > 0),
                 "the preview ticked more rows than the table takes");
    return 0;
}
