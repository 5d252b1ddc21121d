/*
 * Reorders the data rows above the spare row by group address or by index. Each row's key is
 * computed once into keys, indexed by row number; a stable sort of the row numbers then puts
 * keyless rows last. The cells are copied out in the new order and written back while a Batch is
 * held on the table, and the document is marked as changed only when some cell's text changed.
 */
#include "RowSort.h"

#include "Columns.h"
#include "GroupAddress.h"
#include "Integers.h"
#include "SpareRow.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

// The key of a row as a number that orders rows, or nothing for a row that goes last.
std::optional<long> KeyOf(const MappingTable& table, int row, SortKey key) {
    if (key == SortKey::Index) {
        const std::optional<int> index = ParseInteger(table.GetCellEx(ColIndex, row));
        return index ? std::optional<long>(*index) : std::nullopt;
    }
    const AddressCheck check = CheckGroupAddress(table.GetCellEx(ColAddress, row));
    if (check.fault != AddressFault::None) {
        return std::nullopt;
    }
    // The field takes 8 bits and the group 3 above it, so the numbers order like line, group,
    // field: 1/2/3 gives 2048 + 512 + 3 = 2563.
    return static_cast<long>((check.address.line << 11) | (check.address.group << 8) |
                             check.address.field);
}

} // namespace

void SortRows(EditContext& context, SortKey key) {
    MappingTable& table = context.table;
    const int spare = SpareRow(table, context.options);
    // last is the last row that is sorted; with fewer than two such rows there is nothing to
    // reorder.
    const int last = (spare != 0 ? spare : table.GetRowCountEx()) - 1;
    if (last < 2) {
        return;
    }
    std::vector<int> order(static_cast<std::size_t>(last));
    std::iota(order.begin(), order.end(), 1);
    std::vector<std::optional<long>> keys(static_cast<std::size_t>(last) + 1);
    for (const int row : order) {
        keys[static_cast<std::size_t>(row)] = KeyOf(table, row, key);
    }
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        const auto& left = keys[static_cast<std::size_t>(a)];
        const auto& right = keys[static_cast<std::size_t>(b)];
        // A keyed row comes before a keyless one, and two keyless rows compare equal, so the
        // stable sort keeps them in their order.
        return left && (!right || *left < *right);
    });
    std::vector<std::vector<std::string>> sorted;
    sorted.reserve(order.size());
    for (const int row : order) {
        std::vector<std::string> cells;
        for (int column = ColAddress; column < ColumnCount; ++column) {
            cells.push_back(table.GetCellEx(column, row));
        }
        sorted.push_back(std::move(cells));
    }
    const MappingTable::Batch batch(table);
    bool changed = false;
    for (int row = 1; row <= last; ++row) {
        for (int column = ColAddress; column < ColumnCount; ++column) {
            std::string& text =
                sorted[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            // Compared before the move, which can leave text empty.
            changed = changed || text != table.GetCellEx(column, row);
            table.SetCellEx(column, row, std::move(text));
        }
    }
    if (changed) {
        context.document.SetModified(true);
    }
}
