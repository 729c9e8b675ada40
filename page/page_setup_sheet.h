#pragma once
// CPageSetup: File/Page Setup... of a graph page, a property sheet captioned "Page Setup" with
// the Margins, Page Size and Graph Layout pages. OK and Apply write the pages' values to the page as one
// step that Edit/Undo takes back, and bring the page's display up to date.

#include "page/graph_layout_page.h"
#include "page/margins_page.h"
#include "page/page_size_page.h"

#include "platform/classlib/property_sheet.h"

class OPageClientItemView;

// The undo step of a page set-up.
inline constexpr UINT IDS_UNDO_PAGE_SETUP = 31092;

class CPageSetup : public CPropertySheet {
    DECLARE_DYNAMIC(CPageSetup)
public:
    CPageSetup(const char* pszCaption, OPageClientItemView* pView, CWnd* pParentWnd);

    CMargins* GetMarginsPage() { return &m_margins; }
    CPageSize* GetPageSizePage() { return &m_size; }
    CGraphLayout* GetGraphLayoutPage() { return &m_layout; }

protected:
    void OnOK() override;
    void OnApplyNow() override;
    // Margins always (the first page, always opened), Page Size and Graph Layout when they
    // were opened; nothing when no page changed.
    void ApplyToPage();

    OPageClientItemView* m_pView;
    CMargins m_margins;
    CPageSize m_size;
    CGraphLayout m_layout;
};
