#pragma once

#include "exchange/ImportFindings.h"

#include <QWidget>

class FindingListView;
class QDialogButtonBox;

// What an import found, as a read-only table under its count, with the buttons that copy
// it to the clipboard or save it to a file; it stays hidden while it is empty.
class FindingsReport : public QWidget {
    Q_OBJECT
  public:
    FindingsReport(const std::vector<ImportFinding>& findings, QWidget* parent);

    // Adds "Copy report" and "Save report..." to a dialog's buttons.
    void AddButtons(QDialogButtonBox& buttons);
    const QString& Text() const { return report_; }

  private:
    void Save();

    QString report_;
    FindingListView* list_;
};
