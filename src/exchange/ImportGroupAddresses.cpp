#include "ImportGroupAddresses.h"

#include "ImportFile.h"

void ImportGroupAddressesExecute(EditContext& context, ImportPreviewService& preview) {
    const std::optional<ImportFile> file =
        ChooseAndReadImportFile(context, OtherFile::GroupAddressExport, MaxExportBytes + 1);
    if (!file) {
        return;
    }
    const GroupAddressImport import = ReadGroupAddressExport(file->bytes);
    const auto chosen =
        preview.ChooseImportRows(file->path, import, PreviewImport(import, context.table));
    if (chosen) {
        static_cast<void>(AppendImportedRows(context, *chosen));
    }
}
