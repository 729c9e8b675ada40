// What the product notebook makes for a graph page it serves to a container.

#include "notebook/cvd_notebook_doc.h"

#include "page/page_data_edit_item.h"

BOOL OCVDNotebookDoc::CreateDataEditWorksheet(LPCSTR lpszName, ODWDocItem** ppItem, BOOL bMakeVisible) {
    if (ppItem)
        *ppItem = nullptr;
    auto* item = new OPageDataEditItem(this);
    if (!item->CreateInDocument(lpszName, bMakeVisible)) {
        delete item;
        return FALSE;
    }
    SetCurrentItem(item, TRUE);
    if (ppItem)
        *ppItem = item;
    return TRUE;
}
