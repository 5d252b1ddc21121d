/*
 * Looks up a command's rule by action name with a linear search of a fixed table. A name the table
 * lacks gets a rule with no undo step that does not work in the cell editor.
 */
#include "CommandRules.h"

#include <array>

namespace {

// RuleOf returns the first match, so each name must appear once. An entry without the flag takes
// the struct's default of false.
constexpr std::array Rules = {
    CommandRule{"EditCut1", "Cut", true},
    CommandRule{"EditCopy1", "", true},
    CommandRule{"EditPaste1", "Paste", true},
    CommandRule{"EditDelete1", "Delete", true},
    CommandRule{"EditInsertRow1", "Insert row"},
    CommandRule{"EditAppendRow1", "Append row"},
    CommandRule{"EditDeleteRow1", "Delete row"},
    CommandRule{"EditFillDown1", "Fill down"},
    CommandRule{"EditFillSeries1", "Fill series"},
    // It reads the editor's text itself before taking it into the cell.
    CommandRule{"EditSetForSelection1", "Set for selection", true},
    CommandRule{"EditReplace1", "Replace"},
    CommandRule{"EditReplaceAll1", "Replace all"},
    CommandRule{"EditSortByAddress1", "Sort rows by group address"},
    CommandRule{"EditSortByIndex1", "Sort rows by index"},
    CommandRule{"FileImportGroupAddresses1", "Import group addresses"},
    CommandRule{"FileImportTable1", "Import table"},
};

} // namespace

CommandRule RuleOf(std::string_view name) {
    for (const CommandRule& rule : Rules) {
        if (rule.name == name) {
            return rule;
        }
    }
    // The returned view points at the caller's characters, so the rule must not outlive them.
    return {name, "", false};
}
