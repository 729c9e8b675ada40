/*
 * Keeps a notebook's entries, the items loaded for them, and the notion of which one is current.
 * Entries form one flat ordered list in which a section's contents follow it at a deeper level,
 * while loaded items live in the document's own item list. The two are tied together by name
 * alone, so lookups and renames depend on names being unique and changed on both sides. Opening an
 * entry loads its item, and selecting one moves the current data pointers, which in turn decide
 * the section where new worksheets and pages land. The storage interface runs the class library's
 * part and then passes storage changes on to the loaded items.
 */
#include "notebook/notebook_doc.h"

#include "app/notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/picking_wizard.h"
#include "notebook/plain_doc_item.h"
#include "page/page_client_item.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/winapi.h"
#include "util/error_report.h"

#include <cstdio>
#include <exception>

IMPLEMENT_DYNAMIC(ONotebookDoc, COleServerDoc)

BEGIN_MESSAGE_MAP(ONotebookDoc, COleServerDoc)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_SAVE_COPY_AS, OnFileSaveCopyAs)
    ON_COMMAND(kViewDataCommand, ShowCurrentWorksheet)
    ON_COMMAND(kViewPageCommand, ShowCurrentPage)
    ON_UPDATE_COMMAND_UI(kViewDataCommand, OnUpdateViewData)
    ON_UPDATE_COMMAND_UI(kViewPageCommand, OnUpdateViewPage)
    ON_COMMAND(kViewStatisticsCommand, ShowCurrentStatistics)
    ON_UPDATE_COMMAND_UI(kViewStatisticsCommand, OnUpdateViewStatistics)
    ON_COMMAND(kSummaryInfoCommand, OnSummaryInfo)
    ON_UPDATE_COMMAND_UI(kSummaryInfoCommand, OnUpdateSummaryInfo)
    ON_COMMAND(kFileExportCommand, OnFileExport)
    ON_COMMAND(kNewWorksheetItemCommand, OnNewWorksheet)
    ON_UPDATE_COMMAND_UI(kNewWorksheetItemCommand, OnUpdateNewWorksheet)
    ON_COMMAND(kNewExcelWorksheetItemCommand, OnNewExcelWorksheet)
    ON_UPDATE_COMMAND_UI(kNewExcelWorksheetItemCommand, OnUpdateNewExcelWorksheet)
    ON_COMMAND(kNewGraphPageItemCommand, OnNewGraphPage)
    ON_UPDATE_COMMAND_UI(kNewGraphPageItemCommand, OnUpdateNewGraphPage)
    ON_COMMAND(kLinkedWorksheetCommand, OpenLinkedWorksheet)
    ON_COMMAND(ID_FILE_SEND_MAIL, OnFileSend)
    ON_UPDATE_COMMAND_UI(ID_FILE_SEND_MAIL, OnUpdateFileSend)
END_MESSAGE_MAP()

namespace {

// Transacted mode holds changes back until the storage is committed, and STGM_CREATE replaces an
// existing element of the same name. Structured storage requires exclusive sharing for a storage
// opened inside another.
constexpr DWORD kCreateItemStorage =
    STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;                  // 0x11012
constexpr DWORD kOpenItemStorage = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE; // 0x10012

} // namespace

ONotebookDoc::ONotebookDoc() {
    m_xNotebookPersistStorage.m_pThis = this;
    EnableCompoundFile(TRUE);
    // GetRootEntry finds the root by this name, so the member and the entry start out equal, and
    // RenameEntry changes both together.
    m_strRootEntryName = CString::Loaded(IDS_NOTEBOOK);
    auto* root = new ONotebookEntry(kEntryNotebook, m_strRootEntryName, this, nullptr);
    root->Place();
}

ONotebookDoc::~ONotebookDoc() {
    // The wizard hears of it first, while the entries and items still exist.
    if (OPickingWizardNotices* wizard = GetPickingWizardNotices())
        wizard->OnNotebookDestroyed(this);
    if (m_lpBackupCopy) {
        m_lpBackupCopy->Release();
        m_lpBackupCopy = nullptr;
    }
    // The items go first: their destructors still reach this notebook to forget themselves.
    DeleteAllItems();
    // The list owns its entries. One taken out through RemoveEntry is no longer reached here and
    // has to be deleted by whoever removed it.
    while (!m_entries.IsEmpty())
        delete static_cast<ONotebookEntry*>(m_entries.RemoveHead());
    m_pCurrentEntry = nullptr;
    m_pFitSection = nullptr;
    if (ONotebookApp* app = GetNotebookApp())
        app->ChooseActiveNotebook(this);
}

