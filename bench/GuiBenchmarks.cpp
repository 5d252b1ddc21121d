#include "BenchSupport.h"
#include "Paired.h"

#include "exchange/ImportedRows.h"
#include "ImportPreviewDialog.h"
#include "MainUnit.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Painting the visible part of the grid, the repaint the program asks for on every click.
void BM_PaintVisibleGrid(benchmark::State& state) {
    TMainForm form;
    FillTable(form.Table(), static_cast<int>(state.range(0)));
    form.show();
    QCoreApplication::processEvents();
    QWidget* viewport = form.Grid()->viewport();
    form.Grid()->scrollTo(form.Grid()->model()->index(static_cast<int>(state.range(0)) / 2, 1));
    QCoreApplication::processEvents();
    RunTimed(
        state, [] {}, [&] { viewport->repaint(); });
}

// From nothing to a shown main window with its first document, without the splash wait.
void BM_StartUpToShownMainWindow(benchmark::State& state) {
    RunTimed(
        state, [] {},
        [] {
            TMainForm form;
            form.show();
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(form.isVisible());
        });
}

// A 10,000-address export of the KNX project tool read and shown in the import preview,
// against a table of 110 rows: what the user waits for between the file dialog and the
// preview (0: the CSV export, 1: the XML export).
void BM_ImportPreview(benchmark::State& state) {
    const std::string text = GroupAddressExportText(10000, state.range(0) == 1);
    MappingTable table;
    FillTable(table, 110);
    const FakeOptions options = PlainOptions();
    RunTimed(
        state, [] {},
        [&] {
            const GroupAddressImport import = ReadGroupAddressExport(text);
            ImportPreviewDialog dialog("export", import, PreviewImport(import, table, options),
                                       nullptr);
            dialog.show();
            QCoreApplication::processEvents();
            if (import.rows.size() != 10000 || !import.findings.empty()) {
                state.SkipWithError("not every address was read");
            }
        });
}

} // namespace

BENCHMARK(BM_ImportPreview)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintVisibleGrid)
    ->Arg(110)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToShownMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Settings of the run stay in a folder of its own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
