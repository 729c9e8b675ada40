#pragma once
// COleServerDoc: a document that can be embedded in a container, through its
// IPersistStorage part, and saved by name through its IPersistFile part.
//
// IPersistStorage (m_xPersistStorage):
//   InitNew(stg): stg becomes the root (the document's own reference), the document is
//     embedded, and OnNewDocument runs (an embedding gets no temporary root). S_OK or E_FAIL.
//   Load(stg): OnOpenEmbedding(stg): stg becomes the root, the document is embedded, and
//     OnOpenDocument(null) reads it. An exception answers its code (E_FAIL without one).
//   Save(stg, fSameAsLoad): S = fSameAsLoad and R = 0 for the duration of
//     OnSaveEmbedding(stg), which swaps the root to stg only while SaveToStorage runs (no save
//     scope: the container commits stg after Save), then CommitItems(FALSE) (pending storages
//     of the items are dropped, so their elements are free for the reopen after
//     SaveCompleted), and clears the modified flag when S. An exception answers its code.
//   HandsOffStorage: releases the root; the document is hands-off.
//   SaveCompleted(new): with new (only when hands-off, else E_UNEXPECTED) the new storage
//     becomes the root and the document is unmodified; with null S_OK (E_INVALIDARG when
//     hands-off).
//   IsDirty: S_OK when modified. GetClassID: the class id of the template's server, or
//     CLSID_NULL when there is none.
// A document that answers these itself (to act on its items after the class library) calls
// the parts first.
//
// IPersistFile (m_xPersistFile): Load(name) opens the file (OnOpenDocument) and takes its
// path; Save(name, fRemember) saves with R = fRemember into name, or into the path name when
// name is null, and takes name as the path when remembering; SaveCompleted answers S_OK;
// GetCurFile answers the path name.
//
// The parts count references on the document; the document's life is its frames' and its
// template's, not the references'.
//
// Not on this platform: the client site of a container program. An embedded document's
// SaveModified updates its modified flag from the client items and answers TRUE without a
// question (asking the container to save the object needs the client site); OnCloseDocument
// withdraws the registration but cannot tell a container that the object closed.

#include "platform/classlib/geometry.h"
#include "platform/classlib/ole_linking_doc.h"
#include "platform/ole/com_object.h"
#include "platform/ole/persist.h"

class COleServerItem;

class COleServerDoc : public COleLinkingDoc, public ole::OwnedReferences {
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc();
    ~COleServerDoc() override;

    // The interface parts, and the document's reference counting and interface lookup
    // (IUnknown, IPersist and IPersistStorage give m_xPersistStorage, IPersistFile
    // m_xPersistFile).
    virtual HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj);

    // The container's storage: root for the duration of the load.
    virtual BOOL OnOpenEmbedding(LPSTORAGE lpStorage);
    // Writes the document into the container's storage (see above).
    virtual void OnSaveEmbedding(LPSTORAGE lpStorage);

    BOOL SaveModified() override;

    // Every server item of the document tells its containers (COleServerItem::NotifyClient).
    void NotifyAllItems(OLE_NOTIFICATION nCode, DWORD dwParam);
    // Shows the document to the user (every frame of its views activated, the main window
    // shown when the program was started hidden to serve it) or hides its frames.
    virtual void OnShowDocument(BOOL bShow);
    // The item that serves the document as a whole to its container: made once by
    // OnGetEmbeddedItem and kept until it leaves the document; null when the document makes
    // none.
    COleServerItem* GetEmbeddedItem();
    // Makes the embedded item; a document that is never embedded makes none.
    virtual COleServerItem* OnGetEmbeddedItem() { return nullptr; }
    // An embedded item that leaves the document is forgotten.
    void RemoveItem(CDocItem* pItem) override;

    // The container placed the embedded item: lpPosRect is where the whole object shows (in
    // the container's pixels), lpClipRect the part of it that is visible. The position is
    // kept for GetZoomFactor.
    virtual void OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect);
    // The scale at which the container shows the embedded item: the numerator is the size of
    // its position (lpPosRect, else the one OnSetItemRects kept) in HIMETRIC at the screen's
    // resolution, the denominator the item's extent. Both are 1 x 1 when either is unknown
    // or empty. TRUE when the two differ (the item is shown zoomed).
    BOOL GetZoomFactor(LPSIZE lpSizeNum = nullptr, LPSIZE lpSizeDenom = nullptr, LPCRECT lpPosRect = nullptr);

    class XPersistStorage : public ole::InterfacePart<COleServerDoc, IPersistStorage> {
    public:
        HRESULT GetClassID(CLSID* pClassID) override;
        HRESULT IsDirty() override;
        HRESULT InitNew(IStorage* pStg) override;
        HRESULT Load(IStorage* pStg) override;
        HRESULT Save(IStorage* pStgSave, BOOL fSameAsLoad) override;
        HRESULT SaveCompleted(IStorage* pStgNew) override;
        HRESULT HandsOffStorage() override;
    } m_xPersistStorage;

    class XPersistFile : public ole::InterfacePart<COleServerDoc, IPersistFile> {
    public:
        HRESULT GetClassID(CLSID* pClassID) override;
        HRESULT IsDirty() override;
        HRESULT Load(LPCOLESTR pszFileName, DWORD dwMode) override;
        HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) override;
        HRESULT SaveCompleted(LPCOLESTR pszFileName) override;
        HRESULT GetCurFile(LPOLESTR* ppszFileName) override;
    } m_xPersistFile;

protected:
    // The class id of the server the document belongs to; CLSID_NULL without one.
    CLSID GetServerClassID() const;

    COleServerItem* m_pEmbeddedItem = nullptr;
    CRect m_rectPos;
    friend class COleServerItem;
};
