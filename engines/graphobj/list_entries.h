#pragma once
// The graph object engine's entries that fill and select the entries of list and combo box
// controls (see graphobj_api.h).

#include "platform/win/wintypes.h"

namespace graphobj {

BOOL AddComboEntry(HWND combo, LPCSTR text, LPARAM value);
BOOL SelectComboEntry(HWND combo, LPARAM value);
BOOL AddListEntry(HWND list, int code);
BOOL SelectListEntry(HWND list, LPARAM value);
BOOL FillTypeList(HWND list, int type);
BOOL FillStyleList(HWND list, int type, int style);
BOOL FillFormatList(HWND list, int style, int errorSource);

} // namespace graphobj
