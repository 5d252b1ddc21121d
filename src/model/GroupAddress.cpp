/*
 * Reads, checks, describes, formats and steps KNX group addresses of three numbers.
 * CheckGroupAddress reads up to three numbers joined by '/' with ScanUnsigned and reports the
 * first check that fails. ParseGroupAddress and DescribeAddressFault both work from that one
 * AddressCheck: the first turns a fault into a thrown TabrixError, the second into a sentence for
 * the user. FormatGroupAddress writes the numbers back with to_chars, and NextGroupAddress counts
 * up the field first, then the group, then the line.
 */
#include "GroupAddress.h"

#include "services/TabrixError.h"

#include <charconv>
#include <limits>
#include <optional>

namespace {

// The six characters that isspace accepts in the C locale, so blanks before a number are skipped
// as sscanf skips them.
bool IsScanfSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One "%u" conversion: blanks, an optional sign, at least one digit. A minus negates
// modulo 2^32. Numbers beyond 32 bits saturate before the sign is applied, so they end
// in a value the range checks reject rather than in undefined behaviour.
std::optional<std::uint32_t> ScanUnsigned(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsScanfSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    constexpr std::uint64_t Limit = std::numeric_limits<std::uint32_t>::max();
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // value is at most Limit before each step, so value * 10 + 9 still fits in 64 bits;
        // "99999999999" ends at 4294967295.
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(text[pos] - '0'), Limit);
        ++pos;
    }
    auto result = static_cast<std::uint32_t>(value);
    // "-1" gives 4294967295, which is above every maximum and so fails the range checks; "-0"
    // gives 0.
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

// Used for the %d in messages, so a number read from "-1" is shown as -1 and not as 4294967295.
int AsSigned(std::uint32_t value) {
    return static_cast<int>(value);
}

} // namespace

AddressCheck CheckGroupAddress(std::string_view text) {
    std::uint32_t parts[3] = {};
    size_t pos = 0;
    int read = 0;
    // Reading stops at the first missing slash or number, and text after the third number is
    // ignored: "1/ 2/ 3x" passes, while "1 /2/3" stops after one number because the slash must
    // follow the digits at once.
    while (read < 3) {
        if (read > 0) {
            if (pos >= text.size() || text[pos] != '/') {
                break;
            }
            ++pos;
        }
        auto number = ScanUnsigned(text, pos);
        if (!number) {
            break;
        }
        parts[read++] = *number;
    }
    // Parts that were not read stay 0, so a Form fault still carries the numbers that were read.
    AddressCheck check{{parts[0], parts[1], parts[2]}, AddressFault::None};
    // The checks run in the order line, group, field, and only the first failure is kept; a field
    // of 0 is a Field fault.
    if (read < 3) {
        check.fault = AddressFault::Form;
    } else if (check.address.line > MaxLine) {
        check.fault = AddressFault::Line;
    } else if (check.address.group > MaxGroup) {
        check.fault = AddressFault::Group;
    } else if (check.address.field < 1 || check.address.field > MaxField) {
        check.fault = AddressFault::Field;
    }
    return check;
}

GroupAddress ParseGroupAddress(std::string_view text) {
    const AddressCheck check = CheckGroupAddress(text);
    switch (check.fault) {
    case AddressFault::None:
        return check.address;
    case AddressFault::Form:
        throw TabrixError(
            FormatMessage("Invalid string %s for Konnex Address", std::string(text).c_str()));
    case AddressFault::Line:
        throw TabrixError(
            FormatMessage("Invalid value %d for line address", AsSigned(check.address.line)));
    case AddressFault::Group:
        throw TabrixError(
            FormatMessage("Invalid value %d for group address", AsSigned(check.address.group)));
    case AddressFault::Field:
        // Field leaves the switch, so the throw after it also ends any path the switch does not
        // return or throw from.
        break;
    }
    throw TabrixError(
        FormatMessage("Invalid value %d for field address", AsSigned(check.address.field)));
}

std::string DescribeAddressFault(std::string_view text, const AddressCheck& check) {
    // In the words of the KNX project tool, which the users read all day.
    const std::string shown(text);
    switch (check.fault) {
    case AddressFault::None:
        return {};
    case AddressFault::Form:
        return FormatMessage("%s: a group address is written main group/middle group/sub-address, "
                             "such as 1/0/1",
                             shown.c_str());
    case AddressFault::Line:
        return FormatMessage("%s: the main group must be 0 to %u", shown.c_str(), MaxLine);
    case AddressFault::Group:
        return FormatMessage("%s: the middle group must be 0 to %u", shown.c_str(), MaxGroup);
    case AddressFault::Field:
        break;
    }
    // A Field fault is either 0 or above MaxField, and 0 gets its own sentence.
    if (check.address.field == 0) {
        return FormatMessage("%s: sub-address 0 is not supported by this gateway", shown.c_str());
    }
    return FormatMessage("%s: the sub-address must be 1 to %u", shown.c_str(), MaxField);
}

std::string FormatGroupAddress(const GroupAddress& address) {
    // "%u/%u/%u" without printf: every row of an opened file goes through here.
    std::string text; // an address in range fits the string's own room: no allocation
    const auto append = [&text](std::uint32_t value) {
        // Ten characters hold the largest 32-bit value, 4294967295, so to_chars always finds room.
        char digits[10];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    append(address.line);
    text += '/';
    append(address.group);
    text += '/';
    append(address.field);
    return text;
}

GroupAddress NextGroupAddress(const GroupAddress& address) {
    GroupAddress next = address;
    // The field wraps round to 1, never to 0: 3/7/255 is followed by 4/0/1, and 15/7/255 has no
    // successor.
    if (next.field < MaxField) {
        ++next.field;
        return next;
    }
    next.field = 1;
    if (next.group < MaxGroup) {
        ++next.group;
        return next;
    }
    next.group = 0;
    if (next.line < MaxLine) {
        ++next.line;
        return next;
    }
    throw TabrixError("Konnex Address space exhausted!");
}
