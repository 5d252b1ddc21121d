/*
 * Google Benchmark cases that time the program's open, save, clipboard, CSV exchange, editing,
 * checking and undo, mostly against the bare libxml2 baselines. Paired cases give RunPaired the
 * program's step and a baseline step; single cases give RunTimed a preparing step and the measured
 * one. Every case is registered with UseManualTime, so the reported times come from those helpers.
 * Inputs are cached project texts, tables made by FillTable, and files in BenchFolder.
 */
#include "Baselines.h"
#include "BenchSupport.h"
#include "Paired.h"

#include "check/TableCheck.h"
#include "clipboard/ClipboardRows.h"
#include "clipboard/EditCommands.h"
#include "exchange/TableCsv.h"
#include "history/ChangeHistory.h"
#include "model/CellValidation.h"
#include "model/GroupAddress.h"
#include "model/RowCommands.h"
#include "model/Vocabulary.h"
#include "project/ProjectReader.h"
#include "project/ProjectWriter.h"
#include "project/SafeFile.h"
#include "settings/CellColouring.h"
#include "xml/SafeXmlParser.h"
#include "xml/StartTagGuard.h"

#include <libxml/xmlwriter.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace {

// Each row count's text is built once and kept for the rest of the process. The returned reference
// stays valid because std::map never moves its nodes on insertion.
const std::string& CachedProjectText(int rows) {
    static std::map<int, std::string> texts;
    auto found = texts.find(rows);
    if (found == texts.end()) {
        found = texts.emplace(rows, ProjectText(rows)).first;
    }
    return found->second;
}

std::string BenchFolder() {
    // TABRIX_BENCH_DIR, when set, replaces the system temporary folder for every file the
    // benchmarks write.
    const char* folder = std::getenv("TABRIX_BENCH_DIR");
    return folder ? folder : std::filesystem::temp_directory_path().string();
}

// Opening against a bare libxml2 pass over the same bytes: a document tree with the row
// XPath (range 1 = 0), a streaming pass to callbacks that do nothing (1), and a minimal
// streaming reader that copies each row's texts (2).
void BM_Open(benchmark::State& state) {
    const std::string& text = CachedProjectText(static_cast<int>(state.range(0)));
    BenchDocument bench;
    // The second argument picks the baseline: 0 is the tree with XPath, 1 is the empty SAX pass,
    // and anything else is the minimal extractor.
    const auto baseline = state.range(1);
    RunPaired(
        state,
        [&] {
            // The table is emptied down to its header before each read, so every iteration fills
            // it from the same starting state.
            bench.table.SetRowCountEx(1);
            if (!FillTableFromProjectText(bench.table, bench.options, text)) {
                state.SkipWithError("not read");
            }
        },
        [&] {
            if (baseline == 0) {
                BareTreeOpen(text);
            } else if (baseline == 1) {
                BareSaxPass(text);
            } else {
                MinimalSaxExtractor(text);
            }
        });
    state.SetLabel(baseline == 0 ? "vs tree and XPath"
                                 : (baseline == 1 ? "vs bare SAX pass" : "vs minimal extractor"));
    // Reporting bytes processed lets the library show the open as a throughput over the project
    // text.
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

// The start-tag guard alone over a project file, against the bare streaming pass over the
// same bytes: its share of an open.
void BM_StartTagGuard(benchmark::State& state) {
    const std::string& text = CachedProjectText(static_cast<int>(state.range(0)));
    RunPaired(
        state,
        [&] {
            StartTagGuard guard;
            // The whole text goes to the guard in one Feed call; its result is observed so the
            // call is kept.
            benchmark::DoNotOptimize(guard.Feed(text.data(), text.size()));
        },
        [&] { BareSaxPass(text); });
}

// Reads the whole file in 64 KiB pieces; a file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
    }
    return bytes;
}

