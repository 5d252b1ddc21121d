#pragma once

#include "EditContext.h"

// The spare row: while Create new row on edit is on, the last row is room for new input,
// and the project file leaves it out. A last row that holds values of its own is a data
// row all the same: imports never write into it and exports never leave it out.

// True when a cell of the row holds something other than what FillFromPreviousRow gives
// an empty one.
bool HoldsOwnValues(const MappingTable& table, const EditOptions& options, int row);

// The spare row, or 0 when there is none: the last data row while the option is on and
// the row holds no value of its own.
int SpareRow(const MappingTable& table, const EditOptions& options);

extern const char* const SpareRowAtLimitText;
extern const char* const SpareRowCaption;

// Called once Create new row on edit has been switched on. A last row that holds any
// value is kept as a data row: an empty spare row is appended below it. At the row limit,
// where no row can be added, a notice says that the last row is now the spare row and
// will be left out of the file. The document's content does not change either way.
void SpareRowSwitchedOn(EditContext& context);
