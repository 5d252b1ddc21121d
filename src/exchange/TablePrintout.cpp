#include "TablePrintout.h"

#include "check/TableCheck.h"
#include "model/SpareRow.h"
#include "project/DocumentLifecycle.h"
#include "project/ProjectWriter.h"
#include "project/SafeFile.h"
#include "services/DisplayText.h"
#include "services/TabrixError.h"

namespace {

void AppendEscaped(std::string& html, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                break; // the LF of CR LF makes the one line break
            }
            html += "<br>";
            break;
        case '\n':
            html += "<br>";
            break;
        default:
            html += text[i];
        }
    }
}

} // namespace

std::string BuildTablePrintout(const MappingTable& table, const EditOptions& options,
                               const std::string& title, const std::string& date) {
    std::string html = "<html><head><meta charset=\"utf-8\"><title>";
    AppendEscaped(html, title);
    html += "</title></head><body><h2>";
    AppendEscaped(html, title);
    html += "</h2><p>";
    AppendEscaped(html, date);
    html +=
        "</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>";
    for (int column = ColRowNumber; column < ColumnCount; ++column) {
        html += "<th>";
        AppendEscaped(html, column == ColRowNumber ? "No." : ColumnHeaders[column]);
        html += "</th>";
    }
    html += "</tr></thead><tbody>";
    const int end = table.GetRowCountEx() - (SpareRow(table, options) != 0 ? 1 : 0);
    for (int row = 1; row < end; ++row) {
        html += "<tr>";
        for (int column = ColRowNumber; column < ColumnCount; ++column) {
            html += "<td>";
            AppendEscaped(html, table.GetCellEx(column, row));
            html += "</td>";
        }
        html += "</tr>";
    }
    html += "</tbody></table>";
    const std::vector<TableFinding> findings = CheckTable(table, options);
    html += "<h3>Check of the table</h3>";
    if (findings.empty()) {
        html += "<p>No findings.</p>";
    } else {
        html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr><th>Row</th>"
                "<th>Column</th><th>Finding</th></tr></thead><tbody>";
        for (const TableFinding& finding : findings) {
            html += "<tr><td>" + std::to_string(finding.row) + "</td><td>";
            AppendEscaped(html, ColumnHeaders[finding.column]);
            html += "</td><td>";
            AppendEscaped(html, finding.reason);
            html += "</td></tr>";
        }
        html += "</tbody></table>";
    }
    html += "</body></html>";
    return html;
}

std::string DocumentDisplayName(const std::string& fileName, int untitledNumber) {
    if (fileName.empty()) {
        return "Untitled" + std::to_string(untitledNumber);
    }
    return FileNameOf(fileName);
}

void ExportPdfExecute(DocumentContext& context, PrintoutRenderer& renderer,
                      const std::string& date) {
    EditContext& edit = context.edit;
    const std::optional<std::string> path =
        edit.services.fileDialogs.GetOtherSaveFileName(OtherFile::TablePdf);
    if (!path) {
        return;
    }
    const std::string title =
        DocumentDisplayName(context.state.FileName, context.state.UntitledCounter);
    try {
        ReplaceFileContents(
            *path,
            renderer.RenderPdf(title, BuildTablePrintout(edit.table, edit.options, title, date)));
    } catch (const TabrixError& error) {
        ShowSaveError(edit.services.messageBox, *path, error.what());
    }
}
