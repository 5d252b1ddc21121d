/*
 * Bare libxml2 versions of the program's open, save and table pass, which the benchmarks time
 * beside the program's own operations. PushThrough feeds a string to a push parser in the piece
 * size the program's reader uses, so both SAX baselines pay the same chunking. Extractor is the
 * state that the minimal reader's callbacks share through the user pointer: it tracks element
 * depth to find each row element and its field children. BareTreeOpen instead builds a whole tree
 * and queries it by XPath. BareSave writes the same elements the program saves, so BM_Save can
 * compare the two files byte for byte.
 */
#include "Baselines.h"

#include "model/GroupAddress.h"
#include "model/Vocabulary.h"
#include "project/ProjectReader.h"
#include "xml/SafeXmlParser.h"
#include "xml/XmlHandles.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlwriter.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The piece size the program's reader feeds the push parser.
constexpr std::size_t PieceBytes = 1 << 18;

// The first piece goes to xmlCreatePushParserCtxt and the rest go through xmlParseChunk, followed
// by a closing call with terminate set to 1. For a 600,000-byte text with 262,144-byte pieces,
// that is 262,144 at creation, a full piece at offset 262,144, the remaining 75,712 at offset
// 524,288, then the terminate call.
void PushThrough(xmlSAXHandler& sax, void* user, const std::string& text) {
    // std::min makes a short text a single piece; an empty text creates the context with zero
    // bytes and the loop never runs.
    const std::size_t first = std::min(text.size(), PieceBytes);
    xmlParserCtxtPtr context =
        xmlCreatePushParserCtxt(&sax, user, text.data(), static_cast<int>(first), nullptr);
    // The options are set before any xmlParseChunk call, using the same SafeXmlParseOptions as the
    // program's reader.
    xmlCtxtUseOptions(context, SafeXmlParseOptions());
    for (std::size_t at = first; at < text.size(); at += PieceBytes) {
        const std::size_t piece = std::min(text.size() - at, PieceBytes);
        xmlParseChunk(context, text.data() + at, static_cast<int>(piece), 0);
    }
    xmlParseChunk(context, nullptr, 0, 1);
    // Passing wellFormed to DoNotOptimize keeps the parse observed so its work is not dropped; the
    // value itself is never checked.
    benchmark::DoNotOptimize(context->wellFormed);
    xmlFreeParserCtxt(context);
}

// The fields a row's nine cells come from (the address is three of them).
constexpr std::array<const char*, 10> RowFields = {"DatapointName",
                                                   "DatapointTypeCode",
                                                   "DatapointDirection",
                                                   "KRO_VariableIndex",
                                                   "KRO_VariableType",
                                                   "KRO_Conversion_Rule",
                                                   "KRO_Conversion_Scale",
                                                   "Knx_DataPoint_Line_Address",
                                                   "Knx_Datapoint_GroupAddress",
                                                   "Knx_Datapoint_Z_FieldAddress"};

// Callback state kept across one parse. depth counts open elements with the root at 1, rows gets
// one entry per depth-5 element, field is the RowFields index of the depth-6 element being read,
// and text collects that element's characters.
struct Extractor {
    // Each row is indexed like RowFields; a field missing from the file stays an empty string.
    std::vector<std::array<std::string, RowFields.size()>> rows;
    int depth = 0;
    int field = -1; // the field whose text is being read, if any
    std::string text;

    // Recovers the Extractor from the user pointer given to the parser context; it is valid only
    // while MinimalSaxExtractor's parse runs.
    static Extractor& Of(void* user) { return *static_cast<Extractor*>(user); }

    static void OnStart(void* user, const xmlChar* name, const xmlChar*, const xmlChar*, int,
                        const xmlChar**, int, int, const xmlChar**) {
        Extractor& e = Of(user);
        ++e.depth;
        // Every element at depth 5 starts a row, whatever its name, since only the depth is
        // tested.
        if (e.depth == 5) { // GatewayParameters/KonnexDevices/Device/Property_Identifiers/Property
            e.rows.emplace_back();
        } else if (e.depth == 6) {
            // A linear strcmp search over the ten names: "DatapointDirection" gives 2, while a
            // name outside the list, such as "KRO_Register", gives -1 so its text is skipped.
            const auto* found =
                std::find_if(RowFields.begin(), RowFields.end(), [&](const char* f) {
                    return std::strcmp(f, reinterpret_cast<const char*>(name)) == 0;
                });
            e.field = found == RowFields.end() ? -1 : static_cast<int>(found - RowFields.begin());
            // Cleared at each field start, so text holds only the current field's characters.
            e.text.clear();
        }
    }

