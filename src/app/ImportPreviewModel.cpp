/*
 * Presents the candidate rows of an import as a flat Qt table: a tick box in the Import column,
 * then the line, address, name, type and notes of each row. The model owns its rows and changes
 * only their ticks. Ticks change through setData, for one box, or CheckAll, for every box; each
 * emits dataChanged and then checkedCountChanged, so a listener can recount with CheckedCount.
 * CheckedRows hands back the ticked candidates in the order the rows were given.
 */
#include "ImportPreviewModel.h"

#include "QtServices.h"
#include "services/DisplayText.h"

#include <QBrush>

#include <algorithm>

ImportPreviewModel::ImportPreviewModel(std::vector<PreviewRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a valid parent gets zero, so views never treat the table
    // as a tree.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    // ColumnNotes is the last enumerator, so the count is its value plus one: six columns.
    return parent.isValid() ? 0 : ColumnNotes + 1;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    // The row is indexed without a range check, so the index must come from this model.
    const PreviewRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::CheckStateRole && index.column() == ColumnImport) {
        return row.checked ? Qt::Checked : Qt::Unchecked;
    }
    // The notes text turns dark red only for rows whose tableRow is above zero; other rows keep
    // the view's colour.
    if (role == Qt::ForegroundRole && index.column() == ColumnNotes && row.tableRow > 0) {
        return QBrush(Qt::darkRed);
    }
    // Display and tooltip share the same text, so a hovered cell shows the same shortened value;
    // every other role gets an empty value.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
    case ColumnLine:
        return row.candidate.line;
    case ColumnAddress:
        return ToQString(row.candidate.address);
    case ColumnName: // the name imported stays whole; the preview shows its start
        return ToQString(ShortenForDisplay(row.candidate.name, MaxShownValueBytes));
    case ColumnType:
        return ToQString(row.candidate.type);
    case ColumnNotes:
        return ToQString(ShortenForDisplay(row.notes, MaxShownValueBytes));
    default:
        return {};
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const char* const captions[] = {"Import", "Line", "Address", "Name", "Type", "Notes"};
    // The section indexes the caption array unchecked; the six captions follow the Column
    // enumeration's order.
    return QString::fromLatin1(captions[section]);
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the Import column can be ticked; every cell stays selectable.
    return index.column() == ColumnImport ? flags | Qt::ItemIsUserCheckable : flags;
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != ColumnImport) {
        return false;
    }
    // Any value but Qt::Checked unticks the row.
    rows_[static_cast<std::size_t>(index.row())].checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Sent on every tick, even one that leaves the box as it was.
    emit checkedCountChanged();
    return true;
}

void ImportPreviewModel::CheckAll(bool checked) {
    for (PreviewRow& row : rows_) {
        row.checked = checked;
    }
    // An empty table has no first or last index to report, so dataChanged is skipped;
    // checkedCountChanged is still sent.
    if (!rows_.empty()) {
        emit dataChanged(index(0, ColumnImport), index(rowCount() - 1, ColumnImport),
                         {Qt::CheckStateRole});
    }
    emit checkedCountChanged();
}

int ImportPreviewModel::CheckedCount() const {
    // Counted by scanning the rows on each call; nothing is cached.
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const PreviewRow& row) { return row.checked; }));
}

std::vector<ImportCandidate> ImportPreviewModel::CheckedRows() const {
    std::vector<ImportCandidate> checked;
    for (const PreviewRow& row : rows_) {
        if (row.checked) {
            checked.push_back(row.candidate);
        }
    }
    return checked;
}
