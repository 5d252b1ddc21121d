#include "GridView.h"

#include "GridModel.h"
#include "model/Columns.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Ctrl+Up and Ctrl+Down go to the first and the last row of the table's data, as in a
    // spreadsheet, so that Ctrl+Shift+Down selects a column to fill.
    const auto* grid = qobject_cast<const GridModel*>(model());
    if (grid && (modifiers & Qt::ControlModifier) && (action == MoveUp || action == MoveDown) &&
        currentIndex().isValid()) {
        const int row = action == MoveUp ? 0 : grid->LastDataRow() - 1;
        return model()->index(row, std::max(currentIndex().column(), ColAddress));
    }
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || next.column() != ColRowNumber) {
        return next;
    }
    if (action == MovePrevious) {
        // Shift+Tab goes on to the last cell of the row above, and stops at the first cell.
        return next.row() > 0 ? model()->index(next.row() - 1, ColumnCount - 1) : currentIndex();
    }
    return model()->index(next.row(), ColAddress);
}

void GridView::ShowSelection(const QItemSelection& cells, const QModelIndex& current) {
    selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    // setCurrentIndex is the one public way to move the corner as well; the command it
    // asks for leaves the selection just made as it is.
    showing_ = true;
    setCurrentIndex(current);
    showing_ = false;
}

QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    if (showing_) {
        return QItemSelectionModel::NoUpdate;
    }
    // Qt leaves the selection alone on Ctrl+arrow; Ctrl+Up and Ctrl+Down here jump to the
    // end of the data and select as the arrows alone do, so that Ctrl+Shift+Down selects.
    if (event && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            (key->modifiers() & Qt::ControlModifier)) {
            const QKeyEvent plain(QEvent::KeyPress, key->key(),
                                  key->modifiers() & ~Qt::ControlModifier);
            return QTableView::selectionCommand(index, &plain);
        }
    }
    return QTableView::selectionCommand(index, event);
}

void GridView::keyboardSearch(const QString& /*search*/) {}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex pressed = indexAt(event->position().toPoint());
    const bool onNumber = event->button() == Qt::LeftButton && pressed.isValid() &&
                          pressed.column() == ColRowNumber &&
                          !(event->modifiers() & Qt::ShiftModifier);
    dragFromRow_ = onNumber ? GridModel::TableRow(pressed) : -1;
    QTableView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    if (dragFromRow_ < 0 || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    // The row under the mouse, whichever column it is over.
    const int viewRow = rowAt(event->position().toPoint().y());
    if (viewRow >= 0) {
        emit rowNumbersDragged(dragFromRow_, viewRow + 1);
    }
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    dragFromRow_ = -1;
}