    static void OnEnd(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
        Extractor& e = Of(user);
        // rows.back() exists here because any depth-6 element lies inside a depth-5 one, which
        // pushed a row.
        if (e.depth == 6 && e.field >= 0) {
            e.rows.back()[static_cast<std::size_t>(e.field)] = e.text;
            e.field = -1;
        }
        // Decremented after the check, so the check sees the ending element's own depth.
        --e.depth;
    }

    // Text can arrive in several calls for one element, so it is appended; outside a known field
    // it is ignored.
    static void OnText(void* user, const xmlChar* text, int length) {
        Extractor& e = Of(user);
        if (e.field >= 0) {
            e.text.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        }
    }
};

} // namespace

// Parses the whole text into a tree with only XML_PARSE_NONET, evaluates PropertyPath, and reads
// every element child of each match with xmlNodeGetContent. Non-null results are counted only to
// keep the work observed; each string is freed at once, so no table is built.
void BareTreeOpen(const std::string& text) {
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                  XML_PARSE_NONET);
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(ToXml(PropertyPath), context);
    size_t visited = 0;
    // nodesetval can be null when nothing matches; the condition then ends the loop before it
    // reads nodeNr.
    for (int k = 0; result->nodesetval && k < result->nodesetval->nodeNr; ++k) {
        for (xmlNodePtr child = result->nodesetval->nodeTab[k]->children; child;
             child = child->next) {
            // Only element children are read, so whitespace text nodes between fields are skipped.
            if (child->type == XML_ELEMENT_NODE) {
                xmlChar* content = xmlNodeGetContent(child);
                visited += content ? 1 : 0;
                xmlFree(content);
            }
        }
    }
    benchmark::DoNotOptimize(visited);
    // Freed in reverse order of creation, with the document last because the context refers to it.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
}

void BareSaxPass(const std::string& text) {
    // The callbacks a reader needs, doing nothing: libxml2 does all its work for them.
    xmlSAXHandler sax{};
    // XML_SAX2_MAGIC makes libxml2 use the namespace-aware startElementNs and endElementNs
    // callbacks; the zero-initialised handler leaves every other callback null.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*, int,
                            const xmlChar**, int, int, const xmlChar**) {};
    sax.endElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*) {};
    sax.characters = [](void*, const xmlChar*, int) {};
    PushThrough(sax, nullptr, text);
}

void MinimalSaxExtractor(const std::string& text) {
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = Extractor::OnStart;
    sax.endElementNs = Extractor::OnEnd;
    sax.characters = Extractor::OnText;
    // The extractor lives on the stack until return, so the rows copied during the parse stay
    // alive for DoNotOptimize.
    Extractor extractor;
    PushThrough(sax, &extractor, text);
    benchmark::DoNotOptimize(extractor.rows.data());
}

