#include "platform/win/char_text.h"

#include "types/utf8.h"

#include <QChar>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr char32_t kLoneByteBase = 0xDC00;
constexpr std::uintptr_t kCharacterFormLimit = 0x10000;

// The character at p, reading at most avail bytes; a byte that starts no well-formed sequence
// is a character of its own, valued kLoneByteBase + the byte.
Utf8Char CharacterAt(const char* p, std::size_t avail) {
    Utf8Char c = DecodeUtf8(std::string_view(p, avail), 0);
    const auto lead = static_cast<unsigned char>(*p);
    if (c.length == 1 && lead >= 0x80) {
        c.codePoint = kLoneByteBase + lead;
    }
    return c;
}

bool IsCodePoint(char32_t value) {
    return value < 0x110000 && !(value >= 0xD800 && value <= 0xDFFF);
}

using CaseMap = char32_t (*)(char32_t);

// Maps every whole character of the first length bytes whose other case has the same length.
void MapInPlace(char* text, std::size_t length, CaseMap map) {
    std::size_t i = 0;
    while (i < length) {
        const Utf8Char c = CharacterAt(text + i, length - i);
        if (c.length > 1 || c.codePoint < 0x80) {
            const char32_t mapped = map(c.codePoint);
            std::string encoded;
            AppendUtf8(encoded, mapped);
            if (mapped != c.codePoint && encoded.size() == c.length) {
                std::memcpy(text + i, encoded.data(), c.length);
            }
        }
        i += c.length;
    }
}

LPSTR MapTextOrCharacter(LPSTR textOrCharacter, CaseMap map) {
    const auto value = reinterpret_cast<std::uintptr_t>(textOrCharacter);
    if (value < kCharacterFormLimit) {
        const char32_t mapped = map(static_cast<char32_t>(value));
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(
            mapped < kCharacterFormLimit ? mapped : static_cast<char32_t>(value)));
    }
    MapInPlace(textOrCharacter, std::strlen(textOrCharacter), map);
    return textOrCharacter;
}

} // namespace

std::size_t win::CharacterLength(const char* text) {
    if (text == nullptr || *text == '\0') {
        return 0;
    }
    // A sequence is at most four bytes and stops at the terminator.
    return CharacterAt(text, strnlen(text, 4)).length;
}

char32_t win::CharacterValue(const char* text) {
    if (text == nullptr || *text == '\0') {
        return 0;
    }
    return CharacterAt(text, strnlen(text, 4)).codePoint;
}

char32_t win::LowerCharacter(char32_t value) {
    return IsCodePoint(value) ? QChar::toLower(value) : value;
}

char32_t win::UpperCharacter(char32_t value) {
    return IsCodePoint(value) ? QChar::toUpper(value) : value;
}

LPSTR CharNext(LPCSTR text) {
    return const_cast<LPSTR>(text + win::CharacterLength(text));
}

LPSTR CharPrev(LPCSTR start, LPCSTR current) {
    if (start == nullptr || current == nullptr || current <= start) {
        return const_cast<LPSTR>(start);
    }
    // The last character before current starts where the text without its last byte would
    // be cut.
    const auto length = static_cast<std::size_t>(current - start);
    return const_cast<LPSTR>(start + Utf8PrefixLength(std::string_view(start, length), length - 1));
}

LPSTR CharLower(LPSTR textOrCharacter) {
    return MapTextOrCharacter(textOrCharacter, win::LowerCharacter);
}

LPSTR CharUpper(LPSTR textOrCharacter) {
    return MapTextOrCharacter(textOrCharacter, win::UpperCharacter);
}

DWORD CharLowerBuff(LPSTR text, DWORD length) {
    if (text != nullptr) {
        MapInPlace(text, length, win::LowerCharacter);
    }
    return length;
}

DWORD CharUpperBuff(LPSTR text, DWORD length) {
    if (text != nullptr) {
        MapInPlace(text, length, win::UpperCharacter);
    }
    return length;
}
