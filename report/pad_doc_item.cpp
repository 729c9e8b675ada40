/*
 * Ties a notebook entry to an open report: its document, its view, its editor services and its
 * storage. CreateInNotebook opens the document and attaches the storage, CheckVersion reads the
 * contents, SaveItem writes them and CloseReport takes it all down. Item, document and view refer
 * to one another, so these links are cut before the document closes. The document works on the
 * item's storage pointer and is given it again after each step here that may replace it.
 */
#include "report/pad_doc_item.h"

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_summary_info.h"
#include "report/pad_item_view.h"
#include "report/pad_services.h"
#include "report/report_pad_doc.h"
#include "report/report_parts.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"

#include <QTextDocument>

#include <memory>

IMPLEMENT_DYNCREATE(OPadDocItem, OPlainDocItem)

namespace {

// The sub-storage a save into another root makes.
constexpr DWORD kCreateSubStorage =
    STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED; // 0x11012

// A notebook of this version asks which format its reports are written in.
const OItemVersion kAskingVersion(2, 8);

} // namespace

// Only the major number is compared: a notebook with a higher one gets this program's own version,
// while a higher minor number under the same major passes through unchanged.
OItemVersion ReportVersionForNotebook(const OItemVersion& notebookVersion) {
    if (notebookVersion.m_nMajorLong > kCurrentMajorVersion)
        return OItemVersion(kCurrentMajorVersion, kCurrentMinorVersion);
    return notebookVersion;
}

OPadDocItem::OPadDocItem(ONotebookDoc* pDoc)
    : OPlainDocItem(pDoc, kCurrentMajorVersion, kCurrentMinorVersion) {}

