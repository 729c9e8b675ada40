/*
 * Writes a tabbed listing into the dialog's edit control, with a line for each key found in the
 * listed profile sections. OnInitDialog posts a command that OnCommand answers with FillText,
 * which writes the folders and walks the sections. ProfileEnumKeys calls ServiceCallback for the
 * keys, and a ServiceWalk record carries the dialog, control and section on to WriteService. That
 * takes a module name from the key's value, loads the module, appends its version and folder and
 * frees it; where no module can be loaded, the line ends early.
 */
#include "app/diagnostics_dlg.h"

#include "types/utf8.h"

#include "app/engine_versions.h"
#include "platform/classlib/string.h"
#include "platform/win/config.h"
#include "platform/win/file_version.h"
#include "platform/win/gdi.h"
#include "platform/win/modules.h"
#include "util/edit_helpers.h"
#include "util/module_directory.h"
#include "util/profile_file.h"
#include "util/wait_cursor.h"
#include "util/working_directory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

IMPLEMENT_DYNAMIC(ODiagnosticsDlg, CDialog)

BEGIN_MESSAGE_MAP(ODiagnosticsDlg, CDialog)
    ON_BN_CLICKED(IDC_DIAGNOSTICS_COPY, OnCopy)
END_MESSAGE_MAP()

namespace {

// The profile sections listed, in this order; each key is a service, its value names the
// module that serves it.
constexpr const char* kServiceSections[] = {"Libraries",        "Open Filters",     "Import Filters",
                                            "Export Worksheet", "Export Page LEAD", "Export Page INSO"};

// Tab stops of the listing, in dialog units: library, version, location.
constexpr int kTabStops[] = {80, 142, 200};

// A service's value is read up to this many bytes, terminator included.
constexpr int kServiceValueSize = 80;
// Module names, paths and what "IdentifyDLLVersion" writes (which needs kDLLDescriptionSize).
constexpr int kNameBufferSize = 1024;
static_assert(kNameBufferSize >= kDLLDescriptionSize);

constexpr const char* kVersionEntryName = "IdentifyDLLVersion";

// The module a service's value names: the text before its first "|", or without one before
// its first ",".
std::string ModuleNameOf(std::string_view value) {
    // "abc|x" gives "abc", "abc,1" gives "abc", and a value with neither mark is taken whole. The
    // bar wins even after a comma: "a,b|c" gives "a,b".
    std::size_t end = value.find('|');
    if (end == std::string_view::npos)
        end = value.find(',');
    return std::string(value.substr(0, end == std::string_view::npos ? value.size() : end));
}

// Whether the name is one of the services without a module (string 40268, "|" between
// names, compared case-blind).
bool IsServiceWithoutModule(const std::string& name) {
    // With "FIT|EXCEL" the loop compares "FIT", drops four characters, compares "EXCEL" and stops
    // for want of another bar. Empty entries are passed over, so an empty name matches nothing.
    const CString list = CString::Loaded(IDS_SERVICES_WITHOUT_DLL);
    std::string_view rest(list.str());
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        const CString entry(rest.substr(0, bar));
        if (!entry.IsEmpty() && entry.CompareNoCase(name.c_str()) == 0)
            return true;
        if (bar == std::string_view::npos)
            break;
        rest.remove_prefix(bar + 1);
    }
    return false;
}

void AppendText(HWND hWndEdit, const char* text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    EditAppendFormat(hWndEdit, "%s", text);
}

// One of the folder lines; the string is the line's format.
void AppendFolder(HWND hWndEdit, UINT nIDFormat, const std::string& folder) {
    EditAppendFormat(hWndEdit, CString::Loaded(nIDFormat), folder.c_str());
}

std::string WorkingDirectoryText(int keepSeparator) {
    // The call without a buffer asks for the size, the next one fills the text. At least one byte
    // is kept, so a size of 0 gives an empty string.
    const int size = GetWorkingDirectory(nullptr, 0, keepSeparator);
    std::string directory(static_cast<std::size_t>(std::max(size, 1)), '\0');
    GetWorkingDirectory(directory.data(), size, keepSeparator);
    directory.resize(std::strlen(directory.c_str()));
    return directory;
}

