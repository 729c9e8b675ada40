// A graph page read from a foreign file by an import filter module: the module draws the page
// into the item's page window, with the item's data worksheet at hand for the data it brings.

#include "page/page_client_item.h"

#include "app/notebook_app.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/import_filters.h"
#include "notebook/notebook_doc.h"
#include "page/page_client_item_view.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"
#include "util/error_report.h"
#include "util/wait_cursor.h"
#include "worksheet/dw_doc_item.h"

namespace {

constexpr char kAuxiliaryModule[] = "auxmod";
constexpr char kSourceName[] = "PAGCITM";
constexpr DWORD kPageImportFlags = 1;
constexpr DWORD kLoadModeFlag = 4;
constexpr DWORD kPageImportHelpContext = static_cast<DWORD>(-2);

} // namespace

void OPageClientItem::ImportPage(CArchive& ar, HMODULE hModule) {
    ODWDocItem* worksheet = GetDataWorksheet();
    const HWND hWorksheet = worksheet ? worksheet->GetWorksheetWindow() : nullptr;
    // A page without its data worksheet has nowhere to put what it imports.
    if (!hWorksheet)
        AfxThrowFileException(CFileException::generic);
    const HWND hParent = GetParent(hWorksheet);
    if (!hParent || !IsWindow(hParent)) {
        ErrorReport report(kErrorInternal, kSourceName, __LINE__);
        return;
    }
    OPageClientItemView* view = GetPageView();
    const HWND hPage = view ? view->GetPageWindow() : nullptr;
    ONotebookDoc* doc = GetDocument();
    if (!hPage || !doc)
        AfxThrowFileException(CFileException::generic);
    CString path;
    doc->GetImportPath(path);

    // The module reads the file itself: the archive lets go of it for the time of the call.
    ar.Flush();
    CFile* file = ar.GetFile();
    if (file)
        file->Close();
    const bool loading = doc->GetItemLoadMode() != 0;
    if (!loading)
        PushWaitCursor();
    HMODULE auxiliary = LoadLibrary(kAuxiliaryModule);
    CWinApp* app = AfxGetApp();
    const int result = ::ImportPage(hModule, AfxGetInstanceHandle(), hParent, hPage, hWorksheet, 0, path,
                                    app && app->m_pszProfileName ? app->m_pszProfileName : "",
                                    kPageImportFlags | (loading ? kLoadModeFlag : 0), kPageImportHelpContext);
    if (auxiliary)
        FreeLibrary(auxiliary);
    if (!loading)
        PopWaitCursor();
    if (file)
        file->Open(path, CFile::modeRead | CFile::shareDenyWrite);
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingLoaded, 0);
    SetModified(TRUE);
    // A page the module could not read is a failed import, not an empty page; the module told
    // the user why, so the open that asked for it fails without another word.
    if (result != 0)
        AfxThrowUserException();
}
