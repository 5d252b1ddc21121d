#include "ExportFile.h"

#include "project/SafeFile.h"
#include "services/DisplayText.h"

std::optional<std::string> ChooseExportFile(EditContext& context, OtherFile kind,
                                            const char* caption) {
    Services& services = context.services;
    for (;;) {
        std::optional<std::string> path = services.fileDialogs.GetOtherSaveFileName(kind);
        if (!path || !PathExists(*path)) {
            return path;
        }
        const std::string question =
            "A file named " + FileNameOf(*path) + " already exists. Replace it?";
        if (services.messageBox.MessageBox(question, caption, MbYesNoDefaultNo) == IdYes) {
            return path;
        }
    }
}
