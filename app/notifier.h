#pragma once
// The application-wide notifier. Tool-bar buttons, palettes, galleries and menu commands that
// start graph work do not know which window does it: the data view of the active notebook.
// The notifier finds that view and posts the request to it, so the request runs after the
// sender's handler has returned and any menu or palette has closed.

#include "platform/win/wintypes.h"

// Posts the message to the view of the active notebook's current data item. Without such a
// view, OVM_GRAPHSTYLE goes to the notebook's tree view and any other message is dropped;
// without an application or an active notebook nothing is posted. Answers 0.
LRESULT PostActiveItemMessage(UINT message, WPARAM wParam, LPARAM lParam);

// Hands a new grid window the page engine's four sheet notices (cells, titles, the sheet, the
// window going), so that pages drawing from its sheet redraw when it changes.
void ConnectWorksheetToPageLibrary(HWND worksheetWindow);
