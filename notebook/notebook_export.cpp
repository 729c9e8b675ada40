// Worksheets and notebooks out through the export filter modules.

#include "notebook/notebook_doc.h"

#include "app/notebook_app.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/block_range_dialog.h"
#include "notebook/export_filters.h"
#include "notebook/filter_file_dialog.h"
#include "notebook/graphic_export.h"
#include "notebook/import_filters.h"
#include "page/page_client_item.h"
#include "page/page_client_item_view.h"
#include "page/page_graphic_export.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/profile.h"
#include "worksheet/dw_doc_item.h"

#include <cstring>

namespace {

constexpr DWORD kExportSectionBytes = 1024;
constexpr UINT kApplicationSection = 413;
constexpr UINT kNoExportFilters = 455;
constexpr UINT kNoWorksheetForNativeFormat = 491;
constexpr DWORD kExportDialogFlags = 0x806; // overwrite prompt, no read-only box, path must exist
constexpr char kNativeKind[] = "CVD";

bool EqualsNoCase(const std::string& a, const char* b) {
    // The length test comes first because std::equal reads b for as many characters as a has.
    // Setting bit 0x20 folds ASCII letters to lower case; it also equates a few other characters,
    // so this suits plain letter names only.
    return a.size() == std::strlen(b) &&
           std::equal(a.begin(), a.end(), b, [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

const char* ExportSection(HWND hPage, WORD nWorksheet, const std::string& graphicSupport) {
    // A page window decides first, even when a worksheet number is given too; for pages the
    // installed graphic support picks between two sections.
    if (hPage)
        return graphicSupport == kLeadSupport ? "Export Page LEAD" : "Export Page INSO";
    return nWorksheet ? "Export Worksheet" : "Export Notebook";
}

} // namespace

void ONotebookDoc::OnFileExport() {
    // A graph page's view leaves File/Export to its notebook: the page goes out with the data
    // worksheet it draws from, the view's window owning what is asked.
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* active = main ? main->GetActiveFrame() : nullptr;
    auto* view = active ? dynamic_cast<OPageClientItemView*>(active->GetActiveView()) : nullptr;
    // The active view may belong to another notebook, so its document is compared with this one
    // before its page is used.
    if (view && view->GetDocument() == this && view->GetPageWindow()) {
        OPageClientItem* page = view->GetPageItem();
        ODWDocItem* data = page ? page->GetDataWorksheet() : nullptr;
        // The page's own data worksheet is preferred, and the view's worksheet window is used when
        // there is none. The grid window is then asked for its sheet handle, which stays 0 without
        // a window; RunExportFilter takes 0 as no worksheet.
        const HWND worksheet = data ? data->GetWorksheetWindow() : view->GetWorksheetWindow();
        const WORD sheet =
            worksheet ? LOWORD(SendMessage(worksheet, grid::kRequestMessage, grid::kSheetHandle, 0)) : 0;
        RunExportFilter(worksheet, view->GetPageWindow(), sheet, view->GetSafeHwnd());
        return;
    }
    // With no page and no worksheet, RunExportFilter offers the filters of the notebook section.
    RunExportFilter(nullptr, nullptr, 0, nullptr);
}

void ONotebookDoc::RunExportFilter(HWND hWorksheet, HWND hPage, WORD nWorksheet, HWND hOwner) {
    CWinApp* app = AfxGetApp();
    const std::string profile = app->m_pszProfileName ? app->m_pszProfileName : "";
    CString applicationSection;
    applicationSection.LoadString(kApplicationSection);
    const char* sectionName = ExportSection(hPage, nWorksheet, GraphicExportSupport());
    // The call fills the buffer with the section's lines, each ended by a null, with one more null
    // after the last. A section longer than the buffer is cut off, so filters beyond that point
    // are not offered. A null in first place means a missing or empty section.
    std::string section(kExportSectionBytes, '\0');
    GetPrivateProfileSection(sectionName, section.data(), kExportSectionBytes, profile.c_str());
    if (section[0] == '\0') {
        AfxMessageBox(kNoExportFilters);
        return;
    }
    const std::string filterText = BuildExportFilterString(section.data());
    CFilterFileDialog dialog(TRUE, filterText.c_str(),
                             app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr);
    dialog.m_request.flags = kExportDialogFlags;
    // Picks the text between the first two bars as the default extension: A|B|C gives bars at 1
    // and 3 and the result B. If there is no bar, both searches fail and the extension is left
    // unset.
    const std::size_t firstBar = filterText.find('|');
    const std::size_t secondBar = filterText.find('|', firstBar + 1);
    if (firstBar != std::string::npos && secondBar != std::string::npos)
        dialog.m_request.defaultExtension = filterText.substr(firstBar + 1, secondBar - firstBar - 1);
    // One remembered index serves the page, worksheet and notebook sections alike, so it may come
    // from a list other than the one now shown.
    dialog.m_request.filterIndex =
        static_cast<DWORD>(app->GetProfileInt(applicationSection, "Last Export Filter", 0));
    if (dialog.DoModal() != IDOK)
        return;
    const int index = static_cast<int>(dialog.GetFilterIndex());
    app->WriteProfileInt(applicationSection, "Last Export Filter", index);

    std::string module, kind, key;
    // The index refers to the order of the section's entries, so these lookups must read the same
    // buffer from which the filter text was built.
    GetFilterModuleName(section.data(), index, module, kind);
    GetFilterEntryKey(section.data(), index, key);
    const CString path = dialog.GetPathName();

    // A page in a picture format: the current page item writes it.
    if (hPage && !kind.empty() && !EqualsNoCase(kind, kNativeKind)) {
        // The page window alone is not enough: the notebook's current other item must also be a
        // page, otherwise nothing is written. Either way the export ends here, and the module
        // named in the profile is not loaded as a data filter.
        if (dynamic_cast<OPageClientItem*>(GetCurrentOtherItem()))
            OPageGraphicExport(hPage, hOwner).ExportGraphic(path, module.c_str(), kind.c_str());
        return;
    }
    // The program's own format needs a worksheet behind what is exported.
    if (EqualsNoCase(kind, kNativeKind) && !nWorksheet) {
        AfxMessageBox(kNoWorksheetForNativeFormat);
        return;
    }
    // A filter entry without a module is written by the notebook itself, with the entry's key
    // passed along. All others continue to the filter modules, which need both a worksheet window
    // and a sheet number.
    if (module.empty()) {
        ExportNotebook(path, key.c_str());
        return;
    }
    if (!hWorksheet || !nWorksheet)
        return;
    module += ".DLL";
    HMODULE filter = LoadExportDLL(module.c_str());
    if (!filter)
        return;

    WORD firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    const LRESULT corner = SendMessage(hWorksheet, grid::kRequestMessage, grid::kSelectionEnd, 0);
    const LRESULT other = SendMessage(hWorksheet, grid::kRequestMessage, grid::kSelectionStart, 0);
    // Equal corners mean that a single cell is selected, which is treated as no selection: the
    // used part of the sheet is exported, starting at 0, 0. If the grid entry point is
    // unavailable, the last column and row also stay 0.
    if (corner == other) {
        if (auto* extents = sheetgrid::Entry<sheetgrid::Ordinal::UsedExtents>())
            extents(nWorksheet, &lastColumn, &lastRow);
    } else {
        // The grid counts columns and rows from 0, the dialog from 1. Column 4 is shown as 5 and
        // turned back into 4 after OK.
        CBlockRangeDialog range(
            app->m_pMainWnd, {LOWORD(corner) + 1, LOWORD(other) + 1, HIWORD(corner) + 1, HIWORD(other) + 1},
            nWorksheet);
        if (range.DoModal() != IDOK) {
            // Every way out after a successful load has to free the module, this cancel included.
            FreeExportDLL(filter);
            return;
        }
        firstColumn = static_cast<WORD>(range.m_values[CBlockRangeDialog::kFirstColumn] - 1);
        lastColumn = static_cast<WORD>(range.m_values[CBlockRangeDialog::kLastColumn] - 1);
        firstRow = static_cast<WORD>(range.m_values[CBlockRangeDialog::kFirstRow] - 1);
        lastRow = static_cast<WORD>(range.m_values[CBlockRangeDialog::kLastRow] - 1);
    }
    // The help context comes from the notebook application and is 0 when the running application
    // is of another class.
    auto* notebookApp = dynamic_cast<ONotebookApp*>(app);
    ExportData(filter, AfxGetInstanceHandle(), hOwner, hWorksheet, nWorksheet, firstColumn, firstRow,
               lastColumn, lastRow, path, kind.c_str(), profile.c_str(), 0,
               notebookApp ? static_cast<DWORD>(notebookApp->GetHelpContextId(1)) : 0);
    // The two earliest versions kept the page with its data: the module writes it too.
    if (hPage && GetVersionFromName(key.c_str()) != 0)
        ExportPage(filter, AfxGetInstanceHandle(), hOwner, hWorksheet, hPage, path, kind.c_str(),
                   profile.c_str(), 0, static_cast<DWORD>(-1));
    // The module must stay loaded until here, because ExportPage may call into it after ExportData
    // has finished.
    FreeExportDLL(filter);
}