void BM_Save(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, static_cast<int>(state.range(0)));
    const std::string folder = BenchFolder();
    const std::string ours = folder + "/tabrix-bench-save.xml";
    const std::string bare = folder + "/tabrix-bench-bare.xml";
    RunPaired(
        state,
        [&] {
            if (!WriteProjectFile(bench.table, bench.options, bench.silent, ours)) {
                state.SkipWithError("not written");
            }
        },
        [&] { BareSave(bench.table, bare); });
    // After the runs, each file holds the last iteration's output; any difference marks the case
    // as errored.
    if (FileBytes(ours) != FileBytes(bare)) {
        state.SkipWithError("the baseline wrote other bytes");
    }
    std::remove(ours.c_str());
    std::remove(bare.c_str());
}

// Only the document text in memory, without the file: the safe save's own overhead shows
// as the difference to the full save.
void BM_BuildProjectText(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, static_cast<int>(state.range(0)));
    RunTimed(
        state, [] {},
        [&] { benchmark::DoNotOptimize(BuildProjectDocument(bench.table, bench.options)); });
}

// Writes rows 1 to rows with eight columns named in column order into a memory buffer. Freeing the
// writer before reading the buffer makes it flush everything first.
void BareClipboardWrite(const MappingTable& table, int rows) {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
    static const char* const names[] = {"Address", "Name",    "Type",           "Direction",
                                        "Index",   "KROType", "ConversionRule", "ConversionScale"};
    xmlTextWriterStartDocument(writer, nullptr, "utf-8", "yes");
    xmlTextWriterStartElement(writer, ToXml(ClipboardRootName));
    for (int row = 1; row <= rows; ++row) {
        xmlTextWriterStartElement(writer, ToXml("row"));
        for (int column = 1; column <= 8; ++column) {
            xmlTextWriterWriteElement(writer, ToXml(names[column - 1]),
                                      ToXml(table.GetCellEx(column, row).c_str()));
        }
        xmlTextWriterEndElement(writer);
    }
    xmlTextWriterEndElement(writer);
    xmlFreeTextWriter(writer);
    benchmark::DoNotOptimize(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
}

void BM_ClipboardWrite(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BenchDocument bench;
    FillTable(bench.table, rows);
    RunPaired(
        state, [&] { benchmark::DoNotOptimize(WriteClipboardRows(bench.table, 1, rows)); },
        [&] { BareClipboardWrite(bench.table, rows); });
}

void BareClipboardRead(const std::string& text) {
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                  XML_PARSE_NONET);
    size_t visited = 0;
    // Every child of the root and every child of those, text nodes included, is read with
    // xmlNodeGetContent.
    for (xmlNodePtr row = xmlDocGetRootElement(doc)->children; row; row = row->next) {
        for (xmlNodePtr field = row->children; field; field = field->next) {
            xmlChar* content = xmlNodeGetContent(field);
            visited += content ? 1 : 0;
            xmlFree(content);
        }
    }
    benchmark::DoNotOptimize(visited);
    xmlFreeDoc(doc);
}

// Recognising a row document and applying every row, through the validators, over a
// whole-row selection of as many rows.
void BM_ClipboardPaste(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BenchDocument source;
    FillTable(source.table, rows);
    // The text is produced once by the program's writer, so both sides parse the same bytes.
    const std::string text = WriteClipboardRows(source.table, 1, rows);
    BenchDocument bench;
    // The target already has that many data rows, so row index lands on table row index + 1.
    bench.table.SetRowCountEx(rows + 1);
    RunPaired(
        state,
        [&] {
            const auto parsed = ParseClipboardRows(text);
            for (std::size_t index = 0; index < parsed->RowCount(); ++index) {
                ApplyClipboardRow(bench.edit, parsed->Row(index), static_cast<int>(index) + 1);
            }
        },
        [&] { BareClipboardRead(text); });
}

