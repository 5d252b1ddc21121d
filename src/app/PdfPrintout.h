#pragma once

#include "exchange/TablePrintout.h"

// Lays a printout out on A4 pages in landscape, the page number at the foot of each, and
// writes them as PDF with Qt's own writer.
class QtPdfPrintout : public PrintoutRenderer {
  public:
    std::string RenderPdf(const std::string& title, const std::string& html) override;
};
