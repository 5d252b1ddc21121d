#pragma once

#include "model/EditContext.h"

#include <optional>
#include <string>

// The file an export is written to, chosen in its save dialog. A file that is there
// already is replaced only when the user says Yes to "A file named ... already exists.
// Replace it?" (No is the default); No asks for the file again. Nothing when the dialog
// was cancelled.
// The question's caption is the dialog's title.
std::optional<std::string> ChooseExportFile(EditContext& context, OtherFile kind,
                                            const FileDialogSetup& setup);

// The dialog of an import or export: titled for its command, proposing the project's name
// with this extension ("plant.pdf" beside "plant.xml"), starting beside the document.
FileDialogSetup ExchangeDialogSetup(const char* title, const std::string& documentFile,
                                    const char* extension);
