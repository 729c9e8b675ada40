/*
 * Declares a Win32-shaped interface so that program code can keep using the familiar names and
 * numbers without seeing Qt. Most of it is constants, plus the records that travel through message
 * parameters and the functions that take them. Control flows through window procedures: a class is
 * registered, windows are created from it, and messages are sent directly or queued, fetched and
 * dispatched. The inline functions only forward to their general forms, so each such pair shares
 * one implementation.
 */
#pragma once
// The window-system interface the program is written against: windows, messages, timers,
// focus, cursors, atoms, the clipboard and global memory; dialogs (dialogs.h) and the system
// controls (controls/messages.h, controls/common_controls.h). Qt-free; the implementation
// lives in the .cpp files of this folder, on Qt.
//
// Handles are numbers handed out by the platform and never reused within a run, so every
// call made with a stale handle finds nothing and answers 0 or FALSE.

#include "platform/win/char_text.h"
#include "platform/win/config.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/help.h"
#include "platform/win/last_error.h"
#include "platform/win/locale.h"
#include "platform/win/menus.h"
#include "platform/win/modules.h"
#include "platform/win/notifications.h"
#include "platform/win/profile.h"
#include "platform/win/rect.h"
#include "platform/win/registry.h"
#include "platform/win/resources.h"
#include "platform/win/wallclock.h"
#include "platform/win/wintypes.h"
#include "platform/win/wsprintf.h"

// Frames, MDI, placement, dropped files, file attributes, tool tips.
#include "platform/win/files.h"
#include "platform/win/frames.h"
#include "platform/win/mdi.h"
#include "platform/win/placement.h"
#include "platform/win/shell.h"
#include "platform/win/tooltips.h"

#include <cstddef>
#include <string>

using HANDLE = void*;

