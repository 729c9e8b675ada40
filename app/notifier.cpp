/*
 * Carries requests between windows that do not know each other. Graph requests are looked up from
 * application to active notebook to view and then posted, so the sender does not wait for them.
 * The page library's entry points are sent to a grid window synchronously, so the grid has been
 * given them when the call returns.
 */
#include "app/notifier.h"

#include "app/notebook_app.h"
#include "app/private_messages.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"

LRESULT PostActiveItemMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ONotebookApp* application = GetNotebookApp();
    if (!application)
        return 0;
    ONotebookDoc* notebook = application->GetActiveNotebook();
    if (!notebook)
        return 0;
    if (OItemView* view = notebook->GetCurrentDataView()) {
        ::PostMessage(view->GetSafeHwnd(), message, wParam, lParam);
        return 0;
    }
    if (message == OVM_GRAPHSTYLE) {
        if (ONBKBrowser* browser = notebook->GetBrowserView())
            ::PostMessage(browser->GetSafeHwnd(), message, wParam, lParam);
    }
    return 0;
}

void ConnectWorksheetToPageLibrary(HWND worksheetWindow) {
    // The entry parameter is generic because the entry points may differ in function type; the
    // cast brings them to one message parameter.
    const auto connect = [worksheetWindow](WPARAM subCode, auto* entry) {
        ::SendMessage(worksheetWindow, grid::kRequestMessage, subCode, reinterpret_cast<LPARAM>(entry));
    };
    connect(grid::kPageChanged, pagewin::Entry<pagewin::Ordinal::SheetCellsChanged>());
    connect(grid::kPageTitle, pagewin::Entry<pagewin::Ordinal::SheetTitlesChanged>());
    connect(grid::kPageSheet, pagewin::Entry<pagewin::Ordinal::SheetChanged>());
    connect(grid::kPageDestroyed, pagewin::Entry<pagewin::Ordinal::SheetWindowGone>());
}
