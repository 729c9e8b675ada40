#pragma once
// The controls of a property sheet's pages, as a test script fills them in.

#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <string>

namespace engines_test {

// The control of the sheet's shown page (or of any page made) with the id.
inline HWND SheetControl(HWND sheet, int id) {
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (const HWND control = GetDlgItem(child, id))
            return control;
    return nullptr;
}

inline void Type(HWND sheet, int id, const char* text) {
    SetWindowText(SheetControl(sheet, id), text);
}

inline void Check(HWND sheet, int id, bool on) {
    SendMessage(SheetControl(sheet, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

inline bool IsChecked(HWND sheet, int id) {
    return SendMessage(SheetControl(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline void ChooseEntry(HWND sheet, int id, int index) {
    SendMessage(SheetControl(sheet, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

inline std::string Shown(HWND sheet, int id) {
    char text[256] = {};
    GetWindowText(SheetControl(sheet, id), text, sizeof text);
    return text;
}

inline LRESULT ChosenEntry(HWND sheet, int id) {
    return SendMessage(SheetControl(sheet, id), CB_GETCURSEL, 0, 0);
}

} // namespace engines_test