// File > Export table... against the project file's save of the same table: both
// written whole to a file as safely. The ratio is the export's time over the save's.
void BM_TableCsvExportVsSave(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, static_cast<int>(state.range(0)));
    const std::string folder = BenchFolder();
    const std::string csv = folder + "/tabrix-bench-export.csv";
    const std::string project = folder + "/tabrix-bench-export.xml";
    RunPaired(
        state, [&] { ReplaceFileContents(csv, WriteTableCsv(bench.table, bench.options)); },
        [&] {
            if (!WriteProjectFile(bench.table, bench.options, bench.silent, project)) {
                state.SkipWithError("not written");
            }
        });
    std::remove(csv.c_str());
    std::remove(project.c_str());
}

// File > Import table... into a new document against opening the project file of the
// same table: both from the bytes to a filled table, every value through its checks.
void BM_TableCsvImportVsOpen(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string& projectText = CachedProjectText(rows);
    BenchDocument source;
    FillTable(source.table, rows);
    const std::string csvText = WriteTableCsv(source.table, source.options);
    BenchDocument bench;
    RunPaired(
        state,
        [&] {
            bench.table.SetRowCountEx(1);
            TableCsv csv = ReadTableCsv(csvText);
            // Anything other than exactly rows appended rows with no findings marks the case as
            // errored.
            if (AppendTableRows(bench.edit, csv, false) != rows || !csv.findings.empty()) {
                state.SkipWithError("not every row was taken");
            }
        },
        [&] {
            bench.table.SetRowCountEx(1);
            if (!FillTableFromProjectText(bench.table, bench.options, projectText)) {
                state.SkipWithError("not read");
            }
        });
}

constexpr int EditRows = 100000;

// The insertion that Insert row, Append row and the spare row share. At this size the
// commands themselves stop at the row limit, which a file's rows do not obey.
void BM_EditInsertRowAtTop(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, EditRows);
    RunTimed(
        state, [&] { bench.table.RemoveRowsAt(1, bench.table.GetRowCountEx() - 1 - EditRows); },
        [&] { InsertNewRow(bench.table, bench.options, 1); });
}

void BM_EditDeleteTopRow(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, EditRows);
    RunTimed(
        state,
        [&] {
            // Adding a row at the top and selecting it means each timed delete removes one row,
            // and the table returns to EditRows data rows.
            bench.table.InsertRowsAt(1, 1);
            bench.table.SetSelection({1, 1, 1, 1});
        },
        [&] { EditDeleteRow1Execute(bench.edit); });
}

// Edit > Check table over the whole table: every rule on every row.
void BM_CheckTable(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, EditRows);
    RunTimed(
        state, [] {},
        [&] { benchmark::DoNotOptimize(CheckTable(bench.table, bench.options).size()); });
}

void BM_EditValidatedCell(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, EditRows);
    int edit = 0;
    RunTimed(
        state, [] {},
        [&] {
            bool valid = true;
            // Alternates between two texts on the same mid-table address cell: odd edits get
            // spaces, a leading zero and trailing letters, even edits a plain address.
            const std::string text = (++edit % 2) ? " 01/ 2/3abc" : "4/5/6";
            MainGridCellValidate(bench.edit, ColAddress, EditRows / 2, text, valid);
        });
}

// The colour rule for every cell of a screenful of rows.
void BM_EditColourVisibleCells(benchmark::State& state) {
    BenchDocument bench;
    FillTable(bench.table, EditRows);
    EmptySettings backend;
    // The settings are loaded from a backend that holds nothing.
    SettingsStore settings(backend);
    settings.LoadSettings();
    RunTimed(
        state, [] {},
        [&] {
            // Forty rows from the middle of the table, every column from 0 up.
            for (int row = EditRows / 2; row < EditRows / 2 + 40; ++row) {
                for (int column = 0; column < ColumnCount; ++column) {
                    benchmark::DoNotOptimize(
                        MainGridGetCellColor(bench.table, settings, row, column));
                }
            }
        });
}

