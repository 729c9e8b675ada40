#include "app/zoom_box.h"

#include "platform/win/controls/messages.h"

#include <cstdlib>
#include <string>

void ZoomComboBox::SetZoom(int nZoomIndex, int nPercent) {
    if (GetCount() > kZoomEntryCustom)
        SendMessage(CB_DELETESTRING, kZoomEntryCustom, 0);
    int entry = -1;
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
    return std::atoi(text.GetString());
}

BOOL ZoomComboBox::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}
