#pragma once
// Input as a user gives it: Qt events handed to the application's notify(), so the
// pre-translate hook, the window procedures and focus run as they do for real input.

#include "platform/win/winapi.h"

namespace testing {

// A left click (press and release) at a point of the window's client area.
void click(HWND hWnd, POINT point);
// A key going down or up in the window. Letters, digits, space, Tab, Return, Backspace,
// Escape and Delete carry their text; Shift and Control (held with earlier key calls)
// change it as a keyboard does.
void key(HWND hWnd, int virtualKey, bool down);

} // namespace testing
