#pragma once
// Objects another layer keeps with a window or menu record and that die with it: the class
// library's stand-in objects for windows and menus it did not make (CWnd::FromHandle,
// CMenu::FromHandle) live exactly as long as the handle does. Qt-free.

#include "platform/win/wintypes.h"

#include <memory>

namespace win {

class Companion {
public:
    virtual ~Companion() = default;
};

// Keeps `companion` with the window's record, replacing (and deleting) any earlier one; it is
// deleted when the window is gone, after the window's WM_NCDESTROY and before its target
// hears WindowGone. FALSE, and the companion deleted, for a stale handle.
BOOL SetWindowCompanion(HWND hWnd, std::unique_ptr<Companion> companion);
Companion* GetWindowCompanion(HWND hWnd);

} // namespace win
