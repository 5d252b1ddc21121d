#include "settings/Workspace.h"
#include "exchange/ExportFile.h"
#include "exchange/TableExchange.h"
#include "exchange/TablePrintout.h"
#include "FakeServices.h"
#include "settings/DialogFolders.h"

#include <gtest/gtest.h>

namespace {

// Widths come back as they were kept, each within its bounds; anything but one number per
// column is no list at all.
TEST(Workspace, ColumnWidthsAreReadOnlyWhenWhole) {
    const struct {
        const char* text;
        std::vector<int> widths;
    } cases[] = {
        {"64,75,176", {64, 75, 176}},
        {"1,99999,200", {MinColumnWidth, MaxColumnWidth, 200}},
        {"64,75", {}},
        {"64,75,176,80", {}},
        {"64,x,176", {}},
        {"64;75;176", {}},
        {"", {}},
        {"-5,75,176", {MinColumnWidth, 75, 176}},
        {"99999999999999999999,75,176", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseColumnWidths(c.text, 3), c.widths) << c.text;
    }
    EXPECT_EQ(FormatColumnWidths({64, 75, 176}), "64,75,176");
}

TEST(Workspace, KeptInItsOwnGroupAndReadBackGuarded) {
    FakeSettingsBackend store;
    SaveWorkspace(store, {"AbC+/9==", "ZGF0YQ==", {64, 75, 176, 158, 64, 64, 64, 101, 107}});
    EXPECT_EQ(store.texts.at("Workspace/Geometry"), "AbC+/9==");
    EXPECT_TRUE(store.values.empty()); // the six values are not touched
    const Workspace read = LoadWorkspace(store);
    EXPECT_EQ(read.geometry, "AbC+/9==");
    EXPECT_EQ(read.state, "ZGF0YQ==");
    EXPECT_EQ(read.columnWidths.size(), std::size_t{ColumnCount});

    // A damaged store gives the window its laid-out place, size and widths.
    store.texts["Workspace/Geometry"] = "not base64!";
    store.texts["Workspace/State"] = std::string(1 << 20, 'A');
    store.texts["Workspace/ColumnWidths"] = "1,2";
    const Workspace damaged = LoadWorkspace(store);
    EXPECT_TRUE(damaged.geometry.empty());
    EXPECT_TRUE(damaged.state.empty());
    EXPECT_TRUE(damaged.columnWidths.empty());

    store.failWrites = true;
    SaveWorkspace(store, read); // no throw: closing the window goes on
}

// Each kind of dialog starts in the folder last used for its kind, else beside the
// document.
TEST(DialogFolders, EachKindStartsWhereItsFilesWereLast) {
    FakeSettingsBackend store;
    DialogFolders folders(store);
    EXPECT_EQ(folders.StartFolder(OtherFile::TablePdf, "/home/ann/plant"), "/home/ann/plant");
    folders.Remember(OtherFile::TablePdf, "/srv/prints/plant.pdf");
    folders.Remember(OtherFile::GroupAddressExport, "/home/ann/ets/addresses.xml");
    EXPECT_EQ(folders.StartFolder(OtherFile::TablePdf, "/home/ann/plant"), "/srv/prints");
    EXPECT_EQ(folders.StartFolder(OtherFile::GroupAddressExport, ""), "/home/ann/ets");
    EXPECT_EQ(folders.StartFolder(OtherFile::TableCsv, ""), "");
    EXPECT_EQ(store.texts.at("Folders/TablePdf"), "/srv/prints");

    store.texts["Folders/TableCsv"] = "/a\nb"; // no folder has a line break
    EXPECT_EQ(folders.StartFolder(OtherFile::TableCsv, "/home"), "/home");
    store.failWrites = true;
    folders.Remember(OtherFile::TableCsv, "/x/y.csv"); // no throw
}

// The exports propose the project's name with their extension, beside the project, under
// a title that names the command.
TEST(DialogFolders, ExportsProposeTheProjectsName) {
    const FileDialogSetup pdf =
        ExchangeDialogSetup(ExportPdfCaption, "/home/ann/plant/plant.xml", ".pdf");
    EXPECT_EQ(pdf.title, "Export PDF");
    EXPECT_EQ(pdf.proposedName, "plant.pdf");
    EXPECT_EQ(pdf.documentFolder, "/home/ann/plant");
    const FileDialogSetup csv = ExchangeDialogSetup(ExportTableCaption, "", ".csv");
    EXPECT_EQ(csv.proposedName, "Untitled.csv");
    EXPECT_EQ(csv.documentFolder, "");

    Workbench bench;
    bench.document.FileName = "/home/ann/plant/plant.xml";
    bench.fileDialogs.saveAnswers.push_back(std::nullopt);
    ExportTableExecute(bench.context);
    ASSERT_EQ(bench.fileDialogs.setups.size(), 1u);
    EXPECT_EQ(bench.fileDialogs.setups[0].title, "Export table");
    EXPECT_EQ(bench.fileDialogs.setups[0].proposedName, "plant.csv");
}

} // namespace
