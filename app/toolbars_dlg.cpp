/*
 * Carries the check box states between the dialog's controls and its public members, and opens the
 * help topic when the Help button is clicked.
 */
#include "app/toolbars_dlg.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/winapp.h"

IMPLEMENT_DYNAMIC(OToolbarsDlg, CDialog)

BEGIN_MESSAGE_MAP(OToolbarsDlg, CDialog)
    ON_BN_CLICKED(IDC_TOOLBARS_HELP, OnHelp)
END_MESSAGE_MAP()

OToolbarsDlg::OToolbarsDlg(CWnd* pParent) : CDialog(IDD_TOOLBARS, pParent) {}

// One routine serves both directions, chosen by pDX: members to boxes when the dialog opens, boxes
// to members when it is accepted. A new box needs its line here, or its member never changes.
void OToolbarsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TOOLBARS_STANDARD, m_bStandard);
    DDX_Check(pDX, IDC_TOOLBARS_2DGRAPH, m_b2DGraph);
    DDX_Check(pDX, IDC_TOOLBARS_3DGRAPH, m_b3DGraph);
    DDX_Check(pDX, IDC_TOOLBARS_DRAWING, m_bDrawing);
    DDX_Check(pDX, IDC_TOOLBARS_PROPERTIES, m_bProperties);
    DDX_Check(pDX, IDC_TOOLBARS_ARRANGING, m_bArranging);
    DDX_Check(pDX, IDC_TOOLBARS_COLOR, m_bColorButtons);
    DDX_Check(pDX, IDC_TOOLBARS_LARGE, m_bBigButtons);
    DDX_Check(pDX, IDC_TOOLBARS_TOOLTIPS, m_bToolTips);
}

void OToolbarsDlg::OnHelp() {
    AfxGetApp()->WinHelp(kToolbarsHelpContext, HELP_CONTEXT);
}
