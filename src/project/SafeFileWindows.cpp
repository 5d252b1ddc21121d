#include "SafeFile.h"
#include "SafeFileParts.h"

#include "services/TabrixError.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// windows.h names these after its ANSI functions; here they are only the system's.
#undef FormatMessage
#undef MessageBox

namespace {

// Windows takes both slashes; "C:name" is a name in drive C's current folder.
constexpr std::string_view Separators = "\\/:";

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    // True, or false with the error of closing (a late write error) in GetLastError.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle);
    }

  private:
    HANDLE handle_;
};

// File names are UTF-8 in the program and UTF-16 for the system; text that does not
// convert gives nothing.
std::optional<std::wstring> Widen(const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          wide.data(), length);
    return wide;
}

std::optional<std::string> Narrow(std::wstring_view wide) {
    if (wide.empty()) {
        return std::string();
    }
    const int length =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                              static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                          text.data(), length, nullptr, nullptr);
    return text;
}

// The system's text for an error, as strerror gives it on POSIX: one line, no full stop.
std::string SystemMessage(DWORD error) {
    wchar_t buffer[512];
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, buffer, sizeof buffer / sizeof buffer[0], nullptr);
    std::wstring_view text(buffer, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.remove_suffix(1);
    }
    const std::optional<std::string> message = Narrow(text);
    if (!message || message->empty()) {
        return "error " + std::to_string(error);
    }
    return *message;
}

[[noreturn]] void ThrowWriteError(DWORD error) {
    ThrowSaveWriteError(SystemMessage(error));
}

std::wstring WideOrOpenError(const std::string& path) {
    std::optional<std::wstring> wide = Widen(path);
    if (!wide || wide->empty()) {
        ThrowSaveOpenError();
    }
    return *wide;
}

// Writes at offset, as pwrite does, whatever the handle's file pointer.
void WriteAllAt(HANDLE file, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), piece, &written, &at)) {
            ThrowWriteError(::GetLastError());
        }
        if (written == 0) {
            ThrowWriteError(ERROR_DISK_FULL);
        }
        bytes.remove_prefix(written);
        offset += written;
    }
}

std::string ReadAllAt(HANDLE file) {
    std::string bytes;
    std::vector<char> piece(64 * 1024);
    while (true) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(bytes.size());
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(bytes.size()) >> 32);
        DWORD got = 0;
        if (!::ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &got, &at)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                return bytes;
            }
            ThrowWriteError(error);
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(piece.data(), got);
    }
}

void TruncateAt(HANDLE file, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end)) {
        ThrowWriteError(::GetLastError());
    }
}

