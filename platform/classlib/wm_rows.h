#pragma once
// The ON_WM_ message-map rows: each maps one window message to the handler of the fixed name
// and signature below, with the message's parameters cracked. A handler that wants the
// default behaviour calls the base class's handler of the same name, which hands the
// message, as it came, to DefWindowProc.
//
// A new row is one line: its message, its handler's signature and how the parameters crack
// (AFX_WM_CRACK), and its ON_WM_ macro.
//
// Mouse points are client coordinates as two signed 16-bit words, so points left of or above
// the window are negative.

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/wnd.h"

namespace afx_rows {

// How a message's parameters become a handler's arguments: Crack(call, wParam, lParam)
// calls the handler through `call` and answers the message's result.
template <UINT message>
struct WindowMessage;

template <class T, auto pmf, UINT message>
LRESULT WindowMessageCall(CCmdTarget* p, const AFX_MSGCALL& call) {
    T* target = static_cast<T*>(p);
    return WindowMessage<message>::Crack([target](auto... args) { return (target->*pmf)(args...); },
                                         call.wParam, call.lParam);
}

template <class T, auto pmf, UINT message>
constexpr AFX_MSGMAP_ENTRY WindowMessageRow() {
    Check<T, pmf, typename WindowMessage<message>::Signature>();
    return {message, 0, 0, 0, nullptr, &WindowMessageCall<T, pmf, message>};
}

inline CPoint PointOf(LPARAM lParam) {
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}
inline CWnd* WndOf(std::uintptr_t handle) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(handle));
}

} // namespace afx_rows

// AFX_WM_CRACK(message, signature, expression): `expression` calls f(...) with the cracked
// arguments and yields the result (wParam and lParam are in scope).
#define AFX_WM_CRACK(message, signature, ...)                                                                \
    template <>                                                                                              \
    struct afx_rows::WindowMessage<message> {                                                                \
        using Signature = signature;                                                                         \
        static LRESULT Crack(auto f, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) {       \
            __VA_ARGS__;                                                                                     \
        }                                                                                                    \
    };

#define AFX_WM_ROW(message, handler) ::afx_rows::WindowMessageRow<ThisClass, &ThisClass::handler, message>(),

