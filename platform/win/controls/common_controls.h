#pragma once
// The common controls: track bar ("msctls_trackbar32"), progress bar ("msctls_progress32"),
// up-down ("msctls_updown32"), tree view ("SysTreeView32") and tab control
// ("SysTabControl32"), with image lists and the
// WM_NOTIFY records they send. Qt-free.
//
// Track bars and up-downs report what a user does with WM_HSCROLL or WM_VSCROLL to their
// parent (lParam the control); tree views and up-downs send WM_NOTIFY (wParam the id, lParam
// a record that starts with NMHDR, notifications.h). Messages sent by code change the control without
// notifying, with one exception the tree view shares with the system's: TVM_SELECTITEM reports the new
// selection with TVN_SELCHANGING and TVN_SELCHANGED.

#include "platform/win/notifications.h"
#include "platform/win/wintypes.h"

#include <cstdint>

constexpr const char* TRACKBAR_CLASS = "msctls_trackbar32";
constexpr const char* PROGRESS_CLASS = "msctls_progress32";
constexpr const char* UPDOWN_CLASS = "msctls_updown32";
constexpr const char* WC_TREEVIEW = "SysTreeView32";

// Notification codes shared by the common controls (negative numbers in a UINT).
constexpr UINT NM_FIRST = 0u;
constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1;
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RETURN = NM_FIRST - 4;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;

// Scroll codes (low word of WM_HSCROLL and WM_VSCROLL's wParam).
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

// ---------------------------------------------------------------------------------------------
// Track bar. Range 0-100, line size 1 and a page a fifth of the range (while no page size
// was set) to start with.

constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_TOP = 0x0004;
constexpr DWORD TBS_BOTTOM = 0x0000;
constexpr DWORD TBS_LEFT = 0x0004;
constexpr DWORD TBS_RIGHT = 0x0000;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD TBS_ENABLESELRANGE = 0x0020;
constexpr DWORD TBS_FIXEDLENGTH = 0x0040;
constexpr DWORD TBS_NOTHUMB = 0x0080;

constexpr UINT TBM_GETPOS = 0x0400;      // WM_USER
constexpr UINT TBM_GETRANGEMIN = 0x0401; // WM_USER + 1
constexpr UINT TBM_GETRANGEMAX = 0x0402; // WM_USER + 2
constexpr UINT TBM_SETPOS = 0x0405;      // WM_USER + 5: wParam redraw, lParam the position
constexpr UINT TBM_SETRANGE = 0x0406;    // WM_USER + 6: lParam MAKELONG(minimum, maximum)
constexpr UINT TBM_SETRANGEMIN = 0x0407; // WM_USER + 7
constexpr UINT TBM_SETRANGEMAX = 0x0408; // WM_USER + 8
constexpr UINT TBM_SETTICFREQ = 0x0414;  // WM_USER + 20
constexpr UINT TBM_SETPAGESIZE = 0x0415; // WM_USER + 21: answers the previous size
constexpr UINT TBM_GETPAGESIZE = 0x0416; // WM_USER + 22
constexpr UINT TBM_SETLINESIZE = 0x0417; // WM_USER + 23: answers the previous size
constexpr UINT TBM_GETLINESIZE = 0x0418; // WM_USER + 24

// What the track bar reports with WM_HSCROLL (WM_VSCROLL when vertical): the low word of
// wParam; the high word is the position for TB_THUMBTRACK and TB_THUMBPOSITION.
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

// ---------------------------------------------------------------------------------------------
// Progress bar. Range 0-100, step 10, position 0 to start with; it notifies nobody.

constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;

constexpr UINT PBM_SETRANGE = 0x0401;   // lParam MAKELPARAM(low, high), 16-bit; answers the old range
constexpr UINT PBM_SETPOS = 0x0402;     // answers the previous position
constexpr UINT PBM_DELTAPOS = 0x0403;   // answers the previous position
constexpr UINT PBM_SETSTEP = 0x0404;    // answers the previous step
constexpr UINT PBM_STEPIT = 0x0405;     // answers the previous position; wraps past the end
constexpr UINT PBM_SETRANGE32 = 0x0406; // wParam low, lParam high
constexpr UINT PBM_GETRANGE = 0x0407;   // wParam TRUE: answers the low end, else the high end
constexpr UINT PBM_GETPOS = 0x0408;

struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};

// ---------------------------------------------------------------------------------------------
// Up-down. Its range runs from 100 (lower) to 0 (upper) until set; the up arrow moves toward
// the upper end.

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

constexpr UINT UDM_SETRANGE = 0x0465; // WM_USER + 101: lParam MAKELONG(upper, lower)
constexpr UINT UDM_GETRANGE = 0x0466; // answers MAKELONG(upper, lower)
constexpr UINT UDM_SETPOS = 0x0467;   // lParam's low word; answers the previous position
constexpr UINT UDM_GETPOS = 0x0468;   // MAKELONG(position, error): error when the buddy's text is no number
constexpr UINT UDM_SETBUDDY = 0x0469; // answers the previous buddy
constexpr UINT UDM_GETBUDDY = 0x046A;
constexpr UINT UDM_SETACCEL = 0x046B; // wParam count, lParam UDACCEL*
constexpr UINT UDM_GETACCEL = 0x046C;
constexpr UINT UDM_SETRANGE32 = 0x046F; // wParam lower, lParam upper
constexpr UINT UDM_GETRANGE32 = 0x0470; // wParam int* lower, lParam int* upper
constexpr UINT UDM_SETPOS32 = 0x0471;
constexpr UINT UDM_GETPOS32 = 0x0472; // lParam BOOL* error

