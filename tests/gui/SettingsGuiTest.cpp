/*
 * Exercises the main window's settings against a real QSettings INI file inside a temporary folder
 * that XDG_CONFIG_HOME points at, so each test reads and writes the very store the form uses.
 * Helpers write raw store text before a form is built and read single values back afterwards, and
 * cleanup deletes the Marvane folder so the next test picks its own starting store. Forms are
 * built through PlatformOverrides with a scripted colour dialog, so colour choices come from
 * queued answers. Tests cover defaults, per-value fallback, corrupt input, a failed write, the
 * spare-row option and repainting after a colour change.
 */
#include "GuiFakes.h"
#include "services/TabrixError.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The settings as the program keeps them: QSettings in a private config folder.
class SettingsGuiTest : public QObject {
    Q_OBJECT

  private:
    // Lives as long as the test object, so the path put into the environment in initTestCase stays
    // valid for every test.
    QTemporaryDir config_;

    // WriteStore and StoredValue both go through this path, so they touch the same file the form
    // reads and writes.
    QString StoreFile() const { return config_.filePath("Marvane/Tabrix.conf"); }

    void WriteStore(const QString& text) {
        // The folder must exist before QFile can create the file; Truncate drops any earlier
        // content.
        QDir().mkpath(config_.filePath("Marvane"));
        QFile file(StoreFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString StoredValue(const char* name) {
        // A fresh QSettings on each call sees what the form has written by then; a missing key
        // gives an empty string.
        QSettings store(StoreFile(), QSettings::IniFormat);
        return store.value(name).toString();
    }

    // A main window on the real settings store, dialogs still scripted.
    std::unique_ptr<TMainForm> MakeForm(FakeColourDialog& colours) {
        // Only the colour dialog is replaced; its address is stored, so the caller's
        // FakeColourDialog must outlive the returned form.
        PlatformOverrides overrides;
        overrides.colourDialog = &colours;
        return std::make_unique<TMainForm>(overrides);
    }

  private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // Must be set before any form creates a QSettings, so the program's store resolves inside
        // the temporary folder.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }

    void cleanup() { QDir(config_.filePath("Marvane")).removeRecursively(); }

    void firstStartTakesTheDefaultsAndWritesNothing() {
        FakeColourDialog colours;
        auto form = MakeForm(colours);
        QCOMPARE(form->Settings().Option(TagCreateRowOnEdit), false);
        QCOMPARE(form->Settings().Colour(TagKonnexCellColour), TColor(0x00FFFFFF));
        QCOMPARE(form->Settings().Colour(TagModBusCellColour), TColor(0x00EAEAEA));
        QCOMPARE(form->Settings().Colour(TagErrorCellColour), TColor(0x000000FF));
        form.reset(); // nothing is written at exit either
        QVERIFY(!QFile::exists(StoreFile()));
    }

    void eachValueLoadsOrFallsBackOnItsOwn() {
        // ModBusCellColour holds text that is not a number, so that value alone falls back to its
        // default while the others in the same file load.
        WriteStore("[General]\nIncrementGroupAddress=2\nIncrementVariableIndex=0\n"
                   "CreateRowOnEdit=1\nKonnexCellColour=65280\nModBusCellColour=light grey\n"
                   "ErrorCellColour=16711680\n");
        FakeColourDialog colours;
        auto form = MakeForm(colours);
        QVERIFY(form->Settings().Option(TagIncrementGroupAddress));
        QVERIFY(!form->Settings().Option(TagIncrementVariableIndex));
        QVERIFY(form->Settings().Option(TagCreateRowOnEdit));
        // The menu action's check mark follows the loaded option, not only the settings object.
        QVERIFY(form->findChild<QAction*>("Autoincrementgroupaddress1")->isChecked());
        QCOMPARE(form->Settings().Colour(TagKonnexCellColour), TColor(65280));
        QCOMPARE(form->Settings().Colour(TagModBusCellColour), TColor(0x00EAEAEA));
        QCOMPARE(form->Settings().Colour(TagErrorCellColour), TColor(16711680));
        // With the spare row on, the first document keeps one row.
        QCOMPARE(form->Table().GetRowCountEx(), 2);

        QAction* option = form->findChild<QAction*>("Autoincrementgroupaddress1");
        // Each trigger toggles the option and writes it at once, so the value read back after each
        // toggle already shows it: 0 after the first, 1 after the second.
        option->trigger();
        QVERIFY(!option->isChecked());
        QCOMPARE(StoredValue("IncrementGroupAddress"), QString("0"));
        option->trigger();
        QCOMPARE(StoredValue("IncrementGroupAddress"), QString("1"));
    }

    void corruptStoreLoadsWhatItCan() {
        // The text mixes stray bytes, an unclosed section header, an empty key and a long tail;
        // loading must still finish and leave the untouched error colour at its default.
        WriteStore(QString("\x01garbage[[\nCreateRowOnEdit=1\n=\n[General\nKonnexCellColour=12\n") +
                   QString(3000, QChar('x')));
        FakeColourDialog colours;
        auto form = MakeForm(colours);
        QVERIFY(form->Settings().Loaded());
        QCOMPARE(form->Settings().Colour(TagErrorCellColour), TColor(0x000000FF));
    }

    void failedWriteIsReportedWithTheChangeInEffect() {
        // A file where the settings folder should be: the store cannot be written.
        QFile blocker(config_.filePath("Marvane"));
        // An empty file under the folder's name stops the folder from being created, so the later
        // write cannot succeed.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FakeColourDialog colours;
        auto form = MakeForm(colours);
        QVERIFY_THROWS_EXCEPTION(TabrixError,
                                 form->Settings().BooleanMenuItemOnClick(TagCreateRowOnEdit));
        // The option was off by default, so after the failed write it reads on: the toggle stays
        // in effect despite the exception.
        QVERIFY(form->Settings().Option(TagCreateRowOnEdit));
        // Removed here so later tests can create the settings folder again.
        QFile::remove(config_.filePath("Marvane"));
    }

    // Create new row on edit switched on from the menu keeps a filled last row: the grid
    // shows an empty spare row below it, and the file keeps the row.
    void switchingTheSpareRowOnKeepsTheLastRow() {
        FakeColourDialog colours;
        auto form = MakeForm(colours);
        MappingTable& table = form->Table();
        // Data rows start at table row 1 (pixelOf maps a table row to model row minus one), so two
        // table rows hold one data row, filled next.
        table.SetRowCountEx(2);
        table.SetCellEx(ColAddress, 1, "1/0/2");
        table.SetCellEx(ColName, 1, "Hall temperature");
        // Turning the option on appends an empty row below the filled one: the table grows from 2
        // to 3 rows and the grid's model shows 2.
        form->findChild<QAction*>("Createnewrowonedit1")->trigger();
        QVERIFY(form->Settings().Option(TagCreateRowOnEdit));
        QCOMPARE(table.GetRowCountEx(), 3);
        QCOMPARE(form->Grid()->model()->rowCount(), 2);
        QCOMPARE(table.GetCellEx(ColName, 1), std::string("Hall temperature"));
        QCOMPARE(table.GetCellEx(ColName, 2), std::string());
        form->findChild<QAction*>("Createnewrowonedit1")->trigger(); // off again: no change
        QCOMPARE(table.GetRowCountEx(), 3);
    }

    void newColourRepaintsTheCells() {
        FakeColourDialog colours;
        auto form = MakeForm(colours);
        form->Table().SetRowCountEx(3);
        form->Table().SetCellEx(ColIndex, 2, "5");
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTableView* grid = form->Grid();
        auto pixelOf = [grid](int column, int tableRow) {
            const QRect cell = grid->visualRect(grid->model()->index(tableRow - 1, column));
            return grid->viewport()->grab().toImage().pixelColor(cell.center() + QPoint(20, 0));
        };
        QCOMPARE(pixelOf(ColIndex, 2), QColor(0xEA, 0xEA, 0xEA));

        colours.answers.push_back(TColor(0x00336699)); // blue 0x33, green 0x66, red 0x99
        form->findChild<QAction*>("ChooseModBuscellscolour1")->trigger();
        QCOMPARE(StoredValue("ModBusCellColour"), QString::number(0x00336699));
        QTRY_COMPARE(pixelOf(ColIndex, 2), QColor(0x99, 0x66, 0x33));
        // An empty required cell keeps the error colour.
        QCOMPARE(pixelOf(ColKroType, 2), QColor(0xFF, 0, 0));
    }
};

QTEST_MAIN(SettingsGuiTest)
#include "SettingsGuiTest.moc"
