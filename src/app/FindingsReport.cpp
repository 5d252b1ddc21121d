/*
 * Builds the findings panel of an import: the findings are formatted once into report_, and that
 * one text is what Ctrl+C on the list, the Copy button and Save all give. The table's rows are
 * built apart from it, a row per finding, from the same fields the report uses. AddButtons reaches
 * list_, so it is called after construction, on the dialog's own button box. Save asks for a path
 * and writes report_ there, warning the user if the write fails.
 */
#include "FindingsReport.h"

#include "FindingListView.h"
#include "project/SafeFile.h"
#include "QtServices.h"
#include "services/DisplayText.h"
#include "services/TabrixError.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

FindingsReport::FindingsReport(const std::vector<ImportFinding>& findings, QWidget* parent)
    : QWidget(parent), report_(ToQString(FormatFindingsReport(findings))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(ToQString(CountOf(findings.size(), "finding", "findings")) +
                                     " (Ctrl+C copies the list):",
                                 this));
    QStringList headers;
    for (const char* column : FindingsReportColumns) {
        headers.append(QString::fromLatin1(column));
    }
    // The callback reads report_ at each copy, so Ctrl+C gives the full report, the same text as
    // the Copy button, not only the selected row.
    list_ = new FindingListView(
        headers, [this] { return report_; }, this);
    list_->setObjectName("ImportFindings");
    QList<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(findings.size()));
    for (const ImportFinding& finding : findings) {
        QStringList row;
        for (const std::string& field : FindingsReportRowOf(finding)) {
            row.append(ToQString(field));
        }
        rows.append(row);
    }
    list_->SetRows(rows);
    // Up to eight findings in view before the list scrolls.
    list_->KeepRowsInView(std::min(8, static_cast<int>(findings.size())));
    layout->addWidget(list_, 1);
    // With no findings the whole panel, count and list alike, stays out of sight.
    setVisible(!findings.empty());
}

void FindingsReport::AddButtons(QDialogButtonBox& buttons) {
    auto* copy = buttons.addButton("&Copy report", QDialogButtonBox::ActionRole);
    auto* save = buttons.addButton("&Save report...", QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, list_, &FindingListView::CopyAll);
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
}

void FindingsReport::Save() {
    const QString path = QFileDialog::getSaveFileName(this, "Save report", QString(),
                                                      "Text Files (*.txt);;All Files (*)");
    // The file dialog gives an empty path when the user cancels, and then nothing is written.
    if (path.isEmpty()) {
        return;
    }
    try {
        // The report is written as UTF-8; only a TabrixError is turned into a warning, and the
        // dialog stays open either way.
        ReplaceFileContents(ToUtf8(path), ToUtf8(report_));
    } catch (const TabrixError& error) {
        QMessageBox::warning(
            this, "Save report",
            QString("Unable to save the report to %1: %2").arg(path, error.what()));
    }
}
