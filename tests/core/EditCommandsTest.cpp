/*
 * Tests the Cut, Copy, Paste and Delete commands by running them on a Workbench of fakes and then
 * checking the table rows, the fake clipboard's text and write count, message box notices and the
 * document's modified flag. Each test sets rows with SetRows, sets a selection and runs one
 * command on bench.edit. The shape of the selection picks the behaviour: one cell, whole rows
 * (ColAddress through ColConversionScale), any other block, or an active cell editor, which Copy,
 * Cut and Paste use instead of the table but Delete ignores. Multi-row pastes read documents made
 * by WriteClipboardRows, and several tests push against MaxDataRows and the spare row that
 * createRow keeps.
 */
#include "clipboard/EditCommands.h"
#include "clipboard/ClipboardRows.h"
#include "FakeServices.h"
#include "model/RowLimit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Cells = std::vector<std::string>;
using Rows = std::vector<Cells>;

// Each pasted row holds eight cells, one per data column from address to conversion scale, in
// column order, because the tests index them as column minus one. Their values differ from the
// numbered rows so that a pasted row can be told apart from an existing one.
const Cells PastedA = {"2/0/1", "pasted \xC3\xA4", "Float 16 bit", "OUT",
                       "90",    "Register",        "Multiply",     "10"};
const Cells PastedB = {"2/0/2", "B", "Signed 8 bit", "IN", "91", "Coil", "Divide", "2"};
const Cells PastedC = {"2/0/3", "C", "Unsigned 8 bit", "OUT", "92", "Register", "Subtract", "3"};

// The row document another copy of the program would put on the clipboard.
std::string RowDocumentOf(const Rows& rows) {
    // A separate Workbench whose data rows are exactly the given rows, so writing the document
    // leaves the bench under test untouched.
    Workbench source;
    source.SetRows(rows);
    // The row range is 1-based and inclusive: for three rows it writes rows 1 to 3.
    return WriteClipboardRows(source.table, 1, static_cast<int>(rows.size()));
}

class EditCommands : public ::testing::Test {
  protected:
    // Arguments are left, top, right, bottom, using the Col* constants for columns and data rows
    // from 1.
    void Select(int left, int top, int right, int bottom) {
        bench.table.SetSelection({left, top, right, bottom});
    }
    void SelectCell(int column, int row) { Select(column, row, column, row); }
    // The row number column lies outside this span, so the span from address to conversion scale
    // is what the commands take as whole rows.
    void SelectRows(int top, int bottom) { Select(ColAddress, top, ColConversionScale, bottom); }

    // Collects each data row, including a trailing spare row when there is one, as the spare-row
    // tests expect Cells(8) at the end.
    Rows TableRows() const {
        Rows rows;
        // Starts at 1 because row 0 is not data. GetRowCountEx counts it, so one data row gives a
        // count of 2.
        for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
            rows.push_back(bench.Row(row));
        }
        return rows;
    }
    std::vector<std::string> RowNumbers() const {
        std::vector<std::string> numbers;
        // Reads the row number column, so tests can check that numbering runs from 1 without gaps
        // after inserts and deletes.
        for (int row = 1; row < bench.table.GetRowCountEx(); ++row) {
            numbers.push_back(bench.table.GetCellEx(ColRowNumber, row));
        }
        return numbers;
    }

    // gtest builds a fresh fixture for each test, so every test starts with its own Workbench.
    Workbench bench;
};

// ---- Blocks that are neither one cell nor whole rows ------------------------------------

// Copy puts such a block as a spreadsheet's cells (tested with the block paste); Cut
// leaves it where it is.
TEST_F(EditCommands, CutOfABlockLeavesClipboardAndTable) {
    bench.SetRows(NumberedRows(3));
    // A preset text shows that Cut left the clipboard alone instead of writing an empty text.
    bench.clipboard.text = "kept";
    Select(ColAddress, 1, ColName, 2);

    CutExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text, "kept");
    EXPECT_EQ(bench.clipboard.writes, 0);
    EXPECT_EQ(TableRows(), NumberedRows(3));
    // The flag is set even though nothing changed; the MarksModified cases below rely on the same
    // rule.
    EXPECT_TRUE(bench.document.Modified());
}

