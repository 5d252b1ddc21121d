#pragma once

#include <string>
#include <string_view>

// A group address as the KNX project tool writes it, read into this program's form.
struct KnxAddressReading {
    bool ok = false;
    std::string address; // "line/group/field" when ok
    std::string reason;  // why not, when not ok (a sentence without a final full stop)
};

// Reads three-level "1/2/3", two-level "1/515" or free-level "2563" addresses. Each is a
// 16-bit number (main × 2048 + middle × 256 + sub) and is turned into three levels
// through it. Addresses beyond the tool's own range, or beyond this gateway's narrower
// one (line 0 to 15, field 1 to 255), are refused with the reason, never wrapped.
KnxAddressReading ReadKnxGroupAddress(std::string_view text);

// True for the rows of main and middle groups in an export: "1/-/-", "1/2/-".
bool IsKnxGroupRange(std::string_view text);
