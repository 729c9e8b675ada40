#pragma once
// How an object becomes the procedure of a window: the class library's window objects
// implement ProcTarget and are attached to their window's record, before WM_NCCREATE when
// they create the window, or later when they take over an existing one (subclassing).
// Qt-free.

#include "platform/win/winapi.h"

namespace win {

class ProcTarget {
public:
    // Every message of the window, after any procedure installed over the object by a later
    // SetWindowLongPtr(GWLP_WNDPROC). What the object does not handle it gives to
    // CallSuperProc.
    virtual LRESULT ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window is gone: its WM_NCDESTROY has been handled, its handle has left the table,
    // its timers and queued messages are dropped. The object may delete itself here.
    virtual void WindowGone(HWND hWnd) = 0;

protected:
    ~ProcTarget() = default;
};

// CreateWindowEx with `target` attached from before WM_NCCREATE; the procedure it replaces
// is the class's.
HWND CreateWindowFor(ProcTarget* target, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);

// Attaches `target` to an existing window; the procedure it replaces is the window's current
// one. FALSE for a stale handle or a window that already has a target.
BOOL AttachProcTarget(HWND hWnd, ProcTarget* target);
// Detaches the window's target and gives the window back the procedure the target replaced.
// WindowGone is not called.
BOOL DetachProcTarget(HWND hWnd);
ProcTarget* GetProcTarget(HWND hWnd);

// The procedure the target replaced (DefWindowProc when none), called with this message.
LRESULT CallSuperProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win
