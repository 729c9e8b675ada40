// Tools/Options...: the sheet "Options" with the Worksheet page over the current worksheet's
// grid window when there is one (its column statistics when they are shown), the Page page
// over the current graph page window or the defaults, and the System page.
#include "app/cvd_notebook_app.h"
#include "app/notebook_app.h"
#include "app/preferences_help.h"
#include "app/preferences_page_dlg.h"
#include "app/preferences_system_dlg.h"
#include "app/preferences_worksheet_dlg.h"

#include "engines/grafprop/grafprop_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/property_sheet.h"
#include "platform/classlib/string.h"
#include "platform/win/help.h"
#include "worksheet/col_stat_view.h"
#include "worksheet/dw_item_view.h"

namespace {

constexpr UINT IDS_OPTIONS = 177;
constexpr UINT IDS_INSUFFICIENT_MEMORY = 32013;

// The grid window of the active notebook's current worksheet, or of its column statistics when
// they are shown; null when there is none.
HWND CurrentWorksheetWindow(ONotebookDoc* notebook) {
    ONotebookItem* item = notebook ? notebook->GetCurrentPlainItem() : nullptr;
    auto* view = item ? dynamic_cast<ODWItemView*>(item->GetView()) : nullptr;
    if (!view)
        return nullptr;
    if (OColStatView* statistics = view->GetColStatView())
        return statistics->GetWorksheetWindow();
    return view->GetWorksheetWindow();
}

// The window of the active notebook's current graph page, or null.
HWND CurrentPageWindow(ONotebookDoc* notebook) {
    ONotebookItem* item = notebook ? notebook->GetCurrentOtherItem() : nullptr;
    OItemView* view = item ? item->GetView() : nullptr;
    return view ? view->GetItemWindow() : nullptr;
}

} // namespace

LRESULT ShowPreferencesHelp(int index) {
    auto* app = dynamic_cast<ONotebookApp*>(AfxGetApp());
    if (app)
        app->WinHelp(static_cast<DWORD_PTR>(app->GetHelpContextId(index)), HELP_CONTEXT);
    return 1;
}

BOOL ONotebookApp::DoPreferences() {
    const HWND worksheetWindow = CurrentWorksheetWindow(GetActiveNotebook());
    const HWND pageWindow = CurrentPageWindow(GetActiveNotebook());
    CPropertySheet sheet(CString::Loaded(IDS_OPTIONS), m_pMainWnd, 0);
    OPreferenceWorksheetDlg worksheet(worksheetWindow);
    OPreferencePageDlg page(pageWindow);
    OPreferenceSystemDlg system;
    if (worksheetWindow)
        sheet.AddPage(&worksheet);
    sheet.AddPage(&page);
    sheet.AddPage(&system);
    // The product adds the graph property library's page last.
    if (auto* product = dynamic_cast<OCVDNotebookApp*>(this))
        product->AddProductPreferencePages(pageWindow, sheet);
    sheet.DoModal();
    return TRUE;
}

void OCVDNotebookApp::OnToolsOptions() {
    DoPreferences();
}

void OCVDNotebookApp::AddProductPreferencePages(HWND hPageWnd, CPropertySheet& sheet) {
    auto* create = grafprop::Entry<grafprop::Ordinal::CreatePreferencePage>();
    CPropertyPage* page = create ? create(hPageWnd) : nullptr;
    if (!page) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK, static_cast<UINT>(-1));
        return;
    }
    m_pProductPage.reset(page);
    sheet.AddPage(page);
}
