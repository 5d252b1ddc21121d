#pragma once

#include <string>
#include <string_view>

// A datapoint type as the KNX project tool writes it, read into a label of the type list.
struct KnxDatapointReading {
    const char* label = nullptr; // the type list's label, or nullptr
    bool missing = false;        // the export gives no type
    std::string reason;          // why there is no label
};

// Reads "DPST-9-1" (main and sub type), "DPT-9" (main type only) or an empty text. Main
// types 1, 5, 6, 7, 8 and 9 have a label; any other is reported as unsupported. Of a
// list of several ("DPT-1,DPST-1-1") the last is the address's own.
KnxDatapointReading ReadKnxDatapoint(std::string_view text);
