#include "ImportedRows.h"

#include "clipboard/ClipboardRows.h"
#include "model/RowCommands.h"
#include "model/RowFill.h"
#include "model/RowLimit.h"
#include "model/SpareRow.h"

#include <unordered_map>

std::vector<PreviewRow> PreviewImport(const GroupAddressImport& import, const MappingTable& table) {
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
    std::vector<PreviewRow> preview;
    preview.reserve(import.rows.size());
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
        if (const auto [first, isNew] = inFile.emplace(candidate.address, candidate.line); !isNew) {
            addNote("the address is also on line " + std::to_string(first->second));
        }
        preview.push_back(std::move(row));
    }
    return preview;
}

int AppendImportedRows(EditContext& context, const std::vector<ImportCandidate>& rows) {
    MappingTable& table = context.table;
    int appended = 0;
    for (const ImportCandidate& candidate : rows) {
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
        ClipboardRowSet fields;
        fields.StartRow();
        fields.AddField(ColAddress, candidate.address);
        fields.AddField(ColName, candidate.name);
        if (!candidate.type.empty()) {
            fields.AddField(ColType, candidate.type);
        }
        ApplyClipboardRow(context, fields.Row(0), row);
        FillFromPreviousRow(table, context.options, row);
        ++appended;
    }
    if (appended > 0) {
        RenumberRows(table);
        context.document.SetModified(true);
    }
    return appended;
}
