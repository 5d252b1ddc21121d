#pragma once

#include "CommandRules.h"
#include "history/ChangeHistory.h"
#include "project/DocumentState.h"
#include "project/RecentFiles.h"

#include <functional>
#include <string_view>

// Runs the window's commands under their rules, whatever started them (a menu entry, a
// shortcut, a dropped file, the command line): a command that changes cells is one undo
// step named for it; a document made anew (New, Open, Reopen, a drop) starts its history
// afresh, as the saved state when it came from a file; a save marks the history's saved
// state; a file opened or saved goes to the top of File > Reopen.
class CommandRunner {
  public:
    CommandRunner(DocumentState& document, ChangeHistory& history, RecentFiles& recentFiles)
        : document_(document), history_(history), recentFiles_(recentFiles) {}

    void Run(std::string_view name, const std::function<void()>& handler);

  private:
    DocumentState& document_;
    ChangeHistory& history_;
    RecentFiles& recentFiles_;
};
