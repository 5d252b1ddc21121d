#include "project/RecentFiles.h"
#include "FakeServices.h"
#include "project/ProjectWriter.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

std::string Stored(const FakeSettingsBackend& store) {
    const auto found = store.texts.find("RecentFiles/Files");
    return found == store.texts.end() ? "" : found->second;
}

TEST(RecentFilesList, MostRecentFirstOnceEachUpToEight) {
    FakeSettingsBackend store;
    RecentFiles recent(store);
    for (int i = 1; i <= 10; ++i) {
        recent.Add("/plant/" + std::to_string(i) + ".xml");
    }
    recent.Add("/plant/5.xml"); // again: to the top, not twice
    EXPECT_EQ(recent.Paths(),
              (Paths{"/plant/5.xml", "/plant/10.xml", "/plant/9.xml", "/plant/8.xml",
                     "/plant/7.xml", "/plant/6.xml", "/plant/4.xml", "/plant/3.xml"}));
    recent.Remove("/plant/9.xml");
    recent.Remove("/not/there.xml");
    EXPECT_EQ(recent.Paths().size(), 7U);
    // Another start of the program reads the same list back.
    EXPECT_EQ(RecentFiles(store).Paths(), recent.Paths());
}

// Any path fits on one line of the settings file and comes back unchanged.
TEST(RecentFilesList, AnyPathComesBackUnchanged) {
    const Paths paths = {"/home/ann/K\xC3\xBC"
                         "che & Bad|1 %20.xml",
                         "C:\\Projekte\\Halle 3.xml", "\\\\server\\share\\a.xml",
                         "/line\nbreak.xml"};
    const std::string stored = EncodeRecentFiles(paths);
    EXPECT_EQ(stored.find_first_of(" \n\r\t\"="), std::string::npos) << stored;
    EXPECT_EQ(DecodeRecentFiles(stored), paths);
}

// Eight paths as long as the system allows, of letters that are all escaped (Cyrillic
// takes two bytes each, six when stored), come back over a restart.
TEST(RecentFilesList, EightOfTheLongestPathsAreKept) {
    FakeSettingsBackend store;
    RecentFiles recent(store);
    Paths added;
    for (int i = 0; i < 8; ++i) {
        std::string path = "/" + std::to_string(i);
        while (path.size() + 2 <= 4095) {
            path += "\xD0\x96"; // Ж
        }
        recent.Add(path);
        added.insert(added.begin(), path);
    }
    EXPECT_GT(Stored(store).size(), 64U * 1024);
    EXPECT_EQ(RecentFiles(store).Paths(), added);
}

TEST(RecentFilesList, DamagedListIsEmpty) {
    for (const std::string& stored :
         {std::string(""), std::string("relative/a.xml"), std::string("/a.xml||/b.xml"),
          std::string("/a.xml|"), std::string("/a%2"), std::string("/a%ZZ.xml"),
          std::string("/a%FF.xml"), std::string("/a%00.xml"), std::string("/a b.xml"),
          std::string("/1|/2|/3|/4|/5|/6|/7|/8|/9"), std::string(100000, '/'),
          std::string(400000, 'a')}) {
        EXPECT_TRUE(DecodeRecentFiles(stored).empty()) << stored.substr(0, 40);
    }
    FakeSettingsBackend store;
    store.texts["RecentFiles/Files"] = "/ok.xml|%%%";
    EXPECT_TRUE(RecentFiles(store).Paths().empty());
}

// The list is a convenience: a store that cannot be written keeps the work going.
TEST(RecentFilesList, UnwritableStoreKeepsTheListInMemory) {
    FakeSettingsBackend store;
    store.failWrites = true;
    RecentFiles recent(store);
    recent.Add("/a.xml");
    EXPECT_EQ(recent.Paths(), Paths{"/a.xml"});
    EXPECT_EQ(Stored(store), "");
}

TEST(Reopen, OpensTheFileOrTakesAMissingOneOffTheList) {
    TempFolder folder;
    Workbench bench;
    const std::string there = folder.File("there.xml");
    const std::string gone = folder.File("gone.xml");
    bench.SetRows(WorkedExampleRows());
    ASSERT_TRUE(WriteProjectFile(bench.table, bench.options, bench.messageBox, there));
    bench.SetRows({});

    FakeSettingsBackend store;
    RecentFiles recent(store);
    recent.Add(there);
    recent.Add(gone);

    ReopenExecute(bench.context, recent, 0);
    ASSERT_EQ(bench.messageBox.shown.size(), 1U);
    EXPECT_EQ(bench.messageBox.shown[0].text, "Unable to open file " + gone);
    EXPECT_EQ(bench.messageBox.shown[0].caption, "Error opening file");
    EXPECT_EQ(recent.Paths(), Paths{there});
    EXPECT_EQ(RecentFiles(store).Paths(), Paths{there});

    ReopenExecute(bench.context, recent, 0);
    EXPECT_EQ(bench.document.FileName, there);
    EXPECT_EQ(bench.Row(1), WorkedExampleRows()[0]);
    ReopenExecute(bench.context, recent, 5); // no such entry: nothing happens
    EXPECT_EQ(bench.messageBox.shown.size(), 1U);
}

} // namespace
