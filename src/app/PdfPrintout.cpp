#include "PdfPrintout.h"

#include "check/FindingList.h"
#include "QtServices.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>

#include <algorithm>
#include <span>
#include <vector>

namespace {

// The share of the page's width each column of the rows and of the findings takes.
constexpr double RowColumnShares[ColumnCount] = {0.04, 0.11, 0.26, 0.14, 0.07,
                                                 0.07, 0.09, 0.11, 0.11};
constexpr double FindingColumnShares[3] = {0.07, 0.16, 0.77};

// Rows drawn between two looks at the progress dialog's Cancel.
constexpr std::size_t RowsPerProgressStep = 200;

// Lays out the header, tables of wrapped cells and the footer on the writer's pages, a row
// at a time. It runs twice over the same content: once to count the pages (measuring
// only, each row's height kept), then to draw them with "Page n of N".
class PageWriter {
  public:
    PageWriter(QPdfWriter& writer, QPainter* painter, const TablePrintout& printout,
               std::vector<double>& heights, int pageCount)
        : writer_(writer), painter_(painter), printout_(printout), heights_(heights),
          pageCount_(pageCount), font_("DejaVu Sans"), bold_(font_) {
        font_.setPointSizeF(7.5);
        bold_.setPointSizeF(7.5);
        bold_.setBold(true);
        if (painter_) {
            painter_->setFont(font_);
        }
        const QFontMetricsF metrics(font_, &writer_);
        lineHeight_ = metrics.lineSpacing();
        padding_ = lineHeight_ / 6;
        width_ = writer_.width();
        bodyTop_ = 2 * lineHeight_;
        footerTop_ = writer_.height() - 1.5 * lineHeight_;
        Header();
    }

    int Pages() const { return page_; }

    void Heading(const QString& text) {
        const double height = lineHeight_ * 2;
        Reserve(height * 2); // never alone at the foot of a page
        if (painter_) {
            painter_->setFont(bold_);
            painter_->drawText(QRectF(0, y_, width_, height), Qt::AlignLeft | Qt::AlignBottom,
                               text);
            painter_->setFont(font_);
        }
        y_ += height + padding_;
    }

    void Line(const QString& text) {
        Reserve(lineHeight_);
        if (painter_) {
            painter_->drawText(QRectF(0, y_, width_, lineHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                               text);
        }
        y_ += lineHeight_;
    }

    // A table: its captions first and again at the top of each further page. Returns
    // false when progress asks to stop.
    template <std::size_t Columns, typename Progress>
    bool Table(const std::array<QString, Columns>& captions,
               const std::vector<std::array<std::string, Columns>>& rows,
               std::span<const double, Columns> shares, Progress progress) {
        std::array<double, Columns> widths{};
        for (std::size_t column = 0; column < Columns; ++column) {
            widths[column] = shares[column] * width_;
        }
        std::array<QString, Columns> texts;
        const auto drawCaptions = [&] {
            if (painter_) {
                painter_->setFont(bold_);
            }
            DrawRow(captions, widths, true);
            if (painter_) {
                painter_->setFont(font_);
            }
        };
        drawCaptions();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            for (std::size_t column = 0; column < Columns; ++column) {
                texts[column] = ToQString(rows[index][column]);
            }
            if (y_ + NextRowHeight(texts, widths, false) > footerTop_) {
                NewPage();
                drawCaptions();
            }
            DrawRow(texts, widths, false);
            if ((index + 1) % RowsPerProgressStep == 0 && !progress(RowsPerProgressStep)) {
                return false;
            }
        }
        progress(rows.size() % RowsPerProgressStep);
        y_ += lineHeight_;
        return true;
    }

    void Finish() { Footer(); }

  private:
    // The height of the next row: measured while the pages are counted, taken from then
    // while they are drawn; both passes ask for the rows in the same order.
    template <std::size_t Columns>
    double NextRowHeight(const std::array<QString, Columns>& texts,
                         const std::array<double, Columns>& widths, bool caption) {
        if (next_ == heights_.size()) {
            heights_.push_back(MeasureRow(texts, widths, caption ? bold_ : font_));
        }
        return heights_[next_];
    }