// Writes straight to path with no temporary file, one Property per data row from row 1. The type,
// KRO type, rule and scale presence are picked by row % 6, row % 2 and row % 5, the same way
// FillTable sets them, not read from the table's cells.
void BareSave(const MappingTable& table, const std::string& path) {
    xmlTextWriterPtr writer = xmlNewTextWriterFilename(path.c_str(), 0);
    // Writes the start tag, the escaped text and the end tag in one call.
    auto element = [writer](const char* name, const char* text) {
        xmlTextWriterWriteElement(writer, ToXml(name), ToXml(text));
    };
    // A start followed directly by an end with no content, which the text writer closes as a
    // self-closing tag.
    auto empty = [writer](const char* name) {
        xmlTextWriterStartElement(writer, ToXml(name));
        xmlTextWriterEndElement(writer);
    };
    // Indentation is on, so the output has the newlines and indentation the comparison with the
    // program's file expects.
    xmlTextWriterSetIndent(writer, 1);
    xmlTextWriterStartDocument(writer, nullptr, "utf-8", "yes");
    xmlTextWriterWriteComment(writer, ToXml("Knx Project Main Schema"));
    xmlTextWriterStartElement(writer, ToXml("GatewayParameters"));
    element("GwNetworkEnable", "False");
    empty("GwSNA");
    empty("GwNA");
    xmlTextWriterStartElement(writer, ToXml("KonnexDevices"));
    xmlTextWriterWriteComment(writer, ToXml("New Konnex Device"));
    xmlTextWriterStartElement(writer, ToXml("Device"));
    xmlTextWriterWriteAttribute(writer, ToXml("id"), ToXml("1"));
    element("ObjectName", "000 NSD Not Standard Device");
    empty("DeviceIdentifier");
    element("NetEnable", "False");
    empty("KnxSNA");
    empty("KnxNA");
    xmlTextWriterStartElement(writer, ToXml("Property_Identifiers"));
    for (int row = 1; row < table.GetRowCountEx(); ++row) {
        // The address cell's text is parsed back into its three parts, which are written below as
        // three decimal elements.
        const GroupAddress address = ParseGroupAddress(table.GetCellEx(ColAddress, row));
        const DatapointType& type = DatapointTypes[row % 6];
        xmlTextWriterStartElement(writer, ToXml("Property"));
        xmlTextWriterWriteAttribute(writer, ToXml("id"), ToXml(" general"));
        element("Enabled", "False");
        element("DatapointName", table.GetWideCells(ColName, row).c_str());
        element("DatapointTypeName", type.dptName);
        element("DatapointTypeCode", type.dptCode);
        element("DatapointDirection", table.GetCellEx(ColDirection, row).c_str());
        xmlTextWriterWriteFormatElement(writer, ToXml("KRO_VariableIndex"), "%d",
                                        table.GetInts(ColIndex, row));
        empty("KRO_Register");
        empty("KRO_FunctionCode");
        xmlTextWriterStartElement(writer, ToXml("KRO_VariableType"));
        xmlTextWriterWriteString(writer, ToXml(KroTypeLabels[row % 2].fileText));
        xmlTextWriterEndElement(writer);
        empty("KRO_DataType");
        xmlTextWriterStartElement(writer, ToXml("KRO_Conversion_Rule"));
        xmlTextWriterWriteString(writer, ToXml(ConversionRules[row % 5].fileText));
        xmlTextWriterEndElement(writer);
        xmlTextWriterStartElement(writer, ToXml("KRO_Conversion_Scale"));
        // FillTable sets no scale on rows where row % 5 is 0, so their scale element is written
        // empty.
        if (row % 5 != 0) {
            xmlTextWriterWriteFormatString(writer, "%d", table.GetInts(ColConversionScale, row));
        }
        xmlTextWriterEndElement(writer);
        xmlTextWriterWriteFormatElement(writer, ToXml("Knx_DataPoint_Line_Address"), "%d",
                                        static_cast<int>(address.line));
        xmlTextWriterWriteFormatElement(writer, ToXml("Knx_Datapoint_GroupAddress"), "%d",
                                        static_cast<int>(address.group));
        xmlTextWriterWriteFormatElement(writer, ToXml("Knx_Datapoint_Z_FieldAddress"), "%d",
                                        static_cast<int>(address.field));
        xmlTextWriterEndElement(writer);
    }
    // Ending the document closes every element still open, from Property_Identifiers up to
    // GatewayParameters; freeing the writer then releases the file.
    xmlTextWriterEndDocument(writer);
    xmlFreeTextWriter(writer);
}

// Sums the lengths of every cell from ColAddress to ColConversionScale over the data rows, reading
// only; the sum stays observed so the reads are kept.
void BareTableWalk(const MappingTable& table) {
    std::size_t bytes = 0;
    for (int row = 1; row < table.GetRowCountEx(); ++row) {
        for (int column = ColAddress; column <= ColConversionScale; ++column) {
            bytes += table.GetCellEx(column, row).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
