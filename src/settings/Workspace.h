#pragma once

#include "services/Services.h"

#include <string>
#include <string_view>
#include <vector>

// The main window's workspace, kept in the settings store in a group of its own
// ("Workspace") when the window closes and restored at the next start: the window's
// place, size and state as the window system describes them (Base64 text the core does
// not read), and the grid's column widths. The six settings values are not touched.
struct Workspace {
    std::string geometry;
    std::string state;
    std::vector<int> columnWidths; // one per grid column, or none
};

// A stored value that is too long or not Base64 is read as none; so is a list of widths
// that is not one number per column.
Workspace LoadWorkspace(SettingsBackend& store);
// Writes what there is; a failed write is no fault of closing the window.
void SaveWorkspace(SettingsBackend& store, const Workspace& workspace);

// "64,75,176": each width within MinColumnWidth and MaxColumnWidth; none unless there
// are exactly `columns` numbers.
constexpr int MinColumnWidth = 16;
constexpr int MaxColumnWidth = 4000;
std::vector<int> ParseColumnWidths(std::string_view text, std::size_t columns);
std::string FormatColumnWidths(const std::vector<int>& widths);
