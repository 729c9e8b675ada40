// A text converter for tests, loaded like the word-processor converters. Its foreign format
// is a file starting "TCNV1\n": rich text after the header is handed over as it is, any other
// text becomes a paragraph per line. It also accepts the signatures of write-format and
// compound files, so that type detection can ask it. Files whose names end in ".fail" fail
// at once; a text starting "ERROR" fails after its first portion; "BIGCHUNK" hands over more
// than the buffer holds; writing to a name ending in ".short" takes one portion and ends, to
// one ending in ".late" takes all the text and then fails.
// Written files keep the portion sizes received, one per line, in "<name>.portions".

#include "filters/text_converter_api.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr char kHeader[] = "TCNV1\n";
std::string initName;
int conversions = 0;

std::string TextOf(HGLOBAL memory) {
    const char* text = static_cast<const char*>(GlobalLock(memory));
    std::string copy = text ? text : "";
    GlobalUnlock(memory);
    return copy;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string AsRichText(const std::string& text) {
    std::string rtf = "{\\rtf1\\ansi ";
    for (const char c : text) {
        if (c == '\n')
            rtf += "\\par\n";
        else if (c == '\\' || c == '{' || c == '}')
            rtf += std::string("\\") + c;
        else
            rtf += c;
    }
    return rtf + "}";
}

} // namespace

extern "C" {

LONG InitConverter32(HWND, LPCSTR applicationName) {
    initName = applicationName ? applicationName : "";
    return 1;
}

LONG IsFormatCorrect32(HGLOBAL path, HGLOBAL) {
    const std::string bytes = ReadAll(TextOf(path)).substr(0, 8);
    if (bytes.rfind(kHeader, 0) == 0 || bytes.rfind("\x31\xBE", 0) == 0 || bytes.rfind("\x32\xBE", 0) == 0 ||
        bytes == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
        return 1;
    return 0;
}

LONG ForeignToRtf32(HGLOBAL path, void*, HGLOBAL buffer, HGLOBAL, HGLOBAL, PFN_RTF output) {
    ++conversions;
    const std::string name = TextOf(path);
    if (EndsWith(name, ".fail"))
        return -2;
    const std::string bytes = ReadAll(name);
    if (bytes.rfind(kHeader, 0) != 0)
        return -3;
    const std::string body = bytes.substr(sizeof kHeader - 1);
    if (body.rfind("BIGCHUNK", 0) == 0)
        return output(static_cast<LONG>(kConverterBufferSize) + 1, 50);
    const std::string rtf = body.rfind("{\\rtf", 0) == 0 ? body : AsRichText(body);
    for (std::size_t done = 0; done < rtf.size();) {
        const std::size_t n = std::min<std::size_t>(kConverterBufferSize, rtf.size() - done);
        char* shared = static_cast<char*>(GlobalLock(buffer));
        std::memcpy(shared, rtf.data() + done, n);
        GlobalUnlock(buffer);
        done += n;
        if (const LONG answer = output(static_cast<LONG>(n), static_cast<LONG>(done * 100 / rtf.size())))
            return answer;
        if (body.rfind("ERROR", 0) == 0)
            return -5;
    }
    return 0;
}

LONG RtfToForeign32(HGLOBAL path, void*, HGLOBAL buffer, HGLOBAL, PFN_RTF input) {
    ++conversions;
    const std::string name = TextOf(path);
    if (EndsWith(name, ".fail"))
        return -2;
    std::string rtf;
    std::ofstream portions(name + ".portions");
    for (;;) {
        const LONG n = input(0, 0);
        if (n < 0)
            return n;
        if (n == 0)
            break;
        portions << n << "\n";
        const char* shared = static_cast<const char*>(GlobalLock(buffer));
        rtf.append(shared, static_cast<std::size_t>(n));
        GlobalUnlock(buffer);
        if (EndsWith(name, ".short"))
            break;
    }
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << kHeader << rtf;
    if (EndsWith(name, ".late"))
        return -6;
    return out ? 0 : -4;
}

// What tests ask of the module: the name InitConverter32 was given, and how many
// conversions ran.
const char* TestConverterInitName() {
    return initName.c_str();
}

int TestConverterConversions() {
    return conversions;
}
}
