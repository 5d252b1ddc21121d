/*
 * Shows, after an import, what it could not take: a word-wrapped summary above a FindingsReport
 * that gets all spare height, with the report's own buttons placed beside Close. QtImportReport is
 * the service form the import command calls; it runs the dialog modally on the stack, parented to
 * the widget it was built with.
 */
#include "ImportReportDialog.h"

#include "FindingsReport.h"
#include "QtServices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

ImportReportDialog::ImportReportDialog(const QString& title, const QString& summary,
                                       const std::vector<ImportFinding>& findings, QWidget* parent)
    : QDialog(parent) {
    setObjectName("ImportReportDialog");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(summary, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* report = new FindingsReport(findings, this);
    layout->addWidget(report, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The report puts its own buttons into the same box as Close.
    report->AddButtons(*buttons);
    // Close emits rejected, which ends the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 420);
}

void QtImportReport::ShowImportReport(const std::string& title, const std::string& summary,
                                      const std::vector<ImportFinding>& findings) {
    // The guard lives until exec returns and the dialog has closed.
    const ReturnFocusAfterDialog focus(parent_);
    ImportReportDialog dialog(ToQString(title), ToQString(summary), findings, parent_);
    dialog.exec();
}