OPadDocItem::~OPadDocItem() {
    if (ONotebookDoc* doc = GetNotebookDoc())
        doc->ForgetItem(this);
    // CloseReport detaches the storage from the document, so it has to come before the item gives
    // up its reference.
    CloseReport();
    if (m_lpStorage) {
        m_lpStorage->Release();
        m_lpStorage = nullptr;
    }
    SetPendingStorage(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Creation and closing.

void OPadDocItem::AttachToView() {
    // Takes the document's first view. If there is none, or it is of another kind, the item stays
    // without a view, which is why the other methods test m_pPadView.
    POSITION pos = m_pReportDoc ? m_pReportDoc->GetFirstViewPosition() : nullptr;
    m_pPadView = pos ? dynamic_cast<OCVDPadItemView*>(m_pReportDoc->GetNextView(pos)) : nullptr;
    if (!m_pPadView)
        return;
    AttachView(m_pPadView);
    m_pPadView->SetNotebookDoc(GetNotebookDoc());
}

// Returns null when the report cannot be set up or a new one cannot be made, but throws when the
// storage of an existing one does not open. The storage returned is the one held in m_lpStorage,
// with no reference added for the caller.
IStorage* OPadDocItem::CreateInNotebook(LPCSTR lpszName, BOOL bCreate, BOOL bMakeVisible) {
    ONotebookDoc* doc = GetNotebookDoc();
    CDocTemplate* docTemplate = GetDocTemplate();
    if (!doc || !docTemplate)
        return nullptr;
    m_pServices = std::make_unique<CPadServices>();
    if (!m_pServices->Initialize(AfxGetApp())) {
        m_pServices.reset();
        return nullptr;
    }
    m_pServices->ResetNewDocType();
    m_pReportDoc = dynamic_cast<CReportPadDoc*>(docTemplate->OpenDocumentFile(nullptr, bMakeVisible));
    if (!m_pReportDoc) {
        m_pServices.reset();
        return nullptr;
    }
    m_pReportDoc->SetOwnerItem(this);
    AttachToView();

    CString name;
    MakeDefaultName(lpszName, name);
    CString storageName = name;
    storageName += kReportStorageSuffix;
    SetName(name);

    IStorage* storage = nullptr;
    if (bCreate) {
        // A flag other than 0 marks a report that has not been saved yet: Delete and
        // OnReportClosing save it even when it is unmodified. SaveItem sets the flag back to 0.
        SetFlags(1);
        // A name in use is refused before any storage is made: a new sub-storage would
        // replace the one of the entry that has the name.
        if (doc->FindEntry(GetName())) {
            CloseReport();
            return nullptr;
        }
        storage = doc->CreateItemStorage(storageName);
        if (!storage || !doc->AddReportEntry(GetName(), storageName)) {
            // Nothing of a report that could not be made stays open.
            if (storage) {
                // When the storage was made but the entry was not, the storage is removed from the
                // root again, so that none stays behind without an entry.
                storage->Release();
                if (IStorage* root = doc->GetRootStorage())
                    root->DestroyElement(storageName);
            }
            CloseReport();
            return nullptr;
        }
        // SetName above has marked the document modified. A new report starts out unmodified, and
        // its flag of 1 still gets it saved; for an existing report CheckVersion clears the mark
        // after loading.
        m_pReportDoc->SetModifiedFlag(FALSE);
    } else {
        storage = doc->OpenItemStorage(GetName());
        if (!storage) {
            CloseReport();
            AfxThrowOleException(E_FAIL);
        }
        SetFlags(0);
    }
    m_lpStorage = storage;
    m_pReportDoc->AttachStorage(storage);

    doc->SetCurrentItem(this, TRUE);
    if (ONotebookEntry* entry = doc->FindEntry(GetName())) {
        doc->ShowItem(entry, TRUE, TRUE);
        UpdateModifiedMark(entry);
    }
    return storage;
}

// A second call finds the pointers null and does nothing, so the destructor can call this after
// Delete has done so.
void OPadDocItem::CloseReport() {
    if (m_pPadView) {
        m_pPadView->SetItem(nullptr);
        m_pPadView->SetNotebookDoc(nullptr);
    }
    m_pPadView = nullptr;
    m_pView = nullptr;
    // The window records its bars into this report's services, which keep them.
    if (m_pServices)
        m_pServices->MakeCurrent();
    if (CReportPadDoc* report = m_pReportDoc) {
        // The pointer is cleared and the owner detached before OnCloseDocument, so the closing
        // document has no item to call back into.
        m_pReportDoc = nullptr;
        report->SetOwnerItem(nullptr);
        report->AttachStorage(nullptr);
        report->OnCloseDocument();
    }
    if (m_pServices) {
        // Saved after the window has closed, because only then are its bars recorded in the
        // services.
        m_pServices->SaveOptions();
        m_pServices.reset();
    }
}

void OPadDocItem::CloseView() {
    CloseReport();
}

// The item no longer exists when this returns. If SaveItem throws, the exception leaves before
// CloseReport and the delete, so the item and its open report remain. An entry of the read-only
// kind is not saved, whatever bSave says.
int OPadDocItem::Delete(BOOL bSave) {
    ONotebookDoc* doc = GetNotebookDoc();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    if (doc && entry)
        doc->ShowItem(entry, FALSE, TRUE);
    const bool readOnlyEntry = entry && entry->GetKind() == kEntryReadOnlyReport;
    if (bSave && doc && !readOnlyEntry && (IsModified() || GetFlags() != 0)) {
        SaveItem(nullptr, FALSE, TRUE);
        ReleaseStorage(FALSE);
        SetFlags(0);
        doc->SetModifiedFlag(TRUE);
    }
    CloseReport();
    delete this;
    return kItemDeleted;
}

// For a report whose document is already closing. A failed save is reported to the user but does
// not stop the closing.
void OPadDocItem::OnReportClosing() {
    try {
        ONotebookDoc* doc = GetNotebookDoc();
        if (doc && (IsModified() || GetFlags() != 0)) {
            SaveItem(nullptr, FALSE, TRUE);
            ReleaseStorage(FALSE);
            doc->SetModifiedFlag(TRUE);
        }
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
    // The document closes itself; only the item's hold on it goes.
    m_pReportDoc = nullptr;
    // FALSE because the save was done above; with m_pReportDoc cleared, SaveItem could only throw.
    // The item is gone after this call.
    Delete(FALSE);
}

// ---------------------------------------------------------------------------------------------
// The item interface.

int OPadDocItem::SetName(const CString& name) {
    SetNameString(name);
    if (m_pPadView)
        if (CFrameWnd* frame = m_pPadView->GetParentFrame())
            frame->SetWindowText(name);
    if (m_pReportDoc)
        m_pReportDoc->SetTitle(name);
    SetModified(TRUE);
    return 1;
}

void OPadDocItem::ActivateFrame() {
    CFrameWnd* frame = m_pPadView ? m_pPadView->GetParentFrame() : nullptr;
    if (!frame)
        return;
    frame->ActivateFrame();
    if (frame->IsIconic())
        frame->ShowWindow(SW_SHOWNORMAL);
}

void OPadDocItem::ReleaseStorage(BOOL bAdopt) {
    OPlainDocItem::ReleaseStorage(bAdopt);
    // The base class may have changed m_lpStorage, and the document must not go on using a pointer
    // that was released.
    if (m_pReportDoc)
        m_pReportDoc->AttachStorage(m_lpStorage);
}

OItemVersion OPadDocItem::GetSaveVersion() {
    ONotebookDoc* doc = GetNotebookDoc();
    return doc ? ReportVersionForNotebook(doc->GetVersion()) : OItemVersion::Current();
}

BOOL OPadDocItem::IsModified() {
    return m_pReportDoc && m_pReportDoc->IsModified();
}

void OPadDocItem::SetModified(BOOL bModified) {
    if (m_pReportDoc)
        m_pReportDoc->SetModifiedFlag(bModified);
}

CDocTemplate* OPadDocItem::GetDocTemplate() {
    ONotebookApp* app = GetNotebookApp();
    return app ? app->GetReportTemplate() : nullptr;
}

WORD OPadDocItem::GetNextNameNumber() {
    ONotebookDoc* doc = GetNotebookDoc();
    return doc ? doc->NextNameNumber(kEntryReport) : 1;
}

void OPadDocItem::SetReadOnly(BOOL bReadOnly) {
    if (m_pReportDoc)
        m_pReportDoc->SetReadOnly(bReadOnly);
}

// ---------------------------------------------------------------------------------------------
// Saving and loading.

void OPadDocItem::SaveItem(IStorage* pStorage, BOOL /*bRemember*/, BOOL bSameAsLoad) {
    ONotebookDoc* doc = GetNotebookDoc();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    if (!entry || !m_pReportDoc)
        AfxThrowFileException(CFileException::generic);
    if (IsSavingAsVersion() && m_version == kAskingVersion && entry->GetKind() != kEntryReadOnlyReport)
        doc->QuerySaveVersion();
    IStorage* target = BeginItemSave(pStorage, bSameAsLoad, *entry, kCreateSubStorage);
    m_pReportDoc->SaveContents(target);
    // Reached only when SaveContents did not throw; after a failure the report still counts as
    // unsaved.
    SetFlags(0);
    // Written where the notebook keeps it: the report has no unsaved changes left. A copy
    // or a failed save gives the state back (the notebook's save does).
    m_pReportDoc->SetModifiedFlag(FALSE);
}

// Checks the version and also loads the report. The result is FALSE when the entry's information
// cannot be loaded, the base class refuses the version, or reading the contents throws.
BOOL OPadDocItem::CheckVersion() {
    ONotebookDoc* doc = GetNotebookDoc();
    if (doc && !LoadEntryInfo(doc->FindEntry(GetName())))
        return FALSE;
    BOOL result = FALSE;
    if (OPlainDocItem::CheckVersion() && m_pReportDoc) {
        m_pReportDoc->AttachStorage(m_lpStorage);
        try {
            m_pReportDoc->LoadContents(m_lpStorage);
            result = TRUE;
        } catch (CException* e) {
            // A report that cannot be read whole is not opened, so that no save writes the part
            // that could be read over what the notebook holds.
            e->Delete();
            ReportUnreadable();
        }
    }
    // Loading may have marked the document modified. The mark is cleared after a failed read too:
    // with the flags at 0, Delete then finds nothing to save and the partly read text is not
    // written.
    if (m_pReportDoc)
        m_pReportDoc->SetModifiedFlag(FALSE);
    return result;
}

void OPadDocItem::SaveCopyToFile() {
    if (m_pReportDoc)
        m_pReportDoc->SaveCopy();
}

void OPadDocItem::ReplaceFromFile() {
    if (!m_pReportDoc || !m_pPadView)
        return;
    CString path;
    int type = kDocTypeWord6;
    if (!m_pServices || !m_pServices->PromptForFileName(path, 0, OFN_FILEMUSTEXIST, TRUE, &type))
        return;
    QTextDocument* text = m_pPadView->GetTextDocument();
    if (!text)
        return;
    // The report as it was comes back when the file cannot be read, modified or not as it was.
    report::ReportSnapshot kept(*text);
    // Noted before the file is opened, since opening it may change the mark.
    const BOOL wasModified = m_pReportDoc->IsModified();
    if (!m_pReportDoc->OnOpenDocument(path)) {
        kept.Restore(*text);
        m_pReportDoc->SetModifiedFlag(wasModified);
        return;
    }
    // The report keeps its notebook name, whatever the file is called. Its new text is not in the
    // notebook yet, so it is marked modified for the next save to write.
    m_pReportDoc->SetTitle(GetName());
    SetModified(TRUE);
    MarkModified();
}
