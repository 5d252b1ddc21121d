/*
 * Tests that a project save either fully replaces its target or leaves the folder and the previous
 * file as they were, and that whole-file reads refuse what they should. Each system call of a save
 * can be made to fail once: on Windows by rewriting import-table slots, elsewhere by definitions
 * that come before the C library's and forward to it. The shared faults array chooses the step and
 * its error, and Fails disarms an entry when it fires. FailedSave cases build a Prepared record of
 * mounts, marks, limits and faults, run WriteProjectFile, release the save-time conditions, then
 * check the single message box and the folder listing. Further cases cover successful saves,
 * ownership kept across users in forked children, killed saves with their leftovers, and the size
 * limit of ReadRegularFile.
 */
#include "project/SafeFile.h"
#include "FakeServices.h"
#include "project/ProjectWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#ifdef _WIN32
#include <windows.h>
// windows.h names these after its ANSI functions; here they are only the system's.
#undef FormatMessage
#undef MessageBox
#else
#include "UnprivilegedFileUser.h"

#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// ---- Steps made to fail ----------------------------------------------------------------

namespace {

#ifdef _WIN32
// The steps of a save that a case can make fail, once. ReplaceMovedAside fails as
// ReplaceFileW does after it has moved the old file to the backup name.
enum class Step {
    // Only CreateFileW calls with CREATE_NEW can fail at this step. That is how the temporary file
    // is created, so ordinary opens of existing files never use up this fault.
    CreateTemporary,
    Write,
    Flush,
    // Fails ReplaceFileW before it touches anything, so the old file and the new one both stay
    // where they were.
    Replace,
    ReplaceMovedAside,
    Move,
    // Counted only for SetFileInformationByHandle with FileEndOfFileInfo, the call that sets a
    // file's length when the save writes in place.
    Truncate,
    // Not a step. It sizes the faults array, so any new step must be added before it.
    Count
};
#else
// The steps of a save that a case can make fail, once, or end the process at, as a
// kill -9 would.
enum class Step { CreateUnnamed, Flush, Name, Truncate, Rename, Count };
// Not an errno value. A fault armed with it makes Fails send SIGKILL to the whole process instead
// of failing the call, so only a forked child arms it.
constexpr int Killed = -1;
#endif

// One step's pending failure. armed means the next matching call fails, and error is what it fails
// with: errno, the Windows last error, or Killed.
struct Fault {
    bool armed = false;
    int error = 0;
};
// Indexed by Step and shared by every redirected call and every case. It is a process-wide global,
// so faults armed in a forked child affect only that child.
std::array<Fault, static_cast<size_t>(Step::Count)> faults;

// True, with errno (on Windows the last error) set, for the call that is to fail.
bool Fails(Step step) {
    Fault& fault = faults[static_cast<size_t>(step)];
    if (!fault.armed) {
        return false;
    }
    // Disarmed before the failure is reported, so a fault fails exactly one call. Any retry or
    // clean-up the save then makes reaches the system.
    fault.armed = false;
#ifdef _WIN32
    ::SetLastError(static_cast<DWORD>(fault.error));
#else
    // SIGKILL cannot be caught, so the process stops in the middle of the step with no destructor
    // or clean-up run, as after a crash.
    if (fault.error == Killed) {
        ::kill(::getpid(), SIGKILL);
    }
    // Set last, so the caller of the failing call reads the armed error as if the system had
    // returned it.
    errno = fault.error;
#endif
    return true;
}

// Arms one step for the life of the object. The destructor disarms it whether or not a call used
// it, so a fault that no step reached cannot carry over into the next case. It holds a reference
// into faults, which is why copying is deleted.
class ScopedFault {
  public:
    // Replaces whatever was armed for the same step, so two ScopedFaults on one step leave the
    // later error in force.
    ScopedFault(Step step, int error) : fault_(faults[static_cast<size_t>(step)]) {
        fault_ = Fault{true, error};
    }
    ~ScopedFault() { fault_.armed = false; }
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

  private:
    Fault& fault_;
};

} // namespace

#ifdef _WIN32

// The save's calls into the system go through the program's import table; its entries for
// these calls are pointed at the test program's own definitions, so that a case can make
// a step fail where no real condition would. They pass every call on unless a fault is
// armed.
extern "C" {
// Each __imp_ symbol is the import-table slot through which this program calls the named system
// function. Reading it gives the system's function, and writing it redirects every call the
// program makes through that slot.
extern decltype(&::CreateFileW) __imp_CreateFileW;
extern decltype(&::WriteFile) __imp_WriteFile;
extern decltype(&::FlushFileBuffers) __imp_FlushFileBuffers;
extern decltype(&::ReplaceFileW) __imp_ReplaceFileW;
extern decltype(&::MoveFileExW) __imp_MoveFileExW;
extern decltype(&::SetFileInformationByHandle) __imp_SetFileInformationByHandle;
}

namespace {

// Swaps one import-table slot for replacement and returns the function it held, which the
// replacement must call to pass calls on. The table is not normally writable, so its page is made
// read-write for the store and then given back its old protection.
template <typename Function> Function Redirect(Function& entry, Function replacement) {
    // Read before the slot is overwritten. After that, this copy is the only way to reach the
    // system's definition.
    const Function next = entry;
    DWORD protection = 0;
    ::VirtualProtect(&entry, sizeof entry, PAGE_READWRITE, &protection);
    entry = replacement;
    ::VirtualProtect(&entry, sizeof entry, protection, &protection);
    return next;
}

// Where each redirected call goes on. These are filled once by the redirected initializer, before
// any test runs.
decltype(&::CreateFileW) NextCreateFileW;
decltype(&::WriteFile) NextWriteFile;
decltype(&::FlushFileBuffers) NextFlushFileBuffers;
decltype(&::ReplaceFileW) NextReplaceFileW;
decltype(&::MoveFileExW) NextMoveFileExW;
decltype(&::SetFileInformationByHandle) NextSetFileInformationByHandle;

// Only the temporary file is created new.
HANDLE WINAPI TestCreateFileW(LPCWSTR name, DWORD access, DWORD share,
                              LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                              HANDLE templateFile) {
    // The order of the condition matters. Fails is reached only for CREATE_NEW, so opening the
    // target or any other file never uses up the CreateTemporary fault.
    if (disposition == CREATE_NEW && Fails(Step::CreateTemporary)) {
        return INVALID_HANDLE_VALUE;
    }
    return NextCreateFileW(name, access, share, security, disposition, flags, templateFile);
}

BOOL WINAPI TestWriteFile(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                          LPOVERLAPPED at) {
    // Every WriteFile the program makes is counted, so the first write after arming fails, whether
    // it goes to the temporary file or, in place, to the target itself.
    if (Fails(Step::Write)) {
        return FALSE;
    }
    return NextWriteFile(file, bytes, size, written, at);
}

BOOL WINAPI TestFlushFileBuffers(HANDLE file) {
    if (Fails(Step::Flush)) {
        return FALSE;
    }
    return NextFlushFileBuffers(file);
}

BOOL WINAPI TestReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags,
                             LPVOID exclude, LPVOID reserved) {
    // Fails before moving anything, as when ReplaceFileW cannot remove the replaced file, so the
    // save only has to delete its temporary.
    if (Fails(Step::Replace)) {
        return FALSE;
    }
    // Checked without calling Fails, so the fault stays armed while the old file is moved to the
    // backup name directly through the system's MoveFileExW. Only then is the fault spent and
    // FALSE returned, which leaves the save to restore the old file. A null backup name means the
    // save asked for no backup, and the case records a failure.
    if (faults[static_cast<size_t>(Step::ReplaceMovedAside)].armed) {
        if (!backup || !NextMoveFileExW(replaced, backup, 0)) {
            ADD_FAILURE() << "cannot move the replaced file to the backup name";
        }
        // The fault was seen armed just above and nothing in between disarms it, so Fails is true
        // here. The call only spends the fault and sets the last error.
        return Fails(Step::ReplaceMovedAside) ? FALSE : TRUE;
    }
    return NextReplaceFileW(replaced, replacement, backup, flags, exclude, reserved);
}

