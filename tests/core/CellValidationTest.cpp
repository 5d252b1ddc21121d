/*
 * Tests the cell validators of the grid. MainGridCellValidate judges the 8-bit columns,
 * MainGridCellValidateWide judges the name column, ValidateCell returns a verdict with a reason,
 * and AfterCellEdit runs the follow-on steps of an edit. Each test builds a Workbench of fakes,
 * sets its rows, calls a validator, then checks the valid flag, the stored cell text, the
 * document's modified state, the Save menu entry and the row count. The parameterised table pins
 * the accepted normal form of each column. The fixture tests cover what an accepted edit sets off:
 * filling the next row's empty cells when the increment options are on, and appending a spare row
 * when Create new row is on. They also check that a refusal leaves every one of these untouched.
 */
#include "model/CellValidation.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every cell of the edited row holds "old" before the edit, except the conversion rule,
// which the case sets. On refusal the row has to survive as it was; on acceptance the
// stored form replaces the edited cell and nothing else.
struct ValidateCase {
    const char* name;
    int column;
    // The conversion rule written into the row before the edit; only the conversion scale cases
    // depend on it.
    const char* rule;
    const char* text;
    // Expected value of the valid flag, and also whether the document ends up modified.
    bool accepted;
    const char* stored; // the edited cell after an accepted edit
};

// The rule defaults to "Add", a rule that takes a value, so scale cases are checked against the 0
// to 32767 range unless they pass another rule.
ValidateCase Accepts(const char* name, int column, const char* text, const char* stored,
                     const char* rule = "Add") {
    return {name, column, rule, text, true, stored};
}

// The stored text is left empty because a refused case compares the whole row with its state
// before the edit.
ValidateCase Refuses(const char* name, int column, const char* text, const char* rule = "Add") {
    return {name, column, rule, text, false, ""};
}

class CellValidateTable : public testing::TestWithParam<ValidateCase> {};

TEST_P(CellValidateTable, StoresTheNormalFormOrChangesNothing) {
    const ValidateCase& c = GetParam();
    Workbench bench;
    // Eight cells, so cell index is column - 1: column 0 is the row number, which Row() leaves
    // out.
    std::vector<std::string> row(8, "old");
    row[ColConversionRule - 1] = c.rule;
    // The empty second row makes the edited row not the last one, so the check of row 2 shows the
    // edit did not spill over.
    bench.SetRows({row, {}});
    const std::vector<std::string> row1 = bench.Row(1);
    const std::vector<std::string> row2 = bench.Row(2);

    // The flag starts true because the validators only ever clear it; a false result therefore
    // means a refusal.
    bool valid = true;
    MainGridCellValidate(bench.edit, c.column, 1, c.text, valid);

    EXPECT_EQ(valid, c.accepted);
    EXPECT_EQ(bench.document.Modified(), c.accepted);
    std::vector<std::string> want = row1;
    // Only columns ColAddress to ColConversionScale hold data; the RowNumber and ColumnCount cases
    // expect the row unchanged even when accepted.
    if (c.accepted && c.column >= ColAddress && c.column <= ColConversionScale) {
        want[c.column - 1] = c.stored;
    }
    EXPECT_EQ(bench.Row(1), want);
    EXPECT_EQ(bench.Row(2), row2);
    EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 1), "1");
    // Three means the header plus the two data rows, so no row was added or removed.
    EXPECT_EQ(bench.table.GetRowCountEx(), 3);
    if (!c.accepted) {
        EXPECT_TRUE(bench.window.menu.empty()); // the Save item was not touched either
    }
}