// ---------------------------------------------------------------------------------------------
// Class-library operations.

BOOL ONotebookDoc::IsModified() {
    return m_bModified;
}

// Sets the flag alone. The star in the window title comes from MarkNotebookModified, which does
// nothing once the flag is set, so setting the flag here first means no star is added.
void ONotebookDoc::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified;
}

BOOL ONotebookDoc::OnNewDocument() {
    if (!COleServerDoc::OnNewDocument())
        return FALSE;
    SetDefaultNativeFormat();
    return TRUE;
}

void ONotebookDoc::OnCloseDocument() {
    // The second argument deletes the loaded items instead of hiding them. This comes before the
    // base call because that call may delete the document itself, after which no member may be
    // touched.
    HideItemFrames(FALSE, TRUE);
    COleServerDoc::OnCloseDocument();
}

// Carries unsaved changes of the items up to the notebook's flag. The first changed item settles
// the answer, so the walk stops there, and a notebook already marked needs no walk.
void ONotebookDoc::PollItemChanges() {
    if (IsModified())
        return;
    for (POSITION pos = GetStartPosition(); pos;) {
        ONotebookItem* item = GetNextNotebookItem(pos);
        if (item && item->IsModified()) {
            SetModifiedFlag(TRUE);
            return;
        }
    }
}

void ONotebookDoc::OnFileClose() {
    // The wizard is told before the base class starts closing, since the notebook may be gone when
    // that call returns.
    if (OPickingWizardNotices* wizard = GetPickingWizardNotices())
        wizard->OnNotebookClosing(this);
    COleServerDoc::OnFileClose();
}

BOOL ONotebookDoc::SaveModified() {
    // An edit inside an item does not necessarily show in the notebook's own flag, which the base
    // class goes by when it decides whether to ask about saving.
    PollItemChanges();
    // An imported notebook keeps its title up to the first dot, so "trial.xls" becomes "trial".
    // With the path emptied, saving has to ask for a file name and does not write over the file it
    // was imported from.
    if (m_bImported) {
        const int dot = m_strTitle.Find('.');
        if (dot >= 0)
            m_strTitle = m_strTitle.Left(dot);
        m_strPathName.Empty();
    }
    return COleServerDoc::SaveModified();
}

HRESULT ONotebookDoc::ExternalQueryInterface(REFIID iid, void** ppvObj) {
    // The notebook's own storage part is handed out in place of the class library's, so that a
    // container's SaveCompleted and HandsOffStorage calls reach the items as well. The added
    // reference belongs to the caller, as COM requires.
    if (ppvObj && iid == IID_IPersistStorage) {
        *ppvObj = static_cast<IPersistStorage*>(&m_xNotebookPersistStorage);
        ExternalAddRef();
        return S_OK;
    }
    return COleServerDoc::ExternalQueryInterface(iid, ppvObj);
}

// ---------------------------------------------------------------------------------------------
// Entries.

ONotebookEntry* ONotebookDoc::FindEntry(LPCSTR lpszName) {
    // The comparison is exact and case-sensitive, and the first match in list order wins. A null
    // name finds nothing.
    if (!lpszName)
        return nullptr;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        if (entry->GetName().Compare(lpszName) == 0)
            return entry;
    }
    return nullptr;
}

// Takes the entry off the list without deleting it: the caller owns it afterwards, as
// DiscardNewPage shows. FALSE means it was not in the list and nothing changed.
BOOL ONotebookDoc::RemoveEntry(ONotebookEntry* pEntry) {
    POSITION pos = m_entries.Find(pEntry);
    if (!pos)
        return FALSE;
    m_entries.RemoveAt(pos);
    // The current entry is dropped here because the caller is free to delete the entry next.
    if (m_pCurrentEntry == pEntry)
        m_pCurrentEntry = nullptr;
    if (m_bOpenedNatively)
        SetModifiedFlag(TRUE);
    return TRUE;
}

ONotebookEntry* ONotebookDoc::GetRootEntry() {
    return FindEntry(m_strRootEntryName);
}

// The notebook parameter is ignored and the entry is made for this notebook. It still has to be
// placed by the caller, after any storage name has been set.
ONotebookEntry* ONotebookDoc::NewEntry(int nKind, const CString& name, ONotebookDoc*,
                                       ONotebookEntry* pOwner) {
    return new ONotebookEntry(nKind, name, this, pOwner);
}

