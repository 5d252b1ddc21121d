#pragma once

#include "CellValidation.h"
#include "EditContext.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

extern const char* const FillDownCaption;
extern const char* const FillSeriesCaption;
extern const char* const SetForSelectionCaption;

// What a fill could not do, for the one message after it.
struct FillOutcome {
    std::vector<RefusedValue> refused;
    std::size_t pastTheEnd = 0; // cells of a series past the last address or index, left empty
    std::string refusal;        // why the fill did nothing at all
};

// Edit > Fill down: in the block, the top cell of each column is stored into every cell
// below it, as if typed there, as a spreadsheet fills; a block of one row takes the row
// above instead. The row number column takes nothing.
FillOutcome FillDown(EditContext& context, const Selection& block);

// Edit > Fill series: in a block of the Group address or the Index column, the cells below
// the top one count on from it (as Fill down, one row takes the row above as its start):
// indexes by one, addresses as new rows get their address (the next field, then group,
// then line). Cells past the last address or past the highest index are left empty.
FillOutcome FillSeries(EditContext& context, const Selection& block);

// Edit > Set for selection: the value stored, as if typed, into every cell of the block
// in the column (the column of the cell being edited), as a spreadsheet's Ctrl+Enter does.
FillOutcome SetForSelection(EditContext& context, const Selection& block, int column,
                            const std::string& value);

// The message after a fill, or an empty text when it did everything.
std::string DescribeFill(const FillOutcome& outcome);

// The commands on the table's selection, the message shown without waiting for an answer.
void FillDownExecute(EditContext& context);
void FillSeriesExecute(EditContext& context);
// The value typed in the open cell editor, or, with no editor open, the value of the
// current cell (column, row), set for the selection.
void SetForSelectionExecute(EditContext& context, int column, int row,
                            const std::optional<std::string>& typed);
