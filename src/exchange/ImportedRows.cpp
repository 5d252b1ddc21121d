/*
 * Builds the import dialog's model and writes its result into the table. PreviewImport turns a
 * file's candidates into preview rows. It attaches the file's findings by line and unticks a row
 * whose address is already in the table, is earlier in the file, or finds no room; the tally it
 * fills is what ImportPreviewSummary and CanImportTicked read as the user changes the ticks.
 * AppendImportedRows then stores each chosen candidate as if typed, with StoreDefaults filling the
 * controller columns from the defaults DefaultsFor offered.
 */
#include "ImportedRows.h"

#include "model/CellValidation.h"
#include "model/Integers.h"
#include "model/RowCommands.h"
#include "model/RowFill.h"
#include "model/RowLimit.h"
#include "model/SpareRow.h"
#include "services/DisplayText.h"

#include <algorithm>

#include <unordered_map>

ImportPreview PreviewImport(const GroupAddressImport& import, const MappingTable& table,
                            const EditOptions& options) {
    // Walking from the last row up to row 1 lets an earlier row overwrite a later one, so each
    // address ends mapped to the first row holding it; row 0, the header, is left out.
    std::unordered_map<std::string, int> inTable; // address → its first row
    for (int row = table.GetRowCountEx() - 1; row >= 1; --row) {
        inTable[table.GetCellEx(ColAddress, row)] = row;
    }
    std::unordered_map<int, std::string> notesByLine;
    for (const ImportFinding& finding : import.findings) {
        std::string& notes = notesByLine[finding.line];
        notes += (notes.empty() ? "" : "; ") + finding.reason;
    }
    std::unordered_map<std::string, int> inFile; // address → the line it was first on
    ImportPreview preview;
    preview.defaults = DefaultsFor(table, options);
    ImportTally& tally = preview.tally;
    tally.candidates = import.rows.size();
    tally.errors = static_cast<std::size_t>(std::count_if(
        import.findings.begin(), import.findings.end(),
        [](const ImportFinding& finding) { return finding.grade == ImportFinding::Grade::Error; }));
    tally.warnings = import.findings.size() - tally.errors;
    tally.room = RoomForRows(table, options);
    preview.rows.reserve(import.rows.size());
    // Rows still ticked so far; once this reaches the room, every later row that would be ticked
    // is unticked instead.
    std::size_t ticked = 0;
    for (const ImportCandidate& candidate : import.rows) {
        PreviewRow row{candidate, 0, true, notesByLine[candidate.line]};
        const auto addNote = [&](const std::string& note) {
            row.notes += (row.notes.empty() ? "" : "; ") + note;
            row.checked = false;
        };
        if (const auto found = inTable.find(candidate.address); found != inTable.end()) {
            row.tableRow = found->second;
            addNote("already in the table on row " + std::to_string(found->second));
        }
        // emplace keeps the first line an address was seen on, so a repeat is unticked and names
        // that line; a row both in the table and repeated gets both notes.
        if (const auto [first, isNew] = inFile.emplace(candidate.address, candidate.line); !isNew) {
            addNote("the address is also on line " + std::to_string(first->second));
        }
        // Only rows the two checks above left ticked use up the room. With room 2 and candidates
        // A, B (in the table), C and D: A and C are ticked, B is not, and D gets this note and
        // counts in pastTheRoom.
        if (row.checked && ticked == static_cast<std::size_t>(tally.room)) {
            addNote("the table has no room for this row (" + std::to_string(MaxDataRows) +
                    " rows at most)");
            ++tally.pastTheRoom;
        }
        ticked += row.checked ? 1 : 0;
        preview.rows.push_back(std::move(row));
    }
    return preview;
}

std::string ImportPreviewSummary(const std::string& path, const ImportTally& tally,
                                 std::size_t ticked) {
    const auto room = static_cast<std::size_t>(tally.room);
    std::string summary = FileNameOf(path) + ": " + std::to_string(ticked) + " of " +
                          CountOf(tally.candidates, "group address", "group addresses") +
                          (ticked == 1 ? " is" : " are") + " ticked for import.";
    if (tally.errors > 0) {
        summary += " " + CountOf(tally.errors, "entry", "entries") + " could not be taken.";
    }
    if (tally.warnings > 0) {
        summary += " " + CountOf(tally.warnings, "entry wants", "entries want") + " a look.";
    }
    summary += " Addresses already in the table, or twice in the file, are not ticked.";
    if (tally.pastTheRoom > 0) {
        summary += " The table has room for " + CountOf(room, "more row", "more rows") + " (" +
                   std::to_string(MaxDataRows) +
                   " at most): " + CountOf(tally.pastTheRoom, "address does", "addresses do") +
                   " not fit and " + (tally.pastTheRoom == 1 ? "is" : "are") + " not ticked.";
    }
    // The user may tick more than fits: with room 2 and 5 ticked, the summary asks to untick 3.
    if (ticked > room) {
        summary += " Only " + CountOf(room, "more row fits", "more rows fit") +
                   " in the table: untick " + std::to_string(ticked - room) + " to import.";
    }
    return summary;
}

