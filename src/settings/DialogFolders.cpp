#include "DialogFolders.h"

#include "services/DisplayText.h"
#include "services/TabrixError.h"

namespace {

const char* const Group = "Folders";

// A stored folder longer than any path a system allows is no folder.
constexpr std::size_t MaxFolderBytes = 32767 * 3;

const char* ValueName(OtherFile kind) {
    switch (kind) {
    case OtherFile::GroupAddressExport:
        return "GroupAddressExport";
    case OtherFile::TableCsv:
        return "TableCsv";
    case OtherFile::TablePdf:
        break;
    }
    return "TablePdf";
}

} // namespace

std::string DialogFolders::StartFolder(OtherFile kind, const std::string& documentFolder) const {
    const auto stored = store_.ReadText(Group, ValueName(kind));
    if (stored && !stored->empty() && stored->size() <= MaxFolderBytes &&
        stored->find_first_of("\r\n") == std::string::npos) {
        return *stored;
    }
    return documentFolder;
}

void DialogFolders::Remember(OtherFile kind, const std::string& chosenPath) {
    const std::string folder = FolderOf(chosenPath);
    if (folder.empty() || folder.size() > MaxFolderBytes) {
        return;
    }
    try {
        store_.WriteText(Group, ValueName(kind), folder);
    } catch (const TabrixError&) {
        // The file was chosen; only the next dialog starts elsewhere.
    }
}
