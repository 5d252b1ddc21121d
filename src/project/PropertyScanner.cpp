/*
 * Reads a project file's text in pieces through XmlStream and keeps one PropertyValues per
 * matching Property. Feed and Finish drive the stream, which calls back StartElement, EndElement
 * and Text. depth_ and matchedDepth_ follow the row path, a Property at depth 5 appends a row, and
 * each child at depth 6 is captured and applied to that row when it closes.
 */
#include "PropertyScanner.h"

#include "model/Columns.h"
#include "model/Integers.h"
#include "model/Vocabulary.h"
#include "xml/SafeXmlParser.h"

#include <libxml/xpathInternals.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>

namespace {

// The row path, one element name per depth; depth 3 also needs an id equal to 1.
const char* const RowPath[] = {nullptr,  "GatewayParameters",    "KonnexDevices",
                               "Device", "Property_Identifiers", "Property"};
constexpr int DeviceDepth = 3;
constexpr int PropertyDepth = 5;
constexpr int FieldDepth = 6;
// The id test of the row path is XPath's comparison of the attribute with the number 1.
bool IdEqualsOne(const xmlChar* value) {
    // xmlXPathStringEvalNumber gives NaN for text that is not a number, and NaN never equals 1.
    // "1" and " 1.0 " pass; a missing id fails.
    return value && xmlXPathStringEvalNumber(value) == 1.0;
}

} // namespace

PropertyScanner::PropertyScanner(ScanLimits limits) : limits_(limits), stream_(*this) {}

PropertyScanner::~PropertyScanner() = default;

void PropertyScanner::Refuse(ScanRefusal why) {
    // Only the first reason is kept.
    if (refusal_ == ScanRefusal::None) {
        refusal_ = why;
    }
    stream_.Stop();
    // The rows read so far are thrown away at once, not when the scanner goes.
    std::vector<PropertyValues>().swap(rows_);
}

bool PropertyScanner::Feed(const char* data, std::size_t size) {
    // The piece is counted before it is parsed, so a piece that crosses maxBytes is refused
    // unread.
    bytesFed_ += size;
    if (bytesFed_ > limits_.maxBytes) {
        Refuse(ScanRefusal::TooLarge);
    }
    if (refusal_ == ScanRefusal::None && !stream_.Feed(data, size)) {
        Refuse(stream_.OutOfMemory() ? ScanRefusal::OutOfMemory : ScanRefusal::NotADocument);
    }
    return refusal_ == ScanRefusal::None;
}

bool PropertyScanner::Finish() {
    if (refusal_ == ScanRefusal::None && !stream_.Finish()) {
        Refuse(stream_.OutOfMemory() ? ScanRefusal::OutOfMemory : ScanRefusal::NotADocument);
    }
    return refusal_ == ScanRefusal::None;
}

void PropertyScanner::StartElement(const char* name, bool inNamespace, const char* id) {
    ++depth_;
    if (capturing_) {
        return; // text of descendants belongs to the field
    }
    if (depth_ == FieldDepth && matchedDepth_ == PropertyDepth) {
        capturing_ = true;
        field_ = PropertyFieldNamed(name);
        fieldText_.clear();
        return;
    }
    // matchedDepth_ grows one level at a time, so a Property under a Device whose id is not 1
    // never matches.
    if (depth_ <= PropertyDepth && matchedDepth_ == depth_ - 1 && !inNamespace &&
        std::strcmp(name, RowPath[depth_]) == 0 &&
        (depth_ != DeviceDepth || IdEqualsOne(ToXml(id)))) {
        matchedDepth_ = depth_;
        if (depth_ == PropertyDepth) {
            if (rows_.size() == limits_.maxRows) {
                Refuse(ScanRefusal::TooManyRows);
                return;
            }
            // With the default limits, after 1 MiB of text the rows may take 4 MiB plus 50 MiB.
            // That leaves room for 110,592 rows of 512 bytes.
            const std::uint64_t memory = (rows_.size() + 1) * MemoryPerLoadedRow;
            if (memory > limits_.memoryPerByte * bytesFed_ + limits_.memoryAllowance) {
                Refuse(ScanRefusal::TooDense);
                return;
            }
            rows_.emplace_back();
        }
    }
}

void PropertyScanner::EndElement() {
    if (capturing_ && depth_ == FieldDepth) {
        capturing_ = false;
        ApplyField();
    }
    // Closing a matched element lowers matchedDepth_, so that a following sibling can match
    // afresh.
    if (matchedDepth_ >= depth_) {
        matchedDepth_ = depth_ - 1;
    }
    --depth_;
}

void PropertyScanner::Text(const char* text, std::size_t length) {
    // Text inside nested elements of a field is appended too, since capture lasts until the
    // depth-6 element closes.
    if (capturing_ && field_ != PropertyField::None) {
        fieldText_.append(text, length);
    }
}

void PropertyScanner::ApplyField() {
    ReadPropertyField(rows_.back(), field_, fieldText_);
}
