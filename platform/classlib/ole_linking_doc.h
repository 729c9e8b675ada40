#pragma once
// COleLinkingDoc: a compound-file document that other programs can link to, registered under
// its file's path while it is open.
//
// There is no running-object table on this platform: registering records the server and the
// path the document is known by, and always succeeds. RegisterIfServerAttached registers the
// document with the server attached to its template (COleTemplateServer::ConnectTemplate)
// and does nothing when the template has none. A new document and a closing one withdraw the
// registration.

#include "platform/classlib/ole_document.h"

class COleObjectFactory;

class COleLinkingDoc : public COleDocument {
    DECLARE_DYNAMIC(COleLinkingDoc)
public:
    // Records the registration under lpszPathName (replacing an earlier one); TRUE.
    BOOL Register(COleObjectFactory* pFactory, LPCSTR lpszPathName);
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }
    // The path the document is registered under; empty when it is not.
    const CString& GetMoniker() const { return m_strMoniker; }

    BOOL RegisterIfServerAttached(LPCSTR lpszPathName, BOOL bMessage) override;
    BOOL OnNewDocument() override;
    void OnCloseDocument() override;

    // The server the document was registered with.
    COleObjectFactory* m_pFactory = nullptr;

protected:
    BOOL m_bRegistered = FALSE;
    CString m_strMoniker;
};
