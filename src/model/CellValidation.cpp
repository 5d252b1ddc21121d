/*
 * Checks each value entered into a cell, stores the accepted value in its normal form, and reports
 * a refusal with its reason. The grid's two validate handlers, StoreAsTyped and StoreIntoBlock all
 * reach ValidateCell. After an accepted value it marks the document modified, may append a new
 * last row, and, except for names, fills the next row from this one. Refused values are gathered
 * as RefusedValue records, and ListRefusedValues turns them into one message.
 */
#include "CellValidation.h"

#include "GroupAddress.h"
#include "Integers.h"
#include "RowCommands.h"
#include "RowFill.h"
#include "services/DisplayText.h"
#include "services/TabrixError.h"
#include "StorableText.h"
#include "Vocabulary.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

CellVerdict Refused(std::string reason) {
    return {false, std::move(reason)};
}

std::string ListOf(int column) {
    std::string list;
    // The column's vocabulary labels, joined by commas for the refusal text.
    for (const char* label : ColumnVocabulary(column)) {
        list += list.empty() ? "" : ", ";
        list += label;
    }
    return list;
}

CellVerdict RangeRefusal(const char* what, int low, int high) {
    return Refused(FormatMessage("The %s must be a whole number from %d to %d", what, low, high));
}

// Stores the accepted value, in its normal form; a refusal changes nothing.
CellVerdict StoreValidated(MappingTable& table, int column, int row, const std::string& text) {
    switch (column) {
    // The address is stored as FormatGroupAddress writes it, not as typed.
    case ColAddress: {
        const AddressCheck check = CheckGroupAddress(text);
        if (check.fault != AddressFault::None) {
            return Refused(DescribeAddressFault(text, check));
        }
        table.SetCellEx(column, row, FormatGroupAddress(check.address));
        return {};
    }
    case ColType:
    case ColDirection:
    case ColKroType:
    case ColConversionRule:
        // The stored text is the label VocabularyLabel returns for the typed text, not the typed
        // text itself.
        if (const char* label = VocabularyLabel(column, text)) {
            table.SetCellEx(column, row, label);
            return {};
        }
        return Refused(
            FormatMessage("'%s' is not one of: %s", text.c_str(), ListOf(column).c_str()));
    case ColIndex:
        // Indexes and scales are stored through SetInts.
        if (auto value = ParseIntegerInRange(text, MinVariableIndex, MaxVariableIndex)) {
            table.SetInts(column, row, *value);
            return {};
        }
        return RangeRefusal("variable index", MinVariableIndex, MaxVariableIndex);
    case ColConversionScale: {
        // The scale depends on the rule in the same row: under a rule that carries no value, only
        // an empty text is accepted, and it clears the cell.
        if (!RuleCarriesValue(table.GetCellEx(ColConversionRule, row))) {
            if (!text.empty()) {
                return Refused("Only a conversion rule other than None takes a value");
            }
            table.SetCellEx(column, row, "");
            return {};
        }
        if (auto value = ParseIntegerInRange(text, MinConversionScale, MaxConversionScale)) {
            table.SetInts(column, row, *value);
            return {};
        }
        return RangeRefusal("conversion value", MinConversionScale, MaxConversionScale);
    }
    // Any other column is accepted without anything stored here.
    default:
        return {};
    }
}

const char* const RowGoneReason = "The row no longer exists";

bool IsDataRow(const MappingTable& table, int row) {
    return row >= 1 && row < table.GetRowCountEx();
}

} // namespace

CellVerdict ValidateCell(EditContext& context, int column, int row, const std::string& text) {
    // A value for a row that no longer exists (a paste into an empty table) is refused.
    if (!IsDataRow(context.table, row)) {
        return Refused(RowGoneReason);
    }
    if (column == ColName) {
        // A name that no file or row document could carry is refused where it enters.
        if (!IsStorableText(text)) {
            return Refused("The name holds a character that a project file cannot store");
        }
        // Names bypass StoreValidated and FillFromPreviousRow: the text is stored as given, and
        // AfterCellEdit marks the document modified.
        context.table.SetWideCells(ColName, row, text);
        AfterCellEdit(context, row);
        return {};
    }
    CellVerdict verdict = StoreValidated(context.table, column, row, text);
    if (verdict.accepted) {
        context.document.SetModified(true);
        AfterCellEdit(context, row);
        // After an accepted value, the row below is filled from this one.
        FillFromPreviousRow(context.table, context.options, row + 1);
    }
    return verdict;
}

