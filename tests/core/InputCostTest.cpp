#include "clipboard/EditCommands.h"
#include "CpuTime.h"
#include "exchange/GroupAddressImport.h"
#include "exchange/ImportedRows.h"
#include "exchange/TableCsv.h"
#include "FakeServices.h"
#include "project/ProjectReader.h"
#include "Sanitized.h"
#include "settings/IniText.h"
#include "xml/StartTagGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// What an input of N bytes may cost at each door for outside bytes (Open, Paste, the
// settings file, the group-address import): accepted or refused within about 100 ms of the
// thread's CPU time per MB and within 4 x N + 50 MB of memory, whatever its shape. CPU time,
// not the wall clock, so that the machine's other work cannot fail a bound.

namespace {

constexpr double MegaByte = 1e6;

// ---- The start-tag guard ---------------------------------------------------------------

struct GuardCase {
    const char* name;
    std::string text;
    bool withinBounds;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Attributes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += " a" + std::to_string(i) + "=\"v\"";
    }
    return text;
}

class StartTags : public ::testing::TestWithParam<GuardCase> {};

// The guard's verdict on text fed in pieces of this size (0: whole).
bool GuardVerdict(std::string_view text, std::size_t piece) {
    StartTagGuard guard;
    if (piece == 0) {
        return guard.Feed(text.data(), text.size());
    }
    for (std::size_t at = 0; at < text.size(); at += piece) {
        guard.Feed(text.data() + at, std::min(piece, text.size() - at));
    }
    return guard.WithinBounds();
}

// Whole, a byte at a time, and in pieces that cut the guard's blocks of 64 bytes anywhere:
// however a file arrives, the verdict is the same.
constexpr std::size_t PieceSizes[] = {0, 1, 61, 1000};

TEST_P(StartTags, AreBoundedInSizeAndAttributes) {
    const GuardCase& c = GetParam();
    for (const std::size_t piece : PieceSizes) {
        EXPECT_EQ(GuardVerdict(c.text, piece), c.withinBounds) << "pieces of " << piece;
    }
}

const std::string Padding(StartTagGuard::MaxStartTagBytes, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, StartTags,
    ::testing::Values(
        GuardCase{"AtTheAttributeBound", "<p" + Attributes(StartTagGuard::MaxAttributes) + "/>",
                  true},
        GuardCase{"PastTheAttributeBound",
                  "<p" + Attributes(StartTagGuard::MaxAttributes + 1) + "/>", false},
        GuardCase{"NamespaceDeclarationsCount",
                  "<p" + Attributes(200) +
                      [] {
                          std::string declarations;
                          for (int i = 0; i < 100; ++i) {
                              declarations += " xmlns:n" + std::to_string(i) + "=\"u\"";
                          }
                          return declarations;
                      }() +
                      ">",
                  false},
        GuardCase{"EachTagCountsAlone", "<p" + Attributes(200) + "/><q" + Attributes(200) + "></q>",
                  true},
        GuardCase{"LongTextIsNoTag", "<p>" + Padding + Padding + "</p>", true},
        GuardCase{"LongValueWithinTheBound",
                  "<p a=\"" + Padding.substr(0, Padding.size() - 16) + "\"/>", true},
        GuardCase{"LongValuePastTheBound", "<p a=\"" + Padding + "\"/>", false},
        // "<p a=\"" and "\"/>" take nine bytes of the tag beside the value.
        GuardCase{"TagOfExactlyTheBound", "<p a=\"" + Padding.substr(9) + "\"/>", true},
        GuardCase{"TagOneBytePastTheBound", "<p a=\"" + Padding.substr(8) + "\"/>", false},
        GuardCase{"UnquotedSignsPastTheBound", "<p " + Padding + ">", false},
        GuardCase{"QuotedSignsAreNoAttributes",
                  "<p a=\"" + std::string(300, '=') + "\" b='>" + std::string(300, '=') + "'/>",
                  true},
        GuardCase{"CommentsSectionsAndInstructionsAreNoTags",
                  "<!-- <p" + Attributes(300) + "> -- -> --><![CDATA[<p" + Attributes(300) +
                      "> ]] ]>]]><?pi" + Attributes(300) + "?><p/>",
                  true},
        GuardCase{"TagAfterACommentStillCounts",
                  "<!-- x --><p" + Attributes(StartTagGuard::MaxAttributes + 1) + "/>", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The rule the slow, obvious way, one tag after another: what the guard's fast paths must
// agree with on well-formed markup.
bool WithinBoundsTagByTag(std::string_view text) {
    const auto skipPast = [&text](std::size_t from, std::string_view closer) {
        const std::size_t found = text.find(closer, from);
        return found == std::string_view::npos ? text.size() : found + closer.size();
    };
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skipPast(at + 2, "?>");
        } else if (rest.starts_with("</") || rest.starts_with("<!")) {
            at = skipPast(at + 2, ">");
        } else {
            std::size_t bytes = 1;
            int attributes = 0;
            char quote = 0;
            for (++at; at < text.size(); ++at) {
                if (++bytes > StartTagGuard::MaxStartTagBytes) {
                    return false;
                }
                const char c = text[at];
                if (quote != 0) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=' && ++attributes > StartTagGuard::MaxAttributes) {
                    return false;
                } else if (c == '>') {
                    break;
                }
            }
        }
    }
    return true;
}

