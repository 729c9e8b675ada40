/*
 * Shared behaviour of notebook items: naming, frame and view handling, the changed mark, saving
 * and version checks. An item finds its entry through its document by name, so the name must match
 * the entry's for marks and activation to work. The entry's changed flag is the source of the
 * mark, and the "*" in the frame title follows it. Saving goes through the implementer's SaveItem,
 * with the item's own version swapped for the duration when an older form is written. The view and
 * item point at each other, and CloseView or the destructor breaks that link.
 */
#include "notebook/notebook_item.h"

#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <cstdio>
#include <cstring>

ONotebookItem::ONotebookItem(ONotebookDoc* /*pDoc*/, DWORD major, DWORD minor) : m_version(major, minor) {}

ONotebookItem::~ONotebookItem() {
    if (m_pView)
        m_pView->SetItem(nullptr);
}

const CString& ONotebookItem::GetName() const {
    return m_strName;
}

int ONotebookItem::SetName(const CString& name) {
    // Only the item's name changes here. FindEntry goes by GetName, so the caller must keep the
    // entry's name in step, or MarkModified will find no entry and do nothing.
    SetNameString(name);
    if (m_pView) {
        if (CWnd* frame = m_pView->GetParent())
            frame->SetWindowText(name);
    }
    SetModified(TRUE);
    return 1;
}

OItemView* ONotebookItem::GetView() const {
    return m_pView;
}

void ONotebookItem::CloseView() {
    if (m_pView) {
        OItemView* view = m_pView;
        view->CloseFrame();
    }
    // Cleared even though the frame is already closed, so that the destructor, which runs next in
    // Delete, does not call into a closed view.
    m_pView = nullptr;
}

void ONotebookItem::ShowAsCurrent() {
    ONotebookDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->SetCurrentItem(this, TRUE);
    if (ONotebookEntry* entry = doc->FindEntry(GetName())) {
        doc->ShowItem(entry, TRUE, TRUE);
        UpdateModifiedMark(entry);
    }
}

void ONotebookItem::ShowFrame(int nCmdShow) {
    if (!m_pView)
        return;
    if (CFrameWnd* frame = m_pView->GetParentFrame())
        frame->ShowWindow(nCmdShow);
}

BOOL ONotebookItem::IsFrameIconic() const {
    if (!m_pView)
        return FALSE;
    CFrameWnd* frame = m_pView->GetParentFrame();
    return frame && frame->IsIconic();
}

void ONotebookItem::ActivateFrame() {
    if (!m_pView)
        return;
    CFrameWnd* frame = m_pView->GetParentFrame();
    if (!frame)
        return;
    ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (frame->IsIconic())
        frame->ShowWindow(SW_SHOWNORMAL);
}

void ONotebookItem::OnActivate() {
    ONotebookDoc* doc = GetDocument();
    if (doc && doc->CanActivateItems())
        doc->SetCurrentItem(this, TRUE);
}

void ONotebookItem::MarkModified() {
    ONotebookDoc* doc = GetDocument();
    if (!doc || !IsModified())
        return;
    ONotebookEntry* entry = doc->FindEntry(GetName());
    // An entry that already has the mark ends the work here, so repeated edits do not touch the
    // tree, title and notebook again.
    if (!entry || (entry->GetFlags() & kEntryChanged))
        return;
    doc->SetEntryModified(entry, TRUE, TRUE);
    UpdateModifiedMark(entry);
    doc->MarkNotebookModified();
    doc->SetModifiedFlag(TRUE);
}

void ONotebookItem::UpdateModifiedMark(ONotebookEntry* pEntry) {
    if (!pEntry) {
        ONotebookDoc* doc = GetDocument();
        pEntry = doc ? doc->FindEntry(GetName()) : nullptr;
    }
    if (!pEntry || !m_pView)
        return;
    CWnd* frame = m_pView->GetParent();
    if (!frame)
        return;
    CString title;
    frame->GetWindowText(title);
    // Checking the last character keeps repeated calls from piling up marks: "Data1" becomes
    // "Data1*" once, and returns to "Data1" when the entry's flag is cleared.
    const bool marked = title.GetLength() > 0 && title[title.GetLength() - 1] == '*';
    if ((pEntry->GetFlags() & kEntryChanged) && !marked) {
        title += '*';
        frame->SetWindowText(title);
    } else if (!(pEntry->GetFlags() & kEntryChanged) && marked) {
        frame->SetWindowText(title.Left(title.GetLength() - 1));
    }
}

int ONotebookItem::Delete(BOOL bSave) {
    // Saving comes first because it needs the item intact; if it throws, the item is neither
    // closed nor deleted. After a normal return the caller's pointer is dead.
    if (bSave)
        SaveIfNeeded();
    CloseView();
    delete this;
    return kItemDeleted;
}

