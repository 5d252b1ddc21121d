/*
 * Reads a group address in any of the tool's three forms into this program's line/group/field
 * text. RawAddress splits the text at slashes, reads each part as a number, and combines one, two
 * or three of them into one 16-bit number under the tool's bounds. ReadKnxGroupAddress splits that
 * number into three levels again and holds the result to this program's own address check, whose
 * description of a fault becomes the reason.
 */
#include "KnxGroupAddress.h"

#include "model/GroupAddress.h"
#include "services/DisplayText.h"
#include "services/TabrixError.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr unsigned MaxRawAddress = 0xFFFF;

// Whole numbers of at most five digits, nothing else.
std::optional<unsigned> ReadNumber(std::string_view text) {
    unsigned value = 0;
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> SplitAtSlashes(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // At most four parts are taken, and a fourth already means too many levels: "1/2/3/4/5" stops
    // at "4" and is refused. An empty part, as in "1//3" or at the end of "1/2/", fails
    // ReadNumber.
    while (parts.size() < 4) {
        const std::size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// The 16-bit number of the address, or nothing when it is none of the tool's forms.
std::optional<unsigned> RawAddress(std::string_view text) {
    const std::vector<std::string_view> parts = SplitAtSlashes(text);
    std::vector<unsigned> numbers;
    for (const std::string_view part : parts) {
        const auto number = ReadNumber(part);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    switch (numbers.size()) {
    case 1:
        return numbers[0] <= MaxRawAddress ? std::optional(numbers[0]) : std::nullopt;
    case 2:
        // "1/515" gives 1 × 2048 + 515 = 2563, as does three-level "1/2/3" with 2048 + 512 + 3.
        if (numbers[0] > 31 || numbers[1] > 2047) {
            return std::nullopt;
        }
        return numbers[0] * 2048 + numbers[1];
    case 3:
        if (numbers[0] > 31 || numbers[1] > 7 || numbers[2] > 255) {
            return std::nullopt;
        }
        return numbers[0] * 2048 + numbers[1] * 256 + numbers[2];
    default:
        return std::nullopt;
    }
}

} // namespace

KnxAddressReading ReadKnxGroupAddress(std::string_view text) {
    KnxAddressReading reading;
    const auto raw = RawAddress(text);
    if (!raw) {
        reading.reason =
            "\"" + ShortenForDisplay(text, MaxQuotedValueBytes) + "\" is not a KNX group address";
        return reading;
    }
    // 2563 splits into 2563 >> 11 = 1, (2563 >> 8) & 7 = 2 and 2563 & 255 = 3.
    const std::string threeLevel = FormatGroupAddress({*raw >> 11, (*raw >> 8) & 7u, *raw & 0xFFu});
    const AddressCheck check = CheckGroupAddress(threeLevel);
    if (check.fault != AddressFault::None) {
        reading.reason = DescribeAddressFault(threeLevel, check);
        // A text written in another form, such as "2563", is named before the reason.
        if (threeLevel != text) {
            reading.reason = std::string(text) + " is " + reading.reason;
        }
        return reading;
    }
    reading.ok = true;
    reading.address = threeLevel;
    return reading;
}

bool IsKnxGroupRange(std::string_view text) {
    return text.ends_with("/-");
}
