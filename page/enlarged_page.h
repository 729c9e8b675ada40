#pragma once
// The enlarged page: the current graph page alone on the whole screen, fitted, in a
// borderless pop-up window of its own class; any key or a left click closes it. The page
// window draws the page into it, and keeps its own zoom and display flags.

#include "platform/win/wintypes.h"

// The window class, registered once at start-up (RegisterEnlargedPageClass).
inline constexpr char kEnlargedPageClass[] = "OV.EnlargedPage";
// The message shown when the window cannot be made.
inline constexpr UINT IDS_FULL_SCREEN_NO_MEMORY = 32012;

// Registers the class: redrawn whole when resized, the arrow cursor, the application
// workspace colour behind.
void RegisterEnlargedPageClass(HINSTANCE hInstance);
// The class's window procedure.
LRESULT CALLBACK EnlargedPageWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the page of the page window on the whole screen; the window, or null (the user is
// told) when it could not be made.
HWND ShowEnlargedPage(HWND hPageWindow);
