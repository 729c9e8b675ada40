#pragma once
// CView: a window filling its frame's client area that shows a document.
//
// A view is created by its frame with a context naming its document (CCreateContext); it
// joins the document in WM_CREATE and leaves it when destroyed, and it deletes itself when
// its window is gone. WM_PAINT draws with OnDraw (after OnPrepareDC). WM_INITIALUPDATE calls
// OnInitialUpdate (whose base calls OnUpdate, whose base repaints). Commands the view does
// not handle go to its document. Focus entering the view, or a window inside it, makes it
// its frame's active view.
//
// Printing (OnFilePrint, for a map's ID_FILE_PRINT row): OnPreparePrinting (the base asks
// the print question through DoPreparePrinting), the printer opened, OnBeginPrinting, for
// each page OnPrepareDC and OnPrint (the base draws with OnDraw), OnEndPrinting.

#include "platform/classlib/print.h"
#include "platform/classlib/wnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The base takes the focus when activated in the active top-level window (unless the focus
    // is in the view already).
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    // Prepares a context for drawing; while printing, ends the job after page 1 when the page
    // count is not known.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // --- Printing.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print question (unless the job is direct), the page range taken from the answer;
    // FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Prints the document as the print question's answer says.
    void OnFilePrint();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CDocument* m_pDocument = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;
    // The top-level window holding the view is the active window.
    BOOL IsTopParentActive() const;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
};
