#pragma once
// List and combo boxes as popups of their own, for code that fills them outside a dialog, and
// the item data their entries carry.

#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <vector>

namespace testing {

inline HWND PopupListBox() {
    return ::CreateWindowEx(0, "ListBox", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
}
inline HWND PopupComboBox() {
    return ::CreateWindowEx(0, "ComboBox", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 200, 200, nullptr, nullptr,
                            nullptr, nullptr);
}

// The item data of the control's entries in their order: LB_GETCOUNT and LB_GETITEMDATA for a
// list, CB_GETCOUNT and CB_GETITEMDATA for a combo.
inline std::vector<int> ItemData(HWND control, UINT count, UINT get) {
    std::vector<int> data;
    const LRESULT n = ::SendMessage(control, count, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
        data.push_back(static_cast<int>(::SendMessage(control, get, static_cast<WPARAM>(i), 0)));
    return data;
}

// The item data of the chosen entry (LB_GETCURSEL or CB_GETCURSEL); -1 when none is chosen.
inline int ChosenItemData(HWND control, UINT current, UINT get) {
    const LRESULT index = ::SendMessage(control, current, 0, 0);
    return index < 0 ? -1 : static_cast<int>(::SendMessage(control, get, static_cast<WPARAM>(index), 0));
}

} // namespace testing
