#pragma once
// Globally unique identifiers: class ids and interface ids, compared by value, and their
// text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".

#include "platform/ole/hresult.h"
#include "platform/win/wintypes.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using OLECHAR = char;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
#define OLESTR(text) text

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
using CLSID = GUID;
using IID = GUID;
using LPGUID = GUID*;
using LPCLSID = CLSID*;
using REFGUID = const GUID&;
using REFCLSID = const CLSID&;
using REFIID = const IID&;

inline bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
inline bool operator!=(const GUID& a, const GUID& b) {
    return !(a == b);
}
// An arbitrary but fixed order, so that ids can key ordered containers.
inline bool operator<(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3;
    return std::memcmp(a.Data4, b.Data4, sizeof a.Data4) < 0;
}

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) {
    return a == b;
}
inline bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}

inline constexpr GUID GUID_NULL{};
inline constexpr CLSID CLSID_NULL{};

// Writes the text form, braces included, into a buffer of cchMax characters (39 needed);
// answers the characters written including the terminator, or 0 when the buffer is short.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int cchMax);
// The text form in a block from CoTaskMemAlloc.
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
HRESULT StringFromIID(REFIID iid, LPOLESTR* text);
// Reads the braced text form (hex digits in either case); CO_E_CLASSSTRING when malformed.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
HRESULT IIDFromString(LPCOLESTR text, IID* iid);
// The class id registered for a program identifier: the default value of the key
// "<progid>\CLSID" under HKEY_CLASSES_ROOT. CO_E_CLASSSTRING when the identifier is not
// registered or its class id is malformed (CLSID_NULL then).
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);

namespace ole {
// The braced text form, upper-case hex digits.
std::string GuidToString(const GUID& guid);
// The braced text form read back; nothing when the text is malformed.
std::optional<GUID> GuidFromString(std::string_view text);
} // namespace ole
