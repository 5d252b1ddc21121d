/*
 * Qt Test cases that drive the application's main window through ScriptedMainForm and check its
 * menus, actions, menu glyphs, grid layout, window placement, table check panel, PDF export, drag
 * and drop, shortcuts and grid model. ScriptedMainForm holds the form together with scripted
 * settings, file dialogs and message boxes. A test queues answers in saveAnswers or answers before
 * it triggers a command, and reads back texts, values or shown afterwards. Each `_data` slot adds
 * columns and rows that its same-named slot reads with QFETCH. Tests that need real geometry,
 * focus, key delivery or painting call ShowActive first, so the window is shown and active before
 * any events or grabs.
 */
#include "check/TableCheck.h"
#include "CpuTime.h"
#include "GuiFakes.h"
#include "Sanitized.h"
#include "TableCheckPanel.h"
#include "WindowPlacement.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// QTest runs each private slot as one test case, in declaration order, and pairs every `name_data`
// slot with `name`. The static helpers in the private section are not slots, so they never run as
// tests themselves.
class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // The entries of a menu, separators as "-", each as "name|caption|glyph|tooltip".
    static QStringList Entries(const QMenu* menu) {
        // Separators keep their object name, so they read like "N9|-". The hint field keeps only
        // the text before the first '|', so "Open|Opens an existing file" becomes "Open". An empty
        // hint gives an empty last field, as in "New1|&New\tCtrl+N|1|".
        QStringList entries;
        for (const QAction* entry : menu->actions()) {
            if (entry->isSeparator()) {
                entries << entry->objectName() + "|-";
                continue;
            }
            // The two-argument arg fills %1 and %2 in one pass, so a '%' inside a caption is not
            // taken as a placeholder; each later arg call fills the lowest placeholder still left,
            // first %3 and then %4.
            entries << QString("%1|%2|%3|%4")
                           .arg(entry->objectName(), entry->text())
                           .arg(MenuGlyphs::ImageIndex(entry))
                           .arg(entry->property("hint").toString().section('|', 0, 0));
        }
        return entries;
    }

    // The dark pixels of an image: the ink of the text drawn on it.
    static int Ink(const QImage& image) {
        // Counts every pixel whose gray level is below 128, half of the 0..255 range. On the white
        // background from TextImage, only antialiased edges darker than mid-gray and the solid
        // strokes count, so the total grows with stroke weight.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    }

    static QImage TextImage(const QString& text, const QFont& font) {
        // Gives the text 10 pixels of margin on each side: its advance plus 20. The image is 40
        // pixels high with the baseline at y 28, which leaves room above for the ascent and below
        // for the descent. It is filled white first because a fresh RGB32 image holds undefined
        // pixels, which would distort the Ink count.
        QImage image(QFontMetrics(font).horizontalAdvance(text) + 20, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(10, 28, text);
        return image;
    }

    // QVERIFY returns from the function it appears in, so this helper returns void. A failure here
    // is recorded, but the caller still runs its own next line.
    static void ShowActive(QWidget* window) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

  private slots:
    // Reads the top-level menu bar actions in order. The '&' in each caption marks the mnemonic
    // letter and is part of the compared text.
    void mainMenuHasTheMenusInOrder() {
        ScriptedMainForm main;
        QStringList menus;
        for (const QAction* entry : main.form->menuBar()->actions()) {
            menus << entry->text();
        }
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Settings", "&Help"}));
        QCOMPARE(main.form->menuBar()->objectName(), QString("AdvMainMenu1"));
    }

    // Each row names a QMenu by object name and lists its entries in the Entries format. An entry
    // without a glyph shows -1. The Save1 row shows glyph 4, its disabled picture;
    // enableMenuEntryMovesOnlyThatItemsGlyph shows it turning into 5 once the entry is enabled.
    void menuEntries_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        // Save1 starts disabled with its greyed glyph: the first document is unchanged.
        QTest::newRow("File") << "File1"
                              << QStringList{"New1|&New\tCtrl+N|1|",
                                             "Open1|&Open...\tCtrl+O|3|Open",
                                             "Reopen1|&Reopen|-1|",
                                             "Save1|&Save\tCtrl+S|4|",
                                             "SaveAs1|Save &As...|-1|Save As",
                                             "N9|-",
                                             "Importgroupaddresses1|&Import group "
                                             "addresses...|-1|Import group addresses",
                                             "Importtable1|Import &table...|-1|Import table",
                                             "Exporttable1|&Export table...|-1|Export table",
                                             "ExportPDF1|Export &PDF...|-1|Export PDF",
                                             "N2|-",
                                             "Exit1|E&xit|-1|Exit"};
        // Only Undo, Redo, the clipboard entries and the row entries have glyphs. The find, fill,
        // sort and check entries have -1 and a short hint equal to their caption without mnemonic
        // or shortcut.
        QTest::newRow("Edit") << "Edit1"
                              << QStringList{"Undo1|&Undo\tCtrl+Z|6|",
                                             "Redo1|&Redo\tCtrl+Y|8|",
                                             "N8|-",
                                             "Cut1|Cu&t\tCtrl+X|15|Cut",
                                             "Copy1|&Copy\tCtrl+C|17|Copy",
                                             "Paste1|&Paste\tCtrl+V|19|Paste",
                                             "Delete1|&Delete\tDel|21|Delete",
                                             "N3|-",
                                             "Insertrow1|Insert &row\tCtrl+R|13|",
                                             "Appendrow1|&Append row\tCtrl+Shift+R|-1|",
                                             "Deleterow1|D&elete row\tCtrl+Del|11|",
                                             "N11|-",
                                             "Filldown1|F&ill down\tCtrl+D|-1|Fill down",
                                             "Fillseries1|Fill &series\tCtrl+Shift+D|-1|"
                                             "Fill series",
                                             "Setforselection1|Set for selecti&on\tCtrl+Return|-1|"
                                             "Set for selection",
                                             "N12|-",
                                             "Find1|&Find...\tCtrl+F|-1|Find",
                                             "Replace1|Rep&lace...\tCtrl+H|-1|Replace",
                                             "Findnext1|Find next\tF3|-1|Find next",
                                             "Findprevious1|Find previous\tShift+F3|-1|"
                                             "Find previous",
                                             "N13|-",
                                             "Sortbyaddress1|Sort rows by &group address|-1|"
                                             "Sort rows by group address",
                                             "Sortbyindex1|Sort rows by i&ndex|-1|"
                                             "Sort rows by index",
                                             "N10|-",
                                             "Checktable1|C&heck table\tF7|-1|Check table",
                                             "Nextfinding1|Ne&xt finding\tF8|-1|Next finding",
                                             "Previousfinding1|Pre&vious finding\tShift+F8|-1|"
                                             "Previous finding"};
        // None of the Settings entries has a glyph or a hint.
        QTest::newRow("Settings")
            << "Settings1"
            << QStringList{"Autoincrementgroupaddress1|Auto increment &group address|-1|",
                           "Autoincrementvariableindex1|Auto increment variable &index|-1|",
                           "Createnewrowonedit1|&Create new row on edit|-1|",
                           "ChooseKonnexcellscolour1|Choose &Konnex cells colour...|-1|",
                           "ChooseModBuscellscolour1|Choose &ModBus cells colour...|-1|",
                           "Choosecellwitherrorscolour1|Choose cell with &errors colour...|-1|"};
        QTest::newRow("Help") << "Help1" << QStringList{"AboutTabrix1|&About Tabrix|-1|"};
        // The pop-up entries are distinct actions (Cut2, Copy2 and so on) with the same captions,
        // shortcuts and glyph indexes as their Edit counterparts. Append row does not appear here.
        QTest::newRow("Pop-up") << "AdvPopupMenu1"
                                << QStringList{"Cut2|Cu&t\tCtrl+X|15|Cut",
                                               "Copy2|&Copy\tCtrl+C|17|Copy",
                                               "Paste2|&Paste\tCtrl+V|19|Paste",
                                               "Delete2|&Delete\tDel|21|Delete",
                                               "N6|-",
                                               "Insertrow2|Insert &row\tCtrl+R|13|",
                                               "Deleterow2|D&elete row\tCtrl+Del|11|"};
    }

    // findChild searches the whole object tree under the form by object name. The QVERIFY stops
    // the test before Entries would dereference a null menu.
    void menuEntries() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        ScriptedMainForm main;
        const auto* found = main.form->findChild<QMenu*>(menu);
        QVERIFY(found);
        QCOMPARE(Entries(found), entries);
    }

    // Seeds the scripted settings with IncrementVariableIndex = 1. Only the second item, the
    // variable-index one, should then start checked. The items' tag properties run 1, 2, 3 in the
    // order listed.
    void settingsItemsCarryTagsAndCheckMarks() {
        ScriptedMainForm main({{"IncrementVariableIndex", 1}});
        const QStringList names = {"Autoincrementgroupaddress1", "Autoincrementvariableindex1",
                                   "Createnewrowonedit1"};
        for (int i = 0; i < names.size(); ++i) {
            // Find looks an action up by a byte-string object name, hence the Latin-1 conversion.
            QAction* item = main.Find(names[i].toLatin1());
            QVERIFY(item->isCheckable());
            QCOMPARE(item->property("tag").toInt(), i + 1);
            QCOMPARE(item->isChecked(), i == 1);
        }
    }

    // A hint holds "short|long" text: the part before '|' is what Entries reports and the rest is
    // the longer description. An empty shortcut column means no key sequence, because an empty
    // QKeySequence converts to an empty string.
    void actionsHaveTheirShortcutsHintsAndCategories_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("hint");
        QTest::newRow("FileNew1") << "FileNew1"
                                  << "File"
                                  << "Ctrl+N"
                                  << "";
        QTest::newRow("FileOpen1") << "FileOpen1"
                                   << "File"
                                   << "Ctrl+O"
                                   << "Open|Opens an existing file";
        QTest::newRow("FileSave1") << "FileSave1"
                                   << "File"
                                   << "Ctrl+S"
                                   << "";
        QTest::newRow("EditCut1") << "EditCut1"
                                  << "Edit"
                                  << "Ctrl+X"
                                  << "Cut|Cuts the selection and puts it on the Clipboard";
        QTest::newRow("EditCopy1") << "EditCopy1"
                                   << "Edit"
                                   << "Ctrl+C"
                                   << "Copy|Copies the selection and puts it on the Clipboard";
        QTest::newRow("FileSaveAs1") << "FileSaveAs1"
                                     << "File"
                                     << ""
                                     << "Save As|Saves the active file with a new name";
        QTest::newRow("EditPaste1") << "EditPaste1"
                                    << "Edit"
                                    << "Ctrl+V"
                                    << "Paste|Inserts Clipboard contents";
        QTest::newRow("EditDelete1") << "EditDelete1"
                                     << "Edit"
                                     << "Del"
                                     << "Delete|Erases the selection";
        QTest::newRow("EditInsertRow1") << "EditInsertRow1"
                                        << "Edit"
                                        << "Ctrl+R"
                                        << "";
        QTest::newRow("EditAppendRow1") << "EditAppendRow1"
                                        << "Edit"
                                        << "Ctrl+Shift+R"
                                        << "";
        QTest::newRow("EditDeleteRow1") << "EditDeleteRow1"
                                        << "Edit"
                                        << "Ctrl+Del"
                                        << "";
        QTest::newRow("FileExit1") << "FileExit1"
                                   << "File"
                                   << ""
                                   << "Exit|Quits the application";
        QTest::newRow("About1") << "About1"
                                << "Help"
                                << ""
                                << "";
    }

    void actionsHaveTheirShortcutsHintsAndCategories() {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, shortcut);
        QFETCH(QString, hint);
        ScriptedMainForm main;
        QAction* action = main.Find(name.toLatin1());
        QVERIFY(action);
        QCOMPARE(action->property("category").toString(), category);
        // QKeySequence::toString defaults to the portable text format, so the comparison reads
        // "Ctrl+N" whatever the platform's native display would be.
        QCOMPARE(action->shortcut().toString(), shortcut);
        QCOMPARE(action->property("hint").toString(), hint);
    }

    // Enabling a glyphed entry moves it from its disabled picture to the next index: Save1 goes 4
    // → 5, and Cut1 goes 15 → 14 when disabled. Repeating the same call leaves the index where it
    // is. Only the action passed in changes. Linked actions such as FileSave1 and the pop-up's
    // Cut2 keep their own state and index. An entry without a glyph stays at -1 whether enabled or
    // not.
    void enableMenuEntryMovesOnlyThatItemsGlyph() {
        ScriptedMainForm main;
        QAction* save = main.Find("Save1");
        main.form->Glyphs().EnableMenuEntry(save, true);
        QVERIFY(save->isEnabled());
        QCOMPARE(MenuGlyphs::ImageIndex(save), 5);
        main.form->Glyphs().EnableMenuEntry(save, true);
        QCOMPARE(MenuGlyphs::ImageIndex(save), 5);
        main.form->Glyphs().EnableMenuEntry(save, false);
        QVERIFY(!save->isEnabled());
        QCOMPARE(MenuGlyphs::ImageIndex(save), 4);
        // The linked action keeps its state and glyph.
        QVERIFY(main.Find("FileSave1")->isEnabled());
        QCOMPARE(MenuGlyphs::ImageIndex(main.Find("FileSave1")), 5);

        QAction* saveAs = main.Find("SaveAs1");
        main.form->Glyphs().EnableMenuEntry(saveAs, false);
        QVERIFY(!saveAs->isEnabled());
        QCOMPARE(MenuGlyphs::ImageIndex(saveAs), -1);

        main.form->Glyphs().EnableMenuEntry(main.Find("Cut1"), false);
        QCOMPARE(MenuGlyphs::ImageIndex(main.Find("Cut1")), 14);
        QCOMPARE(MenuGlyphs::ImageIndex(main.Find("Cut2")), 15);
        QVERIFY(main.Find("Cut2")->isEnabled());
    }

    // 22 pictures make 11 enabled/disabled pairs, which matches the neighbouring indexes above.
    // pixmap(16, 16) may return a smaller or null pixmap when the icon has no such size, so both
    // the null check and the size check are needed.
    void glyphsAreElevenPairsOf16x16() {
        MenuGlyphs glyphs;
        QCOMPARE(glyphs.Count(), 22);
        for (int i = 0; i < glyphs.Count(); ++i) {
            const QPixmap picture = glyphs.Glyph(i).pixmap(16, 16);
            QVERIFY2(!picture.isNull(), qPrintable(QString("glyph %1").arg(i)));
            QCOMPARE(picture.size(), QSize(16, 16));
        }
    }

    // SetRowCountEx(3) yields two model rows, because the table's count includes the fixed caption
    // row. Only column 0, the row numbers, may report right alignment.
    void rowNumbersAreRightAlignedAndTheirColumnCannotBeResized() {
        ScriptedMainForm main;
        main.form->Table().SetRowCountEx(3);
        RenumberRows(main.form->Table());
        QAbstractItemModel* model = main.form->Grid()->model();
        for (int column = 0; column < ColumnCount; ++column) {
            const auto alignment = model->index(0, column).data(Qt::TextAlignmentRole);
            QCOMPARE(alignment.isValid() && (alignment.value<Qt::Alignment>() & Qt::AlignRight),
                     column == 0);
        }
        ShowActive(main.form.get());
        QHeaderView* header = main.form->Grid()->horizontalHeader();
        // Presses on the last pixel of the column's right border, sends a move 40 pixels right
        // with the left button held, and releases there. This is the drag a user makes to widen a
        // section.
        auto dragRightBorder = [header](int column) {
            const int border =
                header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
            const QPoint from(border, header->height() / 2);
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, from + QPoint(40, 0),
                             header->viewport()->mapToGlobal(from + QPoint(40, 0)), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            // The move is built by hand so that it carries the left button as pressed. The
            // header's resize handling depends on the button state during the move.
            QApplication::sendEvent(header->viewport(), &move);
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(40, 0));
        };
        // Column 0 should keep its 64 pixels after the drag, while column 2 grows from its
        // laid-out 176 by the full 40 pixels to 216.
        dragRightBorder(0);
        QCOMPARE(header->sectionSize(0), 64);
        dragRightBorder(2);
        QCOMPARE(header->sectionSize(2), 176 + 40);
    }

    // Checks the grid's object name, column widths, header height and caption text without showing
    // the window. It then checks position and client size only after the window is shown.
    void gridHasTheLaidOutColumnsAndKeepsItsHeaderWithoutRows() {
        ScriptedMainForm main;
        QTableView* grid = main.form->Grid();
        QCOMPARE(grid->objectName(), QString("MainGrid"));
        // The laid-out widths, widened only where the font would clip a caption.
        const QList<int> widths = {64, 75, 176, 158, 64, 64, 64, 101, 107};
        QHeaderView* header = grid->horizontalHeader();
        for (int column = 0; column < ColumnCount; ++column) {
            // A column may come out wider than listed when sectionSizeHint, which follows the
            // caption's width in the current font, exceeds the laid-out width.
            QCOMPARE(header->sectionSize(column),
                     std::max(widths[column], header->sectionSizeHint(column)));
        }
        QCOMPARE(grid->horizontalHeader()->height(), 22);
        // The table counts its caption row, so a fresh document has a count of 1 and the model
        // shows zero data rows.
        QCOMPARE(main.form->Table().GetRowCountEx(), 1); // New left no data row
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Group address"));
        ShowActive(main.form.get());
        // The laid-out place and size wherever they fit the screen.
        const QRect available = main.form->screen()->availableGeometry();
        const QRect laidOut(QPoint(252, 259), main.form->frameGeometry().size());
        // The position and central-widget size are compared only when the laid-out frame fits
        // inside the available screen area. Otherwise the placement code is free to move the
        // window, and these values would not hold.
        if (available.contains(laidOut)) {
            QCOMPARE(main.form->pos(), QPoint(252, 259));
            QCOMPARE(main.form->centralWidget()->size(), QSize(944, 304));
        }
    }

    // Every part of the window can be reached on the screen it opens on, the last column
    // and the scroll bar included.
    void windowFitsTheAvailableScreen() {
        ScriptedMainForm main;
        ShowActive(main.form.get());
        const QRect available = main.form->screen()->availableGeometry();
        QVERIFY2(available.contains(main.form->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(main.form->x())
                                .arg(main.form->y())
                                .arg(main.form->width())
                                .arg(main.form->height())));
        // boundedTo takes the smaller width and the smaller height, so the result equals the
        // window size only when neither dimension exceeds the available area.
        QCOMPARE(main.form->size().boundedTo(available.size()), main.form->size());
    }

    // Worked cases for the frame 252,259 944x330. On a 1024-wide area its right edge, 1196, is
    // past 1024, so x becomes 1024 − 944 = 80. On a 500-high area its bottom, 589, is past 500, so
    // y becomes 500 − 330 = 170. On an 800-wide area the width shrinks to 800 at x 0, while y
    // stays because 589 ≤ 600. An area starting at x 1920 pulls x up to 1920. An empty QRect
    // leaves the frame unchanged.
    void fitIntoArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fitted");
        const QRect window(252, 259, 944, 330);
        QTest::newRow("fits") << window << QRect(0, 0, 1920, 1040) << window;
        QTest::newRow("past the right edge: moved left")
            << window << QRect(0, 0, 1024, 738) << QRect(80, 259, 944, 330);
        QTest::newRow("past the bottom: moved up")
            << window << QRect(0, 0, 1280, 500) << QRect(252, 170, 944, 330);
        QTest::newRow("wider than the screen: at its left edge, shrunk")
            << window << QRect(0, 0, 800, 600) << QRect(0, 259, 800, 330);
        QTest::newRow("an area that does not start at 0")
            << window << QRect(1920, 30, 1024, 738) << QRect(1920, 259, 944, 330);
        QTest::newRow("no area known") << window << QRect() << window;
    }
    void fitIntoArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, fitted);
        QCOMPARE(FitIntoArea(frame, area), fitted);
    }

    // The fixed cells, captions and row numbers alike, look bold: their strokes carry
    // clearly more ink than the same text in the regular face of the window's font (a
    // bold face whose outlines are of regular weight gives some 3 % more).
    void fixedCellsAreDrawnBold() {
        // Thirteen rows give twelve data rows, so model row 11 carries the row number "12".
        ScriptedMainForm main;
        main.form->Table().SetRowCountEx(13);
        RenumberRows(main.form->Table());
        ShowActive(main.form.get());
        QTableView* grid = main.form->Grid();
        QHeaderView* header = grid->horizontalHeader();
        QFont regular = grid->font();
        regular.setBold(false);
        // shown × 10 ≥ plain × 11 demands at least 10 % more dark pixels than the regular face.
        // For example, 200 pixels in regular needs 220 or more as drawn.
        const auto expectBold = [&](const QImage& drawn, const QString& text) {
            const int shown = Ink(drawn);
            const int plain = Ink(TextImage(text, regular));
            QVERIFY2(shown * 10 >= plain * 11,
                     qPrintable(QString("'%1': %2 dark pixels, %3 in regular")
                                    .arg(text)
                                    .arg(shown)
                                    .arg(plain)));
        };
        const int column = ColConversionRule;
        // The grab covers just this column's section of the header, from its viewport position
        // across its width and the full header height. Its ink is compared with the caption text
        // from the model drawn in the regular face.
        expectBold(header
                       ->grab(QRect(header->sectionViewportPosition(column), 0,
                                    header->sectionSize(column), header->height()))
                       .toImage(),
                   header->model()->headerData(column, Qt::Horizontal).toString());
        const QModelIndex number = grid->model()->index(11, ColRowNumber);
        // visualRect gives the cell in viewport coordinates, which is what grabbing the viewport
        // expects.
        expectBold(grid->viewport()->grab(grid->visualRect(number)).toImage(), "12");
    }

    void firstDocumentIsUntitledOne() {
        ScriptedMainForm main;
        // The title ends in "Untitled" plus the document's UntitledCounter, which starts at 1.
        QCOMPARE(main.form->windowTitle(), QString("Marvane Tabrix - Untitled1"));
        QCOMPARE(main.form->Document().UntitledCounter, 1);
    }

    // F7 opens the findings in a panel docked beside the grid, never over the cell it goes
    // to; they follow edits; Enter on a finding and F8 / Shift+F8 from the grid take the
    // grid to the cell and keep the list open; Ctrl+C copies the whole list.
    void checkTableFollowsEditsAndGoesToTheCell() {
        // Three rows get identical valid cells and distinct indexes 1..3. Row 3 then gets its own
        // address and an empty type. This leaves exactly three findings: the shared address on
        // rows 1 and 2, and the empty type on row 3.
        ScriptedMainForm main;
        ShowActive(main.form.get());
        MappingTable& table = main.form->Table();
        table.SetRowCountEx(4);
        for (int row = 1; row <= 3; ++row) {
            for (const auto& [column, text] : {std::pair{ColAddress, "1/0/1"},
                                               {ColType, "Boolean"},
                                               {ColDirection, "IN"},
                                               {ColKroType, "Coil"},
                                               {ColConversionRule, "None"}}) {
                table.SetCellEx(column, row, text);
            }
            table.SetCellEx(ColIndex, row, std::to_string(row));
        }
        table.SetCellEx(ColAddress, 3, "1/0/3");
        table.SetCellEx(ColType, 3, "");
        // F7 goes to the grid, so the check shortcut must be reachable from there.
        QTest::keyClick(main.form->Grid(), Qt::Key_F7);
        TableCheckPanel* check = main.form->TableCheck();
        QVERIFY(check && check->isVisible());
        // window() equal to the main form shows the panel is a child of the main window rather
        // than a separate top-level window.
        QCOMPARE(check->window(), static_cast<QWidget*>(main.form.get()));
        const auto& found = check->Findings();
        QCOMPARE(found.size(), std::size_t{3}); // the duplicate on both rows, the empty type
        QCOMPARE(found[0].row, 1);
        QCOMPARE(found[1].row, 2);
        QCOMPARE(found[2].column, ColType);
        auto* list = check->findChild<QTreeWidget*>("TableFindings");
        QCOMPARE(list->topLevelItem(0)->text(1), QString("Group address"));
        QVERIFY(list->topLevelItem(0)->text(2).contains("is also on row 2"));
        QVERIFY(check->findChild<QLabel*>("TableCheckSummary")->text().startsWith("3 findings."));

        // Enter in the list: the grid goes to the cell, the list stays.
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Return);
        // Enter on the second finding selects just the address cell of row 2, a single-cell
        // selection.
        QCOMPARE(table.GetSelectionEx(), (Selection{ColAddress, 2, ColAddress, 2}));
        QVERIFY(check->isVisible());
        const QTableView* grid = main.form->Grid();
        const QRect cell(grid->viewport()->mapTo(main.form.get(),
                                                 grid->visualRect(grid->currentIndex()).topLeft()),
                         grid->visualRect(grid->currentIndex()).size());
        // Maps the current cell's rectangle into form coordinates and compares it with the
        // geometry of the panel's parent. Both are then in the main window's coordinate system.
        QVERIFY(!cell.intersects(check->parentWidget()->geometry()));

        // F8 and Shift+F8 from the grid, wrapping at the ends.
        QTest::keyClick(main.form->Grid(), Qt::Key_F8);
        // From the second finding, F8 moves to the third (type on row 3). F8 again wraps to the
        // first (address on row 1), and Shift+F8 from the first wraps back to the last.
        QCOMPARE(table.GetSelectionEx(), (Selection{ColType, 3, ColType, 3}));
        QTest::keyClick(main.form->Grid(), Qt::Key_F8);
        QCOMPARE(table.GetSelectionEx(), (Selection{ColAddress, 1, ColAddress, 1}));
        QTest::keyClick(main.form->Grid(), Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(table.GetSelectionEx(), (Selection{ColType, 3, ColType, 3}));
        QVERIFY(check->isVisible());

        // Ctrl+C in the list: the count line and every finding, tab-separated.
        QGuiApplication::clipboard()->clear();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        // QTRY_VERIFY keeps processing events and retrying, by default for up to five seconds. The
        // clipboard is cleared first so an old text cannot pass the check.
        QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        // Windows' clipboard hands CR LF back as LF.
        const QStringList lines = QGuiApplication::clipboard()->text().split(
            QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        // Five lines: the count line, the column header line and one line per finding. The third
        // finding's line starts with its row and column caption.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QString("3 findings"));
        QCOMPARE(lines[1], QString("Row\tColumn\tFinding"));
        QVERIFY(lines[4].startsWith("3\tDatapoint type\t"));

        // Removing the duplicate address and filling the type should empty the findings. The panel
        // updates from the edits, which is why the check retries. The last check confirms the edit
        // itself was kept.
        table.SetCellEx(ColAddress, 2, "1/0/2");
        table.SetCellEx(ColType, 3, "Boolean");
        QTRY_VERIFY(check->Findings().empty());
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(table.GetCellEx(ColAddress, 2), std::string("1/0/2"));
    }

    // The window's place, size and column widths are kept over a restart, in the store's
    // own group; a place on a screen that is gone is brought onto the one there is.
    void workspaceIsKeptOverARestartAndFitsTheScreen() {
        // Each form lives in its own block, so it is closed and destroyed before the next one is
        // built from the texts it wrote.
        std::map<std::string, std::string> kept;
        {
            ScriptedMainForm first;
            ShowActive(first.form.get());
            first.form->move(120, 90);
            first.form->resize(800, 450);
            first.form->Grid()->horizontalHeader()->resizeSection(ColName, 300);
            QVERIFY(first.form->close());
            kept = first.settings.texts;
            // close() must save geometry and column widths as texts under the Workspace group
            // only. The numeric values store stays empty.
            QVERIFY(first.settings.values.empty()); // the six values are not written
        }
        QVERIFY(kept.count("Workspace/Geometry") && kept.count("Workspace/ColumnWidths"));
        {
            // The second form is constructed with the kept texts as its stored settings and must
            // come back at the saved place, size and column width.
            ScriptedMainForm second({}, kept);
            ShowActive(second.form.get());
            QCOMPARE(second.form->pos(), QPoint(120, 90));
            QCOMPARE(second.form->size(), QSize(800, 450));
            QCOMPARE(second.form->Grid()->horizontalHeader()->sectionSize(ColName), 300);
            // Closing here saves a place far off any screen. The third form must still end up
            // wholly inside the available area.
            second.form->move(6000, 5000); // as on a second screen, since unplugged
            QVERIFY(second.form->close());
            kept = second.settings.texts;
        }
        ScriptedMainForm third({}, kept);
        ShowActive(third.form.get());
        const QRect available = third.form->screen()->availableGeometry();
        QVERIFY2(available.contains(third.form->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(third.form->x())
                                .arg(third.form->y())
                                .arg(third.form->width())
                                .arg(third.form->height())));
    }

    // File > Export PDF... with Qt's own writer: a full table of 110 rows and its findings
    // on at most six A4 pages, each with the project's title, the date and "Page n of N",
    // the findings summarised by kind before they are listed.
    void exportPdfWritesTheTableOnPages() {
        // Fills every data row, one cell per column from ColAddress on, and cells is indexed by
        // column − 1. Addresses are "1/" + row / 100 + "/" + (row % 100 + 1): row 1 gives 1/0/2,
        // row 110 gives 1/1/11, and so all rows are distinct at first.
        ScriptedMainForm main;
        MappingTable& table = main.form->Table();
        table.SetRowCountEx(MaxDataRows + 1);
        for (int row = 1; row <= MaxDataRows; ++row) {
            const std::string number = std::to_string(row);
            const std::vector<std::string> cells = {
                "1/" + std::to_string(row / 100) + "/" + std::to_string(row % 100 + 1),
                "Hall <" + number + "> \xC3\xA4 light over the stairs",
                "Float 16 bit",
                "OUT",
                number,
                "Register",
                "Multiply",
                "10"};
            for (int column = ColAddress; column < ColumnCount; ++column) {
                table.SetCellEx(column, row, cells[static_cast<std::size_t>(column - 1)]);
            }
        }
        // Row 2 would be 1/0/3. Setting it to 1/0/2 duplicates row 1's address, which produces one
        // finding on each row.
        table.SetCellEx(ColAddress, 2, "1/0/2"); // the same address as row 1: two findings
        QTemporaryDir folder;
        const QString path = folder.filePath("table.pdf");
        // The scripted save dialog answers with this path. An empty shown list afterwards means
        // the export raised no message box at all.
        main.fileDialogs.saveAnswers.push_back(path.toStdString());
        main.Find("FileExportPdf1")->trigger();
        QVERIFY(main.messageBox.shown.empty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // Page objects are counted by "/Type /Page" followed by a newline, carriage return, space
        // or slash. This keeps "/Type /Pages" from being counted.
        const auto pages = pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                           pdf.count("/Type /Page ") + pdf.count("/Type /Page/");
        QVERIFY2(pages >= 2 && pages <= 6, QByteArray::number(pages));
        qInfo("110 full rows and their findings: %lld pages", static_cast<long long>(pages));

        // The page text checks need the external pdftotext tool. Without it the test stops here as
        // skipped, after the page count has already been checked.
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) {
            QSKIP("pdftotext (Debian's poppler-utils) is not installed: the pages' text is "
                  "not checked");
        }
        QProcess convert;
        // "-layout" keeps the columns' placement, and "-" sends the text to standard output.
        // pdftotext separates pages with form feeds, which the split below relies on.
        convert.start(pdftotext, {"-layout", path, "-"});
        QVERIFY(convert.waitForFinished(60'000));
        const QStringList texts =
            QString::fromUtf8(convert.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
        QCOMPARE(texts.size(), pages);
        // Each page must carry the untitled document's name, today's ISO date and its own "Page n
        // of N".
        const QString date = QDate::currentDate().toString(Qt::ISODate);
        for (qsizetype page = 0; page < pages; ++page) {
            const QString& text = texts[page];
            QVERIFY2(text.contains("Untitled") && text.contains(date),
                     qPrintable(QString("page %1: %2").arg(page + 1).arg(text.left(200))));
            QVERIFY2(text.contains(QString("Page %1 of %2").arg(page + 1).arg(pages)),
                     qPrintable(QString("page %1").arg(page + 1)));
        }
        const QString all = texts.join('\n');
        // The name with its angle brackets and non-ASCII letter must come out verbatim in the
        // extracted text.
        QVERIFY(all.contains("Hall <110> \u00e4 light over the stairs"));
        // The order of positions checks that the count line comes first, then the per-kind
        // summary, then the listed findings.
        const qsizetype summary = all.indexOf("2 duplicate addresses or variables");
        QVERIFY(summary > all.indexOf("2 findings:"));
        QVERIFY(summary < all.indexOf("is also on row 2"));
    }

    // Large printouts: 10,000 rows within a few seconds of CPU, a name of a megabyte on
    // one page, and Cancel in the progress dialog leaves the file that was there.
    void exportPdfOfLargeTablesIsBoundedAndCancellable() {
        ScriptedMainForm main;
        MappingTable& table = main.form->Table();
        // Row count rows + 1 makes room for the caption row. Addresses cycle through
        // 1/0/1..1/0/255, so every 255 rows repeat an address and the check yields many duplicate
        // findings.
        const auto fill = [&table](int rows, const std::string& name) {
            table.SetRowCountEx(rows + 1);
            for (int row = 1; row <= rows; ++row) {
                table.SetCellEx(ColAddress, row, "1/0/" + std::to_string(row % 255 + 1));
                table.SetCellEx(ColName, row, name + " " + std::to_string(row));
                table.SetCellEx(ColIndex, row, std::to_string(row));
                for (const auto& [column, text] : {std::pair{ColType, "Boolean"},
                                                   {ColDirection, "IN"},
                                                   {ColKroType, "Coil"},
                                                   {ColConversionRule, "None"}}) {
                    table.SetCellEx(column, row, text);
                }
            }
        };
        // pagesOf returns -1 when the file cannot be opened, which fails every page-count check
        // below.
        const auto pagesOf = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count("/Type /Page\n") : -1;
        };
        QTemporaryDir folder;
        const QString path = folder.filePath("table.pdf");

        fill(10'000, "Hall light");
        main.fileDialogs.saveAnswers.push_back(path.toStdString());
        // CpuSecondsOf measures the processor time taken by the trigger call, which includes
        // writing the whole export.
        const double seconds = CpuSecondsOf([&main] { main.Find("FileExportPdf1")->trigger(); });
        // Wine lays text out several times slower than Linux's FreeType; a layout that grew
        // with the square of the rows (158 s before the bound) is still far past either.
#ifdef Q_OS_WIN
        const double bound = 60.0;
#else
        // A sanitized build runs much slower, so its bound is 25 s instead of 5 s.
        const double bound = Sanitized ? 25.0 : 5.0;
#endif
        QVERIFY2(seconds < bound, qPrintable(QString("%1 s of CPU").arg(seconds)));
        // At least some twenty lines a page, of the rows and of the check's findings.
        const auto lines =
            static_cast<qsizetype>(10'000 + CheckTable(table, main.form->Settings()).size());
        const qsizetype pages = pagesOf(path);
        // More than 10,000 / 60 = 166 pages means no page holds over about 60 rows. Fewer than
        // lines / 20 pages means each page holds at least twenty lines on average.
        QVERIFY2(pages > 10'000 / 60 && pages < lines / 20,
                 qPrintable(QString("%1 pages for %2 lines").arg(pages).arg(lines)));

        // One row whose name is a million characters. The export must keep it to at most two
        // pages. SetRowCountEx(2) drops the earlier 10,000 rows.
        fill(1, std::string(1'000'000, 'n'));
        main.fileDialogs.saveAnswers.push_back(path.toStdString());
        // The target file already exists, so the export asks before replacing it. IdYes answers
        // that question.
        main.messageBox.answers.push_back(IdYes); // replace the file of 10,000 rows
        main.Find("FileExportPdf1")->trigger();
        QVERIFY2(pagesOf(path) <= 2, QByteArray::number(pagesOf(path)));

        // Cancel once the progress shows: the one-page file stays as it was.
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        fill(30'000, "Hall light");
        bool cancelled = false;
        QTimer poll;
        // Every 50 ms the timer looks for a visible progress dialog among the top-level widgets
        // and cancels the first one it finds, once. It can only fire while the export runs the
        // event loop, so cancelled being true also proves that the export does.
        connect(&poll, &QTimer::timeout, [&cancelled] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<QProgressDialog*>(widget);
                    progress && progress->isVisible() && !cancelled) {
                    progress->cancel();
                    cancelled = true;
                }
            }
        });
        poll.start(50);
        main.fileDialogs.saveAnswers.push_back(path.toStdString());
        main.messageBox.answers.push_back(IdYes);
        main.Find("FileExportPdf1")->trigger();
        poll.stop();
        QVERIFY(cancelled);
        // The two shown boxes are the replace questions of the second and third exports.
        // Cancelling adds no further message box.
        QCOMPARE(main.messageBox.shown.size(), std::size_t{2}); // the two questions only
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // The bytes must match the one-page file read before the cancelled export.
        QCOMPARE(after.readAll(), bytes);
    }

    // A file dropped on the window opens as File > Open opens it and goes to File >
    // Reopen; text, several files or a folder are refused; a modified document is asked
    // about first.
    void dropOpensAFileAndReopenListsIt() {
        // Saves a one-row document as plant.xml through the scripted save dialog, then starts a
        // new document. The drops below then have a real file to open.
        ScriptedMainForm main;
        QTemporaryDir folder;
        const QString path = folder.filePath("plant.xml");
        MappingTable& table = main.form->Table();
        table.SetRowCountEx(2);
        for (const auto& [column, text] :
             {std::pair{ColAddress, "1/0/1"}, {ColIndex, "1"}, {ColConversionRule, "None"}}) {
            table.SetCellEx(column, 1, text);
        }
        main.fileDialogs.saveAnswers.push_back(path.toStdString());
        main.Find("FileSaveAs1")->trigger();
        main.Find("FileNew1")->trigger();
        QCOMPARE(main.form->windowTitle(), QString("Marvane Tabrix - Untitled2"));

        // Mimics a drag from outside the window. When the drag-enter event is not accepted, the
        // drop is never sent and false is returned, just as a refused drag never delivers a drop.
        const auto drop = [&main](QMimeData& data) {
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(main.form.get(), &enter);
            if (!enter.isAccepted()) {
                return false;
            }
            QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(main.form.get(), &dropped);
            return true;
        };
        QMimeData text;
        text.setText(path);
        QMimeData two;
        two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
        QMimeData aFolder;
        aFolder.setUrls({QUrl::fromLocalFile(folder.path())});
        // Plain text, two URLs (even to the same file) and a folder URL must all be refused at
        // drag-enter, leaving the title unchanged.
        for (QMimeData* refused : {&text, &two, &aFolder}) {
            QVERIFY(!drop(*refused));
        }
        QCOMPARE(main.form->windowTitle(), QString("Marvane Tabrix - Untitled2"));

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(path)});
        table.SetCellEx(ColName, 1, "typed");
        main.form->Document().SetModified(true);
        // The modified document triggers the save prompt. Cancel keeps Untitled2, while the next
        // drop answered with No opens the file without saving.
        main.messageBox.answers.push_back(IdCancel); // the save prompt: stay
        QVERIFY(drop(file));
        QCOMPARE(main.messageBox.shown.back().caption, std::string("Modified document"));
        QCOMPARE(main.form->windowTitle(), QString("Marvane Tabrix - Untitled2"));
        main.messageBox.answers.push_back(IdNo);
        QVERIFY(drop(file));
        QCOMPARE(main.form->windowTitle(), "Marvane Tabrix - " + path);
        QCOMPARE(table.GetCellEx(ColAddress, 1), std::string("1/0/1"));

        auto* reopen = main.form->findChild<QMenu*>("Reopen1");
        QVERIFY(reopen && reopen->isEnabled());
        QCOMPARE(reopen->actions().size(), 1);
        // The Reopen submenu lists the opened file as its single entry, numbered "&1". After a
        // New, triggering that entry opens the file again.
        QCOMPARE(reopen->actions().front()->text(), "&1 " + path);
        main.Find("FileNew1")->trigger();
        reopen->actions().front()->trigger();
        QCOMPARE(main.form->windowTitle(), "Marvane Tabrix - " + path);
    }

    void shortcutsRunTheirCommands() {
        ScriptedMainForm main;
        ShowActive(main.form.get());
        // Each Ctrl+N raises the untitled counter in the title: Untitled2, then Untitled3.
        QTest::keyClick(main.form.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(main.form->windowTitle(), QString("Marvane Tabrix - Untitled2"));
        QTest::keyClick(main.form.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(main.form->windowTitle(), QString("Marvane Tabrix - Untitled3"));

        // Append row has no pop-up entry but its shortcut works from anywhere.
        QTest::keyClick(main.form->menuBar(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(main.form->Table().GetRowCountEx(), 2);
        QTest::keyClick(main.form->Grid(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(main.form->Table().GetRowCountEx(), 3);

        // Save works by its shortcut while the Save item is disabled.
        QVERIFY(!main.Find("Save1")->isEnabled());
        QTemporaryDir folder;
        // Fills both data rows with distinct addresses and indexes and a conversion rule. The save
        // is then expected to proceed without any message box.
        main.form->Table().SetCellEx(ColAddress, 1, "1/0/1");
        main.form->Table().SetCellEx(ColAddress, 2, "1/0/2");
        main.form->Table().SetCellEx(ColIndex, 1, "1");
        main.form->Table().SetCellEx(ColIndex, 2, "2");
        main.form->Table().SetCellEx(ColConversionRule, 1, "None");
        main.form->Table().SetCellEx(ColConversionRule, 2, "None");
        const QString path = folder.filePath("saved.xml");
        main.fileDialogs.saveAnswers.push_back(path.toStdString());
        // The document is untitled, so Ctrl+S asks for a file name. The scripted save dialog
        // answers it, and the title then shows the saved path.
        QTest::keyClick(main.form->Grid(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(main.messageBox.shown.size(), size_t(0));
        QVERIFY(QFile::exists(path));
        QCOMPARE(main.form->windowTitle(), "Marvane Tabrix - " + path);
    }

    void adapterStaysConsistentWhileRowsComeAndGo() {
        ScriptedMainForm main;
        // The tester watches every change signal of the grid's model and reports any inconsistency
        // as a QTest failure in this test.
        QAbstractItemModelTester tester(main.form->Grid()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAction* insert = main.Find("EditInsertRow1");
        QAction* append = main.Find("EditAppendRow1");
        QAction* removeRow = main.Find("EditDeleteRow1");
        insert->trigger();
        append->trigger();
        append->trigger();
        // Insert, then two appends, from an empty model give three rows. Selecting model row 1 and
        // deleting leaves two.
        QCOMPARE(main.form->Grid()->model()->rowCount(), 3);
        main.form->Table().SelectRows(1, 1);
        removeRow->trigger();
        QCOMPARE(main.form->Grid()->model()->rowCount(), 2);
        main.form->Table().SetRowCountEx(120);
        // SetRowCountEx counts the caption row, so 120 gives 119 model rows. New empties the model
        // again.
        QCOMPARE(main.form->Grid()->model()->rowCount(), 119);
        main.Find("FileNew1")->trigger();
        QCOMPARE(main.form->Grid()->model()->rowCount(), 0);
    }
};

// QTEST_MAIN supplies main(), creating the application object and running every slot of the class.
// Because the Q_OBJECT class is defined in this source file, its moc output must be included here.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
