#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest message text a box shows whole; laying out more (a pasted megabyte quoted in
// an error, say) would stall the program for no reader's benefit.
constexpr std::size_t MaxShownMessageBytes = 4096;

// The longest value a grid cell, a preview or a list of findings shows whole: more is
// more than a reader takes in, and laying out megabytes stalls the program.
constexpr std::size_t MaxShownValueBytes = 1024;

// The longest value quoted within a sentence ("'...' is not a KNX group address").
constexpr std::size_t MaxQuotedValueBytes = 40;

// The UTF-8 text as a message box shows it: whole when short enough, else its start, cut
// between characters, followed by an ellipsis.
std::string ShortenForDisplay(std::string_view text, std::size_t maxBytes = MaxShownMessageBytes);

// A count with its noun in the right number: "1 finding", "3 findings".
std::string CountOf(std::size_t count, std::string_view one, std::string_view many);

// The last part of a path, as a summary or a title names the file.
std::string FileNameOf(const std::string& path);

// The folder part of a path, without its last separator; empty for a bare name.
std::string FolderOf(const std::string& path);

// The project's name as a printout or a proposed file name gives it: the file's name
// without its folder and extension, or "Untitled" before the document is saved.
std::string ProjectName(const std::string& fileName);
