/*
 * Runs a modal tabbed dialog whose template is put together in memory from the templates of its
 * pages. DoModal measures the pages and lays out tabs, page area and buttons; OnInitDialog then
 * fills the tab row and shows the start page. From there the tab notifications, SetActivePage and
 * the buttons move between pages or apply them. Page windows are made on demand by MakePage, and
 * applying or cancelling skips pages without one. During a run m_nActive changes only after the
 * new page has accepted, so a refusal leaves the old page in place. Pages are kept as plain
 * pointers and not deleted here, so they must outlive the run.
 */
#include "platform/classlib/property_sheet.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/ui/provider.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/loop.h"
#include "platform/win/winapi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

// The tab row's id, and the layout of the sheet in dialog units.
constexpr int kTabControlId = 12320;
constexpr int kEdge = 7;
constexpr int kTabHeight = 14;
constexpr int kGap = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr DWORD kSheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kDefaultButton = 0x0001; // BS_DEFPUSHBUTTON
constexpr char kCloseText[] = "Close";

} // namespace

// ---------------------------------------------------------------------------------------------
// Pages.

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate, nullptr) {}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

// FALSE from the data exchange stops whatever asked: the tab change, OK or Apply.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

// The answer is TRUE whatever OnOK does, so a page that must be able to refuse overrides OnApply
// itself.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// Clearing the mark leaves the Apply button alone, since other pages may still hold changes;
// ApplyPages disables it once every page made has agreed.
void CPropertyPage::SetModified(BOOL bChanged) {
    m_bModified = bChanged;
    if (bChanged && m_pSheet)
        m_pSheet->EnableApply(TRUE);
}

// Reads the template and not the window, because tabs are labelled before their pages are made.
// Without a template the text is empty.
CString CPropertyPage::GetTabText() const {
    HINSTANCE hInstance = nullptr;
    const win::DialogTemplate* found = FindTemplate(m_nIDTemplate, hInstance);
    return found ? CString(found->caption.c_str()) : CString();
}

// ---------------------------------------------------------------------------------------------
// The sheet.

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_NOTIFY(TCN_SELCHANGING, kTabControlId, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, kTabControlId, OnTabChange)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_strCaption(pszCaption ? pszCaption : ""), m_nStartPage(iSelectPage) {}

// Works before DoModal and while the sheet is open. In the second case OnInitDialog has already
// filled the tab row, so the tab is added here, at the index the page has in m_pages: tab and page
// indexes must stay equal. The page area is not measured again for it.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_hWnd) {
        const CString text = pPage->GetTabText();
        TCITEMA item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(text.GetString());
        ::SendMessage(::GetDlgItem(m_hWnd, kTabControlId), TCM_INSERTITEMA, m_pages.size() - 1,
                      reinterpret_cast<LPARAM>(&item));
    }
}

// An index outside the list gives null, which GetActivePage relies on while m_nActive is -1.
CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_nActive);
}

// Returns -1 without showing anything when there are no pages, the sheet is already open or a
// page's template cannot be found.
INT_PTR CPropertySheet::DoModal() {
    if (m_pages.empty() || (m_hWnd && ::IsWindow(m_hWnd)))
        return -1;
    // The sheet's template: the tabs, the largest page under them, the buttons below.
    win::DialogTemplate sheet;
    sheet.style = kSheetStyle;
    sheet.caption = m_strCaption.GetString();
    HINSTANCE hInstance = nullptr;
    int width = 0;
    int height = 0;
    for (CPropertyPage* page : m_pages) {
        HINSTANCE pageInstance = nullptr;
        const win::DialogTemplate* found = FindTemplate(page->m_nIDTemplate, pageInstance);
        if (!found)
            return -1;
        // Font and module are taken once, from the first page that yields a module handle. Dialog
        // units scale with the font, so it also sets the sheet's size on screen.
        if (!hInstance) {
            hInstance = pageInstance;
            sheet.fontSize = found->fontSize;
            sheet.fontName = found->fontName;
        }
        width = std::max(width, found->cx);
        height = std::max(height, found->cy);
    }
    // The button row needs 3 * 50 + 2 * 4 = 158 units, so narrower pages still get a sheet that
    // wide. For pages of 200x100 and 180x120 the area is 200x120, pageTop is 21, buttonsTop 145,
    // and the sheet measures 214x166.
    width = std::max(width, 3 * kButtonWidth + 2 * kGap);
    const int pageTop = kEdge + kTabHeight;
    const int buttonsTop = pageTop + height + kGap;
    sheet.cx = width + 2 * kEdge;
    sheet.cy = buttonsTop + kButtonHeight + kEdge;
    sheet.controls.push_back(
        {"", kTabControlId, WC_TABCONTROL, WS_CHILD | WS_VISIBLE, 0, kEdge, kEdge, width, kTabHeight});
    const int right = kEdge + width;
    const struct {
        const char* text;
        int id;
        DWORD style;
    } buttons[] = {{"OK", IDOK, kButtonStyle | WS_GROUP | kDefaultButton},
                   {"Cancel", IDCANCEL, kButtonStyle},
                   {"&Apply", ID_APPLY_NOW, kButtonStyle}};
    // Buttons are aligned to the right edge: with a width of 200, right is 207 and they start at
    // 49, 103 and 157, the last ending at 207.
    int x = right - 3 * kButtonWidth - 2 * kGap;
    for (const auto& button : buttons) {
        sheet.controls.push_back(
            {button.text, button.id, "BUTTON", button.style, 0, x, buttonsTop, kButtonWidth, kButtonHeight});
        x += kButtonWidth + kGap;
    }
    // Still in dialog units here; OnInitDialog turns it into pixels. It is set afresh for each
    // run, so the conversion is not applied twice.
    m_rcPage = RECT{kEdge, pageTop, kEdge + width, pageTop + height};

    AfxInstallWindowHooks();
    const UINT announced = m_pages.front()->m_nIDTemplate;
    const auto announce = [announced](win::ModalLoop& loop) {
        loop.AtFirstIdle([announced, &loop] { ui::AnnounceDialog(announced, loop.Dialog(), loop); });
    };
    const INT_PTR result = win::DialogBoxFor(this, hInstance, &sheet, ModalOwner(), nullptr, 0, announce);
    // Without this reset a second DoModal would find its start page already active, and
    // SetActivePage would return before making or showing it.
    m_nActive = -1;
    return result;
}

