#include "GroupAddressImport.h"
#include "xml/SafeXmlParser.h"

#include <cstring>
#include <vector>

namespace {

constexpr const char* ExportRoot = "GroupAddress-Export";

bool IsElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(FromXml(node->name), name) == 0;
}

std::string Attribute(xmlNode* node, const char* name) {
    const XmlText value(xmlGetProp(node, ToXml(name)));
    return value ? FromXml(value.get()) : "";
}

int LineOf(const xmlNode* node) {
    return static_cast<int>(xmlGetLineNo(node));
}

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
    const XmlDoc doc = ParseXmlSafely(bytes);
    if (!doc) {
        return fileFault("the file is not well-formed XML: it may be cut short or damaged");
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!IsElement(root, ExportRoot)) {
        return fileFault(std::string("the file's root element is ") + FromXml(root->name) +
                         ", not " + ExportRoot + ": it is no group-address export");
    }
    // Group ranges nest; the walk keeps its own stack, so depth costs no call stack.
    std::vector<xmlNode*> pending = {root->children};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        if (!node) {
            pending.pop_back();
            continue;
        }
        pending.back() = node->next;
        if (IsElement(node, "GroupRange")) {
            pending.push_back(node->children);
        } else if (IsElement(node, "GroupAddress")) {
            AddExportedAddress(import, LineOf(node), Attribute(node, "Address"),
                               Attribute(node, "Name"), Attribute(node, "DPTs"));
        }
    }
    if (import.rows.empty() && import.findings.empty()) {
        return fileFault("the file holds no group addresses");
    }
    return import;
}
