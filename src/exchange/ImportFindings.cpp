#include "ImportFindings.h"

std::string FormatFindingsReport(const std::vector<ImportFinding>& findings) {
    std::string report = "Line\tGrade\tAddress\tName\tReason\n";
    for (const ImportFinding& finding : findings) {
        report += finding.line > 0 ? std::to_string(finding.line) : std::string("-");
        report += finding.grade == ImportFinding::Grade::Error ? "\terror\t" : "\twarning\t";
        report += finding.address + '\t';
        // A name's own tabs and line breaks would break the report's lines.
        for (const char c : finding.name) {
            report += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        }
        report += '\t' + finding.reason + '\n';
    }
    return report;
}
