#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What an import could not take (an error) or took but wants looked at (a warning).
struct ImportFinding {
    enum class Grade { Error, Warning };
    Grade grade = Grade::Error;
    int line = 0; // of the file, from 1; 0 for the file as a whole
    std::string address;
    std::string name;
    std::string reason; // a sentence without a final full stop
};

// Findings listed of one file; the rest are counted in one last finding.
constexpr std::size_t MaxImportFindings = 1000;

// The findings of one file: the first MaxImportFindings, and a count of the rest.
struct ImportFindings {
    std::vector<ImportFinding> findings; // in the order of the file
    std::size_t unlistedFindings = 0;

    void AddFinding(ImportFinding finding);
    // Adds the one last finding that counts the unlisted ones, if there are any.
    void CloseFindings();
};

// The findings as a text to copy or save: one line each, tab-separated, so that it
// pastes into a spreadsheet as well.
std::string FormatFindingsReport(const std::vector<ImportFinding>& findings);