BOOL WINAPI TestMoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    if (Fails(Step::Move)) {
        return FALSE;
    }
    return NextMoveFileExW(from, to, flags);
}

BOOL WINAPI TestSetFileInformationByHandle(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind,
                                           LPVOID information, DWORD size) {
    // Only a change of the end of file counts, so other information set on a handle never uses up
    // the Truncate fault.
    if (kind == FileEndOfFileInfo && Fails(Step::Truncate)) {
        return FALSE;
    }
    return NextSetFileInformationByHandle(file, kind, information, size);
}

// A namespace-scope initializer, so every redirection is in place before main and the first test.
// Its value is never read.
const bool redirected = [] {
    NextCreateFileW = Redirect(__imp_CreateFileW, &TestCreateFileW);
    NextWriteFile = Redirect(__imp_WriteFile, &TestWriteFile);
    NextFlushFileBuffers = Redirect(__imp_FlushFileBuffers, &TestFlushFileBuffers);
    NextReplaceFileW = Redirect(__imp_ReplaceFileW, &TestReplaceFileW);
    NextMoveFileExW = Redirect(__imp_MoveFileExW, &TestMoveFileExW);
    NextSetFileInformationByHandle =
        Redirect(__imp_SetFileInformationByHandle, &TestSetFileInformationByHandle);
    return true;
}();

} // namespace

#else

// RTLD_NEXT looks up the next definition of name after this program's own in the search order,
// which is the C library's. That is what the overrides below forward to.
template <typename Function> Function* NextDefinition(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// The test program's own definitions of these calls come before the C library's, the
// save's calls included, so that a case can make a step fail where no real condition
// would; they pass every call on unless a fault is armed.
extern "C" int open(const char* path, int flags, ...) {
    // open is variadic, and the mode argument is passed only when a file is created, with O_CREAT
    // or O_TMPFILE. Reading it otherwise would read an argument that was never passed, so mode
    // stays 0 instead.
    mode_t mode = 0;
    // O_TMPFILE is several bits, O_DIRECTORY among them, so the whole flag must be present. A
    // plain directory open with only O_DIRECTORY does not match.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    // Only an unnamed-file open can fail here. Refused with EOPNOTSUPP, it looks like a file
    // system without unnamed files, and the Named cases then see the save go on with a named
    // temporary.
    if ((flags & O_TMPFILE) == O_TMPFILE && Fails(Step::CreateUnnamed)) {
        return -1;
    }
    // Looked up once, on the first call, and kept in a function-local static.
    static auto* const next = NextDefinition<int(const char*, int, ...)>("open");
    // Mode is always passed on. The C library's open ignores it when no file is created.
    return next(path, flags, mode);
}

// The save's flush step. EIO here is the FlushFails cases, and Killed here ends a child in the
// middle of a save.
extern "C" int fdatasync(int fd) {
    if (Fails(Step::Flush)) {
        return -1;
    }
    static auto* const next = NextDefinition<int(int)>("fdatasync");
    return next(fd);
}

// Gives the unnamed temporary its name. The noexcept matches the C library's declaration, which
// this definition must agree with.
extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to,
                      int flags) noexcept {
    if (Fails(Step::Name)) {
        return -1;
    }
    static auto* const next =
        NextDefinition<int(int, const char*, int, const char*, int)>("linkat");
    return next(fromFolder, from, toFolder, to, flags);
}

// Fails the call that sets a file's length. The InPlaceTruncateFails case arms it with a
// hard-linked target, so the save is writing in place.
extern "C" int ftruncate(int fd, off_t length) noexcept {
    if (Fails(Step::Truncate)) {
        return -1;
    }
    static auto* const next = NextDefinition<int(int, off_t)>("ftruncate");
    return next(fd, length);
}

// RenameFails arms this with the unnamed temporary and NamedTemporaryRenameFails with a named one,
// so both ways of moving the new file into place are checked.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (Fails(Step::Rename)) {
        return -1;
    }
    static auto* const next = NextDefinition<int(const char*, const char*)>("rename");
    return next(from, to);
}

#endif