// ---- Single cells ----------------------------------------------------------------------

TEST_F(EditCommands, CopyOfACellPutsItsText) {
    // The second row has only an address, so its type cell is empty.
    bench.SetRows({NumberedRow(1), {"1/0/2"}});
    SelectCell(ColType, 1);
    CopyExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text, "Boolean");

    SelectCell(ColType, 2); // an empty cell puts an empty text
    CopyExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text, "");
    // Both copies count as writes, including the one of an empty text.
    EXPECT_EQ(bench.clipboard.writes, 2);
    // Copy never marks the document modified.
    EXPECT_FALSE(bench.document.Modified());
}

// The emptied cell is not validated: no spare row is added for the last row.
TEST_F(EditCommands, CutOfACellEmptiesItWithoutValidation) {
    // With createRow on, a validated edit of the last row would add a spare row. The count of 3
    // (row 0 plus two data rows) shows that none was added.
    bench.options.createRow = true;
    bench.SetRows(NumberedRows(2));
    SelectCell(ColType, 2);
    CutExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text, "Boolean");
    EXPECT_EQ(bench.table.GetCellEx(ColType, 2), "");
    EXPECT_EQ(bench.table.GetRowCountEx(), 3);
    EXPECT_EQ(bench.Row(1), NumberedRow(1));
    EXPECT_TRUE(bench.document.Modified());
}

TEST_F(EditCommands, NameWithNonAsciiLettersTravelsBetweenCells) {
    // The name mixes non-ASCII bytes with '&' and '<>', which a markup writer would have to
    // escape. GetWideCells checks that it arrives byte for byte.
    const std::string name = "\xC3\x9C"
                             "ber \xCE\xB1\xCE\xB2 \xD0\x96 & <x>";
    bench.SetRows({{"1/0/1", name}, {"1/0/2", "other"}});
    SelectCell(ColName, 1);
    CopyExecute(bench.edit);
    SelectCell(ColName, 2);
    PasteExecute(bench.edit);
    EXPECT_EQ(bench.table.GetWideCells(ColName, 2), name);
}

struct PasteCellCase {
    const char* name;
    int column;
    std::string clipboard;
    std::string cell; // afterwards; row 1 held NumberedRow(1)
};

