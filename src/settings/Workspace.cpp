/*
 * Saves and restores the window's workspace in the Workspace group. It keeps two opaque Base64
 * descriptions, screened by length and alphabet, and the column widths as a comma-separated list
 * that must match the grid's column count. Loading yields empty parts for anything unreadable.
 * Saving writes all three values and swallows a store failure.
 */
#include "Workspace.h"

#include "model/Columns.h"
#include "services/TabrixError.h"

#include <algorithm>
#include <charconv>

namespace {

const char* const Group = "Workspace";

// Qt describes a window in a few hundred bytes; more is no description of ours.
constexpr std::size_t MaxDescriptionBytes = 16 * 1024;

bool IsBase64(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/' || c == '=';
    });
}

std::string ReadDescription(SettingsBackend& store, const char* name) {
    const auto text = store.ReadText(Group, name);
    if (!text || text->size() > MaxDescriptionBytes || !IsBase64(*text)) {
        return {};
    }
    return *text;
}

} // namespace

std::vector<int> ParseColumnWidths(std::string_view text, std::size_t columns) {
    std::vector<int> widths;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    // The loop stops once it holds one width more than columns, so an overlong list is rejected
    // without parsing all of it. With columns 3, "1,2,3,4,5" stops after four widths.
    while (at < end && widths.size() <= columns) {
        int width = 0;
        const auto [next, error] = std::from_chars(at, end, width);
        if (error != std::errc() || (next != end && *next != ',')) {
            return {};
        }
        // Out-of-range numbers are clamped rather than rejected, so 5 becomes 16 and 9000 becomes
        // 4000.
        widths.push_back(std::clamp(width, MinColumnWidth, MaxColumnWidth));
        // A trailing comma moves at to end and ends the loop, so "1,2," counts as two widths.
        at = next == end ? end : next + 1;
    }
    return widths.size() == columns ? widths : std::vector<int>{};
}

std::string FormatColumnWidths(const std::vector<int>& widths) {
    std::string text;
    for (const int width : widths) {
        text += (text.empty() ? "" : ",") + std::to_string(width);
    }
    return text;
}

Workspace LoadWorkspace(SettingsBackend& store) {
    Workspace workspace{ReadDescription(store, "Geometry"), ReadDescription(store, "State"), {}};
    if (const auto widths = store.ReadText(Group, "ColumnWidths")) {
        workspace.columnWidths = ParseColumnWidths(*widths, ColumnCount);
    }
    return workspace;
}

void SaveWorkspace(SettingsBackend& store, const Workspace& workspace) {
    try {
        store.WriteText(Group, "Geometry", workspace.geometry);
        store.WriteText(Group, "State", workspace.state);
        store.WriteText(Group, "ColumnWidths", FormatColumnWidths(workspace.columnWidths));
    } catch (const TabrixError&) {
        // The window closes all the same; the next start opens where it always did.
    }
}
