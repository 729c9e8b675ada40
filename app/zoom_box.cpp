/*
 * Carries the zoom level between the tool bar's box and the current graph page's view. SetZoom
 * shows a given level in the box; OnSelChange and CommitTypedZoom look the view up on each call
 * and pass the user's choice to it. The box's selection decides which of the two acts: with no
 * entry selected, the text counts as typed.
 */
#include "app/zoom_box.h"

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/win/controls/messages.h"

#include <cstdlib>
#include <string>

namespace {

// The view of the active notebook's current graph page; null without one.
OCVDPageClientItemView* CurrentPageView() {
    ONotebookApp* app = GetNotebookApp();
    ONotebookDoc* notebook = app ? app->GetActiveNotebook() : nullptr;
    auto* page = notebook ? dynamic_cast<OPageClientItem*>(notebook->GetCurrentOtherItem()) : nullptr;
    return page ? dynamic_cast<OCVDPageClientItemView*>(page->GetPageView()) : nullptr;
}

// The view's zoom operation for each entry of the fixed list, in list order.
using ZoomOperation = void (OPageClientItemView::*)();
// Indexed by ZoomEntry, so the order must follow that enum: entry 3 calls SelectZoom200.
constexpr ZoomOperation kEntryZooms[kZoomFixedEntries] = {
    &OPageClientItemView::SelectZoomFit, &OPageClientItemView::SelectZoom50,
    &OPageClientItemView::SelectZoom100, &OPageClientItemView::SelectZoom200,
    &OPageClientItemView::SelectZoom400};

} // namespace

void ZoomComboBox::SetZoom(int nZoomIndex, int nPercent) {
    // A count of 6 means a custom entry is present; it goes before the index is examined, so
    // custom entries never pile up.
    if (GetCount() > kZoomEntryCustom)
        SendMessage(CB_DELETESTRING, kZoomEntryCustom, 0);
    int entry = -1;
    // Indexes and entries number the levels differently: index 0 is 50%, which is entry 1.
    switch (nZoomIndex) {
    case kZoomIndex50:
        entry = kZoomEntry50;
        break;
    case kZoomIndex100:
        entry = kZoomEntry100;
        break;
    case kZoomIndex200:
        entry = kZoomEntry200;
        break;
    case kZoomIndex400:
        entry = kZoomEntry400;
        break;
    case kZoomIndexFit:
        entry = kZoomEntryFit;
        break;
    case kZoomIndexCustom: {
        const std::string text = std::to_string(nPercent);
        SendMessage(CB_INSERTSTRING, kZoomEntryCustom, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(CB_SETCURSEL, kZoomEntryCustom, 0);
        return;
    }
    default:
        return;
    }
    if (GetCurSel() != entry)
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
}

int ZoomComboBox::GetCurSel() const {
    return static_cast<int>(const_cast<ZoomComboBox*>(this)->SendMessage(CB_GETCURSEL, 0, 0));
}

int ZoomComboBox::GetCount() const {
    return static_cast<int>(const_cast<ZoomComboBox*>(this)->SendMessage(CB_GETCOUNT, 0, 0));
}

int ZoomComboBox::GetTypedZoom() const {
    if (GetCurSel() != CB_ERR)
        return -1;
    CString text;
    GetWindowText(text);
    // "150%" gives 150; empty text or text without a leading number gives 0.
    return std::atoi(text.GetString());
}

void ZoomComboBox::OnSelChange() {
    const int entry = GetCurSel();
    OCVDPageClientItemView* view = CurrentPageView();
    // Keeps out CB_ERR, which is negative, and custom entry 5, which has no slot in the table.
    if (!view || entry < 0 || entry >= kZoomFixedEntries)
        return;
    (view->*kEntryZooms[entry])();
}

void ZoomComboBox::CommitTypedZoom() {
    // With an entry selected GetTypedZoom would return -1, which must not reach the view as a
    // level.
    if (GetCurSel() != CB_ERR)
        return;
    if (OCVDPageClientItemView* view = CurrentPageView())
        view->SetZoomLevel(GetTypedZoom());
}

BOOL ZoomComboBox::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        if (pMsg->wParam == VK_RETURN)
            CommitTypedZoom();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
