#pragma once
// Property sheets: a modal dialog with a row of tabs, one property page under it at a time,
// and the buttons OK, Cancel and Apply.
//
// A page is a child dialog made from its template when its tab is first shown (its
// OnInitDialog runs then); its tab shows the template's caption. Changing tabs asks the page
// being left (OnKillActive, the base reads its data with UpdateData(TRUE); FALSE keeps it)
// and tells the new one (OnSetActive). OK asks the active page, then applies every page that
// was made, in order (OnApply, the base calls OnOK): a FALSE keeps the sheet open on that
// page, else the sheet ends with IDOK. Apply (enabled by a page's SetModified) applies the
// same way without ending. Cancel calls OnCancel of the pages made. At its loop's first idle
// the sheet announces itself to platform/ui with the template id of its first page.

#include "platform/classlib/dialog.h"
#include "platform/classlib/string.h"

#include <vector>

class CPropertySheet;

// The sheet's Apply button.
inline constexpr int ID_APPLY_NOW = 12321;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate);

    // The page becomes the shown one: TRUE to accept. The base accepts.
    virtual BOOL OnSetActive();
    // The page is left (another tab, or OK): TRUE to let it go. The base reads its data.
    virtual BOOL OnKillActive();
    // OK or Apply on the sheet: TRUE when the page's values were taken. The base calls OnOK.
    virtual BOOL OnApply();
    // The page's own OK and Cancel do nothing of the dialog's: the sheet ends.
    void OnOK() override;
    void OnCancel() override;

    // Marks the page changed, which enables the sheet's Apply, or unchanged.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const { return m_pSheet; }
    // The tab text: the template's caption.
    CString GetTabText() const;

protected:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    // Shows the page (its tab selected); FALSE when the page being left refuses.
    BOOL SetActivePage(int nPage);
    // OK becomes "Close" and Cancel is disabled: the changes applied cannot be undone here.
    void CancelToClose();

    INT_PTR DoModal() override;

    // Applies every page made, in order; FALSE (the failing page shown) when one refuses.
    BOOL ApplyPages();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    virtual void OnApplyNow();
    void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    // Makes the page's window when it has none yet, in the area under the tabs.
    BOOL MakePage(CPropertyPage* pPage);
    void EnableApply(BOOL bEnable);

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    UINT m_nStartPage = 0;
    // The pages' area, in pixels of the sheet's client area.
    RECT m_rcPage{0, 0, 0, 0};

    friend class CPropertyPage;
    DECLARE_MESSAGE_MAP()
};
