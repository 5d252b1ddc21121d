/*
 * Implements the scripted fakes and the file helpers that the tests share. Every fake records what
 * it was shown and answers from a deque, taking the front entry each time. An empty deque, or a
 * file that cannot be read or written, goes to ReportTestFault, which calls whichever reporter is
 * installed. Because a reporter may return, each caller still returns a fallback value after
 * reporting. Workbench wires the fakes into Services and builds the table, document and edit
 * context on top of them.
 */
#include "FakeServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

void PrintAndAbort(const std::string& what) {
    std::fprintf(stderr, "fault of the test: %s\n", what.c_str());
    std::abort();
}

// One reporter shared by every fake and helper here; it aborts the program until
// SetTestFaultReporter replaces it.
TestFaultReporter faultReporter = PrintAndAbort;

} // namespace

// Whether this returns depends on the installed reporter, which is why every caller below still
// returns a fallback value afterwards.
void ReportTestFault(const std::string& what) {
    faultReporter(what);
}

void SetTestFaultReporter(TestFaultReporter reporter) {
    faultReporter = reporter;
}

// Every box is recorded, even an unscripted one. MbOk boxes get IdOk without taking a queued
// answer, so answers holds only the replies to boxes that ask a question.
int FakeMessageBox::MessageBox(const std::string& text, const std::string& caption, int flags) {
    shown.push_back({text, caption, flags});
    if (flags == MbOk) {
        return IdOk;
    }
    // With no answer queued, the box reports a fault and, if the reporter returns, answers
    // IdCancel.
    if (answers.empty()) {
        ReportTestFault(std::string("unscripted prompt: ") + text);
        return IdCancel;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

// Notices go to a separate vector, so a ShowNotice call does not spoil this check.
bool FakeMessageBox::ShowedOnlyTheRowLimit() const {
    return shown.size() == 1 &&
           shown[0].text == "Sorry, you reached the row limit, you cannot add any more rows." &&
           shown[0].caption == "Row limit reached" && shown[0].flags == MbOk;
}

// A nullopt entry in openAnswers scripts a cancelled dialog, which is different from an empty
// queue, because an empty queue is a fault.
std::optional<std::string> FakeFileDialogs::GetOpenFileName() {
    if (openAnswers.empty()) {
        ReportTestFault(std::string("unscripted open dialog"));
        return std::nullopt;
    }
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

// The kind is ignored and the setup is recorded first, so setups lists every call even when the
// queue is empty; the answer comes from the same queue as GetOpenFileName.
std::optional<std::string> FakeFileDialogs::GetOtherOpenFileName(OtherFile /*kind*/,
                                                                 const FileDialogSetup& setup) {
    setups.push_back(setup);
    return GetOpenFileName();
}

std::optional<std::string> FakeFileDialogs::GetOtherSaveFileName(OtherFile /*kind*/,
                                                                 const FileDialogSetup& setup) {
    setups.push_back(setup);
    return GetSaveFileName();
}

std::optional<std::string> FakeFileDialogs::GetSaveFileName() {
    // The counter is raised before the queue is checked, so an unscripted save dialog is counted
    // as well.
    ++saveDialogs;
    if (saveAnswers.empty()) {
        ReportTestFault(std::string("unscripted save dialog"));
        return std::nullopt;
    }
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<TColor> FakeColourDialog::ChooseColour(TColor initial) {
    // The initial colour is recorded first, so offered shows what each dialog started from even
    // when no answer was queued.
    offered.push_back(initial);
    if (answers.empty()) {
        ReportTestFault(std::string("unscripted colour dialog"));
        return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

// The clipboard is set even when nothing is selected, which raises its writes count. Only the
// first occurrence of the selection is removed, and the selection is cleared even when it was not
// found in the text.
void FakeEditor::CutToClipboard() {
    clipboard_.SetText(selected);
    if (auto at = text.find(selected); at != std::string::npos) {
        text.erase(at, selected.size());
    }
    selected.clear();
}

std::optional<std::int64_t> FakeSettingsBackend::ReadInteger(const std::string& name) {
    auto found = values.find(name);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

// With failWrites set, it throws before storing anything, so values and writes stay as they were;
// otherwise writes logs every call in order, repeats included.
void FakeSettingsBackend::WriteInteger(const std::string& name, std::int32_t value) {
    if (failWrites) {
        throw TabrixError("Failed to write value " + name);
    }
    values[name] = value;
    writes.emplace_back(name, value);
}

// Members are built in the order the header declares them, so the fakes exist before services
// binds to them, and document exists before edit and context use it.
Workbench::Workbench()
    : services{messageBox, clipboard, fileDialogs, colourDialog, window, cellEditors},
      document(window), edit{table, options, document, services}, context{edit, document} {}

// Shrinking to one row first drops any old data rows. Growing to rows+1 then places data from row
// 1 and column 1; for example, two rows give a row count of 3 and rows[0][0] goes to cell (1,1).
void Workbench::SetRows(const std::vector<std::vector<std::string>>& rows) {
    table.SetRowCountEx(1);
    table.SetRowCountEx(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            table.SetCellEx(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
        }
    }
    RenumberRows(table);
}

// Cells from ColAddress up to ColumnCount, not including ColumnCount.
std::vector<std::string> Workbench::Row(int row) const {
    std::vector<std::string> cells;
    for (int c = ColAddress; c < ColumnCount; ++c) {
        cells.push_back(table.GetCellEx(c, row));
    }
    return cells;
}

// Reinterpreting the bytes as char8_t makes std::filesystem read them as UTF-8 rather than in the
// narrow code page.
std::filesystem::path PathFromUtf8(const std::string& path) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

TempFolder::TempFolder() {
#ifdef _WIN32
    // No mkdtemp: a random name, taken only when the folder did not exist yet.
    std::random_device random;
    constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Makes up to 100 attempts, each with 8 characters drawn from 36. create_directory returns
    // false for a folder that already exists, so an existing folder is never taken, and the
    // error_code overload keeps failures from throwing.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        std::string name = "tabrix-test-";
        for (int i = 0; i < 8; ++i) {
            name += Alphabet[random() % Alphabet.size()];
        }
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            path_ = Utf8Of(folder);
        }
    }
    if (path_.empty()) {
        ReportTestFault(std::string("cannot create a temporary folder"));
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "tabrix-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ReportTestFault(std::string("cannot create a temporary folder"));
    }
    path_ = pattern;
#endif
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(PathFromUtf8(path_), ignored);
}

std::string ReadFileBytes(const std::string& path) {
    // Binary mode keeps the bytes unchanged, with no line-ending translation; a file that cannot
    // be opened reports a fault and yields an empty string.
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) {
        ReportTestFault(std::string("cannot read ") + path);
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    // trunc replaces any earlier content, and the one check on flush covers both a failed open and
    // a failed write.
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        ReportTestFault(std::string("cannot write ") + path);
    }
}

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    // directory_iterator gives no set order, hence the sort; it lists only the names of direct
    // children and does not recurse.
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(path))) {
        names.push_back(Utf8Of(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::vector<std::string>> WorkedExampleRows() {
    return {
        {"1/0/1", "Hall light", "Boolean", "IN", "1", "Coil", "None", ""},
        {"1/0/2", "Hall temperature", "Float 16 bit", "OUT", "2", "Register", "Multiply", "10"},
    };
}

std::vector<std::vector<std::string>> EveryLabelRows() {
    return {
        {"0/0/1", "\xC3\x84 & <b> \"q\" \xCE\xA9 \xD0\x96 \xF0\x9F\x98\x80", "Boolean", "IN", "1",
         "Register", "None", ""},
        {"15/7/255", "tab\there", "Unsigned 8 bit", "OUT", "10001", "Coil", "Add", "0"},
        {"1/2/3", "line\nbreak", "Signed 8 bit", "IN", "5", "Register", "Subtract", "32767"},
        {"2/0/4", "carriage\rreturn", "Unsigned 16 bit", "OUT", "6", "Coil", "Multiply", "10"},
        {"3/1/5", "", "Signed 16 bit", "IN", "7", "Register", "Divide", "1"},
        {"4/2/6", "  blanks  ", "Float 16 bit", "OUT", "8", "Coil", "None", ""},
    };
}

// For example, i=3 gives {"1/0/3","r3","Boolean","IN","3","Coil","Add","3"}.
std::vector<std::string> NumberedRow(int i) {
    const std::string n = std::to_string(i);
    return {"1/0/" + n, "r" + n, "Boolean", "IN", n, "Coil", "Add", n};
}

std::vector<std::vector<std::string>> NumberedRows(int count) {
    std::vector<std::vector<std::string>> rows;
    // Numbering starts at 1; a count of 0 or less gives no rows.
    for (int i = 1; i <= count; ++i) {
        rows.push_back(NumberedRow(i));
    }
    return rows;
}

std::optional<std::string> FakeSettingsBackend::ReadText(const std::string& group,
                                                         const std::string& name) {
    // Group "g" with name "n" is stored under the single key "g/n".
    const auto found = texts.find(group + "/" + name);
    return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void FakeSettingsBackend::WriteText(const std::string& group, const std::string& name,
                                    const std::string& value) {
    // Like WriteInteger, it throws before storing anything; text writes are not added to writes.
    if (failWrites) {
        throw TabrixError("Failed to set data for '" + name + "'");
    }
    texts[group + "/" + name] = value;
}
