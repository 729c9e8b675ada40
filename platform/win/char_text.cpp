#include "platform/win/char_text.h"

#include <QChar>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr char32_t kLoneByteBase = 0xDC00;
constexpr std::uintptr_t kCharacterFormLimit = 0x10000;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at p, reading at most avail bytes; 1 for a byte that
// starts none.
std::size_t SequenceLength(const unsigned char* p, std::size_t avail) {
    if (avail == 0) {
        return 0;
    }
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0; // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F; // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F; // nothing above U+10FFFF
        }
    } else {
        return 1;
    }
    if (avail < length || p[1] < low || p[1] > high) {
        return 1;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(p[i])) {
            return 1;
        }
    }
    return length;
}

char32_t Decode(const unsigned char* p, std::size_t length) {
    switch (length) {
    case 1:
        return p[0] < 0x80 ? p[0] : kLoneByteBase + p[0];
    case 2:
        return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
        return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    default:
        return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
               (p[3] & 0x3F);
    }
}

std::size_t EncodedLength(char32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

void Encode(char32_t cp, unsigned char* out) {
    switch (EncodedLength(cp)) {
    case 1:
        out[0] = static_cast<unsigned char>(cp);
        break;
    case 2:
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        break;
    case 3:
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        break;
    default:
        out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        break;
    }
}

bool IsCodePoint(char32_t value) {
    return value < 0x110000 && !(value >= 0xD800 && value <= 0xDFFF);
}

using CaseMap = char32_t (*)(char32_t);

// Maps every whole character of the first length bytes whose other case has the same length.
void MapInPlace(char* text, std::size_t length, CaseMap map) {
    auto* p = reinterpret_cast<unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        const std::size_t n = SequenceLength(p + i, length - i);
        const char32_t value = Decode(p + i, n);
        if (n > 1 || value < 0x80) {
            const char32_t mapped = map(value);
            if (mapped != value && EncodedLength(mapped) == n) {
                Encode(mapped, p + i);
            }
        }
        i += n;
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
    // A terminated text stops every sequence at its terminator, so no bound is needed.
    return SequenceLength(reinterpret_cast<const unsigned char*>(text),
                          std::numeric_limits<std::size_t>::max());
}

char32_t win::CharacterValue(const char* text) {
    const std::size_t n = CharacterLength(text);
    return n == 0 ? 0 : Decode(reinterpret_cast<const unsigned char*>(text), n);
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
    // The nearest byte that is not a continuation byte starts the character when its sequence
    // reaches current; otherwise the byte before current is a character of its own.
    LPCSTR lead = current - 1;
    while (lead > start && current - lead < 4 && IsContinuation(static_cast<unsigned char>(*lead))) {
        --lead;
    }
    if (!IsContinuation(static_cast<unsigned char>(*lead))) {
        const std::size_t n = SequenceLength(reinterpret_cast<const unsigned char*>(lead),
                                             static_cast<std::size_t>(current - lead));
        if (n == static_cast<std::size_t>(current - lead)) {
            return const_cast<LPSTR>(lead);
        }
    }
    return const_cast<LPSTR>(current - 1);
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
