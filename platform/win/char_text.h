#pragma once
// Character steps and letter case over the program's 8-bit texts, which are UTF-8.
//
// A character is one UTF-8 sequence. A byte that does not start a well-formed sequence (a
// stray continuation byte, a cut or overlong sequence, a surrogate) is a character of its
// own, one byte long, so a walk never stalls and never skips the terminator. Letter case is
// the platform's (Qt's) simple per-character mapping; changing the case of a text in place
// never changes its length in bytes: a character whose other case takes a different number of
// bytes keeps its case.

#include "platform/win/wintypes.h"

#include <cstddef>

// The next character of text: text itself at the terminator.
LPSTR CharNext(LPCSTR text);
// The character before current, but never before start: start when current is start.
LPSTR CharPrev(LPCSTR start, LPCSTR current);

// A pointer whose value is below 0x10000 is one character, a code point (for the ASCII letters
// that is the character's byte): the result is that character in lower (upper) case, in the same
// form. Any other pointer is a text, changed in place and returned.
LPSTR CharLower(LPSTR textOrCharacter);
LPSTR CharUpper(LPSTR textOrCharacter);
// The first length bytes of a buffer changed in place (a character cut by the end stays as it
// is); answers length.
DWORD CharLowerBuff(LPSTR text, DWORD length);
DWORD CharUpperBuff(LPSTR text, DWORD length);

inline LPSTR CharNextA(LPCSTR text) {
    return CharNext(text);
}
inline LPSTR CharLowerA(LPSTR textOrCharacter) {
    return CharLower(textOrCharacter);
}

namespace win {

// The number of bytes of the character at text (0 at the terminator).
std::size_t CharacterLength(const char* text);

// The value of the character at text: its code point, or for a byte that is a character of its
// own, 0xDC00 plus the byte (a value no well-formed character has, so such a byte equals only
// itself). 0 at the terminator.
char32_t CharacterValue(const char* text);

// A code point in lower and upper case (the platform's simple mapping); other values as they are.
char32_t LowerCharacter(char32_t value);
char32_t UpperCharacter(char32_t value);

} // namespace win
