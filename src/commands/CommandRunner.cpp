#include "CommandRunner.h"

#include <optional>
#include <string>

void CommandRunner::Run(std::string_view name, const std::function<void()>& handler) {
    const CommandRule rule = RuleOf(name);
    const int untitledBefore = document_.UntitledCounter;
    const int writesBefore = document_.WriteCount;
    const std::string fileBefore = document_.FileName;
    {
        std::optional<HistoryStep> step;
        if (!rule.undoStep.empty()) {
            step.emplace(&history_, std::string(rule.undoStep));
        }
        handler();
    }
    const bool written = document_.WriteCount != writesBefore;
    // New and Open number a fresh document; a file read into the document the window
    // started with keeps its number but takes the file's name without a write.
    const bool madeAnew = document_.UntitledCounter != untitledBefore ||
                          (document_.FileName != fileBefore && !written);
    if (madeAnew) {
        history_.Clear(!document_.FileName.empty());
    } else if (written) {
        history_.MarkSaved();
    }
    if (!document_.FileName.empty() && (madeAnew || written)) {
        recentFiles_.Add(document_.FileName);
    }
}
