/*
 * Decides which row is the spare row kept for new input, and adds one when the option is switched
 * on. The last row counts as spare when each of its non-empty cells holds just what
 * FillFromPreviousRow would put there, so an address or index filled in by itself does not make it
 * a row of values.
 */
#include "SpareRow.h"

#include "RowCommands.h"
#include "RowFill.h"

const char* const SpareRowAtLimitText =
    "The table is at its row limit, so no empty row can be added for new input: the last "
    "row is now the spare row, and it will be left out of the file. Delete a row to keep it.";
const char* const SpareRowCaption = "Create new row on edit";

bool HoldsOwnValues(const MappingTable& table, const EditOptions& options, int row) {
    for (int column = ColAddress; column < ColumnCount; ++column) {
        const std::string& text = table.GetCellEx(column, row);
        if (text.empty()) {
            continue;
        }
        const auto filled = column == ColAddress ? FilledAddress(table, options, row)
                            : column == ColIndex ? FilledIndex(table, options, row)
                                                 : std::nullopt;
        // An empty optional never equals a text, so a value in any column other than address and
        // index counts as the row's own.
        if (filled != text) {
            return true;
        }
    }
    return false;
}

int SpareRow(const MappingTable& table, const EditOptions& options) {
    const int last = table.GetRowCountEx() - 1;
    return options.CreateRowOnEdit() && last >= 1 && !HoldsOwnValues(table, options, last) ? last
                                                                                           : 0;
}

void SpareRowSwitchedOn(EditContext& context) {
    MappingTable& table = context.table;
    const int last = table.GetRowCountEx() - 1;
    bool holdsAValue = false;
    // Here any non-empty cell counts, a filled-in address or index too.
    for (int column = ColAddress; last >= 1 && column < ColumnCount; ++column) {
        holdsAValue = holdsAValue || !table.GetCellEx(column, last).empty();
    }
    if (!holdsAValue) {
        return; // an empty last row, or none: the table has its spare row already
    }
    // At the row limit no row is inserted; only the notice is shown.
    if (table.GetRowCountEx() < MaxDataRows + 1) {
        InsertNewRow(table, context.options, table.GetRowCountEx());
    } else {
        context.services.messageBox.ShowNotice(SpareRowAtLimitText, SpareRowCaption);
    }
}
