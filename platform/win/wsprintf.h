#pragma once
// wsprintfA and wvsprintfA: the window system's small printf, which many texts of the program
// are formatted with. Qt-free.
//
// A conversion reads %[-][#][0][width][.precision][h|l]type:
//   d i   a signed int            u   an unsigned int        x X   an unsigned int in hexadecimal
//   c     one character           s   a text (null shows "(null)")        %%   a percent sign
// "-" aligns left in the width, "0" pads numbers with zeros, "#" puts 0x or 0X before a non-zero
// hexadecimal number. The precision is the least number of digits of a number and the most
// bytes taken from a text (cut on a character boundary). "l" changes nothing: a long is 32
// bits here as on the system the texts were written for, so %ld and %lu read an int; "h"
// reads a short. There is no floating point. Any other character after "%" is copied as it
// stands, without taking an argument.
//
// The output is cut at WSPRINTF_MAX - 1 bytes, on a character boundary, and terminated, so
// a buffer of WSPRINTF_MAX bytes is never overrun.

#include "platform/win/wintypes.h"

#include <cstdarg>
#include <cstddef>
#include <string>

// The most bytes the two functions write, terminator included.
constexpr std::size_t WSPRINTF_MAX = 1024;

// Formats into a buffer of at least WSPRINTF_MAX bytes; answers the bytes written without the
// terminator. A null buffer answers 0; a null format gives an empty text.
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
inline int wvsprintf(LPSTR buffer, LPCSTR format, va_list args) {
    return wvsprintfA(buffer, format, args);
}

namespace win {

// The same formatting as a string of at most `limit` bytes, cut on a character boundary.
std::string FormatWindowsText(const char* format, va_list args, std::size_t limit = WSPRINTF_MAX - 1);

} // namespace win
