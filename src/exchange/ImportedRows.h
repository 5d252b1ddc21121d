#pragma once

#include "GroupAddressImport.h"
#include "model/EditContext.h"

#include <vector>

// A candidate as the import dialog shows it: whether a row of the table has its address
// already (0 when none), whether it is ticked to begin with (not when it is in the table,
// earlier in the file or past the room the table has), and the file's findings on its line.
struct PreviewRow {
    ImportCandidate candidate;
    int tableRow = 0;
    bool checked = true;
    std::string notes;
};

// What the import dialog's summary counts.
struct ImportTally {
    std::size_t candidates = 0;
    std::size_t errors = 0;      // findings of entries that could not be taken
    std::size_t warnings = 0;    // findings of entries taken that want a look
    int room = 0;                // rows the table can still take
    std::size_t pastTheRoom = 0; // rows that would have been ticked but do not fit
};

// What the import gives the controller side of each new row, which the export has no word
// of, so that a fresh import can be saved at once. Nothing is filled by default.
struct ImportDefaults {
    bool numberIndexes = false; // indexes firstIndex, firstIndex + 1, ...; empty past the last
    int firstIndex = 1;
    bool kroFromType = false; // Coil for a Boolean, Register for the other types
    bool ruleNone = false;    // the rule None
    std::string direction;    // "IN", "OUT", or empty
};

// The preview's defaults for a table: indexes from one above its highest (1 in an empty
// table; the spare row's filled index does not count), COIL/REG from the type and the
// rule None, the direction left to the user.
ImportDefaults DefaultsFor(const MappingTable& table, const EditOptions& options);

// The import dialog's rows, what its summary counts, and the defaults it offers.
struct ImportPreview {
    std::vector<PreviewRow> rows;
    ImportTally tally;
    ImportDefaults defaults;
};

// What the user chose in the dialog.
struct ImportChoice {
    std::vector<ImportCandidate> rows;
    ImportDefaults defaults;
};

ImportPreview PreviewImport(const GroupAddressImport& import, const MappingTable& table,
                            const EditOptions& options);

// The dialog's summary for the rows ticked now: how many of how many, what the file's
// findings grade, and why rows are left unticked.
std::string ImportPreviewSummary(const std::string& path, const ImportTally& tally,
                                 std::size_t ticked);

// True when the ticked rows can be imported: some, and no more than the table has room for.
bool CanImportTicked(const ImportTally& tally, std::size_t ticked);

// Appends the rows at the end of the table, into the spare row first where there is one,
// each value stored as if typed, against the row limit (its message stops the import).
// The direction and controller columns take the defaults; the rest stay empty, or are
// filled from the row above as the auto-increment options say. Returns the rows appended.
int AppendImportedRows(EditContext& context, const std::vector<ImportCandidate>& rows,
                       const ImportDefaults& defaults = {});
