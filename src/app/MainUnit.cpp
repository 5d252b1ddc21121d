/*
 * Builds the program's main window: a grid view, its model and controller, the actions, menus,
 * status bar and the dialogs the commands use. Each platform service is the one given in
 * PlatformOverrides when present, else a Qt one the window owns. Commands go through RunCommand,
 * which hands them to commands_.Run inside TabrixApplication::Run and then rebuilds the Reopen
 * menu; actions whose command does not work inside a cell editor commit the open editor first.
 * Menu items are copies linked to window-level actions found by object name, so shortcuts stay on
 * the actions. Geometry, dock state and column widths are saved on close and restored during
 * construction.
 */
#include "MainUnit.h"

#include "AboutUnit.h"
#include "clipboard/EditCommands.h"
#include "FindReplaceDialog.h"
#include "GridDelegate.h"
#include "GridView.h"
#include "ImportPreviewDialog.h"
#include "ImportReportDialog.h"
#include "model/BlockFill.h"
#include "model/CellEditors.h"
#include "model/RowCommands.h"
#include "model/RowSort.h"
#include "PdfPrintout.h"
#include "project/ProjectReader.h"
#include "settings/Workspace.h"
#include "TableCheckPanel.h"
#include "TableStatusBar.h"
#include "TabrixApplication.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QDate>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>

#include <algorithm>

TMainForm* MainForm = nullptr;

namespace {

// Laid-out pixel widths, one per grid column; CreateGrid widens a column only when its caption
// needs more.
constexpr int ColumnWidths[ColumnCount] = {64, 75, 176, 158, 64, 64, 64, 101, 107};
constexpr int HeaderRowHeight = 22;
// The grid's client area; the constructor adds the menu bar's height to the height.
constexpr int ClientWidth = 944;
constexpr int ClientHeight = 304;

// Wine's copy of Tahoma (Debian's fonts-wine) lies outside the system's font folders.
// Only its regular face: the outlines of Wine's bold face are of regular weight (its bold
// is in bitmaps that Qt does not draw), so bold text is left to Qt's emboldening.
void AddWinesTahoma() {
    const char* const file = "/usr/share/wine/fonts/tahoma.ttf";
    // Registered only when no Tahoma is installed and the file exists, so an installed Tahoma is
    // never shadowed.
    if (!QFontDatabase::families().contains("Tahoma") && QFile::exists(file)) {
        QFontDatabase::addApplicationFont(file);
    }
}

QFont WindowFont() {
    // Tahoma where it exists; elsewhere a sans serif no wider, so that the headers fit
    // their laid-out columns, before Qt's own nearest match.
    AddWinesTahoma();
    // When Tahoma cannot be found, these families are tried in the order listed.
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "Arial", "Nimbus Sans",
                                          "DejaVu Sans Condensed", "DejaVu Sans"});
    QFont font("Tahoma");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// Returns the override when one is given, else the window's Qt service; members initialise in
// declaration order, so each Qt service must be declared before the reference fed from it.
template <typename Service, typename QtService>
Service& Choose(Service* override, const std::unique_ptr<QtService>& fallback) {
    return override ? *override : *fallback;
}

} // namespace

// Settings and recent files share one backend: the override's when given, else the QSettings one;
// the window itself fills two slots of services_.
TMainForm::TMainForm(const PlatformOverrides& overrides, QWidget* parent)
    : QMainWindow(parent), qtMessageBox_(std::make_unique<QtMessageBox>(this)),
      qtClipboard_(std::make_unique<QtClipboard>()),
      qtFileDialogs_(std::make_unique<QtFileDialogs>(this)),
      qtColourDialog_(std::make_unique<QtColourDialog>(this)),
      qtSettings_(std::make_unique<QSettingsBackend>()),
      qtImportPreview_(std::make_unique<QtImportPreview>(this)),
      qtImportReport_(std::make_unique<QtImportReport>(this)),
      qtPrintout_(std::make_unique<QtPdfPrintout>(this)),
      importPreview_(Choose(overrides.importPreview, qtImportPreview_)),
      importReport_(Choose(overrides.importReport, qtImportReport_)),
      printout_(Choose(overrides.printout, qtPrintout_)),
      services_{Choose(overrides.messageBox, qtMessageBox_),
                Choose(overrides.clipboard, qtClipboard_),
                Choose(overrides.fileDialogs, qtFileDialogs_),
                Choose(overrides.colourDialog, qtColourDialog_),
                *this,
                *this},
      settings_(overrides.settings ? *overrides.settings : *qtSettings_),
      recentFiles_(overrides.settings ? *overrides.settings : *qtSettings_),
      document_(*this), edit_{table_, settings_, document_, services_}, documentContext_{edit_,
                                                                                         document_},
      history_(table_, document_), commands_(document_, history_, recentFiles_) {
    setObjectName("MainForm");
    setWindowTitle("Marvane Tabrix");
    // Kept for the workspace load and save and the file dialogs' folders.
    backend_ = overrides.settings ? overrides.settings : qtSettings_.get();
    // The Qt file dialogs keep their folders in the backend even when an override serves the file
    // dialogs.
    qtFileDialogs_->KeepFoldersIn(*backend_);
    setAcceptDrops(true);
    setFont(WindowFont());

    // Order matters: the actions use the grid and controller, the menus find the actions by name,
    // and the status bar connects to the model and the grid's selection model.
    CreateGrid();
    CreateActions();
    CreateMenus();
    CreateStatusBar();

    move(252, 259);
    // A first guess with the menu bar's size hint.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    // Then by the menu bar's height as the window's layout gives it, which on Windows is
    // not its size hint: the grid's area is the laid-out one on both systems.
    layout()->activate();
    // Takes the real extra height; e.g. a window 340 high whose central widget is 312 gets 28 on
    // top of 304.
    resize(ClientWidth, ClientHeight + height() - centralWidget()->height());
    // Fitting comes before the workspace, which may restore a saved geometry and fits again
    // itself.
    FitToScreen();
    RestoreWorkspace();

    settings_.LoadSettings();
    // The option items hold their settings tag in the "tag" property set by AddOwnItem; they must
    // exist, as the result of FindAction is used unchecked.
    for (const char* name :
         {"Autoincrementgroupaddress1", "Autoincrementvariableindex1", "Createnewrowonedit1"}) {
        QAction* item = FindAction(name);
        item->setChecked(settings_.Option(item->property("tag").toInt()));
    }
    // Reset before the first New, which makes the first untitled document.
    document_.UntitledCounter = 0;
    // Every change of the history relabels the undo and redo entries.
    history_.SetChangedCallback([this] { UpdateUndoEntries(); });
    model_->SetHistory(&history_);
    // Starts with a new document, through the same action path as Ctrl+N.
    FindAction("FileNew1")->trigger();
}

