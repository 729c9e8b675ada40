#pragma once
// OPageDataEditItem: the worksheet that holds the data of a graph page served to a container.
// It lives only inside the embedded page document, in its own window: it is never a notebook
// entry and is never saved (the page keeps its data in its own storage). The page is its
// first dependent.

#include "worksheet/dw_doc_item.h"

class OPageClientItem;

class OPageDataEditItem : public ODWDocItem {
    DECLARE_DYNCREATE(OPageDataEditItem)
public:
    explicit OPageDataEditItem(ONotebookDoc* pDoc = nullptr);
    ~OPageDataEditItem() override;

    // Nothing is written: the data travels in the page.
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    void CloseStorage() override;
    // With bSave the page's data link is first marked as having lost its worksheet; a page
    // whose link cannot be found or marked refuses the delete (kItemDeleteRefused, everything
    // left in place). Then the page window forgets the worksheet window, the worksheet's
    // window closes, the page forgets its data worksheet, and the item deletes itself
    // (kItemDeleted).
    int Delete(BOOL bSave) override;

    // Its frame from the worksheet template (shown with bMakeVisible), its name, and its
    // worksheet window with the sheet's handle; FALSE, with the frame gone, when the frame or
    // the window cannot be made.
    BOOL CreateInDocument(LPCSTR lpszName, BOOL bMakeVisible);
    // The page this worksheet feeds: its first dependent; null when none.
    OPageClientItem* GetPageItem();
};
