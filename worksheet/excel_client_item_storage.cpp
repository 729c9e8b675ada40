// The Excel worksheet item in its sub-storage: the workbook read into the item's sheet, and the
// storage saved as it was.
#include "worksheet/excel_client_item.h"

#include "filters/import_filter_api.h"
#include "notebook/import_filters.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_summary_info.h"
#include "util/wait_cursor.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/dw_item_view.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What can keep a workbook from being shown, beside the reader's own answers.
enum WorkbookProblem : int {
    // Looked up in the same table as the reader's answers, so these values must stay different
    // from them.
    kNoWorkbook = 100,
    kUnreadableOlderForm = 101,
};

// The user's message for each problem; "%s" is the worksheet's name.
struct ProblemText {
    int problem;
    const char* text;
};
// A result without a row here is shown to nobody, so a new problem code needs its text added.
constexpr ProblemText kProblemTexts[] = {
    {importfilter::kWorkbookStreamCut,
     "The Excel worksheet '%s' is larger than a worksheet can hold: only the rows and columns that "
     "fit are shown."},
    {importfilter::kWorkbookStreamUnreadable,
     "The Excel worksheet '%s' holds a damaged workbook that cannot be read."},
    {importfilter::kWorkbookStreamNotTaken,
     "The workbook of the Excel worksheet '%s' could not be read into a worksheet window."},
    {kNoWorkbook, "The Excel worksheet '%s' holds no workbook that can be shown."},
    {kUnreadableOlderForm,
     "The Excel worksheet '%s' is an Excel 5.0/95 workbook that cannot be read here. Saved again "
     "as an Excel 97-2003 workbook by a spreadsheet program, it can be shown."},
};

// The streams a workbook may be kept in, the newer form first, with each one's version code.
struct WorkbookForm {
    const char* stream;
    int versionCode;
};
// The order decides: ReadWorkbook takes the first stream that opens, so a storage with both is
// read in the Excel 97 form.
constexpr WorkbookForm kWorkbookForms[] = {
    {kWorkbookStream, kExcel97VersionCode},
    {kExcel95BookStream, kExcel95VersionCode},
};

// The largest stream handed to the reader (it takes a 32-bit length).
constexpr ULONGLONG kLongestWorkbook = 0x7FFFFFFF;

// The whole stream; false when it cannot be read.
bool ReadWholeStream(IStream* stream, std::vector<char>& bytes) {
    STATSTG stat{};
    // STATFLAG_NONAME leaves no name string to free. The size is tested before the buffer is made,
    // which also keeps the later casts to 32 bits exact.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > kLongestWorkbook)
        return false;
    bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    // Read can succeed with fewer bytes than asked for, so a short count is a failure too.
    return SUCCEEDED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) &&
           read == bytes.size();
}

} // namespace

void OExcelClientItem::ReportWorkbookProblem(int problem) const {
    const auto row = std::find_if(std::begin(kProblemTexts), std::end(kProblemTexts),
                                  [problem](const ProblemText& p) { return p.problem == problem; });
    if (row == std::end(kProblemTexts))
        return;
    std::string text = row->text;
    // The name is put in by plain replacement, not by a format call, so a percent sign in it stays
    // text. Only the first "%s" is replaced.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, GetName().str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL OExcelClientItem::CheckVersion() {
    if (!OOleClientItem::CheckVersion())
        return FALSE;
    return ReadWorkbook();
}

