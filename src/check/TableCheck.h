#pragma once

#include "model/EditContext.h"

#include <string>
#include <vector>

// One thing the check found, at the cell it concerns.
struct TableFinding {
    int row = 0;
    int column = 0;
    std::string reason; // a sentence without a final full stop
    bool operator==(const TableFinding&) const = default;
};

// Checks the rows a save would write (the spare row left out) for what makes a gateway
// misbehave or a save fail: a group address with the same direction on two rows, a
// variable with the same COIL/REG and direction on two rows, cells the writer cannot
// store, rows past the row limit, and addresses and names that look mistyped. The
// findings come row by row, in column order; the table is not changed.
std::vector<TableFinding> CheckTable(const MappingTable& table, const EditOptions& options);
