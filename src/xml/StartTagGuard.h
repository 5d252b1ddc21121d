#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A scan of XML bytes, cheap and linear, that finds the start tags whose cost in libxml2
// grows faster than their size: libxml2 compares each attribute (and each namespace
// declaration) of a tag with every earlier one. Comments, CDATA sections, processing
// instructions and quoted attribute values are stepped over. Fed piece by piece.
// No tag holds a '<', so most tags are judged by the stretch up to the next '<': its
// length and its count of '=', found 64 bytes at a time. Only a stretch that does not
// tell is read byte for byte, so that the scan costs little beside the parse it guards.
class StartTagGuard {
  public:
    static constexpr std::size_t MaxStartTagBytes = 64 * 1024;
    static constexpr int MaxAttributes = 256; // namespace declarations included

    // False once a start tag has passed a bound; it stays false.
    bool Feed(const char* data, std::size_t size);
    bool WithinBounds() const { return withinBounds_; }

    // Which bound a refused tag passed, and where it starts: the offset of its '<' in all
    // the text fed, so that a reader can name its line.
    enum class Refusal { None, TooLong, TooManyAttributes };
    Refusal Refused() const { return refusal_; }
    std::uint64_t RefusedTagOffset() const { return tagOffset_; }

  private:
    enum class State { Text, Open, StartTag, Quoted, Bang, Comment, CData, Instruction, Markup };

    // The byte-wise path, for what follows a '<' at the end of a piece, and for comments,
    // sections, instructions and declarations.
    void Step(char c);
    // The fast paths: each takes the bytes it can from [at, end) and says where it stopped.
    const char* ScanText(const char* at, const char* end);
    // Hands the markup that less opens to the byte-wise path.
    const char* ReadFrom(const char* less, const char* end);
    const char* ScanStartTag(const char* at, const char* end);
    const char* ScanQuoted(const char* at, const char* end);
    void Refuse(Refusal why);
    // Where the tag's room ends, or end.
    const char* Room(const char* at, const char* end) const;
    // True at the '>' after two of doubled: the end of a comment or a CDATA section.
    bool EndsDoubled(char c, char doubled);

    State state_ = State::Text;
    char quote_ = 0;
    std::size_t tagBytes_ = 0;
    int attributes_ = 0;
    std::string opener_;      // what followed "<!" so far, up to 7 bytes
    std::size_t matched_ = 0; // how much of a closer ("-->", "]]>", "?>") has been seen
    bool withinBounds_ = true;
    Refusal refusal_ = Refusal::None;
    std::uint64_t fed_ = 0;       // bytes fed before the present piece
    const char* piece_ = nullptr; // the present piece
    std::uint64_t tagOffset_ = 0; // of the '<' of the tag being read byte for byte
};