// Lets gtest print a failing case by its name instead of dumping the struct.
void PrintTo(const PasteCellCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture with the parameter interface so each PasteCellCase runs on its own Workbench.
class PasteIntoCell : public EditCommands, public ::testing::WithParamInterface<PasteCellCase> {};

TEST_P(PasteIntoCell, StoresOnlyWhatTheValidationAccepts) {
    const PasteCellCase& c = GetParam();
    bench.SetRows({NumberedRow(1)});
    bench.clipboard.text = c.clipboard;
    SelectCell(c.column, 1);
    PasteExecute(bench.edit);
    EXPECT_EQ(bench.table.GetCellEx(c.column, 1), c.cell);
    // A single-cell paste never adds a row: row 0 plus the one data row.
    EXPECT_EQ(bench.table.GetRowCountEx(), 2);
    // Refused values also mark the document modified; for example, EmptyTextRefused keeps
    // "Boolean".
    EXPECT_TRUE(bench.document.Modified());
}

// Refused values keep NumberedRow(1)'s text ("IN", "1", "Boolean"). Accepted ones are normalised:
// " 03/0/07" loses its space and leading zeros to become "3/0/7". Only one trailing line break is
// dropped, so "Hall\n\n" gives "Hall\n". The last case shows that a leading comment keeps the text
// from being read as a row document, even though the document's element follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteIntoCell,
    ::testing::Values(PasteCellCase{"AddressInItsNormalForm", ColAddress, " 03/0/07", "3/0/7"},
                      PasteCellCase{"AddressRefusedInDirection", ColDirection, "3/0/7", "IN"},
                      PasteCellCase{"IndexOutOfRange", ColIndex, "10002", "1"},
                      PasteCellCase{"EmptyTextRefused", ColType, "", "Boolean"},
                      PasteCellCase{"AnyName", ColName, "two\nlines", "two\nlines"},
                      // A spreadsheet ends a single copied cell with one line break.
                      PasteCellCase{"IndexFromASpreadsheet", ColIndex, "5\r\n", "5"},
                      PasteCellCase{"NameFromASpreadsheet", ColName, "Hall\n", "Hall"},
                      PasteCellCase{"OnlyOneLineBreakDropped", ColName, "Hall\n\n", "Hall\n"},
                      PasteCellCase{"LineBreakAloneEmptiesAName", ColName, "\r\n", ""},
                      // A label in any letter case is stored as its list spells it.
                      PasteCellCase{"TypeInLowerCase", ColType, "signed 8 BIT\n", "Signed 8 bit"},
                      PasteCellCase{"RuleInLowerCase", ColConversionRule, "none", "None"},
                      // Not a row document: one cell's text, even when it looks like XML.
                      PasteCellCase{"XmlOfAnotherKind", ColName, "<row><Name>x</Name></row>",
                                    "<row><Name>x</Name></row>"},
                      PasteCellCase{"RowDocumentWithComment", ColName,
                                    "<!--c--><marvanezerezoderadazavodoclip/>",
                                    "<!--c--><marvanezerezoderadazavodoclip/>"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Pasting rows ----------------------------------------------------------------------

// Labels in a row document from elsewhere come in as the lists spell them, so that the
// project file writer knows them.
TEST_F(EditCommands, RowDocumentLabelsAreStoredAsTheListsSpellThem) {
    // Row 1 starts as NumberedRow(1), and the document has no Name element, so the name "r1"
    // survives.
    bench.SetRows({NumberedRow(1)});
    bench.clipboard.text =
        "<?xml version=\"1.0\"?>\n<marvanezerezoderadazavodoclip><row>"
        "<Address>2/0/1</Address><Type>boolean</Type><Direction>in</Direction>"
        "<Index>7</Index><KROType>coil</KROType><ConversionRule>divide</ConversionRule>"
        "<ConversionScale>2</ConversionScale></row></marvanezerezoderadazavodoclip>";
    // A whole-row selection makes the paste go over row 1 instead of inserting.
    SelectRows(1, 1);
    PasteExecute(bench.edit);
    // Lower-case labels come out as "Boolean", "IN", "Coil" and "Divide".
    EXPECT_EQ(bench.Row(1), (Cells{"2/0/1", "r1", "Boolean", "IN", "7", "Coil", "Divide", "2"}));
}

TEST_F(EditCommands, RowDocumentIntoACellInsertsARow) {
    bench.SetRows(NumberedRows(6));
    bench.clipboard.text = RowDocumentOf({PastedA});
    // A single-cell selection at row 5 inserts the pasted row before the old row 5, which moves
    // down to 6.
    SelectCell(ColType, 5);
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), NumberedRow(2), NumberedRow(3), NumberedRow(4),
                                 PastedA, NumberedRow(5), NumberedRow(6)}));
    // Row numbers are redone after the insert and run 1 to 7 with no gap.
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(bench.document.Modified());
}

TEST_F(EditCommands, RowDocumentOverAWholeRowInsertsNone) {
    bench.SetRows(NumberedRows(6));
    Cells partial = PastedA;
    // Empties two cells in the document itself.
    partial[ColName - 1] = "";
    partial[ColConversionScale - 1] = "";
    bench.clipboard.text = RowDocumentOf({partial});
    SelectRows(5, 5);
    PasteExecute(bench.edit);
    // Over a whole row, empty cells of the document leave the target's cells as they were, so row
    // 5 keeps "r5" and "5".
    Cells expected = PastedA;
    expected[ColName - 1] = "r5";
    expected[ColConversionScale - 1] = "5";
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), NumberedRow(2), NumberedRow(3), NumberedRow(4),
                                 expected, NumberedRow(6)}));
}