// Example: " 01/ 2/3abc" is stored as "1/2/3", with blanks, leading zeros and trailing letters
// dropped. A scale value is judged by the rule cell: with exactly "None", or with an empty rule,
// it must be empty; with "none" it is required.
INSTANTIATE_TEST_SUITE_P(
    Columns, CellValidateTable,
    testing::Values(
        // Column 0 and columns past 8 accept anything and store nothing.
        Accepts("RowNumber", ColRowNumber, "anything", ""),
        Accepts("PastTheLastColumn", ColumnCount, "anything", ""),

        Accepts("AddressPlain", ColAddress, "1/2/3", "1/2/3"),
        Accepts("AddressNormalised", ColAddress, " 01/ 2/3abc", "1/2/3"),
        Refuses("AddressEmpty", ColAddress, ""), Refuses("AddressTwoNumbers", ColAddress, "1/2"),
        Refuses("AddressLine16", ColAddress, "16/0/1"),
        Refuses("AddressAllZero", ColAddress, "0/0/0"),

        Accepts("TypeLabel", ColType, "Float 16 bit", "Float 16 bit"),
        // A label in other letter case is stored as the list spells it, which is what the
        // project file writer knows.
        Accepts("TypeInCapitals", ColType, "BOOLEAN", "Boolean"),
        Accepts("TypeInLowerCase", ColType, "float 16 BIT", "Float 16 bit"),
        Refuses("TypeLeadingBlank", ColType, " Boolean"), Refuses("TypeEmpty", ColType, ""),
        Accepts("DirectionOut", ColDirection, "OUT", "OUT"),
        Accepts("DirectionLowerCase", ColDirection, "out", "OUT"),
        Refuses("DirectionOutput", ColDirection, "OUTPUT"),
        Accepts("KroCoil", ColKroType, "coil", "Coil"), Refuses("KroFileText", ColKroType, "REG"),
        Accepts("RuleDivide", ColConversionRule, "Divide", "Divide"),
        Accepts("RuleLowerCaseNone", ColConversionRule, "none", "None"),
        Refuses("RuleFileText", ColConversionRule, "+"),

        Accepts("IndexLowest", ColIndex, "1", "1"),
        Accepts("IndexHighest", ColIndex, "10001", "10001"),
        Accepts("IndexLeadingZeros", ColIndex, "007", "7"),
        Accepts("IndexPlusSign", ColIndex, "+5", "5"), Refuses("IndexZero", ColIndex, "0"),
        Refuses("IndexPastHighest", ColIndex, "10002"), Refuses("IndexNegative", ColIndex, "-1"),
        Refuses("IndexLetters", ColIndex, "abc"), Refuses("IndexEmpty", ColIndex, ""),
        Refuses("IndexBeyond32Bits", ColIndex, "4294967297"),

        Accepts("ValueZeroWithAdd", ColConversionScale, "0", "0"),
        Accepts("ValueHighestWithAdd", ColConversionScale, "32767", "32767"),
        Accepts("ValueLeadingZerosWithAdd", ColConversionScale, "00012", "12"),
        Refuses("ValuePastHighestWithAdd", ColConversionScale, "32768"),
        Refuses("ValueNegativeWithAdd", ColConversionScale, "-1"),
        Refuses("ValueEmptyWithAdd", ColConversionScale, ""),
        Refuses("ValueLettersWithAdd", ColConversionScale, "x"),
        Accepts("ValueEmptyWithNone", ColConversionScale, "", "", "None"),
        Refuses("ValueWithNone", ColConversionScale, "0", "None"),
        Accepts("ValueEmptyWithoutRule", ColConversionScale, "", "", ""),
        Refuses("ValueWithoutRule", ColConversionScale, "5", ""),
        // Only the exact label "None" means no conversion.
        Accepts("ValueWithLowerCaseNone", ColConversionScale, "5", "5", "none"),
        Refuses("ValueEmptyWithLowerCaseNone", ColConversionScale, "", "none")),
    [](const testing::TestParamInfo<ValidateCase>& info) { return std::string(info.param.name); });

