/*
 * Checks the active page, writes the changed values to the graph page and then refreshes the
 * display, for OK and Apply alike. Both let the active page refuse first, and a refusal leaves the
 * sheet open with nothing written.
 */
#include "page/page_setup_sheet.h"

#include "page/page_client_item_view.h"

#include "engines/pagewin/pagewin_api.h"

IMPLEMENT_DYNAMIC(CPageSetup, CPropertySheet)

namespace {

// The page engine brings every page's display up to date.
void RefreshPages() {
    if (auto* idle = pagewin::Entry<pagewin::Ordinal::Idle>())
        idle();
}

} // namespace

CPageSetup::CPageSetup(const char* pszCaption, OPageClientItemView* pView, CWnd* pParentWnd)
    : CPropertySheet(pszCaption, pParentWnd), m_pView(pView), m_margins(pView, this), m_size(pView),
      m_layout(pView) {
    AddPage(&m_margins);
    AddPage(&m_size);
    AddPage(&m_layout);
}

void CPageSetup::ApplyToPage() {
    // Nothing changed since the sheet opened or last applied: the page keeps its undo step.
    if (!m_margins.IsModified() && !m_size.IsModified() && !m_layout.IsModified())
        return;
    // Opened before the first write, so that undo covers the values of all three pages.
    if (m_pView)
        m_pView->BeginUndoStep(IDS_UNDO_PAGE_SETUP);
    m_margins.ApplyMargins();
    if (m_size.IsOpened())
        m_size.ApplySize();
    if (m_layout.IsOpened())
        m_layout.ApplyLayout();
}

void CPageSetup::OnOK() {
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return;
    ApplyToPage();
    CPropertySheet::OnOK();
    RefreshPages();
}

void CPageSetup::OnApplyNow() {
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return;
    ApplyToPage();
    CPropertySheet::OnApplyNow();
    // What was applied can no longer be cancelled, so the sheet stops offering that.
    CancelToClose();
    RefreshPages();
}
