// Foreign files through the import filter modules: File/Open of a data file and the views'
// File/Import.

#include "notebook/notebook_doc.h"

#include "app/notebook_app.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/filter_file_dialog.h"
#include "notebook/import_filters.h"
#include "notebook/notebook_entry.h"
#include "page/page_client_item.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/document.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/wnd.h"
#include "platform/ole/storage.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "util/error_report.h"
#include "util/message_box.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/worksheet_undo_names.h"
#include "worksheet/worksheet_view_ids.h"

namespace {

constexpr char kImportFiltersSection[] = "Import Filters";
constexpr char kExcelModule[] = "EXCEL";
constexpr char kFitModule[] = "FIT";
constexpr DWORD kImportSectionBytes = 1024;
constexpr UINT kNoImportFilters = 454;
constexpr UINT kImportCaption = 2128;
constexpr UINT kImportOverwriteQuestion = 2130;
constexpr UINT kApplicationSection = 413;
constexpr DWORD kImportDialogFlags = 0x1004; // the file must exist, no read-only box

ONotebookApp* NotebookApp() {
    return dynamic_cast<ONotebookApp*>(AfxGetApp());
}

std::string ProfilePath() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszProfileName ? app->m_pszProfileName : "";
}

DWORD HelpContext() {
    ONotebookApp* app = NotebookApp();
    return app ? static_cast<DWORD>(app->GetHelpContextId(0)) : 0;
}

// The entry of the item, marked modified without updating the tree.
void MarkImported(ONotebookDoc* doc, ONotebookItem* item) {
    if (ONotebookEntry* entry = doc->FindEntry(item->GetName()))
        doc->SetEntryModified(entry, TRUE, FALSE);
}

// A file that cannot be opened is refused. A compound file that no filter reads here is of a
// format the program does not know (a notebook would have opened as one), and the report
// says so.
void ReportRefusedFile(ONotebookDoc* doc, LPCSTR path, bool unread = false) {
    CFileException refused;
    refused.m_cause = CFileException::generic;
    const bool foreignFormat = unread && StgIsStorageFile(path) == S_OK;
    doc->ReportSaveLoadException(path, &refused, FALSE,
                                 foreignFormat ? AFX_IDP_FAILED_INVALID_FORMAT : AFX_IDP_FAILED_TO_OPEN_DOC);
}

} // namespace