// Resource names that are numbers, as the system cursors are named.
namespace win {
// Packs a 16-bit number into a string pointer. The result must not be read as text; code taking
// such names has to tell them apart by value, as anything up to 0xFFFF is a number. Id 0 gives a
// null pointer.
inline LPCSTR IntResource(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
} // namespace win

// ---------------------------------------------------------------------------------------------
// Window messages.

constexpr UINT WM_NULL = 0x0000;
// These numbers are the ones Win32 uses, which explains the gaps; code that builds messages by
// arithmetic or ranges relies on them.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_COMPAREITEM = 0x0039;
// In Win32, lParam points to a record that begins with an NMHDR, and the code in that header tells
// which larger record it is, such as TOOLTIPTEXT for TTN_NEEDTEXT.
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// The SYS forms are what Win32 sends for keys pressed with Alt held, so a handler of WM_KEYDOWN
// alone does not see Alt combinations.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
// Win32 keeps the low four bits of wParam for itself, so mask before comparing with a request:
// 0xF063 & 0xFFF0 is 0xF060, SC_CLOSE.
constexpr UINT WM_SYSCOMMAND = 0x0112;
// WM_SYSCOMMAND requests.
constexpr WPARAM SC_CLOSE = 0xF060;
// A timer queues no second message while one still waits, so the number of messages received does
// not measure elapsed time; use GetTickCount for that.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_MOUSEMOVE = 0x0200;
// Each button has three consecutive numbers, down, up and double click: left from 0x0201, right
// from 0x0204, middle from 0x0207.
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// Win32 carries the turn as a signed value in the high word of wParam, in units of WHEEL_DELTA:
// one notch back is -120. Reading that word as unsigned would give 65416.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
// From here up to 0x7FFF numbers belong to the window class, so the same value can mean different
// things to two classes; send them only to a window whose class is known.
constexpr UINT WM_USER = 0x0400;
// Application messages end at 0xBFFF, because registered messages are numbered from 0xC000.
constexpr UINT WM_APP = 0x8000;

// The class library's private messages.
constexpr UINT WM_SIZEPARENT = 0x0361;
// This group lies below WM_USER, so a control that numbers its own messages from WM_USER upwards
// cannot collide with it.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_COMMANDHELP = 0x0365;
// Context help asks the window under a click for its help context: lParam the point in client
// coordinates; the answer is the context, 0 when the window has none.
constexpr UINT WM_HELPHITTEST = 0x0366;
constexpr UINT WM_KICKIDLE = 0x036A;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE states.
constexpr WORD WA_INACTIVE = 0;
// Win32 passes the state in the low word of wParam and a minimised flag in the high word, so
// compare the low word and not the whole parameter.
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// Hit-test codes (WM_SETCURSOR, non-client mouse messages).
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;

// Why a modal loop reports idle (WM_ENTERIDLE, WM_KICKIDLE).
constexpr WPARAM MSGF_DIALOGBOX = 0;
constexpr WPARAM MSGF_MENU = 2;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is zero and cannot be tested as a bit; the absence of this flag is what leaves a
// message in the queue.
constexpr UINT PM_REMOVE = 0x0001;

// Mouse-message key flags (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
// The flags combine, so test them with a mask: a drag with the left button and both keys down
// gives 0x0001 | 0x0004 | 0x0008 = 0x000D.
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// ---------------------------------------------------------------------------------------------
// Window and class styles.

constexpr DWORD WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is zero, so an overlapped window is recognised by having neither this bit nor
// WS_CHILD.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
// Two bits, 0x00C00000 together. A caption is present only when both are set, so compare the
// masked value with WS_CAPTION; a plain WS_BORDER window also gives a nonzero mask result.
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// The same bit as WS_GROUP, as WS_MAXIMIZEBOX is the same as WS_TABSTOP. Which meaning holds
// depends on the window: frames have the boxes, controls in a dialog have groups and tab stops.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Works out to 0x00CF0000.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended styles live in a word of their own (dwExStyle, GWL_EXSTYLE) and must not be mixed into
// the style word, where the same bits mean something else.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
// In Win32 a class without this style gets a second button-down message instead of
// WM_LBUTTONDBLCLK and its kin.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_NOCLOSE = 0x0200;

// The lowest int, -2147483648, which no sensible coordinate uses. The cast is needed because
// 0x80000000 does not fit a positive int.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// Shares its value with SW_SHOWNORMAL, as SW_MAXIMIZE does with SW_SHOWMAXIMIZED, so a switch can
// have a case for only one of each pair.
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
// The NO flags switch parts of the call off, so flags of 0 ask for everything to change. NOSIZE,
// NOMOVE and NOACTIVATE together, 0x0013, leave only the stacking order to be changed.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
// A place in the stacking order passed where SetWindowPos expects a window; it is not a handle to
// be looked up.
inline const HWND HWND_BOTTOM = HandleFromNumber<HWND>(1);
// Going through the signed intptr_t fills all bits at pointer width. An unsigned 32-bit value
// would give 0x00000000FFFFFFFF on a 64-bit build and would not compare equal.
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));

// Get/SetWindowLong(Ptr) indexes; non-negative indexes address the class's extra bytes.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
// The GWLP names equal the GWL ones, so either set works with either accessor, all of which end in
// the pointer-sized functions.
constexpr int GWLP_WNDPROC = GWL_WNDPROC;
constexpr int GWLP_HINSTANCE = GWL_HINSTANCE;
constexpr int GWLP_HWNDPARENT = GWL_HWNDPARENT;
constexpr int GWLP_ID = GWL_ID;
constexpr int GWLP_USERDATA = GWL_USERDATA;