template <typename Get>
std::string FolderText(Get get) {
    char folder[kNameBufferSize] = {};
    const UINT length = get(folder, sizeof folder);
    // The Windows functions return the length without the terminator, or the size needed when the
    // buffer is too small. So 1024 or more means there is no usable text, and 0, a failure, gives
    // an empty string too.
    return length < sizeof folder ? std::string(folder, length) : std::string();
}

// Carries FillText's values through the single pointer of the enumeration. It lives on FillText's
// stack, so it must not be kept beyond the ProfileEnumKeys call.
struct ServiceWalk {
    ODiagnosticsDlg* dialog;
    HWND hWndEdit;
    LPCSTR section;
};

} // namespace

// The filter modules carry a version record in their files; the engines, linked into the
// program, have no file of their own, so for them the listing shows what their
// "IdentifyDLLVersion" entry says instead.
BOOL ShowFileVersion(LPCSTR lpszFile, HWND hWndEdit) {
    std::array<std::uint16_t, 4> parts{};
    if (!lpszFile || !win::ReadFileVersion(lpszFile, parts))
        return FALSE;
    EditAppendFormat(hWndEdit, "%d.%02d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    return TRUE;
}

HMODULE LoadModuleOrLocal(LPSTR lpszName, int nSize) {
    if (!lpszName || nSize <= 0)
        return nullptr;
    if (HMODULE hModule = LoadLibrary(lpszName))
        return hModule;
    // The folder keeps its closing separator so that the name can follow directly.
    const std::string path = WorkingDirectoryText(TRUE) + lpszName;
    // A cut path would name another file.
    if (path.size() >= static_cast<std::size_t>(nSize))
        return nullptr;
    // A path of 1023 bytes still fits a 1024-byte buffer, the extra byte copied being the
    // terminator. The buffer keeps this path even when the load below fails.
    std::memcpy(lpszName, path.c_str(), path.size() + 1);
    return LoadLibrary(lpszName);
}

ODiagnosticsDlg::ODiagnosticsDlg(CWnd* pParent) : CDialog(IDD_DIAGNOSTICS, pParent) {}

BOOL ODiagnosticsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PostMessage(WM_COMMAND, ID_DIAGNOSTICS_FILL, 0);
    return TRUE;
}

BOOL ODiagnosticsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == ID_DIAGNOSTICS_FILL) {
        FillText();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void ODiagnosticsDlg::OnCopy() {
    if (HWND hWndEdit = ::GetDlgItem(m_hWnd, IDC_DIAGNOSTICS_TEXT))
        EditCopyText(hWndEdit);
}

void ODiagnosticsDlg::FillText() {
    HWND hWndEdit = ::GetDlgItem(m_hWnd, IDC_DIAGNOSTICS_TEXT);
    if (!hWndEdit) {
        MessageBeep(0);
        return;
    }
    ::SendMessage(hWndEdit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), FALSE);
    EditSetTabStops(hWndEdit, kTabStops, static_cast<int>(std::size(kTabStops)));
    AppendFolder(hWndEdit, IDS_STARTUP_DIRECTORY, WorkingDirectoryText(FALSE));
    AppendFolder(hWndEdit, IDS_WINDOWS_DIRECTORY, FolderText(GetWindowsDirectory));
    AppendFolder(hWndEdit, IDS_SYSTEM_DIRECTORY, FolderText(GetSystemDirectory));
    // Nothing from here to PopWaitCursor returns early, which keeps the two calls paired.
    PushWaitCursor();

    const CString sectionFormat = CString::Loaded(IDS_DIAGNOSTICS_SECTION);
    for (const char* section : kServiceSections) {
        EditAppendFormat(hWndEdit, sectionFormat, section);
        ServiceWalk walk{this, hWndEdit, section};
        ProfileEnumKeys(section, &ODiagnosticsDlg::ServiceCallback, &walk);
    }

    ::SendMessage(hWndEdit, EM_SETSEL, 0, 0);
    ::SetFocus(hWndEdit);
    PopWaitCursor();
}