WORD ONotebookDoc::NextNameNumber(int nKind) {
    // A kind without a counter gets 0 and changes nothing. For the others the number is used up by
    // the call, even when the caller finds the resulting name taken.
    if (nKind < 0 || nKind >= static_cast<int>(m_nameCounters.size()))
        return 0;
    return m_nameCounters[static_cast<std::size_t>(nKind)]++;
}

// Adds a section without an owner and returns it placed. A given name is used as it stands; a
// default name is tested against the existing entries.
ONotebookEntry* ONotebookDoc::AddSection(LPCSTR lpszName) {
    CString name;
    if (lpszName) {
        name = lpszName;
    } else {
        const CString base = CString::Loaded(IDS_SECTION);
        // Counts on until the name is free. With the base "Section", the counter at 1 and "Section
        // 1" already there, the first pass is rejected and the second gives "Section 2".
        do {
            char number[16];
            std::snprintf(number, sizeof number, " %u", static_cast<unsigned>(NextNameNumber(kEntrySection)));
            name = base;
            name += number;
        } while (HasEntry(name));
    }
    ONotebookEntry* entry = NewEntry(kEntrySection, name, this, nullptr);
    entry->Place();
    return entry;
}

namespace {

// A new entry of the kind in the section, stored under the storage name and placed; null
// without a section.
ONotebookEntry* PlacedEntry(ONotebookDoc* notebook, int kind, LPCSTR name, LPCSTR storageName,
                            ONotebookEntry* section) {
    // The section choosers return null when there is nowhere to put an entry; testing it here lets
    // the callers pass their result straight on.
    if (!section)
        return nullptr;
    ONotebookEntry* entry = notebook->NewEntry(kind, name, notebook, section);
    entry->SetStorageName(storageName);
    entry->Place();
    return entry;
}

} // namespace

// Finds the section for a new entry from the browser's selection: a section stands for itself and
// an item for its owner. With nothing selected, or the notebook itself, a new section is added, so
// this call can change the notebook.
ONotebookEntry* ONotebookDoc::SelectedSection() {
    ONotebookEntry* selected = m_pBrowser ? m_pBrowser->GetSelectionEntry() : nullptr;
    if (!selected || selected->IsNotebook())
        return AddSection(nullptr);
    return selected->IsSection() ? selected : selected->GetOwner();
}

// Picks the section for a new worksheet. bByBrowser tells the caller that the browser's selection
// was consulted, and it stays TRUE even when that ends in a new section. The result is null when
// there is neither a current data item nor a browser.
ONotebookEntry* ONotebookDoc::ChooseWorksheetSection(BOOL& bByBrowser) {
    bByBrowser = FALSE;
    // A worksheet while another data item is current lands in a section of its own.
    if (GetCurrentItemEntry())
        return AddSection(nullptr);
    if (!m_pBrowser)
        return nullptr;
    bByBrowser = TRUE;
    // If the selection is a graph page whose section already holds an Excel worksheet, that
    // worksheet is found through the page's owner and the new one gets a section of its own.
    ONotebookEntry* selected = m_pBrowser->GetSelectionEntry();
    // A section holds one worksheet.
    if (selected && !selected->IsNotebook() && FindEntryInSection(selected, kEntryAnyWorksheet))
        return AddSection(nullptr);
    return SelectedSection();
}

ONotebookEntry* ONotebookDoc::AddWorksheetEntry(LPCSTR lpszName, LPCSTR lpszStorageName) {
    BOOL byBrowser = FALSE;
    ONotebookEntry* section = ChooseWorksheetSection(byBrowser);
    ONotebookEntry* entry = PlacedEntry(this, kEntryWorksheet, lpszName, lpszStorageName, section);
    if (!entry)
        return nullptr;
    // Pages already open in the section bring up a message that they are not attached to the new
    // worksheet. Two or more always do; a single one does so when m_bWarnOnSectionPages is set. A
    // section just added has no pages, so it stays silent.
    if (byBrowser) {
        const int openPages = CountEntriesInSection(kEntryGraphPage, section, TRUE);
        if (openPages >= 2 || (openPages == 1 && m_bWarnOnSectionPages))
            AfxMessageBox(IDS_OPEN_PAGES_NOT_ATTACHED, MB_OK);
    }
    return entry;
}

