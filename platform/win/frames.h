#pragma once
// Frame windows and status bars: the window classes the class library's frames are made of.
// Qt-free.
//
// FRAMEWINDOW_CLASS: a window shown as a QMainWindow whose central widget is the client area.
// A top-level one is a top-level QMainWindow; a child of an MDI client is an MDI child
// window (a QMdiSubWindow holding the QMainWindow); any other child is a QMainWindow inside
// its parent. Tool-bar areas and the status bar belong to the QMainWindow (frame_host.h).
//
// STATUSCLASSNAME: a status bar, a window that paints through WM_PAINT. Created as a child of
// a frame, it becomes the status bar of the frame's QMainWindow (under the client area, as
// wide as the frame); elsewhere it is a plain child window.

inline constexpr const char* FRAMEWINDOW_CLASS = "FrameWindow";
inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";
