/*
 * Loads and stores the program-wide options of one property page. OnInitDialog copies the stored
 * values into the controls, the change handlers mark the page modified, and OnOK reads the
 * controls again and writes the values back, so the controls themselves hold the edits in between.
 * Fast page saving goes to a separate private profile file, the other values to the application
 * profile. The Excel format is written only when OnInitDialog found Excel 97 registered, so that
 * method must have run before OnOK. WriteDefaultAuthor stands apart and needs no dialog.
 */
#include "app/preferences_system_dlg.h"

#include "app/notebook_app.h"
#include "app/preferences_help.h"
#include "app/preferences_page_dlg.h"
#include "app/server_lookups.h"

#include "notebook/notebook_ids.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/profile.h"
#include "util/dbcs_text.h"
#include "util/message_box.h"
#include "util/process_property.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

IMPLEMENT_DYNCREATE(OPreferenceSystemDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(OPreferenceSystemDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_PREF_NOVICE, OnChanged)
    ON_BN_CLICKED(IDC_PREF_AUTO_LEGENDS, OnChanged)
    ON_BN_CLICKED(IDC_PREF_CTL3D, OnChanged)
    ON_BN_CLICKED(IDC_PREF_BACKUP, OnChanged)
    ON_BN_CLICKED(IDC_PREF_USE_EXCEL, OnChanged)
    ON_BN_CLICKED(IDC_PREF_FAST_PAGE, OnChanged)
    ON_BN_CLICKED(IDC_PREF_RETAIN, OnChanged)
    ON_EN_CHANGE(IDC_PREF_BACKUP_EXT, OnChanged)
    ON_EN_CHANGE(IDC_PREF_TEMPLATE, OnChanged)
    ON_EN_CHANGE(IDC_PREF_AUTHOR, OnChanged)
    ON_CBN_SELENDOK(IDC_PREF_EXCEL_FORMAT, OnExcelFormat)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace {

constexpr const char* kApplication = "Application";
constexpr const char* kPromptLevelKey = "PromptLevel";
constexpr const char* kAutoLegendsKey = "AutoLegends";
constexpr const char* kCtl3dKey = "Ctl3d";
constexpr const char* kUseExcelKey = "UseExcelWorksheet";
constexpr const char* kExcelFormatKey = "ExcelFormat";
constexpr const char* kTemplateKey = "PageTemplateFile";
constexpr const char* kAuthorKey = "Author";
constexpr const char* kFastPageKey = "FastPageSave";
constexpr const char* kRetainKey = "RetainNotebookAppearance";
constexpr const char* kDefaultTemplateName = "TEMPLATE.ONT";

constexpr UINT IDS_3D_NEXT_START = 184;
constexpr UINT IDS_NO_TEMPLATE_FILE = 194;
constexpr UINT IDS_EXCEL95_WARNING = 214;
constexpr UINT IDS_EXCEL_FORMAT_NOTICE = 216;

// The Excel formats offered, by index.
constexpr std::array<const char*, 4> kExcelFormats{"Default", "Only Excel '95 (5.0-7.0)",
                                                   "Both Excel '95 and '97 ", "Only Excel '97"};
// Index of this entry in kExcelFormats. The profile stores the same index, so reordering the array
// would change the meaning of values already stored.
constexpr int kOnlyExcel95 = 1;

// Counts the full stop, so ".bak" fills it.
constexpr int kExtensionLength = 4;
constexpr int kTemplateLength = 260;
constexpr int kAuthorLength = 200;

// The check boxes that show a 0-or-1 value of the application profile.
struct ProfileCheck {
    int id;
    const char* section;
    const char* key;
    int fallback;
};
// OnInitDialog and OnOK both walk this table, so a row added here is loaded and saved without
// further code. Its control still needs an entry in the message map to mark the page modified.
constexpr std::array<ProfileCheck, 4> kProfileChecks{{
    {IDC_PREF_AUTO_LEGENDS, kApplication, kAutoLegendsKey, 1},
    {IDC_PREF_BACKUP, kProfileBackupFiles, kProfileBackupSave, 0},
    {IDC_PREF_USE_EXCEL, kApplication, kUseExcelKey, 0},
    {IDC_PREF_RETAIN, kApplication, kRetainKey, 1},
}};

// Gives exactly 1 or 0, the form written to the profile; an indeterminate box counts as off.
BOOL Checked(HWND dialog, int id) {
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

void Check(HWND dialog, int id, UINT value) {
    ::CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
}

// The size includes the terminating null, so 260 yields at most 259 characters and longer text is
// cut. The resize drops the unused tail, which would otherwise stay in the string as null
// characters.
std::string TextOf(HWND dialog, int id, int size) {
    std::string text(static_cast<std::size_t>(size), '\0');
    const UINT length = ::GetDlgItemText(dialog, id, text.data(), size);
    text.resize(length);
    return text;
}

std::string DefaultTemplate() {
    std::error_code error;
    // This overload reports failure through the error code instead of throwing. When the current
    // directory cannot be read, the bare file name serves as the default.
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return (error ? std::filesystem::path(kDefaultTemplateName) : folder / kDefaultTemplateName).string();
}

} // namespace

void WriteDefaultAuthor() {
    CWinApp* app = AfxGetApp();
    // A line break cannot be a stored value: it stands for "no author stored".
    constexpr const char* kNoAuthor = "\n";
    if (app && app->GetProfileString(kApplication, kAuthorKey, kNoAuthor) == kNoAuthor)
        app->WriteProfileString(kApplication, kAuthorKey, CString::Loaded(IDS_DEFAULT_AUTHOR));
}

OPreferenceSystemDlg::OPreferenceSystemDlg() : CPropertyPage(IDD_PREFERENCES_SYSTEM) {}

// For example, ".backup" is first cut to ".back" and returned as ".bac", while "bak" lacks the
// full stop and becomes ".bak". A null pointer is taken as empty text.
CString OPreferenceSystemDlg::NormaliseExtension(const char* typed) {
    // What the edit gives: at most one character past the stored length.
    char text[kExtensionLength + 2] = {};
    const std::string read = std::string(typed ? typed : "").substr(0, kExtensionLength + 1);
    read.copy(text, read.size());
    if (text[0] != '.')
        InsertTextAtFront(text, ".", kExtensionLength + 1);
    return CString(text).Left(kExtensionLength);
}

BOOL OPreferenceSystemDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CWinApp* app = AfxGetApp();
    // Only a stored 100 ticks the box. A different number leaves it clear, and OnOK then stores
    // 200 in its place unless the user ticks it.
    Check(m_hWnd, IDC_PREF_NOVICE,
          app->GetProfileInt(kApplication, kPromptLevelKey, kNovicePromptLevel) ==
              static_cast<UINT>(kNovicePromptLevel));
    // The cast gives null when the application object is of another class; the 3-D box then starts
    // cleared.
    auto* notebookApp = dynamic_cast<ONotebookApp*>(app);
    Check(m_hWnd, IDC_PREF_CTL3D, notebookApp ? notebookApp->Get3dControlsSetting() : 0);
    ::SetDlgItemText(
        m_hWnd, IDC_PREF_BACKUP_EXT,
        app->GetProfileString(kProfileBackupFiles, kProfileBackupExtension, kDefaultBackupExtension));
    ::SendDlgItemMessage(m_hWnd, IDC_PREF_BACKUP_EXT, EM_LIMITTEXT, kExtensionLength, 0);
    for (const ProfileCheck& check : kProfileChecks)
        Check(m_hWnd, check.id, app->GetProfileInt(check.section, check.key, check.fallback));
    ::SetDlgItemText(m_hWnd, IDC_PREF_TEMPLATE,
                     app->GetProfileString(kApplication, kTemplateKey, DefaultTemplate().c_str()));
    ::SetDlgItemText(m_hWnd, IDC_PREF_AUTHOR,
                     app->GetProfileString(kApplication, kAuthorKey, CString::Loaded(IDS_DEFAULT_AUTHOR)));
    Check(m_hWnd, IDC_PREF_FAST_PAGE,
          GetPrivateProfileInt(kPageDefaultsSection, kFastPageKey, 1, kPageDefaultsFile));

    // The list index doubles as the stored format number, so the combo box must keep the entries
    // in this order.
    for (const char* format : kExcelFormats)
        ::SendDlgItemMessage(m_hWnd, IDC_PREF_EXCEL_FORMAT, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(format));
    // Without Excel 97 the chooser is fixed on the Excel 95 entry and disabled. OnOK tests the
    // same flag and then leaves the stored format untouched.
    m_bExcel97 = IsExcel97Registered() ? 1 : 0;
    if (m_bExcel97) {
        m_nInitialExcelFormat = static_cast<int>(app->GetProfileInt(kApplication, kExcelFormatKey, 0));
        ::SendDlgItemMessage(m_hWnd, IDC_PREF_EXCEL_FORMAT, CB_SETCURSEL,
                             static_cast<WPARAM>(m_nInitialExcelFormat), 0);
    } else {
        ::SendDlgItemMessage(m_hWnd, IDC_PREF_EXCEL_FORMAT, CB_SETCURSEL, kOnlyExcel95, 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PREF_EXCEL_FORMAT), FALSE);
    }
    // Filling the edit controls above sends EN_CHANGE, which reaches OnChanged and marks the page
    // modified. The mark can therefore be cleared only after the last control is filled.
    SetModified(FALSE);
    return TRUE;
}