// Deleted in this order; every pointer is cleared so nothing left reaches a deleted object.
TMainForm::~TMainForm() {
    // The model stops observing the table before the table goes; the controller, which
    // follows both, goes first.
    delete controller_;
    controller_ = nullptr;
    delete MainGrid;
    MainGrid = nullptr;
    delete model_;
    model_ = nullptr;
}

void TMainForm::CreateGrid() {
    auto* view = new GridView(this);
    MainGrid = view;
    MainGrid->setObjectName("MainGrid");
    // The model reads and edits the table through edit_ and settings_.
    model_ = new GridModel(edit_, settings_, this);
    controller_ = new GridController(*view, *model_, edit_, this);
    connect(controller_, &GridController::clickedOrMoved, this, &TMainForm::MainGridClick);
    // The delegate is parented to the grid and goes with it.
    MainGrid->setItemDelegate(new GridDelegate(*model_, MainGrid));
    // One rectangle, as the commands take the selection: Ctrl+click adds no second piece.
    MainGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    MainGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key typed on a cell opens its editor, besides double-click and the platform's edit key.
    MainGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    MainGrid->setTabKeyNavigation(true);
    MainGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MainGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MainGrid->verticalHeader()->hide();
    MainGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font's line height plus six pixels.
    MainGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);

    QHeaderView* header = MainGrid->horizontalHeader();
    model_->SetFixedCellFont(font());
    header->setFixedHeight(HeaderRowHeight);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    // E.g. a caption needing 80 pixels in a column laid out at 64 gets 80; one needing 50 keeps
    // 64.
    for (int column = 0; column < ColumnCount; ++column) {
        // The laid-out width, or wider where this font needs it to show the whole caption.
        header->resizeSection(column,
                              std::max(ColumnWidths[column], header->sectionSizeHint(column)));
        // MainGridColumnSize decides, per column, whether the user may drag its width.
        header->setSectionResizeMode(column, MainGridColumnSize(column) ? QHeaderView::Interactive
                                                                        : QHeaderView::Fixed);
    }
    setCentralWidget(MainGrid);
    MainGrid->setFocus(); // typing goes to the grid as soon as the window shows

    MainGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates; ShowPopupMenu maps it to the screen.
    connect(MainGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { ShowPopupMenu(position); });
    // Shift+F10, the desktop's other key for it, opens it at the current cell.
    new QShortcut(
        QKeySequence(Qt::SHIFT | Qt::Key_F10), MainGrid,
        [this] {
            const QRect cell = MainGrid->visualRect(MainGrid->currentIndex());
            // With no current cell, the menu opens at the viewport's top-left corner.
            ShowPopupMenu(cell.isValid() ? cell.center() : QPoint(0, 0));
        },
        Qt::WidgetWithChildrenShortcut);
}

