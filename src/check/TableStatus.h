#pragma once

#include "TableCheck.h"

#include <string>
#include <vector>

// The status bar's texts, kept current as the table, its selection and its check change.
struct TableStatus {
    std::string rows;      // "110 rows": the rows a save writes
    std::string selection; // "3 cells selected", "2 rows selected"; empty for one cell
    std::string problems;  // "No problems", "1 problem": the table check's findings
    std::string cell;      // the current cell's finding, where it has one
};

// The check runs after every change up to this many rows (some 70 ms at 100,000); a larger
// table, which no gateway takes, is checked when the user asks (F7), so that typing in it
// never waits for the check.
constexpr int MaxLiveCheckRows = 100000;
bool ChecksLive(const MappingTable& table);

// The texts for the current cell (row, column); findings is null where the table is not
// checked live.
TableStatus DescribeTableStatus(const MappingTable& table, const EditOptions& options,
                                const std::vector<TableFinding>* findings, int row, int column);