void OPreferenceSystemDlg::OnChanged() {
    SetModified(TRUE);
}

void OPreferenceSystemDlg::OnExcelFormat() {
    SetModified(TRUE);
    const LRESULT chosen = ::SendDlgItemMessage(m_hWnd, IDC_PREF_EXCEL_FORMAT, CB_GETCURSEL, 0, 0);
    // The flag limits the warning to once in the life of this page object, however often the entry
    // is chosen again.
    if (chosen == kOnlyExcel95 && m_bExcel97 && !m_bWarned95) {
        AfxMessageBox(IDS_EXCEL95_WARNING, MB_OK, static_cast<UINT>(-1));
        m_bWarned95 = 1;
    }
}

void OPreferenceSystemDlg::OnOK() {
    CWinApp* app = AfxGetApp();
    auto* notebookApp = dynamic_cast<ONotebookApp*>(app);

    const std::string templateFile = TextOf(m_hWnd, IDC_PREF_TEMPLATE, kTemplateLength);
    std::error_code error;
    // An empty path is accepted without a message. A path that names no regular file brings up the
    // message but is stored all the same.
    if (!templateFile.empty() && !std::filesystem::is_regular_file(templateFile, error))
        ResMessageBox(nullptr, kApplication, kLevelAlways, 0, kHelpContextUnchanged,
                      MAKEINTRESOURCE(IDS_NO_TEMPLATE_FILE));
    // OpenPageTemplate is given no path, so the new one is put in the profile before the call;
    // keep this order.
    app->WriteProfileString(kApplication, kTemplateKey, templateFile.c_str());
    if (notebookApp)
        notebookApp->OpenPageTemplate();

    const int level = Checked(m_hWnd, IDC_PREF_NOVICE) ? kNovicePromptLevel : kExpertPromptLevel;
    app->WriteProfileInt(kApplication, kPromptLevelKey, level);
    // The profile keeps the level for later runs, and this call hands it to the running program as
    // well.
    SetPromptLevel(static_cast<WORD>(level));

    const BOOL ctl3d = Checked(m_hWnd, IDC_PREF_CTL3D);
    app->WriteProfileInt(kApplication, kCtl3dKey, ctl3d);
    // The setting is reduced to 1 or 0 first, because a plain comparison would take a value such
    // as 2 for a change from a ticked box.
    if (notebookApp && ctl3d != (notebookApp->Get3dControlsSetting() ? 1 : 0))
        ResMessageBox(nullptr, kApplication, kLevelAlways, 0, kHelpContextUnchanged,
                      MAKEINTRESOURCE(IDS_3D_NEXT_START));

    for (const ProfileCheck& check : kProfileChecks)
        app->WriteProfileInt(check.section, check.key, Checked(m_hWnd, check.id));

    // The size of 6 lets through five characters, one more than is stored, which is the most
    // NormaliseExtension looks at.
    const CString extension =
        NormaliseExtension(TextOf(m_hWnd, IDC_PREF_BACKUP_EXT, kExtensionLength + 2).c_str());
    app->WriteProfileString(kProfileBackupFiles, kProfileBackupExtension, extension);
    app->WriteProfileString(kApplication, kAuthorKey, TextOf(m_hWnd, IDC_PREF_AUTHOR, kAuthorLength).c_str());
    WritePrivateProfileString(kPageDefaultsSection, kFastPageKey,
                              std::to_string(Checked(m_hWnd, IDC_PREF_FAST_PAGE)).c_str(), kPageDefaultsFile);

    if (m_bExcel97) {
        const LRESULT selected = ::SendDlgItemMessage(m_hWnd, IDC_PREF_EXCEL_FORMAT, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives a negative result when nothing is selected, as after a stored format
        // of 9 that the four-entry list could not select. Format 0 is then written, and since 0
        // differs from 9 the notice below appears.
        const int format = selected < 0 ? 0 : static_cast<int>(selected);
        app->WriteProfileInt(kApplication, kExcelFormatKey, format);
        // The initial format is not updated after a save, so the flag is what keeps a second apply
        // from repeating the notice.
        if (format != m_nInitialExcelFormat && !m_bFormatNoticeShown) {
            AfxMessageBox(IDS_EXCEL_FORMAT_NOTICE, MB_OK, static_cast<UINT>(-1));
            m_bFormatNoticeShown = 1;
        }
    }
    CPropertyPage::OnOK();
    SetModified(FALSE);
    // Turns the sheet's Cancel button into Close, since the values just written can no longer be
    // cancelled.
    if (CPropertySheet* sheet = GetSheet())
        sheet->CancelToClose();
}

LRESULT OPreferenceSystemDlg::OnCommandHelp(WPARAM, LPARAM) {
    return ShowPreferencesHelp(kSystemPreferencesHelp);
}
