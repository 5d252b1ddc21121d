#pragma once

#include <array>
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

// A finding as the report lists it: line ("-" for the file as a whole), address, name,
// grade and reason, each cut at its display bound and on one line.
using FindingsReportRow = std::array<std::string, 5>;
extern const std::array<const char*, 5> FindingsReportColumns;
FindingsReportRow FindingsReportRowOf(const ImportFinding& finding);

// The findings as a text to copy or save: a header and a line each, tab-separated, so
// that it pastes into a spreadsheet as well.
std::string FormatFindingsReport(const std::vector<ImportFinding>& findings);