// GetWindow relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// ---------------------------------------------------------------------------------------------
// Virtual keys.

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// The Alt key.
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_HELP = 0x2F;
// '0'-'9' and 'A'-'Z' are their own virtual keys.
constexpr int VK_NUMPAD0 = 0x60;
// The gap before this holds the keypad digits, VK_NUMPAD0 + n: digit 9 is 0x69.
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
// Function keys run without gaps, so Fn is VK_F1 + n - 1, and F24 is 0x70 + 23 = 0x87.
constexpr int VK_F24 = 0x87;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
// The characters noted on these lines are those of a US keyboard; other layouts put other
// characters on the same codes, so typed text should be taken from WM_CHAR.
constexpr int VK_OEM_1 = 0xBA;      // ;:
constexpr int VK_OEM_PLUS = 0xBB;   // =+
constexpr int VK_OEM_COMMA = 0xBC;  // ,<
constexpr int VK_OEM_MINUS = 0xBD;  // -_
constexpr int VK_OEM_PERIOD = 0xBE; // .>
constexpr int VK_OEM_2 = 0xBF;      // /?
constexpr int VK_OEM_3 = 0xC0;      // `~
constexpr int VK_OEM_4 = 0xDB;      // [{
constexpr int VK_OEM_5 = 0xDC;      // \|
constexpr int VK_OEM_6 = 0xDD;      // ]}
constexpr int VK_OEM_7 = 0xDE;      // '"

// ---------------------------------------------------------------------------------------------
// System metrics and colours.

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
// Not the width of the bar, which is SM_CXVSCROLL, but the height of the arrow on a vertical
// scroll bar; SM_CXHSCROLL is its counterpart for the horizontal one.
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_DBCSENABLED = 42;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;

// Since this index is 0, a class brush made from a colour index has 1 added; otherwise the
// scroll-bar colour would look like no brush. COLOR_WINDOW becomes 6.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;

// ---------------------------------------------------------------------------------------------
// Cursors and sounds.

inline const LPCSTR IDC_ARROW = win::IntResource(32512);
// Compare these names as pointers; passing one to a string function would read from address 32513.
inline const LPCSTR IDC_IBEAM = win::IntResource(32513);
inline const LPCSTR IDC_WAIT = win::IntResource(32514);
inline const LPCSTR IDC_CROSS = win::IntResource(32515);
inline const LPCSTR IDC_UPARROW = win::IntResource(32516);
inline const LPCSTR IDC_SIZENWSE = win::IntResource(32642);
inline const LPCSTR IDC_SIZENESW = win::IntResource(32643);
inline const LPCSTR IDC_SIZEWE = win::IntResource(32644);
inline const LPCSTR IDC_SIZENS = win::IntResource(32645);
inline const LPCSTR IDC_SIZEALL = win::IntResource(32646);
inline const LPCSTR IDC_NO = win::IntResource(32648);
inline const LPCSTR IDC_HAND = win::IntResource(32649);
inline const LPCSTR IDC_APPSTARTING = win::IntResource(32650);
inline const LPCSTR IDC_HELP = win::IntResource(32651);

// Icon bits of a message-box style; MessageBeep takes them as the sound to make.
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
// The icon bits form a number, not separate flags: 0x30 contains the bits of both the hand and the
// question mark. Mask with MB_ICONMASK and compare the whole result.
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;

// ---------------------------------------------------------------------------------------------
// The edit control ("EDIT").

constexpr DWORD ES_LEFT = 0x0000;
// Alignment occupies the low two bits, with ES_LEFT as zero, so left alignment is known by neither
// ES_CENTER nor ES_RIGHT being set.
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETTABSTOPS = 0x00CB;
constexpr UINT EM_SETREADONLY = 0x00CF;

// Edit notifications reach the parent in the high word of WM_COMMAND's wParam, with the control's
// id in the low word, which is why they are typed WORD.
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;

// ---------------------------------------------------------------------------------------------
// Clipboard formats and global memory.

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
// 0x0042. GMEM_FIXED is zero, so GPTR below is simply the zero-fill bit, and fixed memory is
// recognised by GMEM_MOVEABLE being absent.
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// ---------------------------------------------------------------------------------------------
// Structures.

struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    // Must cover the highest offset used plus the size of the value there: two LONG_PTR values on
    // a 64-bit build, at indexes 0 and 8, need 16 bytes.
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr; // a brush, or (HBRUSH)(COLOR_x + 1)
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};
using WNDCLASS = WNDCLASSA;

struct WNDCLASSEXA {
    // Preset to the record's size, so a caller that clears the record with memset has to set it
    // again.
    UINT cbSize = sizeof(WNDCLASSEXA);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};
using WNDCLASSEX = WNDCLASSEXA;

// The fields run in the reverse order of CreateWindowEx's parameters, so cy stands before cx and y
// before x; positional initialisers are easily swapped.
struct CREATESTRUCTA {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCT*;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    // Limits for dragging the window's border, separate from the maximised size and position
    // above.
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Filled by BeginPaint and handed back to EndPaint; the two calls belong together and should use
// the same record.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// ---------------------------------------------------------------------------------------------
// Window classes and windows.

ATOM RegisterClass(const WNDCLASS* wndClass);
ATOM RegisterClassEx(const WNDCLASSEX* wndClass);
inline ATOM RegisterClassA(const WNDCLASSA* wndClass) {
    return RegisterClass(wndClass);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Passes 0 for the extended style; a window that needs one has to be created through
// CreateWindowEx.
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance,
                          param);
}
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Lets a replacement procedure pass messages on to the one it displaced, which SetWindowLongPtr
// with GWL_WNDPROC returns when the new one is installed.
LRESULT CallWindowProc(WNDPROC proc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The 32-bit names answer whole pointer-sized values, so a handle read through them stays whole.
LONG_PTR GetWindowLongPtr(HWND hWnd, int index);
LONG_PTR SetWindowLongPtr(HWND hWnd, int index, LONG_PTR value);
inline LONG_PTR GetWindowLong(HWND hWnd, int index) {
    return GetWindowLongPtr(hWnd, index);
}
inline LONG_PTR SetWindowLong(HWND hWnd, int index, LONG_PTR value) {
    return SetWindowLongPtr(hWnd, index, value);
}
inline LONG_PTR GetWindowLongA(HWND hWnd, int index) {
    return GetWindowLongPtr(hWnd, index);
}

// Window text is UTF-8. A buffer gets at most size - 1 bytes, cut on a character boundary,
// and a terminator; the result is the number of bytes copied.
BOOL SetWindowText(HWND hWnd, LPCSTR text);
int GetWindowText(HWND hWnd, LPSTR buffer, int maxCount);
// Leaves out the terminator, so a buffer for GetWindowText needs this length plus one.
int GetWindowTextLength(HWND hWnd);

HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWnd, HWND newParent);
HWND GetWindow(HWND hWnd, UINT relation);
BOOL IsChild(HWND parent, HWND hWnd);
int GetDlgCtrlID(HWND hWnd);
HWND GetDlgItem(HWND dialog, int id);
HWND GetDesktopWindow();

BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL enable);
BOOL ShowWindow(HWND hWnd, int command);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);

BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetClientRect(HWND hWnd, LPRECT rect);
BOOL GetWindowRect(HWND hWnd, LPRECT rect);
BOOL ClientToScreen(HWND hWnd, LPPOINT point);
BOOL ScreenToClient(HWND hWnd, LPPOINT point);

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hWnd, const RECT* rect);
BOOL UpdateWindow(HWND hWnd);
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint);

// Window properties; names compare case-blind.
BOOL SetProp(HWND hWnd, LPCSTR name, HANDLE data);
HANDLE GetProp(HWND hWnd, LPCSTR name);
HANDLE RemoveProp(HWND hWnd, LPCSTR name);
inline BOOL SetPropA(HWND hWnd, LPCSTR name, HANDLE data) {
    return SetProp(hWnd, name, data);
}
inline HANDLE GetPropA(HWND hWnd, LPCSTR name) {
    return GetProp(hWnd, name);
}

DWORD GetCurrentProcessId();

