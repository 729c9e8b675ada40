/*
 * Converts a paragraph format into the indents the dialog shows and back again: the constructor
 * does the first, GetParaFormat the second.
 */
#include "report/para_dialog.h"

#include "report/ddx_measurement.h"
#include "report/report_ids.h"

#include "platform/classlib/data_exchange.h"
#include "platform/win/dialogs.h"

#include <array>

namespace {

// The alignment list in its order.
constexpr std::array<WORD, 3> kAlignments{PFA_LEFT, PFA_RIGHT, PFA_CENTER};
// Entry i names kAlignments[i]; the list box index ties the two together, so keep their order
// equal.
constexpr std::array<const char*, 3> kAlignmentNames{"Left", "Right", "Center"};

} // namespace

CParaDlg::CParaDlg(const CParaFormat& pf, CWnd* pParent) : CDialog(IDD_PARAGRAPH, pParent), m_pf(pf) {
    m_nLeft = pf.dxStartIndent + pf.dxOffset;
    m_nFirst = -pf.dxOffset;
    m_nRight = pf.dxRightIndent;
    for (std::size_t i = 0; i < kAlignments.size(); ++i)
        if (kAlignments[i] == pf.wAlignment)
            m_nAlignment = static_cast<int>(i);
}

BOOL CParaDlg::OnInitDialog() {
    // The entries must exist before the base class fills the controls, or there is nothing for
    // m_nAlignment to select.
    for (const char* name : kAlignmentNames)
        ::SendDlgItemMessage(m_hWnd, IDC_PARA_ALIGN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    return CDialog::OnInitDialog();
}

void CParaDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Measurement(pDX, IDC_PARA_LEFT, m_nLeft);
    DDX_Measurement(pDX, IDC_PARA_RIGHT, m_nRight);
    DDX_Measurement(pDX, IDC_PARA_FIRST, m_nFirst);
    DDX_CBIndex(pDX, IDC_PARA_ALIGN, m_nAlignment);
}

CParaFormat CParaDlg::GetParaFormat() const {
    CParaFormat pf;
    pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_ALIGNMENT;
    pf.dxOffset = -m_nFirst;
    pf.dxStartIndent = m_nLeft + m_nFirst;
    pf.dxRightIndent = m_nRight;
    // A negative index, meaning no selection, counts as left.
    pf.wAlignment = kAlignments.at(static_cast<std::size_t>(m_nAlignment < 0 ? 0 : m_nAlignment));
    return pf;
}
