#pragma once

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

// The findings as a text to copy or save: one line each, tab-separated, so that it
// pastes into a spreadsheet as well.
std::string FormatFindingsReport(const std::vector<ImportFinding>& findings);