BOOL OExcelClientItem::ReadWorkbook() {
    // CreateInNotebook sets both, so it has to run before the load.
    if (!m_lpStorage || m_nSheet == 0)
        return FALSE;
    std::vector<char> bytes;
    // Points into the constant table, so it stays valid after the loop; null means that no stream
    // was found.
    const WorkbookForm* form = nullptr;
    for (const WorkbookForm& candidate : kWorkbookForms) {
        IStream* stream = nullptr;
        // A stream that does not open counts as absent and the next form is tried. Structured
        // storage demands exclusive sharing for streams.
        if (FAILED(m_lpStorage->OpenStream(candidate.stream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                           &stream)))
            continue;
        const bool read = ReadWholeStream(stream, bytes);
        // Released before the result is looked at, so the failing path lets go of it too.
        stream->Release();
        // A stream that is there but cannot be read ends the search; the other form is not tried
        // in its place.
        if (!read) {
            ReportWorkbookProblem(importfilter::kWorkbookStreamUnreadable);
            return FALSE;
        }
        form = &candidate;
        break;
    }
    if (!form) {
        ReportWorkbookProblem(kNoWorkbook);
        return FALSE;
    }
    // Stands when the filter module cannot be loaded, so that case still reaches the user with a
    // message.
    int result = importfilter::kWorkbookStreamNotTaken;
    {
        // The inner block ends the wait cursor before a message box can come up.
        WaitCursorScope wait;
        if (const HMODULE filter = LoadImportDLL(ONotebookDoc::kDataImportModule)) {
            result = ::ReadWorkbookStream(filter, form->stream, bytes.data(),
                                          static_cast<DWORD>(bytes.size()), m_nSheet);
            FreeImportDLL(filter);
        }
    }
    // Only the older form is reworded; an unreadable "Workbook" stream keeps the message about
    // damage.
    if (result == importfilter::kWorkbookStreamUnreadable && form->versionCode == kExcel95VersionCode)
        result = kUnreadableOlderForm;
    // A cut workbook is a partial success: it passes here, the user is warned below, and loading
    // goes on with the rows and columns that fit.
    if (result != importfilter::kWorkbookStreamRead && result != importfilter::kWorkbookStreamCut) {
        ReportWorkbookProblem(result);
        return FALSE;
    }
    if (result == importfilter::kWorkbookStreamCut)
        ReportWorkbookProblem(result);
    // Set only once the cells are in, so a failed load leaves the stream name and version code as
    // they were.
    m_streamName = form->stream;
    m_nVersionCode = form->versionCode;
    // The cells came in through the engine's entries, which the grid window counts as a change.
    if (auto* view = dynamic_cast<ODWItemView*>(m_pView))
        view->SendWorksheetMessage(grid::kSetModified, 0);
    // Made last, because GetWorkbookCells takes the link as the sign that the sheet is filled.
    m_pLink = std::make_unique<CExcelLink>(*this);
    m_pLink->SetAccessMode(1);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Saving.

OItemVersion OExcelClientItem::GetSaveVersion() {
    ONotebookDoc* doc = GetDocument();
    return doc ? ItemVersionForNotebook(doc->GetVersion()) : OItemVersion::Current();
}

void OExcelClientItem::SaveItem(IStorage* pStorage, BOOL /*bRemember*/, BOOL bSameAsLoad) {
    ONotebookDoc* doc = GetDocument();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    // The throw does not return, so doc, entry and the storage are all usable below.
    if (!entry || !m_lpStorage)
        AfxThrowFileException(CFileException::generic);
    IStorage* target = StorageForSave(pStorage, bSameAsLoad);
    // The workbook and the embedding's own elements go as they are.
    if (target != m_lpStorage) {
        // No interface or element is excluded, so the copy brings over the whole storage.
        const HRESULT hr = m_lpStorage->CopyTo(0, nullptr, nullptr, target);
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
    // Written after the copy, which would otherwise lay the old version and summary over the new
    // ones.
    doc->SaveStream(target, kStreamVersion, nullptr, &m_version);
    doc->SaveStream(target, kStreamSummary, nullptr, entry->GetSummary());
    // STGC_ONLYIFCURRENT makes the commit fail when another opener has committed changes in the
    // meantime.
    const HRESULT hr = target->Commit(STGC_ONLYIFCURRENT);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // Reached only after a successful commit; a failed save throws and leaves the flags alone.
    SetFlags(0);
}
