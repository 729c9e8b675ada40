// The application's active notebook: the one that receives the program-wide requests.

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"

#include "platform/classlib/doctempl.h"

BOOL ONotebookApp::SetActiveNotebook(ONotebookDoc* pDoc) {
    if (m_pActiveNotebook && m_pActiveNotebook != pDoc && !m_pActiveNotebook->CloseIfIdle(TRUE))
        return FALSE;
    // A closed notebook has cleared the pointer itself; one that stays keeps it until the
    // new notebook is stored.
    if (!pDoc)
        return TRUE;
    if (m_pActiveNotebook != pDoc)
        m_pActiveNotebook = pDoc;
    pDoc->OnBecomeActive();
    return TRUE;
}

void ONotebookApp::ChooseActiveNotebook(ONotebookDoc* pClosing) {
    if (m_pActiveNotebook != pClosing)
        return;
    m_pActiveNotebook = nullptr;
    CDocTemplate* notebookTemplate = GetNotebookTemplate();
    if (!notebookTemplate)
        return;
    for (POSITION pos = notebookTemplate->GetFirstDocPosition(); pos;) {
        auto* doc = dynamic_cast<ONotebookDoc*>(notebookTemplate->GetNextDoc(pos));
        if (!doc || doc == pClosing)
            continue;
        // A notebook that serves a regression or an outside request has no window of its own
        // unless it has a browser.
        if ((doc->IsInRegression() || doc->IsOpenedOnRequest()) && !doc->GetBrowserView())
            continue;
        m_pActiveNotebook = doc;
        doc->OnBecomeActive();
        return;
    }
}
