#include "CsvReader.h"

#include <algorithm>
#include <array>

char DetectCsvSeparator(std::string_view text) {
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                counts[i] += c == candidates[i] ? 1 : 0;
            }
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end());
    return *most > 0 ? candidates[static_cast<std::size_t>(most - counts.begin())] : ',';
}

namespace {

// True when the quote at open begins a well-formed quoted field: its closing quote (one not
// doubled) is followed by the end of the cell. The scan stops at the first quote that is
// not doubled, so no byte is looked at by more than two such scans.
bool OpensAWellFormedField(std::string_view text, std::size_t open, char separator) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i; // a doubled quote
            continue;
        }
        const std::size_t after = i + 1;
        return after == text.size() || text[after] == separator || text[after] == '\n' ||
               text[after] == '\r';
    }
    return false;
}

} // namespace

int ReadCsvRecords(std::string_view text, char separator,
                   const std::function<bool(const CsvRecord&)>& onRecord, CsvEmptyLines emptyLines,
                   CsvQuoting quoting) {
    CsvRecord record;
    std::string field;
    bool quoted = false;     // inside a quoted field
    bool recordOpen = false; // something of the current record has been read
    int line = 1;
    record.line = 1;
    const auto endField = [&] {
        if (record.fields.size() < MaxCsvFields) {
            record.fields.push_back(std::move(field));
        }
        ++record.fieldCount;
        field.clear();
    };
    // False when the reader is told to stop.
    const auto endRecord = [&] {
        bool goOn = true;
        if (recordOpen) {
            endField();
            goOn = onRecord(record);
        }
        record.fields.clear();
        record.fieldCount = 0;
        recordOpen = false;
        return goOn;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineBreak = c == '\n' || c == '\r';
        if (lineBreak && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            if (quoted) {
                field += c;
            }
            continue; // the LF of CR LF ends the line
        }
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            line += lineBreak ? 1 : 0;
            continue;
        }
        if (lineBreak) {
            if (emptyLines == CsvEmptyLines::Keep) {
                recordOpen = true;
            }
            if (!endRecord()) {
                return 0;
            }
            ++line;
            record.line = line;
            continue;
        }
        if (!recordOpen) {
            recordOpen = true;
            record.line = line;
        }
        if (c == separator) {
            endField();
        } else if (c == '"' && field.empty() &&
                   (quoting == CsvQuoting::Rfc4180 || OpensAWellFormedField(text, i, separator))) {
            quoted = true;
        } else {
            field += c;
        }
    }
    if (quoted) {
        return record.line;
    }
    endRecord();
    return 0;
}
