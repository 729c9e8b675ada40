/*
 * Decodes, checks, converts and measures UTF-8 text held in string views. DecodeUtf8 decides what
 * is well-formed, and the functions that walk or cut a text advance by the length it returns. That
 * length is at least 1 inside the text, so their loops end on malformed input too. AppendUtf8 is
 * the encoding counterpart, through which the UTF-16 conversion builds its result.
 */
#include "types/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return {};
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const std::size_t avail = text.size() - at;
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        return {lead, 1};
    }
    // The second byte's range excludes overlong forms (E0, F0), surrogates (ED) and code points
    // above U+10FFFF (F4); every other continuation byte is 80-BF.
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return {kReplacementCharacter, 1};
    }
    // The length test must come first, because it keeps p[1] and the loop below inside the view: a
    // text ending in E2 82 has two bytes left of the three needed and gives U+FFFD.
    if (avail < length || p[1] < low || p[1] > high) {
        return {kReplacementCharacter, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(p[i])) {
            return {kReplacementCharacter, 1};
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    return {cp, length};
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of plain ASCII, the bulk of most texts, eight bytes at a time.
        std::uint64_t word = 0;
        // The mask picks the top bit of each of the eight bytes, so one non-ASCII byte ends the
        // run and the code below looks at it singly; memcpy allows any alignment.
        while (i + 8 <= text.size() &&
               (std::memcpy(&word, text.data() + i, 8), (word & 0x8080808080808080ull) == 0)) {
            i += 8;
        }
        if (i >= text.size()) {
            break;
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char c = DecodeUtf8(text, i);
        // ASCII was passed above, so length 1 here means a malformed byte. The length is tested
        // and not the code point, because a U+FFFD properly encoded in the text has length 3 and
        // is valid.
        if (c.length == 1) {
            return false;
        }
        i += c.length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replacing before the size is chosen makes the substitute take the three-byte branch.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        cp = kReplacementCharacter;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // The high surrogate supplies the upper ten bits and the low one the lower ten: D83D
            // DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step below skips the low
            // half.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            // A lone surrogate becomes U+FFFD in AppendUtf8.
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16Units(std::string_view text) {
    std::u16string units;
    // An upper bound: sequences of one to three bytes give one unit and those of four bytes give
    // two, so the string does not regrow.
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = DecodeUtf8(text, at);
        at += c.length;
        if (c.codePoint >= 0x10000) {
            // The reverse of the pairing in Utf16ToUtf8: U+1F600 leaves 0xF600, which splits into
            // 0x3D and 0x200, giving D83D DE00.
            const char32_t rest = c.codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (rest >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (rest & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c.codePoint));
        }
    }
    return units;
}

std::size_t CountUtf8CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i).length) {
        ++count;
    }
    return count;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text.size();
    }
    // Every byte that is not a continuation byte starts a character, so only a well-formed
    // sequence starting at most three bytes before the cut can straddle it.
    std::size_t start = maxBytes;
    // text[maxBytes] exists because the text is longer than the cut. For the bytes 61 E2 82 AC and
    // maxBytes 2, start moves from 2 to 1, the lead byte E2.
    for (int step = 0; step < 3 && start > 0 && IsContinuation(static_cast<unsigned char>(text[start]));
         ++step) {
        --start;
    }
    // Either the cut already falls before a character, or no lead byte is near enough and the
    // bytes at the cut are strays that count singly.
    if (start == maxBytes || IsContinuation(static_cast<unsigned char>(text[start]))) {
        return maxBytes;
    }
    // In the example above 1 + 3 passes 2, so the prefix ends at 1. A malformed lead has length 1
    // and does not reach past the cut, which then stays where it is.
    return start + DecodeUtf8(text, start).length > maxBytes ? start : maxBytes;
}

std::size_t Utf8CodePointsLength(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; count > 0 && i < text.size(); --count) {
        i += DecodeUtf8(text, i).length;
    }
    return i;
}