int ODiagnosticsDlg::ServiceCallback(LPCSTR lpszKey, LPVOID lpData) {
    auto* walk = static_cast<ServiceWalk*>(lpData);
    walk->dialog->WriteService(walk->hWndEdit, walk->section, lpszKey);
    return 0;
}

void ODiagnosticsDlg::WriteService(HWND hWndEdit, LPCSTR lpszSection, LPCSTR lpszKey) {
    // Only the listed name loses its first "&" and is shortened; the profile is read below with
    // the key as given.
    std::string service(lpszKey ? lpszKey : "");
    if (const std::size_t ampersand = service.find('&'); ampersand != std::string::npos)
        service.erase(ampersand, 1);
    // The cut counts UTF-8 code points, so it does not split a character of several bytes.
    EditAppendFormat(hWndEdit, "%s:\t",
                     service.substr(0, Utf8CodePointsLength(service, kDiagnosticsServiceChars)).c_str());

    // Updating the window at once lets the listing grow visibly while modules load. Lines that end
    // without a module are counted too.
    const auto endLine = [&](bool lineFeed) {
        if (lineFeed)
            AppendText(hWndEdit, "\n");
        ::UpdateWindow(hWndEdit);
        ++m_nLines;
    };

    char value[kServiceValueSize] = {};
    ProfileGetString(lpszSection, lpszKey, "", value, sizeof value);
    const std::string_view text(value);
    // Nothing stands before the comma, so no module is named and the line ends after the service.
    if (text.starts_with(','))
        return endLine(true);
    if (text.empty()) {
        AppendText(hWndEdit, CString::Loaded(IDS_BADLY_FORMED_LINE));
        return endLine(true);
    }
    std::string module = ModuleNameOf(text);
    // Tested before the extension is added, since the list holds bare names: "FIT" matches,
    // "FIT.DLL" would not.
    if (IsServiceWithoutModule(module)) {
        // The text ends the line itself.
        AppendText(hWndEdit, CString::Loaded(IDS_FILTER_WITHOUT_DLL));
        return endLine(false);
    }
    // A dot anywhere counts as an extension: "abc" becomes "abc.DLL", "abc.flt" stays as it is.
    if (module.find('.') == std::string::npos)
        module += ".DLL";
    EditAppendFormat(hWndEdit, "%s\t", module.c_str());

    char name[kNameBufferSize] = {};
    // The value holds at most 79 bytes and ".DLL" adds 4, so the name fits whole. The zeroed
    // buffer supplies the terminator.
    const std::size_t length = std::min(module.size(), sizeof name - 1);
    std::memcpy(name, module.data(), length);
    HMODULE hModule = LoadModuleOrLocal(name, sizeof name);
    if (!hModule) {
        AppendText(hWndEdit, CString::Loaded(IDS_LIBRARY_NOT_FOUND));
        return endLine(true);
    }
    char file[kNameBufferSize] = {};
    // The path is asked of the loaded module, because the name may have been found by the system's
    // search and hold no folder.
    GetModuleFileName(hModule, file, sizeof file);
    if (!ShowFileVersion(file, hWndEdit)) {
        const auto identify =
            reinterpret_cast<win::IdentifyDLLVersionProc>(GetProcAddress(hModule, kVersionEntryName));
        if (identify) {
            // The entry writes over the module's name, which is already in the listing. The last
            // byte is then set to zero in case the text fills the buffer.
            identify(name, 0);
            name[sizeof name - 1] = '\0';
            AppendText(hWndEdit, name);
        } else {
            AppendText(hWndEdit, CString::Loaded(IDS_NO_VERSION_FUNCTION));
        }
    }
    char folder[kNameBufferSize] = {};
    GetModuleDirectory(hModule, folder, sizeof folder, FALSE);
    EditAppendFormat(hWndEdit, "\t%s", folder);
    // Freed only here, because the version entry and the folder lookup need the module loaded. The
    // earlier returns hold no handle.
    FreeLibrary(hModule);
    endLine(true);
}