namespace {

// What every case writes first. After a failed or killed save, the target is compared with it byte
// for byte.
const std::string PreviousFile = "<previous file, kept byte for byte>\n";

#ifndef _WIN32

// A tmpfs mounted over a folder for the length of a test; unmounted before the folder goes.
class ScopedTmpfs {
  public:
    // Mounting needs the privilege to mount. error_ is declared after mounted_, so it is
    // initialized after the mount and keeps the errno the mount left, for Why.
    ScopedTmpfs(const std::string& where, const char* options)
        : where_(where), mounted_(::mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0),
          error_(mounted_ ? 0 : errno) {}
    // MNT_DETACH unmounts even while a file there is still open. The unmount must come before
    // TempFolder removes the folder, and it does because the Prepared holding it is destroyed
    // before temp.
    ~ScopedTmpfs() {
        if (mounted_) {
            ::umount2(where_.c_str(), MNT_DETACH);
        }
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;
    bool Mounted() const { return mounted_; }
    std::string Why() const {
        return std::string("cannot mount a tmpfs: ") + std::strerror(error_);
    }
    // Remounts the same tmpfs read-only after the previous file has been written, so the file
    // exists but nothing in the folder can be created or changed.
    bool MakeReadOnly() {
        return ::mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::string where_;
    bool mounted_;
    int error_;
};

// Limits the size of files this process writes, with the signal that would end it ignored,
// so that writes come back short and then fail.
class ScopedFileSizeLimit {
  public:
    // Without ignoring SIGXFSZ, passing the limit would end the process. Ignored, a write across
    // the limit comes back short and the next one fails with EFBIG, "File too large". Only the
    // soft limit changes, and the destructor restores both the limit and the old handler.
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// Far more than 64 KiB of project file.
void FillLargeTable(Workbench& bench) {
    // 110 rows, each with a 600-byte cell, give at least 66,000 bytes of cell text alone. That is
    // more than the 64k tmpfs holds and more than the 10000-byte file size limit, so those cases
    // fail while writing rather than before.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 110; ++i) {
        rows.push_back({"1/0/" + std::to_string(i), std::string(600, 'n'), "Boolean", "IN",
                        std::to_string(i), "Coil", "None", ""});
    }
    bench.SetRows(rows);
}

#endif

// ---- Failed saves keep the previous file ----------------------------------------------

// What a case prepares: the folder where the target lives, the target, what must last
// until the checks are done (a mount, a read-only mark), and conditions that hold only
// while the save runs (a file size limit, file access as an unprivileged user, a step
// that fails, another program holding the file). A skip reason skips the case.
struct Prepared {
    // The folder whose listing must be the same before and after the save.
    std::string folder;
    std::string target;
    // Lives until the test ends, so a mount or read-only mark still stands while the checks read
    // the target.
    std::shared_ptr<void> held;
    std::string skipReason;
    // Released right after the save and before the checks, so faults, limits and foreign handles
    // cannot touch what the checks do.
    std::vector<std::shared_ptr<void>> duringSave;
};

struct FailedSaveCase {
    const char* name;
    std::function<Prepared(const TempFolder&, Workbench&)> prepare;
    std::string errorStart; // the message's second text begins with this
};

// Lets gtest print a parameter by its case name instead of by its bytes.
void PrintTo(const FailedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSave : public ::testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSave, ShowsTheMessageAndLeavesTheFolderAsItWas) {
    const FailedSaveCase& c = GetParam();
    TempFolder temp;
    Workbench bench;
    bench.SetRows(WorkedExampleRows());
    // Prepare runs after the rows are set, so a case can change the table, as BadRow and
    // FillLargeTable do.
    Prepared prepared = c.prepare(temp, bench);
    if (!prepared.skipReason.empty()) {
        GTEST_SKIP() << prepared.skipReason;
    }
    // Listed before the save, so any temporary file the save leaves shows up as an extra entry.
    const std::vector<std::string> entriesBefore = FolderEntries(prepared.folder);
    std::error_code loop; // a link loop is no file
    // is_regular_file follows links. With the error_code overload a link loop does not throw; the
    // target simply counts as not existing.
    const bool existed = std::filesystem::is_regular_file(PathFromUtf8(prepared.target), loop);

    const bool written =
        WriteProjectFile(bench.table, bench.options, bench.messageBox, prepared.target);
    prepared.duringSave.clear(); // before the checks, which may write to a file themselves

    EXPECT_FALSE(written);
    // Exactly one message box. A failed save reports itself once, not once per failed step.
    ASSERT_EQ(bench.messageBox.shown.size(), 1u);
    // The second part of the text comes from the system and differs between systems, so only its
    // start, given by errorStart, is compared.
    const std::string expectedStart =
        "Error saving to file " + prepared.target + ": " + c.errorStart;
    EXPECT_EQ(bench.messageBox.shown[0].text.substr(0, expectedStart.size()), expectedStart)
        << bench.messageBox.shown[0].text;
    EXPECT_EQ(bench.messageBox.shown[0].text.back(), '.');
    EXPECT_EQ(bench.messageBox.shown[0].caption, "Error saving file.");
    EXPECT_EQ(bench.messageBox.shown[0].flags, MbOk);
    // The same entries, by name. This also shows the previous file is still under its name, not
    // left at a backup or temporary name.
    EXPECT_EQ(FolderEntries(prepared.folder), entriesBefore) << "a temporary file was left";
    // Cases with no regular file beforehand, such as MissingFolder or SymbolicLinkLoop, only check
    // that nothing new appeared.
    if (existed) {
        EXPECT_EQ(ReadFileBytes(prepared.target), PreviousFile);
    }
}

// A case with no previous file unless the caller writes one. A failed save must then leave no file
// at all.
Prepared Target(const std::string& folder, const std::string& target) {
    Prepared prepared;
    prepared.folder = folder;
    prepared.target = target;
    return prepared;
}

// Only a reason. The test skips before it uses folder or target.
Prepared Skip(const std::string& reason) {
    Prepared prepared;
    prepared.skipReason = reason;
    return prepared;
}

// project.xml in folder, holding PreviousFile. This is the target of most cases.
Prepared PreviousFileIn(const std::string& folder) {
    WriteFileBytes(folder + "/project.xml", PreviousFile);
    return Target(folder, folder + "/project.xml");
}

// A second name for the file, so that the save writes it in place.
Prepared HardLinkedPreviousFileIn(const std::string& folder) {
    // Both names stay in the folder listing, which is compared before and after, so the extra name
    // does not disturb the checks.
    Prepared prepared = PreviousFileIn(folder);
    std::error_code error;
    std::filesystem::create_hard_link(PathFromUtf8(prepared.target),
                                      PathFromUtf8(folder + "/other-name.xml"), error);
    // Where hard links cannot be made, the case skips instead of failing.
    if (error) {
        return Skip("cannot link: " + error.message());
    }
    return prepared;
}

// Takes and returns prepared by value so that helpers nest. The argument is built first, so the
// previous file is written before the fault is armed, and the fault is disarmed when duringSave is
// cleared.
Prepared Failing(Prepared prepared, Step step, int error) {
    prepared.duringSave.push_back(std::make_shared<ScopedFault>(step, error));
    return prepared;
}

#ifndef _WIN32

Prepared WithFileSizeLimit(Prepared prepared) {
    // 10000 bytes, far below what FillLargeTable produces. The limit lasts only while the save
    // runs, so the checks can read and write again.
    prepared.duringSave.push_back(std::make_shared<ScopedFileSizeLimit>(10000));
    return prepared;
}

// As where the file system has no unnamed files: the temporary file has a name throughout.
Prepared WithoutUnnamedFiles(Prepared prepared) {
    return Failing(std::move(prepared), Step::CreateUnnamed, EOPNOTSUPP);
}

// A file mounted over itself is a mount point, as a file handed into a container is; no
// rename may replace it.
class ScopedBindMount {
  public:
    // Binds a path onto itself. A rename over that mount point fails with EBUSY, the "Device or
    // resource busy" the case expects.
    explicit ScopedBindMount(const std::string& path)
        : path_(path),
          mounted_(::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0) {}
    ~ScopedBindMount() {
        if (mounted_) {
            ::umount2(path_.c_str(), MNT_DETACH);
        }
    }
    ScopedBindMount(const ScopedBindMount&) = delete;
    ScopedBindMount& operator=(const ScopedBindMount&) = delete;
    bool Mounted() const { return mounted_; }

  private:
    std::string path_;
    bool mounted_;
};

#else

// Another program's handle on the file while the save runs, shared as share says.
Prepared HeldOpen(Prepared prepared, DWORD share) {
    // With share 0 nobody else may open the file at all. FILE_SHARE_READ lets others only read, so
    // the save cannot open it to write. Adding FILE_SHARE_WRITE lets the save write, but without
    // FILE_SHARE_DELETE the file cannot be replaced.
    const HANDLE file =
        ::CreateFileW(PathFromUtf8(prepared.target).c_str(), GENERIC_READ | GENERIC_WRITE, share,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Skip("cannot open the file: error " + std::to_string(::GetLastError()));
    }
    // A shared_ptr<void> with CloseHandle as its deleter, so clearing duringSave closes the handle
    // before the checks read the file.
    prepared.duringSave.push_back(std::shared_ptr<void>(file, ::CloseHandle));
    return prepared;
}

// The read-only attribute on a file, taken off again when the case ends (or the file
// could not be removed).
struct ReadOnlyMark {
    explicit ReadOnlyMark(const std::string& path) : path_(PathFromUtf8(path)) {
        // Checked when set, so a case whose file did not become read-only fails instead of passing
        // for some other reason.
        EXPECT_TRUE(::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    // FILE_ATTRIBUTE_NORMAL clears every attribute, the read-only one included, so TempFolder can
    // delete the file.
    ~ReadOnlyMark() { ::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    ReadOnlyMark(const ReadOnlyMark&) = delete;
    ReadOnlyMark& operator=(const ReadOnlyMark&) = delete;

  private:
    std::filesystem::path path_;
};

#endif

// The cases that every system can make, then those of this one.
std::vector<FailedSaveCase> FailedSaveCases() {
    // The common cases come first, then those of this system. The names are unique across both
    // lists, as gtest requires of generated names.
    std::vector<FailedSaveCase> cases{
        FailedSaveCase{"BadRow",
                       [](const TempFolder& temp, Workbench& bench) {
                           // An empty address in row 2 makes building the document fail. The
                           // expected text holds the empty value between two spaces.
                           bench.table.SetCellEx(ColAddress, 2, "");
                           return PreviousFileIn(temp.Path());
                       },
                       "Invalid string  for Konnex Address"},
        FailedSaveCase{"MissingFolder",
                       [](const TempFolder& temp, Workbench&) {
                           // The folder that would hold the file does not exist, so not even the
                           // writer can open, and there is no previous file to compare.
                           return Target(temp.Path(), temp.File("missing/project.xml"));
                       },
                       "Unable to open XML writer."},
        FailedSaveCase{"PathIsAFolder",
                       [](const TempFolder& temp, Workbench&) {
                           // A folder stands under the target's name, with a file inside it.
                           // is_regular_file is false for the folder, so only the listing is
                           // compared.
                           std::filesystem::create_directory(
                               PathFromUtf8(temp.File("project.xml")));
                           WriteFileBytes(temp.File("project.xml/inside"), PreviousFile);
                           return Target(temp.Path(), temp.File("project.xml"));
                       },
                       "Unable to open XML writer."}};
#ifdef _WIN32
    const std::vector<FailedSaveCase> systemCases{
        // Another program holds the file: one that shares it for reading only keeps it from
        // being opened for writing, one that shares it for writing too keeps it from being
        // replaced.
        FailedSaveCase{"LockedByAnotherProgram",
                       [](const TempFolder& temp, Workbench&) {
                           return HeldOpen(PreviousFileIn(temp.Path()), 0);
                       },
                       "Unable to open XML writer."},
        FailedSaveCase{"SharedForReadingOnly",
                       [](const TempFolder& temp, Workbench&) {
                           return HeldOpen(PreviousFileIn(temp.Path()), FILE_SHARE_READ);
                       },
                       "Unable to open XML writer."},
        FailedSaveCase{"SharedForWritingButNotDeleting",
                       [](const TempFolder& temp, Workbench&) {
                           return HeldOpen(PreviousFileIn(temp.Path()),
                                           FILE_SHARE_READ | FILE_SHARE_WRITE);
                       },
                       "Unable to write the file: "},
        FailedSaveCase{"ReadOnlyFile",
                       [](const TempFolder& temp, Workbench&) {
                           Prepared prepared = PreviousFileIn(temp.Path());
                           // held keeps the mark until the checks have read the file. Its
                           // destructor then clears it so the file can be removed.
                           prepared.held = std::make_shared<ReadOnlyMark>(prepared.target);
                           return prepared;
                       },
                       "Unable to open XML writer."},
        // Each step of the replacement failing in turn.
        FailedSaveCase{"CreatingFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::CreateTemporary,
                                          ERROR_DISK_FULL);
                       },
                       "Unable to open XML writer."},
        FailedSaveCase{"WriteFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::Write,
                                          ERROR_DISK_FULL);
                       },
                       "Unable to write the file: "},
        FailedSaveCase{"FlushFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::Flush,
                                          ERROR_IO_DEVICE);
                       },
                       "Unable to write the file: "},
        FailedSaveCase{"ReplaceFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::Replace,
                                          ERROR_UNABLE_TO_REMOVE_REPLACED);
                       },
                       "Unable to write the file: "},
        // The old file is put back from the backup name.
        FailedSaveCase{"ReplaceFailsWithTheOldFileMovedAside",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::ReplaceMovedAside,
                                          ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
                       },
                       "Unable to write the file: "},
        FailedSaveCase{"MovingANewFileInFails",
                       [](const TempFolder& temp, Workbench&) {
                           // No previous file here. With nothing to replace, the new file is moved
                           // into place, and that move is what fails.
                           return Failing(Target(temp.Path(), temp.File("project.xml")), Step::Move,
                                          ERROR_ACCESS_DENIED);
                       },
                       "Unable to write the file: "},
        // Written in place, the old bytes are put back.
        FailedSaveCase{"InPlaceWriteFails",
                       [](const TempFolder& temp, Workbench&) {
                           // The second name makes the save write into the target itself, so the
                           // failed write has already changed it and the old bytes must be put
                           // back.
                           return Failing(HardLinkedPreviousFileIn(temp.Path()), Step::Write,
                                          ERROR_DISK_FULL);
                       },
                       "Unable to write the file: "},
        FailedSaveCase{"InPlaceTruncateFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(HardLinkedPreviousFileIn(temp.Path()), Step::Truncate,
                                          ERROR_IO_DEVICE);
                       },
                       "Unable to write the file: "},
        FailedSaveCase{"InPlaceFlushFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(HardLinkedPreviousFileIn(temp.Path()), Step::Flush,
                                          ERROR_IO_DEVICE);
                       },
                       "Unable to write the file: "}};
