/*
 * Moves the four page margins between the dialog's fields and m_margins, in the direction
 * m_bSaveAndValidate gives.
 */
#include "report/page_setup_dialog.h"

#include "report/ddx_measurement.h"
#include "report/report_ids.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/globals.h"

CPageSetupDlg::CPageSetupDlg(const CRect& margins, CWnd* pParent)
    : CDialog(IDD_PAGE_SETUP, pParent), m_margins(margins) {}

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX) {
    // The fields are read into locals, and m_margins is assigned only after the check below.
    int left = m_margins.left;
    int right = m_margins.right;
    int top = m_margins.top;
    int bottom = m_margins.bottom;
    DDX_Measurement(pDX, IDC_MARGIN_LEFT, left);
    DDX_Measurement(pDX, IDC_MARGIN_RIGHT, right);
    DDX_Measurement(pDX, IDC_MARGIN_TOP, top);
    DDX_Measurement(pDX, IDC_MARGIN_BOTTOM, bottom);
    if (!pDX->m_bSaveAndValidate)
        return;
    // A margin lies on the paper.
    if (left < 0 || right < 0 || top < 0 || bottom < 0) {
        AfxMessageBox(IDS_BAD_MEASUREMENT, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // CRect takes left, top, right, bottom, unlike the order of the fields above.
    m_margins = CRect(left, top, right, bottom);
}
