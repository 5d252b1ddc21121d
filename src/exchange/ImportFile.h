#pragma once

#include "model/EditContext.h"

#include <cstddef>
#include <optional>
#include <string>

extern const char* const ImportOpenErrorCaption;

// A file of another format, chosen in its open dialog, with its bytes.
struct ImportFile {
    std::string path;
    std::string bytes;
};

// Asks for the file and reads it whole (at most maxBytes); nothing when the dialog was
// cancelled or the file could not be read, which the usual open error then says.
std::optional<ImportFile> ChooseAndReadImportFile(EditContext& context, OtherFile kind,
                                                  const FileDialogSetup& setup,
                                                  std::size_t maxBytes);
