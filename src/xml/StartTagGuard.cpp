#include "StartTagGuard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// What follows "<!" to open a comment or a CDATA section.
constexpr std::string_view CommentOpen = "--";
constexpr std::string_view CDataOpen = "[CDATA[";

} // namespace

bool StartTagGuard::EndsDoubled(char c, char doubled) {
    if (c == doubled) {
        matched_ = std::min<std::size_t>(matched_ + 1, 2);
        return false;
    }
    const bool ends = c == '>' && matched_ == 2;
    matched_ = 0;
    return ends;
}

namespace {

// The bytes of a start tag outside quotes that change what the scan counts.
constexpr std::array<bool, 256> StartTagSigns = [] {
    std::array<bool, 256> signs{};
    for (const unsigned char c : {'"', '\'', '=', '>'}) {
        signs[c] = true;
    }
    return signs;
}();

const char* SkipTo(const char* at, const char* end, char wanted) {
    const void* found = std::memchr(at, wanted, static_cast<std::size_t>(end - at));
    return found ? static_cast<const char*>(found) : end;
}

// The first sign of a start tag in [at, stop), or stop; bytes up to end may be read.
const char* FindStartTagSign(const char* at, const char* stop, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: most tags are read in one or two steps.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i apostrophe = _mm_set1_epi8('\'');
    const __m128i equals = _mm_set1_epi8('=');
    const __m128i closer = _mm_set1_epi8('>');
    for (; at < stop && end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, apostrophe)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, equals), _mm_cmpeq_epi8(bytes, closer)));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0) {
            return std::min(stop, at + std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
    at = std::min(at, stop);
#else
    (void)end;
#endif
    while (at < stop && !StartTagSigns[static_cast<unsigned char>(*at)]) {
        ++at;
    }
    return at;
}

// One bit per byte of the 64 bytes from a block, for each kind of byte the screen needs.
struct ChunkMasks {
    std::uint64_t less = 0;   // '<'
    std::uint64_t equals = 0; // '='
    std::uint64_t opener = 0; // '!' or '?', which after a '<' open what Step reads
};

ChunkMasks MasksOf(const char* block) {
    ChunkMasks masks;
#if defined(__SSE2__)
    const __m128i less = _mm_set1_epi8('<');
    const __m128i equals = _mm_set1_epi8('=');
    const __m128i bang = _mm_set1_epi8('!');
    const __m128i question = _mm_set1_epi8('?');
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        // The bytes that hit, as this part's 16 bits of the block's mask.
        const auto bits = [part](__m128i hits) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)))
                   << (16 * part);
        };
        masks.less |= bits(_mm_cmpeq_epi8(bytes, less));
        masks.equals |= bits(_mm_cmpeq_epi8(bytes, equals));
        masks.opener |=
            bits(_mm_or_si128(_mm_cmpeq_epi8(bytes, bang), _mm_cmpeq_epi8(bytes, question)));
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        masks.less |= block[i] == '<' ? bit : 0;
        masks.equals |= block[i] == '=' ? bit : 0;
        masks.opener |= block[i] == '!' || block[i] == '?' ? bit : 0;
    }
#endif
    return masks;
}

// The bits of mask below bit.
std::uint64_t Below(std::uint64_t mask, int bit) {
    return mask & ((std::uint64_t{1} << bit) - 1);
}

std::size_t Count(std::uint64_t mask) {
    return mask == 0 ? 0 : static_cast<std::size_t>(std::popcount(mask)); // mostly none
}

} // namespace

bool StartTagGuard::Feed(const char* data, std::size_t size) {
    const char* at = data;
    const char* const end = data + size;
    piece_ = data;
    while (at < end && withinBounds_) {
        switch (state_) {
        case State::Text:
            at = ScanText(at, end);
            break;
        case State::Open: // a '<' ended the last piece
            Step(*at++);
            break;
        case State::StartTag:
            at = ScanStartTag(at, end);
            break;
        case State::Quoted:
            at = ScanQuoted(at, end);
            break;
        default: // comments, sections, instructions and declarations
            Step(*at++);
            break;
        }
    }
    fed_ += size;
    return withinBounds_;
}

