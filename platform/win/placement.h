#pragma once
// Window placement: a top-level window's show state and its normal (restored) rectangle,
// read and set as one record. Qt-free.

#include "platform/win/wintypes.h"

// WINDOWPLACEMENT flags.
constexpr UINT WPF_SETMINPOSITION = 0x0001;
// A minimised window is restored to maximised.
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0; // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition{}; // screen coordinates of the frame when restored
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;
static_assert(sizeof(WINDOWPLACEMENT) == 44, "the placement record keeps its length");

// Reads the placement. showCmd is SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOWNORMAL (a
// hidden window reads as the state it would show in); flags has WPF_RESTORETOMAXIMIZED when
// a minimised window would come back maximised. FALSE for a stale handle or a wrong length.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* placement);
// Sets the normal rectangle, then shows the window as showCmd says (SW_HIDE keeps it hidden).
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* placement);
