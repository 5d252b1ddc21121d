/*
 * Builds a TablePrintout from the table's cells and the table check, and ExportPdfExecute passes
 * it to a PrintoutRenderer, then writes the PDF bytes to the chosen path. A renderer that returns
 * nothing leaves the file unwritten. A TabrixError from rendering or writing shows the save-error
 * message.
 */
#include "TablePrintout.h"

#include "check/FindingList.h"
#include "check/TableCheck.h"
#include "ExportFile.h"
#include "model/SpareRow.h"
#include "project/DocumentLifecycle.h"
#include "project/ProjectWriter.h"
#include "project/SafeFile.h"
#include "services/DisplayText.h"
#include "services/TabrixError.h"

#include <algorithm>

const char* const ExportPdfCaption = "Export PDF";

TablePrintout BuildTablePrintout(const MappingTable& table, const EditOptions& options,
                                 const std::string& title, const std::string& date) {
    TablePrintout printout{title, date, {}, {}, {}, {}};
    printout.captions[ColRowNumber] = "No.";
    for (int column = ColAddress; column < ColumnCount; ++column) {
        printout.captions[static_cast<std::size_t>(column)] = ColumnHeaders[column];
    }
    // The last row is left out only when SpareRow reports one: with 5 rows and a spare row, end is
    // 4 and rows 1 to 3 are printed; row 0 is never printed as a row.
    const int end = table.GetRowCountEx() - (SpareRow(table, options) != 0 ? 1 : 0);
    // max keeps the reserve at zero when end is 0 or 1, as for a table of row 0 and a spare row.
    printout.rows.reserve(static_cast<std::size_t>(std::max(0, end - 1)));
    for (int row = 1; row < end; ++row) {
        auto& cells = printout.rows.emplace_back();
        // Every column, the ColRowNumber column included, is copied, each text cut at
        // MaxPrintedCellBytes.
        for (int column = ColRowNumber; column < ColumnCount; ++column) {
            cells[static_cast<std::size_t>(column)] =
                ShortenForDisplay(table.GetCellEx(column, row), MaxPrintedCellBytes);
        }
    }
    // Both parts come from one CheckTable run: the summary by kind, then one entry per finding
    // with its row as text, its column caption and its shortened text.
    const std::vector<TableFinding> findings = CheckTable(table, options);
    printout.findingSummary = FindingsByKind(findings);
    printout.findings.reserve(findings.size());
    for (const TableFinding& finding : findings) {
        printout.findings.push_back({std::to_string(finding.row), FindingColumnCaption(finding),
                                     ShortenForDisplay(FindingText(finding), MaxPrintedCellBytes)});
    }
    return printout;
}

void ExportPdfExecute(DocumentContext& context, PrintoutRenderer& renderer,
                      const std::string& date) {
    EditContext& edit = context.edit;
    const std::optional<std::string> path =
        ChooseExportFile(edit, OtherFile::TablePdf,
                         ExchangeDialogSetup(ExportPdfCaption, context.state.FileName, ".pdf"));
    if (!path) {
        return;
    }
    const std::string title = ProjectName(context.state.FileName);
    try {
        const std::optional<std::string> pdf =
            renderer.RenderPdf(BuildTablePrintout(edit.table, edit.options, title, date));
        if (pdf) {
            ReplaceFileContents(*path, *pdf);
        }
    } catch (const TabrixError& error) {
        ShowSaveError(edit.services.messageBox, *path, error.what());
    }
}
