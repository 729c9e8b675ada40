#pragma once
// How the worksheet engine calls back into the program. Each worksheet view hands the
// callback to its grid window (in the callback record); the grid window calls it before the
// undoable steps it starts itself, when its undo name is to be cleared and when its name
// changes.

#include "platform/win/wintypes.h"

// The worksheet callback: the grid window, the window the callback record was made for, the
// notification code (grid::kNotify...), the code's argument and, for some codes, a text.
// Answers 0.
LRESULT WorksheetWindowCallback(HWND hWndGrid, HWND hWnd, UINT nCode, WPARAM wParam, LPARAM lParam);

// The link level a worksheet frame at level nLevel takes when its worksheet's name becomes
// lpszName: the number after the name's last ":" (the first character is not looked at)
// when it is above the level; 0 when there is no ":" or the number is 0.
int LinkLevelForName(int nLevel, LPCSTR lpszName);
