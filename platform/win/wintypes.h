#pragma once
// The basic types and word macros of the window system the program was written for.
// Qt-free; every header of the platform layer builds on this one.
//
// WPARAM, LPARAM and LRESULT are 64-bit so that pointers travel in them. Handles are
// opaque pointer types whose value is a 32-bit number handed out by the platform; a
// handle is never reused within a run, so a stale one is detected.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define WINAPI
#define CALLBACK
#define APIENTRY

#define DECLARE_PLATFORM_HANDLE(name)                                                                        \
    struct name##__;                                                                                         \
    using name = name##__*
DECLARE_PLATFORM_HANDLE(HWND);
DECLARE_PLATFORM_HANDLE(HMENU);
DECLARE_PLATFORM_HANDLE(HACCEL);
DECLARE_PLATFORM_HANDLE(HINSTANCE);
DECLARE_PLATFORM_HANDLE(HDC);
DECLARE_PLATFORM_HANDLE(HGDIOBJ);
DECLARE_PLATFORM_HANDLE(HBITMAP);
DECLARE_PLATFORM_HANDLE(HBRUSH);
DECLARE_PLATFORM_HANDLE(HPEN);
DECLARE_PLATFORM_HANDLE(HFONT);
DECLARE_PLATFORM_HANDLE(HICON);
DECLARE_PLATFORM_HANDLE(HCURSOR);
DECLARE_PLATFORM_HANDLE(HKEY);
DECLARE_PLATFORM_HANDLE(HGLOBAL);
DECLARE_PLATFORM_HANDLE(HMETAFILE);
DECLARE_PLATFORM_HANDLE(HDROP);
DECLARE_PLATFORM_HANDLE(HHOOK);
#undef DECLARE_PLATFORM_HANDLE
using HMODULE = HINSTANCE;
using HLOCAL = HGLOBAL;

// The number behind a handle and the handle of a number.
template <typename H>
constexpr DWORD HandleNumber(H handle) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(handle));
}
template <typename H>
inline H HandleFromNumber(DWORD number) {
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(number));
}

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPSIZE = SIZE*;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};
using LPMSG = MSG*;

// 100-nanosecond intervals since 1 January 1601 (UTC), split into two 32-bit halves.
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};
using LPFILETIME = FILETIME*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Word and byte packing. MAKELONG is a signed 32-bit value and MAKELPARAM and MAKELRESULT
// sign-extend it, as a 32-bit LPARAM was, so -1 keeps its meaning; MAKEWPARAM stays unsigned.
constexpr WORD LOWORD(std::uint64_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uint64_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(std::uint64_t v) {
    return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(std::uint64_t v) {
    return static_cast<BYTE>((v >> 8) & 0xFF);
}
constexpr WORD MAKEWORD(unsigned lo, unsigned hi) {
    return static_cast<WORD>((lo & 0xFF) | ((hi & 0xFF) << 8));
}
constexpr LONG MAKELONG(unsigned lo, unsigned hi) {
    return static_cast<LONG>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16));
}
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
constexpr LRESULT MAKELRESULT(unsigned lo, unsigned hi) {
    return static_cast<LRESULT>(MAKELONG(lo, hi));
}
constexpr int GET_X_LPARAM(LPARAM lp) {
    return static_cast<SHORT>(LOWORD(static_cast<std::uint64_t>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<SHORT>(HIWORD(static_cast<std::uint64_t>(lp)));
}

// Colours are 0x00BBGGRR.
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