void TMainForm::CreateStatusBar() {
    status_ = new TableStatusBar(table_, settings_, this);
    setStatusBar(status_);
    // Any row, data or reset change of the model asks the status bar to check again.
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(model_, signal, status_, &TableStatusBar::CheckLater);
    }
    connect(model_, &QAbstractItemModel::modelReset, status_, &TableStatusBar::CheckLater);
    connect(model_, &QAbstractItemModel::dataChanged, status_, &TableStatusBar::CheckLater);
    // Reads the current cell even on a selection change, so the bar follows the cell rather than
    // the selection.
    const auto moved = [this] {
        const QModelIndex current = MainGrid->currentIndex();
        status_->CurrentCellMoved(GridModel::TableRow(current), current.column());
    };
    connect(MainGrid->selectionModel(), &QItemSelectionModel::currentChanged, status_, moved);
    connect(MainGrid->selectionModel(), &QItemSelectionModel::selectionChanged, status_, moved);
}

void TMainForm::OpenFindReplace(bool forReplace) {
    // The dialog and its connections are made once, on first use, and kept for later openings.
    if (!findReplace_) {
        findReplace_ = new FindReplaceDialog(this);
        // Each button runs as a command of its own: Replace and Replace all are undo steps.
        const auto run = [this](const char* name, auto step) {
            // A value still being typed is committed before the search or replace runs.
            TabrixApplication::Run([this] { controller_->CommitOpenEditor(); });
            std::string note;
            RunCommand(name,
                       [&] { note = step(findReplace_->Options(), findReplace_->ReplaceWith()); });
            // The note the step returned is shown in the dialog after the command finishes.
            findReplace_->ShowNote(ToQString(note));
        };
        connect(findReplace_, &FindReplaceDialog::findRequested, this, [this, run](bool forward) {
            run("EditFindNext1", [this, forward](const FindOptions& options, const std::string&) {
                return FindNextExecute(edit_, options, forward);
            });
        });
        connect(findReplace_, &FindReplaceDialog::replaceRequested, this, [this, run] {
            run("EditReplace1", [this](const FindOptions& options, const std::string& with) {
                return ReplaceExecute(edit_, options, with);
            });
        });
        connect(findReplace_, &FindReplaceDialog::replaceAllRequested, this, [this, run] {
            run("EditReplaceAll1", [this](const FindOptions& options, const std::string& with) {
                return ReplaceAllExecute(edit_, options, with);
            });
        });
    }
    // The same dialog opens either for finding only or with its replace part.
    findReplace_->Open(forReplace);
}

void TMainForm::FindInTable(bool forward) {
    // With no dialog yet or an empty search text, F3 opens Find instead of searching.
    if (!findReplace_ || findReplace_->Options().what.empty()) {
        OpenFindReplace(false);
        return;
    }
    // Searches straight away and shows the result note in the dialog, which stays hidden if
    // closed.
    findReplace_->ShowNote(ToQString(FindNextExecute(edit_, findReplace_->Options(), forward)));
}

void TMainForm::CheckTableExecute() {
    // The dock and panel are made once and kept; later calls only recheck and show them.
    if (!tableCheck_) {
        // Docked at the window's side: the list never covers the cell it goes to.
        tableCheckDock_ = new QDockWidget("Check table", this);
        tableCheckDock_->setObjectName("TableCheckDock");
        tableCheckDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea |
                                         Qt::BottomDockWidgetArea);
        tableCheck_ = new TableCheckPanel(table_, settings_, tableCheckDock_);
        tableCheckDock_->setWidget(tableCheck_);
        addDockWidget(Qt::RightDockWidgetArea, tableCheckDock_);
        connect(tableCheck_, &TableCheckPanel::goToCell, this, [this](int row, int column) {
            // A finding in a row the table no longer has only gives focus back to the grid.
            if (row < table_.GetRowCountEx()) {
                table_.SetSelection({column, row, column, row});
            }
            MainGrid->setFocus();
        });
        // The list follows every change of the table while it is open.
        for (const auto signal :
             {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            // Once made, the panel rechecks on each row, data or reset change of the model, open
            // or not.
            connect(model_, signal, tableCheck_, &TableCheckPanel::CheckLater);
        }
        connect(model_, &QAbstractItemModel::dataChanged, tableCheck_,
                &TableCheckPanel::CheckLater);
        connect(model_, &QAbstractItemModel::modelReset, tableCheck_, &TableCheckPanel::CheckLater);
    }
    // Each call checks at once, whatever checks are pending.
    tableCheck_->CheckNow();
    tableCheckDock_->show();
    tableCheckDock_->raise();
}

void TMainForm::GoToAdjacentFinding(bool forward) {
    // Stepping needs a current check in view, so a missing or hidden panel is opened and checked
    // first.
    if (!tableCheck_ || !tableCheckDock_->isVisible()) {
        CheckTableExecute();
    }
    const Selection at = table_.GetSelectionEx();
    // Steps from the selection's top-left cell, forward or back.
    tableCheck_->GoToAdjacentFinding(at.top, at.left, forward);
}

