#include "PdfPrintout.h"

#include "QtServices.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

std::string QtPdfPrintout::RenderPdf(const std::string& title, const std::string& html) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(ToQString(title));
        writer.setCreator("Marvane Tabrix");
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        QFont font("DejaVu Sans");
        font.setPointSize(8);
        document.setDefaultFont(font);
        document.setHtml(ToQString(html));
        // Without a page size of its own the document is laid out on the writer's pages,
        // each with its number at the foot.
        document.print(&writer);
    }
    return pdf.data().toStdString();
}
