#pragma once
// COleServerItem: what a server document shows to a container for one embedded or linked
// object: its picture, its extent and its data.
//
// The item sits in its server document's item list. Its data source (GetDataSource) is the
// IDataObject a container reads: an offered format is rendered by OnRenderData when asked
// for, data given to it goes to OnSetData, and the item's notices to its containers
// (NotifyClient, COleServerDoc::NotifyAllItems) go to the data source's advises. By default
// the item renders its picture (CF_METAFILEPICT in a picture medium): OnDraw records it into
// a metafile context whose attributes come from the screen, with the extent OnGetExtent
// gives; other formats are the subclass's. CopyToClipboard puts the data source's offers on
// the system clipboard, rendered when another program pastes them.

#include "platform/classlib/geometry.h"
#include "platform/classlib/ole_data_source.h"
#include "platform/classlib/ole_document.h"
#include "platform/classlib/string.h"

class CDC;
class COleServerDoc;

class COleServerItem : public CDocItem {
    DECLARE_DYNAMIC(COleServerItem)
public:
    // Joins the document's item list; bAutoDelete: the item goes when its document closes
    // its items.
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);
    ~COleServerItem() override;

    COleServerDoc* GetDocument() const;
    const CString& GetItemName() const { return m_strItemName; }
    void SetItemName(LPCSTR lpszItemName) { m_strItemName = lpszItemName ? lpszItemName : ""; }
    BOOL IsAutoDelete() const { return m_bAutoDelete; }
    // TRUE unless the item is its document's embedded item (it then serves a link).
    BOOL IsLinkedItem() const;

    // Draws the item into pDC; rSize is its extent (HIMETRIC) when known, else 0 x 0.
    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
    // The extent of the aspect (HIMETRIC); FALSE when the item cannot say.
    virtual BOOL OnGetExtent(DWORD nDrawAspect, CSize& rSize);
    // Renders a format its data source offers into the empty medium (the picture by default).
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    // Data given to the item; nothing is taken by default.
    virtual BOOL OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease);
    // The container asks to open the item in the server's own window: the document is shown.
    virtual void OnOpen();
    // The container asks to show the item; without in-place activation it is opened.
    virtual void OnShow();
    // The container asks to hide the item: the document's frames are hidden.
    virtual void OnHide();
    // Tells the containers through the data source's advises.
    virtual void NotifyClient(OLE_NOTIFICATION nCode, DWORD dwParam);
    void NotifyChanged(DWORD nDrawAspect = DVASPECT_CONTENT) { NotifyClient(OLE_CHANGED, nDrawAspect); }
    // The item's moniker as its display name: the document's path (else its title), "!" and
    // the item's name; the document's alone for its embedded item.
    CString GetItemMoniker() const;
    // Tells the containers (OLE_RENAMED) that the item now goes by its moniker.
    void NotifyRenamed();

    COleDataSource* GetDataSource() { return &m_dataSource; }
    // The item's picture as a picture medium (METAFILEPICT, MM_ANISOTROPIC, HIMETRIC extent);
    // FALSE when the medium asked for is not a picture or OnDraw fails.
    BOOL GetMetafileData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    // Offers the data source's formats on the system clipboard.
    void CopyToClipboard();

protected:
    // The data source of the item: rendering and data taken go to the item.
    class CItemDataSource : public COleDataSource {
    public:
        BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;
        BOOL OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease) override;

        COleServerItem* m_pItem = nullptr;
    } m_dataSource;

    BOOL m_bAutoDelete = FALSE;
    CString m_strItemName;
};
