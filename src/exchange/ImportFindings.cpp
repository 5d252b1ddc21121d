#include "ImportFindings.h"

#include "services/DisplayText.h"

void ImportFindings::AddFinding(ImportFinding finding) {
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
        unlistedFindings = 0;
    }
}

std::string FormatFindingsReport(const std::vector<ImportFinding>& findings) {
    std::string report = "Line\tGrade\tAddress\tName\tReason\n";
    for (const ImportFinding& finding : findings) {
        report += finding.line > 0 ? std::to_string(finding.line) : std::string("-");
        report += finding.grade == ImportFinding::Grade::Error ? "\terror\t" : "\twarning\t";
        // Each text as it is shown, cut at its bound; a name's own tabs and line breaks
        // would break the report's lines.
        report += ShortenForDisplay(finding.address, MaxShownValueBytes) + '\t';
        for (const char c : ShortenForDisplay(finding.name, MaxShownValueBytes)) {
            report += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        }
        report += '\t' + ShortenForDisplay(finding.reason, MaxShownMessageBytes) + '\n';
    }
    return report;
}