// One copied cell onto a block fills every cell of it, each as if typed: a value that a
// cell refuses keeps its old text and is listed in one notice.
TEST_F(EditCommands, OneCellOntoABlockFillsEveryCell) {
    bench.SetRows(NumberedRows(4));
    // The single trailing CRLF is dropped before each cell validates the text.
    bench.clipboard.text = "OUT\r\n"; // as a spreadsheet copies one cell
    Select(ColDirection, 2, ColDirection, 4);
    PasteExecute(bench.edit);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(bench.table.GetCellEx(ColDirection, row), "OUT") << row;
    }
    EXPECT_EQ(bench.Row(1), NumberedRow(1));
    // No notice appears when every cell accepts the value.
    EXPECT_TRUE(bench.messageBox.notices.empty());

    bench.clipboard.text = "OUT";
    // A 2 by 2 block covering the type and direction columns of rows 1 and 2. Both type cells
    // refuse "OUT".
    Select(ColType, 1, ColDirection, 2); // the types refuse it
    PasteExecute(bench.edit);
    EXPECT_EQ(bench.table.GetCellEx(ColType, 1), NumberedRow(1)[ColType - 1]);
    EXPECT_EQ(bench.table.GetCellEx(ColDirection, 1), "OUT");
    ASSERT_EQ(bench.messageBox.notices.size(), 1u);
    // Only one notice is shown for the whole block, and it must include the entry naming row 2's
    // type column and the refused text.
    EXPECT_NE(bench.messageBox.notices[0].text.find("Row 2, Datapoint type: 'OUT'"),
              std::string::npos)
        << bench.messageBox.notices[0].text;
}

// The inserted row is not filled from above; the row below it is filled from it.
TEST_F(EditCommands, PastedRowFillsTheRowBelow) {
    // With both increment options on, a row filled from the one above gets the next address, as
    // "3/0/2" below shows. The index stays empty because the pasted row's index is empty.
    bench.options.incrementAddress = true;
    bench.options.incrementIndex = true;
    bench.SetRows({NumberedRow(1), {"", "below"}});
    bench.clipboard.text = RowDocumentOf({{"3/0/1", "new", "", "", "", "", "", ""}});
    SelectCell(ColName, 2);
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1),
                                 {"3/0/1", "new", "", "", "", "", "", ""},
                                 {"3/0/2", "below", "", "", "", "", "", ""}}));
}

TEST_F(EditCommands, RowLimitStopsAPasteAsNewRowsButNotOverRows) {
    // The table is already full, so paste as new rows must add nothing.
    bench.SetRows(NumberedRows(MaxDataRows));
    bench.clipboard.text = RowDocumentOf({PastedA});
    SelectCell(ColName, 5);
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(), NumberedRows(MaxDataRows));
    // The refused insert shows the row-limit message alone and still marks the document modified.
    EXPECT_TRUE(bench.messageBox.ShowedOnlyTheRowLimit());
    EXPECT_TRUE(bench.document.Modified());

    // Over a whole row nothing is added, so the limit does not apply and row 5 is replaced.
    SelectRows(5, 5);
    PasteExecute(bench.edit);
    EXPECT_EQ(bench.table.GetRowCountEx(), MaxDataRows + 1);
    EXPECT_EQ(bench.Row(5), PastedA);
    // Still one shown message, so the replacement raised no second limit message.
    EXPECT_EQ(bench.messageBox.shown.size(), 1u);
}

