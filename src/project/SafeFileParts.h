#pragma once

// What the POSIX and the Windows implementations of SafeFile.h share: the save's error
// texts and the names of its temporary files. Not for use outside SafeFile*.cpp.

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

// "Unable to open XML writer.": the file cannot be opened for writing.
[[noreturn]] void ThrowSaveOpenError();
// "Unable to write the file: " and the system's reason.
[[noreturn]] void ThrowSaveWriteError(const std::string& reason);

// "it is larger than 64 MiB": a file past what its reader takes.
[[noreturn]] void ThrowTooLarge(std::size_t maxBytes);

// The folder of a path, up to and with its last separator, or "" for a bare name.
std::string FolderPrefixOf(const std::string& path, std::string_view separators);

// Temporary names are short whatever the target's name, so that a target whose name is
// as long as the system allows still gets one; every temporary file of ours starts so.
constexpr std::string_view TemporaryPrefix = ".tabrix-";
constexpr std::size_t TemporaryRandomLength = 12;
// Names already taken are passed over; this many in a row means something else is wrong.
constexpr int TemporaryNameAttempts = 100;
// A save writes its temporary file within seconds; one this old was left by a save that
// was killed, not by one that is still running.
constexpr std::time_t StaleTemporaryAge = 15 * 60;

// The folder prefix and a temporary name made of random bytes, or, where the system
// gives none (random is null), of bytes spread from seed.
std::string TemporaryName(const std::string& folderPrefix, const unsigned char* random,
                          unsigned long long seed);
bool IsTemporaryName(std::string_view name);