#else
    const std::vector<FailedSaveCase> systemCases{
        // Root ignores permission bits, so the folder is made read-only by its mount.
        FailedSaveCase{"ReadOnlyFolder",
                       [](const TempFolder& temp, Workbench&) {
                           // Mounted and written before the remount, because once the tmpfs is
                           // read-only nothing more can be created in it.
                           auto mount = std::make_shared<ScopedTmpfs>(temp.Path(), "size=64k");
                           if (!mount->Mounted()) {
                               return Skip(mount->Why());
                           }
                           Prepared prepared = PreviousFileIn(temp.Path());
                           if (!mount->MakeReadOnly()) {
                               return Skip("cannot remount the tmpfs read-only");
                           }
                           prepared.held = mount;
                           return prepared;
                       },
                       "Unable to open XML writer."},
        FailedSaveCase{"FullDisk",
                       [](const TempFolder& temp, Workbench& bench) {
                           // The same 64k tmpfs, left writable. The large table is more than it
                           // can hold, so a write fails with ENOSPC.
                           auto mount = std::make_shared<ScopedTmpfs>(temp.Path(), "size=64k");
                           if (!mount->Mounted()) {
                               return Skip(mount->Why());
                           }
                           FillLargeTable(bench);
                           Prepared prepared = PreviousFileIn(temp.Path());
                           prepared.held = mount;
                           return prepared;
                       },
                       "Unable to write the file: No space left on device"},
        // Short writes, then a refused one.
        FailedSaveCase{"FileSizeLimit",
                       [](const TempFolder& temp, Workbench& bench) {
                           FillLargeTable(bench);
                           return WithFileSizeLimit(PreviousFileIn(temp.Path()));
                       },
                       "Unable to write the file: File too large"},
        // The folder would let the file be replaced; the file itself says no.
        FailedSaveCase{"ReadOnlyFile",
                       [](const TempFolder& temp, Workbench&) {
                           ::chmod(temp.Path().c_str(), 0777);
                           // The folder is opened to everyone and the file made 0444. A
                           // replacement would then be allowed by the folder, and only the file's
                           // own mode refuses the save.
                           Prepared prepared = PreviousFileIn(temp.Path());
                           ::chmod(prepared.target.c_str(), 0444);
                           prepared.duringSave.push_back(std::make_shared<UnprivilegedFileUser>());
                           return prepared;
                       },
                       "Unable to open XML writer."},
        // The later steps of the replacement failing in turn (creating and writing fail
        // above: MissingFolder, FullDisk, FileSizeLimit).
        FailedSaveCase{"FlushFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::Flush, EIO);
                       },
                       "Unable to write the file: Input/output error"},
        FailedSaveCase{"NamingFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::Name, ENOSPC);
                       },
                       "Unable to write the file: No space left on device"},
        FailedSaveCase{"RenameFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(PreviousFileIn(temp.Path()), Step::Rename, EIO);
                       },
                       "Unable to write the file: Input/output error"},
        FailedSaveCase{"RenameRefusedOverAMountPoint",
                       [](const TempFolder& temp, Workbench&) {
                           Prepared prepared = PreviousFileIn(temp.Path());
                           // Mounted after the previous file is written. held keeps it in place
                           // until the checks have read the file through it.
                           auto mount = std::make_shared<ScopedBindMount>(prepared.target);
                           if (!mount->Mounted()) {
                               return Skip("cannot bind-mount a file");
                           }
                           prepared.held = mount;
                           return prepared;
                       },
                       "Unable to write the file: Device or resource busy"},
        // A named temporary file goes as well.
        FailedSaveCase{"NamedTemporaryWriteFails",
                       [](const TempFolder& temp, Workbench& bench) {
                           // A named temporary that cannot be fully written must itself be
                           // removed. The folder listing shows whether it was.
                           FillLargeTable(bench);
                           return WithFileSizeLimit(
                               WithoutUnnamedFiles(PreviousFileIn(temp.Path())));
                       },
                       "Unable to write the file: File too large"},
        FailedSaveCase{"NamedTemporaryRenameFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(WithoutUnnamedFiles(PreviousFileIn(temp.Path())),
                                          Step::Rename, EIO);
                       },
                       "Unable to write the file: Input/output error"},
        // Written in place, the old bytes are put back.
        FailedSaveCase{"InPlaceWriteFails",
                       [](const TempFolder& temp, Workbench& bench) {
                           FillLargeTable(bench);
                           // The short write has already changed the target's bytes in place, so
                           // the case checks that the previous bytes were restored.
                           return WithFileSizeLimit(HardLinkedPreviousFileIn(temp.Path()));
                       },
                       "Unable to write the file: File too large"},
        FailedSaveCase{"InPlaceTruncateFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(HardLinkedPreviousFileIn(temp.Path()), Step::Truncate,
                                          EIO);
                       },
                       "Unable to write the file: Input/output error"},
        FailedSaveCase{"InPlaceFlushFails",
                       [](const TempFolder& temp, Workbench&) {
                           return Failing(HardLinkedPreviousFileIn(temp.Path()), Step::Flush, EIO);
                       },
                       "Unable to write the file: Input/output error"},
        FailedSaveCase{"SymbolicLinkLoop",
                       [](const TempFolder& temp, Workbench&) {
                           ::symlink("b.xml", temp.File("a.xml").c_str());
                           ::symlink("a.xml", temp.File("b.xml").c_str());
                           // a.xml and b.xml name each other, so resolving a.xml never ends. The
                           // writer cannot open it, and is_regular_file reports no file.
                           return Target(temp.Path(), temp.File("a.xml"));
                       },
                       "Unable to open XML writer."}};
