#include "worksheet/dw_doc_item.h"

#include "app/mdi_frame_dw_view.h"
#include "app/notebook_app.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetio/sheetio_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_summary_info.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"
#include "util/error_report.h"
#include "util/wait_cursor.h"
#include "worksheet/data_source_pages.h"
#include "worksheet/worksheet_block.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(ODWDocItem, OPlainDocItem)

namespace {

constexpr const char* kSource = "DWDOCITM";
constexpr const char* kHandleSource = "ovdoclib";

// The contents stream is made new (replacing an old one) and opened for reading, both for
// the item alone.
constexpr DWORD kCreateContents = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE; // 0x1012
constexpr DWORD kOpenContents = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;                 // 0x12
// The sub-storage a save into another root makes.
constexpr DWORD kCreateSubStorage = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE; // 0x1012

// The stream engines open help at a context with this command.
constexpr int kEngineHelpCommand = 5;
// The application's help contexts of the contents reader and writer.
constexpr int kReadHelpIndex = 0;
constexpr int kWriteHelpIndex = 1;
// The stream engines take the item's name in a buffer of at least this many bytes.
constexpr std::size_t kItemNameBuffer = 100;

// A stream reference released when the scope ends, also through an exception.
struct StreamRef {
    IStream* stream = nullptr;
    ~StreamRef() {
        if (stream)
            stream->Release();
    }
};

// What the stream engines are given besides the sheet.
struct EngineCall {
    HINSTANCE instance = nullptr;
    LPCSTR helpFile = "";
    DWORD helpContext = 0;
};

EngineCall PrepareEngineCall(int helpIndex) {
    EngineCall call;
    call.instance = AfxGetInstanceHandle();
    if (CWinApp* app = AfxGetApp(); app && app->m_pszHelpFilePath)
        call.helpFile = app->m_pszHelpFilePath;
    if (ONotebookApp* app = GetNotebookApp())
        call.helpContext = static_cast<DWORD>(app->GetHelpContextId(helpIndex));
    return call;
}

// The item's name in a buffer the engines may write into.
std::string NameBuffer(const CString& name) {
    std::string buffer(static_cast<LPCSTR>(name));
    buffer.resize(std::max(kItemNameBuffer, buffer.size() + 1), '\0');
    return buffer;
}

[[noreturn]] void ThrowStreamFailure(HRESULT hr) {
    AfxThrowFileException(CFileException::OsErrorToException(hr), hr);
}

} // namespace

OItemVersion ItemVersionForNotebook(const OItemVersion& notebookVersion) {
    if (notebookVersion.m_nMinorLong > kWorksheetItemFormat)
        return OItemVersion::Current();
    return notebookVersion;
}

ODWDocItem::ODWDocItem(ONotebookDoc* pDoc)
    : OPlainDocItem(pDoc, kCurrentMajorVersion, kCurrentMinorVersion) {}

