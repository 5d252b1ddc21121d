#pragma once

#include "ImportFindings.h"
#include "model/EditContext.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The table as a CSV file for spreadsheets: UTF-8 with a byte order mark (so that they
// read its letters right), a header line of the grid's column captions, then one line
// per row the project file would hold (all data rows less the spare row), eight fields
// each, quoted as RFC 4180 has it, lines ending in CR LF.
std::string WriteTableCsv(const MappingTable& table, const EditOptions& options);

// Files larger than this are refused whole; a table of the most rows a project file may
// hold needs far less.
constexpr std::size_t MaxTableCsvBytes = 256 * 1024 * 1024;
// Rows read of one file. A row costs a few hundred bytes however few the file spends on
// it ("1" and a line break are two), so the rows are also bounded by the file's size, as
// a project file's are: their memory stays within the reader's bound for that size.
constexpr std::size_t MaxTableCsvRows = 1'000'000;

// The rows of a table's CSV, their cells by grid column (column 0 unused), with what the
// file could not give.
struct TableCsv : ImportFindings {
    struct Row {
        int line = 0;
        std::array<std::string, ColumnCount> cells;
    };
    std::deque<Row> rows; // a deque, so that rows handed to the table free their memory
    // The header line named at least one of the table's columns: the file can be read.
    bool hasColumns = false;
};

// Reads a CSV of the table from any spreadsheet: separator (comma, semicolon or tab) and
// encoding (a byte order mark or valid UTF-8, else Windows-1252) are detected, and
// columns are taken by the captions of the header line in any order and letter case;
// columns of other captions are left out with a warning.
TableCsv ReadTableCsv(std::string_view bytes);

// Adds the rows at the end of the table (into the spare row first), each value through
// its cell's validator in column order, an empty value leaving its cell empty: nothing is
// filled from the row above, so the rows stand as the file has them. A refused value
// leaves its cell empty and becomes a finding. Against the row limit, whose message then
// stops the import, when againstRowLimit; a new document takes every row, as a project
// file's rows are. The rows are taken out of csv as they go into the table, so that the
// two never hold them both. Returns the rows added.
int AppendTableRows(EditContext& context, TableCsv& csv, bool againstRowLimit);
