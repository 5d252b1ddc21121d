/*
 * Picks the file an export is written to, asking before it replaces one. Also builds an exchange
 * dialog's setup from the document's name and folder.
 */
#include "ExportFile.h"

#include "project/SafeFile.h"
#include "services/DisplayText.h"

std::optional<std::string> ChooseExportFile(EditContext& context, OtherFile kind,
                                            const FileDialogSetup& setup) {
    Services& services = context.services;
    // Loops until the dialog is cancelled, names a path that does not exist, or the user agrees to
    // replace; No opens the dialog again.
    for (;;) {
        std::optional<std::string> path = services.fileDialogs.GetOtherSaveFileName(kind, setup);
        if (!path || !PathExists(*path)) {
            return path;
        }
        const std::string question =
            "A file named " + FileNameOf(*path) + " already exists. Replace it?";
        if (services.messageBox.MessageBox(question, setup.title, MbYesNoDefaultNo) == IdYes) {
            return path;
        }
    }
}

FileDialogSetup ExchangeDialogSetup(const char* title, const std::string& documentFile,
                                    const char* extension) {
    return {title, ProjectName(documentFile) + extension, FolderOf(documentFile)};
}
