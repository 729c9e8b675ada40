#pragma once
// Printing: the print question (CPrintDialog, asked through platform/ui) and what a view's
// print job carries from page to page (CPrintInfo).
//
// A print job draws with a device context over a QPainter on a QPrinter (QtPrintSupport):
// the printer the user chose, or a PDF file when the answer names an output file (tests
// print this way).

#include "platform/classlib/geometry.h"
#include "platform/classlib/object.h"
#include "platform/classlib/string.h"
#include "platform/ui/common_dialogs.h"

#include <memory>

class CDC;
class CWnd;
class QPrinter;

// The print question's record, as the common dialog keeps it.
struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr; // the printer's context after a job has begun
    DWORD Flags = 0;   // PD_*
    WORD nFromPage = 1;
    WORD nToPage = 1;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;
    WORD nCopies = 1;
};

class CPrintDialog : public CObject {
public:
    // bPrintSetupOnly: the printer alone, no range.
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    // Asks through platform/ui: IDOK or IDCANCEL.
    virtual int DoModal();
    // The system's default printer, without asking; FALSE when there is none.
    BOOL GetDefaults();
    // The printer as chosen before (CWinApp keeps the application's), without asking.
    const ui::PrintAnswer& GetChoice() const { return m_answer; }
    void SetChoice(const ui::PrintAnswer& choice);
    // An information context of the chosen printer (a PDF file, a printer by name, else the
    // system's default printer), kept in m_pd.hDC and deleted with the dialog; null when the
    // printer cannot be opened.
    HDC CreatePrinterDC();
    // Points the printer at the answer's PDF file or named printer, with its copies and
    // collation.
    void ConfigurePrinter(QPrinter& printer) const;

    int GetCopies() const;
    BOOL PrintCollate() const;
    BOOL PrintSelection() const;
    BOOL PrintAll() const;
    BOOL PrintRange() const;
    int GetFromPage() const;
    int GetToPage() const;
    CString GetDeviceName() const;
    // The file the job goes to (a PDF file), empty for a printer.
    CString GetOutputFile() const;

    PRINTDLG m_pd;

private:
    friend class CView;
    BOOL m_bPrintSetupOnly;
    ui::PrintAnswer m_answer;
};

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The pages chosen: the range asked for, else all pages.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD;    // owned
    BOOL m_bDirect = FALSE; // print without asking
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw; // the page's printable area in device units, set for each page
};
