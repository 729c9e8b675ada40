#pragma once
// File attributes as the program reads them. Qt-free.
//
// A regular file this process may write is FILE_ATTRIBUTE_ARCHIVE (0x20), one it may not
// write has FILE_ATTRIBUTE_READONLY too (0x21), a folder is FILE_ATTRIBUTE_DIRECTORY (0x10),
// and a path that names nothing answers INVALID_FILE_ATTRIBUTES. Both "/" and "\" separate
// folders.

#include "platform/win/wintypes.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

DWORD GetFileAttributes(LPCSTR fileName);
