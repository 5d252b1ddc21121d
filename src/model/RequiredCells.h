#pragma once

#include "MappingTable.h"

// Whether the cell lacks a value its row needs: a group address, a datapoint type, a
// direction, an index, COIL/REG and a conversion rule always, a conversion value unless
// the rule is None. The grid paints such a cell in the error colour and the table check
// lists it: one rule for both. Reads at most two cells.
bool LacksRequiredValue(const MappingTable& table, int row, int column);
