#pragma once

#include "exchange/ImportFindings.h"

#include <QWidget>

class QDialogButtonBox;

// What an import found, as a read-only list under its caption, with the buttons that copy
// it to the clipboard or save it to a file; the list stays hidden while it is empty.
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
};
