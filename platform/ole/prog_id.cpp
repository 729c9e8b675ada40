// Program identifiers looked up in the registry tree.
#include "platform/ole/guid.h"

#include "platform/win/registry.h"

#include <string>

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
    if (clsid == nullptr || progId == nullptr)
        return E_INVALIDARG;
    *clsid = CLSID_NULL;
    if (*progId == '\0')
        return CO_E_CLASSSTRING;
    const std::string key = std::string(progId) + "\\CLSID";
    LONG size = 0;
    // The first query passes no buffer and only learns the size. A size of 1 or less leaves room
    // for no more than a terminator, so there is no class id to read.
    if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), nullptr, &size) != ERROR_SUCCESS || size <= 1)
        return CO_E_CLASSSTRING;
    std::string value(static_cast<std::size_t>(size), '\0');
    if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value.data(), &size) != ERROR_SUCCESS)
        return CO_E_CLASSSTRING;
    // Cut at the terminator, because GuidFromString accepts exactly 38 characters and would refuse
    // trailing zeros.
    value.resize(value.find('\0'));
    const auto parsed = ole::GuidFromString(value);
    if (!parsed)
        return CO_E_CLASSSTRING;
    *clsid = *parsed;
    return S_OK;
}
