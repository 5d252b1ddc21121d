// Runs one side of a pair (the program's operation or its bare baseline) on the same
// input, once, inside MeasuredStep: a counter of instructions such as callgrind, told to
// count only within MeasuredStep, compares the two without the setup and without the
// machine's other work. Without a counter, it prints the least thread CPU time of a few
// runs of the step.
//
// Usage: tabrix_cost_probe open|save|import|check program|baseline [rows] [runs]
//        tabrix_cost_probe open extractor [rows] [runs]   (a minimal streaming reader)

#include "Baselines.h"
#include "BenchSupport.h"
#include "CpuTime.h"

#include "check/TableCheck.h"
#include "exchange/GroupAddressImport.h"
#include "exchange/ImportedRows.h"
#include "project/ProjectReader.h"
#include "project/ProjectWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The one frame the counter is told to count in.
[[gnu::noinline]] void MeasuredStep(const std::function<void()>& step) {
    step();
}

int Usage() {
    std::fputs("usage: tabrix_cost_probe open|save|import|check program|baseline [rows] [runs]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string pair = argv[1];
    const std::string side = argv[2];
    const bool program = side == "program";
    if (!program && side != "baseline" && !(side == "extractor" && pair == "open")) {
        return Usage();
    }
    const int rows = argc > 3 ? std::atoi(argv[3]) : 10000;
    const int runs = argc > 4 ? std::atoi(argv[4]) : 1;

    BenchDocument bench;
    std::function<void()> step;
    std::string text;
    const std::string path =
        (std::filesystem::temp_directory_path() / "tabrix-cost-probe.xml").string();
    if (pair == "open") { // the project reader against a bare streaming pass
        text = ProjectText(rows);
        step = program               ? std::function<void()>([&] {
            bench.table.SetRowCountEx(1);
            if (!FillTableFromProjectText(bench.table, bench.options, text)) {
                std::fputs("not read\n", stderr);
                std::exit(1);
            }
        })
               : side == "extractor" ? std::function<void()>([&] { MinimalSaxExtractor(text); })
                                     : [&] { BareSaxPass(text); };
    } else if (pair == "save") { // the project writer against a bare text-writer loop
        FillTable(bench.table, rows);
        step = program ? std::function<void()>([&] {
            if (!WriteProjectFile(bench.table, bench.options, bench.silent, path)) {
                std::fputs("not written\n", stderr);
                std::exit(1);
            }
        })
                       : [&] { BareSave(bench.table, path); };
    } else if (pair == "import") { // the group-address XML export against a bare pass
        text = GroupAddressExportText(rows, true);
        FillTable(bench.table, 110);
        step = program ? std::function<void()>([&] {
            benchmark::DoNotOptimize(
                PreviewImport(ReadGroupAddressExport(text), bench.table, bench.options));
        })
                       : [&] { BareSaxPass(text); };
    } else if (pair == "check") { // the table check against one walk over every cell
        FillTable(bench.table, rows);
        step = program ? std::function<void()>([&] {
            benchmark::DoNotOptimize(CheckTable(bench.table, bench.options).size());
        })
                       : [&] { BareTableWalk(bench.table); };
    } else {
        return Usage();
    }

    double least = 1e30;
    for (int run = 0; run < runs; ++run) {
        least = std::min(least, CpuSecondsOf([&] { MeasuredStep(step); }));
    }
    std::printf("%s %s %d rows: %.6f s of CPU (least of %d)\n", pair.c_str(), side.c_str(), rows,
                least, runs);
    std::filesystem::remove(path);
    return 0;
}