struct UDACCEL {
    UINT nSec = 0; // seconds the arrow is held before this increment applies
    UINT nInc = 0;
};

constexpr UINT UDN_FIRST = 0u - 721;
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

// UDN_DELTAPOS: the position and the change about to be made; a non-zero answer stops it.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

// ---------------------------------------------------------------------------------------------
// Image lists: images of one size, addressed by index.

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// An empty list of cx x cy images; null for a size below 1. `initial` and `grow` are
// accepted for compatibility: the list grows as needed.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds a bitmap (a strip of images when it is wider than one); pixels white in the mask
// bitmap, or of the mask colour, are transparent. Answers the index of the first image added,
// -1 when the list or the bitmap is bad.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Index -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);

// ---------------------------------------------------------------------------------------------
// Tree view.

struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_TRACKSELECT = 0x0200;
constexpr DWORD TVS_SINGLEEXPAND = 0x0400;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;

constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;

// A text of LPSTR_TEXTCALLBACK, an image of I_IMAGECALLBACK or children of
// I_CHILDRENCALLBACK asks the parent on every use; the tree refuses them.
constexpr int I_IMAGECALLBACK = -1;
constexpr int I_CHILDRENCALLBACK = -1;

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};
using TVITEMA = TVITEM;
using TV_ITEM = TVITEM;
using LPTVITEM = TVITEM*;

struct TVINSERTSTRUCT {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEM item;
};
using TVINSERTSTRUCTA = TVINSERTSTRUCT;
using TV_INSERTSTRUCT = TVINSERTSTRUCT;
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;

constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_INSERTITEM = TV_FIRST + 0;
constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
constexpr UINT TVM_EXPAND = TV_FIRST + 2;
constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
constexpr UINT TVM_SETINDENT = TV_FIRST + 7;
constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
constexpr UINT TVM_GETITEM = TV_FIRST + 12;
constexpr UINT TVM_SETITEM = TV_FIRST + 13;
constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
constexpr UINT TVM_HITTEST = TV_FIRST + 17;
constexpr UINT TVM_SORTCHILDREN = TV_FIRST + 19;
constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
constexpr UINT TVM_INSERTITEMA = TVM_INSERTITEM;
constexpr UINT TVM_GETITEMA = TVM_GETITEM;
constexpr UINT TVM_SETITEMA = TVM_SETITEM;

// TVM_EXPAND actions (wParam), also the action of TVN_ITEMEXPANDING and TVN_ITEMEXPANDED.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr UINT TVE_COLLAPSERESET = 0x8000;

// TVM_GETNEXTITEM and TVM_SELECTITEM relations (wParam).
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_DROPHILITE = 0x0008;
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVGN_LASTVISIBLE = 0x000A;

// TVM_SETIMAGELIST and TVM_GETIMAGELIST (wParam).
constexpr WPARAM TVSIL_NORMAL = 0;
constexpr WPARAM TVSIL_STATE = 2;

// TVM_HITTEST: pt in client coordinates in, flags and item out.
struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;

// Tree notifications (WM_NOTIFY codes).
constexpr UINT TVN_FIRST = 0u - 400;
constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;
constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;
constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;
constexpr UINT TVN_BEGINLABELEDIT = TVN_FIRST - 10;
constexpr UINT TVN_ENDLABELEDIT = TVN_FIRST - 11;
constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;
constexpr UINT TVN_SELCHANGINGA = TVN_SELCHANGING;
constexpr UINT TVN_SELCHANGEDA = TVN_SELCHANGED;
constexpr UINT TVN_ITEMEXPANDINGA = TVN_ITEMEXPANDING;
constexpr UINT TVN_ITEMEXPANDEDA = TVN_ITEMEXPANDED;
constexpr UINT TVN_DELETEITEMA = TVN_DELETEITEM;
constexpr UINT TVN_BEGINLABELEDITA = TVN_BEGINLABELEDIT;
constexpr UINT TVN_ENDLABELEDITA = TVN_ENDLABELEDIT;

// How a selection changed (NMTREEVIEW.action of TVN_SELCHANGING and TVN_SELCHANGED).
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

// TVN_SELCHANGING/ED (itemOld, itemNew), TVN_ITEMEXPANDING/ED (itemNew), TVN_DELETEITEM
// (itemOld): the items' handle, state and lParam.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using NMTREEVIEWA = NMTREEVIEW;
using NM_TREEVIEW = NMTREEVIEW;
using LPNMTREEVIEW = NMTREEVIEW*;

// TVN_KEYDOWN.
struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
using TV_KEYDOWN = NMTVKEYDOWN;
using LPNMTVKEYDOWN = NMTVKEYDOWN*;

// TVN_BEGINLABELEDIT (a non-zero answer refuses the edit) and TVN_ENDLABELEDIT (pszText the
// new text, null when the edit was cancelled; a non-zero answer keeps the new text).
struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};
using NMTVDISPINFOA = NMTVDISPINFO;
using TV_DISPINFO = NMTVDISPINFO;
using LPNMTVDISPINFO = NMTVDISPINFO*;

// ---------------------------------------------------------------------------------------------
// Tab control: a row of tabs, one selected. A click on another tab asks the parent with
// TCN_SELCHANGING (a non-zero answer keeps the selection), selects it, then tells the parent
// with TCN_SELCHANGE; TCM_SETCURSEL selects without notifying.

constexpr const char* WC_TABCONTROL = "SysTabControl32";

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;  // -1 without tabs
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;  // answers the previous selection, -1 when refused
constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7; // wParam the index, lParam TCITEMA*; answers the index or -1

constexpr UINT TCN_FIRST = 0u - 550;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

struct TCITEMA {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
