/*
 * Redirects one class id to another through a registry sub-key and looks such redirections up.
 * Setting opens the old class's key first and changes the sub-key through the helpers, while
 * looking up reads the sub-key's path straight from HKEY_CLASSES_ROOT. Registry statuses become
 * HRESULTs on the way out.
 */
#include "platform/ole/treat_as.h"

#include "platform/win/registry.h"

#include <string>

namespace {

std::string ClassKey(REFCLSID clsid) {
    return "CLSID\\" + ole::GuidToString(clsid);
}

// The default value of the key's sub-key as text.
LONG QueryDefault(HKEY key, const char* subKey, std::string& value) {
    LONG size = 0;
    // Without a buffer this call only reports the size; the second call fetches the text.
    LONG status = RegQueryValue(key, subKey, nullptr, &size);
    if (status != ERROR_SUCCESS)
        return status;
    std::string buffer(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    size = static_cast<LONG>(buffer.size());
    status = RegQueryValue(key, subKey, buffer.data(), &size);
    // On failure value stays as it was. Assigning from c_str stops at the first NUL, so padding
    // and terminator stay out of the text.
    if (status == ERROR_SUCCESS)
        value.assign(buffer.c_str());
    return status;
}

HRESULT SetTreatAs(HKEY classKey, const std::string& text) {
    // The size counts the terminating NUL: a 38-character class id in braces is passed as 39.
    return RegSetValue(classKey, "TreatAs", REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1)) ==
                   ERROR_SUCCESS
               ? S_OK
               : REGDB_E_WRITEREGDB;
}

HRESULT RemoveTreatAs(HKEY classKey) {
    const LONG status = RegDeleteKey(classKey, "TreatAs");
    // An entry that was already absent counts as removed, so removing twice succeeds.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : REGDB_E_WRITEREGDB;
}

} // namespace

HRESULT CoTreatAsClass(REFCLSID clsidOld, REFCLSID clsidNew) {
    HKEY classKey = nullptr;
    const LONG status =
        RegOpenKeyEx(HKEY_CLASSES_ROOT, ClassKey(clsidOld).c_str(), 0, KEY_ALL_ACCESS, &classKey);
    if (status == ERROR_FILE_NOT_FOUND)
        return REGDB_E_CLASSNOTREG;
    if (status != ERROR_SUCCESS)
        return REGDB_E_READREGDB;
    HRESULT hr = S_OK;
    if (clsidNew == CLSID_NULL) {
        hr = RemoveTreatAs(classKey);
    } else if (clsidNew == clsidOld) {
        std::string automatic;
        CLSID automaticClass{};
        // A missing, unparsable or null automatic class falls through to plain removal.
        if (QueryDefault(classKey, "AutoTreatAs", automatic) == ERROR_SUCCESS &&
            CLSIDFromString(automatic.c_str(), &automaticClass) == S_OK && automaticClass != CLSID_NULL)
            hr = SetTreatAs(classKey, ole::GuidToString(automaticClass));
        else
            hr = RemoveTreatAs(classKey);
    } else {
        hr = SetTreatAs(classKey, ole::GuidToString(clsidNew));
    }
    RegCloseKey(classKey);
    return hr;
}

HRESULT CoGetTreatAsClass(REFCLSID clsidOld, LPCLSID pClsidNew) {
    if (pClsidNew == nullptr)
        return E_INVALIDARG;
    *pClsidNew = clsidOld;
    // The answer already holds clsidOld, so the early returns below need not set it.
    std::string text;
    const LONG status = QueryDefault(HKEY_CLASSES_ROOT, (ClassKey(clsidOld) + "\\TreatAs").c_str(), text);
    if (status == ERROR_FILE_NOT_FOUND || (status == ERROR_SUCCESS && text.empty()))
        return S_FALSE;
    if (status != ERROR_SUCCESS)
        return REGDB_E_READREGDB;
    CLSID emulating{};
    const HRESULT hr = CLSIDFromString(text.c_str(), &emulating);
    if (FAILED(hr))
        return hr;
    *pClsidNew = emulating;
    return emulating == clsidOld ? S_FALSE : S_OK;
}