ONotebookEntry* ONotebookDoc::AddExcelEntry(LPCSTR lpszName, LPCSTR lpszStorageName) {
    BOOL byBrowser = FALSE;
    ONotebookEntry* section = ChooseWorksheetSection(byBrowser);
    ONotebookEntry* entry = PlacedEntry(this, kEntryExcelWorksheet, lpszName, lpszStorageName, section);
    if (!entry)
        return nullptr;
    // For Excel a single open page is enough for the message, whatever m_bWarnOnSectionPages says.
    if (byBrowser && CountEntriesInSection(kEntryGraphPage, section, TRUE) >= 1)
        AfxMessageBox(IDS_OPEN_PAGES_NOT_ATTACHED_EXCEL, MB_OK);
    return entry;
}

// A page joins the section of the current data item, whatever the browser has selected. The
// selection counts when no data item is current, and with no browser either the result is null.
ONotebookEntry* ONotebookDoc::AddPageEntry(LPCSTR lpszName, LPCSTR lpszStorageName) {
    ONotebookEntry* section = nullptr;
    if (ONotebookEntry* data = GetCurrentItemEntry())
        section = data->GetOwner();
    else if (m_pBrowser)
        section = SelectedSection();
    return PlacedEntry(this, kEntryGraphPage, lpszName, lpszStorageName, section);
}

ONotebookEntry* ONotebookDoc::AddReportEntry(LPCSTR lpszName, LPCSTR lpszStorageName) {
    // A report goes into the section selected in the notebook's browser.
    if (!m_pBrowser)
        return nullptr;
    ONotebookEntry* section = SelectedSection();
    return PlacedEntry(this, kEntryReport, lpszName, lpszStorageName, section);
}

ONotebookEntry* ONotebookDoc::AddFitEntry(LPCSTR lpszName, LPCSTR lpszStorageName) {
    // A regression entry goes under m_pFitSection; neither the browser's selection nor the current
    // data item plays a part, unlike for the other kinds.
    ONotebookEntry* entry = NewEntry(kEntryRegression, lpszName, this, m_pFitSection);
    entry->SetStorageName(lpszStorageName);
    entry->Place();
    return entry;
}

// Returns the first entry of the kind directly inside a section, in list order. Given an item, it
// searches the section that owns the item, so a page can be used to find its worksheet.
ONotebookEntry* ONotebookDoc::FindEntryInSection(ONotebookEntry* pEntry, int nKind) {
    if (!pEntry || pEntry->IsNotebook())
        return nullptr;
    ONotebookEntry* section = pEntry->IsSection() ? pEntry : pEntry->GetOwner();
    if (!section)
        return nullptr;
    POSITION pos = m_entries.Find(section);
    if (!pos)
        return nullptr;
    // Steps past the section itself, so that the walk begins with its contents.
    m_entries.GetNext(pos);
    while (pos) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        // Levels mark where the section ends. For a section at level 1 followed by entries at
        // levels 2, 3, 2 and 1, the two at level 2 are examined, the one at level 3 is skipped as
        // nested deeper, and the last ends the search.
        if (entry->GetLevel() <= section->GetLevel())
            return nullptr;
        if (entry->GetLevel() > section->GetLevel() + 1)
            continue;
        const int kind = entry->GetKind();
        if (kind == nKind ||
            (nKind == kEntryAnyWorksheet && (kind == kEntryWorksheet || kind == kEntryExcelWorksheet)))
            return entry;
    }
    return nullptr;
}

// Counts the direct contents of one kind, using the same level rule as FindEntryInSection. The
// entry must be the section itself, as an item is not replaced by its owner, and
// kEntryAnyWorksheet is not widened to the two worksheet kinds here.
int ONotebookDoc::CountEntriesInSection(int nKind, ONotebookEntry* pSection, BOOL bLoadedPagesOnly) {
    if (!pSection)
        return 0;
    POSITION pos = m_entries.Find(pSection);
    if (!pos)
        return 0;
    m_entries.GetNext(pos);
    int count = 0;
    while (pos) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        if (entry->GetLevel() <= pSection->GetLevel())
            break;
        if (entry->GetLevel() != pSection->GetLevel() + 1 || entry->GetKind() != nKind)
            continue;
        // The entry of a loaded item is unique by name, so the loaded item of a page entry's
        // name is that page.
        if (bLoadedPagesOnly && !FindNotebookItem(entry->GetName(), nullptr))
            continue;
        ++count;
    }
    return count;
}

