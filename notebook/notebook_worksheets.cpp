// The notebook's worksheet items: making them, the first worksheet of a new notebook, the
// walk over them.
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "page/page_client_item.h"
#include "regression/fit_doc_item.h"
#include "report/pad_doc_item.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/excel_client_item.h"

#include "app/server_lookups.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"

ODWDocItem* ONotebookDoc::NewDWDocItem() {
    return new ODWDocItem(this);
}

// *ppItem is cleared first and set only after CreateInNotebook succeeds, so a caller that gets
// FALSE finds null there and no pointer to the deleted item. ppItem itself may be null when the
// caller needs only the result.
BOOL ONotebookDoc::AddWorksheet(LPCSTR lpszName, BOOL bCreateStorage, ODWDocItem** ppItem, BOOL bMakeVisible,
                                BOOL bKeepFrame) {
    if (ppItem)
        *ppItem = nullptr;
    ODWDocItem* item = NewDWDocItem();
    if (!item)
        return FALSE;
    if (!item->CreateInNotebook(lpszName, bCreateStorage, bMakeVisible, bKeepFrame)) {
        // Nothing of a worksheet that could not make itself stays in the notebook.
        delete item;
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

// Keeps the same contract as AddWorksheet, but the item makes itself from the given worksheet
// number instead of a name.
BOOL ONotebookDoc::AddWorksheetEx(WORD nWorksheet, ODWDocItem** ppItem, BOOL bMakeVisible) {
    if (ppItem)
        *ppItem = nullptr;
    ODWDocItem* item = NewDWDocItem();
    if (!item)
        return FALSE;
    if (!item->CreateInNotebookEx(nWorksheet, 0, bMakeVisible)) {
        delete item;
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

OExcelClientItem* ONotebookDoc::NewExcelItem() {
    return new OExcelClientItem(this);
}

BOOL ONotebookDoc::AddExcelWorksheet(LPCSTR lpszName, BOOL bCreateNew, OExcelClientItem** ppItem,
                                     BOOL bMakeVisible) {
    if (ppItem)
        *ppItem = nullptr;
    OExcelClientItem* item = NewExcelItem();
    if (!item)
        return FALSE;
    if (!item->CreateInNotebook(lpszName, bCreateNew, bMakeVisible)) {
        // Nothing of an Excel worksheet that could not make itself stays in the notebook.
        delete item;
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

// Chooses the maker by the entry's kind. Each branch receives the item through a pointer of its
// own class, because the address of a derived pointer cannot be passed as an ONotebookItem**; the
// assignment to *ppItem then converts it. Worksheets and Excel worksheets are made here with FALSE
// for creating their storage or contents, where NewWorksheet and NewExcelWorksheet pass TRUE.
BOOL ONotebookDoc::AddItemOfKind(int nKind, LPCSTR lpszName, void* /*pUnused*/, ONotebookItem** ppItem,
                                 BOOL bFlag) {
    if (ppItem)
        *ppItem = nullptr;
    if (nKind == kEntryReport || nKind == kEntryReadOnlyReport) {
        OPadDocItem* report = nullptr;
        const BOOL made = AddReport(lpszName, FALSE, &report, bFlag);
        // The report of a read-only entry opens read-only.
        if (made && report && nKind == kEntryReadOnlyReport)
            report->SetReadOnly(TRUE);
        if (ppItem)
            *ppItem = report;
        return made;
    }
    if (nKind == kEntryGraphPage) {
        OPageClientItem* page = nullptr;
        const BOOL made = AddGraphPage(lpszName, FALSE, &page, GetCurrentDataItem(), bFlag, nullptr);
        if (ppItem)
            *ppItem = page;
        return made;
    }
    if (nKind == kEntryRegression) {
        OFitDocItem* fit = nullptr;
        const BOOL made = AddFitItem(lpszName, nullptr, FALSE, &fit, bFlag, FALSE);
        if (ppItem)
            *ppItem = fit;
        return made;
    }
    if (nKind == kEntryExcelWorksheet) {
        OExcelClientItem* excel = nullptr;
        const BOOL made = AddExcelWorksheet(lpszName, FALSE, &excel, bFlag);
        if (ppItem)
            *ppItem = excel;
        return made;
    }
    // An entry of no kind the program knows is a damaged entry: the user learns which.
    if (nKind != kEntryWorksheet) {
        // With a null name, or a name no entry bears, there is nothing to report and the call just
        // returns FALSE; *ppItem is still null from the start.
        if (ONotebookEntry* entry = lpszName ? FindEntry(lpszName) : nullptr)
            ReportUnreadableItem(entry->GetName());
        return FALSE;
    }
    ODWDocItem* item = nullptr;
    const BOOL made = AddWorksheet(lpszName, FALSE, &item, bFlag, FALSE);
    if (ppItem)
        *ppItem = item;
    return made;
}

// Asks before a first worksheet joins a section that already has graph pages. Returns TRUE to go
// ahead, also when there is no current entry and so no section to look at.
BOOL ONotebookDoc::ConfirmSectionPagesTakeWorksheet() {
    if (!m_pCurrentEntry)
        return TRUE;
    ONotebookEntry* section = m_pCurrentEntry->IsSection() ? m_pCurrentEntry : m_pCurrentEntry->GetOwner();
    const int pages = CountEntriesInSection(kEntryGraphPage, section, FALSE);
    const int worksheets = CountEntriesInSection(kEntryWorksheet, section, FALSE) +
                           CountEntriesInSection(kEntryExcelWorksheet, section, FALSE);
    // The terms short-circuit, so the box appears only when the counts call for it. With 0
    // worksheets, 2 pages always ask, 1 page asks only if m_bWarnOnSectionPages is set, and 0
    // pages never ask; with 1 worksheet of either kind nothing is asked.
    return worksheets != 0 || !(pages >= 2 || (pages == 1 && m_bWarnOnSectionPages)) ||
           AfxMessageBox(IDS_PAGES_WILL_BE_ASSOCIATED, MB_OKCANCEL) != IDCANCEL;
}

BOOL ONotebookDoc::NewWorksheet() {
    // A refusal returns before the notebook is marked or an item made.
    if (!ConfirmSectionPagesTakeWorksheet())
        return FALSE;
    MarkNotebookModified();
    return AddWorksheet(nullptr, TRUE, nullptr, TRUE, FALSE);
}

BOOL ONotebookDoc::NewExcelWorksheet() {
    // The registration test comes first, so the user is not asked about the pages when no Excel
    // worksheet could be made anyway.
    if (!IsExcelRegistered() || !ConfirmSectionPagesTakeWorksheet())
        return FALSE;
    if (!AddExcelWorksheet(nullptr, TRUE, nullptr, TRUE))
        return FALSE;
    // Reached only once the item exists, so a failed attempt does not mark the notebook here.
    MarkNotebookModified();
    return TRUE;
}

void ONotebookDoc::OnUpdateNewWorksheet(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pBrowser != nullptr);
}

void ONotebookDoc::OnUpdateNewExcelWorksheet(CCmdUI* pCmdUI) {
    // Uses the same registration test as NewExcelWorksheet, so the command is disabled where that
    // method would refuse at once.
    pCmdUI->Enable(m_pBrowser != nullptr && IsExcelRegistered());
}

ODWDocItem* ONotebookDoc::FindDWDocItemByHandle(WORD nWorksheet) const {
    POSITION pos = GetStartPosition();
    // GetNextDWDocItem returns null only when the list is used up, so null ends the loop without
    // skipping a worksheet.
    while (ODWDocItem* item = GetNextDWDocItem(pos)) {
        if (item->GetWorksheetHandle() == nWorksheet)
            return item;
    }
    return nullptr;
}

int ONotebookDoc::CreateFirstItem() {
    AddWorksheet(nullptr, TRUE, nullptr, TRUE, FALSE);
    // The tree is built after the add, so that it is made from an entry list the new worksheet has
    // had its chance to join.
    if (m_pBrowser)
        m_pBrowser->BuildTree(&m_entries);
    // Cleared last, so that a mark set while adding the worksheet or building the tree does not
    // make a new notebook count as changed.
    SetModifiedFlag(FALSE);
    return 1;
}

// Items of other classes are passed over. pos is already past the returned item, so a caller
// continues by passing the same pos again.
ODWDocItem* ONotebookDoc::GetNextDWDocItem(POSITION& pos) const {
    while (pos) {
        if (auto* item = dynamic_cast<ODWDocItem*>(GetNextItem(pos)))
            return item;
    }
    return nullptr;
}

BOOL ONotebookDoc::FindWorksheetItemByName(LPCSTR lpszName, ODWDocItem** ppItem) {
    if (ppItem)
        *ppItem = nullptr;
    if (!lpszName)
        return FALSE;
    POSITION pos = GetStartPosition();
    while (ODWDocItem* item = GetNextDWDocItem(pos)) {
        // The first match in list order is taken. A caller that only wants to know whether the
        // name exists may pass a null ppItem.
        if (item->GetName().Compare(lpszName) == 0) {
            if (ppItem)
                *ppItem = item;
            return TRUE;
        }
    }
    return FALSE;
}
