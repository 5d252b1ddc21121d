/*
 * Implements Fill down, Fill series and Set for selection on a block of the table. Each fill works
 * out its rows with RowsOf and stores values through StoreAsTyped or StoreIntoBlock, so they are
 * validated as typed ones. Refusals are collected in a FillOutcome instead of stopping the fill.
 * DescribeFill turns that outcome into one message, and the Execute functions run a fill on the
 * current selection and show the message only when it is not empty.
 */
#include "BlockFill.h"

#include "Columns.h"
#include "GroupAddress.h"
#include "Integers.h"
#include "services/TabrixError.h"

#include <algorithm>
#include <optional>

const char* const FillDownCaption = "Fill down";
const char* const FillSeriesCaption = "Fill series";
const char* const SetForSelectionCaption = "Set for selection";

namespace {

// The row the fill starts from and the rows it fills; nothing to fill when the block is
// the first row alone or lies outside the table.
struct FillRows {
    // source 0 marks no fill; last -1 below first 0 keeps the row loops empty.
    int source = 0;
    int first = 0;
    int last = -1;
};

FillRows RowsOf(const MappingTable& table, const Selection& block) {
    // Row 0 is never filled, and rows past the last data row are cut off.
    const int top = std::max(block.top, 1);
    const int bottom = std::min(block.bottom, table.GetRowCountEx() - 1);
    if (top > bottom) {
        return {};
    }
    if (top == bottom) {
        // A lone row 3 gives source 2 and fills row 3; a lone row 1 has no data row above it and
        // gives nothing.
        return top > 1 ? FillRows{top - 1, top, top} : FillRows{};
    }
    // Block rows 3 to 7 give source 3 and fill rows 4 to 7.
    return {top, top + 1, bottom};
}

// The value after text in a series of the column, or nothing past the column's end.
std::optional<std::string> NextInSeries(int column, const std::string& text) {
    // Indexes count up by one and stop at MaxVariableIndex.
    if (column == ColIndex) {
        const std::optional<int> index = ParseIntegerInRange(text, 1, MaxVariableIndex);
        if (!index || *index == MaxVariableIndex) {
            return std::nullopt;
        }
        return std::to_string(*index + 1);
    }
    try {
        // A TabrixError from parsing or from stepping to the next address ends the series.
        return FormatGroupAddress(NextGroupAddress(ParseGroupAddress(text)));
    } catch (const TabrixError&) {
        return std::nullopt; // the last address of the gateway's range
    }
}

bool StartsASeries(int column, const std::string& text) {
    // An Index start must be a whole number from 1 to MaxVariableIndex; an address start must pass
    // CheckGroupAddress without fault.
    return column == ColIndex ? ParseIntegerInRange(text, 1, MaxVariableIndex).has_value()
                              : CheckGroupAddress(text).fault == AddressFault::None;
}

} // namespace

FillOutcome FillDown(EditContext& context, const Selection& block) {
    FillOutcome outcome;
    const FillRows rows = RowsOf(context.table, block);
    // Columns before ColAddress are never filled.
    const int left = std::max(block.left, ColAddress);
    // Read before the first store: a store into the spare row appends the next one.
    std::vector<std::string> values;
    std::size_t rowBytes = 0;
    // With source 0 nothing is read, and since rows.last is then -1, nothing is stored either.
    for (int column = left; column <= block.right && rows.source > 0; ++column) {
        values.push_back(context.table.GetCellEx(column, rows.source));
        rowBytes += values.back().size();
    }
    // The bound is checked by dividing it by the row count: with 4 rows to fill, the source row's
    // texts may take at most a quarter of MaxCopiedBytes.
    if (rows.last >= rows.first &&
        rowBytes > MaxCopiedBytes / static_cast<std::size_t>(rows.last - rows.first + 1)) {
        outcome.refusal = TooMuchToCopyText;
        return outcome;
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        for (int column = left; column <= block.right; ++column) {
            // A refused value is added to outcome.refused and the fill goes on with the next cell.
            static_cast<void>(StoreAsTyped(context, column, row,
                                           values[static_cast<std::size_t>(column - left)],
                                           &outcome.refused));
        }
    }
    return outcome;
}

