#pragma once
// Single- and double-byte Windows code pages, through the C library's iconv, and the OEM
// conversions of the system: the OEM code page is 437, the ANSI one Windows-1252.

#include "platform/win/wintypes.h"

#include <string>
#include <string_view>

constexpr UINT CP_OEM_US = 437;
constexpr UINT CP_WINDOWS_1252 = 1252;

namespace win {

// Whether the C library can convert from and to the code page.
bool CodePageKnown(UINT codePage);

// Bytes in the code page as UTF-8. An unknown code page is taken as Windows-1252; a byte
// sequence the code page does not define becomes U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, UINT codePage);

// UTF-8 text as bytes in the code page; a character it cannot show becomes "?". An unknown
// code page is taken as Windows-1252.
std::string Utf8ToCodePage(std::string_view text, UINT codePage);

} // namespace win

// In place, same length: OEM (437) bytes as Windows-1252 and back. A character that the
// other code page lacks becomes "?".
BOOL OemToCharBuff(LPCSTR source, LPSTR destination, DWORD length);
BOOL CharToOemBuff(LPCSTR source, LPSTR destination, DWORD length);