void MainGridCellValidate(EditContext& context, int column, int row, const std::string& text,
                          bool& valid) {
    // valid is only ever set to false, so the caller's value stands for accepted ones; this
    // handler takes every column but ColName, and the wide one takes only ColName.
    if (column != ColName && !ValidateCell(context, column, row, text).accepted) {
        valid = false;
    }
}

void MainGridCellValidateWide(EditContext& context, int column, int row, const std::string& text,
                              bool& valid) {
    if (column == ColName && !ValidateCell(context, column, row, text).accepted) {
        valid = false;
    }
}

bool ValidateCellText(EditContext& context, int column, int row, const std::string& text) {
    return ValidateCell(context, column, row, text).accepted;
}

void AfterCellEdit(EditContext& context, int row) {
    context.document.SetModified(true);
    // With CreateRowOnEdit on, an edit in the last row appends one after it: with 6 rows, an edit
    // in row 5 inserts row 6.
    if (context.options.CreateRowOnEdit() && row >= context.table.GetRowCountEx() - 1) {
        InsertNewRow(context.table, context.options, context.table.GetRowCountEx());
    }
}

bool StoreAsTyped(EditContext& context, int column, int row, const std::string& text,
                  std::vector<RefusedValue>* refused) {
    // An empty text clears the cell without validation, and returns true even for a row outside
    // the table, where nothing changes.
    if (text.empty()) {
        if (row >= 1 && row < context.table.GetRowCountEx()) {
            context.table.SetCellEx(column, row, "");
            context.document.SetModified(true);
        }
        return true;
    }
    CellVerdict verdict = ValidateCell(context, column, row, text);
    // refused may be null; the refusal is then only returned as false.
    if (!verdict.accepted && refused) {
        refused->push_back({row, column, text, std::move(verdict.reason)});
    }
    return verdict.accepted;
}

const char* const TooMuchToCopyText =
    "The values would take more than 256 MiB in these cells: nothing was changed.";

bool StoreIntoBlock(EditContext& context, const Selection& block, const std::string& value,
                    std::vector<RefusedValue>& refused) {
    // The rows are counted first: a value stored into the spare row appends the next one.
    const int top = std::max(block.top, 1);
    const int bottom = std::min(block.bottom, context.table.GetRowCountEx() - 1);
    const int left = std::max(block.left, ColAddress);
    // The bound is divided by the cell count: 10 rows by 3 columns allow a value of at most a
    // thirtieth of MaxCopiedBytes.
    if (bottom >= top && block.right >= left &&
        value.size() > MaxCopiedBytes / static_cast<std::size_t>((bottom - top + 1) *
                                                                 (block.right - left + 1))) {
        return false;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= block.right; ++column) {
            // Each cell is validated on its own, so a block can be partly stored, with the rest
            // listed in refused.
            static_cast<void>(StoreAsTyped(context, column, row, value, &refused));
        }
    }
    return true;
}

std::string ListRefusedValues(const std::vector<RefusedValue>& refused) {
    std::string text;
    // With 25 refused and a limit of 10, ten lines are written, then "15 more values were
    // refused."
    const std::size_t listed = std::min(refused.size(), MaxListedRefusals);
    for (std::size_t index = 0; index < listed; ++index) {
        const RefusedValue& value = refused[index];
        text += "Row " + std::to_string(value.row) + ", " + ColumnHeaders[value.column] + ": '" +
                ShortenForDisplay(value.value, MaxQuotedValueBytes) + "': " + value.reason + ".\n";
    }
    if (refused.size() > listed) {
        text += std::to_string(refused.size() - listed) + " more values were refused.\n";
    }
    return text;
}