TEST_F(EditCommands, SeveralRowsPasteAsNewRowsEachBelowThePrevious) {
    bench.SetRows(NumberedRows(4));
    bench.clipboard.text = RowDocumentOf({PastedA, PastedB, PastedC});
    // A cell in row 2 inserts all three rows there in document order, pushing the old row 2 down
    // to row 5.
    SelectCell(ColIndex, 2);
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), PastedA, PastedB, PastedC, NumberedRow(2),
                                 NumberedRow(3), NumberedRow(4)}));
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(EditCommands, SeveralRowsAsNewRowsStopAtTheLimit) {
    // Two rows short of the limit, so PastedA and PastedB fit and PastedC is refused.
    bench.SetRows(NumberedRows(MaxDataRows - 2));
    bench.clipboard.text = RowDocumentOf({PastedA, PastedB, PastedC});
    SelectCell(ColIndex, 1);
    PasteExecute(bench.edit);
    // Row 0 plus MaxDataRows data rows: the table reached the limit exactly.
    ASSERT_EQ(bench.table.GetRowCountEx(), MaxDataRows + 1);
    EXPECT_EQ(bench.Row(1), PastedA);
    EXPECT_EQ(bench.Row(2), PastedB);
    EXPECT_EQ(bench.Row(3), NumberedRow(1));
    EXPECT_TRUE(bench.messageBox.ShowedOnlyTheRowLimit());
}

TEST_F(EditCommands, SeveralRowsOverRowsGoIntoTheFollowingRows) {
    bench.SetRows(NumberedRows(4));
    bench.clipboard.text = RowDocumentOf({PastedA, PastedB, PastedC});
    // Starting at row 2 of 4, the three rows replace rows 2, 3 and 4 and the count stays the same.
    SelectRows(2, 2);
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), PastedA, PastedB, PastedC}));

    // Rows that fall below the last row are added, as the rows of a paste as new rows.
    bench.SetRows(NumberedRows(4));
    // Starting at row 3 of 4: PastedA goes over row 3, PastedB over row 4, and PastedC is added as
    // row 5.
    SelectRows(3, 3);
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), NumberedRow(2), PastedA, PastedB, PastedC}));
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Adding a row below the last one under the limit shows no message.
    EXPECT_TRUE(bench.messageBox.shown.empty());
}

// Pasting over the spare row makes a new spare row, as any edit of it does; each further
// row of the document goes into the new spare row, against the row limit.
TEST_F(EditCommands, SeveralRowsOverTheSpareRowAllLand) {
    bench.options.createRow = true;
    // Cells(8) is the empty spare row, eight empty cells.
    bench.SetRows({NumberedRow(1), Cells(8)});
    bench.clipboard.text = RowDocumentOf({PastedA, PastedB, PastedC});
    SelectRows(2, 2);
    PasteExecute(bench.edit);
    // Each pasted row lands in turn, and a fresh empty spare row still ends the table.
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), PastedA, PastedB, PastedC, Cells(8)}));
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(bench.messageBox.shown.empty());
}

TEST_F(EditCommands, SeveralRowsOverTheSpareRowStopAtTheLimit) {
    bench.options.createRow = true;
    bench.SetRows(NumberedRows(MaxDataRows));
    bench.clipboard.text = RowDocumentOf({PastedA, PastedB, PastedC});
    // Selects the last data row of a full table.
    SelectRows(MaxDataRows, MaxDataRows);
    PasteExecute(bench.edit);
    // The first row goes over the spare row even at the limit; the next one is refused.
    EXPECT_EQ(bench.Row(MaxDataRows), PastedA);
    // Row 0, MaxDataRows data rows and one new empty spare row.
    EXPECT_EQ(bench.table.GetRowCountEx(), MaxDataRows + 2);
    EXPECT_EQ(bench.Row(MaxDataRows + 1), Cells(8));
    EXPECT_TRUE(bench.messageBox.ShowedOnlyTheRowLimit());
}

// ---- Delete and cut of whole rows ------------------------------------------------------

TEST_F(EditCommands, DeleteOfWholeRowsRemovesThem) {
    bench.SetRows(NumberedRows(6));
    // Rows 2 to 4 are removed outright and the numbering closes up to 1, 2, 3.
    SelectRows(2, 4);
    DeleteExecute(bench.edit);
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), NumberedRow(5), NumberedRow(6)}));
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(bench.document.Modified());
}

