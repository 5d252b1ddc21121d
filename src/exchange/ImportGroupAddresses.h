#pragma once

#include "ImportedRows.h"

#include <optional>
#include <string>
#include <vector>

// The import dialog: shows what a file gave and hands back the rows the user ticked, or
// nothing when the import was cancelled.
class ImportPreviewService {
  public:
    virtual ~ImportPreviewService() = default;
    virtual std::optional<ImportChoice> ChooseImportRows(const std::string& path,
                                                         const GroupAddressImport& import,
                                                         const ImportPreview& preview) = 0;
};

// File > Import group addresses...: a file of the KNX project tool, its rows and findings
// shown for choosing, the rows chosen appended to the table. A file that cannot be read
// is reported and changes nothing.
extern const char* const ImportGroupAddressesCaption;

void ImportGroupAddressesExecute(EditContext& context, ImportPreviewService& preview);
