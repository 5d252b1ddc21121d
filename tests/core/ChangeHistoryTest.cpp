/*
 * Checks the undo history against the table commands. Each command runs between BeginStep and
 * EndStep on a ChangeHistory bound to a Workbench's table and document. Whole-table snapshots
 * taken before and after are then compared with the state after Undo and Redo. A parameterised
 * suite runs each edit, paste, cut, delete and row command once. A fixture follows the modified
 * flag through saves, one test checks that the bounds drop the oldest steps, and a seeded random
 * sequence checks that undoing and then redoing everything returns the start and end tables.
 */
#include "history/ChangeHistory.h"
#include "clipboard/ClipboardRows.h"
#include "clipboard/EditCommands.h"
#include "FakeServices.h"
#include "model/CellEditors.h"
#include "model/CellValidation.h"
#include "model/RowCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Cells = std::vector<std::string>;

// Everything a step may change: every cell of every row (row numbers included), the
// selection and the modified flag.
struct Snapshot {
    std::vector<Cells> rows;
    Selection selection;
    bool modified;
    bool operator==(const Snapshot&) const = default;
};

// Reads every row index from 0 to GetRowCountEx() - 1 and all ColumnCount columns. Row 0, which
// the other tests skip as holding no data row, is therefore compared too, as is the row-number
// column.
Snapshot Take(const Workbench& bench) {
    Snapshot snapshot{{}, bench.table.GetSelectionEx(), bench.document.Modified()};
    for (int row = 0; row < bench.table.GetRowCountEx(); ++row) {
        Cells cells;
        for (int column = 0; column < ColumnCount; ++column) {
            cells.push_back(bench.table.GetCellEx(column, row));
        }
        snapshot.rows.push_back(cells);
    }
    return snapshot;
}

// Row i gets address 1/0/i, name r followed by i, and index and scale i, so each row differs from
// every other and a moved or lost row shows up in a snapshot; Numbered(3) is {"1/0/3", "r3",
// "Boolean", "IN", "3", "Coil", "Add", "3"}.
Cells Numbered(int i) {
    const std::string n = std::to_string(i);
    return {"1/0/" + n, "r" + n, "Boolean", "IN", n, "Coil", "Add", n};
}

// Numbering starts at 1, the first data row, so after SetRows table row r holds Numbered(r).
std::vector<Cells> NumberedRows(int count) {
    std::vector<Cells> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(Numbered(i));
    }
    return rows;
}

// Each selection reads column, row, column, row: WholeRows2To3 spans address to conversion scale
// over rows 2 and 3, while NameOfRow2 is the single name cell of row 2.
const Selection WholeRows2To3{ColAddress, 2, ColConversionScale, 3};
const Selection NameOfRow2{ColName, 2, ColName, 2};

// When spareRow is set, the test switches createRow on and appends an empty eight-cell row after
// the four numbered ones. The clipboard string is what the fake clipboard holds when the command
// runs.
struct CommandCase {
    const char* name;
    bool spareRow;
    Selection selection;
    std::string clipboard;
    std::function<void(Workbench&)> command;
};

// gtest finds this overload by argument-dependent lookup and prints the case name instead of the
// struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds clipboard text the way a copy would: a separate Workbench gets count rows that differ
// only in address (2/0/1, 2/0/2, ...), and rows 1 to count are written. Pasting the text therefore
// gives cells unlike any Numbered row.
std::string RowDocument(int count) {
    Workbench source;
    std::vector<Cells> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({"2/0/" + std::to_string(i + 1), "pasted", "Float 16 bit", "OUT", "90",
                        "Register", "Multiply", "10"});
    }
    source.SetRows(rows);
    return WriteClipboardRows(source.table, 1, count);
}

class UndoRedo : public ::testing::TestWithParam<CommandCase> {};

