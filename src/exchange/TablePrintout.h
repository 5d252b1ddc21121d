#pragma once

#include "model/EditContext.h"

#include <string>

// The table as a printable document, in the HTML that a rich-text renderer lays out into
// pages: the title and date above, every column with its caption, the rows a save would
// write, and the findings of the table check at the end.
std::string BuildTablePrintout(const MappingTable& table, const EditOptions& options,
                               const std::string& title, const std::string& date);

// The document's name as a printout or report names it: the file's name without its
// folder, or "Untitled" and the document's number.
std::string DocumentDisplayName(const std::string& fileName, int untitledNumber);

// Renders a printout to the bytes of a PDF file.
class PrintoutRenderer {
  public:
    virtual ~PrintoutRenderer() = default;
    virtual std::string RenderPdf(const std::string& title, const std::string& html) = 0;
};

struct DocumentContext;

// File > Export PDF...: the printout of the table written as a PDF file, as safely as a
// project file; a failure shows the save-error message and leaves the file as it was.
void ExportPdfExecute(DocumentContext& context, PrintoutRenderer& renderer,
                      const std::string& date);
