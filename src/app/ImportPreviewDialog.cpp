#include "ImportPreviewDialog.h"

#include "ImportPreviewModel.h"
#include "project/SafeFile.h"
#include "QtServices.h"
#include "services/TabrixError.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Summary(const std::string& path, const GroupAddressImport& import) {
    const auto errors = std::count_if(
        import.findings.begin(), import.findings.end(),
        [](const ImportFinding& finding) { return finding.grade == ImportFinding::Grade::Error; });
    const auto warnings = static_cast<long>(import.findings.size()) - errors;
    return QString("%1: %2 group addresses can be imported; %3 could not be taken, %4 want a "
                   "look. Addresses already in the table, or twice in the file, are not ticked.")
        .arg(QFileInfo(ToQString(path)).fileName())
        .arg(import.rows.size())
        .arg(errors)
        .arg(warnings);
}

} // namespace

ImportPreviewDialog::ImportPreviewDialog(const std::string& path, const GroupAddressImport& import,
                                         const std::vector<PreviewRow>& preview, QWidget* parent)
    : QDialog(parent), model_(new ImportPreviewModel(preview, this)),
      report_(ToQString(FormatFindingsReport(import.findings))) {
    setObjectName("ImportPreviewDialog");
    setWindowTitle("Import group addresses");
    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(Summary(path, import), this);
    summary->setWordWrap(true);
    layout->addWidget(summary);

    auto* rows = new QTableView(this);
    rows->setObjectName("ImportRows");
    rows->setModel(model_);
    rows->verticalHeader()->hide();
    rows->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{ImportPreviewModel::ColumnImport, 56},
                                        {ImportPreviewModel::ColumnLine, 48},
                                        {ImportPreviewModel::ColumnAddress, 72},
                                        {ImportPreviewModel::ColumnName, 200},
                                        {ImportPreviewModel::ColumnType, 110}}) {
        rows->setColumnWidth(column, width);
    }
    layout->addWidget(rows, 3);

    if (!import.findings.empty()) {
        layout->addWidget(new QLabel("Findings (line, grade, address, name, reason):", this));
        auto* findings = new QPlainTextEdit(report_, this);
        findings->setObjectName("ImportFindings");
        findings->setReadOnly(true);
        findings->setLineWrapMode(QPlainTextEdit::NoWrap);
        layout->addWidget(findings, 1);
    }

    auto* buttons = new QDialogButtonBox(this);
    auto* tickAll = buttons->addButton("Tick &all", QDialogButtonBox::ActionRole);
    auto* tickNone = buttons->addButton("Tick &none", QDialogButtonBox::ActionRole);
    auto* copy = buttons->addButton("&Copy report", QDialogButtonBox::ActionRole);
    auto* save = buttons->addButton("&Save report...", QDialogButtonBox::ActionRole);
    importButton_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    importButton_->setObjectName("ImportButton");
    buttons->addButton(QDialogButtonBox::Cancel);
    importButton_->setDefault(true);
    layout->addWidget(buttons);

    connect(tickAll, &QPushButton::clicked, this, [this] { model_->CheckAll(true); });
    connect(tickNone, &QPushButton::clicked, this, [this] { model_->CheckAll(false); });
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(report_); });
    connect(save, &QPushButton::clicked, this, [this] { SaveReport(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(model_, &ImportPreviewModel::checkedCountChanged, this,
            [this] { UpdateImportButton(); });
    UpdateImportButton();
    resize(760, 520);
    rows->setFocus();
}

std::vector<ImportCandidate> ImportPreviewDialog::CheckedRows() const {
    return model_->CheckedRows();
}

void ImportPreviewDialog::UpdateImportButton() {
    const int checked = model_->CheckedCount();
    importButton_->setText(checked == 1 ? QString("&Import 1 row")
                                        : QString("&Import %1 rows").arg(checked));
    importButton_->setEnabled(checked > 0);
}

void ImportPreviewDialog::SaveReport() {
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

std::optional<std::vector<ImportCandidate>>
QtImportPreview::ChooseImportRows(const std::string& path, const GroupAddressImport& import,
                                  const std::vector<PreviewRow>& preview) {
    const ReturnFocusAfterDialog focus(parent_);
    ImportPreviewDialog dialog(path, import, preview, parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.CheckedRows();
}
