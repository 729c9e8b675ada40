// The browser's commands that delete entries, copy them, undo the last paste or delete, edit
// an entry's summary information and add sections, with their update handlers. Pasting is in
// paste_entries.cpp.

#include "notebook/nbk_browser.h"

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "util/message_box.h"

#include <vector>

namespace {

// The delete question: severity 100, answered OK when the user asks not to be prompted.
constexpr UINT kDeleteQuestionLevel = MakeMessageLevel(100, IDOK);
constexpr DWORD kNoHelpContext = static_cast<DWORD>(-1);
constexpr const char* kPageWriteFailure = "An error occurred trying to write the Page Stream.";
// In a menu text the tab sets the shortcut off from the caption in its own column.
constexpr const char* kUndoPasteText = "Undo Paste\tCtrl+Z";
constexpr const char* kUndoDeleteText = "Undo Clear\tCtrl+Z";
constexpr const char* kUndoShortcut = "\tCtrl+Z";
// The summary box's selection: its end lies after the first character.
constexpr DWORD kSelectionEndShift = 16;

// Puts a resource number where a text pointer is expected, as MAKEINTRESOURCE does: the high bits
// stay zero, which tells a number from a real address.
LPCSTR StringId(UINT id) {
    return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(id));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Delete.

void ONBKBrowser::OnDeleteButton() {
    ONotebookEntry* entry = GetSelected();
    ONotebookDoc* doc = GetDocument();
    if (!entry || entry->IsNotebook() || !doc)
        return;
    if (ResMessageBox(m_hWnd, StringId(IDS_NOTEBOOK), kDeleteQuestionLevel, MB_OKCANCEL, kNoHelpContext,
                      StringId(IDS_CONFIRM_DELETE_ENTRY)) != IDOK)
        return;
    // The entry's notebook has to become the active one first; if that is refused, nothing has
    // been recorded or removed yet.
    if (ONotebookApp* app = GetNotebookApp(); app && !app->SetActiveNotebook(doc))
        return;
    // Collect must come before DeleteEntry, because it walks the subtree that DeleteEntry takes
    // apart. It also finishes an earlier pending delete for good, so only the latest one can be
    // undone.
    m_undoList.Collect(kUndoDelete, entry);
    DeleteEntry(entry);
}

// Takes the entry and all below it out of the tree control and the notebook; null means the
// selected entry. The entry objects must survive this call: the undo list still holds them, either
// to place them again or to delete them itself.
void ONBKBrowser::DeleteEntry(ONotebookEntry* pEntry) {
    ONotebookDoc* doc = GetDocument();
    ONotebookEntry* entry = pEntry ? pEntry : GetSelected();
    if (!doc || !entry || entry->IsNotebook())
        return;
    // The subtree is gathered before anything is removed, since removal would disturb the walk. A
    // section S holding A and B gives S, A, B, and the reverse loop below then removes B, A, S.
    std::vector<ONotebookEntry*> doomed{entry};
    if (entry->IsSection()) {
        for (ONotebookEntry* below = entry->GetNextDescendant(nullptr); below;
             below = entry->GetNextDescendant(below))
            doomed.push_back(below);
    } else if (entry->GetKind() == kEntryWorksheet) {
        // Deleting a worksheet closes the loaded graph pages directly in its section; the entries
        // of those pages stay in the notebook.
        CloseSectionPages(entry->GetOwner());
    }
    // Each node goes before its owner's, so a section's node is empty when it goes.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        ONotebookEntry* gone = *it;
        // The loaded item is found by the entry's name in the notebook, so it goes while the entry
        // is still listed there.
        DeleteEntryItem(gone);
        if (HTREEITEM node = FindNode(gone))
            ::SendMessage(m_hTree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node));
        // The handle means nothing once the node is deleted, while the entry may live on in the
        // undo list.
        gone->SetTreeItem(nullptr);
        // The selection must not keep pointing at an entry that is leaving the notebook.
        if (m_pSelected == gone)
            m_pSelected = nullptr;
        doc->RemoveEntry(gone);
    }
    UpdateButtons();
}

void ONBKBrowser::CloseSectionPages(ONotebookEntry* pSection) {
    ONotebookDoc* doc = GetDocument();
    if (!doc || !pSection)
        return;
    for (ONotebookEntry* below = pSection->GetNextDescendant(nullptr); below;
         below = pSection->GetNextDescendant(below)) {
        // The walk also enters nested sections, so the level picks out direct children: for a
        // section at level 1, a page at level 2 is closed and one at level 3 is passed over.
        if (below->GetKind() != kEntryGraphPage || below->GetLevel() != pSection->GetLevel() + 1)
            continue;
        // Entry names are unique in a notebook, so the loaded item of the page's name is the page.
        ONotebookItem* page = nullptr;
        // A page that is not loaded has nothing to close.
        if (!doc->FindNotebookItem(below->GetName(), &page) || !page)
            continue;
        try {
            page->Delete(TRUE);
        } catch (CException* e) {
            // A caught CException pointer is released with its own Delete. The loop then goes on,
            // so one page that fails does not keep the others open.
            e->Delete();
            AfxMessageBox(kPageWriteFailure, MB_OK);
        }
    }
}