bool CanImportTicked(const ImportTally& tally, std::size_t ticked) {
    return ticked > 0 && ticked <= static_cast<std::size_t>(tally.room);
}

ImportDefaults DefaultsFor(const MappingTable& table, const EditOptions& options) {
    // The spare row's index is a fill for new input, not a variable of the table.
    const int spare = SpareRow(table, options);
    int highest = 0;
    // The loop stops before the spare row, or runs to the last row when there is none. A cell
    // holding no integer counts as 0: indexes 3, 7 and a blank give a first index of 8, capped at
    // MaxVariableIndex.
    for (int row = 1; row < (spare != 0 ? spare : table.GetRowCountEx()); ++row) {
        highest = std::max(highest, ParseInteger(table.GetCellEx(ColIndex, row)).value_or(0));
    }
    return {true, std::min(highest + 1, MaxVariableIndex), true, true, ""};
}

namespace {

// The controller side of a new row, as the defaults give it: the index of the rowth row
// imported (from 0), stored as if typed.
void StoreDefaults(EditContext& context, int row, const ImportCandidate& candidate,
                   const ImportDefaults& defaults, int imported) {
    // An empty value is not stored, so an empty direction leaves its cell as it is.
    const auto store = [&](int column, const std::string& value) {
        if (!value.empty()) {
            static_cast<void>(StoreAsTyped(context, column, row, value));
        }
    };
    store(ColDirection, defaults.direction);
    // The nth row imported, from 0, takes firstIndex + n (first index 8, third row: 10); an index
    // past MaxVariableIndex leaves the cell empty.
    if (defaults.numberIndexes && defaults.firstIndex + imported <= MaxVariableIndex) {
        store(ColIndex, std::to_string(defaults.firstIndex + imported));
    }
    if (defaults.kroFromType && !candidate.type.empty()) {
        // Boolean maps to Coil and any other named type to Register; a candidate with no type gets
        // no value here.
        store(ColKroType, candidate.type == "Boolean" ? "Coil" : "Register");
    }
    if (defaults.ruleNone) {
        store(ColConversionRule, "None");
    }
}

} // namespace

int AppendImportedRows(EditContext& context, const std::vector<ImportCandidate>& rows,
                       const ImportDefaults& defaults) {
    MappingTable& table = context.table;
    int appended = 0;
    for (const ImportCandidate& candidate : rows) {
        // The limit is asked before each row, so rows appended before it stay, and a refusal ends
        // the loop.
        if (!CheckRowLimit(table, context.services.messageBox)) {
            break;
        }
        // The spare row takes the values and appends the next one; a last row that holds
        // values of its own is a data row, and the new row goes below it.
        int row = SpareRow(table, context.options);
        if (row == 0) {
            row = table.GetRowCountEx();
            table.InsertRowsAt(row, 1);
        }
        // The row count before the first store tells whether storing appended a new spare row
        // below.
        const int rowsBefore = table.GetRowCountEx();
        static_cast<void>(StoreAsTyped(context, ColAddress, row, candidate.address));
        static_cast<void>(StoreAsTyped(context, ColName, row, candidate.name));
        if (!candidate.type.empty()) {
            static_cast<void>(StoreAsTyped(context, ColType, row, candidate.type));
        }
        StoreDefaults(context, row, candidate, defaults, appended);
        FillFromPreviousRow(table, context.options, row);
        if (table.GetRowCountEx() > rowsBefore) {
            // The first value stored appended the next spare row, filled from this row as
            // it was then: it is filled again from the row as it is now.
            const int next = table.GetRowCountEx() - 1;
            table.SetCellEx(ColAddress, next, "");
            table.SetCellEx(ColIndex, next, "");
            FillFromPreviousRow(table, context.options, next);
        }
        ++appended;
    }
    // Renumbering and the modified mark come once after the loop, and only when some row went in.
    if (appended > 0) {
        RenumberRows(table);
        context.document.SetModified(true);
    }
    return appended;
}