const char* StartTagGuard::ScanText(const char* at, const char* end) {
    // No tag holds a '<' (not even in a quoted value), so every start tag lies within the
    // stretch from its '<' to the next one. A stretch of at most MaxStartTagBytes bytes and
    // MaxAttributes '=' holds no tag past a bound, whatever it is: most stretches are
    // judged so, 64 bytes at a time, without looking at their bytes one by one. A stretch
    // that does not pass, the last one of a piece, and what follows "<!" or "<?" (which
    // may hold a '<') are read byte for byte from their '<'.
    const char* stretch = SkipTo(at, end, '<');
    if (stretch == end || end - stretch < 2 || stretch[1] == '!' || stretch[1] == '?') {
        return ReadFrom(stretch, end);
    }
    std::size_t equals = 0; // in the stretch so far
    const char* block = stretch + 1;
    // A block's last '<' is followed by its 65th byte, so that must be there too.
    while (end - block > 64) {
        const ChunkMasks masks = MasksOf(block);
        const bool nextOpens = block[64] == '!' || block[64] == '?';
        const std::uint64_t opens =
            masks.less & ((masks.opener >> 1) | (nextOpens ? std::uint64_t{1} << 63 : 0));
        if (masks.less == 0) {
            equals += Count(masks.equals);
            if (block + 64 - stretch > static_cast<std::ptrdiff_t>(MaxStartTagBytes) ||
                equals > static_cast<std::size_t>(MaxAttributes)) {
                return ReadFrom(stretch, end);
            }
            block += 64;
            continue;
        }
        // The stretch that ends at the block's first '<'; those between its '<'s are
        // shorter than 64 bytes and pass.
        const int first = std::countr_zero(masks.less);
        equals += Count(Below(masks.equals, first));
        if (block + first - stretch > static_cast<std::ptrdiff_t>(MaxStartTagBytes) ||
            equals > static_cast<std::size_t>(MaxAttributes)) {
            return ReadFrom(stretch, end);
        }
        if (opens != 0) {
            return ReadFrom(block + std::countr_zero(opens), end);
        }
        const int last = 63 - std::countl_zero(masks.less);
        stretch = block + last;
        equals = last == 63 ? 0 : Count(masks.equals >> (last + 1));
        block += 64;
    }
    return ReadFrom(stretch, end);
}

const char* StartTagGuard::ReadFrom(const char* less, const char* end) {
    if (less == end) {
        return end; // no '<' is left in the piece: it is text to its end
    }
    state_ = State::Open;
    tagOffset_ = fed_ + static_cast<std::uint64_t>(less - piece_);
    return less + 1;
}

void StartTagGuard::Refuse(Refusal why) {
    withinBounds_ = false;
    refusal_ = why;
}

const char* StartTagGuard::Room(const char* at, const char* end) const {
    return at +
           std::min<std::size_t>(static_cast<std::size_t>(end - at), MaxStartTagBytes - tagBytes_);
}

const char* StartTagGuard::ScanStartTag(const char* at, const char* end) {
    while (at < end) {
        // A run of plain bytes, as far as the tag's room goes.
        const char* const stop = Room(at, end);
        const char* const sign = FindStartTagSign(at, stop, end);
        tagBytes_ += static_cast<std::size_t>(sign - at);
        if (sign == stop) {
            // Stopped before the end of the piece: the tag's room is spent, a byte follows.
            if (stop != end) {
                Refuse(Refusal::TooLong);
            }
            return stop;
        }
        ++tagBytes_;
        at = sign + 1;
        switch (*sign) {
        case '>':
            state_ = State::Text;
            return at;
        case '=':
            if (++attributes_ > MaxAttributes) {
                Refuse(Refusal::TooManyAttributes);
                return at;
            }
            break;
        default: // a quote
            state_ = State::Quoted;
            quote_ = *sign;
            return at;
        }
    }
    return at;
}

const char* StartTagGuard::ScanQuoted(const char* at, const char* end) {
    const char* const stop = Room(at, end);
    const char* const closer = SkipTo(at, stop, quote_);
    tagBytes_ += static_cast<std::size_t>(closer - at);
    if (closer == stop) {
        if (stop != end) { // as in ScanStartTag
            Refuse(Refusal::TooLong);
        }
        return stop;
    }
    ++tagBytes_;
    state_ = State::StartTag;
    return closer + 1;
}

void StartTagGuard::Step(char c) {
    switch (state_) {
    case State::Markup: // a declaration, which the parser refuses anyway
        if (c == '>') {
            state_ = State::Text;
        }
        return;
    case State::Open:
        if (c == '!') {
            state_ = State::Bang;
            opener_.clear();
        } else if (c == '?') {
            state_ = State::Instruction;
            matched_ = 0;
        } else if (c == '/') {
            state_ = State::Text; // an end tag: no '<' and no attributes in it
        } else {
            state_ = State::StartTag;
            tagBytes_ = 2;
            attributes_ = 0;
        }
        return;
    case State::Bang: {
        // "<!--" opens a comment, "<![CDATA[" a section; anything else (a DOCTYPE) is
        // markup up to its '>', which the parser refuses anyway.
        opener_ += c;
        const std::string_view seen = opener_;
        if (seen == CommentOpen || seen == CDataOpen) {
            state_ = seen == CommentOpen ? State::Comment : State::CData;
            matched_ = 0;
        } else if (!CommentOpen.starts_with(seen) && !CDataOpen.starts_with(seen)) {
            state_ = c == '>' ? State::Text : State::Markup;
        }
        return;
    }
    case State::Comment:
        if (EndsDoubled(c, '-')) { // "-->"
            state_ = State::Text;
        }
        return;
    case State::CData:
        if (EndsDoubled(c, ']')) { // "]]>"
            state_ = State::Text;
        }
        return;
    case State::Instruction: // up to "?>"
        if (c == '>' && matched_ == 1) {
            state_ = State::Text;
        }
        matched_ = c == '?' ? 1 : 0;
        return;
    case State::Text:
    case State::StartTag:
    case State::Quoted:
        // Feed reads these on its fast paths.
        return;
    }
}
