/*
 * Picks a grid cell's colour from the settings store. Row 0 and settings not yet loaded get none,
 * and the Konnex and ModBus column ranges get their own colours. The later checks then put the
 * error colour over either.
 */
#include "CellColouring.h"

#include "model/RequiredCells.h"

std::optional<TColor> MainGridGetCellColor(const MappingTable& table, const SettingsStore& settings,
                                           int row, int column) {
    if (!settings.Loaded() || row == 0) {
        return std::nullopt;
    }
    std::optional<TColor> colour;
    if (column >= ColAddress && column <= ColDirection) {
        colour = settings.Colour(TagKonnexCellColour);
    } else if (column >= ColIndex && column <= ColConversionScale) {
        colour = settings.Colour(TagModBusCellColour);
    }
    // The current row is being filled in: its gaps are not shown as faults yet.
    if (row != table.GetSelectionEx().top && LacksRequiredValue(table, row, column)) {
        colour = settings.Colour(TagErrorCellColour);
    }
    // Checked last, so every row past MaxDataRows shows the error colour whatever else applies.
    if (row > MaxDataRows) {
        colour = settings.Colour(TagErrorCellColour);
    }
    return colour;
}