void ONotebookItem::SaveAsVersion(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) {
    m_bSavingAsVersion = TRUE;
    // The version is restored on both paths, and the exception passes on to the caller. Without
    // that, a failed save would leave the item carrying the file's version, which CheckVersion
    // compares against.
    const OItemVersion kept = m_version;
    m_version = GetSaveVersion();
    try {
        SaveItem(pStorage, bRemember, bSameAsLoad);
    } catch (...) {
        m_version = kept;
        m_bSavingAsVersion = FALSE;
        throw;
    }
    m_version = kept;
    m_bSavingAsVersion = FALSE;
}

void ONotebookItem::SaveIfNeeded() {
    ONotebookDoc* doc = GetDocument();
    const BOOL modified = IsModified();
    if (doc && modified)
        doc->SetModifiedFlag(TRUE);
    // m_nNewItem starts at 1, so a new item is written even when unmodified. It is cleared last:
    // if SaveItem throws, the item still counts as unwritten and the next call tries again.
    if (modified || m_nNewItem) {
        SaveItem(nullptr, FALSE, TRUE);
        ReleaseStorage(FALSE);
        m_nNewItem = 0;
    }
}

BOOL ONotebookItem::CheckVersion() {
    ONotebookDoc* doc = GetDocument();
    IStorage* storage = GetStorage();
    if (!doc || !storage)
        return FALSE;
    try {
        OItemVersion loaded;
        doc->LoadStream(storage, kStreamVersion, nullptr, &loaded);
        // Only the major number decides, so an equal or older one passes whatever the minor. The
        // stored version is recorded only on acceptance.
        if (m_version.m_nMajorLong < loaded.m_nMajorLong) {
            AfxMessageBox(IDS_NEWER_ITEM);
            return FALSE;
        }
        m_storedVersion = loaded;
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        ReportUnreadable();
        return FALSE;
    }
}

void ReportUnreadableItem(const CString& name) {
    CString message;
    AfxFormatString1(message, IDS_UNREADABLE_ITEM, name);
    AfxMessageBox(message);
}

void ONotebookItem::ReportUnreadable() {
    ReportUnreadableItem(GetName());
}

BOOL ONotebookItem::LoadEntryInfo(ONotebookEntry* pEntry) {
    if (!pEntry)
        return TRUE;
    try {
        pEntry->LoadInfo();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        ReportUnreadable();
        return FALSE;
    }
}

void ONotebookItem::AttachView(OItemView* pView) {
    pView->SetItem(this);
    m_pView = pView;
}

void ONotebookItem::MakeDefaultName(LPCSTR lpszName, CString& rName) {
    // A given name is taken as it stands, with no check for an entry that already has it.
    if (lpszName) {
        rName = lpszName;
        return;
    }
    CString base;
    if (CDocTemplate* docTemplate = GetDocTemplate())
        docTemplate->GetDocString(base, CDocTemplate::docName);
    ONotebookDoc* doc = GetDocument();
    // Each call draws a fresh number, so the loop below moves on by itself: with base "Data" and
    // number 3, a taken "Data3" is followed by a try with the next number.
    auto format = [&] {
        char number[16];
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(GetNextNameNumber()));
        rName = base;
        rName += number;
    };
    format();
    if (!doc)
        return;
    while (doc->HasEntry(rName))
        format();
}

BOOL ONotebookItem::CanInsertFile(LPCSTR lpszPath) {
    const CString path = lpszPath ? lpszPath : "";
    ONotebookDoc* doc = GetDocument();
    bool refuse = (doc ? doc->IsNotebookFile(path) : ONotebookDoc::ProbeNotebookFile(path)) != FALSE;
    if (!refuse) {
        // The comparison starts at the last dot and ignores case, so "plot.cvd" is refused and
        // "plot.cvd.txt" is not.
        const char* dot = std::strrchr(path, '.');
        refuse = dot && CString(dot).CompareNoCase(".CVD") == 0;
    }
    if (refuse) {
        AfxMessageBox(IDS_NOT_ALLOWED_TO_INSERT);
        return FALSE;
    }
    return TRUE;
}

void ONotebookItem::SetNameString(const CString& name) {
    m_strName = name;
}

CFrameWnd* ONotebookItem::CreateFrame(BOOL bMakeVisible) {
    CDocTemplate* docTemplate = GetDocTemplate();
    ONotebookDoc* doc = GetDocument();
    if (!docTemplate)
        return nullptr;
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, nullptr);
    if (!frame)
        return nullptr;
    docTemplate->InitialUpdateFrame(frame, doc, bMakeVisible);
    // A frame whose active view is of another class is still returned, but the item then gets no
    // view from it.
    if (auto* view = dynamic_cast<OItemView*>(frame->GetActiveView()))
        AttachView(view);
    return frame;
}
