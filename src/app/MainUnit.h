#pragma once

#include "commands/CommandRunner.h"
#include "exchange/ImportGroupAddresses.h"
#include "exchange/TableExchange.h"
#include "exchange/TablePrintout.h"
#include "GridController.h"
#include "GridModel.h"
#include "history/ChangeHistory.h"
#include "MenuGlyphs.h"
#include "project/DocumentLifecycle.h"
#include "project/RecentFiles.h"
#include "QtServices.h"
#include "settings/SettingsStore.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QMenu;
class QTableView;

// Services a test may put in place of the Qt ones; nullptr keeps the Qt service.
struct PlatformOverrides {
    MessageBoxService* messageBox = nullptr;
    ClipboardService* clipboard = nullptr;
    FileDialogService* fileDialogs = nullptr;
    ColourDialogService* colourDialog = nullptr;
    SettingsBackend* settings = nullptr;
    ImportPreviewService* importPreview = nullptr;
    ImportReportService* importReport = nullptr;
    PrintoutRenderer* printout = nullptr;
};

// The editing window: it creates the grid, the menus and the actions and connects them
// to the handlers of the core, which own the behaviour.
class QtImportPreview;
class QtImportReport;
class QtPdfPrintout;
class QDockWidget;
class TableCheckPanel;
class TableStatusBar;
class FindReplaceDialog;

class TMainForm : public QMainWindow, private WindowService, private CellEditorService {
    Q_OBJECT
  public:
    explicit TMainForm(const PlatformOverrides& overrides = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    QTableView* Grid() const { return MainGrid; }
    GridController& Controller() { return *controller_; }
    MappingTable& Table() { return table_; }
    SettingsStore& Settings() { return settings_; }
    DocumentState& Document() { return document_; }
    ChangeHistory& History() { return history_; }
    const MenuGlyphs& Glyphs() const { return glyphs_; }

    // Repaints the grid on every click and move of the current cell: the colours follow
    // the selection.
    void MainGridClick();
    void About1Execute();
    // Edit > Check table: the findings panel beside the grid, opened or brought up to date.
    void CheckTableExecute();
    // Edit > Next finding (F8) and Previous finding (Shift+F8): from the current cell,
    // with the findings panel opened when it is not.
    void GoToAdjacentFinding(bool forward);
    TableCheckPanel* TableCheck() const { return tableCheck_; }
    const RecentFiles& Recent() const { return recentFiles_; }
    // The file named on the command line, opened into the new document once the window
    // shows; one that cannot be read leaves the untitled document with the open error.
    void OpenAtStartup(const QString& path);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A file dropped on the window opens as File > Open opens it; anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // WindowService
    void SetTitles(const std::string& title) override;
    void RepaintGrid() override;
    void EnableMenuEntry(MenuEntry entry, bool enabled) override;
    void Quit() override;
    // CellEditorService
    TextEditorService* ActiveEditor() override;

    void CreateGrid();
    void CreateStatusBar();
    // Edit > Find... and Replace...: the dialog, made when first asked for.
    void OpenFindReplace(bool forReplace);
    // F3 and Shift+F3 with the dialog's text; the dialog opens while it has none.
    void FindInTable(bool forward);
    void CreateActions();
    void CreateMenus();
    QAction* AddAction(const char* name, const char* category, const char* caption,
                       const QKeySequence& shortcut, int glyph, const char* hint,
                       std::function<void()> handler);
    QAction* AddLinkedItem(QMenu* menu, const char* name, QAction* action);
    QAction* AddOwnItem(QMenu* menu, const char* name, const QString& caption, int tag,
                        bool checkable, std::function<void()> handler);
    QAction* FindAction(const char* name) const;
    void ShowPopupMenu(const QPoint& position);
    // Runs a command under the rules of commands/ and keeps File > Reopen current.
    void RunCommand(const char* name, const std::function<void()>& handler);
    void UpdateUndoEntries();
    // File > Reopen's entries, numbered, from the recent files; disabled while there are none.
    void UpdateReopenMenu();
    void FitToScreen();
    // The window's place, size, state and column widths as the last session left them,
    // fitted to the screens there are now.
    void RestoreWorkspace();
    std::vector<int> ColumnWidthsOfGrid() const;

    std::unique_ptr<QtMessageBox> qtMessageBox_;
    std::unique_ptr<QtClipboard> qtClipboard_;
    std::unique_ptr<QtFileDialogs> qtFileDialogs_;
    std::unique_ptr<QtColourDialog> qtColourDialog_;
    std::unique_ptr<QSettingsBackend> qtSettings_;
    SettingsBackend* backend_ = nullptr; // the store of the settings, the real one or a test's
    std::unique_ptr<QtImportPreview> qtImportPreview_;
    std::unique_ptr<QtImportReport> qtImportReport_;
    std::unique_ptr<QtPdfPrintout> qtPrintout_;
    ImportPreviewService& importPreview_;
    ImportReportService& importReport_;
    PrintoutRenderer& printout_;
    Services services_;
    MappingTable table_;
    SettingsStore settings_;
    RecentFiles recentFiles_;
    DocumentState document_;
    EditContext edit_;
    DocumentContext documentContext_;
    ChangeHistory history_;
    CommandRunner commands_;
    MenuGlyphs glyphs_;

    QTableView* MainGrid = nullptr;
    GridModel* model_ = nullptr;
    GridController* controller_ = nullptr;
    QMenu* AdvPopupMenu1 = nullptr;
    QMenu* reopenMenu_ = nullptr;
    QAction* save1Item_ = nullptr; // the items the document enables, found once
    QAction* cut1Item_ = nullptr;
    TableCheckPanel* tableCheck_ = nullptr; // made when first asked for
    TableStatusBar* status_ = nullptr;
    FindReplaceDialog* findReplace_ = nullptr;
    QDockWidget* tableCheckDock_ = nullptr;
};

extern TMainForm* MainForm;
