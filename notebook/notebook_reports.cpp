// The notebook's report items.
#include "notebook/notebook_doc.h"
#include "report/pad_doc_item.h"

#include "platform/classlib/exception.h"

OPadDocItem* ONotebookDoc::NewPadItem() {
    return new OPadDocItem(this);
}

BOOL ONotebookDoc::AddReport(LPCSTR lpszName, BOOL bCreate, OPadDocItem** ppItem, BOOL bMakeVisible) {
    if (ppItem)
        *ppItem = nullptr;
    OPadDocItem* item = NewPadItem();
    if (!item)
        return FALSE;
    try {
        // On failure the item is still owned here and is deleted, unlike a page item, which
        // deletes itself when its insertion fails. The caller's pointer stays null.
        if (!item->CreateInNotebook(lpszName, bCreate, bMakeVisible)) {
            delete item;
            return FALSE;
        }
    } catch (CException* e) {
        // The sub-storage of an existing report could not be opened (reported already).
        e->Delete();
        delete item;
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

BOOL ONotebookDoc::NewReport() {
    if (!AddReport(nullptr, TRUE, nullptr, TRUE))
        return FALSE;
    // AddReport leaves the notebook's modified state alone, so it is set here, once the report
    // exists.
    MarkNotebookModified();
    return TRUE;
}

void ONotebookDoc::SetItemsReadOnly(BOOL bReadOnly) {
    // GetNextItem advances pos, so the loop has no step of its own; items of other kinds fail the
    // cast and are passed over.
    for (POSITION pos = GetStartPosition(); pos;)
        if (auto* report = dynamic_cast<OPadDocItem*>(GetNextItem(pos)))
            report->SetReadOnly(bReadOnly);
}