QAction* TMainForm::AddAction(const char* name, const char* category, const char* caption,
                              const QKeySequence& shortcut, int glyph, const char* hint,
                              std::function<void()> handler) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(name);
    action->setProperty("category", category);
    action->setShortcut(shortcut);
    // Window-wide, so the shortcut works in docks and editors as well as the grid.
    action->setShortcutContext(Qt::WindowShortcut);
    glyphs_.SetImageIndex(action, glyph);
    if (hint) {
        // The hint is "tooltip|status tip"; e.g. "Open|Opens an existing file" gives the tooltip
        // "Open"; a hint with no bar gets an empty status tip.
        const QStringList parts = QString::fromUtf8(hint).split('|');
        action->setProperty("hint", QString::fromUtf8(hint));
        action->setToolTip(parts.value(0));
        action->setStatusTip(parts.value(1));
    }
    // Commands not marked to work inside the cell editor commit it first, so they see the typed
    // value.
    const bool commitsEditor = !RuleOf(name).worksInCellEditor;
    connect(action, &QAction::triggered, this,
            [this, action, commitsEditor, handler = std::move(handler)] {
                if (commitsEditor) {
                    TabrixApplication::Run([this] { controller_->CommitOpenEditor(); });
                }
                // The action's object name is the command name commands_.Run gets.
                RunCommand(action->objectName().toLatin1().constData(), handler);
            });
    addAction(action); // the shortcut works wherever the focus is in the window
    return action;
}

void TMainForm::RunCommand(const char* name, const std::function<void()>& handler) {
    // The handler is captured by reference, so commands_.Run must call it before returning.
    commands_.Run(name, [&handler] { TabrixApplication::Run(handler); });
    // Rebuilt after every command, as any of them may have changed the recent files.
    UpdateReopenMenu();
}

void TMainForm::UpdateReopenMenu() {
    if (!reopenMenu_) {
        return;
    }
    // The entries go later, not at once: the one whose click runs this is still in use.
    for (QAction* old : reopenMenu_->actions()) {
        reopenMenu_->removeAction(old);
        old->deleteLater();
    }
    const std::vector<std::string>& paths = recentFiles_.Paths();
    for (std::size_t index = 0; index < paths.size(); ++index) {
        QString caption = ToQString(paths[index]);
        // Ampersands are doubled so a path like a&b shows as written instead of making b a
        // mnemonic.
        caption.replace('&', "&&");
        // Numbered from 1, with the number as mnemonic: the first path reads "&1 path".
        auto* item = reopenMenu_->addAction(QString("&%1 %2").arg(index + 1).arg(caption));
        item->setObjectName(QString("Reopen1Item%1").arg(index + 1));
        connect(item, &QAction::triggered, this, [this, index] {
            TabrixApplication::Run([this] { controller_->CommitOpenEditor(); });
            // Only the position is kept; ReopenExecute looks up the path at that position when
            // clicked.
            RunCommand("FileReopen1",
                       [this, index] { ReopenExecute(documentContext_, recentFiles_, index); });
        });
    }
    // An empty list leaves the submenu greyed out.
    reopenMenu_->setEnabled(!paths.empty());
}

void TMainForm::OpenAtStartup(const QString& path) {
    // The document is the new one the window starts with: the file fills it, as File >
    // Open fills the document New made.
    RunCommand("FileOpen1", [this, &path] {
        // The result of reading is dropped; the command runs under the File > Open name.
        static_cast<void>(ReadProjectFile(documentContext_, ToUtf8(path)));
    });
}

