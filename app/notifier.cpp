#include "app/notifier.h"

#include "app/notebook_app.h"
#include "app/private_messages.h"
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
