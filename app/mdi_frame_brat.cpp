/*
 * Builds an MDI child window from a resource id and reroutes two of its messages. LoadFrame
 * gathers menu, accelerators and title before it calls Create, and PreCreateWindow adjusts the
 * style during that call. Later the message map brings close and help requests to the handlers
 * here, which fall back on CMDIChildWnd.
 */
#include "app/mdi_frame_brat.h"

#include "app/notebook_app.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/help.h"
#include "util/process_property.h"

IMPLEMENT_DYNCREATE(OMDIFrameBrat, CMDIChildWnd)

BEGIN_MESSAGE_MAP(OMDIFrameBrat, CMDIChildWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

BOOL OMDIFrameBrat::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                              CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    dwDefaultStyle |= WS_CHILD;
    if (pContext && pContext->m_pNewDocTemplate) {
        // A template of another class than CMultiDocTemplate counts as having neither menu nor
        // accelerators, and only the menu has a substitute.
        auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate);
        m_hMenuShared = pTemplate ? pTemplate->m_hMenuShared : nullptr;
        if (!m_hMenuShared)
            if (ONotebookApp* app = GetNotebookApp())
                m_hMenuShared = app->GetSharedMenu();
        m_hAccelTable = pTemplate ? pTemplate->m_hAccelTable : nullptr;
    }
    CString full;
    CString title;
    // A string "Graph\nPage" gives the title "Graph", the part before the first newline.
    if (full.LoadString(nIDResource))
        AfxExtractSubString(title, full, 0);
    return Create(GetIconWndClass(dwDefaultStyle, nIDResource), title, dwDefaultStyle, rectDefault,
                  dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext);
}

BOOL OMDIFrameBrat::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    return TRUE;
}

void OMDIFrameBrat::OnClose() {
    // The close box closes the document the way File Close does, with its questions.
    if (CFrameWnd* parent = GetParentFrame()) {
        // Posted rather than sent, so this handler has returned before the command can destroy the
        // window.
        parent->PostMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
        return;
    }
    CMDIChildWnd::OnClose();
}

LRESULT OMDIFrameBrat::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
    // A message box that is up has its own help.
    if (const DWORD context = GetHelpContextProperty()) {
        // A context of 0 skips this branch and leaves the request to the base class.
        AfxGetApp()->WinHelp(context, HELP_CONTEXT);
        return 1;
    }
    return CMDIChildWnd::OnCommandHelp(wParam, lParam);
}
