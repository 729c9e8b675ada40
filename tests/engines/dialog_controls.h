#pragma once
// What a test script does to a dialog's controls, found by their ids.

#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <string>

namespace engines_test {

inline std::string TextOf(HWND dialog, int id) {
    char text[256] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

inline void SetText(HWND dialog, int id, const char* text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

// As a click of the button: WM_COMMAND with its id to the dialog.
inline void Press(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline bool Checked(HWND dialog, int id) {
    return SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline void SetCheck(HWND dialog, int id, bool on) {
    SendMessage(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace engines_test
