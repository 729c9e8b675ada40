#pragma once
// The Diagnostics dialog: the program's folders, then every library and filter module named
// in the profile with its version and location, as text the user can copy for support.

#include "platform/classlib/dialog.h"

// The dialog and its controls.
constexpr UINT IDD_DIAGNOSTICS = 306;
constexpr int IDC_DIAGNOSTICS_COPY = 1303;
constexpr int IDC_DIAGNOSTICS_TEXT = 1304;
// The command the dialog posts itself to fill its text once it is on the screen.
constexpr UINT ID_DIAGNOSTICS_FILL = 20000;

// Texts of the listing.
constexpr UINT IDS_NO_VERSION_FUNCTION = 12013;  // "No version function."
constexpr UINT IDS_LIBRARY_NOT_FOUND = 12014;    // "Library not found."
constexpr UINT IDS_BADLY_FORMED_LINE = 12015;    // "Badly formed line."
constexpr UINT IDS_DIAGNOSTICS_SECTION = 12016;  // "\n%s:\nService\tLibrary\tVersion\tLocation\n"
constexpr UINT IDS_STARTUP_DIRECTORY = 12018;    // "Startup Directory:\t%s\n"
constexpr UINT IDS_WINDOWS_DIRECTORY = 12021;    // "Windows Directory:\t%s\n"
constexpr UINT IDS_SYSTEM_DIRECTORY = 12022;     // "System Directory:\t%s\n"
constexpr UINT IDS_FILTER_WITHOUT_DLL = 40267;   // "This filter has no associated dll.\n"
constexpr UINT IDS_SERVICES_WITHOUT_DLL = 40268; // "FIT|EXCEL": services that have no module

// The longest service name listed, in characters.
constexpr int kDiagnosticsServiceChars = 18;

class ODiagnosticsDlg : public CDialog {
    DECLARE_DYNAMIC(ODiagnosticsDlg)
public:
    explicit ODiagnosticsDlg(CWnd* pParent = nullptr);

    // The lines of services written so far.
    int GetLineCount() const { return m_nLines; }

protected:
    // Posts ID_DIAGNOSTICS_FILL, so the dialog shows before the slow filling starts.
    BOOL OnInitDialog() override;
    // Fills the text on ID_DIAGNOSTICS_FILL; other commands go to the class library.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCopy();

    DECLARE_MESSAGE_MAP()

private:
    void FillText();
    // One service's line: name, module, version, location.
    void WriteService(HWND hWndEdit, LPCSTR lpszSection, LPCSTR lpszKey);
    static int ServiceCallback(LPCSTR lpszKey, LPVOID lpData);

    int m_nLines = 0;
};

// Appends the module file's version from its version resource, "%d.%02d.%d.%d" of its four
// 16-bit parts; FALSE when the file has no version resource.
BOOL ShowFileVersion(LPCSTR lpszFile, HWND hWndEdit);

// Loads the module named in the buffer; when that fails, the same name in the working
// directory, whose path is then written back into the buffer (nSize bytes). Null when
// neither loads (or the path would not fit).
HMODULE LoadModuleOrLocal(LPSTR lpszName, int nSize);
