#pragma once

#include "exchange/TablePrintout.h"

class QWidget;

// Draws a printout on A4 pages in landscape, the table's captions again at the top of
// each page and the page number at its foot, and writes them as PDF with Qt's own writer.
// Cells are drawn straight with a painter, a page at a time, so that the cost grows with
// the rows and no more; a printout that takes longer than a second shows its progress
// in a dialog whose Cancel ends it.
class QtPdfPrintout : public PrintoutRenderer {
  public:
    explicit QtPdfPrintout(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> RenderPdf(const TablePrintout& printout) override;

  private:
    QWidget* parent_;
};
