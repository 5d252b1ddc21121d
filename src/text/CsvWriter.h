#pragma once

#include <string>
#include <string_view>

// Appends one field as RFC 4180 writes it: in double quotes, its quotes doubled, when it
// holds the separator, a quote or a line break; as it stands otherwise.
void AppendCsvField(std::string& out, std::string_view field, char separator);
