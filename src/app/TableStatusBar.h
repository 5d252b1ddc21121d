#pragma once

#include "check/TableCheck.h"

#include <QStatusBar>

class QLabel;
class QTimer;

// The window's status bar: the current cell's finding on the left; the number of rows, of
// selected cells or rows, and of the table check's problems on the right. The check runs
// again soon after the table changes, once for changes that come together, on tables of
// the size it checks live.
class TableStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    TableStatusBar(const MappingTable& table, const EditOptions& options, QWidget* parent);

    void CheckLater();
    // The selection or the current cell moved: the texts follow without a new check.
    void CurrentCellMoved(int row, int column);

  private:
    void Show();

    const MappingTable& table_;
    const EditOptions& options_;
    std::vector<TableFinding> findings_;
    bool checked_ = false; // findings_ is the check of the table as it is shown
    int row_ = 1;
    int column_ = 1;
    QLabel* cell_;
    QLabel* rows_;
    QLabel* selection_;
    QLabel* problems_;
    QTimer* pending_;
};
