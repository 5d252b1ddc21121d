#pragma once

#include "DocumentLifecycle.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// File > Reopen: the files last opened or saved, most recent first, kept in the settings
// store in a group of its own ("RecentFiles") beside the six values of the Settings menu.
constexpr std::size_t MaxRecentFiles = 8;
extern const char* const RecentFilesGroup;

// The stored form: each path percent-encoded (every byte but letters, digits and "/._-~"),
// joined by "|", so that any path fits on one line of a settings file.
std::string EncodeRecentFiles(const std::vector<std::string>& paths);
// The paths of a stored list; an empty list for one that is damaged in any way (a bad
// escape, an empty or relative path, a path that is not UTF-8 or longer than the system
// allows, more than eight). Eight paths of the longest length the system allows fit.
std::vector<std::string> DecodeRecentFiles(std::string_view stored);

class RecentFiles {
  public:
    explicit RecentFiles(SettingsBackend& store);

    const std::vector<std::string>& Paths() const { return paths_; }
    // Puts the path first, once; the ninth falls off.
    void Add(const std::string& path);
    void Remove(const std::string& path);

  private:
    void Store();

    SettingsBackend& store_;
    std::vector<std::string> paths_;
};

// File > Reopen's entry index: a file that is no longer there is taken off the list with
// the open error; any other is opened as File > Open opens it, the save prompt first.
void ReopenExecute(DocumentContext& context, RecentFiles& recent, std::size_t index);
