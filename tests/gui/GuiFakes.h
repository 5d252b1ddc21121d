#pragma once

#include "FakeServices.h"
#include "MainUnit.h"

#include <QList>
#include <QString>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The main window of the widget tests, wired to the shared scripted services: prompts
// and dialogs answer from queues and record what they were shown, so no test ever blocks
// on a real dialog.

// A main window wired to the scripted services.
struct ScriptedMainForm {
    // The store holds these numbers and these texts (by "group/name") from the start.
    explicit ScriptedMainForm(std::map<std::string, std::int64_t> storedSettings = {},
                              std::map<std::string, std::string> storedTexts = {});
    FakeMessageBox messageBox;
    FakeFileDialogs fileDialogs;
    FakeColourDialog colourDialog;
    FakeSettingsBackend settings;
    std::unique_ptr<TMainForm> form;

    QAction* Find(const char* name) const;
};
