/*
 * Checks that both export commands, table and PDF, ask before overwriting a file that already
 * exists. Each parameter case queues the save dialog's answers and the message box's answers on a
 * fake Workbench, then runs each command in a fresh temporary folder. The test then counts the
 * dialogs and questions shown and looks at what happened to plant.out and other.out. The answers
 * must be queued before the command runs, because the command takes them in turn.
 */
#include "exchange/ExportFile.h"
#include "exchange/TableExchange.h"
#include "exchange/TablePrintout.h"
#include "FakeServices.h"
#include "project/DocumentLifecycle.h"
#include "project/SafeFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A renderer that writes a fixed text in place of a PDF.
struct TextRenderer : PrintoutRenderer {
    // The fixed bytes let the PDF export write a file without real rendering; they only need to
    // differ from the text already there.
    std::optional<std::string> RenderPdf(const TablePrintout&) override { return "%PDF-"; }
};

struct ExportCase {
    const char* name;
    bool fileThere;
    std::vector<int> answers;                      // to the question, in turn
    std::vector<std::optional<std::string>> names; // the dialog's answers, in the folder
    // For a file that was there, true means its bytes changed; for a new file, it means the file
    // now exists.
    bool firstReplaced;
    bool otherWritten;
};

// gtest calls this to show the case name in failure output.
void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

class Exports : public ::testing::TestWithParam<ExportCase> {};

// Export table and Export PDF replace a file that is there only when the user says Yes
// (No is the default); No leaves it byte for byte and asks for the file again.
TEST_P(Exports, AskBeforeReplacingAFile) {
    const ExportCase& c = GetParam();
    TextRenderer renderer;
    // Both commands run under the same case; each lambda adapts one command to a Workbench, and
    // the PDF lambda captures the renderer by reference.
    const std::pair<const char*, std::function<void(Workbench&)>> commands[] = {
        {ExportTableCaption, [](Workbench& bench) { ExportTableExecute(bench.context); }},
        {ExportPdfCaption,
         [&renderer](Workbench& bench) { ExportPdfExecute(bench.context, renderer, "d"); }},
    };
    for (const auto& [caption, run] : commands) {
        // A new folder and Workbench for each command keep the second command from seeing the
        // first command's file.
        TempFolder folder;
        const std::string first = folder.File("plant.out");
        const std::string before = "the file that was there";
        if (c.fileThere) {
            WriteFileBytes(first, before);
        }
        Workbench bench;
        bench.SetRows({{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "None", ""}});
        // An empty answer cancels the dialog; every other name is joined onto the folder path.
        for (const auto& name : c.names) {
            bench.fileDialogs.saveAnswers.push_back(name ? std::optional(folder.File(*name))
                                                         : std::nullopt);
        }
        bench.messageBox.answers.assign(c.answers.begin(), c.answers.end());
        run(bench);

        // One dialog per queued name: NoThenAnotherName shows the dialog twice but asks the
        // question once, since other.out is new.
        EXPECT_EQ(bench.fileDialogs.saveDialogs, static_cast<int>(c.names.size())) << caption;
        ASSERT_EQ(bench.messageBox.shown.size(), c.answers.size()) << caption;
        for (const ShownMessage& shown : bench.messageBox.shown) {
            EXPECT_EQ(shown.text, "A file named plant.out already exists. Replace it?");
            EXPECT_EQ(shown.caption, caption);
            EXPECT_EQ(shown.flags, MbYesNoDefaultNo);
        }
        if (c.fileThere) {
            EXPECT_EQ(ReadFileBytes(first) != before, c.firstReplaced) << caption;
        } else {
            EXPECT_EQ(PathExists(first), c.firstReplaced) << caption;
        }
        EXPECT_EQ(PathExists(folder.File("other.out")), c.otherWritten) << caption;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Exports,
    ::testing::Values(
        ExportCase{"NewFileWithoutAQuestion", false, {}, {"plant.out"}, true, false},
        ExportCase{"YesReplaces", true, {IdYes}, {"plant.out"}, true, false},
        ExportCase{
            "NoThenCancelLeavesTheFile", true, {IdNo}, {"plant.out", std::nullopt}, false, false},
        ExportCase{"NoThenAnotherName", true, {IdNo}, {"plant.out", "other.out"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