// Current here means the worksheet or Excel item that supplies data, not m_pCurrentItem, which may
// be a graph page.
ONotebookEntry* ONotebookDoc::GetCurrentItemEntry() {
    ONotebookItem* data = GetCurrentDataItem();
    return data ? FindEntry(data->GetName()) : nullptr;
}

BOOL ONotebookDoc::RenameEntry(ONotebookEntry* pEntry, LPCSTR lpszNewName) {
    if (!pEntry || !lpszNewName || !*lpszNewName || HasEntry(lpszNewName))
        return FALSE;
    // Entries that are not items have no loaded counterpart to rename. For the notebook itself the
    // stored root name has to follow, or GetRootEntry would no longer find it.
    if (!pEntry->IsItem()) {
        if (pEntry->IsNotebook())
            m_strRootEntryName = lpszNewName;
        pEntry->SetName(lpszNewName);
    } else {
        ONotebookItem* item = nullptr;
        // The loaded item is found by the old name, so this must come before the entry is renamed.
        // An item that is not loaded has just its entry changed.
        if (FindNotebookItem(pEntry->GetName(), &item) && item)
            item->SetName(lpszNewName);
        pEntry->SetName(lpszNewName);
    }
    if (m_pBrowser)
        m_pBrowser->RenameEntryLabel(pEntry);
    // Comes after both names agree again, because SetEntryModified looks the item up by the
    // entry's name.
    SetEntryModified(pEntry, TRUE, TRUE);
    return TRUE;
}

void ONotebookDoc::SetEntryModified(ONotebookEntry* pEntry, BOOL bModified, BOOL bBrowser) {
    if (!pEntry)
        return;
    pEntry->SetFlag(kEntryChanged, bModified);
    if (m_pBrowser && bBrowser)
        m_pBrowser->SetEntryLabel(pEntry, bModified);
    // During a regression the entry's flag and label still change, but the item's mark and the
    // notebook's modified state are left alone.
    if (m_bInRegression)
        return;
    ONotebookItem* item = nullptr;
    if (FindNotebookItem(pEntry->GetName(), &item) && item)
        item->UpdateModifiedMark(pEntry);
    MarkNotebookModified();
}

void ONotebookDoc::ShowItem(ONotebookEntry* pEntry, BOOL bShow, BOOL /*bNotify*/) {
    if (!pEntry)
        return;
    // With a browser the whole change is left to it. Without one the flags are set directly, and
    // an entry that is not an item is also marked expanded or collapsed to match.
    if (m_pBrowser) {
        m_pBrowser->ShowEntry(pEntry, bShow);
        return;
    }
    pEntry->SetFlag(kEntryShown, bShow);
    if (!pEntry->IsItem())
        pEntry->SetFlag(kEntryExpanded, bShow);
}