// The order matters: MakePage needs m_rcPage in pixels, and SetActivePage selects a tab that must
// exist by then.
BOOL CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    ::MapDialogRect(m_hWnd, &m_rcPage);
    const HWND tabs = ::GetDlgItem(m_hWnd, kTabControlId);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const CString text = m_pages[i]->GetTabText();
        TCITEMA item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(text.GetString());
        ::SendMessage(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    // Done before the start page is made, so that a page calling SetModified while it starts can
    // still enable the button.
    EnableApply(FALSE);
    // A start page past the end falls back to the first: 5 with three pages gives 0. If that page
    // cannot be made or refuses, the sheet ends as cancelled.
    const int start = static_cast<int>(m_nStartPage) < GetPageCount() ? static_cast<int>(m_nStartPage) : 0;
    if (!SetActivePage(start))
        EndDialog(IDCANCEL);
    return TRUE;
}

BOOL CPropertySheet::MakePage(CPropertyPage* pPage) {
    if (pPage->m_hWnd && ::IsWindow(pPage->m_hWnd))
        return TRUE;
    if (!pPage->Create(pPage->m_nIDTemplate, this))
        return FALSE;
    ::MoveWindow(pPage->m_hWnd, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                 m_rcPage.bottom - m_rcPage.top, FALSE);
    return TRUE;
}

// The page being left is asked first, then the new one is made and asked, and only then are the
// windows swapped. On the first call there is no current page, so only the new one has a say.
BOOL CPropertySheet::SetActivePage(int nPage) {
    CPropertyPage* next = GetPage(nPage);
    if (!next || !m_hWnd)
        return FALSE;
    if (nPage == m_nActive)
        return TRUE;
    CPropertyPage* current = GetActivePage();
    if (current && !current->OnKillActive())
        return FALSE;
    if (!MakePage(next) || !next->OnSetActive())
        return FALSE;
    if (current)
        ::ShowWindow(current->m_hWnd, SW_HIDE);
    ::ShowWindow(next->m_hWnd, SW_SHOW);
    m_nActive = nPage;
    ::SendMessage(::GetDlgItem(m_hWnd, kTabControlId), TCM_SETCURSEL, static_cast<WPARAM>(nPage), 0);
    return TRUE;
}

// A result of 1 makes the tab control keep its selection. OnTabChange does not ask the old page
// again.
void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult) {
    CPropertyPage* current = GetActivePage();
    *pResult = current && !current->OnKillActive() ? 1 : 0;
}

// The control has already moved its selection by now, so when the new page cannot be shown the tab
// is set back to m_nActive.
void CPropertySheet::OnTabChange(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    const auto chosen =
        static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, kTabControlId), TCM_GETCURSEL, 0, 0));
    CPropertyPage* next = GetPage(chosen);
    CPropertyPage* current = GetActivePage();
    // The page left has agreed already (TCN_SELCHANGING).
    if (!next || chosen == m_nActive || !MakePage(next) || !next->OnSetActive()) {
        ::SendMessage(::GetDlgItem(m_hWnd, kTabControlId), TCM_SETCURSEL, static_cast<WPARAM>(m_nActive), 0);
        return;
    }
    if (current)
        ::ShowWindow(current->m_hWnd, SW_HIDE);
    ::ShowWindow(next->m_hWnd, SW_SHOW);
    m_nActive = chosen;
}

// Pages applied before a refusal stay applied: if the second of three refuses, the first has taken
// its values, the third is not asked, and all modified marks remain.
BOOL CPropertySheet::ApplyPages() {
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<std::size_t>(i)];
        if (!page->m_hWnd)
            continue;
        if (!page->OnApply()) {
            SetActivePage(i);
            return FALSE;
        }
    }
    for (CPropertyPage* page : m_pages)
        page->m_bModified = FALSE;
    EnableApply(FALSE);
    return TRUE;
}

// OnKillActive reads the active page's data before any OnApply runs; the other pages were read
// when they were left.
void CPropertySheet::OnOK() {
    CPropertyPage* current = GetActivePage();
    if (current && !current->OnKillActive())
        return;
    if (ApplyPages())
        EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() {
    CPropertyPage* current = GetActivePage();
    if (current && !current->OnKillActive())
        return;
    ApplyPages();
}

// Pages are told before EndDialog, while their windows still exist, and cannot refuse.
void CPropertySheet::OnCancel() {
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnCancel();
    EndDialog(IDCANCEL);
}

void CPropertySheet::EnableApply(BOOL bEnable) {
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), bEnable);
}

// Has an effect only while the sheet is open; nothing is kept for a later run.
void CPropertySheet::CancelToClose() {
    if (!m_hWnd)
        return;
    ::SetWindowText(::GetDlgItem(m_hWnd, IDOK), kCloseText);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
}
