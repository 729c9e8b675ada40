/*
 * Holds an MDI child window to a fixed least size and copies the active document's title into its
 * caption. The size serves both at creation and as the tracking limit, and each title update
 * continues to the top-level frame.
 */
#include "app/mdi_frame_browser.h"

#include "platform/classlib/document.h"
#include "platform/classlib/wm_rows.h"

IMPLEMENT_DYNCREATE(OMDIFrameBrowser, OMDIFrameBrat)

BEGIN_MESSAGE_MAP(OMDIFrameBrowser, OMDIFrameBrat)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

BOOL OMDIFrameBrowser::PreCreateWindow(CREATESTRUCT& cs) {
    // Skips OMDIFrameBrat's version on purpose, because that one clears FWS_ADDTOTITLE.
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.cx = kNotebookFrameSize;
    cs.cy = kNotebookFrameSize;
    return TRUE;
}

void OMDIFrameBrowser::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    lpMMI->ptMinTrackSize = POINT{kNotebookFrameSize, kNotebookFrameSize};
    OMDIFrameBrat::OnGetMinMaxInfo(lpMMI);
}

void OMDIFrameBrowser::OnUpdateFrameTitle(BOOL bAddToTitle) {
    m_nIdleFlags &= ~idleTitle;
    if (CDocument* doc = bAddToTitle ? GetActiveDocument() : nullptr) {
        CString current;
        GetWindowText(current);
        if (current != doc->GetTitle())
            SetWindowText(doc->GetTitle());
    }
    if (CFrameWnd* top = GetTopLevelFrame())
        top->OnUpdateFrameTitle(bAddToTitle);
}
