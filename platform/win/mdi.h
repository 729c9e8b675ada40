#pragma once
// The multiple-document interface: the "MDICLIENT" window class, which holds the child
// windows of a frame, and its messages. Qt-free.
//
// An MDI client is a child of its frame, shown as a QMdiArea. Every window created as its
// child becomes an MDI child window, shown as a QMdiSubWindow. The client keeps the platform's
// record of the active child: it changes when a child is activated (WM_MDIACTIVATE, a user's
// click) and becomes null only when the last child is gone. Each change sends WM_MDIACTIVATE
// to the child losing and the child gaining activation (wParam the one losing it, lParam the
// one gaining it).
//
// The client keeps the frame's window menu: the pop-up given with WM_MDISETMENU (or in
// CLIENTCREATESTRUCT) lists the children after a separator, with ids from idFirstChild; the
// active one is checked. Choosing one activates it (the frame's procedure passes commands of
// those ids to the client as WM_MDIACTIVATE). While the active child is maximised the
// frame's top-level widget shows "frame text - [child text]" as its title; the frame's
// window text stays as it was.

#include "platform/win/wintypes.h"

constexpr UINT WM_MDIDESTROY = 0x0221;
// WM_MDIACTIVATE (0x0222) is in winapi.h.
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_MDIREFRESHMENU = 0x0234;

// WM_MDITILE.
constexpr WPARAM MDITILE_VERTICAL = 0x0000;
constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

// A window created as a child of an MDI client carries this extended style.
constexpr DWORD WS_EX_MDICHILD = 0x00000040;

// The creation parameter of an MDI client.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu = nullptr; // the pop-up that lists the children; may be null
    UINT idFirstChild = 0;       // the id of the first child's item
};
using LPCLIENTCREATESTRUCT = CLIENTCREATESTRUCT*;

inline constexpr const char* MDICLIENT_CLASS = "MDICLIENT";

// The messages of the client:
//   WM_MDIACTIVATE   wParam the child to activate
//   WM_MDIGETACTIVE  answers the active child; lParam, when not 0, points at a BOOL that
//                    tells whether it is maximised
//   WM_MDIDESTROY    wParam the child to destroy
//   WM_MDIMAXIMIZE, WM_MDIRESTORE   wParam the child
//   WM_MDINEXT       wParam the child to start from (0: the active one), lParam non-zero for
//                    the previous one instead of the next
//   WM_MDICASCADE, WM_MDITILE (wParam MDITILE_*), WM_MDIICONARRANGE
//   WM_MDISETMENU    wParam the frame's new menu (0: keep), lParam the new window pop-up
//                    (0: keep); answers the frame's menu before
//   WM_MDIREFRESHMENU  lists the children in the window pop-up again; answers the frame's menu
