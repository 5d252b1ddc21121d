/*
 * Helpers that turn texts, counts and paths into what messages, titles and summaries show. Each is
 * a pure function of its arguments, and ProjectName builds on FileNameOf.
 */
#include "DisplayText.h"

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string ShortenForDisplay(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    std::size_t cut = maxBytes;
    // text[cut] is the first byte left out, and stepping back while it continues a character keeps
    // the prefix whole. For example, with maxBytes 4, "ab" followed by a three-byte character at
    // 2..4 and more text gives cut 2 and keeps "ab".
    while (cut > 0 && IsContinuationByte(text[cut])) {
        --cut; // never split a character
    }
    return std::string(text.substr(0, cut)) + "\u2026";
}

std::string CountOf(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    // A path whose only separator is its first byte, such as "/x", keeps that separator as its
    // folder, so the root does not come back empty.
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string ProjectName(const std::string& fileName) {
    if (fileName.empty()) {
        return "Untitled";
    }
    const std::string name = FileNameOf(fileName);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
