/*
 * Keeps a print choice and applies it to Qt printers. CPrintDialog holds it in two places: m_pd
 * has the flags, pages and copies that the getters read, and m_answer has the printer name or
 * output file. DoModal, SetChoice and GetDefaults fill both, and CreatePrinterDC and
 * ConfigurePrinter then use them. CPrintInfo owns one dialog and derives its page limits from it.
 * The application remembers the last confirmed choice and hands it to later dialogs.
 */
#include "platform/classlib/print.h"

#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/gdi.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// CPrintDialog

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bPrintSetupOnly(bPrintSetupOnly) {
    m_pd.Flags = dwFlags;
    // A setup dialog asks about the printer alone, so page numbers and selection are switched off
    // on top of the caller's flags.
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_NOPAGENUMS | PD_NOSELECTION;
    m_pd.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
}

CPrintDialog::~CPrintDialog() {
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
}

void CPrintDialog::SetChoice(const ui::PrintAnswer& choice) {
    m_answer = choice;
    m_answer.ok = true;
    // Takes everything but the range bits from the choice and keeps this dialog's own range. A
    // dialog set to PD_PAGENUMS that receives a choice with PD_COLLATE ends up with both.
    m_pd.Flags = (m_pd.Flags & ~PD_RANGEMASK) | (choice.flags & ~PD_RANGEMASK);
    m_pd.nCopies = choice.copies;
}

// The dialog owns the returned context: the next call or the destructor deletes it, so callers
// must not. Null means that no usable printer was found.
HDC CPrintDialog::CreatePrinterDC() {
    if (m_pd.hDC) {
        ::DeleteDC(m_pd.hDC);
        // Cleared at once because the failure returns below would otherwise leave a deleted handle
        // for the destructor to delete again.
        m_pd.hDC = nullptr;
    }
    QPrinter printer(QPrinter::HighResolution);
    // An output file wins over a printer name and needs no installed printer, as the pages go to a
    // PDF.
    if (!m_answer.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_answer.outputFile));
    } else {
        // A printer the system knows: the one named, else its default printer.
        const QPrinterInfo known =
            m_answer.printerName.empty()
                ? QPrinterInfo::defaultPrinter()
                : QPrinterInfo::printerInfo(QString::fromStdString(m_answer.printerName));
        if (known.isNull())
            return nullptr;
        printer.setPrinterName(known.printerName());
    }
    if (!printer.isValid())
        return nullptr;
    m_pd.hDC = win::CreateDeviceIC(&printer);
    return m_pd.hDC;
}

// With neither a file nor a name, the printer passed in keeps its own destination; only copies and
// collation are set.
void CPrintDialog::ConfigurePrinter(QPrinter& printer) const {
    if (!m_answer.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_answer.outputFile));
    } else if (!m_answer.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(m_answer.printerName));
    }
    // At least one copy is asked for, so a stored count of 0 becomes 1.
    printer.setCopyCount(std::max<int>(1, GetCopies()));
    printer.setCollateCopies(PrintCollate() != FALSE);
}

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
    // A cancelled dialog returns before anything is stored, so the earlier choice stays whole.
    if (!answer.ok)
        return IDCANCEL;
    m_answer = answer;
    // Replaces all the flags, range bits included, unlike SetChoice: here the user has just picked
    // the range.
    m_pd.Flags = answer.flags;
    m_pd.nFromPage = answer.fromPage;
    m_pd.nToPage = answer.toPage;
    m_pd.nCopies = answer.copies;
    return IDOK;
}

// Takes the system's default printer without showing a dialog. When there is none, it answers
// FALSE and changes nothing.
BOOL CPrintDialog::GetDefaults() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return FALSE;
    m_answer = ui::PrintAnswer{};
    m_answer.printerName = printer.printerName().toStdString();
    m_answer.ok = true;
    m_answer.flags = m_pd.Flags & ~PD_RANGEMASK;
    m_answer.copies = 1;
    // With the range bits gone PrintAll() holds, and the page getters answer -1.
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
    // "All pages" has no bit of its own (PD_ALLPAGES is 0), so it is the absence of the other two.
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
    // The limits and the dialog's range start out equal, 1 to 65535, until a caller narrows them.
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
    delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const {
    // The dialog's pages count only when a range was chosen. A range of 3 to 5 gives 3 here and 5
    // from GetToPage; otherwise the limits answer.
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const {
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}

// ---------------------------------------------------------------------------------------------
// The application's printer

BOOL CWinApp::GetPrinterDeviceDefaults(CPrintDialog* pDialog) {
    if (!pDialog)
        return FALSE;
    // A choice confirmed earlier goes before the system's default printer.
    if (m_printer) {
        pDialog->SetChoice(*m_printer);
        return TRUE;
    }
    return pDialog->GetDefaults();
}

int CWinApp::DoPrintDialog(CPrintDialog* pDialog) {
    if (!pDialog)
        return 0;
    const int result = pDialog->DoModal();
    // Only a confirmed dialog replaces the remembered choice; cancelling keeps the former one.
    if (result == IDOK)
        m_printer = pDialog->GetChoice();
    return result;
}
