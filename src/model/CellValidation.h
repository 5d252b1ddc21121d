#pragma once

#include "EditContext.h"

#include <cstddef>
#include <string>
#include <vector>

// Checks a value offered to an 8-bit cell and stores its normal form. A refusal sets
// valid to false and changes nothing; the validator never sets it to true.
void MainGridCellValidate(EditContext& context, int column, int row, const std::string& text,
                          bool& valid);
// The Unicode name column: every text is accepted that a project file can store.
void MainGridCellValidateWide(EditContext& context, int column, int row, const std::string& text,
                              bool& valid);
// A validator's verdict: the value was taken, or it was refused for the reason given
// (a sentence for the user, without a final full stop).
struct CellVerdict {
    bool accepted = true;
    std::string reason;
};

// The validator of the cell's column: the wide one for names, the other for the rest.
[[nodiscard]] CellVerdict ValidateCell(EditContext& context, int column, int row,
                                       const std::string& text);
// The same, true when the value was taken.
[[nodiscard]] bool ValidateCellText(EditContext& context, int column, int row,
                                    const std::string& text);
// Marks the document and keeps the spare row at the end.
void AfterCellEdit(EditContext& context, int row);

// A value that could not be stored in its cell, and why.
struct RefusedValue {
    int row = 0;
    int column = 0;
    std::string value;
    std::string reason;
};

// Stores a value into its cell as if it were typed there: through the column's validator;
// an empty text empties the cell, as Delete does. A refused value leaves the cell as it
// was and is added to refused where one is given. Paste, the imports and the fills all
// store their values so. True when the value was stored.
bool StoreAsTyped(EditContext& context, int column, int row, const std::string& text,
                  std::vector<RefusedValue>* refused = nullptr);

// What one command may copy into cells at most: a name of megabytes set for a column of
// thousands of rows would otherwise take gigabytes.
constexpr std::size_t MaxCopiedBytes = std::size_t{256} << 20;
extern const char* const TooMuchToCopyText;

// Stores one value into every cell of the block that takes values (the row numbers do
// not), each as StoreAsTyped does. False, and nothing stored, when the copies would pass
// MaxCopiedBytes.
[[nodiscard]] bool StoreIntoBlock(EditContext& context, const Selection& block,
                                  const std::string& value, std::vector<RefusedValue>& refused);

// The refused values a line each ("Row 3, Index: 'x': why."), the first MaxListedRefusals
// of them and a count of the rest; empty when there are none.
constexpr std::size_t MaxListedRefusals = 30;
std::string ListRefusedValues(const std::vector<RefusedValue>& refused);
