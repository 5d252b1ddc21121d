#pragma once

#include "CellBlock.h"
#include "ClipboardRows.h"
#include "model/EditContext.h"

enum class SelectionShape { SingleCell, WholeRows, OtherBlock };
SelectionShape ShapeOf(const Selection& selection);

// While a cell editor has the focus, Cut, Copy and Paste work on its text; otherwise on
// the selection. Cut, Paste and Delete always mark the document modified. Copy of a block
// that is neither one cell nor whole rows puts it as a spreadsheet's block of cells;
// Paste of such a block (any text of more than one cell that is not a row document)
// fills the cells from the selection's corner right and down; one value pasted onto such a
// block fills each of its cells. Both then list the values they refused in a message that
// does not wait for an answer.
void CutExecute(EditContext& context);
void CopyExecute(EditContext& context);
void PasteExecute(EditContext& context);
void DeleteExecute(EditContext& context);

void CopySelection(EditContext& context, bool cut, const Selection& selection);
void PasteCell(EditContext& context, int column, int row);
// Pastes every row element: as new rows from targetRow on, each checked against the
// row limit, or over the rows from targetRow on, adding rows past the table's end against
// the row limit. Refused values are added to refused where one is given.
void PasteRows(EditContext& context, const ClipboardRowSet& rows, int targetRow, bool overRows,
               std::vector<RefusedValue>* refused = nullptr);