// Each command, done, undone and redone: undo gives back the table, the selection and the
// flag exactly as they were; redo gives back what the command made.
TEST_P(UndoRedo, TakesTheCommandBackAndAgainExactly) {
    const CommandCase& c = GetParam();
    Workbench bench;
    // createRow is on only with the spare row, so the cases at the last row can append a new one.
    bench.options.createRow = c.spareRow;
    bench.options.incrementAddress = true;
    bench.options.incrementIndex = true;
    auto rows = NumberedRows(4);
    if (c.spareRow) {
        rows.push_back(Cells(8));
    }
    bench.SetRows(rows);
    bench.table.SetSelection(c.selection);
    bench.clipboard.text = c.clipboard;
    ChangeHistory history(bench.table, bench.document);
    // Starts an empty history whose saved state is the table as set here, so the final Undo must
    // come back to a state the history calls saved.
    history.Clear(true);
    const Snapshot before = Take(bench);

    history.BeginStep(c.name);
    c.command(bench);
    history.EndStep();
    const Snapshot after = Take(bench);
    // Only the cells are compared, since a command that moved just the selection would leave
    // nothing for undo to prove.
    ASSERT_NE(after.rows, before.rows) << "the command changed nothing";
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.UndoName(), c.name);

    history.Undo();
    EXPECT_EQ(Take(bench), before);
    // Exactly one step was recorded, so one Undo empties the undo side and moves that step to
    // redo.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoName(), c.name);
    history.Redo();
    // The table differs from the one opened: modified, also where the command itself left
    // the flag alone (the row commands do).
    Snapshot redone = Take(bench);
    EXPECT_TRUE(redone.modified);
    // Copying the flag over leaves the cells and the selection, which must match what the command
    // itself produced.
    redone.modified = after.modified;
    EXPECT_EQ(redone, after);
    // Undoing the redone step must reach the same start again, so a redo leaves an undoable step
    // behind it.
    history.Undo();
    EXPECT_EQ(Take(bench), before);
}

