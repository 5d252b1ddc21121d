/*
 * Shows CheckTable's findings for a table and options held by reference in a panel widget, the
 * same check as the dialog but with copying and stepping between findings. CheckLater restarts a
 * 150 ms single-shot timer only while the panel is visible, so changes that come together lead to
 * a single CheckNow. CheckNow stores the findings, hands their rows to the FindingListView and
 * keeps the selection at its position. The Copy button and the view's copy action both produce
 * FindingsAsText of the stored findings. Activating a row, or GoToAdjacentFinding, emits goToCell
 * with a finding's row and column.
 */
#include "TableCheckPanel.h"

#include "check/FindingList.h"
#include "FindingListView.h"
#include "QtServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TableCheckPanel::TableCheckPanel(const MappingTable& table, const EditOptions& options,
                                 QWidget* parent)
    : QWidget(parent), table_(table), options_(options), summary_(new QLabel(this)),
      list_(new FindingListView(
          {"Row", "Column", "Finding"}, [this] { return ToQString(FindingsAsText(findings_)); },
          this)),
      pending_(new QTimer(this)) {
    setObjectName("TableCheckPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    summary_->setObjectName("TableCheckSummary");
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    list_->setObjectName("TableFindings");
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton("&Copy", this);
    copy->setObjectName("CopyFindings");
    copy->setToolTip("Copies the whole list, tab-separated, to the clipboard (Ctrl+C)");
    buttons->addWidget(copy);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, list_, &FindingListView::CopyAll);

    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        // An item not in the list gives -1, which as a size_t fails the bound test below.
        const auto at = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
        if (item && at < findings_.size()) {
            emit goToCell(findings_[at].row, findings_[at].column);
        }
    });
    pending_->setSingleShot(true);
    pending_->setInterval(150);
    connect(pending_, &QTimer::timeout, this, [this] { CheckNow(); });
    setMinimumWidth(260);
}

void TableCheckPanel::CheckLater() {
    // While hidden nothing is scheduled; the list stays stale until CheckNow runs.
    if (isVisible()) {
        pending_->start();
    }
}

void TableCheckPanel::CheckNow() {
    pending_->stop();
    findings_ = CheckTable(table_, options_);
    const int current = list_->currentIndex().row();
    QList<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(findings_.size()));
    for (const TableFinding& finding : findings_) {
        rows.append({QString::number(finding.row),
                     QString::fromLatin1(FindingColumnCaption(finding)),
                     ToQString(FindingText(finding))});
    }
    list_->SetRows(rows);
    if (!rows.isEmpty()) {
        // Same position as before, clamped: row 7 with five findings selects row 4, and no current
        // row (-1) selects row 0.
        list_->setCurrentItem(list_->topLevelItem(std::clamp(current, 0, int(rows.size()) - 1)));
    }
    summary_->setText(findings_.empty()
                          ? QString("No findings: the table can be saved and has no "
                                    "duplicate addresses or variables.")
                          : ToQString(CountOfFindings(findings_.size())) +
                                ". Enter or a double-click goes to the cell; F8 and Shift+F8 "
                                "go to the next and the previous one from the grid.");
}

void TableCheckPanel::GoToAdjacentFinding(int row, int column, bool forward) {
    // AdjacentFinding wraps around the ends; the list row is selected before goToCell moves the
    // grid, so both show the same finding.
    if (const auto at = AdjacentFinding(findings_, row, column, forward)) {
        list_->setCurrentItem(list_->topLevelItem(static_cast<int>(*at)));
        emit goToCell(findings_[*at].row, findings_[*at].column);
    }
}
