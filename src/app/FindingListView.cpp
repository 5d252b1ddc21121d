#include "FindingListView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The last column's rows as high as their text wrapped at the column's width: the tree
// view itself measures a row's text without a width to wrap at. The other columns end a
// text too long for them with an ellipsis.
class WrappedLastColumn : public QStyledItemDelegate {
  public:
    explicit WrappedLastColumn(QTreeWidget* list) : QStyledItemDelegate(list), list_(list) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != list_->columnCount() - 1) {
            option->textElideMode = Qt::ElideRight;
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int last = list_->columnCount() - 1;
        if (index.column() != last) {
            return size;
        }
        constexpr int Margins = 16; // the item's text margins on both sides, and some air
        const int width = std::max(40, list_->header()->sectionSize(last) - Margins);
        const QRect wrapped = option.fontMetrics.boundingRect(
            QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, index.data().toString());
        size.setHeight(std::max(size.height(), wrapped.height() + 4));
        return size;
    }

  private:
    QTreeWidget* list_;
};

} // namespace

FindingListView::FindingListView(const QStringList& headers, std::function<QString()> copyText,
                                 QWidget* parent)
    : QTreeWidget(parent), copyText_(std::move(copyText)) {
    setRootIsDecorated(false);
    setWordWrap(true);
    setUniformRowHeights(false);
    setTextElideMode(Qt::ElideNone);
    setHeaderLabels(headers);
    setItemDelegate(new WrappedLastColumn(this));
    header()->setStretchLastSection(true);
    // Row heights follow the last column's width: the view measures wrapped text only when
    // it lays out its items.
    connect(header(), &QHeaderView::sectionResized, this, [this] { doItemsLayout(); });
}

void FindingListView::SetRows(const QList<QStringList>& rows) {
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& row : rows) {
        items.append(new QTreeWidgetItem(row));
    }
    addTopLevelItems(items);
    // The columns before the last sized to their text, but none so wide that the reasons
    // are squeezed: a long name is cut with an ellipsis instead.
    const int widest = fontMetrics().averageCharWidth() * 40;
    for (int column = 0; column + 1 < columnCount(); ++column) {
        resizeColumnToContents(column);
        setColumnWidth(column, std::min(columnWidth(column), widest));
    }
}

int FindingListView::HeightForRows(int rows) const {
    const int row = fontMetrics().height() + 6;
    return header()->sizeHint().height() + rows * row + 2 * frameWidth();
}

void FindingListView::KeepRowsInView(int rows) {
    rowsInView_ = rows;
    setMinimumHeight(HeightForRows(rows));
    updateGeometry();
}

QSize FindingListView::sizeHint() const {
    QSize size = QTreeWidget::sizeHint();
    if (rowsInView_ > 0) {
        size.setHeight(HeightForRows(rowsInView_));
    }
    return size;
}

void FindingListView::CopyAll() const {
    QGuiApplication::clipboard()->setText(copyText_());
}

bool FindingListView::event(QEvent* event) {
    // Ctrl+C is claimed before a window's Edit > Copy, which would copy the grid's cells,
    // takes it as its shortcut.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void FindingListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyAll();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
