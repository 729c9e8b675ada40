/*
 * Converts text between UTF-8 and numbered code pages, and maps single bytes between the OEM and
 * ANSI pages. Windows-1252, and a page iconv cannot open, go to the Cp1252 functions; the rest
 * runs through a Converter, whose Run stops at a bad sequence so that the caller can write a
 * replacement, step over it and resume. The byte maps are tables built from the same two
 * conversions.
 */
#include "platform/win/code_pages.h"

#include "platform/win/text_encoding.h"
#include "types/utf8.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace win {
namespace {

std::string IconvName(UINT codePage) {
    return "CP" + std::to_string(codePage);
}

// One iconv conversion descriptor for the lifetime of a call.
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; answers false on a sequence it cannot convert or an
    // incomplete one at the end, with in and inLeft at that sequence.
    bool Run(const char*& in, std::size_t& inLeft, std::string& out) {
        std::array<char, 1024> buffer;
        // A full buffer (E2BIG) is no failure: what was written is appended and the loop goes on
        // from in. 3000 ASCII bytes take three rounds of 1024, 1024 and 952.
        while (inLeft > 0) {
            char* outPtr = buffer.data();
            std::size_t outLeft = buffer.size();
            char* inPtr = const_cast<char*>(in);
            const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            // Saved at once, since the append below may change errno.
            const int error = errno;
            in = inPtr;
            out.append(buffer.data(), buffer.size() - outLeft);
            if (result == static_cast<std::size_t>(-1) && error != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

} // namespace

bool CodePageKnown(UINT codePage) {
    return Converter("UTF-8", IconvName(codePage)).ok();
}

std::string CodePageToUtf8(std::string_view bytes, UINT codePage) {
    if (codePage == CP_WINDOWS_1252)
        return Cp1252ToUtf8(bytes);
    Converter converter("UTF-8", IconvName(codePage));
    if (!converter.ok())
        return Cp1252ToUtf8(bytes);
    std::string out;
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    // In page 932 the bytes 41 82 give A, then the cut lead byte 82 becomes U+FFFD, and the next
    // Run ends with nothing left.
    while (!converter.Run(in, left, out)) {
        AppendUtf8(out, 0xFFFD);
        ++in;
        --left;
    }
    return out;
}

std::string Utf8ToCodePage(std::string_view text, UINT codePage) {
    if (codePage == CP_WINDOWS_1252)
        return Utf8ToCp1252(text);
    const std::string valid = DecodeStoredText(text);
    Converter converter(IconvName(codePage), "UTF-8");
    if (!converter.ok())
        return Utf8ToCp1252(valid);
    std::string out;
    const char* in = valid.data();
    std::size_t left = valid.size();
    while (!converter.Run(in, left, out)) {
        out += '?';
        // Steps over the whole character, so one of three bytes gives a single "?".
        const std::size_t skip = DecodeUtf8(std::string_view(in, left), 0).length;
        in += skip;
        left -= skip;
    }
    return out;
}

} // namespace win

namespace {

// The byte of one code page for each byte of another, "?" where it has none.
std::array<char, 256> ByteTable(UINT from, UINT to) {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        // The way leads through UTF-8: OEM byte 82 becomes U+00E9, which is ANSI byte E9.
        const std::string mapped =
            win::Utf8ToCodePage(win::CodePageToUtf8(std::string_view(&byte, 1), from), to);
        table[b] = mapped.size() == 1 ? mapped[0] : '?';
    }
    return table;
}

// Source and destination may be the same buffer, as each byte is read before its place is written.
// The cast keeps bytes from 0x80 up from indexing below zero where char is signed.
void MapBytes(const std::array<char, 256>& table, LPCSTR source, LPSTR destination, DWORD length) {
    for (DWORD i = 0; i < length; ++i)
        destination[i] = table[static_cast<unsigned char>(source[i])];
}

} // namespace

BOOL OemToCharBuff(LPCSTR source, LPSTR destination, DWORD length) {
    static const std::array<char, 256> table = ByteTable(CP_OEM_US, CP_WINDOWS_1252);
    MapBytes(table, source, destination, length);
    return TRUE;
}

BOOL CharToOemBuff(LPCSTR source, LPSTR destination, DWORD length) {
    static const std::array<char, 256> table = ByteTable(CP_WINDOWS_1252, CP_OEM_US);
    MapBytes(table, source, destination, length);
    return TRUE;
}
