/*
 * Converts ids between GUID values and their braced text. GuidToString and GuidFromString hold the
 * format; the system-style functions above them check arguments, fill the caller's buffer or a new
 * block, and turn a failed parse into a result code. Text written here reads back to an equal id.
 */
#include "platform/ole/guid.h"

#include "platform/ole/task_memory.h"

#include <cstdio>
#include <cstdlib>

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int cchMax) {
    const std::string text = ole::GuidToString(guid);
    // The text has 38 characters, so 39 is the least cchMax that fits; with 38 the answer is 0 and
    // the buffer is left as it was.
    if (buffer == nullptr || cchMax < static_cast<int>(text.size()) + 1)
        return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size()) + 1;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) {
    if (text == nullptr)
        return E_INVALIDARG;
    const std::string s = ole::GuidToString(clsid);
    *text = static_cast<LPOLESTR>(CoTaskMemAlloc(s.size() + 1));
    if (*text == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(*text, s.c_str(), s.size() + 1);
    return S_OK;
}

HRESULT StringFromIID(REFIID iid, LPOLESTR* text) {
    return StringFromCLSID(iid, text);
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
    if (clsid == nullptr)
        return E_INVALIDARG;
    // Null text gives the null id and succeeds, whereas IIDFromString refuses it. Malformed text
    // leaves *clsid unchanged.
    if (text == nullptr) {
        *clsid = CLSID_NULL;
        return S_OK;
    }
    const auto parsed = ole::GuidFromString(text);
    if (!parsed)
        return CO_E_CLASSSTRING;
    *clsid = *parsed;
    return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
    if (text == nullptr || iid == nullptr)
        return E_INVALIDARG;
    const auto parsed = ole::GuidFromString(text);
    if (!parsed)
        return E_INVALIDARG;
    *iid = *parsed;
    return S_OK;
}

namespace ole {

std::string GuidToString(const GUID& g) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                  g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

std::optional<GUID> GuidFromString(std::string_view text) {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    std::uint8_t bytes[16];
    std::size_t b = 0;
    // Each pass takes one dash or two digits: indices 1 to 8 give bytes 0 to 3, then comes the
    // dash at 9. Pairs start at 35 at the latest, so i + 1 stays short of the closing brace.
    for (std::size_t i = 1; i < 37;) {
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int hi = hex(text[i]);
        const int lo = hex(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[b++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    GUID g;
    // The bytes are in reading order, high byte first, and are shifted together so that the host's
    // byte order does not matter: text starting {00000112 gives 00 00 01 12 and Data1 0x112.
    g.Data1 = (static_cast<DWORD>(bytes[0]) << 24) | (static_cast<DWORD>(bytes[1]) << 16) |
              (static_cast<DWORD>(bytes[2]) << 8) | bytes[3];
    g.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    std::memcpy(g.Data4, bytes + 8, 8);
    return g;
}

} // namespace ole
