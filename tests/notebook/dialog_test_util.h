#pragma once
// What a user does in a dialog, as the notebook dialog tests do it: read a control's text,
// click a button, pick a line of a combo box or list box (with the notification the control
// gives the dialog for a user's choice).

#include "platform/win/winapi.h"

#include <cstring>
#include <string>
#include <vector>

namespace nbtest {

inline std::string ControlText(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline void SetControlText(HWND dialog, int id, const std::string& text) {
    SetWindowText(GetDlgItem(dialog, id), text.c_str());
}

// A click on an enabled button; a disabled one ignores it.
inline void ClickButton(HWND dialog, int id) {
    SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

inline void ChooseComboLine(HWND dialog, int id, int index) {
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void ChooseListLine(HWND dialog, int id, int index) {
    SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The lines of a combo box or a list box: the control's messages for the count, a line's
// length and its text.
inline std::vector<std::string> ControlLines(HWND dialog, int id, UINT count, UINT length, UINT text) {
    std::vector<std::string> lines;
    const auto n = static_cast<int>(SendDlgItemMessage(dialog, id, count, 0, 0));
    for (int i = 0; i < n; ++i) {
        std::string line(static_cast<std::size_t>(SendDlgItemMessage(dialog, id, length, i, 0)) + 1, '\0');
        SendDlgItemMessage(dialog, id, text, i, reinterpret_cast<LPARAM>(line.data()));
        line.resize(std::strlen(line.c_str()));
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> ComboLines(HWND dialog, int id) {
    return ControlLines(dialog, id, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

inline std::vector<std::string> ListLines(HWND dialog, int id) {
    return ControlLines(dialog, id, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

} // namespace nbtest
