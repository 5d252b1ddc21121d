/*
 * Presents the edit context's table as a flat Qt table model and relays the table's change notices
 * as Qt model signals. Table row 0 holds the captions and becomes the horizontal header, so model
 * row r is table row r + 1, and every index goes through TableRow or IndexOf. The model registers
 * itself as the table's observer for its lifetime; each about-to notice opens a begin call that
 * the matching done notice closes. Edits never write the typed text: ValidateCell stores it,
 * inside a history step, and the outcome is announced through valueRefused or valueAccepted.
 */
#include "GridModel.h"

#include "model/CellEditors.h"
#include "model/CellValidation.h"
#include "model/SpareRow.h"
#include "QtServices.h"
#include "services/DisplayText.h"
#include "settings/CellColouring.h"

#include <QApplication>

#include <algorithm>
#include <QFont>
#include <QPalette>

namespace {} // namespace

Qt::Alignment MainGridGetAlignment(int /*row*/, int column) {
    return column == ColRowNumber ? Qt::AlignRight : Qt::Alignment();
}

bool MainGridColumnSize(int column) {
    return column != ColRowNumber;
}

void GridModel::SetFixedCellFont(const QFont& font) {
    fixedCellFont_ = font;
    // The font is copied and made bold, so the plain font given never shows in the fixed cells.
    fixedCellFont_.setBold(true);
}

QFont GridModel::FixedCellFont() const {
    return fixedCellFont_;
}

GridModel::GridModel(EditContext& context, const SettingsStore& settings, QObject* parent)
    : QAbstractTableModel(parent), context_(context), settings_(settings) {
    SetFixedCellFont(QApplication::font());
    // From here on the table reports its changes to this model; the destructor unsets it so the
    // table stops calling a model that is gone.
    context_.table.SetObserver(this);
}

GridModel::~GridModel() {
    context_.table.SetObserver(nullptr);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // The caption row is not a model row: a table of 5 rows gives 4 model rows. A valid parent has
    // no children, the model being flat.
    return parent.isValid() ? 0 : context_.table.GetRowCountEx() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int row = TableRow(index);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A cell shows no more than fits on a screen: a name of megabytes would otherwise be
        // converted and laid out whole at every paint.
        return ToQString(
            ShortenForDisplay(context_.table.GetCellEx(column, row), MaxShownValueBytes));
    case Qt::EditRole:
        // Unlike the display text, the edit text is the whole value, so an editor opens on all of
        // it.
        return ToQString(context_.table.GetCellEx(column, row));
    case Qt::BackgroundRole:
        // A colour from the settings comes first, even in the row-number column; only without one
        // does that column take the button colour.
        if (auto colour = MainGridGetCellColor(context_.table, settings_, row, column)) {
            return ToQColor(*colour);
        }
        // The row-number column looks like the fixed cells of a grid.
        if (column == ColRowNumber) {
            return QApplication::palette().button();
        }
        return {};
    case Qt::TextAlignmentRole:
        // Only row numbers get an alignment; other cells return nothing and the view uses its
        // default.
        if (const Qt::Alignment horizontal = MainGridGetAlignment(row, column)) {
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        return {};
    case Qt::FontRole:
        if (column == ColRowNumber) {
            return FixedCellFont();
        }
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The captions are fixed cells, bold like the row numbers: the header view paints with
    // the font given here, not with its own.
    if (role == Qt::FontRole && orientation == Qt::Horizontal) {
        return FixedCellFont();
    }
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Horizontal) {
        return ToQString(context_.table.GetCellEx(section, 0));
    }
    // The vertical header shows the table row: section 0 shows 1.
    return section + 1;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Row numbers are not part of a selection; a click on one selects its row.
    if (index.column() == ColRowNumber) {
        return Qt::ItemIsEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Whether a cell can be edited is asked of the table at each call, so it follows the table's
    // content as it changes.
    if (MainGridCanEditCell(context_.table, TableRow(index), index.column())) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // The step stays open until setData returns, so whatever ValidateCell stores falls into that
    // one history step.
    const HistoryStep step(history_, "Edit");
    const CellVerdict verdict =
        ValidateCell(context_, index.column(), TableRow(index), ToUtf8(value.toString()));
    if (!verdict.accepted) {
        emit valueRefused(index, ToQString(verdict.reason));
        return false;
    }
    emit valueAccepted(index);
    return true;
}

void GridModel::PickFromList(const QModelIndex& index, const QString& label) {
    if (!index.isValid()) {
        return;
    }
    // This step is opened before the pick is stored, so it covers both the stored pick and the
    // validation that setData then runs.
    const HistoryStep step(history_, "Edit");
    MainGridComboChange(context_.table, index.column(), TableRow(index), ToUtf8(label));
    setData(index, label, Qt::EditRole);
}

void GridModel::RowsAboutToBeInserted(int first, int count) {
    // Table rows count from 1 and model rows from 0: inserting 2 rows at table row 5 announces
    // model rows 4 to 5.
    beginInsertRows(QModelIndex(), first - 1, first + count - 2);
}

void GridModel::RowsInserted() {
    endInsertRows();
}

void GridModel::RowsAboutToBeRemoved(int first, int count) {
    // Removing 3 rows at table row 2 announces model rows 1 to 3; RowsRemoved must follow to close
    // it.
    beginRemoveRows(QModelIndex(), first - 1, first + count - 2);
}

void GridModel::RowsRemoved() {
    endRemoveRows();
}

void GridModel::AboutToReset() {
    beginResetModel();
}

void GridModel::ResetDone() {
    endResetModel();
}

void GridModel::CellsChanged(int left, int top, int right, int bottom) {
    // The caption row and rows past the end are cut off: a change over rows 0 to 10 in a table of
    // 6 rows reports rows 1 to 5. A change to the captions alone leaves an empty range and emits
    // nothing.
    top = std::max(top, 1);
    bottom = std::min(bottom, context_.table.GetRowCountEx() - 1);
    if (top > bottom) {
        return;
    }
    emit dataChanged(IndexOf(left, top), IndexOf(right, bottom));
}

void GridModel::SelectionChanged() {
    emit tableSelectionChanged();
}

int GridModel::LastDataRow() const {
    const int spare = SpareRow(context_.table, context_.options);
    // SpareRow gives 0 when there is none. With a spare row at 7 the last data row is 6; with none
    // and 10 table rows it is 9; it never drops below 1.
    return std::max(1, (spare != 0 ? spare : context_.table.GetRowCountEx()) - 1);
}
