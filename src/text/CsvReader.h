#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One record of a CSV text: its fields, unquoted, and the line it starts on (from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields; // at most MaxCsvFields
    std::size_t fieldCount = 0;      // fields the record has, kept or not
};

// Fields kept of one record: no table or export this program reads has more, and a
// line of a million separators must not become a million strings.
constexpr std::size_t MaxCsvFields = 64;

// The separator of a CSV text: tab, semicolon or comma, whichever occurs most often
// outside quotes in its first record; a comma when none does.
char DetectCsvSeparator(std::string_view text);

// What an empty line is: nothing, as in a file, or a record of one empty field, as in a
// block of cells a spreadsheet copied, where it is a row of empty cells.
enum class CsvEmptyLines { Skip, Keep };

// Which fields are quoted ones. A CSV file is read as RFC 4180 has it: a field that
// begins with a quote is quoted. A spreadsheet's copied cells are quoted only where they
// hold a tab, a line break or a quote, and some spreadsheets never quote: there a field is
// read as quoted only when it is a well-formed quoted field (a quote, the text with its
// quotes doubled, a quote, then the end of the cell), and otherwise kept as it came.
enum class CsvQuoting { Rfc4180, WellFormedOnly };

// Reads CSV as RFC 4180 has it, and as spreadsheets write it: fields in double quotes
// may hold separators, line breaks and doubled quotes; a record ends at CR LF, LF or CR.
// Text outside the quotes of a quoted field is kept as it stands. Each record is handed
// to the callback as it ends, so memory holds one record at a time; the callback returns
// false to stop reading. The line break that ends the text ends its last record and
// makes no record of its own. Returns the line of a record that the text ends inside a
// quoted field of (that record is not handed over), or 0.
int ReadCsvRecords(std::string_view text, char separator,
                   const std::function<bool(const CsvRecord&)>& record,
                   CsvEmptyLines emptyLines = CsvEmptyLines::Skip,
                   CsvQuoting quoting = CsvQuoting::Rfc4180);