    template <std::size_t Columns>
    double MeasureRow(const std::array<QString, Columns>& texts,
                      const std::array<double, Columns>& widths, const QFont& font) const {
        const QFontMetricsF metrics(font, &writer_);
        double height = lineHeight_;
        for (std::size_t column = 0; column < Columns; ++column) {
            const double room = widths[column] - 2 * padding_;
            const QString& text = texts[column];
            // Most cells are one short line: only the others are laid out to be measured.
            if (text.contains('\n') || metrics.horizontalAdvance(text) > room) {
                height = std::max(height,
                                  metrics
                                      .boundingRect(QRectF(0, 0, room, 1e6),
                                                    Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
                                      .height());
            }
        }
        return height + 2 * padding_;
    }

    // One rule between rows and between cells: each row draws its own bottom and right
    // edges, the captions also the top, the first cell also the left.
    template <std::size_t Columns>
    void DrawRow(const std::array<QString, Columns>& texts,
                 const std::array<double, Columns>& widths, bool caption) {
        const double height = NextRowHeight(texts, widths, caption);
        ++next_;
        if (!painter_) {
            y_ += height;
            return;
        }
        double x = 0;
        if (caption) {
            painter_->fillRect(QRectF(0, y_, width_, height), QColor(0xE8, 0xE8, 0xE8));
            painter_->drawLine(QPointF(0, y_), QPointF(width_, y_));
        }
        painter_->drawLine(QPointF(0, y_), QPointF(0, y_ + height));
        for (std::size_t column = 0; column < Columns; ++column) {
            painter_->drawText(QRectF(x + padding_, y_ + padding_, widths[column] - 2 * padding_,
                                      height - 2 * padding_),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap |
                                   Qt::TextWrapAnywhere,
                               texts[column]);
            x += widths[column];
            painter_->drawLine(QPointF(x, y_), QPointF(x, y_ + height));
        }
        y_ += height;
        painter_->drawLine(QPointF(0, y_), QPointF(width_, y_));
    }

    void Reserve(double height) {
        if (y_ + height > footerTop_) {
            NewPage();
        }
    }

    void NewPage() {
        Footer();
        if (painter_) {
            writer_.newPage();
        }
        ++page_;
        Header();
    }

    // The title and the date on every page.
    void Header() {
        y_ = bodyTop_;
        if (!painter_) {
            return;
        }
        const QRectF line(0, 0, width_, lineHeight_ * 1.5);
        painter_->setFont(bold_);
        painter_->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, ToQString(printout_.title));
        painter_->setFont(font_);
        painter_->drawText(line, Qt::AlignRight | Qt::AlignVCenter, ToQString(printout_.date));
    }

    void Footer() {
        if (!painter_) {
            return;
        }
        const QRectF line(0, footerTop_ + lineHeight_ / 2, width_, lineHeight_);
        painter_->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, ToQString(printout_.title));
        painter_->drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                           QString("Page %1 of %2").arg(page_).arg(pageCount_));
    }

    QPdfWriter& writer_;
    QPainter* painter_; // none while the pages are counted
    const TablePrintout& printout_;
    std::vector<double>& heights_;
    std::size_t next_ = 0;
    int pageCount_;
    QFont font_;
    QFont bold_;
    double lineHeight_ = 0;
    double padding_ = 0;
    double width_ = 0;
    double bodyTop_ = 0;
    double footerTop_ = 0;
    double y_ = 0;
    int page_ = 1;
};

template <std::size_t Columns>
std::array<QString, Columns> Captions(const std::array<std::string, Columns>& texts) {
    std::array<QString, Columns> captions;
    for (std::size_t column = 0; column < Columns; ++column) {
        captions[column] = ToQString(texts[column]);
    }
    return captions;
}

} // namespace

// The printout on pages: the rows, then the check's findings summarised by kind and
// listed. Returns false when progress asks to stop.
template <typename Progress>
bool LayOut(PageWriter& pages, const TablePrintout& printout, Progress progress) {
    if (!pages.Table(Captions(printout.captions), printout.rows,
                     std::span<const double, ColumnCount>(RowColumnShares), progress)) {
        return false;
    }
    pages.Heading("Check of the table");
    if (printout.findings.empty()) {
        pages.Line("No findings: the table can be saved and has no duplicate addresses or "
                   "variables.");
        return true;
    }
    pages.Line(ToQString(CountOfFindings(printout.findings.size())) + ":");
    for (const std::string& line : printout.findingSummary) {
        pages.Line(QString::fromUtf8("\u2022 ") + ToQString(line));
    }
    return pages.Table(std::array<QString, 3>{"Row", "Column", "Finding"}, printout.findings,
                       std::span<const double, 3>(FindingColumnShares), progress);
}

std::optional<std::string> QtPdfPrintout::RenderPdf(const TablePrintout& printout) {
    const auto items = static_cast<int>(printout.rows.size() + printout.findings.size());
    QProgressDialog progress("Exporting the table to PDF...", "Cancel", 0, 2 * items, parent_);
    progress.setWindowTitle("Export PDF");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(1000); // shown only for a printout that takes its time
    int done = 0;
    const auto advance = [&](std::size_t rows) {
        done += static_cast<int>(rows);
        progress.setValue(done);
        return !progress.wasCanceled();
    };

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(ToQString(printout.title));
        writer.setCreator("Marvane Tabrix");
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter));
        // First the pages are counted, then drawn: every footer says "of N".
        std::vector<double> heights;
        PageWriter counting(writer, nullptr, printout, heights, 0);
        if (!LayOut(counting, printout, advance)) {
            return std::nullopt;
        }
        counting.Finish();
        QPainter painter(&writer);
        PageWriter pages(writer, &painter, printout, heights, counting.Pages());
        if (!LayOut(pages, printout, advance)) {
            return std::nullopt;
        }
        pages.Finish();
    }
    return pdf.data().toStdString();
}
