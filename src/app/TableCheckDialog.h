#pragma once

#include "check/TableCheck.h"

#include <QDialog>

class QLabel;
class QTimer;
class QTreeWidget;

// Edit > Check table: the findings of the check beside the grid, a row each, kept up to
// date while the table changes. A double-click (or Enter) on a finding takes the grid to
// its cell. It never changes the table.
class TableCheckDialog : public QDialog {
    Q_OBJECT
  public:
    TableCheckDialog(const MappingTable& table, const EditOptions& options, QWidget* parent);

    // Checks again soon: changes that come together are checked once.
    void CheckLater();
    // Checks now and shows what was found.
    void CheckNow();
    const std::vector<TableFinding>& Findings() const { return findings_; }

  signals:
    void goToCell(int row, int column);

  private:
    const MappingTable& table_;
    const EditOptions& options_;
    std::vector<TableFinding> findings_;
    QLabel* summary_;
    QTreeWidget* list_;
    QTimer* pending_;
};
