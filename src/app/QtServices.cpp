/*
 * Implements the Qt side of the message box, clipboard, file dialog and colour dialog services.
 * Each modal dialog here holds a ReturnFocusAfterDialog while it runs, so the parent window is
 * activated again once it closes. Message boxes and notices get a CopyMessageText filter that puts
 * their caption and text on the clipboard on Ctrl+C. Every file dialog goes through RunFileDialog;
 * the dialogs of other formats take their filters and default suffix from FiltersOf and, once
 * KeepFoldersIn has set a DialogFolders store, start in its folder and record each chosen path.
 * Colours convert between TColor's 0x00BBGGRR layout and QColor.
 */
#include "QtServices.h"

#include "services/DisplayText.h"
#include "services/TabrixError.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The default filters of RunFileDialog, used by the project's own open and save dialogs; the first
// one is selected when the dialog opens.
const QStringList ProjectFilters = {"XML Files (*.xml)", "All Files (*)"};

// Ctrl+C in a message box copies its caption and text, on Linux as Windows' own boxes do
// there: a message can go into an e-mail or a ticket whole.
class CopyMessageText : public QObject {
  public:
    // The box is the filter's Qt parent, so the filter is deleted together with the box, and the
    // callers' bare new needs no delete.
    explicit CopyMessageText(QMessageBox* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // Returning true consumes the copy key so the box does nothing more with it; every other
        // event goes on to the box.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            // For example, caption "Save" and text "Disk full" put "Save", an empty line and "Disk
            // full" on the clipboard.
            QGuiApplication::clipboard()->setText(box_->windowTitle() + "\n\n" + box_->text());
            return true;
        }
        return false;
    }

  private:
    QMessageBox* box_;
};

struct OtherFileFilters {
    // The default suffix handed to the dialog; empty means no suffix is appended.
    const char* suffix;
    QStringList filters;
};

OtherFileFilters FiltersOf(OtherFile kind) {
    switch (kind) {
    case OtherFile::GroupAddressExport:
        // Three extensions are accepted here, so no single default suffix is given.
        return {"", {"Group-address exports (*.csv *.txt *.xml)", "All Files (*)"}};
    case OtherFile::TableCsv:
        return {"csv", {"CSV Files (*.csv)", "Text Files (*.txt)", "All Files (*)"}};
    case OtherFile::TablePdf:
        return {"pdf", {"PDF Files (*.pdf)", "All Files (*)"}};
    }
    // Reached only for a kind value that none of the cases above matches.
    return {"", {"All Files (*)"}};
}

// A dialog of another format names its command, starts in its folder and proposes a
// name; the project's own dialogs keep the system's titles and folder.
struct DialogStart {
    QString title;
    QString folder;
    QString proposedName;
};

std::optional<std::string> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                         const QString& defaultSuffix,
                                         const QStringList& filters = ProjectFilters,
                                         const DialogStart& start = {}) {
    // Declared before the dialog, so it is destroyed after it: the window is activated only once
    // the dialog is gone.
    const ReturnFocusAfterDialog focus(parent);
    QFileDialog dialog(parent, start.title, start.folder);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(filters);
    // Needs a non-empty list, since front() of an empty one is undefined; every caller passes at
    // least one filter.
    dialog.selectNameFilter(filters.front());
    // A typed name without an extension gets this one, e.g. "plan" in the project save dialog
    // becomes "plan.xml".
    dialog.setDefaultSuffix(defaultSuffix);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // The proposed name is used only when saving; an open dialog ignores it.
        if (!start.proposedName.isEmpty()) {
            dialog.selectFile(start.proposedName);
        }
        dialog.setFileMode(QFileDialog::AnyFile);
        // The file is replaced without a question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    // Cancelling, closing or accepting with nothing selected all give no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToUtf8(dialog.selectedFiles().front());
}

} // namespace

ReturnFocusAfterDialog::~ReturnFocusAfterDialog() {
    // A null window is skipped, and a hidden one is not brought forward.
    if (window_ && window_->isVisible()) {
        window_->activateWindow();
    }
}

int QtMessageBox::MessageBox(const std::string& text, const std::string& caption, int flags) {
    const ReturnFocusAfterDialog focus(parent_);
    QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(ShortenForDisplay(text)),
                    QMessageBox::NoButton, parent_);
    // Owned by the box, so it ends with the box at the end of this method.
    new CopyMessageText(&box);
    if (flags == MbYesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (flags == MbYesNoDefaultNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Any flags other than the two question kinds are a plain notice, answered with OK whatever
    // closed the box.
    if (flags != MbYesNoCancel && flags != MbYesNoDefaultNo) {
        return IdOk;
    }
    if (clicked == box.button(QMessageBox::Yes)) {
        return IdYes;
    }
    if (clicked == box.button(QMessageBox::No)) {
        return IdNo;
    }
    // Cancel, Escape or the box closed: for a Yes/No question, No.
    return flags == MbYesNoDefaultNo ? IdNo : IdCancel;
}

void QtMessageBox::ShowNotice(const std::string& text, const std::string& caption) {
    // Non-modal and returned from at once, so it takes no ReturnFocusAfterDialog; WA_DeleteOnClose
    // frees the heap box when it is closed.
    auto* box = new QMessageBox(QMessageBox::NoIcon, ToQString(caption),
                                ToQString(ShortenForDisplay(text)), QMessageBox::Ok, parent_);
    box->setObjectName("Notice");
    new CopyMessageText(box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

std::string QtClipboard::GetText() {
    return ToUtf8(QGuiApplication::clipboard()->text());
}

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

std::optional<std::string> QtFileDialogs::GetOpenFileName() {
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, "ext");
}

std::optional<std::string> QtFileDialogs::RunOther(QFileDialog::AcceptMode mode, OtherFile kind,
                                                   const FileDialogSetup& setup) {
    const OtherFileFilters of = FiltersOf(kind);
    // The start folder comes from the remembered folders when a store was set, and otherwise from
    // the document's folder.
    const DialogStart start{ToQString(setup.title),
                            ToQString(folders_ ? folders_->StartFolder(kind, setup.documentFolder)
                                               : setup.documentFolder),
                            ToQString(setup.proposedName)};
    std::optional<std::string> chosen = RunFileDialog(parent_, mode, of.suffix, of.filters, start);
    // Only a chosen file is remembered; cancelling leaves the stored folder as it was.
    if (chosen && folders_) {
        folders_->Remember(kind, *chosen);
    }
    return chosen;
}

std::optional<std::string> QtFileDialogs::GetOtherOpenFileName(OtherFile kind,
                                                               const FileDialogSetup& setup) {
    return RunOther(QFileDialog::AcceptOpen, kind, setup);
}

std::optional<std::string> QtFileDialogs::GetOtherSaveFileName(OtherFile kind,
                                                               const FileDialogSetup& setup) {
    return RunOther(QFileDialog::AcceptSave, kind, setup);
}

std::optional<std::string> QtFileDialogs::GetSaveFileName() {
    return RunFileDialog(parent_, QFileDialog::AcceptSave, "xml");
}

std::optional<TColor> QtColourDialog::ChooseColour(TColor initial) {
    const ReturnFocusAfterDialog focus(parent_);
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent_);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return FromQColor(chosen);
}

QColor ToQColor(TColor colour) {
    // Red sits in the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

TColor FromQColor(const QColor& colour) {
    // The inverse of ToQColor; alpha is dropped, so only the three 8-bit channels come back.
    return static_cast<TColor>(colour.red()) | (static_cast<TColor>(colour.green()) << 8) |
           (static_cast<TColor>(colour.blue()) << 16);
}