#endif
    cases.insert(cases.end(), systemCases.begin(), systemCases.end());
    return cases;
}

// Each generated test is named after its case, so a case can be run alone by name. Names must be
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FailedSave, ::testing::ValuesIn(FailedSaveCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Successful saves ------------------------------------------------------------------

// UTF-8 names reach the system as the names they spell, in a new file and a replaced one.
TEST(SafeSave, WritesAndReadsANonAsciiName) {
    TempFolder temp;
    // A name with a space and non-ASCII bytes in the folder as well as the file, so both pass
    // through the UTF-8 path conversion.
    const std::string folder = temp.File("Ordner \xC3\x9F\xE2\x82\xAC");
    ASSERT_TRUE(std::filesystem::create_directory(PathFromUtf8(folder)));
    const std::string path = folder + "/T\xC3\xBCr.xml";

    // The first call creates the file and the second replaces it, so both paths of
    // ReplaceFileContents handle the name.
    ReplaceFileContents(path, "first");
    ReplaceFileContents(path, "second");

    // Only the file is listed: neither call left a temporary beside it.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"T\xC3\xBCr.xml"});
    EXPECT_EQ(ReadRegularFile(path, 100), "second");
    Workbench bench;
    bench.SetRows(WorkedExampleRows());
    ASSERT_TRUE(WriteProjectFile(bench.table, bench.options, bench.messageBox, path));
    // The file holds exactly the document built from the table. The 1 MiB argument is only an
    // upper bound for the read.
    EXPECT_EQ(ReadRegularFile(path, 1 << 20), BuildProjectDocument(bench.table, bench.options));
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"T\xC3\xBCr.xml"});
}

#ifdef _WIN32

std::wstring Wide(const std::string& path) {
    return PathFromUtf8(path).wstring();
}

// ReplaceFileW carries the old file's attributes over to the new one.
TEST(SafeSave, ReplacesAnExistingFileKeepingItsAttributes) {
    TempFolder temp;
    const std::string path = temp.File("project.xml");
    WriteFileBytes(path, PreviousFile);
    // A new file would not be hidden, so finding the hidden attribute afterwards shows that the
    // old file's attributes were carried over.
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN));

    ReplaceFileContents(path, "new");

    EXPECT_EQ(ReadFileBytes(path), "new");
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << attributes;
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"project.xml"});
}

