#pragma once
// The error texts by code, as the program's string table holds them, blanks included: what the
// shipped table and the error report must both give.

namespace errortest {

inline constexpr const char* kErrorTexts[] = {
    "No problem.",
    "Internal error",
    "Unable to load Data Worksheet DLL.",
    "Unable to open file.",
    "Unable to load a DLL.",
    "Canceled at your request.",
    "Fatal error",
    "Warning",
    "End of file",
    "Operation pending",
    "Invalid data",
    "A memory-related error has occurred.  Close one or more applications and try again.",
    "Try a different test.",
    "A numeric failure has occurred.",
    "An internal error has occurred.",
};

} // namespace errortest