namespace {

// The local file a drop carries, or nothing for anything else (text, several files, a
// folder, a remote address).
QString DroppedFile(const QMimeData* data) {
    // Exactly one URL is taken; none, several or data without URLs give an empty path.
    if (!data || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().front();
    // Remote addresses and anything that is not a regular file, such as a folder, are refused.
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) {
        return {};
    }
    return QFileInfo(url.toLocalFile()).absoluteFilePath();
}

} // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Refused drags show no drop cursor; enter and move are judged alike.
    if (DroppedFile(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedFile(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // A value still being typed is committed before another file replaces the document.
    TabrixApplication::Run([this] { controller_->CommitOpenEditor(); });
    // The path is captured by reference, as the handler runs before RunCommand returns.
    RunCommand("FileOpen1", [this, &path] { FileOpen1Accept(documentContext_, ToUtf8(path)); });
}

void TMainForm::UpdateUndoEntries() {
    struct Entry {
        const char* action;
        const char* item;
        const char* verb;
        bool enabled;
        std::string step;
    };
    // The caption is the verb plus the step's name when history has one, else the verb alone.
    for (const Entry& entry :
         {Entry{"EditUndo1", "Undo1", "&Undo", history_.CanUndo(), history_.UndoName()},
          Entry{"EditRedo1", "Redo1", "&Redo", history_.CanRedo(), history_.RedoName()}}) {
        QString caption = QString::fromLatin1(entry.verb);
        if (!entry.step.empty()) {
            caption += ' ' + ToQString(entry.step);
        }
        QAction* action = FindAction(entry.action);
        action->setText(caption);
        glyphs_.EnableMenuEntry(action, entry.enabled);
        // The Edit menu's copy holds its caption from when it was made, so it is relabelled here
        // with the shortcut after a tab; before the menus exist no item is found.
        if (QAction* item = FindAction(entry.item)) {
            item->setText(caption + '\t' + action->shortcut().toString(QKeySequence::NativeText));
            glyphs_.EnableMenuEntry(item, entry.enabled);
        }
    }
}

void TMainForm::CreateActions() {
    DocumentContext& doc = documentContext_;
    EditContext& edit = edit_;
    // An empty key sequence: the action gets no shortcut.
    const QKeySequence none;
    AddAction("FileNew1", "File", "&New", QKeySequence("Ctrl+N"), 1, nullptr,
              [&doc] { FileNewExecute(doc); });
    AddAction("FileOpen1", "File", "&Open...", QKeySequence("Ctrl+O"), 3,
              "Open|Opens an existing file", [&doc] { FileOpen1Execute(doc); });
    AddAction("FileSave1", "File", "&Save", QKeySequence("Ctrl+S"), 5, nullptr,
              [&doc] { SaveExecute(doc); });
    // The glyph pairs 6/7 and 8/9 of the image list are the undo and redo arrows.
    AddAction("EditUndo1", "Edit", "&Undo", QKeySequence("Ctrl+Z"), 7, nullptr,
              [this] { history_.Undo(); });
    AddAction("EditRedo1", "Edit", "&Redo", QKeySequence("Ctrl+Y"), 9, nullptr, [this] {
        history_.Redo();
    })->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    AddAction("EditCut1", "Edit", "Cu&t", QKeySequence("Ctrl+X"), 15,
              "Cut|Cuts the selection and puts it on the Clipboard", [&edit] { CutExecute(edit); });
    AddAction("EditCopy1", "Edit", "&Copy", QKeySequence("Ctrl+C"), 17,
              "Copy|Copies the selection and puts it on the Clipboard",
              [&edit] { CopyExecute(edit); });
    AddAction("FileSaveAs1", "File", "Save &As...", none, -1,
              "Save As|Saves the active file with a new name",
              [&doc] { static_cast<void>(FileSaveAs1Execute(doc)); });
    AddAction("EditPaste1", "Edit", "&Paste", QKeySequence("Ctrl+V"), 19,
              "Paste|Inserts Clipboard contents", [&edit] { PasteExecute(edit); });
    AddAction("EditDelete1", "Edit", "&Delete", QKeySequence(Qt::Key_Delete), 21,
              "Delete|Erases the selection", [&edit] { DeleteExecute(edit); });
    AddAction("EditInsertRow1", "Edit", "Insert &row", QKeySequence("Ctrl+R"), 13, nullptr,
              [&edit] { InsertRowExecute(edit); });
    AddAction("EditAppendRow1", "Edit", "&Append row", QKeySequence("Ctrl+Shift+R"), -1, nullptr,
              [&edit] { EditAppendRow1Execute(edit); });
    AddAction("EditDeleteRow1", "Edit", "D&elete row", QKeySequence("Ctrl+Del"), 11, nullptr,
              [&edit] { EditDeleteRow1Execute(edit); });
    AddAction("EditFillDown1", "Edit", "F&ill down", QKeySequence("Ctrl+D"), -1,
              "Fill down|Copies the top cell of each selected column into the cells below it",
              [&edit] { FillDownExecute(edit); });
    AddAction("EditFillSeries1", "Edit", "Fill &series", QKeySequence("Ctrl+Shift+D"), -1,
              "Fill series|Counts addresses or indexes on from the top selected cell",
              [&edit] { FillSeriesExecute(edit); });
    AddAction("EditSetForSelection1", "Edit", "Set for selecti&on", QKeySequence("Ctrl+Return"), -1,
              "Set for selection|Puts the value being typed into every selected cell of its column",
              [this] {
                  const QModelIndex current = MainGrid->currentIndex();
                  // The typed text is read before the commit, as the commit closes the editor; it
                  // is empty when no editor is open.
                  const std::optional<std::string> typed = controller_->OpenEditorText();
                  controller_->CommitOpenEditor();
                  // Applies to the current cell's column, and its row in the table as
                  // GridModel::TableRow maps it.
                  SetForSelectionExecute(edit_, current.column(), GridModel::TableRow(current),
                                         typed);
              })
        ->setShortcuts({QKeySequence("Ctrl+Return"), QKeySequence("Ctrl+Enter")});
    AddAction("EditFind1", "Edit", "&Find...", QKeySequence("Ctrl+F"), -1,
              "Find|Finds a text in the table's cells", [this] { OpenFindReplace(false); });
    AddAction("EditFindReplace1", "Edit", "Rep&lace...", QKeySequence("Ctrl+H"), -1,
              "Replace|Replaces a text in the table's cells", [this] { OpenFindReplace(true); });
    AddAction("EditFindNext1", "Edit", "Find next", QKeySequence(Qt::Key_F3), -1,
              "Find next|Goes to the next cell that holds the text looked for",
              [this] { FindInTable(true); });
    AddAction("EditFindPrevious1", "Edit", "Find previous", QKeySequence(Qt::SHIFT | Qt::Key_F3),
              -1, "Find previous|Goes to the previous cell that holds the text looked for",
              [this] { FindInTable(false); });
    AddAction("EditSortByAddress1", "Edit", "Sort rows by &group address", none, -1,
              "Sort rows by group address|Orders the rows by their group address",
              [&edit] { SortRows(edit, SortKey::GroupAddress); });
    AddAction("EditSortByIndex1", "Edit", "Sort rows by i&ndex", none, -1,
              "Sort rows by index|Orders the rows by their variable index",
              [&edit] { SortRows(edit, SortKey::Index); });
    AddAction("EditCheckTable1", "Edit", "C&heck table", QKeySequence(Qt::Key_F7), -1,
              "Check table|Lists duplicate addresses and variables, and rows that cannot be "
              "saved",
              [this] { CheckTableExecute(); });
    AddAction("EditNextFinding1", "Edit", "Ne&xt finding", QKeySequence(Qt::Key_F8), -1,
              "Next finding|Goes to the cell of the check's next finding",
              [this] { GoToAdjacentFinding(true); });
    AddAction("EditPreviousFinding1", "Edit", "Pre&vious finding",
              QKeySequence(Qt::SHIFT | Qt::Key_F8), -1,
              "Previous finding|Goes to the cell of the check's previous finding",
              [this] { GoToAdjacentFinding(false); });
    AddAction("FileImportGroupAddresses1", "File", "&Import group addresses...", none, -1,
              "Import group addresses|Adds rows from a group-address export of the KNX "
              "project tool",
              [this] { ImportGroupAddressesExecute(edit_, importPreview_); });
    AddAction("FileImportTable1", "File", "Import &table...", none, -1,
              "Import table|Adds the rows of a CSV file, as a spreadsheet saves it, to this "
              "table or to a new one",
              [&doc, this] { ImportTableExecute(doc, importReport_); });
    AddAction("FileExportTable1", "File", "&Export table...", none, -1,
              "Export table|Saves the table as a CSV file for spreadsheets",
              [&doc] { ExportTableExecute(doc); });
    AddAction("FileExportPdf1", "File", "Export &PDF...", none, -1,
              "Export PDF|Saves the table and its check as a PDF document to print or hand over",
              [&doc, this] {
                  // The current date goes to the PDF in ISO form, year-month-day.
                  ExportPdfExecute(doc, printout_,
                                   ToUtf8(QDate::currentDate().toString(Qt::ISODate)));
              });
    AddAction("FileExit1", "File", "E&xit", none, -1, "Exit|Quits the application",
              [&doc] { FileExitExecute(doc); });
    AddAction("About1", "Help", "&About Tabrix", none, -1, nullptr, [this] { About1Execute(); });
}

QAction* TMainForm::AddLinkedItem(QMenu* menu, const char* name, QAction* action) {
    // The item shows the action's caption, shortcut and glyph but owns no shortcut of its
    // own, so that disabling the item leaves the action's shortcut working.
    QString caption = action->text();
    // The shortcut text goes after a tab, where menus show shortcuts; an action without one shows
    // its caption only.
    if (!action->shortcut().isEmpty()) {
        caption += '\t' + action->shortcut().toString(QKeySequence::NativeText);
    }
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    item->setProperty("linkedAction", action->objectName());
    item->setProperty("hint", action->property("hint"));
    item->setToolTip(action->toolTip());
    item->setStatusTip(action->statusTip());
    glyphs_.SetImageIndex(item, MenuGlyphs::ImageIndex(action));
    // Clicking the item triggers the action, which runs the command with its editor commit.
    connect(item, &QAction::triggered, action, &QAction::trigger);
    menu->addAction(item);
    return item;
}

// Own items run their handler under TabrixApplication::Run alone: no command name, no editor
// commit, no Reopen refresh.
QAction* TMainForm::AddOwnItem(QMenu* menu, const char* name, const QString& caption, int tag,
                               bool checkable, std::function<void()> handler) {
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    item->setProperty("tag", tag);
    item->setCheckable(checkable);
    glyphs_.SetImageIndex(item, -1);
    connect(item, &QAction::triggered, this,
            [handler = std::move(handler)] { TabrixApplication::Run(handler); });
    menu->addAction(item);
    return item;
}

void TMainForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("AdvMainMenu1");

    QMenu* file = bar->addMenu("&File");
    file->setObjectName("File1");
    // New is an own item that shows Ctrl+N but holds no shortcut; its handler runs the FileNew1
    // command directly, without the action's editor commit.
    QAction* newItem = AddOwnItem(
        file, "New1", "&New\t" + QKeySequence("Ctrl+N").toString(QKeySequence::NativeText), 0,
        false, [this] { RunCommand("FileNew1", [this] { FileNewExecute(documentContext_); }); });
    glyphs_.SetImageIndex(newItem, 1);
    AddLinkedItem(file, "Open1", FindAction("FileOpen1"));
    // The submenu and its menu action share the name "Reopen1"; UpdateReopenMenu fills it from the
    // recent files now.
    reopenMenu_ = file->addMenu("&Reopen");
    reopenMenu_->setObjectName("Reopen1");
    reopenMenu_->menuAction()->setObjectName("Reopen1");
    // Later calls come from RunCommand after each command.
    UpdateReopenMenu();
    AddLinkedItem(file, "Save1", FindAction("FileSave1"));
    AddLinkedItem(file, "SaveAs1", FindAction("FileSaveAs1"));
    file->addSeparator()->setObjectName("N9");
    AddLinkedItem(file, "Importgroupaddresses1", FindAction("FileImportGroupAddresses1"));
    AddLinkedItem(file, "Importtable1", FindAction("FileImportTable1"));
    AddLinkedItem(file, "Exporttable1", FindAction("FileExportTable1"));
    AddLinkedItem(file, "ExportPDF1", FindAction("FileExportPdf1"));
    file->addSeparator()->setObjectName("N2");
    AddLinkedItem(file, "Exit1", FindAction("FileExit1"));

    QMenu* edit = bar->addMenu("&Edit");
    edit->setObjectName("Edit1");
    AddLinkedItem(edit, "Undo1", FindAction("EditUndo1"));
    AddLinkedItem(edit, "Redo1", FindAction("EditRedo1"));
    edit->addSeparator()->setObjectName("N8");
    AddLinkedItem(edit, "Cut1", FindAction("EditCut1"));
    AddLinkedItem(edit, "Copy1", FindAction("EditCopy1"));
    AddLinkedItem(edit, "Paste1", FindAction("EditPaste1"));
    AddLinkedItem(edit, "Delete1", FindAction("EditDelete1"));
    edit->addSeparator()->setObjectName("N3");
    AddLinkedItem(edit, "Insertrow1", FindAction("EditInsertRow1"));
    AddLinkedItem(edit, "Appendrow1", FindAction("EditAppendRow1"));
    AddLinkedItem(edit, "Deleterow1", FindAction("EditDeleteRow1"));
    edit->addSeparator()->setObjectName("N11");
    AddLinkedItem(edit, "Filldown1", FindAction("EditFillDown1"));
    AddLinkedItem(edit, "Fillseries1", FindAction("EditFillSeries1"));
    AddLinkedItem(edit, "Setforselection1", FindAction("EditSetForSelection1"));
    edit->addSeparator()->setObjectName("N12");
    AddLinkedItem(edit, "Find1", FindAction("EditFind1"));
    AddLinkedItem(edit, "Replace1", FindAction("EditFindReplace1"));
    AddLinkedItem(edit, "Findnext1", FindAction("EditFindNext1"));
    AddLinkedItem(edit, "Findprevious1", FindAction("EditFindPrevious1"));
    edit->addSeparator()->setObjectName("N13");
    AddLinkedItem(edit, "Sortbyaddress1", FindAction("EditSortByAddress1"));
    AddLinkedItem(edit, "Sortbyindex1", FindAction("EditSortByIndex1"));
    edit->addSeparator()->setObjectName("N10");
    AddLinkedItem(edit, "Checktable1", FindAction("EditCheckTable1"));
    AddLinkedItem(edit, "Nextfinding1", FindAction("EditNextFinding1"));
    AddLinkedItem(edit, "Previousfinding1", FindAction("EditPreviousFinding1"));

    QMenu* settings = bar->addMenu("&Settings");
    settings->setObjectName("Settings1");
    struct OptionItem {
        const char* name;
        const char* caption;
        int tag;
    };
    // Checkable items; their tag selects the setting OptionMenuItemOnClick toggles, and the
    // constructor sets their ticks from the loaded settings.
    for (const OptionItem& option :
         {OptionItem{"Autoincrementgroupaddress1", "Auto increment &group address",
                     TagIncrementGroupAddress},
          OptionItem{"Autoincrementvariableindex1", "Auto increment variable &index",
                     TagIncrementVariableIndex},
          OptionItem{"Createnewrowonedit1", "&Create new row on edit", TagCreateRowOnEdit}}) {
        const int tag = option.tag;
        AddOwnItem(settings, option.name, option.caption, tag, true,
                   [this, tag] { OptionMenuItemOnClick(settings_, edit_, tag); });
    }
    // Plain items; the tag tells the settings which cell colour the colour dialog chooses.
    for (const OptionItem& colour :
         {OptionItem{"ChooseKonnexcellscolour1", "Choose &Konnex cells colour...",
                     TagKonnexCellColour},
          OptionItem{"ChooseModBuscellscolour1", "Choose &ModBus cells colour...",
                     TagModBusCellColour},
          OptionItem{"Choosecellwitherrorscolour1", "Choose cell with &errors colour...",
                     TagErrorCellColour}}) {
        const int tag = colour.tag;
        AddOwnItem(settings, colour.name, colour.caption, tag, false, [this, tag] {
            settings_.ColourChooseMenuItemOnClick(tag, services_.colourDialog, *this);
        });
    }

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("Help1");
    AddLinkedItem(help, "AboutTabrix1", FindAction("About1"));

    // The grid's context menu; its items link to the same actions, with names ending in 2.
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName("AdvPopupMenu1");
    AddLinkedItem(AdvPopupMenu1, "Cut2", FindAction("EditCut1"));
    AddLinkedItem(AdvPopupMenu1, "Copy2", FindAction("EditCopy1"));
    AddLinkedItem(AdvPopupMenu1, "Paste2", FindAction("EditPaste1"));
    AddLinkedItem(AdvPopupMenu1, "Delete2", FindAction("EditDelete1"));
    AdvPopupMenu1->addSeparator()->setObjectName("N6");
    AddLinkedItem(AdvPopupMenu1, "Insertrow2", FindAction("EditInsertRow1"));
    AddLinkedItem(AdvPopupMenu1, "Deleterow2", FindAction("EditDeleteRow1"));

    // The File and Edit menu items, not their actions, found once for EnableMenuEntry.
    save1Item_ = FindAction("Save1");
    cut1Item_ = FindAction("Cut1");
}

QAction* TMainForm::FindAction(const char* name) const {
    // Searches all children by object name; gives null when none matches.
    return findChild<QAction*>(name);
}

void TMainForm::MainGridClick() {
    MainGrid->viewport()->update();
}

void TMainForm::About1Execute() {
    // With no About box set, nothing happens.
    if (AboutBox) {
        const ReturnFocusAfterDialog focus(this);
        AboutBox->exec();
    }
}

void TMainForm::FitToScreen() {
    const QScreen* shownOn = screen();
    // A window not yet on any screen is left as it is.
    if (!shownOn) {
        return;
    }
    // The frame around the client area is known once the window has been shown.
    const QRect frame = frameGeometry();
    // FitIntoArea gives the frame moved and shrunk into the screen's free area; an unchanged frame
    // needs no work.
    const QRect fitted = FitIntoArea(frame, shownOn->availableGeometry());
    if (fitted == frame) {
        return;
    }
    move(fitted.topLeft());
    // Shrinks by the frame's loss; e.g. a 1000×700 frame fitted to 900×650 loses 100×50 from the
    // window's size.
    resize(size() - (frame.size() - fitted.size()));
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only shows the program asked for are fitted; ones from the window system, such as restoring
    // from minimised, are left alone.
    if (!event->spontaneous()) {
        FitToScreen();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // What is being typed counts as a change.
    TabrixApplication::Run([this] { controller_->CommitOpenEditor(); });
    bool mayClose = false;
    // If the close query says no, the close is refused and nothing is saved.
    TabrixApplication::Run([&] { mayClose = FormCloseQuery(documentContext_); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Geometry and dock state are stored as base64 text, with the width of each column.
    SaveWorkspace(*backend_,
                  {ToUtf8(QString::fromLatin1(saveGeometry().toBase64())),
                   ToUtf8(QString::fromLatin1(saveState().toBase64())), ColumnWidthsOfGrid()});
    FormClose(documentContext_);
}

std::vector<int> TMainForm::ColumnWidthsOfGrid() const {
    std::vector<int> widths;
    widths.reserve(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column) {
        widths.push_back(MainGrid->horizontalHeader()->sectionSize(column));
    }
    return widths;
}

void TMainForm::RestoreWorkspace() {
    const Workspace workspace = LoadWorkspace(*backend_);
    if (!workspace.geometry.empty()) {
        // Restored only when something was saved; a first run keeps the laid-out size.
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(workspace.geometry)));
        // Qt keeps a window on some screen; it must also fit the one it is on now.
        FitToScreen();
    }
    if (!workspace.state.empty()) {
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(workspace.state)));
    }
    // The row numbers' column keeps its width; the others take the user's.
    for (std::size_t column = 1; column < workspace.columnWidths.size(); ++column) {
        // Saved widths beyond the first are applied by position.
        MainGrid->horizontalHeader()->resizeSection(static_cast<int>(column),
                                                    workspace.columnWidths[column]);
    }
}

void TMainForm::SetTitles(const std::string& title) {
    const QString text = ToQString(title);
    setWindowTitle(text);
    // The application's title is set to the same text.
    TabrixApplication::SetTitle(text);
}

void TMainForm::RepaintGrid() {
    MainGrid->viewport()->update();
}

void TMainForm::EnableMenuEntry(MenuEntry entry, bool enabled) {
    // Called for every value stored: the items are found once, when the menus are made.
    if (QAction* item = entry == MenuEntry::Save1 ? save1Item_ : cut1Item_) {
        glyphs_.EnableMenuEntry(item, enabled);
    }
}

void TMainForm::Quit() {
    // exit, not quit: quit would ask every window to close and run the close query again.
    QCoreApplication::exit(0);
}

TextEditorService* TMainForm::ActiveEditor() {
    // The controller says which cell editor, if any, is open.
    return controller_->ActiveEditor();
}

void TMainForm::ShowPopupMenu(const QPoint& position) {
    // The position is in the grid's viewport coordinates, so it is mapped from there to the
    // screen.
    AdvPopupMenu1->popup(MainGrid->viewport()->mapToGlobal(position));
}
