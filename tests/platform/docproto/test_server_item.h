#pragma once
// A server item as a page's: it serves the object of a client item of the same document,
// draws it over its extent, and passes two private formats to and from the object's data.

#include "recording_ole_object.h"

#include "platform/classlib/ole_client_item.h"
#include "platform/classlib/ole_server_doc.h"
#include "platform/classlib/ole_server_item.h"

namespace docproto {

// The two private formats of the tests, registered by name.
inline constexpr const char* kFirstFormatName = "Corvida Test Data Stream";
inline constexpr const char* kSecondFormatName = "Corvida Test Data Stream.2";

// A client item whose object the tests set.
class ServedItem : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    void Load(oletest::RecordingOleObject& object) {
        SetObject(static_cast<IOleObject*>(&object));
        FinishCreate(S_OK);
    }
};

class TestServerItem : public COleServerItem {
public:
    TestServerItem(COleServerDoc* doc, ServedItem* client);

    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    BOOL OnGetExtent(DWORD nDrawAspect, CSize& rSize) override;
    BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;
    BOOL OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease) override;

    // Offers both private formats, rendered on demand.
    BOOL RegisterFormats();

    ServedItem* client;
    CLIPFORMAT first = 0;
    CLIPFORMAT second = 0;

private:
    bool IsPrivate(CLIPFORMAT cf) const { return cf && (cf == first || cf == second); }
    // The client item's object's data, or null (with a reference for the caller).
    IDataObject* ObjectData() const;
};

} // namespace docproto
