#pragma once
// The names the grid window shows for its undoable steps ("Undo Pasting Cells"). Before a
// step the grid window is told the step's name with the undo-name request; the worksheet view
// does so for the commands it sends, and the application's worksheet callback does so, through
// the two tables below, for the steps the grid window starts on its own (keys, drag and drop).

#include "platform/win/wintypes.h"

// Sends a request to the grid window. For the undo-name request the value is a string id of
// the program's string table: the string (at most kUndoNameBuffer - 1 bytes) goes out as the
// name, string 0 as the empty name. Any other request goes out with the value unchanged.
LRESULT SetWorksheetOperationName(HWND window, WPARAM subCode, LPARAM value);

// The clipboard steps: cut, copy, paste (transposed when the argument is non-zero) and clear
// are named; other requests are left alone.
void SetWorksheetClipboardUndoNames(HWND window, WPARAM subCode, LPARAM argument);

// The edit steps: inserting and deleting rows, columns and cells, sorting, column titles, and
// the unnamed step of a dialog that changes nothing; other requests are left alone.
void SetWorksheetEditUndoNames(HWND window, WPARAM subCode);
