/*
 * Derives a data row's address and index from the row above: the next group address, or the index
 * plus one, each only when its option is on and the row above holds a value that can be read.
 * FillFromPreviousRow writes them only into empty cells, so values already typed are kept.
 */
#include "RowFill.h"

#include "GroupAddress.h"
#include "Integers.h"
#include "services/TabrixError.h"

#include <utility>

std::optional<std::string> FilledAddress(const MappingTable& table, const EditOptions& options,
                                         int row) {
    // Only rows 2 to GetRowCountEx() - 1 have a data row above them.
    if (row <= 1 || row >= table.GetRowCountEx() || !options.IncrementGroupAddress()) {
        return std::nullopt;
    }
    try {
        const GroupAddress above = ParseGroupAddress(table.GetCellEx(ColAddress, row - 1));
        return FormatGroupAddress(NextGroupAddress(above));
    } catch (const TabrixError&) {
        return std::nullopt; // the row simply has no address; the colouring shows it as missing
    }
}

std::optional<std::string> FilledIndex(const MappingTable& table, const EditOptions& options,
                                       int row) {
    if (row <= 1 || row >= table.GetRowCountEx() || !options.IncrementVariableIndex()) {
        return std::nullopt;
    }
    // Every writer of the index stores whole numbers; anything else above is skipped.
    const auto above = ParseInteger(table.GetCellEx(ColIndex, row - 1));
    // An index already at MaxVariableIndex gives nothing, so a filled index never passes the
    // maximum; an index of 41 above gives "42".
    if (!above || *above >= MaxVariableIndex) {
        return std::nullopt;
    }
    return std::to_string(*above + 1);
}

void FillFromPreviousRow(MappingTable& table, const EditOptions& options, int row) {
    if (row <= 1 || row >= table.GetRowCountEx()) {
        return;
    }
    if (table.GetCellEx(ColAddress, row).empty()) {
        if (auto address = FilledAddress(table, options, row)) {
            table.SetCellEx(ColAddress, row, std::move(*address));
        }
    }
    if (table.GetCellEx(ColIndex, row).empty()) {
        if (auto index = FilledIndex(table, options, row)) {
            table.SetCellEx(ColIndex, row, std::move(*index));
        }
    }
}
