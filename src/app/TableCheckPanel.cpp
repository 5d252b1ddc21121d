#include "TableCheckPanel.h"

#include "check/FindingList.h"
#include "QtServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int FindingColumn = 2;

// The Finding column's rows as high as their text wrapped at the column's width: the tree
// view itself measures a row's text without a width to wrap at.
class WrappedFindingDelegate : public QStyledItemDelegate {
  public:
    explicit WrappedFindingDelegate(QTreeWidget* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() != FindingColumn) {
            return size;
        }
        constexpr int Margins = 16; // the item's text margins on both sides, and some air
        const int width = std::max(40, list_->header()->sectionSize(FindingColumn) - Margins);
        const QRect wrapped = option.fontMetrics.boundingRect(
            QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, index.data().toString());
        size.setHeight(std::max(size.height(), wrapped.height() + 4));
        return size;
    }

  private:
    QTreeWidget* list_;
};

} // namespace

TableCheckPanel::TableCheckPanel(const MappingTable& table, const EditOptions& options,
                                 QWidget* parent)
    : QWidget(parent), table_(table), options_(options), summary_(new QLabel(this)),
      list_(new QTreeWidget(this)), pending_(new QTimer(this)) {
    setObjectName("TableCheckPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    summary_->setObjectName("TableCheckSummary");
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    list_->setObjectName("TableFindings");
    list_->setRootIsDecorated(false);
    // Reasons wrap onto further lines rather than being cut.
    list_->setWordWrap(true);
    list_->setUniformRowHeights(false);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHeaderLabels({"Row", "Column", "Finding"});
    list_->setItemDelegate(new WrappedFindingDelegate(list_));
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Row heights follow the Finding column's width: the view measures wrapped text only
    // when it lays out its items.
    connect(list_->header(), &QHeaderView::sectionResized, list_,
            [this] { list_->doItemsLayout(); });
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton("&Copy", this);
    copy->setObjectName("CopyFindings");
    copy->setToolTip("Copies the whole list, tab-separated, to the clipboard (Ctrl+C)");
    buttons->addWidget(copy);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, &TableCheckPanel::CopyList);
    list_->installEventFilter(this);

    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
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
    if (isVisible()) {
        pending_->start();
    }
}

void TableCheckPanel::CheckNow() {
    pending_->stop();
    findings_ = CheckTable(table_, options_);
    const int current = list_->currentIndex().row();
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(findings_.size()));
    for (const TableFinding& finding : findings_) {
        items.append(new QTreeWidgetItem({QString::number(finding.row),
                                          QString::fromLatin1(FindingColumnCaption(finding)),
                                          ToQString(FindingText(finding))}));
    }
    list_->addTopLevelItems(items);
    if (!items.isEmpty()) {
        list_->setCurrentItem(items.value(std::clamp(current, 0, int(items.size()) - 1)));
    }
    summary_->setText(findings_.empty()
                          ? QString("No findings: the table can be saved and has no "
                                    "duplicate addresses or variables.")
                          : ToQString(CountOfFindings(findings_.size())) +
                                ". Enter or a double-click goes to the cell; F8 and Shift+F8 "
                                "go to the next and the previous one from the grid.");
}

void TableCheckPanel::GoToAdjacentFinding(int row, int column, bool forward) {
    if (const auto at = AdjacentFinding(findings_, row, column, forward)) {
        list_->setCurrentItem(list_->topLevelItem(static_cast<int>(*at)));
        emit goToCell(findings_[*at].row, findings_[*at].column);
    }
}

bool TableCheckPanel::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+C in the list copies the list: the key is claimed before the window's Edit >
    // Copy, which would copy the grid's cells, takes it as its shortcut.
    if (watched == list_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                CopyList();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TableCheckPanel::CopyList() {
    QGuiApplication::clipboard()->setText(ToQString(FindingsAsText(findings_)));
}