void ONotebookDoc::MarkNotebookModified() {
    // The early return keeps the title at one star however many changes follow. Without a main
    // window the flag is still set.
    if (IsModified())
        return;
    if (CWnd* main = AfxGetMainWnd()) {
        CString title;
        main->GetWindowText(title);
        title += '*';
        main->SetWindowText(title);
    }
    SetModifiedFlag(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Items.

ONotebookItem* ONotebookDoc::GetNextNotebookItem(POSITION& pos) const {
    // Items of other classes in the document's list are passed over. The result can be null
    // although the position was valid, when no notebook item follows, so callers test the pointer
    // in their loops.
    while (pos) {
        if (auto* item = dynamic_cast<ONotebookItem*>(GetNextItem(pos)))
            return item;
    }
    return nullptr;
}

// Searches the loaded items, not the entries, so FALSE for an existing entry means its item is not
// open. ppItem may be null for a plain test, and is cleared first so that it holds null after a
// failed search.
BOOL ONotebookDoc::FindNotebookItem(LPCSTR lpszName, ONotebookItem** ppItem) {
    if (ppItem)
        *ppItem = nullptr;
    if (!lpszName)
        return FALSE;
    for (POSITION pos = GetStartPosition(); pos;) {
        ONotebookItem* item = GetNextNotebookItem(pos);
        if (item && item->GetName().Compare(lpszName) == 0) {
            if (ppItem)
                *ppItem = item;
            return TRUE;
        }
    }
    return FALSE;
}

void ONotebookDoc::SetCurrentItem(ONotebookItem* pItem, BOOL bSelect) {
    if (!pItem)
        return;
    m_pCurrentItem = pItem;
    // The item itself updates the three data pointers, as it knows what kind of data it draws on.
    // The loop below compares pages with m_pCurrentOther and so needs this done first.
    pItem->ReportDataSource(&m_pCurrentWorksheet, &m_pCurrentExcel, &m_pCurrentOther);
    // SelectEntry passes FALSE because it has already stored the entry; the entry and the
    // browser's selection are then left as they are.
    if (bSelect) {
        m_pCurrentEntry = FindEntry(pItem->GetName());
        if (m_pBrowser && m_pCurrentEntry)
            m_pBrowser->SelectEntry(m_pCurrentEntry);
    }
    // Every page is told whether it is the current one.
    for (POSITION pos = GetStartPosition(); pos;)
        if (auto* page = dynamic_cast<OPageClientItem*>(GetNextItem(pos)); page && page != m_pCurrentOther)
            page->SendSetTitle(FALSE);
    // The current page is told last, after the others have given up the mark.
    if (auto* page = dynamic_cast<OPageClientItem*>(m_pCurrentOther))
        page->SendSetTitle(TRUE);
}

void ONotebookDoc::SelectEntry(ONotebookEntry* pEntry) {
    // Selecting the same entry again does nothing. SetCurrentItem stores the entry before it tells
    // the browser, so a call coming back from there with that entry ends here.
    if (pEntry == m_pCurrentEntry)
        return;
    m_pCurrentEntry = pEntry;
    // The notebook, a fit entry or no entry at all becomes the current entry without disturbing
    // the current data pointers.
    if (!pEntry || pEntry->IsFitItem() || pEntry->IsNotebook())
        return;
    ONotebookItem* item = nullptr;
    if (pEntry->IsItem() && FindNotebookItem(pEntry->GetName(), &item) && item) {
        SetCurrentItem(item, FALSE);
        return;
    }
    // A section, or an item that is not loaded: the section's data item, else its first
    // graph page, when that is loaded.
    m_pCurrentWorksheet = nullptr;
    // The old pointers are cleared so that a section with nothing loaded leaves no data item
    // current; a new page then goes by the browser's selection and not by the previous worksheet.
    m_pCurrentExcel = nullptr;
    m_pCurrentOther = nullptr;
    // A worksheet that is present but not loaded ends the search: pages are tried when the section
    // has no worksheet at all.
    ONotebookEntry* found = FindEntryInSection(pEntry, kEntryAnyWorksheet);
    if (!found)
        found = FindEntryInSection(pEntry, kEntryGraphPage);
    if (found && FindNotebookItem(found->GetName(), &item) && item)
        SetCurrentItem(item, FALSE);
}

// Makes sure the entry's item is loaded and hands it back. A section or the notebook has nothing
// to load and gives TRUE with *ppItem null, so callers that need the item must test the pointer as
// well as the result.
BOOL ONotebookDoc::OpenEntry(ONotebookEntry* pEntry, ONotebookItem** ppItem, BOOL bShow) {
    if (ppItem)
        *ppItem = nullptr;
    if (!pEntry)
        return FALSE;
    if (!pEntry->IsItem())
        return TRUE;
    ONotebookItem* item = nullptr;
    // An item already loaded is brought forward and not loaded a second time, which would leave
    // two items under one name.
    if (FindNotebookItem(pEntry->GetName(), &item) && item) {
        item->ActivateFrame();
        if (ppItem)
            *ppItem = item;
        return TRUE;
    }
    // A page draws from its section's worksheet, which opens first.
    if (pEntry->GetKind() == kEntryGraphPage) {
        // The recursion goes one step deep, since a worksheet entry does not take this branch. A
        // section without a worksheet lets the page open alone, while a worksheet that fails to
        // open stops the page too.
        if (ONotebookEntry* data = FindEntryInSection(pEntry, kEntryAnyWorksheet);
            data && !OpenEntry(data, nullptr, bShow))
            return FALSE;
    }
    if (!AddItemOfKind(pEntry->GetKind(), pEntry->GetName(), nullptr, &item, bShow) || !item)
        return FALSE;
    // The item reads its version and contents; one that refuses goes without being saved, and
    // so does one whose reading threw: whatever a damaged file holds ends here, and the rest
    // of the notebook stays open.
    BOOL read = FALSE;
    try {
        read = item->CheckVersion();
    } catch (CException* e) {
        // Class-library exceptions are thrown as pointers, and whoever catches one has to delete
        // it.
        e->Delete();
        item->ReportUnreadable();
    } catch (const std::exception&) {
        item->ReportUnreadable();
    }
    // A refusal and an exception both arrive here with read still FALSE. The item was already
    // added to the notebook, so it is deleted again, and *ppItem keeps the null set at the start.
    if (!read) {
        item->Delete(FALSE);
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

// Clears the pointers that may refer to an item on its way out, so that none is left dangling. The
// entry stays in the list and m_pCurrentEntry is untouched, because an entry outlives its loaded
// item.
void ONotebookDoc::ForgetItem(ONotebookItem* pItem, BOOL) {
    if (!pItem)
        return;
    pItem->ClearDataSource(&m_pCurrentWorksheet, &m_pCurrentExcel, &m_pCurrentOther);
    if (m_pCurrentItem == pItem)
        m_pCurrentItem = nullptr;
}

ONotebookItem* ONotebookDoc::GetCurrentDataItem() const {
    // The worksheet takes precedence over the Excel item. m_pCurrentOther is not considered, so a
    // current page without either gives null.
    if (m_pCurrentWorksheet)
        return m_pCurrentWorksheet;
    return m_pCurrentExcel;
}

OItemView* ONotebookDoc::GetCurrentDataView() const {
    ONotebookItem* data = GetCurrentDataItem();
    return data ? data->GetView() : nullptr;
}

// Returns the previous mode so that a caller can put it back when its loading is done.
int ONotebookDoc::SetItemLoadMode(int nMode) {
    const int previous = m_nItemLoadMode;
    m_nItemLoadMode = nMode;
    return previous;
}

// Makes the sub-storage for a new item. A notebook without a root storage and a failed creation
// are treated alike: reported, then null. On success the caller holds the reference and must
// release it.
IStorage* ONotebookDoc::CreateItemStorage(LPCSTR lpszStorageName) {
    IStorage* storage = nullptr;
    if (!m_lpRootStg ||
        FAILED(m_lpRootStg->CreateStorage(lpszStorageName, kCreateItemStorage, 0, 0, &storage))) {
        ErrorReport report(kErrorInternal, "NOTBDOC", __LINE__);
        return nullptr;
    }
    return storage;
}

IStorage* ONotebookDoc::OpenItemStorage(LPCSTR lpszEntryName) {
    IStorage* storage = nullptr;
    // The failures are thrown and caught within this method, so a missing entry, a missing root
    // storage and a failed open share one message, made of the notebook's path and the entry name.
    try {
        ONotebookEntry* entry = FindEntry(lpszEntryName);
        if (!entry)
            AfxThrowOleException(STG_E_FILENOTFOUND);
        if (!m_lpRootStg)
            AfxThrowOleException(E_UNEXPECTED);
        // The sub-storage goes by the entry's storage name, which is separate from the name shown;
        // RenameEntry changes the latter and leaves this one alone.
        const HRESULT hr = m_lpRootStg->OpenStorage(entry->GetStorageName(), nullptr, kOpenItemStorage,
                                                    nullptr, 0, &storage);
        if (FAILED(hr))
            AfxThrowOleException(hr);
    } catch (CException* e) {
        CString text = m_strPathName;
        text += " - ";
        text += lpszEntryName ? lpszEntryName : "";
        ReportSaveLoadException(text, e, FALSE, IDS_UNABLE_TO_OPEN_SUBSTORAGE);
        e->Delete();
        return nullptr;
    }
    return storage;
}

// Does one of two jobs for the loaded items: with bDelete it deletes them, passing bFlag on,
// otherwise it hides their frames until OnBecomeActive shows them again.
int ONotebookDoc::HideItemFrames(BOOL bFlag, BOOL bDelete) {
    // Without a browser there are no frames to hide, but deletion still has to go through the
    // items.
    if (!m_pBrowser && !bDelete) {
        m_bItemsActive = FALSE;
        return kItemDeleted;
    }
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        ONotebookItem* item = nullptr;
        if (!entry->IsItem() || !FindNotebookItem(entry->GetName(), &item) || !item)
            continue;
        if (bDelete) {
            item->Delete(bFlag);
            continue;
        }
        // Remembered in the entry so that OnBecomeActive can bring the frame back minimized or
        // normal, as it was.
        entry->SetFlag(kEntryMinimized, item->IsFrameIconic());
        item->ShowFrame(SW_HIDE);
        if (item->IsModified())
            SetModifiedFlag(TRUE);
    }
    if (!bDelete)
        m_bItemsActive = FALSE;
    return kItemDeleted;
}

int ONotebookDoc::CloseIfIdle(BOOL bFlag) {
    HideItemFrames(bFlag, FALSE);
    // Hiding polls the items only when the browser is there; an item's unsaved change keeps
    // the notebook open either way.
    PollItemChanges();
    // Closes a notebook that was neither opened natively nor imported and has nothing unsaved.
    // OnCloseDocument may delete this object, so no member is used after it.
    if (!IsOpenedNatively() && !IsImported() && !IsModified())
        OnCloseDocument();
    return 1;
}

void ONotebookDoc::OnBecomeActive() {
    // Shows the frames once for each time they were hidden; HideItemFrames clears this flag again.
    if (m_bItemsActive)
        return;
    m_bItemsActive = TRUE;
    if (!m_pBrowser)
        return;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        ONotebookItem* item = nullptr;
        // Both show commands leave the activation where it is, so restoring several frames does
        // not pass the focus from one to the next.
        if (entry->IsItem() && FindNotebookItem(entry->GetName(), &item) && item)
            item->ShowFrame((entry->GetFlags() & kEntryMinimized) ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
    }
}

// Passes over items that are not plain document items; bAdopt goes to each plain one unchanged.
void ONotebookDoc::ReleasePlainItemStorages(BOOL bAdopt) {
    for (POSITION pos = GetStartPosition(); pos;) {
        if (auto* item = dynamic_cast<OPlainDocItem*>(GetNextItem(pos)))
            item->ReleaseStorage(bAdopt);
    }
}

// ---------------------------------------------------------------------------------------------
// The notebook's IPersistStorage part: the class library's part, then the items.

HRESULT ONotebookDoc::XNotebookPersistStorage::GetClassID(CLSID* pClassID) {
    return m_pThis->m_xPersistStorage.GetClassID(pClassID);
}

HRESULT ONotebookDoc::XNotebookPersistStorage::IsDirty() {
    return m_pThis->m_xPersistStorage.IsDirty();
}

HRESULT ONotebookDoc::XNotebookPersistStorage::InitNew(IStorage* pStg) {
    return m_pThis->m_xPersistStorage.InitNew(pStg);
}

HRESULT ONotebookDoc::XNotebookPersistStorage::Load(IStorage* pStg) {
    return m_pThis->m_xPersistStorage.Load(pStg);
}

HRESULT ONotebookDoc::XNotebookPersistStorage::Save(IStorage* pStgSave, BOOL fSameAsLoad) {
    // The items are not visited in this step; their storages are dealt with in SaveCompleted and
    // HandsOffStorage.
    return m_pThis->m_xPersistStorage.Save(pStgSave, fSameAsLoad);
}

HRESULT ONotebookDoc::XNotebookPersistStorage::SaveCompleted(IStorage* pStgNew) {
    const HRESULT hr = m_pThis->m_xPersistStorage.SaveCompleted(pStgNew);
    // If the class library's part fails, the items keep the storages they have.
    if (FAILED(hr))
        return hr;
    // In the storage protocol a null pointer means the notebook stays with the storage it had,
    // while a new one means it has moved, as after Save As.
    m_pThis->m_bMovedToNewFile = pStgNew != nullptr;
    HRESULT result = S_OK;
    for (POSITION pos = m_pThis->GetStartPosition(); pos;) {
        ONotebookItem* item = m_pThis->GetNextNotebookItem(pos);
        if (!item)
            continue;
        // A failing item does not stop the rest from getting their storage. The first failure is
        // the one returned: results of S_OK, E_FAIL and E_UNEXPECTED give E_FAIL.
        const HRESULT opened = item->OpenStorage(pStgNew);
        if (FAILED(opened) && SUCCEEDED(result))
            result = opened;
    }
    return result;
}

HRESULT ONotebookDoc::XNotebookPersistStorage::HandsOffStorage() {
    // The container needs the file free after this call, so the items close their storages as well
    // as the document. They get them back through SaveCompleted.
    m_pThis->m_xPersistStorage.HandsOffStorage();
    for (POSITION pos = m_pThis->GetStartPosition(); pos;) {
        if (ONotebookItem* item = m_pThis->GetNextNotebookItem(pos))
            item->CloseStorage();
    }
    return S_OK;
}
