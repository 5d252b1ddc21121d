/*
 * Builds a modeless find-and-replace dialog whose buttons and F3 shortcuts only emit signals,
 * leaving the search and replace to the receiver, which answers through ShowNote. A receiver reads
 * Options and ReplaceWith when a signal arrives, so it gets the fields as they stand at that
 * moment. Open places the dialog only while it is hidden, so a spot the user dragged it to is kept
 * on later opens.
 */
#include "FindReplaceDialog.h"

#include "QtServices.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

FindReplaceDialog::FindReplaceDialog(QWidget* parent)
    : QDialog(parent), what_(new QLineEdit(this)), with_(new QLineEdit(this)),
      matchCase_(new QCheckBox("Match &case", this)),
      wholeCell_(new QCheckBox("W&hole cell", this)), note_(new QLabel(this)) {
    setObjectName("FindReplaceDialog");
    setWindowTitle(FindReplaceCaption);
    setModal(false);
    what_->setObjectName("FindWhat");
    with_->setObjectName("ReplaceWith");
    note_->setObjectName("FindNote");
    note_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow("Find &what:", what_);
    form->addRow("Re&place with:", with_);
    auto* options = new QHBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(wholeCell_);
    options->addStretch(1);
    form->addRow(options);

    auto* buttons = new QVBoxLayout;
    const auto addButton = [&](const char* caption, const char* name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // Auto-default is off so a focused button does not take over Enter; Enter stays on Find
        // next.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* next = addButton("Find &next", "FindNext");
    next->setDefault(true); // Enter in Find what finds the next
    QPushButton* previous = addButton("Find pre&vious", "FindPrevious");
    QPushButton* replace = addButton("&Replace", "Replace");
    QPushButton* replaceAll = addButton("Replace &all", "ReplaceAll");
    QPushButton* close = addButton("Close", "Close");
    buttons->addStretch(1);
    connect(next, &QPushButton::clicked, this, [this] { emit findRequested(true); });
    connect(previous, &QPushButton::clicked, this, [this] { emit findRequested(false); });
    connect(replace, &QPushButton::clicked, this, &FindReplaceDialog::replaceRequested);
    connect(replaceAll, &QPushButton::clicked, this, &FindReplaceDialog::replaceAllRequested);
    // Close only hides the dialog, so its fields and checks keep their contents for the next Open.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // F3 and Shift+F3 work here as in the grid.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { emit findRequested(true); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { emit findRequested(false); });

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note_);
}

FindOptions FindReplaceDialog::Options() const {
    return {ToUtf8(what_->text()), matchCase_->isChecked(), wholeCell_->isChecked()};
}

std::string FindReplaceDialog::ReplaceWith() const {
    return ToUtf8(with_->text());
}

void FindReplaceDialog::Open(bool forReplace) {
    if (!isVisible()) {
        // Beside the window where the screen has room, else in its lower right corner:
        // never over the middle of the grid, where the cells found are.
        const QRect window = parentWidget()->window()->frameGeometry();
        const QSize size = sizeHint();
        const QRect screen = parentWidget()->screen()->availableGeometry();
        // Eight pixels right of the window's frame, tops aligned: for a frame ending at x 1000 and
        // a dialog 400 wide, the candidate spans x 1008 to 1407 and is used only if the whole
        // rectangle fits the screen's available area.
        const QRect beside(QPoint(window.right() + 8, window.top()), size);
        // The fallback puts the dialog's lower right at the window's lower right, inside the
        // window; this spot is not checked against the screen.
        move(screen.contains(beside) ? beside.topLeft()
                                     : window.bottomRight() - QPoint(size.width(), size.height()));
    }
    show();
    raise();
    activateWindow();
    // Replace with gets the focus only when Find what already holds text, so Ctrl+H with an empty
    // search still starts in Find what; select-all lets typing overwrite the previous text.
    QLineEdit* field = forReplace && !what_->text().isEmpty() ? with_ : what_;
    field->setFocus();
    field->selectAll();
}

void FindReplaceDialog::ShowNote(const QString& note) {
    note_->setText(note);
}
