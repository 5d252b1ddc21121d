/*
 * Writes one CSV field, quoting it only when it holds the separator, a quote, CR or LF, so a"b
 * becomes "a""b".
 */
#include "CsvWriter.h"

void AppendCsvField(std::string& out, std::string_view field, char separator) {
    const char special[] = {separator, '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}
