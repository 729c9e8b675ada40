#pragma once
// Text routines that walk texts character by character (CharNextA), so a search never
// matches inside a character of several bytes and an edit never splits one.
//
// Texts are UTF-8 and zero-terminated; a null text reads as the empty text. Buffer sizes are
// in bytes, terminator included.

#include "platform/win/wintypes.h"

#include <cstddef>

// Compares at most count characters, each lowered as CharLowerA lowers a character, as
// unsigned values; stops after a terminator that both share. -1, 0 or 1 as CompareBytes.
int CompareTextNoCase(const char* first, const char* second, std::size_t count);

// The first (last) character of text that is the one-byte character `character` (compared as
// the byte's sign-extended value, as a char converts to int); null when there is none or the
// text is empty. A character of several bytes never matches.
const char* FindCharDBCS(const char* text, int character);
char* FindCharDBCS(char* text, int character);
const char* FindLastCharDBCS(const char* text, int character);
char* FindLastCharDBCS(char* text, int character);

// The first position, at a character boundary, where searched occurs in text; null when it
// does not occur or either text is empty.
const char* FindText(const char* text, const char* searched);
char* FindText(char* text, const char* searched);

// Removes the first count characters in place when the text is longer than that, otherwise
// empties it; answers text.
char* DeleteLeadingChars(char* text, int count);

// Shifts the text right and copies inserted in front of it, as much of inserted as fits the
// buffer of size bytes, cut on a character boundary; the text itself is never cut. Answers the
// number of bytes inserted: 0 when no room is left (or the text is not terminated inside the
// buffer), and then nothing changes.
int InsertTextAtFront(char* text, const char* inserted, int size);
// The same with count copies of the one-byte character `character`.
int InsertCharsAtFront(char* text, int character, int count, int size);
