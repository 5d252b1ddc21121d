#include "ImportPreviewDialog.h"

#include "FindingsReport.h"
#include "ImportPreviewModel.h"
#include "QtServices.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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
      report_(new FindingsReport(import.findings, this)) {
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

    layout->addWidget(report_, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* tickAll = buttons->addButton("Tick &all", QDialogButtonBox::ActionRole);
    auto* tickNone = buttons->addButton("Tick &none", QDialogButtonBox::ActionRole);
    report_->AddButtons(*buttons);
    importButton_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    importButton_->setObjectName("ImportButton");
    buttons->addButton(QDialogButtonBox::Cancel);
    importButton_->setDefault(true);
    layout->addWidget(buttons);

    connect(tickAll, &QPushButton::clicked, this, [this] { model_->CheckAll(true); });
    connect(tickNone, &QPushButton::clicked, this, [this] { model_->CheckAll(false); });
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
