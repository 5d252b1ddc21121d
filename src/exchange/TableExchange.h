#pragma once

#include "ImportFindings.h"
#include "project/DocumentLifecycle.h"

#include <string>
#include <vector>

// Shows what an import could not take: a summary, and the findings to copy or save.
class ImportReportService {
  public:
    virtual ~ImportReportService() = default;
    virtual void ShowImportReport(const std::string& title, const std::string& summary,
                                  const std::vector<ImportFinding>& findings) = 0;
};

extern const char* const ImportTableCaption;
extern const char* const ExportTableCaption;
extern const char* const ImportTableWhereText;

// File > Export table...: the table as CSV for spreadsheets, written as safely as a
// project file; a failure shows the save-error message and leaves the file as it was.
void ExportTableExecute(DocumentContext& document);

// File > Import table...: the rows of a table's CSV into a new document (the save prompt
// first) or at the end of this one, as the user answers; a table without values takes
// them without a question. What the file could not give is reported afterwards.
void ImportTableExecute(DocumentContext& context, ImportReportService& report);
