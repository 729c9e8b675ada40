#pragma once
// Text conversions shared by the platform layer: text is UTF-8 everywhere (types/utf8.h); a
// string read from a file that is not valid UTF-8 is taken as Windows-1252.

#include "types/case_fold.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined keep their
// code points (U+0081, U+008D, U+008F, U+0090, U+009D).
std::string Cp1252ToUtf8(std::string_view bytes);

// Text as Windows-1252 bytes, for formats that other programs read in that code page; a
// character the code page cannot show becomes "?". Text that is not valid UTF-8 is first
// taken as Windows-1252 (DecodeStoredText), so its bytes come back unchanged.
std::string Utf8ToCp1252(std::string_view text);

// The text itself when it is valid UTF-8, else its Windows-1252 reading.
std::string DecodeStoredText(std::string_view bytes);

// Case-blind comparison of names (types/case_fold.h), here as well for the platform's callers.
using ::FoldCase;

// Copies text into a buffer of size bytes, cut on a character boundary, zero-terminated.
// Returns the number of bytes copied (without the terminator); nothing is written when size is 0.
std::size_t CopyTextCut(std::string_view text, char* buffer, std::size_t size);

} // namespace win
