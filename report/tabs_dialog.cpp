/*
 * Edits a paragraph format's tab stops as a list of twips in m_tabs. The buttons change that
 * vector and FillList then rebuilds the list box from it, so the box holds no state of its own.
 * Clearing and choosing a stop use the selected row's number as an index into m_tabs, so rows and
 * stops must stay in the same order. GetParaFormat hands the result back.
 */
#include "report/tabs_dialog.h"

#include "report/pad_services.h"
#include "report/report_ids.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"
#include "platform/win/dialogs.h"

#include <algorithm>
#include <string>

BEGIN_MESSAGE_MAP(CTabDlg, CDialog)
    ON_BN_CLICKED(IDC_TAB_SET, OnSet)
    ON_BN_CLICKED(IDC_TAB_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_TAB_CLEAR_ALL, OnClearAll)
    ON_LBN_SELCHANGE(IDC_TAB_LIST, OnSelChange)
END_MESSAGE_MAP()

CTabDlg::CTabDlg(const CParaFormat& pf, CWnd* pParent) : CDialog(IDD_TABS, pParent) {
    // Without the mask bit the tab fields carry no meaning and the list starts empty. The clamp
    // keeps a count out of range from reading outside the array.
    if (pf.dwMask & PFM_TABSTOPS)
        m_tabs.assign(pf.rgxTabs.begin(),
                      pf.rgxTabs.begin() + std::clamp<SHORT>(pf.cTabCount, 0, MAX_TAB_STOPS));
}

BOOL CTabDlg::OnInitDialog() {
    FillList();
    return CDialog::OnInitDialog();
}

void CTabDlg::FillList() {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_TAB_LIST);
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    const CPadServices* services = GetPadServices();
    // Adds a row for every stop, with empty text if there are no services, so row numbers still
    // match.
    for (LONG tab : m_tabs) {
        const CString text = services ? services->FormatMeasurement(tab, 2) : CString();
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
}

BOOL CTabDlg::ReadPosition(int& twips) {
    const HWND edit = ::GetDlgItem(m_hWnd, IDC_TAB_POSITION);
    // One more for the terminating null, which the resize below cuts off again.
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(edit)) + 1, '\0');
    ::GetWindowText(edit, text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    const CPadServices* services = GetPadServices();
    if (!services || !services->ParseMeasurement(text.c_str(), twips) || twips <= 0) {
        AfxMessageBox(IDS_BAD_MEASUREMENT, MB_ICONEXCLAMATION);
        ::SetFocus(edit);
        return FALSE;
    }
    return TRUE;
}

void CTabDlg::OnSet() {
    int twips = 0;
    if (!ReadPosition(twips))
        return;
    // A stop that is already there changes nothing, and the typed text stays in the edit.
    if (std::find(m_tabs.begin(), m_tabs.end(), twips) != m_tabs.end())
        return;
    // This limit also keeps the copy in GetParaFormat within its fixed array.
    if (m_tabs.size() >= static_cast<std::size_t>(MAX_TAB_STOPS)) {
        AfxMessageBox(IDS_TOO_MANY_TABS, MB_ICONEXCLAMATION);
        return;
    }
    // Keeps the stops ascending: 720 goes between 360 and 1440.
    m_tabs.insert(std::upper_bound(m_tabs.begin(), m_tabs.end(), twips), twips);
    FillList();
    ::SetDlgItemText(m_hWnd, IDC_TAB_POSITION, "");
}

void CTabDlg::OnClear() {
    const auto index = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_TAB_LIST, LB_GETCURSEL, 0, 0));
    // With no row chosen the list box answers LB_ERR, which is -1.
    if (index < 0 || index >= static_cast<int>(m_tabs.size()))
        return;
    m_tabs.erase(m_tabs.begin() + index);
    FillList();
}

void CTabDlg::OnClearAll() {
    m_tabs.clear();
    FillList();
}

void CTabDlg::OnSelChange() {
    // The chosen stop goes into the edit, where it can be typed over and set.
    const auto index = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_TAB_LIST, LB_GETCURSEL, 0, 0));
    if (const CPadServices* services = GetPadServices();
        services && index >= 0 && index < static_cast<int>(m_tabs.size()))
        ::SetDlgItemText(m_hWnd, IDC_TAB_POSITION,
                         services->FormatMeasurement(m_tabs[static_cast<std::size_t>(index)], 2).GetString());
}

CParaFormat CTabDlg::GetParaFormat() const {
    CParaFormat pf;
    // The bit is set even for an empty list, so a count of 0 says that there are no stops rather
    // than that they are unknown.
    pf.dwMask = PFM_TABSTOPS;
    pf.cTabCount = static_cast<SHORT>(m_tabs.size());
    std::copy(m_tabs.begin(), m_tabs.end(), pf.rgxTabs.begin());
    return pf;
}
