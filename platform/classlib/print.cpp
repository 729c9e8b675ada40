#include "platform/classlib/print.h"

#include "platform/classlib/wnd.h"
#include "platform/ui/common_dialogs.h"

// ---------------------------------------------------------------------------------------------
// CPrintDialog

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bPrintSetupOnly(bPrintSetupOnly) {
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_NOPAGENUMS | PD_NOSELECTION;
    m_pd.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal() {
    ui::PrintRequest request;
    request.owner = m_pd.hwndOwner ? m_pd.hwndOwner : ::GetActiveWindow();
    request.flags = m_pd.Flags;
    request.fromPage = m_pd.nFromPage;
    request.toPage = m_pd.nToPage;
    request.minPage = m_pd.nMinPage;
    request.maxPage = m_pd.nMaxPage;
    request.copies = m_pd.nCopies;
    const ui::PrintAnswer answer = ui::AskPrint(request);
    if (!answer.ok)
        return IDCANCEL;
    m_answer = answer;
    m_pd.Flags = answer.flags;
    m_pd.nFromPage = answer.fromPage;
    m_pd.nToPage = answer.toPage;
    m_pd.nCopies = answer.copies;
    return IDOK;
}

BOOL CPrintDialog::GetDefaults() {
    m_answer = ui::PrintAnswer{};
    m_answer.ok = true;
    m_answer.flags = m_pd.Flags & ~PD_RANGEMASK;
    m_answer.copies = 1;
    m_pd.Flags &= ~PD_RANGEMASK;
    m_pd.nCopies = 1;
    return TRUE;
}

int CPrintDialog::GetCopies() const {
    return m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const {
    return (m_pd.Flags & PD_COLLATE) != 0;
}

BOOL CPrintDialog::PrintSelection() const {
    return (m_pd.Flags & PD_SELECTION) != 0;
}

BOOL CPrintDialog::PrintAll() const {
    return !PrintRange() && !PrintSelection();
}

BOOL CPrintDialog::PrintRange() const {
    return (m_pd.Flags & PD_PAGENUMS) != 0;
}

int CPrintDialog::GetFromPage() const {
    return PrintRange() ? m_pd.nFromPage : -1;
}

int CPrintDialog::GetToPage() const {
    return PrintRange() ? m_pd.nToPage : -1;
}

CString CPrintDialog::GetDeviceName() const {
    return CString(m_answer.printerName);
}

CString CPrintDialog::GetOutputFile() const {
    return CString(m_answer.outputFile);
}

// ---------------------------------------------------------------------------------------------
// CPrintInfo

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
    delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const {
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const {
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}
