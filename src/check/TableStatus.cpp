/*
 * Builds the status bar's texts from the table, its selection and, when there are any, the check's
 * findings. ChecksLive decides whether the findings are worked out after every change.
 * DescribeTableStatus takes them as a pointer, which is null when they are not, and then points to
 * F7 instead.
 */
#include "TableStatus.h"

#include "model/Columns.h"
#include "model/SpareRow.h"
#include "services/DisplayText.h"

#include <algorithm>

bool ChecksLive(const MappingTable& table) {
    return table.GetRowCountEx() - 1 <= MaxLiveCheckRows;
}

TableStatus DescribeTableStatus(const MappingTable& table, const EditOptions& options,
                                const std::vector<TableFinding>* findings, int row, int column) {
    TableStatus status;
    // Row 0 is not counted, since the checks start at row 1, and neither is the spare row. The
    // value is clamped at zero before the cast so that an empty table cannot wrap to a huge count.
    const int rows = table.GetRowCountEx() - 1 - (SpareRow(table, options) != 0 ? 1 : 0);
    status.rows = CountOf(static_cast<std::size_t>(std::max(rows, 0)), "row", "rows");

    const Selection selection = table.GetSelectionEx();
    const int rowsHigh = selection.bottom - selection.top + 1;
    const int cellsWide = selection.right - selection.left + 1;
    const auto height = static_cast<std::size_t>(std::max(rowsHigh, 0));
    const auto width = static_cast<std::size_t>(std::max(cellsWide, 0));
    // A selection running from Address or further left through the last column is counted as whole
    // rows; otherwise cells are counted. For example, rows 3 to 5 by columns 2 to 4 give "9 cells
    // selected", and a single cell gives no text.
    if (selection.left <= ColAddress && selection.right == ColumnCount - 1) {
        status.selection = CountOf(height, "row", "rows") + " selected";
    } else if (height * width > 1) {
        status.selection = CountOf(height * width, "cell", "cells") + " selected";
    }

    if (!findings) {
        status.problems = "F7 checks the table";
        return status;
    }
    status.problems = findings->empty() ? std::string("No problems")
                                        : CountOf(findings->size(), "problem", "problems");
    // A cell can hold more than one finding, for example a duplicate's first row; only the first
    // one found is shown.
    const auto at = std::find_if(findings->begin(), findings->end(), [&](const TableFinding& f) {
        return f.row == row && f.column == column;
    });
    if (at != findings->end()) {
        status.cell = FindingText(*at);
    }
    return status;
}
