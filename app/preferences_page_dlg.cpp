/*
 * Loads the page options into the dialog's controls and delivers them again in OnOK. The controls
 * start from the stored defaults even when a page window was given; the handle only decides where
 * OnOK sends the unit and the two resize rules. Page undo takes neither route: it is read and set
 * through entry points of the page window library. Edits in between only mark the page as changed.
 */
#include "app/preferences_page_dlg.h"

#include "app/preferences_help.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/string.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/profile.h"

#include <array>
#include <string>

IMPLEMENT_DYNCREATE(OPreferencePageDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(OPreferencePageDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_PREF_PAGE_UNDO, OnChanged)
    ON_BN_CLICKED(IDC_PREF_RESIZE_WITH_GRAPH, OnChanged)
    ON_BN_CLICKED(IDC_PREF_KEEP_ASPECT, OnChanged)
    ON_LBN_SELCHANGE(IDC_PREF_UNITS, OnChanged)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace {

// The units offered, in the page window's numbering from 1.
constexpr std::array<UINT, 3> kUnitNames{181, 182, 183};
// The page attribute refreshed after the aspect rule changed.
constexpr WPARAM kAspectAttribute = 0x135;

BOOL Checked(HWND dialog, int id) {
    // Gives exactly 0 or 1, the form in which the value is sent or stored.
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

void Check(HWND dialog, int id, UINT value) {
    ::CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
}

void WriteDefault(const char* key, int value) {
    WritePrivateProfileString(kPageDefaultsSection, key, std::to_string(value).c_str(), kPageDefaultsFile);
}

} // namespace

OPreferencePageDlg::OPreferencePageDlg() : CPropertyPage(IDD_PREFERENCES_PAGE) {}

// A null handle is valid and makes OnOK write the defaults instead.
OPreferencePageDlg::OPreferencePageDlg(HWND hPageWnd)
    : CPropertyPage(IDD_PREFERENCES_PAGE), m_hPageWnd(hPageWnd) {}

BOOL OPreferencePageDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (const UINT name : kUnitNames)
        ::SendDlgItemMessage(m_hWnd, IDC_PREF_UNITS, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(static_cast<const char*>(CString::Loaded(name))));
    // Units count from 1 and list rows from 0: a stored 2 selects row 1. A missing key gives 0,
    // hence row -1, which leaves nothing selected.
    const int unit =
        static_cast<int>(GetPrivateProfileInt(kPageDefaultsSection, kDefaultUnitKey, 0, kPageDefaultsFile));
    ::SendDlgItemMessage(m_hWnd, IDC_PREF_UNITS, LB_SETCURSEL, static_cast<WPARAM>(unit - 1), 0);
    Check(m_hWnd, IDC_PREF_RESIZE_WITH_GRAPH,
          GetPrivateProfileInt(kPageDefaultsSection, kResizeElementsKey, 1, kPageDefaultsFile));
    // Without the library's entry point the box is shown unchecked.
    auto* undoDefault = pagewin::Entry<pagewin::Ordinal::UndoDefault>();
    Check(m_hWnd, IDC_PREF_PAGE_UNDO, undoDefault ? undoDefault(0) : 0);
    Check(m_hWnd, IDC_PREF_KEEP_ASPECT,
          GetPrivateProfileInt(kPageDefaultsSection, kResizeAspectKey, 1, kPageDefaultsFile));
    return TRUE;
}

void OPreferencePageDlg::OnChanged() {
    SetModified(TRUE);
}

void OPreferencePageDlg::OnOK() {
    const LRESULT selected = ::SendDlgItemMessage(m_hWnd, IDC_PREF_UNITS, LB_GETCURSEL, 0, 0);
    // No selection is reported as a negative value and becomes unit 0, which OnInitDialog shows as
    // no selection again; row 2 becomes unit 3.
    const int unit = selected < 0 ? 0 : static_cast<int>(selected) + 1;
    const BOOL resize = Checked(m_hWnd, IDC_PREF_RESIZE_WITH_GRAPH);
    const BOOL aspect = Checked(m_hWnd, IDC_PREF_KEEP_ASPECT);
    namespace message = pagewin::message;
    if (m_hPageWnd) {
        ::SendMessage(m_hPageWnd, message::kUnit, 1, unit);
        ::SendMessage(m_hPageWnd, message::kSetUnit, static_cast<WPARAM>(unit), 0);
        ::SendMessage(m_hPageWnd, message::kResizeWithGraph, 0, resize);
    } else {
        WriteDefault(kDefaultUnitKey, unit);
        WriteDefault(kResizeElementsKey, resize);
    }
    // Done with or without a page window, and skipped when the entry point is not available.
    if (auto* setUndoDefault = pagewin::Entry<pagewin::Ordinal::SetUndoDefault>())
        setUndoDefault(0, Checked(m_hWnd, IDC_PREF_PAGE_UNDO));
    // The aspect rule goes first, so the attribute refresh that follows finds it already set.
    if (m_hPageWnd) {
        ::SendMessage(m_hPageWnd, message::kKeepAspect, 0, aspect);
        ::SendMessage(m_hPageWnd, message::kSetPageAttribute, kAspectAttribute, 0);
    } else {
        WriteDefault(kResizeAspectKey, aspect);
    }
    CPropertyPage::OnOK();
    SetModified(FALSE);
    // The values have been delivered by now, so Cancel could no longer take them back.
    if (CPropertySheet* sheet = GetSheet())
        sheet->CancelToClose();
}

LRESULT OPreferencePageDlg::OnCommandHelp(WPARAM, LPARAM) {
    return ShowPreferencesHelp(kPagePreferencesHelp);
}