TEST_F(EditCommands, DeleteOfTheLastRowsKeepsTheSpareRowEmptied) {
    // With createRow on, deleting the last two rows still leaves an empty row at the end, numbered
    // 5.
    bench.options.createRow = true;
    bench.SetRows(NumberedRows(6));
    SelectRows(5, 6);
    DeleteExecute(bench.edit);
    EXPECT_EQ(TableRows(),
              (Rows{NumberedRow(1), NumberedRow(2), NumberedRow(3), NumberedRow(4), Cells(8)}));
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(EditCommands, DeleteOfCellsEmptiesThemAndMovesNoRow) {
    bench.SetRows(NumberedRows(3));
    SelectCell(ColName, 2);
    DeleteExecute(bench.edit);
    Cells second = NumberedRow(2);
    // Only the selected cell is emptied; the row stays in place.
    second[ColName - 1] = "";
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), second, NumberedRow(3)}));

    // A block over the index through KroType columns of rows 1 and 2 is emptied, and row 3 is left
    // alone.
    Select(ColIndex, 1, ColKroType, 2);
    DeleteExecute(bench.edit);
    for (int row : {1, 2}) {
        EXPECT_EQ(bench.table.GetCellEx(ColIndex, row), "");
        EXPECT_EQ(bench.table.GetCellEx(ColKroType, row), "");
    }
    EXPECT_EQ(bench.Row(3), NumberedRow(3));
}

// Delete does not look at the cell editors.
TEST_F(EditCommands, DeleteIgnoresAnActiveEditor) {
    bench.SetRows(NumberedRows(2));
    // The editor shares the bench's clipboard, as the fixtures below also arrange.
    FakeEditor editor(bench.clipboard);
    editor.text = "typed";
    editor.selected = "typed";
    bench.cellEditors.active = &editor;
    SelectCell(ColName, 1);
    DeleteExecute(bench.edit);
    EXPECT_EQ(bench.table.GetWideCells(ColName, 1), "");
    // The editor's text is left untouched; only the table cell was cleared.
    EXPECT_EQ(editor.text, "typed");
}

TEST_F(EditCommands, CutOfWholeRowsCopiesThenRemovesThem) {
    bench.SetRows(NumberedRows(4));
    // The document is taken from rows 2 to 3 before the cut, so it can be compared with what Cut
    // writes.
    const std::string expected = WriteClipboardRows(bench.table, 2, 3);
    SelectRows(2, 3);
    CutExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text, expected);
    EXPECT_EQ(TableRows(), (Rows{NumberedRow(1), NumberedRow(4)}));
    EXPECT_TRUE(bench.document.Modified());

    SelectCell(ColName, 2); // and they paste back where they were
    // Row 2 now holds the old row 4, so inserting there puts the cut rows back in their old place.
    PasteExecute(bench.edit);
    EXPECT_EQ(TableRows(), NumberedRows(4));
}

TEST_F(EditCommands, CopyOfWholeRowsWritesTheirDocument) {
    bench.SetRows(NumberedRows(3));
    SelectRows(1, 3);
    CopyExecute(bench.edit);
    // Whole rows copy as the same document WriteClipboardRows writes, and Copy leaves the table
    // and the flag unchanged.
    EXPECT_EQ(bench.clipboard.text, WriteClipboardRows(bench.table, 1, 3));
    EXPECT_EQ(TableRows(), NumberedRows(3));
    EXPECT_FALSE(bench.document.Modified());
}

// ---- An active cell editor -------------------------------------------------------------

class WithEditor : public EditCommands {
  protected:
    // A whole-row selection, an active editor with "b" selected in "abc", and a row document on
    // the clipboard, so each test shows the editor taking precedence over the table.
    void SetUp() override {
        bench.SetRows(NumberedRows(2));
        SelectRows(1, 1);
        editor.text = "abc";
        editor.selected = "b";
        bench.cellEditors.active = &editor;
        bench.clipboard.text = RowDocumentOf({PastedA});
    }
    // Base class members are constructed first, so bench exists by the time the editor is given
    // its clipboard.
    FakeEditor editor{bench.clipboard};
};

TEST_F(WithEditor, CopyTakesTheEditorsSelection) {
    CopyExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text, "b");
    EXPECT_EQ(editor.text, "abc");
    EXPECT_FALSE(bench.document.Modified());
}

