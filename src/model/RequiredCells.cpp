/*
 * Decides, column by column, whether a row's cell must hold a value, reading the cell itself and,
 * for the conversion scale, also the same row's conversion rule.
 */
#include "RequiredCells.h"

bool LacksRequiredValue(const MappingTable& table, int row, int column) {
    switch (column) {
    case ColAddress:
    case ColType:
    case ColDirection:
    case ColIndex:
    case ColKroType:
    case ColConversionRule:
        return table.GetCellEx(column, row).empty();
    case ColConversionScale:
        return table.GetCellEx(ColConversionRule, row) != "None" &&
               table.GetCellEx(column, row).empty();
    default:
        return false;
    }
}