std::string RandomTemporaryName(const std::string& folderPrefix) {
    unsigned char random[TemporaryRandomLength];
    if (BCRYPT_SUCCESS(
            ::BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        return TemporaryName(folderPrefix, random, 0);
    }
    // Uniqueness comes from CREATE_NEW; this only spreads the names.
    static unsigned counter = 0;
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return TemporaryName(folderPrefix, nullptr,
                         static_cast<unsigned long long>(now.QuadPart) ^
                             (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                             ++counter);
}

// A killed save leaves its temporary file (Windows has no unnamed files); the next save in
// the folder removes files named as ours that are old enough to belong to no running save.
// Unlike on POSIX their owner is not asked: the folder's permissions decide.
void RemoveStaleTemporaries(const std::string& folderPrefix) {
    const std::optional<std::wstring> pattern = Widen(folderPrefix + "*");
    if (!pattern) {
        return;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE listing = ::FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &entry,
                                              FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    constexpr std::uint64_t TicksPerSecond = 10'000'000;
    do {
        const std::optional<std::string> name = Narrow(entry.cFileName);
        if (name && IsTemporaryName(*name) &&
            (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
                0 &&
            ticks(entry.ftLastWriteTime) + StaleTemporaryAge * TicksPerSecond < ticks(now)) {
            if (const std::optional<std::wstring> path = Widen(folderPrefix + *name)) {
                ::DeleteFileW(path->c_str());
            }
        }
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
}

// A name in the folder that nothing has, for the old file while ReplaceFileW swaps the
// new one in.
std::wstring FreeTemporaryName(const std::string& folderPrefix) {
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        std::wstring name = WideOrOpenError(RandomTemporaryName(folderPrefix));
        if (::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES &&
            ::GetLastError() == ERROR_FILE_NOT_FOUND) {
            return name;
        }
    }
    ThrowWriteError(ERROR_FILE_EXISTS);
}

// The temporary file that becomes the target; while it has a name that is not yet the
// target's, the name goes with it.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    ~TemporaryFile() {
        file_.Close();
        if (!name_.empty()) {
            ::DeleteFileW(name_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False, with GetLastError set, when no temporary file can be had.
    bool Create(const std::string& folderPrefix, DWORD attributes) {
        RemoveStaleTemporaries(folderPrefix);
        for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
            const std::optional<std::wstring> name = Widen(RandomTemporaryName(folderPrefix));
            if (!name) {
                ::SetLastError(ERROR_INVALID_NAME);
                return false;
            }
            // Permissions come from the folder, as for any new file; a replaced file's own
            // are carried over by ReplaceFileW.
            const HANDLE file = ::CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                              attributes, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                file_.Reset(file);
                name_ = *name;
                return true;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                return false;
            }
        }
        return false;
    }

    HANDLE get() const { return file_.get(); }
    const std::wstring& Name() const { return name_; }

    void FlushAndClose() {
        if (!::FlushFileBuffers(file_.get())) {
            ThrowWriteError(::GetLastError());
        }
        if (!file_.Close()) {
            ThrowWriteError(::GetLastError());
        }
    }

    // The file now has the target's name.
    void Renamed() { name_.clear(); }

  private:
    Handle file_{INVALID_HANDLE_VALUE};
    std::wstring name_;
};

// ReplaceFileW keeps what the old file was (its permissions, attributes, creation time,
// other streams). It moves the old file aside under backup first: where it fails after
// that, the old file is put back under its name.
void ReplaceWithBackup(const std::wstring& target, TemporaryFile& temporary,
                       const std::string& folderPrefix) {
    const std::wstring backup = FreeTemporaryName(folderPrefix);
    if (::ReplaceFileW(target.c_str(), temporary.Name().c_str(), backup.c_str(),
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        temporary.Renamed();
        ::DeleteFileW(backup.c_str()); // or it goes as a stale temporary with a later save
        return;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        ::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    } else {
        ::DeleteFileW(backup.c_str());
    }
    ThrowWriteError(error);
}

// The attributes that a replaced file keeps (ReplaceFileW keeps them as well, where it can).
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writes a complete file beside the target and swaps it in: the target holds the old
// bytes or the new ones, never a mix. False, with nothing written, where the folder
// takes no new file; target is null for a new file.
bool ReplaceThroughTemporary(const std::string& path, const std::wstring& widePath,
                             const BY_HANDLE_FILE_INFORMATION* target, std::string_view bytes) {
    const bool exists = target != nullptr;
    const std::string folderPrefix = FolderPrefixOf(path, Separators);
    TemporaryFile temporary;
    const DWORD kept = exists ? target->dwFileAttributes & KeptAttributes : 0;
    if (!temporary.Create(folderPrefix, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL)) {
        if (exists && ::GetLastError() == ERROR_ACCESS_DENIED) {
            return false;
        }
        ThrowSaveOpenError();
    }
    WriteAllAt(temporary.get(), bytes, 0);
    temporary.FlushAndClose();
    if (exists) {
        ReplaceWithBackup(widePath, temporary, folderPrefix);
    } else if (::MoveFileExW(temporary.Name().c_str(), widePath.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        temporary.Renamed();
    } else {
        ThrowWriteError(::GetLastError());
    }
    return true;
}

// Writes the new bytes over the file itself, which keeps everything the file is (its other
// hard links above all). The old bytes are read first and written back if a step fails;
// they fit where they were, so putting them back needs no new room on the disk.
void OverwriteInPlace(HANDLE file, std::string_view bytes) {
    const std::string previous = ReadAllAt(file);
    try {
        WriteAllAt(file, bytes, 0);
        TruncateAt(file, bytes.size());
        if (!::FlushFileBuffers(file)) {
            ThrowWriteError(::GetLastError());
        }
    } catch (const TabrixError&) {
        try {
            WriteAllAt(file, previous, 0);
            TruncateAt(file, previous.size());
        } catch (const TabrixError&) {
            // The save's own error is the one to report.
        }
        ::FlushFileBuffers(file);
        throw;
    }
}

// The path of the file that a symbolic link (or any name) leads to, so that the save
// replaces that file and the link stays a link.
std::string FinalPathOf(HANDLE file) {
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length =
            ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            ThrowSaveOpenError();
        }
        if (length < buffer.size()) {
            const std::optional<std::string> path =
                Narrow(std::wstring_view(buffer.data(), length));
            if (!path) {
                ThrowSaveOpenError();
            }
            return *path;
        }
        buffer.resize(length);
    }
}

} // namespace

void ReplaceFileContents(const std::string& requestedPath, std::string_view bytes) {
    std::string path = requestedPath;
    std::wstring widePath = WideOrOpenError(path);
    // Opened for reading as well, so that a save in place can put the old bytes back. Other
    // programs may have the file open as long as they let it be written and replaced.
    constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    Handle file(::CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    bool readable = file.Valid();
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            ReplaceThroughTemporary(path, widePath, nullptr, bytes);
            return;
        }
        // A file this user may not write stays as it is; so does a folder or a file that
        // another program holds without sharing it.
        if (error != ERROR_ACCESS_DENIED) {
            ThrowSaveOpenError();
        }
        file.Reset(::CreateFileW(widePath.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        ThrowSaveOpenError();
    }
    const DWORD nameAttributes = ::GetFileAttributesW(widePath.c_str());
    if (nameAttributes != INVALID_FILE_ATTRIBUTES &&
        (nameAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        path = FinalPathOf(file.get());
        widePath = WideOrOpenError(path);
    }
    // A new file under this name would leave the other hard links with the old one.
    if (info.nNumberOfLinks <= 1) {
        file.Close(); // ReplaceFileW needs the file to itself
        if (ReplaceThroughTemporary(path, widePath, &info, bytes)) {
            return;
        }
        file.Reset(::CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        readable = file.Valid();
    }
    if (!readable) {
        ThrowSaveOpenError(); // the old bytes could not be put back
    }
    OverwriteInPlace(file.get(), bytes);
}

void ReadRegularFileInPieces(const std::string& path,
                             const std::function<bool(const char*, std::size_t)>& consume,
                             std::size_t refuseAbove) {
    const std::optional<std::wstring> widePath = Widen(path);
    if (!widePath || widePath->empty()) {
        throw TabrixError(SystemMessage(ERROR_INVALID_NAME));
    }
    // Backup semantics open a folder as well, so that it is refused as no regular file
    // rather than with a denied access.
    Handle file(::CreateFileW(
        widePath->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid()) {
        throw TabrixError(SystemMessage(::GetLastError()));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw TabrixError("not a regular file");
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > refuseAbove) {
        ThrowTooLarge(refuseAbove);
    }
    std::vector<char> piece(256 * 1024);
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &got,
                        nullptr)) {
            throw TabrixError(SystemMessage(::GetLastError()));
        }
        if (got == 0 || !consume(piece.data(), got)) {
            return;
        }
    }
}

bool PathExists(const std::string& path) {
    const std::optional<std::wstring> wide = Widen(path);
    return wide && ::GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}