// A refusal says why, in words a user can act on; what was typed is named where it helps.
TEST(CellVerdictTest, RefusalsSayWhy) {
    struct Case {
        int column;
        const char* rule;
        const char* text;
        const char* reason;
    };
    for (const Case& c : {
             Case{ColAddress, "Add", "1/0/0",
                  "1/0/0: sub-address 0 is not supported by this gateway"},
             Case{ColAddress, "Add", "1/0/256", "1/0/256: the sub-address must be 1 to 255"},
             Case{ColAddress, "Add", "16/0/1", "16/0/1: the main group must be 0 to 15"},
             Case{ColAddress, "Add", "1/8/1", "1/8/1: the middle group must be 0 to 7"},
             Case{ColAddress, "Add", "1/2",
                  "1/2: a group address is written main group/middle group/sub-address, such as "
                  "1/0/1"},
             Case{ColDirection, "Add", "OUTPUT", "'OUTPUT' is not one of: IN, OUT"},
             Case{ColIndex, "Add", "0",
                  "The variable index must be a whole number from 1 to 10001"},
             Case{ColConversionScale, "Add", "32768",
                  "The conversion value must be a whole number from 0 to 32767"},
             Case{ColConversionScale, "None", "5",
                  "Only a conversion rule other than None takes a value"},
             Case{ColName, "Add", "bell\x07",
                  "The name holds a character that a project file cannot store"},
         }) {
        Workbench bench;
        // Seven cells, so the rule lands in ColConversionRule, which the scale cases need; the
        // other cells are empty.
        bench.SetRows({{"", "", "", "", "", "", c.rule}});
        // ValidateCell returns only a verdict; these checks read its reason and never look at the
        // table.
        const CellVerdict verdict = ValidateCell(bench.edit, c.column, 1, c.text);
        EXPECT_FALSE(verdict.accepted) << c.text;
        EXPECT_EQ(verdict.reason, c.reason);
    }
    Workbench bench;
    bench.SetRows({{}});
    // An accepted verdict carries an empty reason.
    EXPECT_EQ(ValidateCell(bench.edit, ColIndex, 1, "5").reason, "");
    // Row 2 lies past a table that has one data row, so the refusal names the row and not the
    // value.
    EXPECT_EQ(ValidateCell(bench.edit, ColIndex, 2, "5").reason, "The row no longer exists");
}

class CellValidateTest : public testing::Test {
  protected:
    // Both helpers start the flag at true and return it, so a true result reads as accepted.
    bool Validate(int column, int row, const std::string& text) {
        bool valid = true;
        MainGridCellValidate(bench.edit, column, row, text, valid);
        return valid;
    }
    bool ValidateWide(int column, int row, const std::string& text) {
        bool valid = true;
        MainGridCellValidateWide(bench.edit, column, row, text, valid);
        return valid;
    }
    void AllOptionsOn() {
        bench.options.incrementAddress = true;
        bench.options.incrementIndex = true;
        bench.options.createRow = true;
    }

    Workbench bench;
};

// The flag is preset to false and stays false even though "5" is stored, so callers must set it to
// true themselves.
TEST_F(CellValidateTest, NeverSetsTheFlagToTrue) {
    bench.SetRows({{}});
    bool valid = false;
    MainGridCellValidate(bench.edit, ColIndex, 1, "5", valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 1), "5");
}

// Storing text equal to what the cell already holds still counts as an edit and enables Save1.
TEST_F(CellValidateTest, AcceptedValueEqualToTheCellStillMarksModified) {
    bench.SetRows({{"1/2/3"}});
    EXPECT_TRUE(Validate(ColAddress, 1, "1/2/3"));
    EXPECT_TRUE(bench.document.Modified());
    EXPECT_TRUE(bench.window.menu.at(MenuEntry::Save1));
}

// The name column belongs to the wide validator; the 8-bit one leaves it alone.
TEST_F(CellValidateTest, NameColumnGoesOnlyThroughTheWideValidator) {
    bench.SetRows({{"", "old"}});
    AllOptionsOn();
    // The 8-bit validator reports success for the name column but stores nothing, marks nothing
    // and adds no row, even with all options on.
    EXPECT_TRUE(Validate(ColName, 1, "new"));
    EXPECT_EQ(bench.table.GetWideCells(ColName, 1), "old");
    EXPECT_FALSE(bench.document.Modified());
    EXPECT_EQ(bench.table.GetRowCountEx(), 2);

    for (int column : {ColAddress, ColIndex, ColConversionScale}) {
        bool valid = false;
        // The wide validator leaves the flag of a non-name column exactly as the caller preset it.
        MainGridCellValidateWide(bench.edit, column, 1, "1", valid);
        EXPECT_FALSE(valid) << "the flag stays as the caller set it";
        EXPECT_TRUE(ValidateWide(column, 1, "1"));
    }
    EXPECT_EQ(bench.Row(1), (std::vector<std::string>{"", "old", "", "", "", "", "", ""}));
    EXPECT_FALSE(bench.document.Modified());
}

