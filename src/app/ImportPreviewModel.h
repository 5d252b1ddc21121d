#pragma once

#include "exchange/ImportedRows.h"

#include <QAbstractTableModel>

#include <vector>

// The candidate rows of an import as a table: a tick box each, then the line, the
// address, name and type the row will get, and what the file's findings say of it.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { ColumnImport, ColumnLine, ColumnAddress, ColumnName, ColumnType, ColumnNotes };

    explicit ImportPreviewModel(std::vector<PreviewRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void CheckAll(bool checked);
    int CheckedCount() const;
    std::vector<ImportCandidate> CheckedRows() const;

  signals:
    void checkedCountChanged();

  private:
    std::vector<PreviewRow> rows_;
};
