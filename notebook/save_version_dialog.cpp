/*
 * Closes the dialog with the id of the version button that was clicked, so the DoModal result
 * alone carries the answer and no member records it.
 */
#include "notebook/save_version_dialog.h"

IMPLEMENT_DYNAMIC(CSaveVersionDialog, CDialog)

BEGIN_MESSAGE_MAP(CSaveVersionDialog, CDialog)
    ON_BN_CLICKED(IDC_SAVE_CURRENT_VERSION, OnCurrentVersion)
    ON_BN_CLICKED(IDC_SAVE_EARLIER_VERSION, OnEarlierVersion)
END_MESSAGE_MAP()

CSaveVersionDialog::CSaveVersionDialog(CWnd* pParent) : CDialog(IDD_SAVE_VERSION, pParent) {}

void CSaveVersionDialog::OnCurrentVersion() {
    EndDialog(IDC_SAVE_CURRENT_VERSION);
}

void CSaveVersionDialog::OnEarlierVersion() {
    EndDialog(IDC_SAVE_EARLIER_VERSION);
}
