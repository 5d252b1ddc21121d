#pragma once

#include <string>
#include <string_view>

// The text of a file written by another program, as UTF-8. A byte order mark or bytes
// that are valid UTF-8 are taken as UTF-8 (the mark dropped); anything else is read as
// Windows-1252, the code page of the files that are not. Bytes that stand for no
// character become U+FFFD, so the result is always valid UTF-8.
std::string DecodeForeignText(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);
