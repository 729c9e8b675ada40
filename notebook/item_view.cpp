#include "notebook/item_view.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/plain_doc_item.h"

#include "platform/classlib/frame.h"

IMPLEMENT_DYNAMIC(OItemView, CView)

OItemView::~OItemView() {
    if (m_pItem && m_pItem->GetView() == this)
        m_pItem->SetView(nullptr);
}

OPlainDocItem* OItemView::GetPlainItem() const {
    return dynamic_cast<OPlainDocItem*>(m_pItem);
}

ONotebookDoc* OItemView::GetDocument() const {
    return dynamic_cast<ONotebookDoc*>(CView::GetDocument());
}

void OItemView::CloseFrame() {
    ONotebookDoc* doc = GetDocument();
    if (doc && m_pItem) {
        if (ONotebookEntry* entry = doc->FindEntry(m_pItem->GetName()))
            doc->ShowItem(entry, FALSE, TRUE);
    }
    CFrameWnd* frame = GetParentFrame();
    if (!frame) {
        SetItem(nullptr);
        return;
    }
    if (doc)
        doc->PreCloseFrame(frame);
    frame->DestroyWindow();
}
