/*
 * Shows an import before it happens: a summary, the candidate rows with their ticks, the findings
 * under a movable divider, the defaults for new rows, and the buttons. Each change of ticks comes
 * back as checkedCountChanged, and TickedChanged then rewrites the summary and the Import button's
 * caption and state from the tally and the ticked count. DefaultsBox creates the widgets that
 * Choice reads, so Choice is only valid once the constructor has run.
 * QtImportPreview::ChooseImportRows runs the dialog modally and reads Choice only when Import was
 * pressed.
 */
#include "ImportPreviewDialog.h"

#include "FindingsReport.h"
#include "ImportPreviewModel.h"
#include "model/Columns.h"
#include "QtServices.h"
#include "services/DisplayText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The model, summary and report are children of the dialog, built before the body uses them, and
// go with it when it is destroyed.
ImportPreviewDialog::ImportPreviewDialog(const std::string& path, const GroupAddressImport& import,
                                         const ImportPreview& preview, QWidget* parent)
    : QDialog(parent), path_(path), tally_(preview.tally),
      model_(new ImportPreviewModel(preview.rows, this)), summary_(new QLabel(this)),
      report_(new FindingsReport(import.findings, this)) {
    setObjectName("ImportPreviewDialog");
    setWindowTitle("Import group addresses");
    auto* layout = new QVBoxLayout(this);
    summary_->setObjectName("ImportSummary");
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto* rows = new QTableView(this);
    rows->setObjectName("ImportRows");
    rows->setModel(model_);
    rows->verticalHeader()->hide();
    // Rows are one text line high plus 6 pixels, following the dialog's font.
    rows->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->horizontalHeader()->setStretchLastSection(true);
    // Sized to their text (the header measures the first thousand rows at most); a long
    // name is not let to push the notes out of sight.
    rows->resizeColumnsToContents();
    // The name column keeps its measured width up to 40 average characters; a wider one is cut
    // back to that.
    rows->setColumnWidth(ImportPreviewModel::ColumnName,
                         std::min(rows->columnWidth(ImportPreviewModel::ColumnName),
                                  fontMetrics().averageCharWidth() * 40));

    // The rows above, the findings below; the user moves the line between them.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("ImportSplitter");
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(rows);
    splitter->addWidget(report_);
    // The findings keep the height they ask for; the rows take what the dialog has more.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter, 1);

    layout->addWidget(DefaultsBox(preview.defaults));

    auto* buttons = new QDialogButtonBox(this);
    auto* tickAll = buttons->addButton("Tick &all", QDialogButtonBox::ActionRole);
    auto* tickNone = buttons->addButton("Tick &none", QDialogButtonBox::ActionRole);
    // The report's Copy and Save buttons join this box, so the dialog has a single row of buttons.
    report_->AddButtons(*buttons);
    importButton_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    importButton_->setObjectName("ImportButton");
    buttons->addButton(QDialogButtonBox::Cancel);
    // Enter presses Import.
    importButton_->setDefault(true);
    layout->addWidget(buttons);

    connect(tickAll, &QPushButton::clicked, this, [this] { model_->CheckAll(true); });
    connect(tickNone, &QPushButton::clicked, this, [this] { model_->CheckAll(false); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(model_, &ImportPreviewModel::checkedCountChanged, this, [this] { TickedChanged(); });
    // Run once here so the summary and the Import button show the ticks the preview starts with,
    // before any change.
    TickedChanged();
    // The dialog is taller when there are findings, to give the report room; without them the
    // report hides itself.
    resize(860, import.findings.empty() ? 480 : 640);
    rows->setFocus();
}

QGroupBox* ImportPreviewDialog::DefaultsBox(const ImportDefaults& defaults) {
    auto* box = new QGroupBox("New rows", this);
    auto* row = new QHBoxLayout(box);
    numberIndexes_ = new QCheckBox("Number inde&xes from", box);
    numberIndexes_->setObjectName("NumberIndexes");
    numberIndexes_->setChecked(defaults.numberIndexes);
    firstIndex_ = new QSpinBox(box);
    firstIndex_->setObjectName("FirstIndex");
    firstIndex_->setRange(MinVariableIndex, MaxVariableIndex);
    firstIndex_->setValue(defaults.firstIndex);
    // The spin box starts enabled only if numbering is ticked; the toggle below keeps it in step
    // after that.
    firstIndex_->setEnabled(defaults.numberIndexes);
    connect(numberIndexes_, &QCheckBox::toggled, firstIndex_, &QSpinBox::setEnabled);
    kroFromType_ = new QCheckBox("COIL/REG from the t&ype", box);
    kroFromType_->setObjectName("KroFromType");
    kroFromType_->setChecked(defaults.kroFromType);
    ruleNone_ = new QCheckBox("&Rule: None", box);
    ruleNone_->setObjectName("RuleNone");
    ruleNone_->setChecked(defaults.ruleNone);
    direction_ = new QComboBox(box);
    direction_->setObjectName("Direction");
    direction_->addItems({"(left empty)", "IN", "OUT"});
    // findText gives -1 for a default that matches no item, an empty one say, and max turns that
    // into the "(left empty)" item.
    direction_->setCurrentIndex(std::max(0, direction_->findText(ToQString(defaults.direction))));
    auto* directionLabel = new QLabel("&Direction:", box);
    directionLabel->setBuddy(direction_);
    row->addWidget(numberIndexes_);
    row->addWidget(firstIndex_);
    row->addSpacing(12);
    row->addWidget(kroFromType_);
    row->addSpacing(12);
    row->addWidget(ruleNone_);
    row->addSpacing(12);
    row->addWidget(directionLabel);
    row->addWidget(direction_);
    row->addStretch(1);
    return box;
}

ImportChoice ImportPreviewDialog::Choice() const {
    ImportDefaults defaults;
    defaults.numberIndexes = numberIndexes_->isChecked();
    defaults.firstIndex = firstIndex_->value();
    defaults.kroFromType = kroFromType_->isChecked();
    defaults.ruleNone = ruleNone_->isChecked();
    // The first item stands for no direction, so it is returned as an empty string, not as its
    // caption.
    defaults.direction = direction_->currentIndex() == 0 ? "" : ToUtf8(direction_->currentText());
    // Pairs the ticked rows with the defaults as the widgets show them when the dialog closes.
    return {model_->CheckedRows(), defaults};
}

void ImportPreviewDialog::TickedChanged() {
    const auto ticked = static_cast<std::size_t>(model_->CheckedCount());
    summary_->setText(ToQString(ImportPreviewSummary(path_, tally_, ticked)));
    importButton_->setText("&Import " + ToQString(CountOf(ticked, "row", "rows")));
    // CanImportTicked decides, from the tally and the ticked count, whether Import is allowed;
    // with it off, Enter does not import.
    importButton_->setEnabled(CanImportTicked(tally_, ticked));
}

std::optional<ImportChoice> QtImportPreview::ChooseImportRows(const std::string& path,
                                                              const GroupAddressImport& import,
                                                              const ImportPreview& preview) {
    // The focus guard is made before the dialog, so it is destroyed after it and returns the focus
    // once the dialog is gone.
    const ReturnFocusAfterDialog focus(parent_);
    ImportPreviewDialog dialog(path, import, preview, parent_);
    // Cancel, Escape and closing the window all give no choice; Choice is read only after Import,
    // while the dialog's widgets still exist.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}
