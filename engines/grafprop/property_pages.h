#pragma once
// The graph property sheet: one sheet per selection, a page per aspect (sheet_fields.h).

#include "platform/win/wintypes.h"

namespace grafprop {

int ShowPropertyPage(HWND view, HWND pageWindow, UINT page, LPARAM object);
BOOL IsPropertyPageAvailable(HWND view, HWND pageWindow, UINT page, LPARAM reserved);

} // namespace grafprop