// Documents made of random markup near the bounds: tags of up to some 300 attributes
// whose values hold '=', '>' and the other quote, values near 64 KiB, text full of signs,
// comments, sections and instructions that hold whole tags.
std::string RandomMarkup(std::mt19937& random) {
    const auto pick = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const auto noise = [&](std::size_t length) {
        static const char Signs[] = "ab =>\"'\n";
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += Signs[pick(sizeof Signs - 1)];
        }
        return text;
    };
    const auto value = [&](char quote) {
        std::string text = noise(static_cast<std::size_t>(pick(12)));
        std::erase(text, quote);
        return quote + text + quote;
    };
    std::string document;
    const int parts = 1 + pick(12);
    for (int part = 0; part < parts; ++part) {
        switch (pick(7)) {
        case 0: { // a start tag, often near the attribute bound
            const int attributes = pick(2) == 0 ? pick(4) : 250 + pick(10);
            const bool plain = pick(2) == 0; // values without signs: '=' counts exactly
            document += "<p";
            for (int i = 0; i < attributes; ++i) {
                document += " a" + std::to_string(i) + "=" +
                            (plain ? std::string("\"v\"") : value(pick(2) == 0 ? '"' : '\''));
            }
            document += pick(2) == 0 ? "/>" : ">";
            break;
        }
        case 1: // a value near the size bound
            document += "<p v=\"" +
                        std::string(StartTagGuard::MaxStartTagBytes - 16 + pick(32), 'v') + "\">";
            break;
        case 2:
            document += "</p>";
            break;
        case 3:
            document += noise(static_cast<std::size_t>(pick(400)));
            break;
        case 4:
            document += "<!-- <p" + Attributes(300) + "> " + noise(20) + " -->";
            break;
        case 5:
            document += "<![CDATA[<p" + Attributes(300) + ">]]>";
            break;
        default:
            document += "<?pi <p" + Attributes(300) + "> ?>";
            break;
        }
    }
    return document;
}

TEST(StartTagVerdicts, AgreeWithTheRuleReadTagByTag) {
    std::mt19937 random(20261213);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string document = RandomMarkup(random);
        const bool expected = WithinBoundsTagByTag(document);
        refused += expected ? 0 : 1;
        for (const std::size_t piece : PieceSizes) {
            ASSERT_EQ(GuardVerdict(document, piece), expected)
                << "round " << round << ", pieces of " << piece;
        }
    }
    // Both verdicts came up often enough to have been compared.
    EXPECT_GT(refused, 30);
    EXPECT_LT(refused, 270);
}

// ---- Time and memory at each door --------------------------------------------------------

