/*
 * Builds the scripted main window by filling the fake store first and then handing each fake's
 * address to TMainForm through PlatformOverrides; Find looks up the form's actions by object name.
 */
#include "GuiFakes.h"

#include <QAction>

ScriptedMainForm::ScriptedMainForm(std::map<std::string, std::int64_t> storedSettings,
                                   std::map<std::string, std::string> storedTexts) {
    settings.values = std::move(storedSettings);
    settings.texts = std::move(storedTexts);
    PlatformOverrides overrides;
    overrides.messageBox = &messageBox;
    overrides.fileDialogs = &fileDialogs;
    overrides.colourDialog = &colourDialog;
    overrides.settings = &settings;
    form = std::make_unique<TMainForm>(overrides);
}

QAction* ScriptedMainForm::Find(const char* name) const {
    return form->findChild<QAction*>(name);
}