ODWDocItem::~ODWDocItem() {
    if (ONotebookDoc* doc = GetNotebookDoc())
        doc->ForgetItem(this);
    ReleaseDependents();
    if (m_lpStorage) {
        m_lpStorage->Release();
        m_lpStorage = nullptr;
    }
    SetPendingStorage(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The worksheet window.

HWND ODWDocItem::GetWorksheetWindow() const {
    HWND window = m_pView ? m_pView->GetItemWindow() : nullptr;
    return window && ::IsWindow(window) ? window : nullptr;
}

LRESULT ODWDocItem::SendToWorksheet(WPARAM nSubCode, LPARAM lParam) const {
    HWND window = GetWorksheetWindow();
    return window ? ::SendMessage(window, grid::kRequestMessage, nSubCode, lParam) : 0;
}

BOOL ODWDocItem::IsModified() {
    return SendToWorksheet(grid::kIsModified, 0) != 0;
}

void ODWDocItem::SetModified(BOOL bModified) {
    SendToWorksheet(grid::kSetModified, bModified);
}

void ODWDocItem::SetNameString(const CString& name) {
    OPlainDocItem::SetNameString(name);
    if (!m_pView)
        return;
    // A frame linked to a named source shows that source in its title, not the notebook's.
    constexpr int kLinkOwnsTitle = 2;
    auto* frame = dynamic_cast<OMDIFrameDWView*>(m_pView->GetParentFrame());
    if (frame && frame->GetLinkLevel() >= kLinkOwnsTitle)
        return;
    CString title;
    GetTitleText(title);
    SendToWorksheet(grid::kSetFrameTitle, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(title)));
}

// ---------------------------------------------------------------------------------------------
// Handle, data block, dependents.

LONG ODWDocItem::SetWorksheetHandle(WORD nWorksheet) {
    if (m_nWorksheet != 0 && m_nWorksheet != nWorksheet) {
        ErrorReport report(kErrorInternal, kHandleSource, __LINE__);
        return report.GetCode();
    }
    m_nWorksheet = nWorksheet;
    return kErrorNone;
}

DataBlock* ODWDocItem::GetDataBlock() {
    HWND window = GetWorksheetWindow();
    // A block whose engine calls failed stays failed, and one made for a window that is gone
    // would ask a dead window for its extents: either is made again.
    if (m_pDataBlock && (!m_pDataBlock->IsValid() || m_pDataBlock->GetWindow() != window))
        m_pDataBlock.reset();
    if (!m_pDataBlock && m_nWorksheet != 0 && window)
        m_pDataBlock = std::make_unique<WorksheetBlock>(m_nWorksheet, window, false);
    return m_pDataBlock.get();
}

CObject* ODWDocItem::GetFirstDependent() const {
    return m_dependents.IsEmpty() ? nullptr : m_dependents.GetHead();
}

void ODWDocItem::AddDependent(void* pObject) {
    auto* object = static_cast<CObject*>(pObject);
    if (object && !m_dependents.Find(object))
        m_dependents.AddTail(object);
}

void ODWDocItem::RemoveDependent(void* pObject) {
    if (POSITION pos = m_dependents.Find(static_cast<CObject*>(pObject)))
        m_dependents.RemoveAt(pos);
}

void ODWDocItem::GetDataItems(ONotebookItem** ppFirst, ONotebookItem** ppSecond) {
    *ppFirst = this;
    *ppSecond = nullptr;
}

void ODWDocItem::ReportDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                                  ONotebookItem** ppOther) {
    *ppWorksheet = this;
    *ppExcel = nullptr;
    // The current page stays when this worksheet feeds it.
    for (POSITION pos = m_dependents.GetHeadPosition(); pos;) {
        auto* page = dynamic_cast<ONotebookItem*>(m_dependents.GetNext(pos));
        if (*ppOther && page == *ppOther)
            return;
    }
    *ppOther = dynamic_cast<ONotebookItem*>(GetFirstDependent());
}

void ODWDocItem::ClearDataSource(ONotebookItem** ppWorksheet, ONotebookItem** /*ppExcel*/,
                                 ONotebookItem** /*ppOther*/) {
    if (*ppWorksheet != this)
        return;
    if (ONotebookDoc* doc = GetNotebookDoc()) {
        for (POSITION pos = doc->GetStartPosition(); pos;) {
            ODWDocItem* other = doc->GetNextDWDocItem(pos);
            if (other && other != this) {
                doc->SetCurrentItem(other, TRUE);
                return;
            }
        }
    }
    *ppWorksheet = nullptr;
}

WORD ODWDocItem::GetNextNameNumber() {
    ONotebookDoc* doc = GetNotebookDoc();
    return doc ? doc->NextNameNumber(kEntryWorksheet) : 1;
}

