#pragma once

#include <string_view>

// What the window needs to know of a command before and after it runs, by the name of its
// action ("EditCut1"): a new command is added here and on the menu, nowhere else.
struct CommandRule {
    std::string_view name;
    // The undo step it makes, named for the command ("Cut"); empty for a command that
    // changes no cell (Copy, Save, the checks) or that makes the history anew (New, Open).
    std::string_view undoStep;
    // Works on the text of an open cell editor (Cut, Copy, Paste, Delete); every other
    // command has the editor's text committed to its cell first, as Enter would.
    bool worksInCellEditor = false;
};

// The rule of a command; a command without one makes no undo step and commits the editor.
CommandRule RuleOf(std::string_view name);
