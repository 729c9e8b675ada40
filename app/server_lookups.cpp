#include "app/server_lookups.h"

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/exception.h"
#include "platform/ole/guid.h"
#include "platform/win/registry.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

// The longest values read, terminator included.
constexpr int kCurVerBytes = 50;
constexpr int kOpenCommandBytes = 310;
constexpr int kServerBytes = 260;
// Current-version hops followed from the first identifier.
constexpr int kMaxCurVerHops = 6;

// How deep the server look-up is in current-version hops; 0 outside it.
int g_nServerLookupDepth = 0;

// Raises the look-up depth for one hop and lowers it again however the hop ends.
class LookupHop {
public:
    LookupHop() { ++g_nServerLookupDepth; }
    ~LookupHop() { --g_nServerLookupDepth; }
    LookupHop(const LookupHop&) = delete;
    LookupHop& operator=(const LookupHop&) = delete;
};

// The program of an open command: a quoted path whole, without its quotes (the rest of the
// text when the closing quote is missing); otherwise the text before the first blank.
std::string ProgramOfCommand(std::string_view command) {
    if (!command.empty() && command.front() == '"') {
        command.remove_prefix(1);
        return std::string(command.substr(0, command.find('"')));
    }
    return std::string(command.substr(0, command.find(' ')));
}

int LookUpServer(const std::string& progId, CString& strPath, const ClassesRootReader& read) {
    if (const auto current = read(progId + "\\CurVer", kCurVerBytes)) {
        if (g_nServerLookupDepth >= kMaxCurVerHops)
            return 0;
        LookupHop hop;
        return LookUpServer(*current, strPath, read);
    }
    if (const auto command = read(progId + "\\shell\\open\\command", kOpenCommandBytes)) {
        strPath = ProgramOfCommand(*command).c_str();
        return 1;
    }
    if (const auto server = read(progId + "\\protocol\\StdFileEditing\\server", kServerBytes)) {
        strPath = server->c_str();
        return 1;
    }
    return 0;
}

} // namespace

BOOL IsProgIDRegistered(LPCSTR lpszProgID) {
    CLSID clsid;
    return lpszProgID && CLSIDFromProgID(lpszProgID, &clsid) == S_OK;
}

BOOL IsExcel95Registered() {
    return IsProgIDRegistered(kExcel95ProgID);
}

BOOL IsExcel97Registered() {
    return IsProgIDRegistered(kExcel97ProgID);
}

BOOL IsExcelRegistered() {
    return IsExcel95Registered() || IsExcel97Registered();
}

std::optional<std::string> ReadClassesRootDefault(const std::string& key, int nMaxBytes) {
    std::string value(static_cast<std::size_t>(nMaxBytes), '\0');
    LONG size = nMaxBytes;
    if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(value.find('\0'));
    return value;
}

int FindServerExecutable(LPCSTR lpszProgID, CString& strPath, const ClassesRootReader& read) {
    if (!lpszProgID)
        return 0;
    try {
        return LookUpServer(lpszProgID, strPath, read);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int ONotebookApp::FindLinkSuffix(LPCSTR lpszPathName) {
    if (!lpszPathName)
        return -1;
    std::string upper(lpszPathName);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t at = upper.find(kLinkSuffix);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

WORD GetLinkedWorksheetHandle(LPCSTR lpszPathName) {
    const int at = ONotebookApp::FindLinkSuffix(lpszPathName);
    if (at < 0)
        return 0;
    std::string_view rest(lpszPathName + at + std::string_view(kLinkSuffix).size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    constexpr unsigned long kLastHandle = 0xFFFE;
    unsigned long handle = 0;
    std::size_t digits = 0;
    for (; digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])); ++digits) {
        handle = handle * 10 + static_cast<unsigned long>(rest[digits] - '0');
        if (handle > kLastHandle)
            return 0;
    }
    return digits == 0 ? 0 : static_cast<WORD>(handle);
}

BOOL ONotebookApp::AttachLinkedWorksheet(ONotebookDoc* pDoc, LPCSTR lpszPathName) {
    if (FindLinkSuffix(lpszPathName) < 0)
        return FALSE;
    // A handle the engine does not hold gives no item; the worksheet says why.
    ODWDocItem* item = nullptr;
    if (pDoc)
        pDoc->AddWorksheetEx(GetLinkedWorksheetHandle(lpszPathName), &item, TRUE);
    return TRUE;
}