CDocTemplate* ODWDocItem::GetDocTemplate() {
    ONotebookApp* app = GetNotebookApp();
    return app ? app->GetWorksheetTemplate() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Renaming and deleting.

int ODWDocItem::SetName(const CString& name) {
    const int result = OPlainDocItem::SetName(name);
    if (result)
        RetitlePages(m_dependents, GetName());
    return result;
}

int ODWDocItem::Delete(BOOL bSave) {
    if (DeletePages(m_dependents, bSave) == kItemDeleteRefused)
        return kItemDeleteRefused;
    return OPlainDocItem::Delete(bSave);
}

void ODWDocItem::DestroyStorage(BOOL bUnused) {
    if (m_pView)
        m_pView->CloseFrame();
    OPlainDocItem::DestroyStorage(bUnused);
}

// ---------------------------------------------------------------------------------------------
// Saving.

OItemVersion ODWDocItem::GetSaveVersion() {
    ONotebookDoc* doc = GetNotebookDoc();
    return doc ? ItemVersionForNotebook(doc->GetVersion()) : OItemVersion::Current();
}

void ODWDocItem::SaveItem(IStorage* pStorage, BOOL /*bRemember*/, BOOL bSameAsLoad) {
    ONotebookDoc* doc = GetNotebookDoc();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    if (!entry)
        AfxThrowFileException(CFileException::generic);
    IStorage* target = BeginItemSave(pStorage, bSameAsLoad, *entry, kCreateSubStorage);
    // A sheet that was not written must not count as saved: the notebook's save fails and
    // the item keeps its changes.
    if (WriteContents(target) != 0)
        AfxThrowFileException(CFileException::generic);
    SetFlags(0);
}

int ODWDocItem::WriteContents(IStorage* pStorage) {
    StreamRef ref;
    const HRESULT hr = pStorage->CreateStream(kContentsStream, kCreateContents, 0, 0, &ref.stream);
    if (FAILED(hr))
        ThrowStreamFailure(hr);

    HWND window = GetWorksheetWindow();
    if (!window) {
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        AfxThrowUserException();
    }
    HWND parent = ::GetParent(window);
    if (!parent || !::IsWindow(parent)) {
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        AfxThrowUserException();
    }
    auto* writeSheet = sheetout::Entry<sheetout::Ordinal::WriteSheet>();
    if (!writeSheet) {
        ErrorReport report(kErrorWorksheetModule, kSource, __LINE__);
        AfxThrowUserException();
    }
    const EngineCall call = PrepareEngineCall(kWriteHelpIndex);
    const std::string name = NameBuffer(GetName());
    int result = 0;
    {
        WaitCursorScope wait;
        result = writeSheet(call.instance, parent, m_nWorksheet, 0, 0, 0, 0, name.c_str(), pStorage,
                            ref.stream, 0, call.helpFile, kEngineHelpCommand, call.helpContext);
    }
    ref.stream->Release();
    ref.stream = nullptr;
    if (result != 0)
        return result;
    const HRESULT committed = pStorage->Commit(STGC_DEFAULT);
    if (FAILED(committed))
        AfxThrowOleException(committed);
    SetModified(FALSE);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Loading.

BOOL ODWDocItem::CheckVersion() {
    ONotebookDoc* doc = GetNotebookDoc();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    WORD format = kCurrentMinorVersion;
    if (entry) {
        if (!LoadEntryInfo(entry))
            return FALSE;
        if (const OItemVersion* version = entry->GetVersion())
            format = version->m_nMinor;
    }
    if (!OPlainDocItem::CheckVersion())
        return FALSE;
    if (!entry)
        format = m_storedVersion.m_nMinor;
    // A stream that cannot be opened refuses the item like a stream the engine refuses, so
    // that the notebook drops the item instead of keeping it half made.
    try {
        return ReadContents(format <= kLastPlainContentsFormat ? kOldContentsStream : kContentsStream) == 0;
    } catch (CException* e) {
        e->Delete();
        ReportUnreadable();
        return FALSE;
    }
}

int ODWDocItem::ReadContents(LPCSTR lpszStream) {
    if (!m_lpStorage)
        AfxThrowFileException(CFileException::generic);
    StreamRef ref;
    const HRESULT hr = m_lpStorage->OpenStream(lpszStream, nullptr, kOpenContents, 0, &ref.stream);
    if (FAILED(hr))
        ThrowStreamFailure(hr);

    HWND window = GetWorksheetWindow();
    HWND parent = window ? ::GetParent(window) : nullptr;
    if (!window || !parent || !::IsWindow(parent)) {
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        return report.GetCode();
    }
    auto* readSheet = sheetin::Entry<sheetin::Ordinal::ReadSheet>();
    if (!readSheet) {
        ErrorReport report(kErrorWorksheetModule, kSource, __LINE__);
        return report.GetCode();
    }
    const EngineCall call = PrepareEngineCall(kReadHelpIndex);
    std::string name = NameBuffer(GetName());
    int result = 0;
    {
        WaitCursorScope wait;
        result = readSheet(call.instance, parent, m_nWorksheet, 0, 0, name.data(), m_lpStorage, ref.stream,
                           call.helpFile, kEngineHelpCommand, call.helpContext);
    }
    SetModified(FALSE);
    // The engine left the sheet as it was; the user learns which worksheet stays closed.
    if (result != 0)
        ReportUnreadable();
    return result;
}
