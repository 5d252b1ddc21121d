#include "RowLimit.h"

#include "SpareRow.h"

#include <algorithm>

const char* const RowLimitText = "Sorry, you reached the row limit, you cannot add any more rows.";
const char* const RowLimitCaption = "Row limit reached";

bool CheckRowLimit(const MappingTable& table, MessageBoxService& messageBox) {
    if (table.GetRowCountEx() < MaxDataRows + 1) {
        return true;
    }
    messageBox.MessageBox(RowLimitText, RowLimitCaption, MbOk);
    return false;
}

int RoomForRows(const MappingTable& table, const EditOptions& options) {
    const int rows = table.GetRowCountEx();
    const int limit = MaxDataRows + 1;
    if (rows >= limit) {
        return 0; // no append starts, not even into a spare row, which the file leaves out
    }
    if (!options.CreateRowOnEdit() || SpareRow(table, options) != 0) {
        return limit - rows; // each row filled takes one row of room: the spare row is
                             // appended again after it is filled
    }
    // Below a last row of values the first row appended brings a spare row along.
    return std::max(1, limit - rows - 1);
}
