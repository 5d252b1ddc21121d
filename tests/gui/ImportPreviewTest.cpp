/*
 * Drives the group address import preview dialog with hand-built imports and tables, and checks
 * what it shows and what it returns. Each test builds a GroupAddressImport, lets PreviewImport
 * weigh it against a MappingTable, and passes both to ImportPreviewDialog. The widgets are then
 * found by object name and driven through their model, keys or button clicks. Choice() gives the
 * rows that would be imported, so the tests read the ticks back through it. The huge-name test
 * also times the dialog's opening in CPU seconds.
 */
#include "CpuTime.h"
#include "FakeServices.h"
#include "ImportPreviewDialog.h"
#include "ImportPreviewModel.h"
#include "model/GroupAddress.h"
#include "Sanitized.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The import preview: the ticks it starts with, the Import button that counts them, and
// the report it copies.
class ImportPreviewTest : public QObject {
    Q_OBJECT

    static GroupAddressImport Import() {
        GroupAddressImport import;
        import.rows = {{3, "1/0/1", "Hall light", "Boolean"},
                       {4, "1/0/2", "Hall dimmer", ""},
                       { 5,
                         "1/0/1",
                         "Hall light again",
                         "Boolean" }};
        import.findings = {
            { ImportFinding::Grade::Warning,
              4,
              "1/0/2",
              "Hall dimmer",
              "no datapoint type: the type is left empty" }};
        return import;
    }

