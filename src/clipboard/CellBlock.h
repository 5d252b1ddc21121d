#pragma once

#include "ClipboardRows.h"
#include "model/CellValidation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A block of cells as spreadsheets put it on the clipboard: a line per row (ending in
// CR LF), its cells separated by tabs, a cell in double quotes where it holds a tab, a
// quote or a line break.
std::string WriteCellBlock(const MappingTable& table, const Selection& block);

// A spreadsheet ends even a single copied cell with a line break, which belongs to no
// value.
std::string_view WithoutFinalLineBreak(std::string_view text);

// What a paste of a cell block left undone, for the message after it.
struct CellBlockPaste {
    std::vector<RefusedValue> refused;
    std::size_t rightOfTable = 0; // values that lay right of the last column
};

// The block's rows as fields of the columns from column on, when text is a block of
// more than one cell (a tab, or a line break other than a final one where the block
// starts in any column but Name, whose names may hold line breaks); nothing for a
// single value. An empty cell is kept as an empty field, which empties its cell.
// Rows past the first maxRows are not read.
std::optional<ClipboardRowSet> ParseCellBlock(std::string_view text, int column,
                                              std::size_t maxRows, CellBlockPaste& outcome);

// The rows of a block pasted from row top that can reach the table: the rows there are,
// those the row limit lets be added, and one more, which meets the row limit's message.
std::size_t CellBlockReach(const MappingTable& table, int top);

// The message that lists what a paste left undone (at most the first MaxListedRefusals
// values), or an empty text when it did everything.
extern const char* const RefusedPasteCaption;
std::string DescribeRefusedPaste(const CellBlockPaste& outcome);
