#pragma once

#include "exchange/ImportGroupAddresses.h"

#include <QDialog>

class FindingsReport;
class ImportPreviewModel;
class QLabel;
class QPushButton;

// The import dialog: the rows a file gave, to tick or untick, and the report of what it
// could not take, to copy or save. Import hands back the ticked rows.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    ImportPreviewDialog(const std::string& path, const GroupAddressImport& import,
                        const ImportPreview& preview, QWidget* parent);

    std::vector<ImportCandidate> CheckedRows() const;

  private:
    // The summary and the Import button follow the ticks.
    void TickedChanged();

    const std::string path_;
    const ImportTally tally_;
    ImportPreviewModel* model_;
    QLabel* summary_;
    QPushButton* importButton_;
    FindingsReport* report_;
};

// The dialog as the import command sees it.
class QtImportPreview : public ImportPreviewService {
  public:
    explicit QtImportPreview(QWidget* parent) : parent_(parent) {}
    std::optional<std::vector<ImportCandidate>>
    ChooseImportRows(const std::string& path, const GroupAddressImport& import,
                     const ImportPreview& preview) override;

  private:
    QWidget* parent_;
};
