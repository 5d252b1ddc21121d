/*
 * Asks for a file to import and reads it whole, turning a read failure into the usual open-error
 * message.
 */
#include "ImportFile.h"

#include "project/SafeFile.h"
#include "services/TabrixError.h"

const char* const ImportOpenErrorCaption = "Error opening file";

std::optional<ImportFile> ChooseAndReadImportFile(EditContext& context, OtherFile kind,
                                                  const FileDialogSetup& setup,
                                                  std::size_t maxBytes) {
    std::optional<std::string> path =
        context.services.fileDialogs.GetOtherOpenFileName(kind, setup);
    if (!path) {
        return std::nullopt;
    }
    // A read failure, reported as TabrixError, is shown to the user and then ends as nothing, just
    // like a cancelled dialog.
    try {
        std::string bytes = ReadRegularFile(*path, maxBytes);
        // The path and bytes move into the result; neither is used here afterwards.
        return ImportFile{std::move(*path), std::move(bytes)};
    } catch (const TabrixError& error) {
        context.services.messageBox.MessageBox("Unable to open file " + *path + ": " +
                                                   error.what() + ".",
                                               ImportOpenErrorCaption, MbOk);
        return std::nullopt;
    }
}
