/*
 * Fills the window's status bar with one stretching label for the current cell and three permanent
 * labels for the selection, the row count and the problems. Each timer timeout asks ChecksLive
 * whether this table is checked live, and otherwise clears the findings and passes
 * DescribeTableStatus a null list in their place. CurrentCellMoved only stores the cell and
 * redraws. The constructor schedules the first check.
 */
#include "TableStatusBar.h"

#include "check/TableStatus.h"
#include "QtServices.h"

#include <QLabel>
#include <QTimer>

TableStatusBar::TableStatusBar(const MappingTable& table, const EditOptions& options,
                               QWidget* parent)
    : QStatusBar(parent), table_(table), options_(options), cell_(new QLabel(this)),
      rows_(new QLabel(this)), selection_(new QLabel(this)), problems_(new QLabel(this)),
      pending_(new QTimer(this)) {
    setObjectName("TableStatusBar");
    cell_->setObjectName("StatusCell");
    rows_->setObjectName("StatusRows");
    selection_->setObjectName("StatusSelection");
    problems_->setObjectName("StatusProblems");
    addWidget(cell_, 1);
    // Permanent widgets are placed left to right in this order.
    for (QLabel* label : {selection_, rows_, problems_}) {
        label->setContentsMargins(8, 0, 8, 0);
        addPermanentWidget(label);
    }
    pending_->setSingleShot(true);
    pending_->setInterval(150);
    connect(pending_, &QTimer::timeout, this, [this] {
        checked_ = ChecksLive(table_);
        findings_ = checked_ ? CheckTable(table_, options_) : std::vector<TableFinding>{};
        Show();
    });
    CheckLater();
}

void TableStatusBar::CheckLater() {
    pending_->start();
}

void TableStatusBar::CurrentCellMoved(int row, int column) {
    row_ = row;
    column_ = column;
    Show();
}

void TableStatusBar::Show() {
    const TableStatus status =
        DescribeTableStatus(table_, options_, checked_ ? &findings_ : nullptr, row_, column_);
    cell_->setText(ToQString(status.cell));
    rows_->setText(ToQString(status.rows));
    selection_->setText(ToQString(status.selection));
    // An empty selection text hides its label, so its margins leave no gap.
    selection_->setVisible(!status.selection.empty());
    problems_->setText(ToQString(status.problems));
}
