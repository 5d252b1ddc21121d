#include "GroupAddressImport.h"
#include "services/TabrixError.h"
#include "xml/XmlStream.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr const char* ExportRoot = "GroupAddress-Export";

// Streams the export: only the root's name and each GroupAddress element's attributes
// matter, wherever the group ranges nest it, so no document tree is built and memory
// stays with the rows read.
class ExportReader : public XmlStreamHandler {
  public:
    explicit ExportReader(GroupAddressImport& import) : import_(import), stream_(*this) {}

    // False when the text is not a well-formed document.
    bool Read(std::string_view bytes) {
        const bool fed = stream_.Feed(bytes.data(), bytes.size());
        return import_.Full() || foreignRoot_ || (fed && stream_.Finish());
    }
    bool ForeignRoot() const { return foreignRoot_; }
    const StartTagGuard& Guard() const { return stream_.Guard(); }
    int Line() const { return stream_.CurrentLine(); }
    const std::string& RootName() const { return rootName_; }

  private:
    void StartElement(const char* name, bool, const char*) override {
        if (rootName_.empty()) {
            rootName_ = name;
            foreignRoot_ = rootName_ != ExportRoot;
        }
        inAddress_ = std::strcmp(name, "GroupAddress") == 0;
        if (foreignRoot_ || import_.Full()) {
            stream_.Stop();
        }
    }
    void StartTagAttributes(const XmlAttributes& attributes) override {
        if (!inAddress_ || foreignRoot_) {
            return;
        }
        const auto text = [&](const char* name) { return attributes.Find(name).value_or(""); };
        AddExportedAddress(import_, stream_.CurrentLine(), text("Address"), text("Name"),
                           text("DPTs"));
    }
    void EndElement() override {}
    void Text(const char*, std::size_t) override {}

    GroupAddressImport& import_;
    XmlStream stream_;
    std::string rootName_;
    bool foreignRoot_ = false;
    bool inAddress_ = false;
};

} // namespace

GroupAddressImport ReadGroupAddressXml(std::string_view bytes) {
    GroupAddressImport import;
    const auto fileFault = [&](std::string reason) {
        import.findings.push_back({ImportFinding::Grade::Error, 0, "", "", std::move(reason)});
        return import;
    };
    if (bytes.find("<!DOCTYPE") != std::string_view::npos) {
        return fileFault("the file declares a DOCTYPE, which a group-address export has not");
    }
    ExportReader reader(import);
    const bool read = reader.Read(bytes);
    if (reader.ForeignRoot()) {
        return fileFault("the file's root element is " + reader.RootName() + ", not " + ExportRoot +
                         ": it is no group-address export");
    }
    if (!read && reader.Guard().Refused() != StartTagGuard::Refusal::None) {
        // A well-formed file may still hold a tag past what the import reads: say so, on
        // the line where that tag starts.
        const auto offset = static_cast<std::size_t>(reader.Guard().RefusedTagOffset());
        const int line =
            1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
        import.findings.push_back(
            {ImportFinding::Grade::Error, line, "", "",
             reader.Guard().Refused() == StartTagGuard::Refusal::TooLong
                 ? FormatMessage("an element is longer than the %zu KiB the import reads",
                                 StartTagGuard::MaxStartTagBytes / 1024)
                 : FormatMessage("an element has more than the %d attributes the import reads",
                                 StartTagGuard::MaxAttributes)});
        return import;
    }
    if (!read) {
        // The addresses before the damage stay listed; the finding says where it is.
        import.findings.push_back({ImportFinding::Grade::Error, reader.Line(), "", "",
                                   "the file is not well-formed XML from here on: it may be "
                                   "cut short or damaged"});
        return import;
    }
    if (import.rows.empty() && import.findings.empty()) {
        return fileFault("the file holds no group addresses");
    }
    return import;
}
