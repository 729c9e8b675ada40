#pragma once
// OItemView: the base of every view that shows a notebook item. This part holds the link
// between a view and its item: the view keeps the item's interface, the item keeps the view,
// and each clears its own pointer on the other when it goes away.

#include "platform/classlib/view.h"

class ONotebookDoc;
class ONotebookItem;
class OPlainDocItem;

class OItemView : public CView {
    DECLARE_DYNAMIC(OItemView)
public:
    OItemView() = default;
    // Tells the item that its view is gone.
    ~OItemView() override;

    void OnDraw(CDC* pDC) override {}

    // Closes the window that shows the item: the item's entry is hidden in its notebook, then
    // the frame is destroyed (which destroys this view); without a frame the item is only
    // forgotten.
    virtual void CloseFrame();

    ONotebookItem* GetItemInterface() const { return m_pItem; }
    // Only ONotebookItem::AttachView and the view itself set it.
    void SetItem(ONotebookItem* pItem) { m_pItem = pItem; }
    // The plain item that carries the interface; null for another item or none.
    OPlainDocItem* GetPlainItem() const;
    ONotebookDoc* GetDocument() const;

protected:
    ONotebookItem* m_pItem = nullptr;
    BOOL m_bPrintPrompt = FALSE;
};
