#pragma once
// A property sheet's tab shown as a click on it shows it: the sheet is asked first, then the
// tab is chosen and the sheet told.

#include "platform/win/controls/common_controls.h"
#include "platform/win/winapi.h"

namespace testing {

inline void SelectSheetTab(HWND sheet, int index) {
    constexpr int kTabs = 12320; // the sheet's tab control
    const HWND tabs = ::GetDlgItem(sheet, kTabs);
    NMHDR header{tabs, kTabs, TCN_SELCHANGING};
    ::SendMessage(sheet, WM_NOTIFY, kTabs, reinterpret_cast<LPARAM>(&header));
    ::SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    header.code = TCN_SELCHANGE;
    ::SendMessage(sheet, WM_NOTIFY, kTabs, reinterpret_cast<LPARAM>(&header));
}

} // namespace testing