FillOutcome FillSeries(EditContext& context, const Selection& block) {
    FillOutcome outcome;
    const int column = block.left;
    // Only a single-column block of the Group address or Index column is counted on.
    if (block.right != column || (column != ColAddress && column != ColIndex)) {
        outcome.refusal = "Fill series counts on in the Group address or the Index column: "
                          "select cells of one of them.";
        return outcome;
    }
    const FillRows rows = RowsOf(context.table, block);
    // A block with nothing to fill ends without a refusal.
    if (rows.source == 0) {
        return outcome;
    }
    std::optional<std::string> value = context.table.GetCellEx(column, rows.source);
    // The start cell is only checked, never rewritten.
    if (!StartsASeries(column, *value)) {
        outcome.refusal = "Fill series counts on from the first cell, which holds no " +
                          std::string(column == ColIndex ? "index" : "group address") + ".";
        return outcome;
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        // Once the series runs out, value stays empty, so every later cell is cleared and counted:
        // from MaxVariableIndex - 1 with three rows, they get MaxVariableIndex, then empty twice,
        // and pastTheEnd is 2.
        value = value ? NextInSeries(column, *value) : std::nullopt;
        if (!value) {
            ++outcome.pastTheEnd;
        }
        static_cast<void>(StoreAsTyped(context, column, row, value.value_or(""), &outcome.refused));
    }
    return outcome;
}

FillOutcome SetForSelection(EditContext& context, const Selection& block, int column,
                            const std::string& value) {
    FillOutcome outcome;
    // A column before ColAddress or outside the block's columns does nothing; otherwise only that
    // one column is set, over the block's rows.
    if (column < ColAddress || column < block.left || column > block.right) {
        return outcome;
    }
    // A false from StoreIntoBlock means the value was too large for the cells, and nothing was
    // stored.
    if (!StoreIntoBlock(context, {column, block.top, column, block.bottom}, value,
                        outcome.refused)) {
        outcome.refusal = TooMuchToCopyText;
    }
    return outcome;
}

std::string DescribeFill(const FillOutcome& outcome) {
    // A refusal means the fill did nothing, so it is the whole message.
    if (!outcome.refusal.empty()) {
        return outcome.refusal;
    }
    std::string text = ListRefusedValues(outcome.refused);
    if (!text.empty()) {
        text = "Some values were not taken:\n\n" + text;
    }
    if (outcome.pastTheEnd > 0) {
        // The count line goes after any list of refused values, on its own line.
        text += (text.empty() ? "" : "\n") + std::string("The series ran past its end: ") +
                std::to_string(outcome.pastTheEnd) +
                (outcome.pastTheEnd == 1 ? " cell was" : " cells were") + " left empty.";
    }
    return text;
}

namespace {

void ShowFillOutcome(EditContext& context, const FillOutcome& outcome, const char* caption) {
    if (const std::string message = DescribeFill(outcome); !message.empty()) {
        context.services.messageBox.ShowNotice(message, caption);
    }
}

void RunFill(EditContext& context, FillOutcome (*fill)(EditContext&, const Selection&),
             const char* caption) {
    ShowFillOutcome(context, fill(context, context.table.GetSelectionEx()), caption);
}

} // namespace

void SetForSelectionExecute(EditContext& context, int column, int row,
                            const std::optional<std::string>& typed) {
    // The editor's text, even an empty one, is used instead of the cell's value.
    const std::string value = typed ? *typed : context.table.GetCellEx(column, row);
    ShowFillOutcome(context,
                    SetForSelection(context, context.table.GetSelectionEx(), column, value),
                    SetForSelectionCaption);
}

void FillDownExecute(EditContext& context) {
    RunFill(context, FillDown, FillDownCaption);
}

void FillSeriesExecute(EditContext& context) {
    RunFill(context, FillSeries, FillSeriesCaption);
}
