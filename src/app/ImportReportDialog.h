#pragma once

#include "exchange/TableExchange.h"

#include <QDialog>

// What an import could not take, after it: a summary and the findings, to copy or save.
class ImportReportDialog : public QDialog {
    Q_OBJECT
  public:
    ImportReportDialog(const QString& title, const QString& summary,
                       const std::vector<ImportFinding>& findings, QWidget* parent);
};

class QtImportReport : public ImportReportService {
  public:
    explicit QtImportReport(QWidget* parent) : parent_(parent) {}
    void ShowImportReport(const std::string& title, const std::string& summary,
                          const std::vector<ImportFinding>& findings) override;

  private:
    QWidget* parent_;
};
