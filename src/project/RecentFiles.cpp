#include "RecentFiles.h"

#include "services/TabrixError.h"
#include "text/TextDecoding.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

const char* const RecentFilesGroup = "RecentFiles";

namespace {

const char* const StoredName = "Files";
// The longest path the system allows, in bytes of UTF-8: PATH_MAX on Linux; on Windows
// 32,767 UTF-16 units (a "\\?\" path), each of up to three bytes.
#ifdef _WIN32
constexpr std::size_t MaxPathBytes = 32767 * 3;
#else
constexpr std::size_t MaxPathBytes = 4096;
#endif
// Eight such paths, every byte escaped, and the separators between them.
constexpr std::size_t MaxStoredBytes = MaxRecentFiles * (3 * MaxPathBytes + 1);

bool KeptAsItIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsAbsolute(const std::string& path) {
    // A folder path of this system, or a drive or share path as Windows writes them.
    const bool drive = path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return path.front() == '/' || path.starts_with("\\\\") || drive;
}

} // namespace

std::string EncodeRecentFiles(const std::vector<std::string>& paths) {
    static const char* const digits = "0123456789ABCDEF";
    std::string stored;
    for (const std::string& path : paths) {
        if (!stored.empty()) {
            stored += '|';
        }
        for (const char c : path) {
            const auto byte = static_cast<unsigned char>(c);
            if (KeptAsItIs(byte)) {
                stored += c;
            } else {
                stored += '%';
                stored += digits[byte >> 4];
                stored += digits[byte & 15];
            }
        }
    }
    return stored;
}

std::vector<std::string> DecodeRecentFiles(std::string_view stored) {
    if (stored.empty() || stored.size() > MaxStoredBytes) {
        return {};
    }
    std::vector<std::string> paths(1);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '|') {
            paths.emplace_back();
        } else if (c == '%') {
            const int high = i + 2 < stored.size() ? HexValue(stored[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(stored[i + 2]) : -1;
            if (low < 0) {
                return {};
            }
            paths.back() += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (KeptAsItIs(static_cast<unsigned char>(c))) {
            paths.back() += c;
        } else {
            return {};
        }
    }
    const bool damaged =
        paths.size() > MaxRecentFiles || std::any_of(paths.begin(), paths.end(), [](const auto& p) {
            return p.empty() || p.size() > MaxPathBytes || !IsAbsolute(p) || !IsValidUtf8(p) ||
                   p.find('\0') != std::string::npos;
        });
    return damaged ? std::vector<std::string>{} : paths;
}

RecentFiles::RecentFiles(SettingsBackend& store) : store_(store) {
    if (const auto stored = store_.ReadText(RecentFilesGroup, StoredName)) {
        paths_ = DecodeRecentFiles(*stored);
    }
}

void RecentFiles::Add(const std::string& path) {
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > MaxRecentFiles) {
        paths_.resize(MaxRecentFiles);
    }
    Store();
}

void RecentFiles::Remove(const std::string& path) {
    if (std::erase(paths_, path) > 0) {
        Store();
    }
}

void RecentFiles::Store() {
    try {
        store_.WriteText(RecentFilesGroup, StoredName, EncodeRecentFiles(paths_));
    } catch (const TabrixError&) {
        // The list is a convenience: a store that cannot be written keeps the old one,
        // and the file the user works on is not held up by it.
    }
}

void ReopenExecute(DocumentContext& context, RecentFiles& recent, std::size_t index) {
    if (index >= recent.Paths().size()) {
        return;
    }
    const std::string path = recent.Paths()[index];
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::u8path(path), error)) {
        recent.Remove(path);
        context.edit.services.messageBox.MessageBox("Unable to open file " + path,
                                                    "Error opening file", MbOk);
        return;
    }
    FileOpen1Accept(context, path);
}
