/*
 * Asks for one of two choices, enabling OK on the first click of either and checking the buttons
 * again in OnOK before closing. m_bNewSection is meaningful only after the dialog ends with IDOK.
 */
#include "notebook/view_page_worksheet_dialog.h"

IMPLEMENT_DYNAMIC(CViewPageWorksheetDialog, CDialog)

BEGIN_MESSAGE_MAP(CViewPageWorksheetDialog, CDialog)
    ON_BN_CLICKED(IDC_VIEW_IN_CURRENT_SECTION, OnChoice)
    ON_BN_CLICKED(IDC_VIEW_IN_NEW_SECTION, OnChoice)
END_MESSAGE_MAP()

CViewPageWorksheetDialog::CViewPageWorksheetDialog(CWnd* pParent)
    : CDialog(IDD_VIEW_PAGE_WORKSHEET, pParent) {}

BOOL CViewPageWorksheetDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Neither choice is made yet (the template checks neither button).
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    return TRUE;
}

// Both buttons are mapped here; which one was clicked is read later, in OnOK.
void CViewPageWorksheetDialog::OnChoice() {
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE);
}

void CViewPageWorksheetDialog::OnOK() {
    m_bNewSection = FALSE;
    const BOOL current = IsDlgButtonChecked(m_hWnd, IDC_VIEW_IN_CURRENT_SECTION) == BST_CHECKED;
    const BOOL newSection = IsDlgButtonChecked(m_hWnd, IDC_VIEW_IN_NEW_SECTION) == BST_CHECKED;
    // With neither button checked the dialog stays open and m_bNewSection remains FALSE.
    if (!current && !newSection)
        return;
    m_bNewSection = newSection;
    EndDialog(IDOK);
}
