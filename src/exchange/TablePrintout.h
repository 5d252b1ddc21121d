#pragma once

#include "model/EditContext.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A cell's text is printed up to this bound and then cut, with a mark: one long name cannot
// fill hundreds of pages.
constexpr std::size_t MaxPrintedCellBytes = 400;

// The table as a printable document: the title and date for each page's header, every
// column with its caption, the rows a save would write (a last row that holds values
// included), and the findings of the table check at the end, summarised by kind before
// they are listed. Texts are as the cells hold them, line breaks included, each cut at
// MaxPrintedCellBytes.
struct TablePrintout {
    std::string title;
    std::string date;
    std::array<std::string, ColumnCount> captions; // "No." and the grid's captions
    std::vector<std::array<std::string, ColumnCount>> rows;
    std::vector<std::string> findingSummary;          // "3 empty cells that their rows need", ...
    std::vector<std::array<std::string, 3>> findings; // row, column, finding
};

TablePrintout BuildTablePrintout(const MappingTable& table, const EditOptions& options,
                                 const std::string& title, const std::string& date);

// Renders a printout to the bytes of a PDF file.
class PrintoutRenderer {
  public:
    virtual ~PrintoutRenderer() = default;
    // The PDF's bytes, or nothing when the user cancelled.
    virtual std::optional<std::string> RenderPdf(const TablePrintout& printout) = 0;
};

struct DocumentContext;

extern const char* const ExportPdfCaption;

// File > Export PDF...: the printout of the table written as a PDF file, as safely as a
// project file; a failure shows the save-error message and leaves the file as it was, and
// so does a cancelled printout, without a message.
void ExportPdfExecute(DocumentContext& context, PrintoutRenderer& renderer,
                      const std::string& date);
