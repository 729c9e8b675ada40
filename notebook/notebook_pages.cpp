// The notebook's graph page items.
#include "notebook/cvd_notebook_doc.h"
#include "notebook/graph_commands.h"
#include "notebook/nbk_browser.h"
#include "notebook/new_page_discard.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "page/cvd_page_client_item.h"
#include "page/page_client_item_view.h"
#include "util/error_report.h"
#include "util/message_box.h"

#include "app/notebook_app.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

namespace {

constexpr char kSource[] = "NOTBDOC";
// The offer to create a graph on a new page, and the Graph Wizard it starts.
constexpr UINT IDS_GRAPH_PAGE_CAPTION = 113;
constexpr UINT IDS_CREATE_GRAPH = 114;
constexpr DWORD kCreateGraphHelp = 1892;
// The template page a new graph page is laid out from when no other is named.
constexpr UINT IDS_NORMAL_PAGE = 10048; // "Normal"

} // namespace

OPageClientItem* ONotebookDoc::NewPageItem() {
    return new OCVDPageClientItem(this);
}

BOOL ONotebookDoc::InsertPageItem(LPCSTR lpszName, BOOL bCreate, OPageClientItem** ppItem,
                                  ONotebookItem* pDataItem, BOOL bMakeVisible, OPageClientItemView* pView) {
    if (ppItem)
        *ppItem = nullptr;
    if (!m_bItemsActive)
        return FALSE;
    OPageClientItem* item = NewPageItem();
    if (!item)
        return FALSE;
    // An item that cannot put itself into the notebook deletes itself.
    if (!item->InsertIntoNotebook(lpszName, bCreate, pDataItem, 0, pView, bMakeVisible))
        return FALSE;
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

BOOL ONotebookDoc::AddGraphPage(LPCSTR lpszName, BOOL bCreate, OPageClientItem** ppItem,
                                ONotebookItem* pDataItem, BOOL bMakeVisible, OPageClientItemView* pView) {
    if (ppItem)
        *ppItem = nullptr;
    OPageClientItem* item = nullptr;
    if (!InsertPageItem(lpszName, bCreate, &item, pDataItem, bMakeVisible, pView) || !item) {
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        return FALSE;
    }
    if (FAILED(item->CreateEmbeddedPage(item->GetStorage(), 1, bCreate))) {
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        // A new page leaves neither its entry nor its sub-storage behind.
        if (bCreate)
            DiscardNewPage(*this, item);
        else
            item->Delete(FALSE);
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

OPageClientItem* ONotebookDoc::NewGraphPage(LPCSTR lpszTemplateName, ONotebookDoc* pTemplateDoc) {
    if (!GetCurrentItemEntry() && m_pBrowser) {
        if (ONotebookEntry* data = FindEntryInSection(m_pBrowser->GetSelectionEntry(), kEntryAnyWorksheet))
            m_pBrowser->SelectEntry(data);
    }
    OPageClientItem* item = nullptr;
    if (!InsertPageItem(nullptr, TRUE, &item, GetCurrentDataItem(), TRUE, nullptr) || !item)
        return nullptr;

    // The page is laid out from the template notebook's page of that name, else from its
    // "Normal" page; without either it starts empty.
    ONotebookDoc* templates = pTemplateDoc;
    if (!templates) {
        ONotebookApp* app = GetNotebookApp();
        templates = app ? app->GetBackgroundNotebook() : nullptr;
    }
    const CString normal = CString::Loaded(IDS_NORMAL_PAGE);
    CString templateName = lpszTemplateName ? CString(lpszTemplateName) : CString();
    if (templateName.IsEmpty() && templates && templates->FindEntry(normal))
        templateName = normal;
    if (templates && !templateName.IsEmpty() && item->CreatePage(templates, templateName, TRUE)) {
        // The copied page is read as a stored page is; one the program cannot read is taken
        // back whole.
        if (!item->CheckVersion()) {
            DiscardNewPage(*this, item);
            return nullptr;
        }
    } else if (FAILED(item->CreateEmbeddedPage(item->GetStorage(), 1, TRUE))) {
        // A template that could not be copied (the user was told) leaves an empty page; a
        // page that cannot even be made empty leaves nothing.
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        DiscardNewPage(*this, item);
        return nullptr;
    }
    item->SetModified(TRUE);
    MarkNotebookModified();
    return item;
}

void ONotebookDoc::OnNewGraphPage() {
    if (!NewGraphPage(nullptr, nullptr) || !GetCurrentDataItem())
        return;
    ONotebookApp* app = GetNotebookApp();
    CWnd* main = app ? app->GetMainWnd() : nullptr;
    const int answer =
        ResMessageBox(main ? main->GetSafeHwnd() : nullptr, MAKEINTRESOURCE(IDS_GRAPH_PAGE_CAPTION),
                      kLevelAlways, MB_YESNO, kCreateGraphHelp, MAKEINTRESOURCE(IDS_CREATE_GRAPH));
    if (answer == IDYES && main)
        main->PostMessage(WM_COMMAND, ID_GRAPH_WIZARD, 0);
}

void ONotebookDoc::OnUpdateNewGraphPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pBrowser != nullptr);
}

BOOL ONotebookDoc::FindPageItemByName(LPCSTR lpszName, OPageClientItem** ppItem) {
    if (ppItem)
        *ppItem = nullptr;
    if (!lpszName)
        return FALSE;
    POSITION pos = GetStartPosition();
    while (pos) {
        auto* item = dynamic_cast<OPageClientItem*>(GetNextItem(pos));
        if (item && item->GetName().Compare(lpszName) == 0) {
            if (ppItem)
                *ppItem = item;
            return TRUE;
        }
    }
    return FALSE;
}
