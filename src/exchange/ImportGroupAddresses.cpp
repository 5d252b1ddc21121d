#include "ImportGroupAddresses.h"

#include "project/SafeFile.h"
#include "services/TabrixError.h"

const char* const ImportOpenErrorCaption = "Error opening file";

void ImportGroupAddressesExecute(EditContext& context, ImportPreviewService& preview) {
    const std::optional<std::string> path =
        context.services.fileDialogs.GetOtherOpenFileName(OtherFile::GroupAddressExport);
    if (!path) {
        return;
    }
    GroupAddressImport import;
    try {
        import = ReadGroupAddressExport(ReadRegularFile(*path, MaxExportBytes + 1));
    } catch (const TabrixError& error) {
        context.services.messageBox.MessageBox("Unable to open file " + *path + ": " +
                                                   error.what() + ".",
                                               ImportOpenErrorCaption, MbOk);
        return;
    }
    const auto chosen =
        preview.ChooseImportRows(*path, import, PreviewImport(import, context.table));
    if (chosen) {
        static_cast<void>(AppendImportedRows(context, *chosen));
    }
}