// A new file under the name would leave the other name with the old bytes.
TEST(SafeSave, WritesAHardLinkedFileInPlace) {
    TempFolder temp;
    WriteFileBytes(temp.File("project.xml"), PreviousFile);
    // other-name.xml shares the file's data, so it reads the new bytes only if the save wrote into
    // the existing file.
    ASSERT_TRUE(::CreateHardLinkW(Wide(temp.File("other-name.xml")).c_str(),
                                  Wide(temp.File("project.xml")).c_str(), nullptr));

    ReplaceFileContents(temp.File("project.xml"), "new");

    EXPECT_EQ(ReadFileBytes(temp.File("project.xml")), "new");
    EXPECT_EQ(ReadFileBytes(temp.File("other-name.xml")), "new");
    EXPECT_EQ(FolderEntries(temp.Path()),
              (std::vector<std::string>{"other-name.xml", "project.xml"}));
}

TEST(SafeSave, ReplacesTheFileBehindASymbolicLink) {
    TempFolder temp;
    WriteFileBytes(temp.File("real.xml"), PreviousFile);
    // A symbolic link is a reparse point. Checking the attribute tells a real link from a plain
    // file or from no file at all.
    const auto isLink = [&] {
        const DWORD attributes = ::GetFileAttributesW(Wide(temp.File("link.xml")).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    // Wine's CreateSymbolicLinkW says yes and makes nothing; Windows may want a privilege.
    if (!::CreateSymbolicLinkW(Wide(temp.File("link.xml")).c_str(), L"real.xml",
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        !isLink()) {
        GTEST_SKIP() << "this system made no symbolic link";
    }

    ReplaceFileContents(temp.File("link.xml"), "new");

    // The link must still be a link after the save. Replacing link.xml itself would have turned it
    // into a plain file.
    EXPECT_TRUE(isLink());
    EXPECT_EQ(ReadFileBytes(temp.File("real.xml")), "new");
    EXPECT_EQ(FolderEntries(temp.Path()), (std::vector<std::string>{"link.xml", "real.xml"}));
}

// Windows has no unnamed files: a killed save leaves its temporary file, which a later
// save removes once it is old, and nothing else.
TEST(SafeSave, RemovesOnlyStaleTemporariesOfItsOwn) {
    TempFolder temp;
    const std::string path = temp.File("project.xml");
    WriteFileBytes(path, PreviousFile);
    // The first two names start like the save's own temporaries; usersOwn does not. Only the
    // prefix and age decide what a save removes.
    const std::string stale = ".tabrix-Stale0123456";
    const std::string fresh = ".tabrix-Fresh0123456";
    const std::string usersOwn = ".project.xml.A1b2C3";
    for (const std::string& name : {stale, fresh, usersOwn}) {
        WriteFileBytes(temp.File(name), "left");
    }
    // Only stale and usersOwn are backdated. fresh shows that a recent temporary is kept, and
    // usersOwn that age alone is not enough.
    for (const std::string& name : {stale, usersOwn}) {
        const HANDLE file = ::CreateFileW(Wide(temp.File(name)).c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME now{};
        ::GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER hourAgo{};
        hourAgo.LowPart = now.dwLowDateTime;
        hourAgo.HighPart = now.dwHighDateTime;
        // FILETIME counts 100-nanosecond units, so one hour is 3600 × 10,000,000 units subtracted
        // from now.
        hourAgo.QuadPart -= 3600ULL * 10'000'000;
        const FILETIME written{hourAgo.LowPart, hourAgo.HighPart};
        EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &written));
        ::CloseHandle(file);
    }

    ReplaceFileContents(path, "new");

    // The expected listing is sorted, as the other checks assume. Only stale is gone.
    std::vector<std::string> expected{usersOwn, fresh, "project.xml"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(temp.Path()), expected);
    EXPECT_EQ(ReadFileBytes(path), "new");
}

#else

TEST(SafeSave, ReplacesAnExistingFileKeepingItsPermissions) {
    TempFolder temp;
    const std::string path = temp.File("project.xml");
    WriteFileBytes(path, PreviousFile);
    // 0640 differs from the 0644 a new file usually gets, so a replacement that lost the old mode
    // would show up.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Workbench bench;
    bench.SetRows(WorkedExampleRows());

    ASSERT_TRUE(WriteProjectFile(bench.table, bench.options, bench.messageBox, path));
    EXPECT_TRUE(bench.messageBox.shown.empty());
    EXPECT_EQ(ReadFileBytes(path), BuildProjectDocument(bench.table, bench.options));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // 07777 keeps the permission and set-id bits and drops the file type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"project.xml"});
}

TEST(SafeSave, GivesANewFileTheUsualPermissions) {
    TempFolder temp;
    const std::string path = temp.File("new.xml");
    // umask 022 makes the expected mode 0666 & ~022 = 0644, whatever umask the run started with.
    // The old umask is restored right after.
    const mode_t mask = ::umask(022);
    ReplaceFileContents(path, "text");
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(ReadFileBytes(path), "text");
}

// The file a link names is replaced; the link stays a link.
TEST(SafeSave, ReplacesTheFileBehindASymbolicLink) {
    TempFolder temp;
    WriteFileBytes(temp.File("real.xml"), PreviousFile);
    ASSERT_EQ(::symlink("real.xml", temp.File("link.xml").c_str()), 0);

    ReplaceFileContents(temp.File("link.xml"), "new");

    struct stat info {};
    ASSERT_EQ(::lstat(temp.File("link.xml").c_str(), &info), 0);
    // lstat does not follow the link, so this checks the link itself and not the file it names.
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFileBytes(temp.File("real.xml")), "new");
    EXPECT_EQ(FolderEntries(temp.Path()), (std::vector<std::string>{"link.xml", "real.xml"}));
}

// Links, even dangling ones, lead the save to the file they name.
struct LinkCase {
    const char* name;
    std::vector<std::string> folders;
    // Each link and what it holds; "@" stands for the test's folder.
    std::vector<std::pair<std::string, std::string>> links;
    // The path handed to the save.
    std::string saved;
    // Where the regular file with the new bytes must end up.
    std::string written;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeSaveThroughLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SafeSaveThroughLinks, WritesTheFileTheLastLinkNamesAndKeepsTheLinks) {
    const LinkCase& c = GetParam();
    TempFolder temp;
    for (const std::string& folder : c.folders) {
        ASSERT_EQ(::mkdir(temp.File(folder).c_str(), 0755), 0);
    }
    // Absolute link texts are built at run time because the test's folder is known only then. For
    // example, "@/data/real.xml" becomes the folder followed by /data/real.xml.
    auto linkText = [&](std::string text) {
        if (text.front() == '@') {
            text.replace(0, 1, temp.Path());
        }
        return text;
    };
    for (const auto& [link, target] : c.links) {
        // No target file exists beforehand, so every link dangles when the save starts.
        ASSERT_EQ(::symlink(linkText(target).c_str(), temp.File(link).c_str()), 0);
    }

    ReplaceFileContents(temp.File(c.saved), "new");

    for (const auto& [link, target] : c.links) {
        // readlink writes no terminator. The zeroed buffer and the size minus one leave one in
        // place.
        char text[PATH_MAX] = {};
        ASSERT_GT(::readlink(temp.File(link).c_str(), text, sizeof text - 1), 0) << link;
        EXPECT_EQ(text, linkText(target));
    }
    struct stat info {};
    ASSERT_EQ(::lstat(temp.File(c.written).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadFileBytes(temp.File(c.written)), "new");
}

// RelativeToItsOwnFolder resolves ../data/real.xml from links/, not from the working folder. Chain
// follows a relative link and then an absolute one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeSaveThroughLinks,
    ::testing::Values(LinkCase{"Dangling", {}, {{"link.xml", "real.xml"}}, "link.xml", "real.xml"},
                      LinkCase{"RelativeToItsOwnFolder",
                               {"links", "data"},
                               {{"links/link.xml", "../data/real.xml"}},
                               "links/link.xml",
                               "data/real.xml"},
                      LinkCase{"Chain",
                               {"data"},
                               {{"first.xml", "second.xml"}, {"second.xml", "@/data/real.xml"}},
                               "first.xml",
                               "data/real.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name as long as Linux allows.
class SafeSaveTemporaryName : public ::testing::TestWithParam<bool> {};

TEST_P(SafeSaveTemporaryName, TakesTheLongestName) {
    TempFolder temp;
    // 255 bytes is the longest file name Linux file systems take, so a temporary name longer than
    // the target's would be refused.
    const std::string name(255, 'n');
    WriteFileBytes(temp.File(name), PreviousFile);
    {
        // Holds a fault only in the Named run. The inner block ends before the checks, so the
        // fault is gone by then.
        std::optional<ScopedFault> named;
        if (!GetParam()) {
            named.emplace(Step::CreateUnnamed, EOPNOTSUPP);
        }
        ReplaceFileContents(temp.File(name), "new");
    }
    EXPECT_EQ(ReadFileBytes(temp.File(name)), "new");
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{name});
}

// false runs with unnamed files refused and true with them allowed. Each run is named accordingly.
INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveTemporaryName, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

// ---- Saves as other users and killed saves ---------------------------------------------

struct User {
    uid_t uid;
    gid_t gid;
    // Supplementary groups, set before the ids change so that team membership applies in the
    // child.
    std::vector<gid_t> groups;
};

// uid 0 makes InChild keep the parent's credentials unchanged.
const User Root{0, 0, {0}};
// Bare numbers. Root may switch to ids that have no account on the system.
constexpr uid_t Alice = 4001;
constexpr uid_t Bob = 4002;
constexpr gid_t Team = 4242;

// Runs body in a child process as user and returns how the child ended: exit 0 when body
// returned, 1 when it threw TabrixError.
int InChild(const User& user, const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Groups first, then gid, then uid: once setuid gives up root, the other two calls would
        // be refused. Exit 3 marks a failed switch.
        if (user.uid != 0 && (::setgroups(user.groups.size(), user.groups.data()) != 0 ||
                              ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
            ::_exit(3);
        }
        // _exit runs no destructors or atexit handlers in the child, so the parent's TempFolder
        // and gtest state are not torn down twice.
        try {
            body();
            ::_exit(0);
        } catch (const TabrixError&) {
            ::_exit(1);
        } catch (...) {
            ::_exit(2);
        }
    }
    // The raw wait status. Callers read it with WIFEXITED, WIFSIGNALED and the like.
    int status = -1;
    ::waitpid(child, &status, 0);
    return status;
}

// A file keeps its owner, group, permissions and links, whoever saves it; set-id bits go,
// as a write by anyone but root takes them away.
struct KeptFileCase {
    const char* name;
    mode_t folderMode;
    gid_t folderGroup;
    uid_t owner;
    gid_t group;
    mode_t mode;
    // Adds other-name.xml as a second hard link, which makes the save write in place.
    bool secondLink;
    User saver;
    bool inPlace; // rather than replaced by a new file
};

void PrintTo(const KeptFileCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeSaveKeepsTheFile : public ::testing::TestWithParam<KeptFileCase> {};

TEST_P(SafeSaveKeepsTheFile, AsItWasWithTheNewBytes) {
    const KeptFileCase& c = GetParam();
    // chown to other users and switching to them in the child both need root.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of other users need root";
    }
    TempFolder temp;
    // Others must be able to pass through the test folder to reach shared.
    ASSERT_EQ(::chmod(temp.Path().c_str(), 0755), 0);
    const std::string folder = temp.File("shared");
    const std::string path = folder + "/project.xml";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The folder's group, together with folderMode, decides who may create files in it.
    ASSERT_EQ(::chown(folder.c_str(), 0, c.folderGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    WriteFileBytes(path, PreviousFile);
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    std::vector<std::string> entries{"project.xml"};
    if (c.secondLink) {
        ASSERT_EQ(::link(path.c_str(), (folder + "/other-name.xml").c_str()), 0);
        entries.insert(entries.begin(), "other-name.xml");
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    const int status = InChild(c.saver, [&] { ReplaceFileContents(path, "new"); });

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    // Only the low nine bits are expected back, because set-id bits go. For example, 06755 must
    // come back as 0755.
    EXPECT_EQ(after.st_mode & 07777, c.mode & 0777);
    // The same link count shows that the second name still points at the saved file.
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    // The same inode means the save wrote in place; a different one means a new file took the
    // name.
    EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
    EXPECT_EQ(FolderEntries(folder), entries);
}

// In TeamMateSavesAnotherMembersFile, Bob may create files in the folder, but a new file would be
// his, so the save writes in place. In FolderTakesNoNewFile, Bob owns the file but cannot create
// anything in root's 0755 folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeSaveKeepsTheFile,
    ::testing::Values(KeptFileCase{"RootSavesAnotherUsersFile", 0770, Team, Alice, Team, 0660,
                                   false, Root, false},
                      KeptFileCase{"OwnerSavesAFileOfItsTeam", 0770, Team, Alice, Team, 0660, false,
                                   User{Alice, Alice, {Alice, Team}}, false},
                      // Bob may not give a new file to Alice.
                      KeptFileCase{"TeamMateSavesAnotherMembersFile", 0770, Team, Alice, Team, 0660,
                                   false, User{Bob, Bob, {Bob, Team}}, true},
                      KeptFileCase{"FolderTakesNoNewFile", 0755, 0, Bob, Bob, 0644, false,
                                   User{Bob, Bob, {Bob}}, true},
                      KeptFileCase{"HardLinkedFile", 0755, 0, 0, 0, 0644, true, Root, true},
                      KeptFileCase{"SetIdFileWrittenInPlace", 0755, 0, 0, 0, 06755, true, Root,
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeSaveKilled, LeavesNothingBehind) {
    TempFolder temp;
    const std::string path = temp.File("project.xml");
    WriteFileBytes(path, PreviousFile);

    const int status = InChild(Root, [&] {
        // Killed at the flush, after the new bytes are written but before the target is replaced.
        // The child dies at once, with no clean-up.
        ScopedFault kill(Step::Flush, Killed);
        ReplaceFileContents(path, "new");
    });

    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // With an unnamed temporary, nothing is left after the kill, because the file never had a name
    // in the folder.
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"project.xml"});
    EXPECT_EQ(ReadFileBytes(path), PreviousFile);
}

// Where files cannot be unnamed, a killed save leaves its temporary file; a later save
// removes it once it is old, and nothing else.
TEST(SafeSaveKilled, WithNamedTemporariesTheNextSaveRemovesOnlyStaleOnesOfItsOwn) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a file of another user needs root";
    }
    TempFolder temp;
    const std::string path = temp.File("project.xml");
    WriteFileBytes(path, PreviousFile);
    // Each call kills a child that saves with a named temporary, then returns the one new name
    // that death left in the folder.
    auto killedSave = [&] {
        const std::vector<std::string> before = FolderEntries(temp.Path());
        const int status = InChild(Root, [&] {
            ScopedFault named(Step::CreateUnnamed, EOPNOTSUPP);
            ScopedFault kill(Step::Flush, Killed);
            ReplaceFileContents(path, "new");
        });
        EXPECT_TRUE(WIFSIGNALED(status)) << "child status " << status;
        std::vector<std::string> left;
        for (const std::string& name : FolderEntries(temp.Path())) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                left.push_back(name);
            }
        }
        EXPECT_EQ(left.size(), 1u);
        return left.empty() ? std::string() : left[0];
    };
    // An hour before now, for both the access time and the modification time.
    const timespec longAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    auto age = [&](const std::string& name) {
        EXPECT_EQ(::utimensat(AT_FDCWD, temp.File(name).c_str(), longAgo, 0), 0);
    };
    // Three leftovers: one to age, one to keep fresh, and one to age and hand to another owner.
    const std::string stale = killedSave();
    const std::string fresh = killedSave();
    const std::string othersStale = killedSave();
    ASSERT_FALSE(stale.empty() || fresh.empty() || othersStale.empty());
    age(stale);
    age(othersStale);
    // Owned by another user, this old leftover must survive root's save, which removes only stale
    // temporaries of its own.
    ASSERT_EQ(::chown(temp.File(othersStale).c_str(), Alice, Alice), 0);
    // Aged like the stale one but named differently, so only its name keeps it.
    const std::string usersOwn = ".project.xml.A1b2C3";
    WriteFileBytes(temp.File(usersOwn), "kept");
    age(usersOwn);

    {
        // The next save also uses a named temporary; that is the path on which stale leftovers are
        // removed.
        ScopedFault named(Step::CreateUnnamed, EOPNOTSUPP);
        ReplaceFileContents(path, "newer");
    }

    std::vector<std::string> expected{usersOwn, fresh, othersStale, "project.xml"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(temp.Path()), expected);
    EXPECT_EQ(ReadFileBytes(path), "newer");
}

#endif

// ---- Reading whole files ---------------------------------------------------------------

TEST(ReadRegularFile, ReadsTheBytesOfAFile) {
    TempFolder temp;
    // Contains a zero byte and a 0xFF byte, so the read must treat the file as bytes and not stop
    // at the zero. Its five bytes equal the limit, so a file exactly at the limit is read.
    const std::string bytes("a\0b\xFF\n", 5);
    WriteFileBytes(temp.File("f"), bytes);
    EXPECT_EQ(ReadRegularFile(temp.File("f"), 5), bytes);
    WriteFileBytes(temp.File("empty"), "");
    EXPECT_EQ(ReadRegularFile(temp.File("empty"), 5), "");
}

TEST(ReadRegularFile, RefusesWhatIsNoRegularFileOrTooLarge) {
    TempFolder temp;
    std::filesystem::create_directory(PathFromUtf8(temp.File("folder")));
    WriteFileBytes(temp.File("six"), "123456");

#ifdef _WIN32
    // NUL is a device, not a regular file.
    EXPECT_THROW(ReadRegularFile("NUL", 100), TabrixError);
#else
    ASSERT_EQ(::mkfifo(temp.File("fifo").c_str(), 0600), 0);
    ::alarm(5); // a blocking open would hang the run; end it instead
    // Opening a fifo with no writer would block, so the refusal must happen before or without a
    // blocking open.
    EXPECT_THROW(ReadRegularFile(temp.File("fifo"), 100), TabrixError);
    ::alarm(0);
    // /dev/zero never ends. Its refusal shows the check is on the file's type and not on reading
    // until the end.
    EXPECT_THROW(ReadRegularFile("/dev/zero", 100), TabrixError);
#endif
    try {
        ReadRegularFile(temp.File("folder"), 100);
        ADD_FAILURE() << "a folder was read";
    } catch (const TabrixError& error) {
        // A folder is refused with this exact text.
        EXPECT_STREQ(error.what(), "not a regular file");
    }
    EXPECT_THROW(ReadRegularFile(temp.File("missing"), 100), TabrixError);
    // A six-byte file is refused with a limit of five and read with a limit of six, so the limit
    // is inclusive.
    EXPECT_THROW(ReadRegularFile(temp.File("six"), 5), TabrixError);
    EXPECT_EQ(ReadRegularFile(temp.File("six"), 6), "123456");
}

// A file past the limit is refused from its size, before a byte of it is read: a sparse
// file of a gigabyte costs nothing.
TEST(ReadRegularFile, RefusesATooLargeFileBeforeReadingIt) {
    TempFolder temp;
    WriteFileBytes(temp.File("large"), "");
    // resize_file makes a sparse file whose size says 1 << 30 bytes, though nothing was written
    // into it.
    std::filesystem::resize_file(PathFromUtf8(temp.File("large")), std::uintmax_t{1} << 30);
    WriteFileBytes(temp.File("six"), "123456");
    struct Case {
        const char* file;
        std::size_t limit;
        const char* message;
    };
    // 64 << 20 bytes is the 64 MiB that the message names. The six-byte file against a limit of 5
    // gets the message in bytes.
    for (const Case& c : {Case{"large", std::size_t{64} << 20, "it is larger than 64 MiB"},
                          Case{"six", 5, "it is larger than 5 bytes"}}) {
        std::size_t pieces = 0;
        try {
            // The callback only counts pieces. It must never be called, which shows the size is
            // checked before the first read.
            ReadRegularFileInPieces(
                temp.File(c.file),
                [&pieces](const char*, std::size_t) {
                    ++pieces;
                    return true;
                },
                c.limit);
            ADD_FAILURE() << c.file << " was read";
        } catch (const TabrixError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(pieces, 0u) << c.file;
    }
}

} // namespace
