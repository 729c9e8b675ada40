// The application's message pre-filter: every input and posted message of the user-interface
// thread passes here before it is dispatched.
#include "app/cvd_notebook_app.h"

#include "app/open_palette.h"
#include "app/private_messages.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"

namespace {

// The screen point lies inside the window's client area.
bool InClientArea(CWnd* window, POINT screenPoint) {
    POINT point = screenPoint;
    window->ScreenToClient(&point);
    CRect client;
    window->GetClientRect(&client);
    return client.PtInRect(point) != FALSE;
}

// The window of the active notebook's current item that range picks go to: the view of the
// current graph page when that is the current item, else the current data view when its item
// is the current item; null otherwise.
CWnd* FindPickWindow() {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application ? application->GetActiveNotebook() : nullptr;
    ONotebookItem* current = notebook ? notebook->GetActiveItem() : nullptr;
    if (!current)
        return nullptr;
    if (current == notebook->GetCurrentOtherItem())
        return current->GetView();
    OItemView* dataView = notebook->GetCurrentDataView();
    if (dataView && dataView->GetItemInterface() == current)
        return dataView;
    return nullptr;
}

} // namespace

BOOL OCVDNotebookApp::PreTranslateMessage(MSG* pMsg) {
    const UINT message = pMsg->message;
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_NCLBUTTONDOWN ||
        message == WM_NCLBUTTONUP) {
        // A click anywhere but inside the open palette closes it and goes no further.
        if (CWnd* palette = GetOpenGraphStylePalette(); palette && !InClientArea(palette, pMsg->pt)) {
            palette->DestroyWindow();
            return TRUE;
        }
    }
    if (message == WM_LBUTTONUP) {
        // The release is still dispatched, but not translated.
        if (CWnd* pick = FindPickWindow(); pick && InClientArea(pick, pMsg->pt)) {
            pick->SendMessage(OVM_ITEMPICK, 0, 0);
            return FALSE;
        }
    } else if (message == WM_KEYUP && (pMsg->wParam == static_cast<WPARAM>(VK_DELETE) ||
                                       pMsg->wParam == static_cast<WPARAM>(VK_BACK))) {
        if (CWnd* pick = FindPickWindow())
            pick->SendMessage(OVM_RANGEPICK, 0, 0);
    }
    return ONotebookApp::PreTranslateMessage(pMsg);
}
