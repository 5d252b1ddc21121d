/*
 * Exchanges the mapping table with spreadsheets as CSV. WriteTableCsv writes a header of the
 * column captions, then each data row but the spare row. ReadTableCsv decodes a file, maps the
 * fields of its first record to grid columns by caption, and collects each later record as a Row,
 * stopping with a finding at the row count, the memory bound or a quote never closed.
 * AppendTableRows comes after it: it moves the rows out of the TableCsv into the table, validating
 * each value with filling turned off, then rebuilds the spare row and closes the findings.
 */
#include "TableCsv.h"

#include "model/CellValidation.h"
#include "model/RowCommands.h"
#include "model/RowFill.h"
#include "model/RowLimit.h"
#include "model/SpareRow.h"
#include "project/PropertyScanner.h"
#include "services/DisplayText.h"
#include "services/TabrixError.h"
#include "text/CsvReader.h"
#include "text/CsvWriter.h"
#include "text/TextDecoding.h"

#include <algorithm>
#include <cctype>
#include <optional>

std::string WriteTableCsv(const MappingTable& table, const EditOptions& options) {
    std::string text = "\xEF\xBB\xBF";
    // Header and row lines share this loop: cellOf gives each column's text, and a comma goes
    // before every field but the first.
    const auto appendLine = [&text](auto cellOf) {
        for (int column = ColAddress; column < ColumnCount; ++column) {
            if (column > ColAddress) {
                text += ',';
            }
            AppendCsvField(text, cellOf(column), ',');
        }
        text += "\r\n";
    };
    appendLine([](int column) { return std::string_view(ColumnHeaders[column]); });
    // Rows run from 1, past the header row 0, and stop before the spare row when there is one.
    const int end = table.GetRowCountEx() - (SpareRow(table, options) != 0 ? 1 : 0);
    for (int row = 1; row < end; ++row) {
        appendLine([&](int column) { return std::string_view(table.GetCellEx(column, row)); });
    }
    return text;
}

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Equal length, then equal byte by byte once each byte is lowered, so an all-capitals copy of a
// caption matches it.
bool SameCaption(std::string_view field, std::string_view caption) {
    return field.size() == caption.size() &&
           std::equal(field.begin(), field.end(), caption.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::optional<int> ColumnOfCaption(std::string_view field) {
    for (int column = ColAddress; column < ColumnCount; ++column) {
        if (SameCaption(Trimmed(field), ColumnHeaders[column])) {
            return column;
        }
    }
    return std::nullopt;
}

std::string CaptionList() {
    std::string list;
    for (int column = ColAddress; column < ColumnCount; ++column) {
        list += list.empty() ? "" : ", ";
        list += ColumnHeaders[column];
    }
    return list;
}

// The grid column of each field of the header line (0 for a field left out).
std::vector<int> MapHeader(const CsvRecord& header, TableCsv& csv) {
    std::vector<int> columns;
    std::array<bool, ColumnCount> taken{};
    for (const std::string& field : header.fields) {
        const std::optional<int> column = ColumnOfCaption(field);
        if (!column) {
            if (!Trimmed(field).empty() && !SameCaption(Trimmed(field), "No.")) {
                csv.AddFinding({ImportFinding::Grade::Warning, header.line, "", "",
                                "the column '" + ShortenForDisplay(field, MaxQuotedValueBytes) +
                                    "' is none of the table's and is left out"});
            }
            columns.push_back(0);
            continue;
        }
        if (taken[static_cast<std::size_t>(*column)]) {
            csv.AddFinding({ImportFinding::Grade::Warning, header.line, "", "",
                            "the column '" + field + "' is there twice; the first is read"});
            columns.push_back(0);
            continue;
        }
        taken[static_cast<std::size_t>(*column)] = true;
        csv.hasColumns = true;
        columns.push_back(*column);
    }
    return columns;
}

} // namespace

TableCsv ReadTableCsv(std::string_view bytes) {
    TableCsv csv;
    // The size is checked before decoding, so an oversized file is never decoded; MaxTableCsvBytes
    // >> 20 gives 256 for the message.
    if (bytes.size() > MaxTableCsvBytes) {
        csv.AddFinding(
            {ImportFinding::Grade::Error, 0, "", "",
             "the file is larger than " + std::to_string(MaxTableCsvBytes >> 20) + " MiB"});
        return csv;
    }
    const std::string text = DecodeForeignText(bytes);
    const ScanLimits limits;
    // The rows' memory may grow with the file: memoryPerByte bytes for each byte of it, plus a
    // fixed allowance.
    const std::uint64_t memoryBound = limits.memoryPerByte * bytes.size() + limits.memoryAllowance;
    std::vector<int> columns; // empty until the header line is read
    const int unclosed =
        ReadCsvRecords(text, DetectCsvSeparator(text), [&](const CsvRecord& record) {
            // The first record is the header; when it names no column, returning false ends the
            // reading at once.
            if (columns.empty()) {
                columns = MapHeader(record, csv);
                return csv.hasColumns;
            }
            if (csv.rows.size() >= MaxTableCsvRows) {
                csv.AddFinding({ImportFinding::Grade::Error, record.line, "", "",
                                "the file holds more than " + std::to_string(MaxTableCsvRows) +
                                    " rows: the rest are not read"});
                return false;
            }
            // The test is made for the row about to be added, so the rows kept never pass the
            // bound.
            if ((csv.rows.size() + 1) * MemoryPerLoadedRow > memoryBound) {
                // A row costs the table some MemoryPerLoadedRow bytes however few the file
                // spends on it; the import keeps within its memory bound for the file's size.
                csv.AddFinding(
                    {ImportFinding::Grade::Error, record.line, "", "",
                     FormatMessage(
                         "the import keeps at most %llu rows of a file of %llu MiB "
                         "(%llu bytes of memory a row, within %llu times the file's "
                         "size and %llu MiB): this row and the rest are not read",
                         static_cast<unsigned long long>(memoryBound / MemoryPerLoadedRow),
                         static_cast<unsigned long long>(bytes.size() >> 20),
                         static_cast<unsigned long long>(MemoryPerLoadedRow),
                         static_cast<unsigned long long>(limits.memoryPerByte),
                         static_cast<unsigned long long>(limits.memoryAllowance >> 20))});
                return false;
            }
            TableCsv::Row row{record.line, {}};
            // Fields past the header's width are dropped, and fields a record lacks leave their
            // cells empty.
            for (std::size_t index = 0; index < record.fields.size() && index < columns.size();
                 ++index) {
                if (columns[index] != 0) {
                    row.cells[static_cast<std::size_t>(columns[index])] = record.fields[index];
                }
            }
            csv.rows.push_back(std::move(row));
            return true;
        });
    if (!csv.hasColumns) {
        // Of a file that is no table, the one thing to say is that.
        csv.findings = {
            {ImportFinding::Grade::Error, 1, "", "",
             "the first line names none of the table's columns (" + CaptionList() + ")"}};
    } else if (unclosed > 0) {
        // unclosed is the line where the unclosed quote opened, and 0 when there is none.
        csv.AddFinding({ImportFinding::Grade::Error, unclosed, "", "",
                        "a quoted field opened here never ends: the rest of the file is not read"});
    }
    return csv;
}

namespace {

// Rows stand as the file has them: nothing is filled, and the spare row is seen to once
// the rows are in.
constexpr std::size_t RowsMadeAtOnce = 4096;

// With both increments and row creation on edit turned off, validating through these options
// neither fills a cell nor appends a row; every other option stays as EditOptions has it.
struct RowsAsTheyStand : EditOptions {
    bool IncrementGroupAddress() const override { return false; }
    bool IncrementVariableIndex() const override { return false; }
    bool CreateRowOnEdit() const override { return false; }
};

} // namespace

int AppendTableRows(EditContext& context, TableCsv& csv, bool againstRowLimit) {
    MappingTable& table = context.table;
    const RowsAsTheyStand asTheyStand;
    EditContext plain{table, asTheyStand, context.document, context.services};
    const bool hasSpareRow = SpareRow(table, context.options) != 0;
    // New rows are inserted where the spare row stands, moving it below them.
    const int first = table.GetRowCountEx() - (hasSpareRow ? 1 : 0);
    std::size_t count = csv.rows.size();
    bool overTheLimit = false;
    if (againstRowLimit) {
        // Rows may be added while the grid has fewer rows than the header and the limit.
        const auto room =
            static_cast<std::size_t>(std::max(0, MaxDataRows + 1 - table.GetRowCountEx()));
        overTheLimit = count > room;
        count = std::min(count, room);
    }
    MappingTable::Batch batch(table);
    for (std::size_t index = 0; index < count; ++index) {
        // The table's rows are made a block at a time as the read rows are let go, so
        // that memory holds the rows about once, not twice.
        if (index % RowsMadeAtOnce == 0) {
            table.InsertRowsAt(first + static_cast<int>(index),
                               static_cast<int>(std::min(RowsMadeAtOnce, count - index)));
        }
        // Moving the front row out and popping it frees its memory before the next one is made.
        const TableCsv::Row values = std::move(csv.rows.front());
        csv.rows.pop_front();
        const int row = first + static_cast<int>(index);
        for (int column = ColAddress; column < ColumnCount; ++column) {
            const std::string& value = values.cells[static_cast<std::size_t>(column)];
            if (value.empty()) {
                continue;
            }
            CellVerdict verdict = ValidateCell(plain, column, row, value);
            if (!verdict.accepted) {
                // The row as the file has it, since the table may not have taken its address.
                csv.AddFinding({ImportFinding::Grade::Error, values.line,
                                ShortenForDisplay(values.cells[ColAddress], MaxQuotedValueBytes),
                                ShortenForDisplay(values.cells[ColName], MaxShownValueBytes),
                                std::string(ColumnHeaders[column]) + " '" +
                                    ShortenForDisplay(value, MaxQuotedValueBytes) +
                                    "': " + verdict.reason});
            }
        }
    }
    if (overTheLimit) {
        context.services.messageBox.MessageBox(RowLimitText, RowLimitCaption, MbOk);
        // Over the limit, rows are left in csv, so its front is the first one not imported.
        csv.AddFinding({ImportFinding::Grade::Error, csv.rows.front().line, "", "",
                        "the row limit is reached: this row and the rest are not imported"});
    }
    // Closed after the last finding, the row-limit one included, so the count of unlisted findings
    // covers them all.
    csv.CloseFindings();
    if (count > 0) {
        context.document.SetModified(true);
        if (hasSpareRow) {
            // The spare row is made again below the new rows, as a new row would be.
            const int spare = table.GetRowCountEx() - 1;
            table.ClearRows(spare, 1);
            FillFromPreviousRow(table, context.options, spare);
        }
    }
    // A row is added at the end when rows went in with no spare row and row creation on edit is
    // on, or when the grid holds only its header, as after an empty file on an empty table.
    if ((count > 0 && context.options.CreateRowOnEdit() && !hasSpareRow) ||
        table.GetRowCountEx() < 2) {
        InsertNewRow(table, context.options, table.GetRowCountEx());
    }
    RenumberRows(table);
    return static_cast<int>(count);
}
