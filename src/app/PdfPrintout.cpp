#include "PdfPrintout.h"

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

// Lays out tables of wrapped cells on the writer's pages, a row at a time.
class PageWriter {
  public:
    PageWriter(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), painter_(painter), font_("DejaVu Sans"), bold_(font_) {
        font_.setPointSizeF(8);
        bold_.setPointSizeF(8);
        bold_.setBold(true);
        painter_.setFont(font_);
        const QFontMetricsF metrics(font_, &writer_);
        lineHeight_ = metrics.lineSpacing();
        padding_ = lineHeight_ / 4;
        width_ = writer_.width();
        footerTop_ = writer_.height() - 2 * lineHeight_;
    }

    void Heading(const QString& text, double pointSize) {
        QFont font = bold_;
        font.setPointSizeF(pointSize);
        painter_.setFont(font);
        const double height = QFontMetricsF(font, &writer_).lineSpacing() * 1.5;
        Reserve(height);
        painter_.drawText(QRectF(0, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += height;
        painter_.setFont(font_);
    }

    void Line(const QString& text) {
        Reserve(lineHeight_ * 1.5);
        painter_.drawText(QRectF(0, y_, width_, lineHeight_ * 1.5),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += lineHeight_ * 1.5;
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
            painter_.setFont(bold_);
            DrawRow(captions, widths, true);
            painter_.setFont(font_);
        };
        drawCaptions();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            for (std::size_t column = 0; column < Columns; ++column) {
                texts[column] = ToQString(rows[index][column]);
            }
            if (y_ + RowHeight(texts, widths) > footerTop_) {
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
    template <std::size_t Columns>
    double RowHeight(const std::array<QString, Columns>& texts,
                     const std::array<double, Columns>& widths) const {
        const QFontMetricsF metrics(painter_.font(), &writer_);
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

    template <std::size_t Columns>
    void DrawRow(const std::array<QString, Columns>& texts,
                 const std::array<double, Columns>& widths, bool caption) {
        const double height = RowHeight(texts, widths);
        double x = 0;
        if (caption) {
            painter_.fillRect(QRectF(0, y_, width_, height), QColor(0xE8, 0xE8, 0xE8));
            painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        }
        for (std::size_t column = 0; column < Columns; ++column) {
            painter_.drawLine(QPointF(x, y_), QPointF(x, y_ + height));
            painter_.drawText(QRectF(x + padding_, y_ + padding_, widths[column] - 2 * padding_,
                                     height - 2 * padding_),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap |
                                  Qt::TextWrapAnywhere,
                              texts[column]);
            x += widths[column];
        }
        painter_.drawLine(QPointF(x, y_), QPointF(x, y_ + height));
        y_ += height;
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    }

    void Reserve(double height) {
        if (y_ + height > footerTop_) {
            NewPage();
        }
    }

    void NewPage() {
        Footer();
        writer_.newPage();
        ++page_;
        y_ = 0;
    }

    void Footer() {
        painter_.drawText(QRectF(0, footerTop_ + lineHeight_, width_, lineHeight_),
                          Qt::AlignHCenter | Qt::AlignVCenter, QString::number(page_));
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    QFont font_;
    QFont bold_;
    double lineHeight_ = 0;
    double padding_ = 0;
    double width_ = 0;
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

std::optional<std::string> QtPdfPrintout::RenderPdf(const TablePrintout& printout) {
    QProgressDialog progress("Exporting the table to PDF...", "Cancel", 0,
                             static_cast<int>(printout.rows.size() + printout.findings.size()),
                             parent_);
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
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QPainter painter(&writer);
        PageWriter pages(writer, painter);
        pages.Heading(ToQString(printout.title), 14);
        pages.Line(ToQString(printout.date));
        if (!pages.Table(Captions(printout.captions), printout.rows,
                         std::span<const double, ColumnCount>(RowColumnShares), advance)) {
            return std::nullopt;
        }
        pages.Heading("Check of the table", 11);
        if (printout.findings.empty()) {
            pages.Line("No findings.");
        } else if (!pages.Table(std::array<QString, 3>{"Row", "Column", "Finding"},
                                printout.findings, std::span<const double, 3>(FindingColumnShares),
                                advance)) {
            return std::nullopt;
        }
        pages.Finish();
    }
    return pdf.data().toStdString();
}
