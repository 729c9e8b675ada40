#pragma once
// OEmbeddedPageDoc: the document of a graph page embedded in a container's document. It is a
// notebook document whose root storage is the container's object storage and which serves
// one graph page: the page item works on the root itself, so the page object's own stream
// ("GPDoc Contents") lies at the root, and its presence is what marks a page storage. The
// page is shown in the document's page view (OCVDPageServerItemView) and served to the
// container by the page item's server item.
//
// Storages of earlier versions open too: a root whose class id is an earlier format's makes
// the document that version (and report that class id), and a root the container marked for
// conversion is written back in the current version at the next save.

#include "notebook/cvd_notebook_doc.h"

#include <vector>

class CFrameWnd;
class OCVDPageClientItem;
class OCVDPageServerItemView;

// Bit 1 of CreatePageItem's flags: handed to the page's creation.
inline constexpr DWORD kCreatePageParameter = 0x2;

class OEmbeddedPageDoc : public OCVDNotebookDoc {
    DECLARE_DYNCREATE(OEmbeddedPageDoc)
public:
    OEmbeddedPageDoc();
    ~OEmbeddedPageDoc() override;

    // --- Class-library operations.
    // A new page in the container's storage (the root the container gave); TRUE without a
    // root, else TRUE when the page was made.
    BOOL OnNewDocument() override;
    // FALSE for a storage that holds no page; else the product notebook's open, after which
    // the document is unmodified.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // The storage's class and format, then the page item loaded from the root. Throws when
    // the page cannot be made or read.
    void LoadFromStorage() override;
    // The page written into the root with its class and format; the marks of a converted
    // storage go; the root is committed.
    void SaveToStorage() override;
    // TRUE when the storage (the open root for a null path) holds a page.
    BOOL IsNotebookFile(LPCSTR lpszPath) override;
    // The page item's server item, made when the item has none. Throws CMemoryException when
    // there is no page to serve.
    COleServerItem* OnGetEmbeddedItem() override;
    BOOL OnOpenEmbedding(LPSTORAGE lpStorage) override;
    void OnSaveEmbedding(LPSTORAGE lpStorage) override;
    // The class library's, then the page zooms to the scale the container shows it at.
    void OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect) override;
    // Showing brings the document's frames forward, then the main frame's bars are made.
    void OnShowDocument(BOOL bShow) override;
    // The page item leaving the document is forgotten.
    void RemoveItem(CDocItem* pItem) override;
    // Guarded against re-entry; the document deletes itself afterwards when it was set to.
    void OnCloseDocument() override;
    // The page's data format record: the only earlier format a page storage is read in.
    const std::vector<NativeFormat>& GetNativeFormatTable() override;
    // "Ostrel Internal Data Stream.2".
    CLIPFORMAT RegisterNotebookFormat() override;

    // --- Own operations.
    // Makes the page item in the view: a new item attached to the view, named, made current,
    // its page window made and its page object created on the document's root (bCreate: a
    // new page; else the page read from the root). lEntryParam set: the current data item
    // records the page as its dependent. pFrame is the view's frame (the page window is made
    // in the view whatever it is). The item, also in *ppItem; null when the page could not be
    // made (reported) or read (the item and its window are gone).
    virtual OCVDPageClientItem* CreatePageItem(LPCSTR lpszName, BOOL bCreate, OCVDPageClientItem** ppItem,
                                               LPARAM lEntryParam, OCVDPageServerItemView* pView,
                                               CFrameWnd* pFrame, DWORD dwFlags);
    // Sets the load mode of the notebook's items; answers the previous one.
    int ExchangeLoadMode(int nMode);
    OCVDPageClientItem* GetPageItem() const { return m_pPageItem; }
    // The document's page view; null when it has none.
    OCVDPageServerItemView* GetPageView() const;
    // TRUE when the storage holds a page's stream.
    static BOOL HoldsPage(IStorage* pStorage);

protected:
    // CreatePageItem in the page view, for a new page or the one in the root.
    BOOL MakePageItem(BOOL bCreate);

    OCVDPageClientItem* m_pPageItem = nullptr;
    BOOL m_bClosing = FALSE;
};
