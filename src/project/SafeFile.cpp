/*
 * Error throwers and small helpers for the code that replaces and reads files. They give the texts
 * of open, write and size errors, and they make temporary names in a target's folder and recognise
 * them. ReadRegularFile reads a whole file on top of ReadRegularFileInPieces, with a size bound.
 */
#include "SafeFile.h"
#include "SafeFileParts.h"

#include "services/TabrixError.h"

// The text a save has always shown when its file cannot be opened for writing.
const char* const SaveOpenError = "Unable to open XML writer.";

namespace {

constexpr std::string_view TemporaryAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

} // namespace

void ThrowSaveOpenError() {
    throw TabrixError(SaveOpenError);
}

void ThrowSaveWriteError(const std::string& reason) {
    throw TabrixError(FormatMessage("Unable to write the file: %s", reason.c_str()));
}

void ThrowTooLarge(std::size_t maxBytes) {
    const auto limit = static_cast<unsigned long long>(maxBytes);
    // 8 MiB (8,388,608 bytes) reads "larger than 8 MiB". A limit of 1,000 bytes, or of 1.5 MiB,
    // which is not a whole number of MiB, is given in bytes.
    throw TabrixError(maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0
                          ? FormatMessage("it is larger than %llu MiB", limit >> 20)
                          : FormatMessage("it is larger than %llu bytes", limit));
}

std::string FolderPrefixOf(const std::string& path, std::string_view separators) {
    const size_t separator = path.find_last_of(separators);
    // Keeps the last separator: "dir/a.xml" gives "dir/", and a bare "a.xml" gives "".
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string TemporaryName(const std::string& folderPrefix, const unsigned char* random,
                          unsigned long long seed) {
    unsigned char spread[TemporaryRandomLength];
    // With no random bytes given, each byte is the top byte of a 64-bit linear congruential step
    // on seed.
    if (!random) {
        // Uniqueness comes from creating the file exclusively; this only spreads the names.
        for (unsigned char& byte : spread) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(seed >> 56);
        }
        random = spread;
    }
    std::string name = folderPrefix;
    name += TemporaryPrefix;
    for (size_t i = 0; i < TemporaryRandomLength; ++i) {
        // Each byte picks one of the 62 alphabet characters by its remainder.
        name += TemporaryAlphabet[random[i] % TemporaryAlphabet.size()];
    }
    return name;
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() != TemporaryPrefix.size() + TemporaryRandomLength ||
        name.substr(0, TemporaryPrefix.size()) != TemporaryPrefix) {
        return false;
    }
    name.remove_prefix(TemporaryPrefix.size());
    // Only a bare name passes: exactly the prefix followed by TemporaryRandomLength alphabet
    // characters. A name with a folder prefix fails the length test.
    return name.find_first_not_of(TemporaryAlphabet) == std::string_view::npos;
}

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    ReadRegularFileInPieces(
        path,
        [&](const char* data, std::size_t size) {
            // The file may have grown since its size was looked at.
            if (size > maxBytes - bytes.size()) {
                // bytes never grows past maxBytes, so the subtraction cannot wrap.
                ThrowTooLarge(maxBytes);
            }
            bytes.append(data, size);
            return true;
        },
        maxBytes);
    return bytes;
}
