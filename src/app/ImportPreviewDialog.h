#pragma once

#include "exchange/ImportGroupAddresses.h"

#include <QDialog>

class FindingsReport;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class ImportPreviewModel;
class QLabel;
class QPushButton;

// The import dialog: the rows a file gave, to tick or untick, the report of what it could
// not take, to copy or save, and what the new rows get on the controller side. Import
// hands back the ticked rows with those defaults.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    ImportPreviewDialog(const std::string& path, const GroupAddressImport& import,
                        const ImportPreview& preview, QWidget* parent);

    // The ticked rows and the defaults for their controller side.
    ImportChoice Choice() const;

  private:
    QGroupBox* DefaultsBox(const ImportDefaults& defaults);
    // The summary and the Import button follow the ticks.
    void TickedChanged();

    const std::string path_;
    const ImportTally tally_;
    ImportPreviewModel* model_;
    QLabel* summary_;
    QCheckBox* numberIndexes_ = nullptr;
    QSpinBox* firstIndex_ = nullptr;
    QCheckBox* kroFromType_ = nullptr;
    QCheckBox* ruleNone_ = nullptr;
    QComboBox* direction_ = nullptr;
    QPushButton* importButton_;
    FindingsReport* report_;
};

// The dialog as the import command sees it.
class QtImportPreview : public ImportPreviewService {
  public:
    explicit QtImportPreview(QWidget* parent) : parent_(parent) {}
    std::optional<ImportChoice> ChooseImportRows(const std::string& path,
                                                 const GroupAddressImport& import,
                                                 const ImportPreview& preview) override;

  private:
    QWidget* parent_;
};