// Deletes the loaded item behind an entry. Sections, and items that are not loaded, are left
// alone, and their entries can still be removed by the caller.
void ONBKBrowser::DeleteEntryItem(ONotebookEntry* pEntry) {
    ONotebookDoc* doc = GetDocument();
    ONotebookItem* item = nullptr;
    if (!doc || !pEntry || !pEntry->IsItem() || !doc->FindNotebookItem(pEntry->GetName(), &item) || !item)
        return;
    try {
        item->Delete(TRUE);
    } catch (CException* e) {
        // A failure here shows no message and does not stop DeleteEntry from removing the entry.
        e->Delete();
    }
}

// ---------------------------------------------------------------------------------------------
// Copy, undo and new sections.

void ONBKBrowser::OnEditCopy() {
    // Copy does two things: text selected in the summary box goes to the clipboard, and the
    // selected entry is remembered for a later paste.
    if (HWND summary = ::GetDlgItem(m_hWnd, IDC_BROWSER_SUMMARY_TEXT))
        ::SendMessage(summary, WM_COPY, 0, 0);
    RememberSelected();
}

void ONBKBrowser::RememberSelected() {
    // The copied entry is kept by the application object, where OnUpdateEditPaste looks for it;
    // with nothing selected, null is handed over.
    if (ONotebookApp* app = GetNotebookApp())
        app->SetCopiedEntry(GetSelected());
}

void ONBKBrowser::OnEditUndo() {
    // Apply leaves the list empty, so a second Undo finds nothing to revert.
    m_undoList.Apply();
    UpdateButtons();
}

void ONBKBrowser::OnEditInfo() {
    ONotebookEntry* entry = GetSelected();
    ONotebookDoc* doc = GetDocument();
    if (!entry || !doc)
        return;
    doc->ShowSummaryInfo();
    if (!entry->IsSection()) {
        LRESULT result = 0;
        // Runs the selection handler again without a real notification, to refresh what depends on
        // the selected entry after the summary dialog; the result is not used.
        OnSelChanged(nullptr, &result);
    }
}

void ONBKBrowser::OnNewSection() {
    if (ONotebookDoc* doc = GetDocument())
        doc->AddSection(nullptr);
}

void ONBKBrowser::OnNewWorksheet() {
    if (ONotebookDoc* doc = GetDocument())
        doc->NewWorksheet();
}

void ONBKBrowser::OnNewGraphPage() {
    if (ONotebookDoc* doc = GetDocument())
        doc->OnNewGraphPage();
}

void ONBKBrowser::OnNewReport() {
    if (ONotebookDoc* doc = GetDocument())
        doc->NewReport();
}

void ONBKBrowser::OnNewRegression() {
    if (ONotebookDoc* doc = GetDocument())
        doc->NewRegressionItem();
}

// ---------------------------------------------------------------------------------------------
// Update handlers.

void ONBKBrowser::OnUpdateOpen(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetSelected() != nullptr);
}

void ONBKBrowser::OnUpdateEditInfo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetSelected() != nullptr);
}

void ONBKBrowser::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    ONotebookEntry* entry = GetSelected();
    BOOL enable = entry && !entry->IsNotebook();
    if (!enable) {
        // With the notebook or nothing selected, Copy can still serve the summary box.
        if (HWND summary = ::GetDlgItem(m_hWnd, IDC_BROWSER_SUMMARY_TEXT)) {
            // EM_GETSEL returns the start in the low word and the end in the high word: characters
            // 0 to 5 give 0x00050000, and the shift by 16 leaves 5.
            const auto selection = static_cast<DWORD>(::SendMessage(summary, EM_GETSEL, 0, 0));
            enable = (selection >> kSelectionEndShift) > 0;
        }
    }
    pCmdUI->Enable(enable);
}

void ONBKBrowser::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    ONotebookApp* app = GetNotebookApp();
    ONotebookEntry* copied = app ? app->GetCopiedEntry() : nullptr;
    BOOL enable = FALSE;
    if (copied && !copied->IsNotebook()) {
        // A copied graph page needs a selected entry other than the notebook itself; other kinds
        // can be pasted whatever is selected.
        if (copied->GetKind() == kEntryGraphPage) {
            ONotebookEntry* selected = GetSelected();
            enable = selected && !selected->IsNotebook();
        } else {
            enable = TRUE;
        }
    }
    pCmdUI->Enable(enable);
}

void ONBKBrowser::OnUpdateEditClear(CCmdUI* pCmdUI) {
    ONotebookEntry* entry = GetSelected();
    pCmdUI->Enable(entry && !entry->IsNotebook());
}

void ONBKBrowser::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    // The item's text follows the recorded operation, so each case sets the text as well as the
    // state.
    switch (m_undoList.GetOperation()) {
    case kUndoPaste:
        pCmdUI->SetText(kUndoPasteText);
        pCmdUI->Enable(TRUE);
        break;
    case kUndoDelete:
        pCmdUI->SetText(kUndoDeleteText);
        pCmdUI->Enable(TRUE);
        break;
    default: {
        // This caption comes from the resources, and the shortcut is joined on to match the two
        // fixed texts.
        CString text = CString::Loaded(IDS_CANNOT_UNDO);
        text += kUndoShortcut;
        pCmdUI->SetText(text);
        pCmdUI->Enable(FALSE);
        break;
    }
    }
}