TEST_F(CellValidateTest, WideValidatorAcceptsEveryNameButFillsNoNextRow) {
    bench.SetRows({{"1/0/1", "", "", "", "7"}, {}});
    bench.options.incrementAddress = true;
    bench.options.incrementIndex = true;
    // The wide validator accepts a name with non-ASCII UTF-8 as well as an empty name, and stores
    // both as given.
    for (const char* name : {"Küche Licht ☀", ""}) {
        EXPECT_TRUE(ValidateWide(ColName, 1, name));
        EXPECT_EQ(bench.table.GetWideCells(ColName, 1), name);
    }
    EXPECT_TRUE(bench.document.Modified());
    // The increment options are on, yet the wide edit left row 2 empty.
    EXPECT_EQ(bench.Row(2), std::vector<std::string>(8, ""));

    // An 8-bit edit of the same row does fill it.
    EXPECT_TRUE(Validate(ColType, 1, "Boolean"));
    // Row 2 is filled from row 1 on the 8-bit edit: address 1/0/1 becomes 1/0/2 and index 7
    // becomes 8.
    EXPECT_EQ(bench.table.GetCellEx(ColAddress, 2), "1/0/2");
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 2), "8");
}

TEST_F(CellValidateTest, WideValidatorRefusesNamesNoFileCouldStore) {
    bench.SetRows({{"1/0/1", "old"}});
    struct Case {
        std::string name;
        bool accepted;
    };
    // Tab and line breaks are accepted; control characters, an embedded NUL, an escape sequence, a
    // non-UTF-8 byte, a cut-off multibyte sequence and an encoded surrogate are each refused.
    for (const Case& c : {Case{"tab\there, lines\r\n", true}, Case{"bell\x07", false},
                          Case{std::string("nul\0", 4), false}, Case{"escape\x1b[0m", false},
                          Case{"latin-1 K\xfc"
                               "che",
                               false},
                          Case{"cut \xe2\x82", false}, Case{"surrogate \xed\xa0\x80", false}}) {
        // The cell and the modified flag are reset each round, so every case is judged on its own.
        bench.table.SetWideCells(ColName, 1, "old");
        bench.document.SetModified(false);
        EXPECT_EQ(ValidateWide(ColName, 1, c.name), c.accepted) << c.name;
        EXPECT_EQ(bench.table.GetWideCells(ColName, 1), c.accepted ? c.name : "old") << c.name;
        EXPECT_EQ(bench.document.Modified(), c.accepted) << c.name;
    }
}

TEST_F(CellValidateTest, AcceptedEditFillsTheNextRowsEmptyCellsOnly) {
    bench.SetRows({{}, {}, {"9/9/9"}});
    bench.options.incrementAddress = true;
    bench.options.incrementIndex = true;

    EXPECT_TRUE(Validate(ColAddress, 1, "1/0/5"));
    EXPECT_EQ(bench.table.GetCellEx(ColAddress, 2), "1/0/6");
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 2), "");

    // An index of 30 in row 2 yields 31 in row 3, while row 3's address stays as it was.
    EXPECT_TRUE(Validate(ColIndex, 2, "30"));
    EXPECT_EQ(bench.table.GetCellEx(ColAddress, 3), "9/9/9"); // held an address already
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 3), "31");

    // A refused edit fills nothing.
    bench.table.SetCellEx(ColIndex, 3, "");
    // The refused index 0 leaves row 3's cleared index empty, and the row count stays at the
    // header plus three rows.
    EXPECT_FALSE(Validate(ColIndex, 2, "0"));
    EXPECT_EQ(bench.table.GetCellEx(ColIndex, 3), "");
    EXPECT_EQ(bench.table.GetRowCountEx(), 4);
}

