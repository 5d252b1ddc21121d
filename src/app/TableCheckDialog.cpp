/*
 * Shows a non-modal dialog listing CheckTable's findings for a table and options held by
 * reference, which must outlive the dialog. CheckLater restarts a 150 ms single-shot timer only
 * while the dialog is visible, so a burst of edits leads to a single CheckNow after the last one.
 * CheckNow stops the timer, runs the check again, rebuilds the list while keeping the selection at
 * its position, and updates the summary. Activating a row emits goToCell with that finding's row
 * and column.
 */
#include "TableCheckDialog.h"

#include "QtServices.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TableCheckDialog::TableCheckDialog(const MappingTable& table, const EditOptions& options,
                                   QWidget* parent)
    : QDialog(parent), table_(table), options_(options), summary_(new QLabel(this)),
      list_(new QTreeWidget(this)), pending_(new QTimer(this)) {
    setObjectName("TableCheckDialog");
    setWindowTitle("Check table");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    list_->setObjectName("TableFindings");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({"Row", "Column", "Finding"});
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 48);
    list_->setColumnWidth(1, 130);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    const auto goTo = [this](QTreeWidgetItem* item) {
        // An item not in the list gives -1, which as a size_t is too large to pass the bound test
        // below.
        const auto at = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
        if (item && at < findings_.size()) {
            emit goToCell(findings_[at].row, findings_[at].column);
        }
    };
    connect(list_, &QTreeWidget::itemActivated, this,
            [goTo](QTreeWidgetItem* item, int) { goTo(item); });
    pending_->setSingleShot(true);
    pending_->setInterval(150);
    connect(pending_, &QTimer::timeout, this, [this] { CheckNow(); });
    resize(640, 320);
}

void TableCheckDialog::CheckLater() {
    // While hidden nothing is scheduled, so the list stays as it was until CheckNow runs.
    if (isVisible()) {
        pending_->start();
    }
}

void TableCheckDialog::CheckNow() {
    pending_->stop();
    findings_ = CheckTable(table_, options_);
    // Read before clear() empties the list; -1 when no row is current.
    const int current = list_->currentIndex().row();
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(findings_.size()));
    for (const TableFinding& finding : findings_) {
        items.append(new QTreeWidgetItem(
            {QString::number(finding.row),
             QString::fromLatin1(finding.column == ColRowNumber ? "Row"
                                                                : ColumnHeaders[finding.column]),
             ToQString(finding.reason)}));
    }
    list_->addTopLevelItems(items);
    if (!items.isEmpty()) {
        // Keeps the selection at the same position: row 7 with five findings left selects row 4,
        // and no current row (-1) selects row 0.
        list_->setCurrentItem(items.value(std::clamp(current, 0, int(items.size()) - 1)));
    }
    summary_->setText(
        findings_.empty()
            ? QString("No findings: the table can be saved and has no "
                      "duplicate addresses or variables.")
            : QString("%1 findings. Double-click one to go to its cell.").arg(findings_.size()));
}
