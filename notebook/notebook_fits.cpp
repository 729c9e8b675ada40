// The notebook's regression items.
#include "notebook/notebook_doc.h"

#include "notebook/nbk_browser.h"
#include "notebook/notebook_entry.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_ids.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"

#include <string>

OFitDocItem* ONotebookDoc::NewFitItem() {
    return new OFitDocItem(this);
}

BOOL ONotebookDoc::AddFitItem(LPCSTR lpszName, LPCSTR lpszSection, BOOL bPlace, OFitDocItem** ppItem,
                              BOOL bFlag1, BOOL bFlag2) {
    if (ppItem)
        *ppItem = nullptr;
    if (bPlace) {
        CString sectionName = lpszSection ? lpszSection : "";
        if (IsFitLibrary())
            sectionName = CString::Loaded(IDS_FIT_USER_SECTION);
        ONotebookEntry* section = nullptr;
        if (sectionName.IsEmpty()) {
            ONotebookEntry* selected = m_pBrowser ? m_pBrowser->GetSelectionEntry() : m_pCurrentEntry;
            if (!selected || selected->IsNotebook())
                section = AddSection(nullptr);
            else
                section = selected->IsSection() ? selected : selected->GetOwner();
        } else if (ONotebookEntry* named = FindEntry(sectionName)) {
            if (!named->IsSection()) {
                AfxMessageBox(IDS_FIT_SECTION_CONFLICT);
                return FALSE;
            }
            section = named;
        } else {
            section = AddSection(sectionName);
        }
        if (!section) {
            AfxMessageBox(IDS_FIT_SECTION_FAILED);
            return FALSE;
        }
        SetFitSection(section);
    }
    OFitDocItem* item = NewFitItem();
    if (!item)
        return FALSE;
    BOOL made = FALSE;
    try {
        made = item->CreateInNotebook(lpszName, bPlace, bFlag1, bFlag2);
    } catch (CException* e) {
        e->Delete();
    }
    if (!made) {
        delete item;
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

BOOL ONotebookDoc::ImportFitFile(LPCSTR lpszPath) {
    CFile file;
    if (!lpszPath || !file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    // The text is read before the item is made, so a file that cannot be read leaves no empty
    // equation behind.
    std::string text;
    if (!OFitDocItem::ReadFitText(file, text))
        return FALSE;
    OFitDocItem* item = nullptr;
    if (!AddFitItem(nullptr, nullptr, TRUE, &item, TRUE, FALSE))
        return FALSE;
    item->SetFitText(std::move(text));
    if (ONotebookEntry* entry = FindEntry(item->GetName()))
        SetEntryModified(entry, TRUE, FALSE);
    item->Delete(TRUE);
    return TRUE;
}
