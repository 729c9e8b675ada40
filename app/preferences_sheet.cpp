// Tools/Options...: the sheet "Options" with the Page and System pages, the Page page over the
// current graph page window when the active notebook has one.
#include "app/cvd_notebook_app.h"
#include "app/notebook_app.h"
#include "app/preferences_help.h"
#include "app/preferences_page_dlg.h"
#include "app/preferences_system_dlg.h"

#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"
#include "platform/classlib/property_sheet.h"
#include "platform/classlib/string.h"
#include "platform/win/help.h"

namespace {

constexpr UINT IDS_OPTIONS = 177;

} // namespace

LRESULT ShowPreferencesHelp(int index) {
    auto* app = dynamic_cast<ONotebookApp*>(AfxGetApp());
    if (app)
        app->WinHelp(static_cast<DWORD_PTR>(app->GetHelpContextId(index)), HELP_CONTEXT);
    return 1;
}

namespace {

// The window of the active notebook's current graph page, or null.
HWND CurrentPageWindow(ONotebookDoc* notebook) {
    ONotebookItem* item = notebook ? notebook->GetCurrentOtherItem() : nullptr;
    OItemView* view = item ? item->GetView() : nullptr;
    return view ? view->GetItemWindow() : nullptr;
}

} // namespace

BOOL ONotebookApp::DoPreferences() {
    const HWND pageWindow = CurrentPageWindow(GetActiveNotebook());
    CPropertySheet sheet(CString::Loaded(IDS_OPTIONS), m_pMainWnd, 0);
    OPreferencePageDlg page(pageWindow);
    OPreferenceSystemDlg system;
    sheet.AddPage(&page);
    sheet.AddPage(&system);
    sheet.DoModal();
    return TRUE;
}

void OCVDNotebookApp::OnToolsOptions() {
    DoPreferences();
}