    // Clicks the first push button whose text equals the caption, mnemonic ampersand included, so
    // "Tick &none" must be written with its &; returns false when no button matches, which the
    // callers assert.
    static bool Click(QDialog& dialog, const QString& caption) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == caption) {
                button->click();
                return true;
            }
        }
        return false;
    }

  private slots:
    void ticksCountAndReport() {
        const GroupAddressImport import = Import();
        MappingTable table;
        // Two rows make one data row, row 1, and it is given the address of the file's second row.
        table.SetRowCountEx(2);
        table.SetCellEx(ColAddress, 1, "1/0/2");
        // No parent: the dialog lives on the stack and is destroyed at the end of the test.
        ImportPreviewDialog dialog("/tmp/export.csv", import,
                                   PreviewImport(import, table, FakeOptions()), nullptr);
        auto* button = dialog.findChild<QPushButton*>("ImportButton");
        auto* rows = dialog.findChild<QTableView*>("ImportRows");
        QVERIFY(button && rows);
        QAbstractItemModel* model = rows->model();

        // In the table already (row 2) and twice in the file (row 3): not ticked.
        const QList<int> ticked = {Qt::Checked, Qt::Unchecked, Qt::Unchecked};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(model->index(row, ImportPreviewModel::ColumnImport)
                         .data(Qt::CheckStateRole)
                         .toInt(),
                     ticked[row]);
        }
        // The note names the table row that already holds the address.
        QVERIFY(model->index(1, ImportPreviewModel::ColumnNotes)
                    .data()
                    .toString()
                    .contains("already in the table on row 1"));
        // The button counts the ticks and uses the singular for one.
        QCOMPARE(button->text(), QString("&Import 1 row"));

        // Space on the current row's box ticks it.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Space acts on the current index, which is put here on the third row's tick box.
        rows->setCurrentIndex(model->index(2, ImportPreviewModel::ColumnImport));
        QTest::keyClick(rows, Qt::Key_Space);
        QCOMPARE(button->text(), QString("&Import 2 rows"));
        QCOMPARE(dialog.Choice().rows.back().name, std::string("Hall light again"));

        // Unticks every row, including the one ticked from the start, so nothing is left to
        // import.
        QVERIFY(Click(dialog, "Tick &none"));
        QVERIFY(!button->isEnabled());
        QVERIFY(dialog.Choice().rows.empty());

        // The findings as a table in the report's columns; Copy report and Ctrl+C in the
        // list copy it whole.
        auto* findings = dialog.findChild<QTreeWidget*>("ImportFindings");
        QVERIFY(findings);
        QCOMPARE(findings->topLevelItemCount(), 1);
        QCOMPARE(findings->headerItem()->text(4), QString("Reason"));
        QCOMPARE(findings->topLevelItem(0)->text(3), QString("warning"));
        // Tab-separated, with a header row, one line per finding and a closing newline; the grade
        // is in lower case, as in the list.
        const QString report("Line\tAddress\tName\tGrade\tReason\n4\t1/0/2\tHall "
                             "dimmer\twarning\tno datapoint type: the type is left empty\n");
        QVERIFY(Click(dialog, "&Copy report"));
        QCOMPARE(QApplication::clipboard()->text(), report);
        // Emptied first, so the second comparison can pass only if Ctrl+C in the list put the
        // report there.
        QApplication::clipboard()->clear();
        findings->setFocus();
        QTest::keyClick(findings, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), report);
    }

    // More addresses than the table has room for: those past the room are not ticked and
    // the summary says how many; ticking one more says to untick it and disables Import.
    // Eight of many findings are in view, each on one line.
    void rowsPastTheRoomAreNotTicked() {
        GroupAddressImport import;
        for (int line = 200; line < 220; ++line) {
            import.findings.push_back({ImportFinding::Grade::Error, line, "1/0/0",
                                       "A light in a room of the east wing of the building",
                                       "1/0/0: sub-address 0 is not supported by this gateway"});
        }
        for (int line = 1; line <= MaxDataRows + 10; ++line) {
            import.rows.push_back({line,
                                   FormatGroupAddress({1, static_cast<std::uint32_t>(line / 200),
                                                       static_cast<std::uint32_t>(line % 200 + 1)}),
                                   "Light", "Boolean"});
        }
        MappingTable table;
        table.SetRowCountEx(1); // no data row
        ImportPreviewDialog dialog("/tmp/export.csv", import,
                                   PreviewImport(import, table, FakeOptions()), nullptr);
        auto* button = dialog.findChild<QPushButton*>("ImportButton");
        auto* summary = dialog.findChild<QLabel*>("ImportSummary");
        auto* rows = dialog.findChild<QTableView*>("ImportRows");
        QVERIFY(button && summary && rows);
        // With no data row the room is MaxDataRows, so the 110 and 120 expected here hold for a
        // MaxDataRows of 110; the last 10 lines are left unticked.
        QCOMPARE(button->text(), QString("&Import 110 rows"));
        QVERIFY(button->isEnabled());
        QVERIFY2(summary->text().startsWith("export.csv: 110 of 120 group addresses are ticked"),
                 qPrintable(summary->text()));
        QVERIFY2(summary->text().contains("10 addresses do not fit and are not ticked"),
                 qPrintable(summary->text()));

        rows->model()->setData(rows->model()->index(115, ImportPreviewModel::ColumnImport),
                               Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(button->text(), QString("&Import 111 rows"));
        // Over the room the button still counts, but it is disabled and the summary asks for the
        // excess to be unticked.
        QVERIFY(!button->isEnabled());
        QVERIFY2(summary->text().contains("untick 1 to import"), qPrintable(summary->text()));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* findings = dialog.findChild<QTreeWidget*>("ImportFindings");
        QVERIFY(findings);
        // The eighth finding must lie wholly inside the list's viewport once the dialog is shown;
        // the message gives the numbers when it does not.
        const QRect eighth = findings->visualItemRect(findings->topLevelItem(7));
        QVERIFY2(findings->viewport()->rect().contains(eighth),
                 qPrintable(QString("row 8 at %1, %2 high; the list %3 high")
                                .arg(eighth.top())
                                .arg(eighth.height())
                                .arg(findings->viewport()->height())));
        // Less than two text lines high, so a long name or reason is not wrapped onto a second
        // line.
        QVERIFY(eighth.height() < 2 * findings->fontMetrics().height());
    }

    // A name of 16 MB, and a finding that quotes it whole, show their start with a mark in
    // the preview and in the findings; the dialog opens and paints at the cost of a
    // screenful, and the row imported keeps the whole name.
    void hugeNameCostsAScreenful() {
        // The same 16 million characters serve as the row's name and as the finding's name and
        // reason.
        const std::string huge(16'000'000, 'n');
        GroupAddressImport import;
        import.rows = {{ 2, "1/0/1", huge, "Boolean" }};
        import.findings = {{ ImportFinding::Grade::Warning, 2, "1/0/1", huge, huge }};
        MappingTable table;
        // Declared outside the timed lambda so the dialog outlives it and can be checked
        // afterwards; its construction, showing and first paint all fall inside the timing.
        std::unique_ptr<ImportPreviewDialog> dialog;
        const double seconds = CpuSecondsOf([&] {
            dialog = std::make_unique<ImportPreviewDialog>(
                "/tmp/export.csv", import, PreviewImport(import, table, FakeOptions()), nullptr);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->repaint();
        });
        // When Sanitized is true the bound is 5 s of CPU, otherwise 1 s.
        QVERIFY2(seconds < (Sanitized ? 5.0 : 1.0),
                 qPrintable(QString("%1 s of CPU").arg(seconds)));
        auto* rows = dialog->findChild<QTableView*>("ImportRows");
        QVERIFY(rows);
        // Both the name and the notes column are cut to at most 1025 characters, ending in the
        // ellipsis U+2026.
        for (const int column : {ImportPreviewModel::ColumnName, ImportPreviewModel::ColumnNotes}) {
            const QString shown = rows->model()->index(0, column).data().toString();
            QVERIFY2(shown.size() <= 1025, qPrintable(QString::number(shown.size())));
            QVERIFY(shown.endsWith(QChar(0x2026)));
        }
        auto* findings = dialog->findChild<QTreeWidget*>("ImportFindings");
        QVERIFY(findings);
        // Every column of the finding, including the name and the reason, stays under 8 KiB of
        // text.
        for (int column = 0; column < findings->columnCount(); ++column) {
            QVERIFY(findings->topLevelItem(0)->text(column).size() < 8 * 1024);
        }
        // The cut applies only to display: the row chosen for import carries all 16 million
        // characters.
        QCOMPARE(dialog->Choice().rows.front().name, huge);
    }
};

// Generates main with a QApplication, which the clipboard and the shown dialogs need.
QTEST_MAIN(ImportPreviewTest)
#include "ImportPreviewTest.moc"
