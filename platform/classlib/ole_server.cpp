/*
 * Keeps the program-wide list of class factories and turns a factory's class id and names into
 * registry keys. Both kinds of factory go through EntriesOf, which builds one ordered list of
 * keys, and ApplyEntries, which walks it forwards to write and backwards to remove. Because the
 * same list serves both directions, removal has to use the application type that was written,
 * which COleTemplateServer keeps in m_nAppType. Marking a factory as registered is separate: it
 * sets a flag in memory and touches no key.
 */
#include "platform/classlib/ole_server.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/globals.h"
#include "platform/win/modules.h"
#include "platform/win/registry.h"

#include <algorithm>
#include <vector>

namespace {

// Every factory of the program, in the order they were made. Made on first use and never
// destroyed, so static factories may be built and destroyed in any order.
std::vector<COleObjectFactory*>& Factories() {
    static auto* factories = new std::vector<COleObjectFactory*>;
    return *factories;
}

// One key of the entries, with its default value when it has one.
struct Entry {
    std::string path;
    bool hasValue = false;
    std::string value;
};

Entry KeyWithValue(std::string path, std::string value) {
    return {std::move(path), true, std::move(value)};
}

Entry KeyWithoutValue(std::string path) {
    return {std::move(path), false, std::string()};
}

// The names a class is announced under.
struct ClassNames {
    std::string progId;
    std::string typeName;
};

// The entries of a class, parents before their keys.
std::vector<Entry> EntriesOf(REFCLSID clsid, const ClassNames& names, OLE_APPTYPE nAppType) {
    CString program;
    AfxGetModuleShortFileName(AfxGetInstanceHandle(), program);
    const std::string classKey = "CLSID\\" + ole::GuidToString(clsid);
    const bool server = nAppType == OAT_INPLACE_SERVER || nAppType == OAT_SERVER;
    // A container or automation object gets these five keys in all, an OAT_SERVER 11 and an
    // in-place server 12, the last being MiscStatus.
    std::vector<Entry> entries = {
        KeyWithValue(names.progId, names.typeName),
        KeyWithValue(names.progId + "\\CLSID", ole::GuidToString(clsid)),
    };
    if (server)
        entries.push_back(KeyWithoutValue(names.progId + "\\Insertable"));
    entries.push_back(KeyWithValue(classKey, names.typeName));
    entries.push_back(KeyWithValue(classKey + "\\ProgID", names.progId));
    entries.push_back(KeyWithValue(classKey + "\\LocalServer32", program.str()));
    if (server) {
        entries.push_back(KeyWithValue(classKey + "\\InprocHandler32", "ole32.dll"));
        entries.push_back(KeyWithoutValue(classKey + "\\Insertable"));
        // Creating Verb\0 would make this parent anyway. It is listed so that removal deletes it
        // too; left out, it would stay behind and, as a remaining subkey, hold the class key in
        // place.
        entries.push_back(KeyWithoutValue(classKey + "\\Verb"));
        entries.push_back(KeyWithValue(classKey + "\\Verb\\0", "&Edit,0,2"));
        entries.push_back(KeyWithValue(classKey + "\\Verb\\1", "&Open,0,2"));
    }
    if (nAppType == OAT_INPLACE_SERVER)
        entries.push_back(KeyWithValue(classKey + "\\MiscStatus", "32"));
    return entries;
}

bool WriteEntry(const Entry& entry) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, entry.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The size counts the terminating null. An entry without a value only makes sure that the key
    // exists; a default value already there is left alone.
    const LONG status = entry.hasValue ? RegSetValue(key, nullptr, REG_SZ, entry.value.c_str(),
                                                     static_cast<DWORD>(entry.value.size() + 1))
                                       : ERROR_SUCCESS;
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// Deletes the key unless it is absent or still holds keys the entries do not name.
bool RemoveEntry(const Entry& entry) {
    HKEY key = nullptr;
    LONG status = RegOpenKeyEx(HKEY_CLASSES_ROOT, entry.path.c_str(), 0, KEY_READ, &key);
    // An absent key counts as removed, so removing the same entries twice succeeds.
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    DWORD subKeys = 0;
    status = RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    // The entries below this key were handled first, so subkeys still counted here are not ours.
    // The key then stays, default value included, and that counts as success.
    return subKeys > 0 || RegDeleteKey(HKEY_CLASSES_ROOT, entry.path.c_str()) == ERROR_SUCCESS;
}

BOOL ApplyEntries(const std::vector<Entry>& entries, BOOL bRegister) {
    // all_of stops at the first failure: entries already written or deleted stay so, and the rest
    // are not tried.
    if (bRegister)
        return std::all_of(entries.begin(), entries.end(), WriteEntry) ? TRUE : FALSE;
    // Keys go after the keys under them.
    return std::all_of(entries.rbegin(), entries.rend(), RemoveEntry) ? TRUE : FALSE;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// COleObjectFactory

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCSTR lpszProgID)
    : m_clsid(clsid), m_pRuntimeClass(pRuntimeClass), m_bMultiInstance(bMultiInstance),
      m_strProgID(lpszProgID ? lpszProgID : "") {
    Factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory() {
    Revoke();
    auto& factories = Factories();
    factories.erase(std::remove(factories.begin(), factories.end(), this), factories.end());
}

BOOL COleObjectFactory::RegisterAll() {
    BOOL bResult = TRUE;
    // A template server has the null class id until ConnectTemplate, so before that it is passed
    // over without counting as a failure. A refusal does not end the loop.
    for (COleObjectFactory* factory : Factories())
        if (factory->m_clsid != CLSID_NULL && !factory->IsRegistered() && !factory->Register())
            bResult = FALSE;
    return bResult;
}

void COleObjectFactory::RevokeAll() {
    for (COleObjectFactory* factory : Factories())
        factory->Revoke();
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
    BOOL bResult = TRUE;
    // The call is virtual, so a template server writes its own entries. A plain factory without a
    // program identifier answers TRUE; a connected template server without one answers FALSE and
    // turns the whole result FALSE.
    for (COleObjectFactory* factory : Factories())
        if (factory->m_clsid != CLSID_NULL && !factory->UpdateRegistry(bRegister))
            bResult = FALSE;
    return bResult;
}

BOOL COleObjectFactory::Register() {
    if (m_clsid == CLSID_NULL)
        return FALSE;
    m_bRegistered = TRUE;
    return TRUE;
}

void COleObjectFactory::Revoke() {
    m_bRegistered = FALSE;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister) {
    if (m_clsid == CLSID_NULL)
        return FALSE;
    if (m_strProgID.empty())
        return TRUE; // made only inside the program: nothing to announce
    return ApplyEntries(EntriesOf(m_clsid, {m_strProgID, m_strProgID}, OAT_DISPATCH_OBJECT), bRegister);
}

// ---------------------------------------------------------------------------------------------
// COleTemplateServer

COleTemplateServer::COleTemplateServer() : COleObjectFactory(CLSID_NULL, nullptr, FALSE, nullptr) {}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance) {
    m_clsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
    m_pRuntimeClass = pDocTemplate ? pDocTemplate->m_pDocClass : nullptr;
    CString progId;
    if (pDocTemplate) {
        // Documents find their server through this back pointer:
        // COleLinkingDoc::RegisterIfServerAttached and COleServerDoc::GetServerClassID read it
        // from their template.
        pDocTemplate->m_pAttachedFactory = this;
        pDocTemplate->GetDocString(progId, CDocTemplate::regFileTypeId);
    }
    m_strProgID = progId.str();
}

void COleTemplateServer::UpdateRegistry(OLE_APPTYPE nAppType) {
    // Stored before the write, whatever its outcome, so that a later UpdateRegistry(FALSE) removes
    // the keys of this kind.
    m_nAppType = nAppType;
    WriteEntries(nAppType, TRUE);
}

BOOL COleTemplateServer::UpdateRegistry(BOOL bRegister) {
    return WriteEntries(m_nAppType, bRegister);
}

BOOL COleTemplateServer::WriteEntries(OLE_APPTYPE nAppType, BOOL bRegister) {
    if (m_clsid == CLSID_NULL || !m_pDocTemplate)
        return FALSE;
    ClassNames names;
    CString text;
    // The names are read from the template at each call, not from m_strProgID.
    m_pDocTemplate->GetDocString(text, CDocTemplate::regFileTypeId);
    names.progId = text.str();
    m_pDocTemplate->GetDocString(text, CDocTemplate::regFileTypeName);
    names.typeName = text.IsEmpty() ? names.progId : text.str();
    if (names.progId.empty())
        return FALSE; // a template without registry names cannot be announced
    return ApplyEntries(EntriesOf(m_clsid, names, nAppType), bRegister);
}

// ---------------------------------------------------------------------------------------------

void AfxGetModuleShortFileName(HINSTANCE hInst, CString& strShortName) {
    std::string buffer(260, '\0');
    for (;;) {
        // A length equal to the buffer size is taken as a path cut short, and the buffer doubles:
        // 260, 520, 1040 and so on. A length of 0 ends the loop with an empty string.
        const DWORD length = ::GetModuleFileName(hInst, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.assign(buffer.size() * 2, '\0');
    }
    strShortName = buffer;
}
