#pragma once
// OCVDPageServerItem: serves the graph page of an embedded page document to its container.
// It draws the page into the container's picture, answers the page's extent, shows and opens
// the page (making a data worksheet for a page that has none), and passes the page's data to
// and from the container in the two private formats, offered on its data source and rendered
// only when they are read. The page object belongs to the page window, which may go before
// the item: the item asks its client item for the object each time it needs it, and holds no
// reference of its own.

#include "platform/classlib/ole_server_item.h"
#include "platform/ole/ole_object.h"

class OCVDPageClientItem;
class OCVDNotebookDoc;
class ODWDocItem;

// The name of the worksheet made for a served page without data: "Data for %s".
inline constexpr UINT IDS_DATA_FOR_PAGE = 178;
// The question before an earlier object takes features of this version.
inline constexpr UINT IDS_CONVERT_OLDER_OBJECT = 12025;

// The page window's rectangle read before a container zoom starts out as this; a rectangle
// still this after the read was not read.
inline constexpr RECT kUnreadPageRectangle{1000000, 1000000, 2000000, 200000};

class OCVDPageServerItem : public COleServerItem {
    DECLARE_DYNAMIC(OCVDPageServerItem)
public:
    // Serves the client item's page under the client item's name.
    OCVDPageServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete, OCVDPageClientItem* pClientItem);
    // The client item forgets its server item.
    ~OCVDPageServerItem() override;

    OCVDPageClientItem* GetClientItem() const { return m_pClientItem; }
    // The client item is going: the item serves no page from now on.
    void ForgetClientItem();
    // The page object's IOleObject (with a reference for the caller); null when the client
    // item has no object.
    IOleObject* GetOleObject() const;
    // Offers "Ostrel Internal Data Stream" and "Ostrel Internal Data Stream.2" on the data
    // source, rendered when read. FALSE (nothing offered) when either cannot be registered.
    BOOL RegisterFormats();

    // Before the page changes for the container: an earlier object that cannot keep what the
    // page now holds asks whether it becomes an object of this version (Yes: the item's and
    // the document's versions become the current one; No: the page keeps the earlier format).
    void CheckObjectVersion();
    // Zooms the page window to the scale the container shows the item at, about the page's
    // centre. Nothing when the scale or the page's rectangle cannot be had.
    void UpdateZoom();

    // The page drawn over its extent through the page engine.
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    // The content aspect: the page object's extent (HIMETRIC); others: the class library's.
    BOOL OnGetExtent(DWORD nDrawAspect, CSize& rSize) override;
    // The two private formats come from (and go to) the page object's data object.
    BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;
    BOOL OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease) override;
    // A page without a data source gets a data worksheet; then the document is shown and the
    // page window told it was opened.
    void OnOpen() override;
    // A document loaded from its storage is shown (zoomed to the container when in place); a
    // new one is opened, its data worksheet brought forward.
    void OnShow() override;

protected:
    OCVDNotebookDoc* GetNotebookDoc() const;
    // One of the two private formats.
    BOOL IsPrivateFormat(const FORMATETC* lpFormatEtc) const;
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The new data worksheet becomes the page's data source: the page is its dependent and
    // the page window draws from its worksheet window.
    void AttachDataWorksheet(ODWDocItem* pWorksheet);

    OCVDPageClientItem* m_pClientItem = nullptr;
    HINSTANCE m_hResource = nullptr;
    CLIPFORMAT m_cfPageData = 0;
    CLIPFORMAT m_cfPageData2 = 0;
};
