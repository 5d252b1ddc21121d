#include "CpuTime.h"
#include "ImportPreviewDialog.h"
#include "ImportPreviewModel.h"
#include "Sanitized.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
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

    // A name of 16 MB, and a finding that quotes it whole, show their start with a mark in
    // the preview and in the findings; the dialog opens and paints at the cost of a
    // screenful, and the row imported keeps the whole name.
    void hugeNameCostsAScreenful() {
        const std::string huge(16'000'000, 'n');
        GroupAddressImport import;
        import.rows = {{ 2, "1/0/1", huge, "Boolean" }};
        import.findings = {{ ImportFinding::Grade::Warning, 2, "1/0/1", huge, huge }};
        MappingTable table;
        std::unique_ptr<ImportPreviewDialog> dialog;
        const double seconds = CpuSecondsOf([&] {
            dialog = std::make_unique<ImportPreviewDialog>("/tmp/export.csv", import,
                                                           PreviewImport(import, table), nullptr);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->repaint();
        });
        QVERIFY2(seconds < (Sanitized ? 5.0 : 1.0),
                 qPrintable(QString("%1 s of CPU").arg(seconds)));
        auto* rows = dialog->findChild<QTableView*>("ImportRows");
        QVERIFY(rows);
        for (const int column : {ImportPreviewModel::ColumnName, ImportPreviewModel::ColumnNotes}) {
            const QString shown = rows->model()->index(0, column).data().toString();
            QVERIFY2(shown.size() <= 1025, qPrintable(QString::number(shown.size())));
            QVERIFY(shown.endsWith(QChar(0x2026)));
        }
        auto* findings = dialog->findChild<QPlainTextEdit*>("ImportFindings");
        QVERIFY(findings);
        QVERIFY(findings->toPlainText().size() < 8 * 1024);
        QCOMPARE(dialog->CheckedRows().front().name, huge);
    }
};

QTEST_MAIN(ImportPreviewTest)
#include "ImportPreviewTest.moc"
