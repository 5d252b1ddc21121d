#pragma once

#include "TableCheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// "1 finding", "3 findings".
std::string CountOfFindings(std::size_t count);

// The findings counted by kind, a line per kind that occurs, in a fixed order:
// "7 empty cells that their rows need", "2 duplicate addresses or variables", ...; and how
// many rows the save refuses.
std::vector<std::string> FindingsByKind(const std::vector<TableFinding>& findings);

// The list as tab-separated text for the clipboard: the count line, the captions, then a
// line per finding (row, column caption, the finding's sentence), CR LF between lines as
// spreadsheets expect.
std::string FindingsAsText(const std::vector<TableFinding>& findings);

// The caption of a finding's column: "Row" for the row itself.
const char* FindingColumnCaption(const TableFinding& finding);

// The finding after (forward) or before the cell (row, column) in row and column order,
// wrapping at the end: the place in the list, or none when the list is empty.
std::optional<std::size_t> AdjacentFinding(const std::vector<TableFinding>& findings, int row,
                                           int column, bool forward);