BOOL ONotebookDoc::CanImportFile(LPCSTR lpszPath, std::string& rFilter) {
    rFilter = kDataImportModule;
    OImportFilterPair filters(rFilter.c_str());
    if (!filters.m_hFirst)
        return FALSE;
    if (!lpszPath || GetFileAttributes(lpszPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    if (!IsImportableData(filters.m_hFirst, lpszPath)) {
        rFilter.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL ONotebookDoc::ImportFile(LPCSTR lpszPath, BOOL a, BOOL /*b*/) {
    SetImportPath(lpszPath);
    ONotebookApp* app = NotebookApp();
    std::string filter = app ? app->GetPendingOpenModule() : std::string();
    if (filter.empty() && !CanImportFile(lpszPath, filter)) {
        // With an empty name the file was refused; otherwise the module could not be loaded,
        // which its loader has reported.
        if (filter.empty())
            ReportRefusedFile(this, lpszPath, true);
        else
            AfxNoteReportedDocumentFailure();
        DeleteContents();
        return FALSE;
    }
    // A fit file becomes the notebook's one equation, through the fit import.
    if (filter == kFitModule) {
        if (!m_lpRootStg && !OnNewDocument())
            return FALSE;
        DeleteContents();
        if (!ImportFitFile(lpszPath)) {
            ReportRefusedFile(this, lpszPath);
            DeleteContents();
            return FALSE;
        }
        SetPathName(lpszPath, FALSE);
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    // Excel workbooks do not come through a module, and are not read here; a notebook opened
    // without a window (a library held in the background) has nowhere to show the worksheet
    // that the data would need.
    if (filter == kExcelModule || !GetFirstViewPosition()) {
        ReportRefusedFile(this, lpszPath, true);
        DeleteContents();
        return FALSE;
    }

    OImportFilterPair filters(filter.c_str());
    if (!filters.m_hFirst) {
        // Its loader has told the user.
        AfxNoteReportedDocumentFailure();
        return FALSE;
    }
    if (!m_lpRootStg && !OnNewDocument())
        return FALSE;
    DeleteContents();
    SetModifiedFlag(TRUE);
    ODWDocItem* worksheet = nullptr;
    OPageClientItem* page = nullptr;
    try {
        if (IsImportableData(filters.m_hFirst, lpszPath) &&
            AddWorksheet(nullptr, TRUE, &worksheet, a, FALSE) && worksheet) {
            worksheet->ImportFromFile(filters.m_hFirst);
            MarkImported(this, worksheet);
        }
        if (!worksheet)
            AfxThrowFileException(CFileException::generic, -1, lpszPath);
        // A module that also reads the file as a graph page draws it on a new page of the
        // worksheet's data.
        if (IsImportablePage(filters.m_hFirst, lpszPath)) {
            CFile file(lpszPath, CFile::modeRead | CFile::shareDenyWrite);
            CArchive archive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
            if (AddGraphPage(nullptr, TRUE, &page, GetCurrentDataItem(), a, nullptr) && page) {
                page->ImportPage(archive, filters.m_hFirst);
                MarkImported(this, page);
            }
            archive.Abort();
        }
    } catch (CException* e) {
        if (page)
            page->Delete(FALSE);
        if (worksheet)
            worksheet->Delete(FALSE);
        DeleteContents();
        ReportSaveLoadException(lpszPath, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetPathName(lpszPath, FALSE);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void ONotebookDoc::RunImportFilter(HWND hWorksheet, WORD /*nWorksheet*/, HWND hOwner) {
    const std::string profile = ProfilePath();
    std::string section(kImportSectionBytes, '\0');
    const DWORD length =
        GetPrivateProfileSection(kImportFiltersSection, section.data(), kImportSectionBytes, profile.c_str());
    if (length == 0) {
        AfxMessageBox(kNoImportFilters);
        return;
    }
    const std::string filterText = BuildImportFilterString(section.data());
    CWinApp* app = AfxGetApp();
    CString applicationSection;
    applicationSection.LoadString(kApplicationSection);

    CFilterFileDialog dialog(FALSE, filterText.c_str(),
                             app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr);
    dialog.m_request.flags = kImportDialogFlags;
    const std::size_t firstBar = filterText.find('|');
    const std::size_t secondBar = filterText.find('|', firstBar + 1);
    if (firstBar != std::string::npos && secondBar != std::string::npos)
        dialog.m_request.defaultExtension = filterText.substr(firstBar + 1, secondBar - firstBar - 1);
    dialog.m_request.filterIndex =
        static_cast<DWORD>(app->GetProfileInt(applicationSection, "Last Import Filter", 0));
    if (dialog.DoModal() != IDOK)
        return;
    app->WriteProfileInt(applicationSection, "Last Import Filter", static_cast<int>(dialog.GetFilterIndex()));

    std::string module, patterns;
    GetFilterModuleName(section.data(), static_cast<int>(dialog.GetFilterIndex()), module, patterns);
    module += ".DLL";
    HMODULE filter = LoadImportDLL(module.c_str());
    if (!filter) {
        ErrorReport report(kErrorLoadModule, "NOTEBOOK", __LINE__);
        return;
    }

    const LRESULT insertion = SendMessage(hWorksheet, grid::kRequestMessage, grid::kInsertionCell, 0);
    const WORD column = LOWORD(insertion), row = HIWORD(insertion);
    if (LOWORD(SendMessage(hWorksheet, grid::kRequestMessage, grid::kInsertMode, 0)) == 0) {
        const LRESULT used = SendMessage(hWorksheet, grid::kRequestMessage, grid::kUsedExtents, 0);
        if (column <= LOWORD(used) && LOWORD(used) != 0 && row <= HIWORD(used) && HIWORD(used) != 0 &&
            ResMessageBox(hOwner, MAKEINTRESOURCE(kImportCaption), MakeMessageLevel(64, IDOK), MB_OKCANCEL,
                          HelpContext(), MAKEINTRESOURCE(kImportOverwriteQuestion)) == IDCANCEL) {
            FreeImportDLL(filter);
            return;
        }
    }
    const CString path = dialog.GetPathName();
    // What the import writes is one step, which Undo takes back whole. A name the import did
    // not use (a refused file) does not stay for the user's next step.
    SetWorksheetOperationName(hWorksheet, grid::kSetUndoName, IDS_UNDO_IMPORTING_DATA);
    ImportData(filter, AfxGetInstanceHandle(), hOwner, hWorksheet, column, row, path, profile.c_str(), 0,
               HelpContext());
    SetWorksheetOperationName(hWorksheet, grid::kSetUndoName, IDS_UNDO_NO_NAME);
    FreeImportDLL(filter);
}
