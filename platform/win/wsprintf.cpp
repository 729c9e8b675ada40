/*
 * Formats text printf-style under a byte limit, with its own parser instead of the C library's.
 * FormatWindowsText walks the format once: plain characters are copied, and each conversion is
 * read as flags, width, precision, size and type, turned into a sign or 0x prefix and a body, then
 * padded and appended. Texts are cut only between UTF-8 characters. The two C-style functions at
 * the end both go through it and copy the result into the caller's buffer.
 */
#include "platform/win/wsprintf.h"

#include "types/utf8.h"

#include <cstring>
#include <string_view>

namespace {

// A width or precision; anything past the output limit makes no difference, so the value is
// capped there and a long run of digits cannot overflow.
std::size_t ReadCount(const char*& p, std::size_t cap) {
    std::size_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + static_cast<std::size_t>(*p - '0');
        if (value > cap)
            value = cap;
        ++p;
    }
    return value;
}

std::string Digits(unsigned long long value, unsigned base, bool upper) {
    const char* const digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // The loop runs at least once, so zero gives "0" and not an empty text.
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

} // namespace

namespace win {

std::string FormatWindowsText(const char* format, va_list args, std::size_t limit) {
    std::string out;
    if (!format)
        return out;
    // One byte past the limit is enough to show that the output is too long, so no width,
    // precision or text needs to count for more.
    const std::size_t cap = limit + 1;
    const char* p = format;
    while (*p && out.size() <= limit) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        bool left = false, zero = false, alternate = false;
        // Flags come in any order and may repeat. A 0 is a flag only here, before the width:
        // "%010d" is the zero flag and width 10.
        for (;; ++p) {
            if (*p == '-')
                left = true;
            else if (*p == '0')
                zero = true;
            else if (*p == '#')
                alternate = true;
            else
                break;
        }
        const std::size_t width = ReadCount(p, cap);
        bool hasPrecision = false;
        std::size_t precision = 0;
        if (*p == '.') {
            ++p;
            hasPrecision = true;
            precision = ReadCount(p, cap);
        }
        bool isShort = false;
        if (*p == 'h') {
            isShort = true;
            ++p;
        } else if (*p == 'l') {
            ++p;
        }
        // A format that ends inside a conversion ends the output there; the unfinished conversion
        // writes nothing.
        const char type = *p;
        if (type == '\0')
            break;
        ++p;

        std::string body;   // the converted value
        std::string prefix; // sign or 0x, before any zero padding
        bool numeric = false;
        switch (type) {
        case 'd':
        case 'i': {
            long long value = va_arg(args, int);
            // Only the low 16 bits count: 70000 with %hd prints 4464.
            if (isShort)
                value = static_cast<short>(value);
            if (value < 0)
                prefix = "-";
            // The value is held as long long, so negating the smallest int does not overflow:
            // -2147483648 becomes "-" and "2147483648".
            body = Digits(value < 0 ? static_cast<unsigned long long>(-value)
                                    : static_cast<unsigned long long>(value),
                          10, false);
            numeric = true;
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long long value = va_arg(args, unsigned);
            if (isShort)
                value = static_cast<unsigned short>(value);
            body = Digits(value, type == 'u' ? 10 : 16, type == 'X');
            // Zero gets no prefix, even with the # flag.
            if (alternate && type != 'u' && value != 0)
                prefix = type == 'X' ? "0X" : "0x";
            numeric = true;
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            // A null character would end the C text early, so it is left out; a width still pads
            // with spaces.
            if (c != '\0')
                body.assign(1, c);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            std::string_view view = text ? std::string_view(text) : std::string_view("(null)");
            // For a text the precision is a maximum in bytes, and a character that would be split
            // by it is dropped whole.
            if (hasPrecision)
                view = view.substr(0, Utf8PrefixLength(view, precision));
            body.assign(view.substr(0, Utf8PrefixLength(view, cap)));
            break;
        }
        default:
            // An unknown type is written as it stands and takes no argument, which is also how
            // "%%" gives "%".
            out += type;
            continue;
        }
        // For a number the precision is a minimum of digits, not counting the sign: -5 with "%.3d"
        // gives "-005".
        if (numeric && hasPrecision && body.size() < precision)
            body.insert(0, precision - body.size(), '0');
        std::size_t length = prefix.size() + body.size();
        // Zeros go into the body, behind the prefix: 255 with "%#06x" has length 4, gets two zeros
        // and gives "0x00ff". The - flag or a precision turns zero padding off, and texts and
        // characters are padded with spaces.
        if (numeric && zero && !left && !hasPrecision && length < width) {
            body.insert(0, width - length, '0');
            length = width;
        }
        if (!left && length < width)
            out.append(width - length, ' ');
        out += prefix;
        out += body;
        if (left && length < width)
            out.append(width - length, ' ');
    }
    // The loop stops only after the limit is passed, so the excess is cut here, between
    // characters.
    if (out.size() > limit)
        out.resize(Utf8PrefixLength(out, limit));
    return out;
}

} // namespace win

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
    if (!buffer)
        return 0;
    const std::string text = win::FormatWindowsText(format, args);
    // The buffer's size is not known here: it must hold the default limit of FormatWindowsText
    // plus the terminator.
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<int>(text.size());
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int written = wvsprintfA(buffer, format, args);
    va_end(args);
    return written;
}
