/*
 * Implements the base view window: it joins a document when created, paints through OnPrepareDC
 * and OnDraw, and passes commands it does not handle on to the document. The object's life follows
 * its window: OnDestroy clears the frame's active view, PostNcDestroy deletes the object, and the
 * destructor takes it out of the document. OnFilePrint runs a whole print job in one call, using
 * the same drawing methods with a context that paints on the printer.
 */
#include "platform/classlib/view.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/document.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/wm_rows.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1)));
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The view joins the document its frame is made for.
    if (lpCreateStruct && lpCreateStruct->lpCreateParams) {
        auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
        if (context->m_pCurrentDoc)
            context->m_pCurrentDoc->AddView(this);
    }
    return 0;
}

void CView::OnDestroy() {
    // The frame must forget this view now, because PostNcDestroy deletes it and m_pViewActive
    // would be left dangling.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->m_pViewActive == this)
        frame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
    // The object must therefore come from new, and nothing may use it after its window is gone.
    delete this;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

BOOL CView::IsTopParentActive() const {
    CWnd* top = GetTopLevelParent();
    return top && top->m_hWnd == ::GetActiveWindow();
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
    if (!bActivate || !IsTopParentActive())
        return;
    const HWND focus = ::GetFocus();
    // A child window that has the focus keeps it; activating the view would otherwise pull the
    // caret out of a control inside it.
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

// With the maximum page at 0xFFFF (count not known), page 1 sets the flag to TRUE and page 2 to
// FALSE; with a maximum of 3 it stays TRUE. The flag is set anew on each call with a pInfo, so an
// override that decides for itself must do so after calling the base.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    // Without a page count, a job prints one page.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The view's own message map comes first, so a view can take over a command its document also
    // handles.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------------------------
// Printing.

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CPrintDialog* dialog = pInfo->m_pPD;
    // A direct job or a preview takes the default printer's settings and shows no dialog.
    if (pInfo->m_bDirect || pInfo->m_bPreview)
        return dialog->GetDefaults();
    dialog->m_pd.hwndOwner = m_hWnd;
    dialog->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    dialog->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    return dialog->DoModal() == IDOK;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    // The answer belongs to the dialog that info points to, so it is used only while info lives.
    const ui::PrintAnswer& answer = info.m_pPD->m_answer;
    QPrinter printer(QPrinter::HighResolution);
    // An output file wins over a printer name; with neither, the printer stays the default one.
    if (!answer.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(answer.outputFile));
    } else if (!answer.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(answer.printerName));
    }
    printer.setCopyCount(std::max<int>(1, info.m_pPD->GetCopies()));
    printer.setCollateCopies(info.m_pPD->PrintCollate() != FALSE);
    if (CDocument* doc = GetDocument())
        printer.setDocName(QString::fromUtf8(doc->GetTitle().GetString()));

    QPainter painter;
    // Nothing needs undoing on this path: no context exists yet and OnBeginPrinting has not run.
    if (!printer.isValid() || !painter.begin(&printer)) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const HDC hdc = win::CreatePainterDC(&painter);
    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    OnBeginPrinting(&dc, &info);
    // The range is read after OnBeginPrinting, so a range the view sets in info there counts.
    const UINT from = info.GetFromPage();
    const UINT to = info.GetToPage();
    bool first = true;
    try {
        for (info.m_nCurPage = from; info.m_nCurPage <= to && info.m_bContinuePrinting; ++info.m_nCurPage) {
            // The rectangle is reset for each page before OnPrepareDC, so an override can narrow
            // it without affecting the next page.
            info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            OnPrepareDC(&dc, &info);
            // This test comes before newPage; otherwise a job that OnPrepareDC ends would finish
            // with a blank sheet.
            if (!info.m_bContinuePrinting)
                break;
            // Beginning the painter already opened the first page, so newPage is called between
            // pages only.
            if (!first)
                printer.newPage();
            first = false;
            OnPrint(&dc, &info);
            if (info.m_nCurPage == 0xFFFF)
                break;
        }
    } catch (CException*) {
        // The view gets its OnEndPrinting on failure too, to free what it made in OnBeginPrinting.
        // The CDC then lets go of the handle before DeleteDC, so it is not deleted twice.
        OnEndPrinting(&dc, &info);
        dc.Detach();
        win::ReleasePainterDC(hdc);
        ::DeleteDC(hdc);
        painter.end();
        throw;
    }
    OnEndPrinting(&dc, &info);
    dc.Detach();
    win::ReleasePainterDC(hdc);
    ::DeleteDC(hdc);
    painter.end();
}