// Undo and Redo of one command on a 100,000-row table: a row inserted at the top (with
// the renumbering of every row below), a paste over 10,000 rows, a Delete of 10,000 whole
// rows. Only the Undo (or the Redo) is timed; the command, or the step that brings the
// history back, runs before it.
enum class UndoneCommand { InsertAtTop, PasteOverRows, DeleteRows };

// Fills 100,000 rows. For the paste, it first puts 10,000 rows, named "pasted N", into the silent
// clipboard that PasteExecute reads through the services. The history is cleared afterwards, so
// the setup itself cannot be undone.
struct UndoBench {
    explicit UndoBench(UndoneCommand command) : command_(command) {
        FillTable(bench.table, EditRows);
        if (command_ == UndoneCommand::PasteOverRows) {
            BenchDocument source;
            FillTable(source.table, 10000);
            for (int row = 1; row <= 10000; ++row) {
                source.table.SetCellEx(ColName, row, "pasted " + std::to_string(row));
            }
            bench.silent.clipboard = WriteClipboardRows(source.table, 1, 10000);
        }
        history.Clear(true);
    }

    void Do() {
        // The command runs inside one HistoryStep on history, which ends when Do returns.
        const HistoryStep step(&history, "command");
        switch (command_) {
        case UndoneCommand::InsertAtTop:
            InsertNewRow(bench.table, bench.options, 1);
            break;
        case UndoneCommand::PasteOverRows:
            // Only row 1 is selected; the check below throws unless the paste reached row 10,000.
            bench.table.SetSelection({ColAddress, 1, ColConversionScale, 1});
            PasteExecute(bench.edit);
            if (bench.table.GetCellEx(ColName, 10000) != "pasted 10000") {
                throw std::runtime_error("the paste did not reach row 10,000");
            }
            break;
        case UndoneCommand::DeleteRows:
            bench.table.SetSelection({ColAddress, 1, ColConversionScale, 10000});
            DeleteExecute(bench.edit);
            break;
        }
    }

    UndoneCommand command_;
    BenchDocument bench;
    // Declared after bench, so it is constructed after the table and document it refers to.
    ChangeHistory history{bench.table, bench.document};
};

void BM_Undo(benchmark::State& state) {
    UndoBench undo(static_cast<UndoneCommand>(state.range(0)));
    RunTimed(
        state,
        [&] {
            // The first pass runs the command; later passes redo the undo timed in the previous
            // iteration, so each timed Undo reverses the same command.
            if (undo.history.CanRedo()) {
                undo.history.Redo();
            } else {
                undo.Do();
            }
        },
        [&] { undo.history.Undo(); });
}

void BM_Redo(benchmark::State& state) {
    UndoBench redo(static_cast<UndoneCommand>(state.range(0)));
    RunTimed(
        state,
        [&] {
            // The first pass runs the command and undoes it; later passes undo the timed Redo, so
            // a redo is always pending.
            if (redo.history.CanUndo()) {
                redo.history.Undo();
            } else if (!redo.history.CanRedo()) {
                redo.Do();
                redo.history.Undo();
            }
        },
        [&] { redo.history.Redo(); });
}

} // namespace

// Arguments 0, 1 and 2 follow UndoneCommand's order: insert at top, paste over rows, delete rows.
BENCHMARK(BM_Undo)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
// Every size is run against all three baselines, plus 1,000,000 rows against the tree baseline
// only.
BENCHMARK(BM_Open)
    ->ArgsProduct({{110, 10000, 100000}, {0, 1, 2}})
    ->Args({1000000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartTagGuard)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(110)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_BuildProjectText)
    ->Arg(110)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipboardWrite)
    ->Arg(1)
    ->Arg(110)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipboardPaste)
    ->Arg(1)
    ->Arg(110)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditInsertRowAtTop)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditDeleteTopRow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableCsvExportVsSave)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCsvImportVsOpen)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTable)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditValidatedCell)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditColourVisibleCells)->UseManualTime()->Unit(benchmark::kMicrosecond);
