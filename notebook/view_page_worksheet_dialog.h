#pragma once
// The question asked when a graph page without a worksheet wants its data shown: a new
// worksheet in the page's section, or the page moved with a new worksheet into a section of
// its own. OK stays disabled until one of the two is chosen.

#include "platform/classlib/dialog.h"

// The dialog and its controls.
inline constexpr UINT IDD_VIEW_PAGE_WORKSHEET = 107;
inline constexpr int IDC_VIEW_IN_CURRENT_SECTION = 2028;
inline constexpr int IDC_VIEW_IN_NEW_SECTION = 2029;
inline constexpr int IDC_VIEW_APPLIES_TO_ALL = 2030;

class CViewPageWorksheetDialog : public CDialog {
    DECLARE_DYNAMIC(CViewPageWorksheetDialog)
public:
    explicit CViewPageWorksheetDialog(CWnd* pParent = nullptr);

    // Set on OK: TRUE when the user chose to view data and page in a new section.
    BOOL m_bNewSection = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChoice();

    DECLARE_MESSAGE_MAP()
};
