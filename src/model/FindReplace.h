#pragma once

#include "CellValidation.h"
#include "EditContext.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

extern const char* const FindReplaceCaption;

// What Edit > Find and replace looks for: a text within a cell's text (or the whole text
// of the cell), with or without regard to the case of ASCII letters.
struct FindOptions {
    std::string what;
    bool matchCase = false;
    bool wholeCell = false;
};

struct CellPosition {
    int row = 1;
    int column = 1;
    bool operator==(const CellPosition&) const = default;
};

// True when the cell's text holds what is looked for (never for an empty search).
bool CellMatches(const std::string& text, const FindOptions& options);

// The text with every match replaced; the whole text where the whole cell is matched.
std::string ReplaceMatches(const std::string& text, const FindOptions& options,
                           const std::string& with);

// The next matching cell after from (or before it, going back), row by row through every
// column that holds values, wrapping round the table; wrapped says that it went past the
// end (or the start). Nothing when no cell matches.
struct FoundCell {
    CellPosition at;
    bool wrapped = false;
};
std::optional<FoundCell> FindCell(const MappingTable& table, const FindOptions& options,
                                  CellPosition from, bool forward);

// Replace: the matches in the cell at, stored as if typed. False when the cell does not
// match; a refused value is added to refused.
bool ReplaceInCell(EditContext& context, CellPosition at, const FindOptions& options,
                   const std::string& with, std::vector<RefusedValue>& refused);

// Replace all: every matching cell of the table, each as if typed.
struct ReplaceOutcome {
    std::size_t changed = 0;
    std::vector<RefusedValue> refused;
};
ReplaceOutcome ReplaceAll(EditContext& context, const FindOptions& options,
                          const std::string& with);
// "3 cells changed." and the refused replacements, a line each.
std::string DescribeReplaceAll(const ReplaceOutcome& outcome);

// The dialog's buttons on the table: each moves the current cell (the selection) and
// returns the note the dialog shows ("Not found.", "Went round to the start.").
// Find next / Find previous from the current cell.
std::string FindNextExecute(EditContext& context, const FindOptions& options, bool forward);
// Replace: the current cell when it matches, then on to the next match.
std::string ReplaceExecute(EditContext& context, const FindOptions& options,
                           const std::string& with);
// Replace all, with its count and refusals as the note.
std::string ReplaceAllExecute(EditContext& context, const FindOptions& options,
                              const std::string& with);
