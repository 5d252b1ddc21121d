/*
 * Converts between table cells and the tab-separated blocks that spreadsheets put on the
 * clipboard. It writes a selection as such a block and reads a pasted block into per-column fields
 * through the CSV reader. It also counts how many rows a paste can reach and words the message
 * about values a paste left out.
 */
#include "CellBlock.h"

#include "services/DisplayText.h"
#include "text/CsvReader.h"
#include "text/CsvWriter.h"

#include <algorithm>

const char* const RefusedPasteCaption = "Paste";

std::string WriteCellBlock(const MappingTable& table, const Selection& block) {
    std::string text;
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column) {
            if (column > block.left) {
                text += '\t';
            }
            // The tab is passed as the separator, so the writer decides which cells need quoting
            // against it.
            AppendCsvField(text, table.GetCellEx(column, row), '\t');
        }
        // Every row ends in CR LF, the last one too, as spreadsheets write it.
        text += "\r\n";
    }
    return text;
}

// CR LF is tested first so that both characters go together; a lone LF or CR is then removed on
// its own.
std::string_view WithoutFinalLineBreak(std::string_view text) {
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n') || text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<ClipboardRowSet> ParseCellBlock(std::string_view text, int column,
                                              std::size_t maxRows, CellBlockPaste& outcome) {
    // A name may hold line breaks, so in the Name column only a tab makes a block: a
    // name copied from a cell pastes back whole.
    const std::string_view cellBreaks = column == ColName ? "\t" : "\t\r\n";
    // Text whose only break is a final one is a single value, for example "1/2/3\r\n" pasted into
    // Address.
    if (WithoutFinalLineBreak(text).find_first_of(cellBreaks) == std::string_view::npos) {
        return std::nullopt;
    }
    // A paste that starts left of Address, such as in the row-number column, still fills from
    // Address.
    const int left = std::max(column, static_cast<int>(ColAddress));
    ClipboardRowSet rows;
    // A cell that only looks quoted ("Ost" Flur, as spreadsheets that never quote copy
    // it) keeps its text as it came.
    ReadCsvRecords(
        text, '\t',
        [&](const CsvRecord& record) {
            // Returning false stops the reader, so rows past maxRows are never parsed.
            if (rows.RowCount() >= maxRows) {
                return false;
            }
            rows.StartRow();
            for (std::size_t index = 0; index < record.fieldCount; ++index) {
                const int target = left + static_cast<int>(index);
                // Fields past ConversionScale are counted instead of stored. For example, six
                // fields pasted from Index (5) fill 5 to 8; at the fifth field the target is 9, so
                // 6 - 4 = 2 values are counted.
                if (target > ColConversionScale) {
                    outcome.rightOfTable += record.fieldCount - index;
                    break;
                }
                rows.AddField(target, record.fields[index]);
            }
            return true;
        },
        CsvEmptyLines::Keep, CsvQuoting::WellFormedOnly);
    return rows;
}

std::size_t CellBlockReach(const MappingTable& table, int top) {
    const int rows = table.GetRowCountEx();
    // This is the existing rows from top, plus those still addable up to MaxDataRows, plus one.
    // Top is clamped to 1, so a paste from row 0 counts from row 1.
    return static_cast<std::size_t>(std::max(0, rows - std::max(top, 1)) +
                                    std::max(0, MaxDataRows + 1 - rows) + 1);
}

std::string DescribeRefusedPaste(const CellBlockPaste& outcome) {
    std::string text = ListRefusedValues(outcome.refused);
    if (outcome.rightOfTable > 0) {
        text += std::to_string(outcome.rightOfTable) +
                (outcome.rightOfTable == 1
                     ? " value lay right of the last column and was left out.\n"
                     : " values lay right of the last column and were left out.\n");
    }
    // The heading is added only when there is something to list; an empty result means nothing was
    // left out.
    if (text.empty()) {
        return text;
    }
    return "Some copied values were not pasted:\n\n" + text;
}