#ifdef _WIN32
// Windows has no fork: the peak memory of one door is not measured there.
constexpr bool PeaksMeasured = false;
long long PeakBytesOf(const std::function<void()>&) {
    return -1;
}
#else
constexpr bool PeaksMeasured = true;
// The peak memory that body adds, in a child process whose peak is reset first (so
// that what the tests before it used does not count); -1 when the child failed.
long long PeakBytesOf(const std::function<void()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        const auto statusKilobytes = [](const char* field) {
            std::ifstream status("/proc/self/status");
            std::string line;
            while (std::getline(status, line)) {
                if (line.rfind(field, 0) == 0) {
                    return std::stoll(line.substr(std::string(field).size()));
                }
            }
            return -1LL;
        };
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the present
        const long long before = statusKilobytes("VmRSS:");
        body();
        const long long added = (statusKilobytes("VmHWM:") - before) * 1024;
        const bool written = ::write(pipeEnds[1], &added, sizeof added) == sizeof added;
        ::_exit(written && !::testing::Test::HasFailure() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    long long added = -1;
    const bool read = ::read(pipeEnds[0], &added, sizeof added) == sizeof added;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? added : -1;
}
#endif

enum class Door { Open, Paste, Settings, Import, TableImport };

// Hands the text in through the door, as the program does, and says whether it was taken.
bool PassThrough(Door door, const std::string& text) {
    Workbench bench;
    switch (door) {
    case Door::Open: {
        TempFolder folder;
        const std::string path = folder.File("in.xml");
        std::ofstream(path, std::ios::binary) << text;
        FileNewExecute(bench.context);
        return ReadProjectFile(bench.context, path);
    }
    case Door::Paste:
        bench.SetRows({{}});
        bench.table.SetSelection({ColName, 1, ColName, 1});
        bench.clipboard.text = text;
        PasteExecute(bench.edit);
        return bench.table.GetRowCountEx() > 2; // rows were inserted
    case Door::Settings:
        return IniValue(text, "General", "KonnexCellColour").has_value();
    case Door::Import: {
        const GroupAddressImport import = ReadGroupAddressExport(text);
        return !PreviewImport(import, bench.table, bench.options).rows.empty();
    }
    case Door::TableImport: { // into a new document, where no row limit applies
        TableCsv csv = ReadTableCsv(text);
        bench.table.SetRowCountEx(1);
        return AppendTableRows(bench.edit, csv, false) > 0;
    }
    }
    return false;
}

struct CostCase {
    const char* name;
    Door door;
    std::function<std::string()> text; // made when the case runs: most are large
    bool taken;
};

void PrintTo(const CostCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string FileHead = "<?xml version=\"1.0\"?><GatewayParameters><KonnexDevices>"
                             "<Device id=\"1\"><Property_Identifiers>";
const std::string FileTail = "</Property_Identifiers></Device></KonnexDevices></GatewayParameters>";
const std::string ClipHead = "<?xml version=\"1.0\"?><marvanezerezoderadazavodoclip>";
const std::string ClipTail = "</marvanezerezoderadazavodoclip>";

std::string Repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) {
        text += piece;
    }
    return text;
}

// Tags with as many attributes as the guard lets through, one after another.
std::string TagsAtTheBound(const std::string& tag, std::size_t bytes) {
    return Repeated("<" + tag + Attributes(StartTagGuard::MaxAttributes) + "/>", bytes);
}

class DoorCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(DoorCost, StaysWithinItsTimeAndMemory) {
    const CostCase& c = GetParam();
    const std::string text = c.text();
    bool taken = false;
    const double seconds = CpuSecondsOf([&] { taken = PassThrough(c.door, text); });
    EXPECT_EQ(taken, c.taken);
    const double allowed =
        (0.1 * static_cast<double>(text.size()) / MegaByte + 0.05) * (Sanitized ? 10 : 1);
    EXPECT_LT(seconds, allowed) << text.size() << " bytes";
    if (!Sanitized && PeaksMeasured) { // the sanitizers' own memory would count
        const long long peak = PeakBytesOf([&] { PassThrough(c.door, text); });
        ASSERT_GE(peak, 0) << "the child failed";
        EXPECT_LT(peak, 4 * static_cast<long long>(text.size()) + (50LL << 20));
        std::printf("%s: %zu bytes, %.3f s of CPU, peak %lld MB more\n", c.name, text.size(),
                    seconds, peak >> 20);
    }
}

constexpr std::size_t EightMegaBytes = 8'000'000;

