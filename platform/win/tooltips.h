#pragma once
// Tool tips of windows that draw their own tools (control bars): what a window tells about
// the tool under a point, and the notification that asks its owner for a tool's text.
// Qt-free.

#include "platform/win/notifications.h"
#include "platform/win/wintypes.h"

#include <cstdint>

// TOOLINFO flags.
constexpr UINT TTF_IDISHWND = 0x0001; // uId is the tool's window, not a command id
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_NOTBUTTON = 0x80000000; // a click there is no button's

struct TOOLINFO {
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr; // the window holding the tool
    UINT_PTR uId = 0;    // the tool's command id, or its window with TTF_IDISHWND
    RECT rect{};         // the tool's rectangle in hwnd's client coordinates
    HINSTANCE hinst = nullptr;
    LPSTR lpszText = nullptr; // the text, or LPSTR_TEXTCALLBACK
    LPARAM lParam = 0;
};
using TOOLINFOA = TOOLINFO;
using LPTOOLINFO = TOOLINFO*;

// WM_NOTIFY codes.
constexpr UINT TTN_FIRST = 0u - 520u;
constexpr UINT TTN_NEEDTEXT = TTN_FIRST - 0;
constexpr UINT TTN_NEEDTEXTA = TTN_NEEDTEXT;

// TTN_NEEDTEXT: the owner answers with lpszText, or with the text in szText.
struct TOOLTIPTEXT {
    NMHDR hdr; // idFrom: the tool's uId
    LPSTR lpszText = nullptr;
    char szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0; // the tool's TOOLINFO flags
    LPARAM lParam = 0;
};
using TOOLTIPTEXTA = TOOLTIPTEXT;
using LPTOOLTIPTEXT = TOOLTIPTEXT*;