TEST_F(WithEditor, CutTakesTheEditorsSelection) {
    CutExecute(bench.edit);
    EXPECT_EQ(bench.clipboard.text, "b");
    // Only the editor loses its selection; the table rows stay as they were.
    EXPECT_EQ(editor.text, "ac");
    EXPECT_EQ(TableRows(), NumberedRows(2));
    EXPECT_TRUE(bench.document.Modified());
}

// Even a row document goes into the editor as text.
TEST_F(WithEditor, PasteGoesIntoTheEditor) {
    const std::string document = bench.clipboard.text;
    PasteExecute(bench.edit);
    // The fake editor's text gains the whole document text, and no row reaches the table.
    EXPECT_EQ(editor.text, "abc" + document);
    EXPECT_EQ(TableRows(), NumberedRows(2));
    EXPECT_TRUE(bench.document.Modified());
}

// ---- Modified after every Cut, Paste and Delete, whatever it did -----------------------

struct MarkCase {
    const char* name;
    std::function<void(Workbench&, FakeEditor&)> prepare;
    void (*command)(EditContext&);
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

// The editor is built per test from the bench's clipboard; only some prepare steps make it active.
class MarksModified : public EditCommands, public ::testing::WithParamInterface<MarkCase> {
  protected:
    FakeEditor editor{bench.clipboard};
};

TEST_P(MarksModified, AfterTheCommand) {
    bench.SetRows(NumberedRows(2));
    // The prepare step runs after SetRows, so it can replace the rows, as the row-limit and
    // empty-table cases do.
    GetParam().prepare(bench, editor);
    // Guards that no prepare step already marked the document modified.
    ASSERT_FALSE(bench.document.Modified());
    GetParam().command(bench.edit);
    EXPECT_TRUE(bench.document.Modified());
    // The Save1 menu entry must be enabled along with the flag.
    EXPECT_TRUE(bench.window.menu.at(MenuEntry::Save1));
}

// Selects the type cell of row 1, shared by several cases.
void CellSelected(Workbench& bench, FakeEditor&) {
    bench.table.SetSelection({ColType, 1, ColType, 1});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarksModified,
    ::testing::Values(MarkCase{"CutOfABlock",
                               [](Workbench& b, FakeEditor&) {
                                   // A block that is neither one cell nor whole rows, which Cut
                                   // leaves untouched.
                                   b.table.SetSelection({ColAddress, 1, ColName, 2});
                               },
                               CutExecute},
                      MarkCase{
                          "CutInAnEditorWithNothingSelected",
                          [](Workbench& b, FakeEditor& editor) { b.cellEditors.active = &editor; },
                          CutExecute},
                      MarkCase{"PasteOfARefusedValue",
                               [](Workbench& b, FakeEditor& e) {
                                   CellSelected(b, e);
                                   // The type column refuses this text.
                                   b.clipboard.text = "no type";
                               },
                               PasteExecute},
                      MarkCase{"PasteOfAnEmptyClipboard", CellSelected, PasteExecute},
                      MarkCase{"PasteAtTheRowLimit",
                               [](Workbench& b, FakeEditor& e) {
                                   // A full table, so the row document cannot be inserted.
                                   b.SetRows(NumberedRows(MaxDataRows));
                                   CellSelected(b, e);
                                   b.clipboard.text = RowDocumentOf({PastedA});
                               },
                               PasteExecute},
                      MarkCase{"PasteIntoATableWithoutRows",
                               [](Workbench& b, FakeEditor&) {
                                   // No data rows and no selection set.
                                   b.SetRows({});
                                   b.clipboard.text = "1/0/1";
                               },
                               PasteExecute},
                      MarkCase{"DeleteOfAnEmptyCell",
                               [](Workbench& b, FakeEditor& e) {
                                   // One row with no cells, so the selected type cell is already
                                   // empty.
                                   b.SetRows({{}});
                                   CellSelected(b, e);
                               },
                               DeleteExecute}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
