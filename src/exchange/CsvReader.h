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

// Reads CSV as RFC 4180 has it, and as spreadsheets write it: fields in double quotes
// may hold separators, line breaks and doubled quotes; a record ends at CR LF, LF or CR.
// Text outside the quotes of a quoted field is kept as it stands. Each record is handed
// to the callback as it ends (empty lines are left out), so memory holds one record at a
// time; the callback returns false to stop reading. Returns the line of a record that the
// text ends inside a quoted field of (that record is not handed over), or 0.
int ReadCsvRecords(std::string_view text, char separator,
                   const std::function<bool(const CsvRecord&)>& record);
