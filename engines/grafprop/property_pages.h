#pragma once
// The graph property pages: small dialogs that edit attributes of a page's current graph, its
// current plot and that plot's axis through the page engine's entries.

#include "platform/win/wintypes.h"

namespace grafprop {

int ShowPropertyPage(HWND view, HWND pageWindow, UINT page, LPARAM extra);
BOOL IsPropertyPageAvailable(HWND view, HWND pageWindow, UINT page, LPARAM reserved);

} // namespace grafprop
