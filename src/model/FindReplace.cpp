/*
 * Finds and replaces text in the table's cells, comparing bytes with optional ASCII case folding.
 * FindIn is the one matcher: CellMatches uses it for the yes/no test, ReplaceMatches for a
 * left-to-right substitution and FindCell for a walk over the cells that wraps round the table.
 * Every replacement goes through StoreAsTyped, so it passes the column's validator and may be
 * refused and collected instead. The Execute functions take the current cell from the selection's
 * top-left corner, move the selection to what they find and return the note the dialog shows.
 */
#include "FindReplace.h"

#include "Columns.h"
#include "services/DisplayText.h"

#include <algorithm>

const char* const FindReplaceCaption = "Find and replace";

namespace {

char Folded(char c, bool matchCase) {
    // Only ASCII letters fold: the texts are UTF-8, whose other bytes never are letters.
    return !matchCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where what starts in text from position on, or npos.
std::size_t FindIn(const std::string& text, const FindOptions& options, std::size_t from) {
    // from must not pass text.size(); ReplaceMatches only passes the end of a match, which never
    // does.
    const auto begin = text.begin() + static_cast<std::ptrdiff_t>(from);
    // An empty what would match at from on every call; each caller rules it out first, through
    // CellMatches or its own check.
    const auto at = std::search(
        begin, text.end(), options.what.begin(), options.what.end(), [&options](char a, char b) {
            return Folded(a, options.matchCase) == Folded(b, options.matchCase);
        });
    return at == text.end() ? std::string::npos : static_cast<std::size_t>(at - text.begin());
}

// Only the columns from ColAddress to the last are searched or replaced; the columns before it are
// never visited.
constexpr int FirstColumn = ColAddress;
constexpr int LastColumn = ColumnCount - 1;

} // namespace

bool CellMatches(const std::string& text, const FindOptions& options) {
    if (options.what.empty()) {
        return false;
    }
    if (options.wholeCell) {
        // A match at 0 of equal length means the whole text equals what, letter case aside: "abc"
        // matches "ABC" but not "abcd".
        return text.size() == options.what.size() && FindIn(text, options, 0) == 0;
    }
    return FindIn(text, options, 0) != std::string::npos;
}

std::string ReplaceMatches(const std::string& text, const FindOptions& options,
                           const std::string& with) {
    if (!CellMatches(text, options)) {
        return text;
    }
    if (options.wholeCell) {
        return with;
    }
    std::string result;
    std::size_t from = 0;
    // The search resumes after each match, so matches never overlap: "aaa" with "aa" replaced by
    // "b" gives "b" and the left-over "a", that is "ba".
    for (std::size_t at = FindIn(text, options, 0); at != std::string::npos;
         at = FindIn(text, options, from)) {
        result.append(text, from, at - from);
        result += with;
        from = at + options.what.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::optional<FoundCell> FindCell(const MappingTable& table, const FindOptions& options,
                                  CellPosition from, bool forward) {
    // The data rows are 1 to GetRowCountEx() - 1.
    const int rows = table.GetRowCountEx() - 1;
    if (rows < 1 || options.what.empty()) {
        return std::nullopt;
    }
    const int columns = LastColumn - FirstColumn + 1;
    const long cells = static_cast<long>(rows) * columns;
    // Cells are numbered row by row from 0; a from outside the table is clamped onto its nearest
    // cell, so row 9 of a 3-row table counts as row 3.
    const auto indexOf = [&](CellPosition at) {
        const int row = std::clamp(at.row, 1, rows);
        const int column = std::clamp(at.column, FirstColumn, LastColumn);
        return static_cast<long>(row - 1) * columns + (column - FirstColumn);
    };
    const long start = indexOf(from);
    // Each cell is visited once, starting just after start; the last step comes back to start
    // itself, so a lone match in the current cell is found after going all the way round.
    for (long step = 1; step <= cells; ++step) {
        const long raw = forward ? start + step : start - step;
        // The double modulo keeps a negative raw in range: with 12 cells, raw -1 gives (-1 + 12) %
        // 12 = 11, the last cell.
        const long index = ((raw % cells) + cells) % cells;
        const CellPosition at{static_cast<int>(index / columns) + 1,
                              static_cast<int>(index % columns) + FirstColumn};
        if (CellMatches(table.GetCellEx(at.column, at.row), options)) {
            // Going forward passes the end once raw reaches cells; going back passes the start
            // once raw falls below 0.
            return FoundCell{at, forward ? raw >= cells : raw < 0};
        }
    }
    return std::nullopt;
}

bool ReplaceInCell(EditContext& context, CellPosition at, const FindOptions& options,
                   const std::string& with, std::vector<RefusedValue>& refused) {
    const std::string& text = context.table.GetCellEx(at.column, at.row);
    // A current cell left of FirstColumn is never written to.
    if (at.column < FirstColumn || !CellMatches(text, options)) {
        return false;
    }
    // True when the value was stored, even when it came out the same as before.
    return StoreAsTyped(context, at.column, at.row, ReplaceMatches(text, options, with), &refused);
}

ReplaceOutcome ReplaceAll(EditContext& context, const FindOptions& options,
                          const std::string& with) {
    ReplaceOutcome outcome;
    // The rows are counted first: a value stored into the spare row appends the next one.
    const int rows = context.table.GetRowCountEx() - 1;
    for (int row = 1; row <= rows; ++row) {
        for (int column = FirstColumn; column <= LastColumn; ++column) {
            // A copy, because storing replaces the cell's text; only cells whose text really
            // differs afterwards are counted, so a case-blind match replaced by identical text is
            // not.
            const std::string before = context.table.GetCellEx(column, row);
            if (ReplaceInCell(context, {row, column}, options, with, outcome.refused) &&
                context.table.GetCellEx(column, row) != before) {
                ++outcome.changed;
            }
        }
    }
    return outcome;
}

std::string DescribeReplaceAll(const ReplaceOutcome& outcome) {
    std::string text = CountOf(outcome.changed, "cell", "cells") + " changed.";
    if (!outcome.refused.empty()) {
        text += " " + CountOf(outcome.refused.size(), "replacement was", "replacements were") +
                " refused:\n" + ListRefusedValues(outcome.refused);
    }
    return text;
}

namespace {

CellPosition CurrentCell(const MappingTable& table) {
    const Selection selection = table.GetSelectionEx();
    return {selection.top, selection.left};
}

} // namespace

std::string FindNextExecute(EditContext& context, const FindOptions& options, bool forward) {
    const std::optional<FoundCell> found =
        FindCell(context.table, options, CurrentCell(context.table), forward);
    if (!found) {
        return "Not found.";
    }
    // Selection lists the column before the row, CellPosition the row first; one cell selected
    // makes the found cell current.
    context.table.SetSelection({found->at.column, found->at.row, found->at.column, found->at.row});
    if (!found->wrapped) {
        return "";
    }
    return forward ? "Went round to the start of the table."
                   : "Went round to the end of the table.";
}

std::string ReplaceExecute(EditContext& context, const FindOptions& options,
                           const std::string& with) {
    std::vector<RefusedValue> refused;
    // Whether the cell was replaced or not, the search goes on from it to the next match.
    static_cast<void>(ReplaceInCell(context, CurrentCell(context.table), options, with, refused));
    std::string next = FindNextExecute(context, options, true);
    if (!refused.empty()) {
        // A refusal's reason is shown in place of the search note; only the first is given.
        return "Not replaced: " + refused.front().reason + ".";
    }
    return next;
}

std::string ReplaceAllExecute(EditContext& context, const FindOptions& options,
                              const std::string& with) {
    return DescribeReplaceAll(ReplaceAll(context, options, with));
}
