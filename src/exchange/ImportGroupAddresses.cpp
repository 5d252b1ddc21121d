/*
 * Picks and reads a group-address export, shows its candidates against the table in the preview
 * dialog, and appends the rows the user keeps with the defaults chosen there.
 */
#include "ImportGroupAddresses.h"

#include "ExportFile.h"
#include "ImportFile.h"

const char* const ImportGroupAddressesCaption = "Import group addresses";

void ImportGroupAddressesExecute(EditContext& context, ImportPreviewService& preview) {
    const std::optional<ImportFile> file = ChooseAndReadImportFile(
        context, OtherFile::GroupAddressExport,
        ExchangeDialogSetup(ImportGroupAddressesCaption, {}, ""), MaxExportBytes + 1);
    if (!file) {
        return;
    }
    const GroupAddressImport import = ReadGroupAddressExport(file->bytes);
    const auto chosen = preview.ChooseImportRows(
        file->path, import, PreviewImport(import, context.table, context.options));
    if (chosen) {
        // The count is not needed here; AppendImportedRows marks the document modified itself.
        static_cast<void>(AppendImportedRows(context, chosen->rows, chosen->defaults));
    }
}
