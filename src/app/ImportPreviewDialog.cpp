#include "ImportPreviewDialog.h"

#include "FindingsReport.h"
#include "ImportPreviewModel.h"
#include "QtServices.h"
#include "services/DisplayText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

ImportPreviewDialog::ImportPreviewDialog(const std::string& path, const GroupAddressImport& import,
                                         const ImportPreview& preview, QWidget* parent)
    : QDialog(parent), path_(path), tally_(preview.tally),
      model_(new ImportPreviewModel(preview.rows, this)), summary_(new QLabel(this)),
      report_(new FindingsReport(import.findings, this)) {
    setObjectName("ImportPreviewDialog");
    setWindowTitle("Import group addresses");
    auto* layout = new QVBoxLayout(this);
    summary_->setObjectName("ImportSummary");
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto* rows = new QTableView(this);
    rows->setObjectName("ImportRows");
    rows->setModel(model_);
    rows->verticalHeader()->hide();
    rows->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->horizontalHeader()->setStretchLastSection(true);
    // Sized to their text (the header measures the first thousand rows at most); a long
    // name is not let to push the notes out of sight.
    rows->resizeColumnsToContents();
    rows->setColumnWidth(ImportPreviewModel::ColumnName,
                         std::min(rows->columnWidth(ImportPreviewModel::ColumnName),
                                  fontMetrics().averageCharWidth() * 40));

    // The rows above, the findings below; the user moves the line between them.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("ImportSplitter");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(rows);
    splitter->addWidget(report_);
    // The findings keep the height they ask for; the rows take what the dialog has more.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter, 1);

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
    connect(model_, &ImportPreviewModel::checkedCountChanged, this, [this] { TickedChanged(); });
    TickedChanged();
    resize(860, import.findings.empty() ? 480 : 640);
    rows->setFocus();
}

std::vector<ImportCandidate> ImportPreviewDialog::CheckedRows() const {
    return model_->CheckedRows();
}

void ImportPreviewDialog::TickedChanged() {
    const auto ticked = static_cast<std::size_t>(model_->CheckedCount());
    summary_->setText(ToQString(ImportPreviewSummary(path_, tally_, ticked)));
    importButton_->setText("&Import " + ToQString(CountOf(ticked, "row", "rows")));
    importButton_->setEnabled(CanImportTicked(tally_, ticked));
}

std::optional<std::vector<ImportCandidate>>
QtImportPreview::ChooseImportRows(const std::string& path, const GroupAddressImport& import,
                                  const ImportPreview& preview) {
    const ReturnFocusAfterDialog focus(parent_);
    ImportPreviewDialog dialog(path, import, preview, parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.CheckedRows();
}
