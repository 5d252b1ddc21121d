/*
 * Turns a list of table findings into text: a count, one line per kind of finding, a tab-separated
 * listing for the clipboard and a column caption for each finding. AdjacentFinding steps from a
 * grid cell to the next or previous finding for F8 and Shift+F8. Its binary searches need the
 * findings sorted by row and then column; the count of refused rows also needs findings of one row
 * to be next to each other.
 */
#include "FindingList.h"

#include "model/Columns.h"
#include "services/DisplayText.h"

#include <algorithm>
#include <tuple>

std::string CountOfFindings(std::size_t count) {
    return CountOf(count, "finding", "findings");
}

std::vector<std::string> FindingsByKind(const std::vector<TableFinding>& findings) {
    struct Kind {
        FindingKind kind;
        const char* one;
        const char* many;
    };
    // The order of this table is the order of the lines; a kind not listed here is never counted.
    static constexpr Kind Kinds[] = {
        {FindingKind::EmptyCell, "empty cell that its row needs",
         "empty cells that their rows need"},
        {FindingKind::BadValue, "value that a project file cannot take",
         "values that a project file cannot take"},
        {FindingKind::Duplicate, "duplicate address or variable",
         "duplicate addresses or variables"},
        {FindingKind::PastRowLimit, "row past the row limit", "rows past the row limit"},
        {FindingKind::Mistyped, "text that looks mistyped", "texts that look mistyped"},
    };
    std::vector<std::string> lines;
    for (const Kind& kind : Kinds) {
        const auto count = static_cast<std::size_t>(
            std::count_if(findings.begin(), findings.end(),
                          [&](const TableFinding& finding) { return finding.kind == kind.kind; }));
        if (count != 0) {
            lines.push_back(CountOf(count, kind.one, kind.many));
        }
    }
    // Compared with the last row pushed only, so findings must be grouped by row: unsavable
    // findings on rows 3, 3 and 5 give two rows.
    std::vector<int> refused;
    for (const TableFinding& finding : findings) {
        if (finding.grade == FindingGrade::CannotBeSaved &&
            (refused.empty() || refused.back() != finding.row)) {
            refused.push_back(finding.row);
        }
    }
    if (!refused.empty()) {
        lines.push_back(
            CountOf(refused.size(), "row that a save refuses", "rows that a save refuses"));
    }
    return lines;
}

const char* FindingColumnCaption(const TableFinding& finding) {
    // The column must be ColRowNumber or a valid index into ColumnHeaders.
    return finding.column == ColRowNumber ? "Row" : ColumnHeaders[finding.column];
}

std::string FindingsAsText(const std::vector<TableFinding>& findings) {
    // The count comes first, then the header; lines end in CR LF.
    std::string text = CountOfFindings(findings.size()) + "\r\nRow\tColumn\tFinding\r\n";
    for (const TableFinding& finding : findings) {
        std::string sentence = FindingText(finding);
        // A tab or line break in a quoted name would break the columns apart.
        std::replace_if(
            sentence.begin(), sentence.end(),
            [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        // A finding on row 4 gives "4", a tab, its column caption, a tab and its sentence.
        text += std::to_string(finding.row) + "\t" + FindingColumnCaption(finding) + "\t" +
                sentence + "\r\n";
    }
    return text;
}

std::optional<std::size_t> AdjacentFinding(const std::vector<TableFinding>& findings, int row,
                                           int column, bool forward) {
    if (findings.empty()) {
        return std::nullopt;
    }
    const auto cell = std::make_tuple(row, column);
    const auto key = [](const TableFinding& finding) {
        return std::make_tuple(finding.row, finding.column);
    };
    if (forward) {
        // The first finding strictly after the cell. With findings at (2,1) and (5,3), going
        // forward from (3,0) gives index 1, and from (5,3) it runs off the end and wraps to 0.
        const auto after = std::upper_bound(
            findings.begin(), findings.end(), cell,
            [&](const auto& value, const TableFinding& finding) { return value < key(finding); });
        return after == findings.end() ? 0 : static_cast<std::size_t>(after - findings.begin());
    }
    // The first finding not before the cell; the one before it is the previous finding. From (5,3)
    // that gives index 0, and from (2,1) it wraps to the last, index 1.
    const auto at = std::lower_bound(
        findings.begin(), findings.end(), cell,
        [&](const TableFinding& finding, const auto& value) { return key(finding) < value; });
    return at == findings.begin() ? findings.size() - 1
                                  : static_cast<std::size_t>(at - findings.begin()) - 1;
}
