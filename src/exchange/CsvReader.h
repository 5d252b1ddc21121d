#pragma once

#include <string>
#include <string_view>
#include <vector>

// One record of a CSV text: its fields, unquoted, and the line it starts on (from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvText {
    std::vector<CsvRecord> records; // empty lines left out
    // The text ends inside a quoted field: the record begun on this line is not among the
    // records. 0 when the text ends properly.
    int unterminatedLine = 0;
};

// The separator of a CSV text: tab, semicolon or comma, whichever occurs most often
// outside quotes in its first record; a comma when none does.
char DetectCsvSeparator(std::string_view text);

// Reads CSV as RFC 4180 has it, and as spreadsheets write it: fields in double quotes
// may hold separators, line breaks and doubled quotes; a record ends at CR LF, LF or CR.
// Text outside the quotes of a quoted field is kept as it stands.
CsvText ReadCsv(std::string_view text, char separator);
