#pragma once
// Qt bridges of frame windows (frames.h) for the class library's frames and control bars.

#include "platform/win/wintypes.h"

class QMainWindow;
class QMdiArea;
class QStatusBar;

namespace win {

// The QMainWindow of a window of FRAMEWINDOW_CLASS (for an MDI child, the one inside its
// QMdiSubWindow); null for any other window and for a stale handle.
QMainWindow* FrameMainWindow(HWND hWnd);
// The QMdiArea of an MDI client; null for any other window.
QMdiArea* MdiArea(HWND hWndClient);
// The QStatusBar of a status bar window; null for any other window.
QStatusBar* StatusBarWidget(HWND hWnd);

} // namespace win