// The cases cover each command on whole rows and on one cell, in the middle of the table and at
// the spare row. Paste appears with three rows over two selected rows, with two rows onto one
// cell, and with plain text.
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoRedo,
    ::testing::Values(
        CommandCase{"Insert row", false, NameOfRow2, "",
                    [](Workbench& b) { InsertRowExecute(b.edit); }},
        CommandCase{"Append row", true, NameOfRow2, "",
                    [](Workbench& b) { EditAppendRow1Execute(b.edit); }},
        CommandCase{"Delete row", false, NameOfRow2, "",
                    [](Workbench& b) { EditDeleteRow1Execute(b.edit); }},
        CommandCase{"Delete", false, WholeRows2To3, "",
                    [](Workbench& b) { DeleteExecute(b.edit); }},
        CommandCase{"Delete of the spare row",
                    true,
                    {ColAddress, 4, ColConversionScale, 5},
                    "",
                    [](Workbench& b) { DeleteExecute(b.edit); }},
        CommandCase{"Delete of one cell", false, NameOfRow2, "",
                    [](Workbench& b) { DeleteExecute(b.edit); }},
        CommandCase{"Cut", false, WholeRows2To3, "", [](Workbench& b) { CutExecute(b.edit); }},
        CommandCase{"Cut of one cell", false, NameOfRow2, "",
                    [](Workbench& b) { CutExecute(b.edit); }},
        CommandCase{"Paste", false, WholeRows2To3, RowDocument(3),
                    [](Workbench& b) { PasteExecute(b.edit); }},
        CommandCase{"Paste as new rows", false, NameOfRow2, RowDocument(2),
                    [](Workbench& b) { PasteExecute(b.edit); }},
        CommandCase{"Paste onto the spare row",
                    true,
                    {ColAddress, 5, ColConversionScale, 5},
                    RowDocument(3),
                    [](Workbench& b) { PasteExecute(b.edit); }},
        CommandCase{"Paste of one value", false, NameOfRow2, "Hall\n",
                    [](Workbench& b) { PasteExecute(b.edit); }},
        CommandCase{"Edit", false, NameOfRow2, "",
                    [](Workbench& b) { ASSERT_TRUE(ValidateCellText(b.edit, ColIndex, 2, "77")); }},
        // The spare row appended by the edit, filled from the row above and numbered.
        CommandCase{
            "Edit of the spare row",
            true,
            {ColAddress, 5, ColAddress, 5},
            "",
            [](Workbench& b) { ASSERT_TRUE(ValidateCellText(b.edit, ColAddress, 5, "3/0/9")); }},
        CommandCase{"List pick", false, NameOfRow2, "",
                    [](Workbench& b) {
                        // The combo change and the validation of the same text both run inside one
                        // step, so a single Undo must take both back.
                        MainGridComboChange(b.table, ColConversionRule, 2, "None");
                        ASSERT_TRUE(ValidateCellText(b.edit, ColConversionRule, 2, "None"));
                    }},
        CommandCase{"Row number click", false, NameOfRow2, "",
                    [](Workbench& b) {
                        // The inserted row makes sure the step changes the rows, which the test
                        // asserts, whatever the click on row 3's number does.
                        InsertRowExecute(b.edit);
                        MainGridClickCell(b.edit, 3, ColRowNumber);
                    }}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so the spaces of
        // each case name are removed.
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

class History : public ::testing::Test {
  protected:
    // Each test starts from three numbered rows and a history whose saved state is that table.
    History() {
        bench.SetRows(NumberedRows(3));
        history.Clear(true);
    }

    void Step(const char* name, const std::function<void()>& command) {
        history.BeginStep(name);
        command();
        history.EndStep();
    }
    // ASSERT_TRUE inside the lambda returns only from the lambda on a refusal, and the step is
    // still ended by Step.
    void Edit(int row, const std::string& index) {
        Step("Edit", [&] { ASSERT_TRUE(ValidateCellText(bench.edit, ColIndex, row, index)); });
    }
    // Clears the document flag and then marks the history's current position as the saved one, as
    // a save would.
    void Save() {
        bench.document.SetModified(false);
        history.MarkSaved();
    }

    Workbench bench;
    ChangeHistory history{bench.table, bench.document};
};

// Index 0 is refused, and a step in which nothing changed must leave no undo entry.
TEST_F(History, RefusedValueRecordsNothing) {
    Step("Edit", [&] { EXPECT_FALSE(ValidateCellText(bench.edit, ColIndex, 1, "0")); });
    EXPECT_FALSE(history.CanUndo());
}

// The flag follows the history: back at the state last saved the document is unmodified
// and the close prompt does not ask; anywhere else it is modified.
TEST_F(History, ModifiedFollowsTheSavedState) {
    // Positions trace as follows: 0 is loaded, 1 follows the edit to 11, 2 follows 12 and is
    // saved, and 3 follows 13. Undo to 2 is unmodified, undo to 1 is modified, and redo to 2 is
    // unmodified again.
    Edit(1, "11");
    Edit(2, "12");
    Save();
    Edit(3, "13");
    EXPECT_TRUE(bench.document.Modified());
    history.Undo();
    EXPECT_FALSE(bench.document.Modified());
    history.Undo();
    EXPECT_TRUE(bench.document.Modified());
    history.Redo();
    EXPECT_FALSE(bench.document.Modified());
    // A new step where the saved state was a redo makes that state unreachable.
    history.Undo();
    // Editing at position 1 discards the redo to saved position 2, and position 1 itself was never
    // saved, so the flag stays set after undoing.
    Edit(2, "22");
    history.Undo();
    EXPECT_TRUE(bench.document.Modified());
}

// A new document has no saved state: any step leaves it modified, undone or not.
TEST_F(History, NewDocumentStaysModifiedAfterAnyStep) {
    // Clear(false) leaves the history without a saved position, so even undoing back to this very
    // table keeps the flag the edit set.
    history.Clear(false);
    bench.document.SetModified(false);
    Edit(1, "11");
    history.Undo();
    EXPECT_TRUE(bench.document.Modified());
}

// Either bound drops the oldest steps: the newest are the ones left to undo, and undoing
// them all goes back to the table as the oldest one kept found it.
TEST(HistoryBounds, DropTheOldestStepsFirst) {
    // The bounds read step count first and bytes second. Each value is over 1000 bytes, so 20'000
    // bytes hold fewer than 20 steps, hence at most 19, while the step bound keeps at most 5.
    const std::string longText(1000, 'x');
    struct Case {
        const char* name;
        ChangeHistory::Bounds bounds;
        std::size_t mostSteps;
    };
    for (const Case& c :
         {Case{"steps", {5, std::size_t{1} << 30}, 5}, Case{"bytes", {1000, 20'000}, 19}}) {
        SCOPED_TRACE(c.name);
        Workbench bench;
        bench.SetRows(NumberedRows(1));
        ChangeHistory history(bench.table, bench.document, c.bounds);
        history.Clear(true);
        const int steps = 40;
        // Step i writes i followed by longText, so the value left after undoing everything tells
        // how many steps were kept.
        for (int i = 1; i <= steps; ++i) {
            history.BeginStep("Edit");
            bench.table.SetCellEx(ColName, 1, std::to_string(i) + longText);
            history.EndStep();
        }
        std::size_t undone = 0;
        while (history.CanUndo()) {
            history.Undo();
            ++undone;
        }
        EXPECT_GE(undone, 1u);
        EXPECT_LE(undone, c.mostSteps);
        // The cell holds what the oldest kept step found: with 5 of 40 steps kept, that is 35
        // followed by the long text.
        EXPECT_EQ(bench.table.GetCellEx(ColName, 1),
                  std::to_string(steps - static_cast<int>(undone)) + longText);
        while (history.CanRedo()) {
            history.Redo();
        }
        EXPECT_EQ(bench.table.GetCellEx(ColName, 1), std::to_string(steps) + longText);
    }
}

// Random command sequences: undoing all gives the start, redoing all the end.
TEST(HistoryProperty, UndoAllThenRedoAllGivesTheStartAndTheEnd) {
    // A fixed seed makes every round, and any failure, repeat exactly.
    std::mt19937 random(20261211);
    for (int round = 0; round < 40; ++round) {
        Workbench bench;
        // Odd rounds turn on createRow, so both the table with a spare row and the one without are
        // exercised.
        bench.options.createRow = round % 2 == 1;
        bench.options.incrementAddress = true;
        bench.SetRows(NumberedRows(6));
        ChangeHistory history(bench.table, bench.document);
        history.Clear(true);
        const Snapshot start = Take(bench);
        bench.clipboard.text = RowDocument(2);
        for (int step = 0; step < 25; ++step) {
            // rows is the count without row 0, and top is drawn from 1 to rows. With 6 data rows,
            // top falls in 1..6; std::max keeps the modulus at least 1 when no data row is left.
            const int rows = bench.table.GetRowCountEx() - 1;
            const int top =
                1 + static_cast<int>(random() % static_cast<unsigned>(std::max(rows, 1)));
            // Half of the steps select a whole row and the others select one name cell, so each
            // command meets both kinds of selection.
            const bool wholeRows = random() % 2 == 0;
            bench.table.SetSelection(wholeRows ? Selection{ColAddress, top, ColConversionScale, top}
                                               : Selection{ColName, top, ColName, top});
            history.BeginStep("step");
            // There are six choices: five commands plus an address edit in the default branch.
            switch (random() % 6) {
            case 0:
                InsertRowExecute(bench.edit);
                break;
            case 1:
                EditDeleteRow1Execute(bench.edit);
                break;
            case 2:
                DeleteExecute(bench.edit);
                break;
            case 3:
                PasteExecute(bench.edit);
                break;
            case 4:
                CutExecute(bench.edit);
                break;
            default:
                // The result is dropped because a refused address still ends its step, and such an
                // empty step must record nothing.
                static_cast<void>(ValidateCellText(bench.edit, ColAddress, top,
                                                   "4/1/" + std::to_string(step + 1)));
                break;
            }
            history.EndStep();
        }
        const Snapshot end = Take(bench);
        while (history.CanUndo()) {
            history.Undo();
        }
        Snapshot undone = Take(bench);
        // Only the cells are compared, not the selection or the flag.
        EXPECT_EQ(undone.rows, start.rows) << "round " << round;
        while (history.CanRedo()) {
            history.Redo();
        }
        EXPECT_EQ(Take(bench).rows, end.rows) << "round " << round;
    }
}

} // namespace