// With Create new row on edit on, the last row is the spare row: an accepted edit of it
// appends the next spare row, filled from the edited row.
TEST_F(CellValidateTest, EditOfTheLastRowAppendsASpareRow) {
    // With createRow on, the single data row is the spare row.
    bench.SetRows({{}});
    AllOptionsOn();

    EXPECT_TRUE(Validate(ColAddress, 1, "1/0/9"));
    // Header, edited row and new spare row give three.
    ASSERT_EQ(bench.table.GetRowCountEx(), 3);
    EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 2), "2");
    // The new spare row takes the next address, 1/0/9 becoming 1/0/10, and no index because the
    // edited row had none.
    EXPECT_EQ(bench.Row(2), (std::vector<std::string>{"1/0/10", "", "", "", "", "", "", ""}));

    EXPECT_TRUE(Validate(ColIndex, 2, "7"));
    ASSERT_EQ(bench.table.GetRowCountEx(), 4);
    // Row 3 follows row 2: address 1/0/10 becomes 1/0/11 and index 7 becomes 8.
    EXPECT_EQ(bench.Row(3), (std::vector<std::string>{"1/0/11", "", "", "", "8", "", "", ""}));

    // The name column keeps the spare row too.
    EXPECT_TRUE(ValidateWide(ColName, 3, "n"));
    ASSERT_EQ(bench.table.GetRowCountEx(), 5);
    EXPECT_EQ(bench.Row(4), (std::vector<std::string>{"1/0/12", "", "", "", "9", "", "", ""}));
}

TEST_F(CellValidateTest, NoSpareRowWhenNotWantedOrNotTheLastRow) {
    bench.SetRows({{}, {}});
    AllOptionsOn();
    EXPECT_TRUE(Validate(ColIndex, 1, "7"));  // not the last row
    EXPECT_FALSE(Validate(ColIndex, 2, "0")); // refused
    // Row 1 is not the last row and the edit of row 2 was refused, so no spare row appears.
    EXPECT_EQ(bench.table.GetRowCountEx(), 3);

    bench.options.createRow = false;
    EXPECT_TRUE(Validate(ColIndex, 2, "9"));
    EXPECT_TRUE(ValidateWide(ColName, 2, "n"));
    EXPECT_EQ(bench.table.GetRowCountEx(), 3);
}

// The spare row after an edit does not ask the row limit: a full table grows to row 111.
TEST_F(CellValidateTest, FullTableStillGetsASpareRowAfterAnEditOfItsLastRow) {
    // The count includes the header, so this is a table whose data rows are full; RenumberRows
    // writes the row-number column.
    bench.table.SetRowCountEx(MaxDataRows + 1);
    RenumberRows(bench.table);
    AllOptionsOn();
    EXPECT_TRUE(Validate(ColAddress, MaxDataRows, "2/0/1"));
    ASSERT_EQ(bench.table.GetRowCountEx(), MaxDataRows + 2);
    // The new spare row sits at MaxDataRows + 1, which this test writes as 111.
    EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 111), "111");
    EXPECT_EQ(bench.table.GetCellEx(ColAddress, 111), "2/0/2");
    // No message is shown, so the row limit was not consulted.
    EXPECT_TRUE(bench.messageBox.shown.empty());
}

TEST_F(CellValidateTest, AfterCellEditMarksModifiedAndKeepsTheSpareRow) {
    bench.SetRows({{}, {}});
    // With createRow off, AfterCellEdit marks the document modified but adds no row.
    AfterCellEdit(bench.edit, 2);
    EXPECT_TRUE(bench.document.Modified());
    EXPECT_EQ(bench.table.GetRowCountEx(), 3);

    bench.options.createRow = true;
    // With createRow on, only an edit of the last row (row 2) appends a new row, and that row is
    // numbered "3".
    AfterCellEdit(bench.edit, 1);
    EXPECT_EQ(bench.table.GetRowCountEx(), 3);
    AfterCellEdit(bench.edit, 2);
    EXPECT_EQ(bench.table.GetRowCountEx(), 4);
    EXPECT_EQ(bench.table.GetCellEx(ColRowNumber, 3), "3");
}

// A paste can aim at a row that is not there (an empty table); that is refused rather
// than stored nowhere and counted as an edit.
TEST_F(CellValidateTest, RowOutsideTheTableIsRefused) {
    // Only the header row exists, so row 1 is outside the table and both validators must refuse
    // even with createRow on.
    bench.table.SetRowCountEx(1);
    bench.options.createRow = true;
    EXPECT_FALSE(Validate(ColAddress, 1, "1/2/3"));
    EXPECT_FALSE(ValidateWide(ColName, 1, "n"));
    EXPECT_EQ(bench.table.GetRowCountEx(), 1);
    EXPECT_FALSE(bench.document.Modified());
}

} // namespace
