// A data file read into the worksheet through an import filter module.

#include "worksheet/dw_doc_item.h"

#include "app/notebook_app.h"
#include "filters/import_filter_api.h"
#include "notebook/import_filters.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"
#include "util/error_report.h"

namespace {

constexpr DWORD kImportFlags = 1;
constexpr DWORD kLoadingFlag = 4;

} // namespace

void ODWDocItem::ImportFromFile(HMODULE hFilter) {
    const HWND worksheet = GetWorksheetWindow();
    if (!worksheet)
        return;
    const HWND parent = GetParent(worksheet);
    if (!IsWindow(parent)) {
        ErrorReport report(kErrorInternal, "DWDOCITM", __LINE__);
        return;
    }
    ONotebookDoc* doc = GetNotebookDoc();
    CString path;
    if (doc)
        doc->GetImportPath(path);
    CWinApp* app = AfxGetApp();
    auto* notebookApp = dynamic_cast<ONotebookApp*>(app);
    const DWORD flags = kImportFlags | (doc && doc->GetItemLoadMode() ? kLoadingFlag : 0);
    const int result = ImportData(hFilter, AfxGetInstanceHandle(), parent, worksheet, 0, 0, path,
                                  app && app->m_pszProfileName ? app->m_pszProfileName : "", flags,
                                  notebookApp ? static_cast<DWORD>(notebookApp->GetHelpContextId(0)) : 0);
    SetModified(TRUE);
    // A cancelled import has nothing more to tell, and a refusing module told the user why: the
    // open that asked for the import fails without another word.
    if (result != 0)
        AfxThrowUserException();
}
