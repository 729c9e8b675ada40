#pragma once
// Named values of the running process, kept as properties of the desktop window under names
// made of the process id and a key, so two running copies of the program do not see each
// other's values. The one key in use holds the help context of the message box being shown,
// which the frames' help handlers read while a box is up.

#include "platform/win/winapi.h"

#include <cstddef>

// The key of the help context of the message box being shown.
inline constexpr const char* kHelpContextKey = "t";
// A help context that leaves the published one as it is.
constexpr DWORD kHelpContextUnchanged = static_cast<DWORD>(-3);

// Writes the property name of a key ("%08x.%s": the process id as eight lower-case hexadecimal
// digits, a full stop and the key) into a buffer of `size` bytes, cut to fit, and answers the
// desktop window, which holds the properties.
HWND MakeProcessPropertyName(LPSTR buffer, std::size_t size, LPCSTR key);

BOOL SetProcessProperty(HWND hWnd, LPCSTR name, HANDLE value);
HANDLE GetProcessProperty(HWND hWnd, LPCSTR name);

// The help context published now (0 when none).
DWORD GetHelpContextProperty();
// Publishes a help context and answers the one published before.
DWORD SetHelpContextProperty(DWORD value);
// Answers the help context published now and, unless `value` is kHelpContextUnchanged,
// publishes `value`.
DWORD SwapHelpContextProperty(DWORD value);
