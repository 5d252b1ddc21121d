#pragma once

#include "services/Services.h"

#include <string>

// The folder last used for each kind of file dialog of another format, kept in the
// settings store in a group of its own ("Folders"), so that a dialog starts where files
// of its kind were last: exports of the KNX project tool, CSV tables, PDF printouts.
class DialogFolders {
  public:
    explicit DialogFolders(SettingsBackend& store) : store_(store) {}

    // Where a dialog of the kind starts: the folder last used for the kind, else the
    // document's folder, else nothing (the system's choice).
    std::string StartFolder(OtherFile kind, const std::string& documentFolder) const;
    // Keeps the folder of the file chosen; a failed write is no fault of the command.
    void Remember(OtherFile kind, const std::string& chosenPath);

  private:
    SettingsBackend& store_;
};
