/*
 * Tests find and replace at two levels. CellMatches and ReplaceMatches work on single texts under
 * FindOptions. The table commands work on a three-row Workbench: find next and previous with wrap
 * notes, replace all inside one ChangeHistory step, and a single replace that then moves on.
 */
#include "model/FindReplace.h"
#include "FakeServices.h"
#include "history/ChangeHistory.h"

#include <gtest/gtest.h>

namespace {

// The options on single texts: case, whole cell, several matches in one cell.
TEST(FindReplace, MatchesAndReplacesByTheOptions) {
    struct Case {
        const char* text;
        // The cases show the fields as search text, match case and whole cell.
        FindOptions options;
        bool matches;
        const char* replaced; // with "2nd"
    };
    // "1 and 1" replaces both matches. The UTF-8 case matches "K" to "k" regardless of case and
    // the "ü" bytes exactly. An empty search matches nothing and leaves the text as it is.
    for (const Case& c : {
             Case{"Floor 1 light", {"floor 1", false, false}, true, "2nd light"},
             Case{"Floor 1 light", {"floor 1", true, false}, false, "Floor 1 light"},
             Case{"Floor 1 light", {"Floor 1", false, true}, false, "Floor 1 light"},
             Case{"floor 1", {"FLOOR 1", false, true}, true, "2nd"},
             Case{"1 and 1", {"1", false, false}, true, "2nd and 2nd"},
             Case{"K\xC3\xBC"
                  "che",
                  {"k\xC3\xBC", false, false},
                  true,
                  "2ndche"},
             Case{"anything", {"", false, false}, false, "anything"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CellMatches(c.text, c.options), c.matches);
        EXPECT_EQ(ReplaceMatches(c.text, c.options, "2nd"), c.replaced);
    }
}

struct FindTable : testing::Test {
    FindTable() {
        // Rows 1 and 3 hold "Floor 1" in their names; row 2 does not.
        bench.SetRows({{"1/0/1", "Floor 1 hall", "Boolean", "IN", "1", "Coil", "None", ""},
                       {"1/0/2", "Floor 2 hall", "Boolean", "IN", "2", "Coil", "None", ""},
                       {"1/0/3", "Floor 1 stairs", "Boolean", "IN", "3", "Coil", "None", ""}});
    }
    Workbench bench;
};

// Find next and previous go row by row through every column and wrap with a note.
TEST_F(FindTable, FindsRowByRowAndWraps) {
    const FindOptions floor1{"floor 1", false, false};
    bench.table.SetSelection({ColName, 1, ColName, 1});
    // From row 1 the next match is row 3, with no note. The next search wraps back to row 1.
    EXPECT_EQ(FindNextExecute(bench.edit, floor1, true), "");
    EXPECT_EQ(bench.table.GetSelectionEx(), (Selection{ColName, 3, ColName, 3}));
    EXPECT_EQ(FindNextExecute(bench.edit, floor1, true), "Went round to the start of the table.");
    EXPECT_EQ(bench.table.GetSelectionEx(), (Selection{ColName, 1, ColName, 1}));
    EXPECT_EQ(FindNextExecute(bench.edit, floor1, false), "Went round to the end of the table.");
    EXPECT_EQ(bench.table.GetSelectionEx().top, 3);
    // The search starts from row 3, so it wraps to reach the address cell on row 2.
    EXPECT_EQ(FindNextExecute(bench.edit, {"1/0/2", false, true}, true),
              "Went round to the start of the table.");
    EXPECT_EQ(bench.table.GetSelectionEx(), (Selection{ColAddress, 2, ColAddress, 2}));
    // A failed search leaves the selection where it was.
    EXPECT_EQ(FindNextExecute(bench.edit, {"cellar", false, false}, true), "Not found.");
    EXPECT_EQ(bench.table.GetSelectionEx(), (Selection{ColAddress, 2, ColAddress, 2}));
}

// Replace all is one undo step; it counts the cells it changed and lists the values the
// cells refused, which keep their text.
TEST_F(FindTable, ReplaceAllCountsAndListsRefusals) {
    // Wrapping replace all in one step lets a single Undo restore both changed cells.
    ChangeHistory history(bench.table, bench.document);
    history.BeginStep("Replace all");
    EXPECT_EQ(ReplaceAllExecute(bench.edit, {"Floor 1", true, false}, "Ground floor"),
              "2 cells changed.");
    history.EndStep();
    EXPECT_EQ(bench.table.GetCellEx(ColName, 3), "Ground floor stairs");
    history.Undo();
    EXPECT_EQ(bench.table.GetCellEx(ColName, 1), "Floor 1 hall");

    // All three IN cells refuse "INOUT", so nothing changes. Checking the note with rfind at 0
    // pins only its start.
    const std::string note = ReplaceAllExecute(bench.edit, {"IN", true, true}, "INOUT");
    EXPECT_EQ(
        note.rfind("0 cells changed. 3 replacements were refused:\nRow 1, IN/OUT: 'INOUT'", 0), 0u)
        << note;
    EXPECT_EQ(bench.table.GetCellEx(ColDirection, 1), "IN");
}

// Replace changes the current cell when it matches, then goes on to the next match.
TEST_F(FindTable, ReplaceTheCurrentCellThenFindTheNext) {
    const FindOptions hall{"hall", false, false};
    bench.table.SetSelection({ColAddress, 1, ColAddress, 1});
    // The address cell does not match, so this call only moves to the next match, the name on row
    // 1.
    EXPECT_EQ(ReplaceExecute(bench.edit, hall, "room"), ""); // not a match: only moves
    EXPECT_EQ(bench.table.GetSelectionEx(), (Selection{ColName, 1, ColName, 1}));
    EXPECT_EQ(bench.table.GetCellEx(ColName, 1), "Floor 1 hall");
    // Now the current cell matches: it is replaced, and the selection moves to "Floor 2 hall" on
    // row 2.
    ReplaceExecute(bench.edit, hall, "room");
    EXPECT_EQ(bench.table.GetCellEx(ColName, 1), "Floor 1 room");
    EXPECT_EQ(bench.table.GetSelectionEx(), (Selection{ColName, 2, ColName, 2}));
}

} // namespace
