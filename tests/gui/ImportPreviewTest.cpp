#include "ImportPreviewDialog.h"
#include "ImportPreviewModel.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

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
        table.SetRowCountEx(2);
        table.SetCellEx(ColAddress, 1, "1/0/2");
        ImportPreviewDialog dialog("/tmp/export.csv", import, PreviewImport(import, table),
                                   nullptr);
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
        QVERIFY(model->index(1, ImportPreviewModel::ColumnNotes)
                    .data()
                    .toString()
                    .contains("already in the table on row 1"));
        QCOMPARE(button->text(), QString("&Import 1 row"));

        // Space on the current row's box ticks it.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        rows->setCurrentIndex(model->index(2, ImportPreviewModel::ColumnImport));
        QTest::keyClick(rows, Qt::Key_Space);
        QCOMPARE(button->text(), QString("&Import 2 rows"));
        QCOMPARE(dialog.CheckedRows().back().name, std::string("Hall light again"));

        QVERIFY(Click(dialog, "Tick &none"));
        QVERIFY(!button->isEnabled());
        QVERIFY(dialog.CheckedRows().empty());

        QVERIFY(Click(dialog, "&Copy report"));
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("Line\tGrade\tAddress\tName\tReason\n4\twarning\t1/0/2\tHall "
                         "dimmer\tno datapoint type: the type is left empty\n"));
    }
};

QTEST_MAIN(ImportPreviewTest)
#include "ImportPreviewTest.moc"
