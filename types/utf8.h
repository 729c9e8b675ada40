#pragma once
// UTF-8 checks, decoding and encoding, the one rule set for text everywhere in the program.
// Invalid input is read byte by byte: a byte that does not start a well-formed sequence (an
// overlong form, a surrogate, a code point above U+10FFFF, a truncated sequence or a stray
// continuation byte) decodes as U+FFFD and advances one byte, so every byte that is not a
// continuation byte starts a character.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One decoded character: its code point and the number of bytes it takes.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates, code points above
// U+10FFFF or truncated sequences).
bool IsValidUtf8(std::string_view text);

// The character starting at byte at; U+FFFD of length 1 for a byte that starts no well-formed
// sequence, length 0 at or past the end.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Appends one code point as UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// UTF-8 as UTF-16 code units, each byte that starts no well-formed sequence as U+FFFD.
std::u16string Utf8ToUtf16Units(std::string_view text);
// The number of characters in text, each invalid byte counting as one.
std::size_t CountUtf8CodePoints(std::string_view text);

// The length of the longest prefix of text that is at most maxBytes long and does not cut a
// well-formed sequence.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);

// The length in bytes of the first count characters of text (all of it when it has fewer).
std::size_t Utf8CodePointsLength(std::string_view text, std::size_t count);
