#include "commands/CommandRunner.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

namespace {

// A window's command layer without a window: the table, its history and File > Reopen.
struct Commands {
    Commands() { bench.SetRows({{"1/0/1", "Hall", "Boolean", "IN", "1", "Coil", "None", ""}}); }

    Workbench bench;
    ChangeHistory history{bench.table, bench.document};
    FakeSettingsBackend store;
    RecentFiles recent{store};
    CommandRunner runner{bench.document, history, recent};
};

// What each kind of command leaves in the history and in File > Reopen.
TEST(CommandRunner, KeepsTheHistoryAndReopenListByTheRules) {
    struct Case {
        const char* name;
        const char* command;
        std::function<void(Workbench&)> handler;
        const char* undoStep; // "" for none
        bool historyCleared;
        bool recentAdded;
    };
    const auto changeCell = [](Workbench& bench) { bench.table.SetCellEx(ColName, 1, "Stairs"); };
    const auto open = [](Workbench& bench) {
        ++bench.document.UntitledCounter;
        bench.document.FileName = "/plans/plant.xml";
    };
    for (const Case& c : {
             Case{"a table command is one step named for it", "EditInsertRow1", changeCell,
                  "Insert row", false, false},
             Case{"an import likewise", "FileImportGroupAddresses1", changeCell,
                  "Import group addresses", false, false},
             Case{"Copy makes no step", "EditCopy1", [](Workbench&) {}, "", false, false},
             Case{"New starts the history afresh", "FileNew1",
                  [](Workbench& bench) { ++bench.document.UntitledCounter; }, "", true, false},
             Case{"Open starts it afresh and goes to Reopen", "FileOpen1", open, "", true, true},
             // At start-up the file fills the document the window began with.
             Case{"a file read into the first document likewise", "FileOpen1",
                  [](Workbench& bench) { bench.document.FileName = "/plans/plant.xml"; }, "", true,
                  true},
             Case{"a save goes to Reopen", "FileSave1",
                  [](Workbench& bench) {
                      bench.document.FileName = "/plans/plant.xml";
                      ++bench.document.WriteCount;
                  },
                  "", false, true},
             Case{"a refused save changes nothing", "FileSave1", [](Workbench&) {}, "", false,
                  false},
         }) {
        SCOPED_TRACE(c.name);
        Commands commands;
        // One earlier step, which only a fresh history loses.
        commands.runner.Run("EditDelete1",
                            [&] { commands.bench.table.SetCellEx(ColIndex, 1, "2"); });
        commands.runner.Run(c.command, [&] { c.handler(commands.bench); });
        EXPECT_EQ(commands.history.CanUndo(), !c.historyCleared);
        if (*c.undoStep != '\0') {
            EXPECT_EQ(commands.history.UndoName(), c.undoStep);
        } else if (!c.historyCleared) {
            EXPECT_EQ(commands.history.UndoName(), "Delete");
        }
        EXPECT_EQ(commands.recent.Paths().size(), c.recentAdded ? 1u : 0u);
    }
}

// The step of a table command takes back all it changed at once; a save marks the state
// that Undo and Redo then call saved.
TEST(CommandRunner, AStepUndoesWholeAndASaveMarksTheSavedState) {
    Commands commands;
    commands.runner.Run("EditPaste1", [&] {
        commands.bench.table.SetCellEx(ColName, 1, "Stairs");
        commands.bench.table.SetCellEx(ColIndex, 1, "9");
    });
    commands.runner.Run("FileSave1", [&] {
        commands.bench.document.FileName = "/plans/plant.xml";
        ++commands.bench.document.WriteCount;
        commands.bench.document.SetModified(false);
    });
    commands.history.Undo();
    EXPECT_EQ(commands.bench.Row(1)[1], "Hall");
    EXPECT_EQ(commands.bench.Row(1)[4], "1");
    EXPECT_TRUE(commands.bench.document.Modified());
    commands.history.Redo();
    EXPECT_EQ(commands.bench.Row(1)[1], "Stairs");
    EXPECT_FALSE(commands.bench.document.Modified()); // back at the saved state
}

TEST(CommandRules, OnlyTheClipboardCommandsWorkInACellEditor) {
    for (const char* name : {"EditCut1", "EditCopy1", "EditPaste1", "EditDelete1"}) {
        EXPECT_TRUE(RuleOf(name).worksInCellEditor) << name;
    }
    for (const char* name : {"FileSave1", "EditInsertRow1", "EditCheckTable1", "Unknown1"}) {
        EXPECT_FALSE(RuleOf(name).worksInCellEditor) << name;
    }
}

} // namespace
