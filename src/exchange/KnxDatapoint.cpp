/*
 * Reads the datapoint type of a group address into a label of the type list. The last entry of a
 * comma-separated list is trimmed, its main type read by MainType, and looked up in
 * MainTypeLabels. An empty entry is marked missing; an unreadable type, or one not listed, gets a
 * reason instead of a label.
 */
#include "KnxDatapoint.h"

#include "model/Columns.h"
#include "model/Vocabulary.h"
#include "services/DisplayText.h"

#include <charconv>

namespace {

struct MainTypeLabel {
    int mainType;
    const char* label;
};

// The gateway converts these main types; the labels are those of the type list.
constexpr MainTypeLabel MainTypeLabels[] = {
    {1, "Boolean"},         {5, "Unsigned 8 bit"}, {6, "Signed 8 bit"},
    {7, "Unsigned 16 bit"}, {8, "Signed 16 bit"},  {9, "Float 16 bit"},
};

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The main type of "DPST-m-s" or "DPT-m", or -1.
int MainType(std::string_view text) {
    // "DPST-9-1" keeps "9" once its sub type is found to be digits; "DPST-9-" and "DPST-9-x" give
    // -1; "DPT-9" keeps "9".
    std::string_view rest;
    if (text.starts_with("DPST-")) {
        rest = text.substr(5);
        const auto dash = rest.find('-');
        if (dash == std::string_view::npos || dash + 1 == rest.size() ||
            rest.substr(dash + 1).find_first_not_of("0123456789") != std::string_view::npos) {
            return -1;
        }
        rest = rest.substr(0, dash);
    } else if (text.starts_with("DPT-")) {
        rest = text.substr(4);
    } else {
        return -1;
    }
    int value = -1;
    // The whole rest must be one number of at most four characters, else -1.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return error == std::errc() && end == rest.data() + rest.size() && rest.size() <= 4 ? value
                                                                                        : -1;
}

} // namespace

KnxDatapointReading ReadKnxDatapoint(std::string_view text) {
    KnxDatapointReading reading;
    // With no comma, rfind gives npos and npos + 1 wraps to 0, so the whole text is read; of
    // "DPT-1,DPST-1-1" only "DPST-1-1" is.
    const std::string_view own = Trimmed(text.substr(text.rfind(',') + 1));
    if (own.empty()) {
        reading.missing = true;
        reading.reason = "no datapoint type: the type is left empty";
        return reading;
    }
    const int mainType = MainType(own);
    const std::string shown = ShortenForDisplay(own, MaxQuotedValueBytes);
    if (mainType < 0) {
        reading.reason = "\"" + shown + "\" is not a KNX datapoint type";
        return reading;
    }
    for (const MainTypeLabel& entry : MainTypeLabels) {
        if (entry.mainType == mainType) {
            reading.label = VocabularyLabel(ColType, entry.label);
            return reading;
        }
    }
    reading.reason = "the datapoint type " + shown +
                     " is not one the gateway converts (main types " + "1, 5, 6, 7, 8 and 9 are)";
    return reading;
}