// ---------------------------------------------------------------------------------------------
// Messages.

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, unlike SendMessage, so a pointer in wParam or lParam must
// stay valid until the receiver has run; the address of a local variable will not.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessage(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags);
LRESULT DispatchMessage(const MSG* msg);
BOOL TranslateMessage(const MSG* msg);
BOOL InSendMessage();
// The number is assigned at run time, so it has to be kept in a variable and compared with if; it
// cannot be a case label.
UINT RegisterWindowMessage(LPCSTR name);
inline BOOL PostMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessage(hWnd, message, wParam, lParam);
}
inline UINT RegisterWindowMessageA(LPCSTR name) {
    return RegisterWindowMessage(name);
}

// Global atoms share one case-blind table from 0xC000 with registered messages and clipboard formats.
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// ---------------------------------------------------------------------------------------------
// Timers and time.

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// Also removes messages of this timer that already wait in the queue. SetTimer calls it first, so
// setting an existing window and id again replaces the old timer. Answers FALSE when there is no
// such timer.
BOOL KillTimer(HWND hWnd, UINT_PTR id);
// Milliseconds cut to 32 bits, which wrap after about 49.7 days. Subtract as DWORD to measure a
// span across the wrap: 0x00000005 - 0xFFFFFFFB gives 10.
DWORD GetTickCount();
// The same kind of 32-bit time shown as signed, so it turns negative from 0x80000000 on; cast to
// DWORD before comparing with GetTickCount.
LONG GetMessageTime();

// ---------------------------------------------------------------------------------------------
// Focus, activation, capture, input state.

HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
// In Win32 the key is down when the result is negative, and the lowest bit tells whether a toggle
// key such as Caps Lock is on; a plain nonzero test mixes the two.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(LPPOINT point);

// ---------------------------------------------------------------------------------------------
// Cursors, sound and system information.

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
int ShowCursor(BOOL show);
BOOL MessageBeep(UINT type);
int GetSystemMetrics(int index);
// Win32 colours hold red in the lowest byte, then green and blue, so 0x000000FF is pure red.
DWORD GetSysColor(int index);
DWORD GetVersion();

// The accessibility setting of high-contrast colours, as the user keeps it in the registry
// tree (HKEY_CURRENT_USER "Control Panel\Accessibility\HighContrast", value "Flags").
struct HIGHCONTRAST {
    // Starts at 0, unlike the size field of WNDCLASSEXA, so the request fails unless the caller
    // fills it in.
    UINT cbSize = 0;
    DWORD dwFlags = 0;
    LPSTR lpszDefaultScheme = nullptr;
};
constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;
// SPI_GETHIGHCONTRAST fills the HIGHCONTRAST record pvParam points to (its cbSize set by the
// caller); any other request, or a wrong record size, answers FALSE.
BOOL SystemParametersInfo(UINT action, UINT param, void* pvParam, UINT winIni);

// ---------------------------------------------------------------------------------------------
// Clipboard and global memory.

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
// Asks the formats the clipboard held at its last change, noted once after that change: asking
// again and again (as command-state updates do) costs no round trip to the window system.
BOOL IsClipboardFormatAvailable(UINT format);
// A number that changes whenever the clipboard does (a copy of ours, or another program's).
DWORD GetClipboardSequenceNumber();
UINT RegisterClipboardFormat(LPCSTR name);
// Copies the name of a registered format (0xC000 and above) into the buffer, cut on a
// character boundary, and answers the bytes copied; 0 for a standard or unknown format.
int GetClipboardFormatName(UINT format, LPSTR buffer, int size);
namespace win {
// The mime type a format travels under on the system clipboard: "text/plain" for CF_TEXT,
// "application/x-corvida-<name>" for a registered format; empty for formats that do not
// travel.
std::string ClipboardMimeType(UINT format);
} // namespace win

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// Turns the handle into a usable address; pair each call with GlobalUnlock, and do not use the
// address after that for moveable memory.
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);
