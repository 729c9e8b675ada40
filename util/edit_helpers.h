#pragma once
// Helpers for multi-line edit controls that show a log: appending formatted text, tab stops
// and copying.

#include "platform/win/wintypes.h"

// The size of the block the appended text is formatted into, terminator included.
constexpr int kEditAppendBlock = 1024;
// What the selection is replaced by when the block cannot be had.
constexpr const char* kEditNoMemory = "<NO MEMORY>";

// Formats the arguments (printf conventions) into a block of kEditAppendBlock bytes, puts a
// carriage return before every line feed as long as the block has room for it (text beyond
// the block is cut on a character boundary), and replaces the control's selection with the
// text (EM_REPLACESEL, not undoable). Answers 0.
int EditAppendFormat(HWND edit, LPCSTR format, ...);

// Sets the control's tab stops (EM_SETTABSTOPS with count and the array). Answers 0.
int EditSetTabStops(HWND edit, const int* tabStops, int count);

// Copies the selection to the clipboard; with nothing selected, selects the whole text and
// scrolls the caret into view first. Answers what WM_COPY answered.
LRESULT EditCopyText(HWND edit);
