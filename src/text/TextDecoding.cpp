/*
 * Turns bytes of unknown encoding into UTF-8. A leading byte order mark forces UTF-8 decoding,
 * with U+FFFD for each bad byte. Text that is entirely well-formed UTF-8 passes unchanged, and
 * anything else is read as Windows-1252. SequenceLength is the validity check that IsValidUtf8 and
 * DecodeUtf8Replacing share, and AppendUtf8 encodes every character the two decoders produce.
 */
#include "TextDecoding.h"

#include <cstdint>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Windows-1252's characters for the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes one code point as one to four bytes, chosen by its range. For example, U+00E9, below
// 0x800, becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at the start of bytes, or 0.
std::size_t SequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    // low and high bound only the second byte. The lead bytes E0, ED, F0 and F4 narrow that range,
    // which is where overlong forms, surrogates and code points above U+10FFFF are excluded.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size check comes before any byte past the lead is read, so a sequence cut off at the end
    // of the text is rejected without reading past it.
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string DecodeUtf8Replacing(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0) {
            AppendUtf8(out, ReplacementCharacter);
            // Only the lead byte is dropped, so a bad byte costs one U+FFFD and decoding picks up
            // again at the next byte.
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

std::string DecodeCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char b : bytes) {
        const auto byte = static_cast<std::uint8_t>(b);
        if (byte >= 0x80 && byte <= 0x9F) {
            const char16_t c = Cp1252High[byte - 0x80];
            AppendUtf8(out, c ? c : ReplacementCharacter);
        } else {
            // Bytes outside 0x80..0x9F equal their code points in this code page, so 0xE9 becomes
            // U+00E9.
            AppendUtf8(out, byte);
        }
    }
    return out;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string DecodeForeignText(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark)) {
        return DecodeUtf8Replacing(bytes.substr(ByteOrderMark.size()));
    }
    return IsValidUtf8(bytes) ? std::string(bytes) : DecodeCp1252(bytes);
}
