/*
 * Collects import findings up to a cap and counts the ones past it. Writes them as a tab-separated
 * report with a header line and one line per finding. CloseFindings turns the overflow count into
 * one last finding, so it belongs after the last AddFinding.
 */
#include "ImportFindings.h"

#include "services/DisplayText.h"

void ImportFindings::AddFinding(ImportFinding finding) {
    // Past the cap only the count grows, so a file with many faults keeps a bounded list.
    if (findings.size() < MaxImportFindings) {
        findings.push_back(std::move(finding));
    } else {
        ++unlistedFindings;
    }
}

void ImportFindings::CloseFindings() {
    if (unlistedFindings > 0) {
        findings.push_back({ImportFinding::Grade::Error, 0, "", "",
                            std::to_string(unlistedFindings) + " more findings are not listed"});
        // Resets the count so that a second call adds no repeated summary.
        unlistedFindings = 0;
    }
}

const std::array<const char*, 5> FindingsReportColumns = {"Line", "Address", "Name", "Grade",
                                                          "Reason"};

namespace {

// A name's own tabs and line breaks would break the report's lines.
std::string OnOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

FindingsReportRow FindingsReportRowOf(const ImportFinding& finding) {
    // A line of 0, used for findings about the whole file, shows as "-".
    return {finding.line > 0 ? std::to_string(finding.line) : std::string("-"),
            OnOneLine(ShortenForDisplay(finding.address, MaxShownValueBytes)),
            OnOneLine(ShortenForDisplay(finding.name, MaxShownValueBytes)),
            finding.grade == ImportFinding::Grade::Error ? "error" : "warning",
            OnOneLine(ShortenForDisplay(finding.reason, MaxShownMessageBytes))};
}

std::string FormatFindingsReport(const std::vector<ImportFinding>& findings) {
    std::string report;
    const auto addLine = [&report](const auto& fields) {
        for (std::size_t at = 0; at < fields.size(); ++at) {
            report += fields[at];
            // A tab goes between fields and a newline after the last, so the five columns give
            // four tabs a line.
            report += at + 1 < fields.size() ? '\t' : '\n';
        }
    };
    addLine(FindingsReportColumns);
    for (const ImportFinding& finding : findings) {
        addLine(FindingsReportRowOf(finding));
    }
    return report;
}
