/*
 * Searches, compares and edits zero-terminated texts one whole character at a time. The searches
 * step with CharNextA, so a result points to the start of a character; their non-const forms
 * forward to the const ones. The two insertions share RoomLeft, which measures the free bytes
 * before anything moves, and both shift the text first and then fill the gap.
 */
#include "util/dbcs_text.h"

#include "platform/win/char_text.h"

#include <cstring>
#include <string>

namespace {

const char* Text(const char* text) {
    return text != nullptr ? text : "";
}

bool IsOneByte(const char* p, int character) {
    // Byte 0xE9 compares as -23, so a caller passing 233 finds nothing.
    return win::CharacterLength(p) == 1 && static_cast<int>(static_cast<signed char>(*p)) == character;
}

// The longest run of whole characters of text that takes at most maxBytes bytes.
std::size_t WholeCharacters(const char* text, std::size_t maxBytes) {
    std::size_t used = 0;
    for (const char* p = text; *p != '\0';) {
        const char* next = CharNextA(p);
        const auto width = static_cast<std::size_t>(next - p);
        // For "aé" and 2 bytes, the two-byte é would make 3, so the answer is 1.
        if (used + width > maxBytes) {
            break;
        }
        used += width;
        p = next;
    }
    return used;
}

// The room left in front of a text held in a buffer of size bytes; -1 when the text is not
// terminated inside the buffer.
long long RoomLeft(const char* text, int size, std::size_t& length) {
    if (text == nullptr || size <= 0) {
        return -1;
    }
    // strnlen stops at size, so an unterminated buffer is not read past its end.
    length = strnlen(text, static_cast<std::size_t>(size));
    if (length >= static_cast<std::size_t>(size)) {
        return -1;
    }
    return static_cast<long long>(size) - 1 - static_cast<long long>(length);
}

} // namespace

int CompareTextNoCase(const char* first, const char* second, std::size_t count) {
    const char* a = Text(first);
    const char* b = Text(second);
    for (std::size_t n = 0; n < count; ++n) {
        const char32_t x = win::LowerCharacter(win::CharacterValue(a));
        const char32_t y = win::LowerCharacter(win::CharacterValue(b));
        if (x != y) {
            return x < y ? -1 : 1;
        }
        // Both texts end here; stepping on would pass the terminators. When only one ends, its 0
        // has already compared as the smaller value.
        if (x == 0) {
            break;
        }
        a = CharNextA(a);
        b = CharNextA(b);
    }
    return 0;
}

const char* FindCharDBCS(const char* text, int character) {
    for (const char* p = Text(text); *p != '\0'; p = CharNextA(p)) {
        if (IsOneByte(p, character)) {
            return p;
        }
    }
    return nullptr;
}

char* FindCharDBCS(char* text, int character) {
    return const_cast<char*>(FindCharDBCS(static_cast<const char*>(text), character));
}

const char* FindLastCharDBCS(const char* text, int character) {
    const char* found = nullptr;
    for (const char* p = Text(text); *p != '\0'; p = CharNextA(p)) {
        if (IsOneByte(p, character)) {
            found = p;
        }
    }
    return found;
}

char* FindLastCharDBCS(char* text, int character) {
    return const_cast<char*>(FindLastCharDBCS(static_cast<const char*>(text), character));
}

const char* FindText(const char* text, const char* searched) {
    if (text == nullptr || searched == nullptr || *searched == '\0') {
        return nullptr;
    }
    const std::size_t length = std::strlen(searched);
    for (const char* p = text; *p != '\0'; p = CharNextA(p)) {
        // A byte compare, exact in case; it stops at the terminator of text, so a remainder
        // shorter than searched is not overrun.
        if (std::strncmp(p, searched, length) == 0) {
            return p;
        }
    }
    return nullptr;
}

char* FindText(char* text, const char* searched) {
    return const_cast<char*>(FindText(static_cast<const char*>(text), searched));
}

char* DeleteLeadingChars(char* text, int count) {
    if (text == nullptr) {
        return text;
    }
    char* rest = text;
    for (int n = 0; n < count && *rest != '\0'; ++n) {
        rest = CharNextA(rest);
    }
    // The ranges overlap, hence memmove; the extra byte brings the terminator along. A count of 0
    // or less moves the text onto itself.
    std::memmove(text, rest, std::strlen(rest) + 1);
    return text;
}

// With size 8 and "abc" the room is 4: of "héllo" the 4 bytes "hél" go in, and "hélabc" fills the
// buffer with its terminator.
int InsertTextAtFront(char* text, const char* inserted, int size) {
    std::size_t length = 0;
    const long long room = RoomLeft(text, size, length);
    if (room <= 0 || inserted == nullptr) {
        return 0;
    }
    // A copy first: the inserted text may lie inside the buffer that is about to move.
    const std::string front(inserted, WholeCharacters(inserted, static_cast<std::size_t>(room)));
    if (front.empty()) {
        return 0;
    }
    std::memmove(text + front.size(), text, length + 1);
    std::memcpy(text, front.data(), front.size());
    return static_cast<int>(front.size());
}

int InsertCharsAtFront(char* text, int character, int count, int size) {
    std::size_t length = 0;
    const long long room = RoomLeft(text, size, length);
    if (room <= 0 || count <= 0) {
        return 0;
    }
    // Clipped to the room rather than refused: size 8 holding "abc" takes 4 of 10 copies.
    const auto n = static_cast<std::size_t>(count < room ? count : room);
    std::memmove(text + n, text, length + 1);
    std::memset(text, static_cast<unsigned char>(character), n);
    return static_cast<int>(n);
}