// clang-format off
AFX_WM_CRACK(WM_CREATE, int(LPCREATESTRUCT), return f(reinterpret_cast<LPCREATESTRUCT>(lParam)))
AFX_WM_CRACK(WM_DESTROY, void(), f(); return 0)
AFX_WM_CRACK(WM_NCDESTROY, void(), f(); return 0)
AFX_WM_CRACK(WM_CLOSE, void(), f(); return 0)
AFX_WM_CRACK(WM_SIZE, void(UINT, int, int), f(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0)
AFX_WM_CRACK(WM_MOVE, void(int, int), f(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0)
AFX_WM_CRACK(WM_PAINT, void(), f(); return 0)
AFX_WM_CRACK(WM_ERASEBKGND, BOOL(CDC*), return f(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
AFX_WM_CRACK(WM_TIMER, void(UINT_PTR), f(static_cast<UINT_PTR>(wParam)); return 0)
AFX_WM_CRACK(WM_SETFOCUS, void(CWnd*), f(afx_rows::WndOf(wParam)); return 0)
AFX_WM_CRACK(WM_KILLFOCUS, void(CWnd*), f(afx_rows::WndOf(wParam)); return 0)
AFX_WM_CRACK(WM_ACTIVATE, void(UINT, CWnd*, BOOL), f(static_cast<UINT>(LOWORD(wParam)), afx_rows::WndOf(static_cast<std::uintptr_t>(lParam)), static_cast<BOOL>(HIWORD(wParam))); return 0)
AFX_WM_CRACK(WM_SHOWWINDOW, void(BOOL, UINT), f(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0)
AFX_WM_CRACK(WM_INITMENUPOPUP, void(CMenu*, UINT, BOOL), f(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), static_cast<UINT>(LOWORD(lParam)), static_cast<BOOL>(HIWORD(lParam))); return 0)
AFX_WM_CRACK(WM_MENUSELECT, void(UINT, UINT, HMENU), f(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)), reinterpret_cast<HMENU>(lParam)); return 0)
AFX_WM_CRACK(WM_ENTERIDLE, void(UINT, CWnd*), f(static_cast<UINT>(wParam), afx_rows::WndOf(static_cast<std::uintptr_t>(lParam))); return 0)
AFX_WM_CRACK(WM_GETMINMAXINFO, void(MINMAXINFO*), f(reinterpret_cast<MINMAXINFO*>(lParam)); return 0)
AFX_WM_CRACK(WM_LBUTTONDOWN, void(UINT, CPoint), f(static_cast<UINT>(wParam), afx_rows::PointOf(lParam)); return 0)
AFX_WM_CRACK(WM_LBUTTONUP, void(UINT, CPoint), f(static_cast<UINT>(wParam), afx_rows::PointOf(lParam)); return 0)
AFX_WM_CRACK(WM_LBUTTONDBLCLK, void(UINT, CPoint), f(static_cast<UINT>(wParam), afx_rows::PointOf(lParam)); return 0)
AFX_WM_CRACK(WM_RBUTTONDOWN, void(UINT, CPoint), f(static_cast<UINT>(wParam), afx_rows::PointOf(lParam)); return 0)
AFX_WM_CRACK(WM_RBUTTONUP, void(UINT, CPoint), f(static_cast<UINT>(wParam), afx_rows::PointOf(lParam)); return 0)
AFX_WM_CRACK(WM_MOUSEMOVE, void(UINT, CPoint), f(static_cast<UINT>(wParam), afx_rows::PointOf(lParam)); return 0)
AFX_WM_CRACK(WM_KEYDOWN, void(UINT, UINT, UINT), f(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam))); return 0)
AFX_WM_CRACK(WM_KEYUP, void(UINT, UINT, UINT), f(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam))); return 0)
AFX_WM_CRACK(WM_CHAR, void(UINT, UINT, UINT), f(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam))); return 0)
AFX_WM_CRACK(WM_SETCURSOR, BOOL(CWnd*, UINT, UINT), return f(afx_rows::WndOf(wParam), static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam))))
AFX_WM_CRACK(WM_CANCELMODE, void(), f(); return 0)
AFX_WM_CRACK(WM_CAPTURECHANGED, void(CWnd*), f(afx_rows::WndOf(static_cast<std::uintptr_t>(lParam))); return 0)
AFX_WM_CRACK(WM_SYSCOLORCHANGE, void(), f(); return 0)
AFX_WM_CRACK(WM_DROPFILES, void(HDROP), f(reinterpret_cast<HDROP>(wParam)); return 0)
AFX_WM_CRACK(WM_HSCROLL, void(UINT, UINT, CWnd*), f(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)), afx_rows::WndOf(static_cast<std::uintptr_t>(lParam))); return 0)
AFX_WM_CRACK(WM_VSCROLL, void(UINT, UINT, CWnd*), f(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)), afx_rows::WndOf(static_cast<std::uintptr_t>(lParam))); return 0)
AFX_WM_CRACK(WM_DRAWITEM, void(int, LPDRAWITEMSTRUCT), f(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE)
AFX_WM_CRACK(WM_MEASUREITEM, void(int, LPMEASUREITEMSTRUCT), f(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE)

#define ON_WM_CREATE() AFX_WM_ROW(WM_CREATE, OnCreate)                      // int OnCreate(LPCREATESTRUCT)
#define ON_WM_DESTROY() AFX_WM_ROW(WM_DESTROY, OnDestroy)                   // void OnDestroy()
#define ON_WM_NCDESTROY() AFX_WM_ROW(WM_NCDESTROY, OnNcDestroy)             // void OnNcDestroy()
#define ON_WM_CLOSE() AFX_WM_ROW(WM_CLOSE, OnClose)                         // void OnClose()
#define ON_WM_SIZE() AFX_WM_ROW(WM_SIZE, OnSize)                            // void OnSize(UINT nType, int cx, int cy)
#define ON_WM_MOVE() AFX_WM_ROW(WM_MOVE, OnMove)                            // void OnMove(int x, int y)
#define ON_WM_PAINT() AFX_WM_ROW(WM_PAINT, OnPaint)                         // void OnPaint()
#define ON_WM_ERASEBKGND() AFX_WM_ROW(WM_ERASEBKGND, OnEraseBkgnd)       // BOOL OnEraseBkgnd(CDC* pDC)
#define ON_WM_TIMER() AFX_WM_ROW(WM_TIMER, OnTimer)                         // void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_SETFOCUS() AFX_WM_ROW(WM_SETFOCUS, OnSetFocus)                // void OnSetFocus(CWnd* pOldWnd)
#define ON_WM_KILLFOCUS() AFX_WM_ROW(WM_KILLFOCUS, OnKillFocus)             // void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_ACTIVATE() AFX_WM_ROW(WM_ACTIVATE, OnActivate)                // void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_SHOWWINDOW() AFX_WM_ROW(WM_SHOWWINDOW, OnShowWindow)          // void OnShowWindow(BOOL bShow, UINT nStatus)
#define ON_WM_INITMENUPOPUP() AFX_WM_ROW(WM_INITMENUPOPUP, OnInitMenuPopup) // void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
#define ON_WM_MENUSELECT() AFX_WM_ROW(WM_MENUSELECT, OnMenuSelect)          // void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
#define ON_WM_ENTERIDLE() AFX_WM_ROW(WM_ENTERIDLE, OnEnterIdle)             // void OnEnterIdle(UINT nWhy, CWnd* pWho)
#define ON_WM_GETMINMAXINFO() AFX_WM_ROW(WM_GETMINMAXINFO, OnGetMinMaxInfo) // void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
#define ON_WM_LBUTTONDOWN() AFX_WM_ROW(WM_LBUTTONDOWN, OnLButtonDown)       // void OnLButtonDown(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONUP() AFX_WM_ROW(WM_LBUTTONUP, OnLButtonUp)             // void OnLButtonUp(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ROW(WM_LBUTTONDBLCLK, OnLButtonDblClk) // void OnLButtonDblClk(UINT nFlags, CPoint point)
#define ON_WM_RBUTTONDOWN() AFX_WM_ROW(WM_RBUTTONDOWN, OnRButtonDown)       // void OnRButtonDown(UINT nFlags, CPoint point)
#define ON_WM_RBUTTONUP() AFX_WM_ROW(WM_RBUTTONUP, OnRButtonUp)             // void OnRButtonUp(UINT nFlags, CPoint point)
#define ON_WM_MOUSEMOVE() AFX_WM_ROW(WM_MOUSEMOVE, OnMouseMove)             // void OnMouseMove(UINT nFlags, CPoint point)
#define ON_WM_KEYDOWN() AFX_WM_ROW(WM_KEYDOWN, OnKeyDown)                   // void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
#define ON_WM_KEYUP() AFX_WM_ROW(WM_KEYUP, OnKeyUp)                         // void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
#define ON_WM_CHAR() AFX_WM_ROW(WM_CHAR, OnChar)                            // void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
#define ON_WM_SETCURSOR() AFX_WM_ROW(WM_SETCURSOR, OnSetCursor)             // BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_CANCELMODE() AFX_WM_ROW(WM_CANCELMODE, OnCancelMode)          // void OnCancelMode()
#define ON_WM_CAPTURECHANGED() AFX_WM_ROW(WM_CAPTURECHANGED, OnCaptureChanged) // void OnCaptureChanged(CWnd* pWnd)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ROW(WM_SYSCOLORCHANGE, OnSysColorChange) // void OnSysColorChange()
#define ON_WM_DROPFILES() AFX_WM_ROW(WM_DROPFILES, OnDropFiles)             // void OnDropFiles(HDROP hDropInfo)
#define ON_WM_HSCROLL() AFX_WM_ROW(WM_HSCROLL, OnHScroll)                   // void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar)
#define ON_WM_VSCROLL() AFX_WM_ROW(WM_VSCROLL, OnVScroll)                   // void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar)
#define ON_WM_DRAWITEM() AFX_WM_ROW(WM_DRAWITEM, OnDrawItem)                // void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
#define ON_WM_MEASUREITEM() AFX_WM_ROW(WM_MEASUREITEM, OnMeasureItem)       // void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
// clang-format on
