#pragma once

#include "check/TableCheck.h"

#include <QWidget>

class QLabel;
class QTimer;
class FindingListView;

// Edit > Check table: the findings of the check, a row each, in a panel docked beside the
// grid and kept up to date while the table changes. Enter or a double-click on a finding
// takes the grid to its cell and leaves the list open; Ctrl+C and Copy put the whole list
// on the clipboard. It never changes the table.
class TableCheckPanel : public QWidget {
    Q_OBJECT
  public:
    TableCheckPanel(const MappingTable& table, const EditOptions& options, QWidget* parent);

    // Checks again soon: changes that come together are checked once.
    void CheckLater();
    // Checks now and shows what was found.
    void CheckNow();
    // F8 and Shift+F8: the finding after or before the grid's current cell, chosen in the
    // list and gone to.
    void GoToAdjacentFinding(int row, int column, bool forward);
    const std::vector<TableFinding>& Findings() const { return findings_; }

  signals:
    void goToCell(int row, int column);

  private:
    const MappingTable& table_;
    const EditOptions& options_;
    std::vector<TableFinding> findings_;
    QLabel* summary_;
    FindingListView* list_;
    QTimer* pending_;
};
