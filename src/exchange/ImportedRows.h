#pragma once

#include "GroupAddressImport.h"
#include "model/EditContext.h"

#include <vector>

// A candidate as the import dialog shows it: whether a row of the table has its address
// already (0 when none), whether it is ticked to begin with (not when it is in the table
// or earlier in the file), and the file's findings on its line.
struct PreviewRow {
    ImportCandidate candidate;
    int tableRow = 0;
    bool checked = true;
    std::string notes;
};

std::vector<PreviewRow> PreviewImport(const GroupAddressImport& import, const MappingTable& table);

// Appends the rows at the end of the table, into the spare row first where there is one,
// each value through its cell's validator, against the row limit (its message stops the
// import). The direction and controller columns stay empty, or are filled from the row
// above as the auto-increment options say. Returns the rows appended.
int AppendImportedRows(EditContext& context, const std::vector<ImportCandidate>& rows);
