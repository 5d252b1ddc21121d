#include "FindingsReport.h"

#include "project/SafeFile.h"
#include "QtServices.h"
#include "services/TabrixError.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FindingsReport::FindingsReport(const std::vector<ImportFinding>& findings, QWidget* parent)
    : QWidget(parent), report_(ToQString(FormatFindingsReport(findings))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Findings (line, grade, address, name, reason):", this));
    auto* list = new QPlainTextEdit(report_, this);
    list->setObjectName("ImportFindings");
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(list, 1);
    setVisible(!findings.empty());
}

void FindingsReport::AddButtons(QDialogButtonBox& buttons) {
    auto* copy = buttons.addButton("&Copy report", QDialogButtonBox::ActionRole);
    auto* save = buttons.addButton("&Save report...", QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(report_); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
}

void FindingsReport::Save() {
    const QString path = QFileDialog::getSaveFileName(this, "Save report", QString(),
                                                      "Text Files (*.txt);;All Files (*)");
    if (path.isEmpty()) {
        return;
    }
    try {
        ReplaceFileContents(ToUtf8(path), ToUtf8(report_));
    } catch (const TabrixError& error) {
        QMessageBox::warning(
            this, "Save report",
            QString("Unable to save the report to %1: %2").arg(path, error.what()));
    }
}
