/*
 * Keeps a document's link registration in step with its life: RegisterIfServerAttached finds the
 * server through the document's template and hands it to Register, while a new or closing document
 * goes through Revoke.
 */
#include "platform/classlib/ole_linking_doc.h"

#include "platform/classlib/doctempl.h"

IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)

BOOL COleLinkingDoc::Register(COleObjectFactory* pFactory, LPCSTR lpszPathName) {
    m_pFactory = pFactory;
    m_strMoniker = AfxFullPath(lpszPathName);
    m_bRegistered = TRUE;
    return TRUE;
}

void COleLinkingDoc::Revoke() {
    m_bRegistered = FALSE;
    m_strMoniker.Empty();
}

BOOL COleLinkingDoc::RegisterIfServerAttached(LPCSTR lpszPathName, BOOL) {
    CDocTemplate* pTemplate = GetDocTemplate();
    COleObjectFactory* server = pTemplate ? pTemplate->m_pAttachedFactory : nullptr;
    if (!server || !lpszPathName || !*lpszPathName)
        return TRUE;
    return Register(server, lpszPathName);
}

BOOL COleLinkingDoc::OnNewDocument() {
    if (!COleDocument::OnNewDocument())
        return FALSE;
    // Reached only when the base succeeded; a failed OnNewDocument leaves the earlier registration
    // standing.
    Revoke();
    return TRUE;
}

void COleLinkingDoc::OnCloseDocument() {
    Revoke();
    COleDocument::OnCloseDocument();
}
