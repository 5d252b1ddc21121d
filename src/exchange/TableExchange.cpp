/*
 * Exports the table as CSV and imports a CSV into it, each through a file dialog that returns
 * nothing when cancelled. Export writes WriteTableCsv's text with ReplaceFileContents and turns a
 * TabrixError into the save-error message. Import reads the chosen file and parses it with
 * ReadTableCsv. It asks where the rows go only when the table already holds values, appends them
 * with AppendTableRows, and reports any findings afterwards.
 */
#include "TableExchange.h"

#include "ExportFile.h"
#include "ImportFile.h"
#include "project/ProjectWriter.h"
#include "project/SafeFile.h"
#include "services/DisplayText.h"
#include "services/TabrixError.h"
#include "TableCsv.h"

const char* const ImportTableCaption = "Import table";
const char* const ExportTableCaption = "Export table";
const char* const ImportTableWhereText =
    "Import the rows into a new document?\n\nYes opens them as a new document; No adds them "
    "at the end of this table.";

namespace {

// True when any data row from row 1 on holds a non-empty cell in a column from ColAddress on;
// columns before ColAddress are not looked at, so a table of empty rows counts as empty.
bool HasValues(const MappingTable& table) {
    for (int row = 1; row < table.GetRowCountEx(); ++row) {
        for (int column = ColAddress; column < ColumnCount; ++column) {
            if (!table.GetCellEx(column, row).empty()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void ExportTableExecute(DocumentContext& document) {
    EditContext& context = document.edit;
    const std::optional<std::string> path =
        ChooseExportFile(context, OtherFile::TableCsv,
                         ExchangeDialogSetup(ExportTableCaption, document.state.FileName, ".csv"));
    if (!path) {
        return;
    }
    try {
        ReplaceFileContents(*path, WriteTableCsv(context.table, context.options));
    } catch (const TabrixError& error) {
        ShowSaveError(context.services.messageBox, *path, error.what());
    }
}

void ImportTableExecute(DocumentContext& context, ImportReportService& report) {
    EditContext& edit = context.edit;
    MessageBoxService& messageBox = edit.services.messageBox;
    std::optional<ImportFile> file = ChooseAndReadImportFile(
        edit, OtherFile::TableCsv,
        ExchangeDialogSetup(ImportTableCaption, context.state.FileName, ""), MaxTableCsvBytes);
    if (!file) {
        return;
    }
    TableCsv csv = ReadTableCsv(file->bytes);
    file->bytes = {}; // the rows are read: the file's bytes are not needed beside them
    const std::string name = FileNameOf(file->path);
    // When ReadTableCsv found no columns, nothing is added: the findings are shown with that
    // summary and the table stays as it was.
    if (!csv.hasColumns) {
        report.ShowImportReport(ImportTableCaption, name + ": nothing could be imported.",
                                csv.findings);
        return;
    }
    bool newDocument = false;
    // The question is asked only when the table holds values; otherwise newDocument stays false
    // and the rows are appended without a question.
    if (HasValues(edit.table)) {
        const int answer =
            messageBox.MessageBox(ImportTableWhereText, ImportTableCaption, MbYesNoCancel);
        // Cancel leaves everything as it was; Yes opens a new document, No appends to this table.
        if (answer == IdCancel) {
            return;
        }
        newDocument = answer == IdYes;
    }
    if (newDocument) {
        // A false from StartNewDocument ends the import before anything is added.
        if (!StartNewDocument(context)) {
            return;
        }
        edit.table.SetRowCountEx(1); // the file's rows are the whole table
    }
    const int added = AppendTableRows(edit, csv, !newDocument);
    // The report follows only when there are findings, so a clean import shows no message; CountOf
    // picks "row" or "rows" by the count AppendTableRows returned.
    if (!csv.findings.empty()) {
        report.ShowImportReport(ImportTableCaption,
                                name + ": " +
                                    CountOf(static_cast<std::size_t>(added), "row", "rows") +
                                    " imported. Values the table does not take are left empty:",
                                csv.findings);
    }
}
