// File/Templates: the current graph page laid out from a template page.

#include "notebook/cvd_notebook_doc.h"

#include "notebook/item_view.h"
#include "notebook/templates_dlg.h"
#include "page/page_client_item.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

void OCVDNotebookDoc::OnFileTemplates() {
    auto* page = dynamic_cast<OPageClientItem*>(GetCurrentOtherItem());
    if (!page)
        return;
    // The condition is the frame: a page without a view, or a view without a frame, skips only the
    // raising, and the dialog still opens.
    if (OItemView* view = page->GetView(); CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
        ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    TemplatesDlg dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    OCVDNotebookDoc* templates = dialog.GetShownNotebook();
    // Both the shown notebook and a real name are needed; an empty name or kNoTemplateName leaves
    // the layout as it is.
    if (templates && !dialog.m_strTemplateName.IsEmpty() && dialog.m_strTemplateName != kNoTemplateName)
        page->CreatePage(templates, dialog.m_strTemplateName, FALSE);
    // OK marks the page modified with or without a template; the other dialog results have
    // returned above.
    page->SetModified(TRUE);
}

void OCVDNotebookDoc::OnUpdateFileTemplates(CCmdUI* pCmdUI) {
    pCmdUI->Enable(dynamic_cast<OPageClientItem*>(GetCurrentOtherItem()) != nullptr);
}
