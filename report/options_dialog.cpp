/*
 * Edits copies of two settings of the editor services: the constructor fetches them, the exchange
 * ties them to the controls, and OnOK writes them back once the exchange has succeeded, so a
 * cancelled dialog changes nothing.
 */
#include "report/options_dialog.h"

#include "report/pad_services.h"
#include "report/report_ids.h"

#include "platform/classlib/data_exchange.h"

COptionsDialog::COptionsDialog(CPadServices& services, CWnd* pParent)
    : CDialog(IDD_OPTIONS, pParent), m_services(services), m_nUnits(services.GetUnits()),
      m_bWordSel(services.GetWordSel() ? 1 : 0) {}

void COptionsDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_UNITS_INCHES, m_nUnits);
    DDX_Check(pDX, IDC_WORD_SELECTION, m_bWordSel);
}

void COptionsDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_services.SetUnits(m_nUnits);
    m_services.SetWordSel(m_bWordSel != 0);
    EndDialog(IDOK);
}
