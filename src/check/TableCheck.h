#pragma once

#include "model/EditContext.h"

#include <string>
#include <vector>

// Whether a save still takes the row a finding is on.
enum class FindingGrade { WantsALook, CannotBeSaved };

// What a finding is about, for a summary of the findings by kind.
enum class FindingKind { EmptyCell, BadValue, Duplicate, PastRowLimit, Mistyped };

// One thing the check found, at the cell it concerns.
struct TableFinding {
    int row = 0;
    int column = 0;
    std::string reason; // a sentence without a final full stop
    FindingGrade grade = FindingGrade::WantsALook;
    FindingKind kind = FindingKind::EmptyCell;
    bool operator==(const TableFinding&) const = default;
};

// Checks the rows a save would write (the spare row left out) for what makes a gateway
// misbehave or a save fail: a group address with the same direction on two rows, a
// variable with the same COIL/REG and direction on two rows, cells the writer cannot
// store, every cell the grid paints as lacking a value (LacksRequiredValue), rows past
// the row limit, and addresses and names that look mistyped. The
// findings come row by row, in column order; the table is not changed.
std::vector<TableFinding> CheckTable(const MappingTable& table, const EditOptions& options);

// The finding as one sentence: its reason, and for a row the save refuses, that it cannot
// be saved.
std::string FindingText(const TableFinding& finding);

// What keeps a save from taking the table: the findings graded CannotBeSaved, in row and
// column order, so that the first is the cell to mend first (a rule before its value).
std::vector<TableFinding> SaveBlockers(const MappingTable& table, const EditOptions& options);

// The blockers as lines "Row 3, Index: the variable index is empty." under a heading, the
// first MaxListedSaveBlockers of them; the rest are counted.
constexpr std::size_t MaxListedSaveBlockers = 20;
std::string DescribeSaveBlockers(const std::vector<TableFinding>& blockers);