INSTANTIATE_TEST_SUITE_P(
    Inputs, DoorCost,
    ::testing::Values(
        CostCase{"OpenOneTagOf200kAttributes", Door::Open,
                 [] { return FileHead + "<Property" + Attributes(200000) + "/>" + FileTail; },
                 false},
        CostCase{"OpenTagsAtTheBound", Door::Open,
                 [] { return FileHead + TagsAtTheBound("Property", EightMegaBytes) + FileTail; },
                 true},
        CostCase{"OpenTenMegaByteName", Door::Open,
                 [] {
                     return FileHead + "<Property><DatapointName>" + std::string(10'000'000, 'n') +
                            "</DatapointName></Property>" + FileTail;
                 },
                 true},
        CostCase{"OpenEmptyProperties", Door::Open,
                 [] { return FileHead + Repeated("<Property/>", 20'000'000) + FileTail; }, false},
        CostCase{"PasteOneTagOf200kAttributes", Door::Paste,
                 [] { return ClipHead + "<row" + Attributes(200000) + "/>" + ClipTail; }, false},
        CostCase{"PasteRowsAtTheBound", Door::Paste,
                 [] { return ClipHead + TagsAtTheBound("row", EightMegaBytes) + ClipTail; }, true},
        CostCase{"PasteEmptyRowsUpTo16MiB", Door::Paste,
                 [] {
                     return ClipHead +
                            Repeated("<row/>", MaxClipboardDocumentBytes - ClipHead.size() -
                                                   ClipTail.size() - 6) +
                            ClipTail;
                 },
                 true},
        CostCase{"PasteForeignElementsUpTo16MiB", Door::Paste,
                 [] { return Repeated("<a/>x", MaxClipboardDocumentBytes - 8); }, false},
        CostCase{"ImportCsvOfOneAddressRepeated", Door::Import,
                 [] {
                     return Repeated("\"Hall light\",\"1/0/1\",\"\",\"\",\"\",\"DPST-1-1\","
                                     "\"Auto\"\r\n",
                                     16'000'000);
                 },
                 true},
        CostCase{"ImportCsvOfOneLineOfSeparators", Door::Import,
                 [] { return std::string(16'000'000, ';'); }, false},
        CostCase{"ImportCsvOfShortLines", Door::Import, [] { return Repeated("x\n", 16'000'000); },
                 false},
        CostCase{"ImportCsvOfAnOpenQuote", Door::Import,
                 [] { return "\"" + std::string(16'000'000, 'x'); }, false},
        CostCase{"ImportXmlOfOneAddressRepeated", Door::Import,
                 [] {
                     return "<GroupAddress-Export>" +
                            Repeated("<GroupAddress Name=\"Hall light\" Address=\"1/0/1\" "
                                     "DPTs=\"DPST-1-1\"/>",
                                     16'000'000) +
                            "</GroupAddress-Export>";
                 },
                 true},
        CostCase{"ImportXmlOfEmptyElements", Door::Import,
                 [] {
                     return "<GroupAddress-Export>" + Repeated("<a/>", 16'000'000) +
                            "</GroupAddress-Export>";
                 },
                 false},
        // A spreadsheet's block of empty cells: rows past the table are added only up to
        // the row limit, and no more of them are read.
        CostCase{"PasteBlockOfEmptyCellsUpTo16MiB", Door::Paste,
                 [] { return Repeated("\t\n", 16'000'000); }, true},
        // One line of cells that begin with quotes (no rows are added): each is read as
        // quoted only when it is a whole quoted field, which is looked for once, not again
        // for every cell after it.
        CostCase{"PasteBlockOfQuoteRuns", Door::Paste,
                 [] { return Repeated("\"\"\"\"\"\t", 16'000'000); }, false},
        CostCase{"PasteBlockOfCellsThatOnlyBeginQuoted", Door::Paste,
                 [] { return Repeated("\"a\"\"\t", 16'000'000); }, false},
        CostCase{"TableImportOfShortRows", Door::TableImport,
                 [] { return "Index\n" + Repeated("1\n", 16'000'000); }, true},
        CostCase{"TableImportOfOneLineOfSeparators", Door::TableImport,
                 [] { return "Name\n" + std::string(16'000'000, ','); }, true},
        CostCase{"TableImportOfAnOpenQuote", Door::TableImport,
                 [] { return "Name\nHall\n\"" + std::string(16'000'000, 'x'); }, true},
        CostCase{"TableImportOfFullRows", Door::TableImport,
                 [] {
                     return std::string(ColumnHeaders[1]) + ",Name,Index\n" +
                            Repeated("1/0/1,Hall,5\n", 16'000'000);
                 },
                 true},
        // A name of 16 MB is imported whole; what the findings quote of it is cut.
        CostCase{"ImportCsvOfOneHugeName", Door::Import,
                 [] {
                     return "\"" + std::string(16'000'000, 'n') +
                            "\",\"1/0/1\",\"\",\"\",\"\",\"DPST-1-1\",\"Auto\"\r\n";
                 },
                 true},
        CostCase{"TableImportOfOneHugeNameAndARefusedValue", Door::TableImport,
                 [] { return "Name,Index\n" + std::string(16'000'000, 'n') + ",x\n"; }, true},
        CostCase{"SettingsOfManyLines", Door::Settings,
                 [] { return "[General]\n" + Repeated("Other=1\n", 16'000'000); }, false},
        CostCase{"SettingsOfOneLongLine", Door::Settings,
                 [] { return "[General]\nKonnexCellColour=" + std::string(16'000'000, '9'); },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The work grows with the size of the text: twice the tags at the bound take about
// twice the CPU time, never four times.
TEST(DoorCost, TimeGrowsLinearlyWithTagsAtTheBound) {
    for (const Door door : {Door::Open, Door::Paste}) {
        const auto text = [door](std::size_t bytes) {
            return door == Door::Open ? FileHead + TagsAtTheBound("Property", bytes) + FileTail
                                      : ClipHead + TagsAtTheBound("row", bytes) + ClipTail;
        };
        const std::string once = text(2'000'000);
        const std::string twice = text(4'000'000);
        // The least of three measures, each over enough runs for a coarse clock: caches
        // and page faults only add.
        double onceSeconds = 1e9;
        double twiceSeconds = 1e9;
        for (int run = 0; run < 3; ++run) {
            onceSeconds = std::min(onceSeconds, CpuSecondsPerRun([&] { PassThrough(door, once); }));
            twiceSeconds =
                std::min(twiceSeconds, CpuSecondsPerRun([&] { PassThrough(door, twice); }));
        }
        EXPECT_LT(twiceSeconds, 3 * onceSeconds)
            << (door == Door::Open ? "Open" : "Paste") << ": " << onceSeconds << " s of CPU, then "
            << twiceSeconds << " s";
    }
}

// Memory that runs out while a file opens ends in a message and an empty document, not
// in an error the program cannot name.
TEST(DoorCost, OpenThatRunsOutOfMemorySaysSo) {
    if (Sanitized) {
        GTEST_SKIP() << "the sanitizers reserve address space of their own";
    }
#ifdef _WIN32
    GTEST_SKIP() << "the memory is bounded in a forked child, and Windows has no fork";
#else
    TempFolder folder;
    const std::string path = folder.File("large.xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << FileHead;
        const std::string property = "<Property><DatapointName>" + std::string(200, 'n') +
                                     "</DatapointName><KRO_VariableIndex>7</KRO_VariableIndex>"
                                     "</Property>";
        for (int i = 0; i < 400'000; ++i) {
            out << property;
        }
        out << FileTail;
    }
    const long long peak = PeakBytesOf([&] {
        // Room for the program as it is and 32 MB more: the rows need several times that.
        std::ifstream status("/proc/self/statm");
        long long pages = 0;
        status >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + (32 << 20));
        const rlimit bound{limit, limit};
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &bound), 0);
        Workbench bench;
        FileNewExecute(bench.context);
        EXPECT_FALSE(ReadProjectFile(bench.context, path));
        ASSERT_EQ(bench.messageBox.shown.size(), 1u);
        EXPECT_EQ(bench.messageBox.shown[0].text,
                  "Unable to open file " + path + ": not enough memory.");
        EXPECT_EQ(bench.table.GetRowCountEx(), 1);
        EXPECT_TRUE(bench.document.FileName.empty());
    });
    EXPECT_GE(peak, 0) << "the child failed";
#endif
}

} // namespace
