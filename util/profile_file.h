#pragma once
// The library's profile file: one private profile file that every profile operation of the
// library reads and writes. Until SetProfileFile names one it is WIN.INI in the configuration
// folder (the folder GetWindowsDirectory answers).
//
// File names follow the profile functions' rules (platform/win/profile.h): "\" and "/" both
// separate folders, a bare name lives in the configuration folder.

#include "platform/win/wintypes.h"

// The longest path SetProfileFile accepts, in bytes.
constexpr int kMaxProfilePath = 143;

// Called with each key name and the caller's data; a non-zero answer ends the walk.
using ProfileKeyCallback = int (*)(LPCSTR key, LPVOID data);

// Sets the profile file: null chooses WIN.INI in the configuration folder. A path longer than
// kMaxProfilePath bytes is refused with 0 and the current file stays; otherwise 1.
int SetProfileFile(LPCSTR path);
// Copies the current path into the buffer (cut to size - 1 bytes on a character boundary)
// and answers the number of bytes copied; 0 for a null buffer.
int ProfileGetFileName(LPSTR buffer, int size);

// GetPrivateProfileInt, GetPrivateProfileString and WritePrivateProfileString on the current
// file; a null default reads as the empty text.
UINT ProfileGetInt(LPCSTR section, LPCSTR key, int defaultValue);
DWORD ProfileGetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
BOOL ProfileSetString(LPCSTR section, LPCSTR key, LPCSTR value);
// Writes the value as decimal text: signed when isSigned is non-zero, else its bits read as
// an unsigned number.
BOOL ProfileSetInt(LPCSTR section, LPCSTR key, int value, int isSigned);

// Calls the callback with each key of the section, in file order, until a call answers
// non-zero; answers that value, or 0 when the section is empty or absent or every call
// answered 0.
int ProfileEnumKeys(LPCSTR section, ProfileKeyCallback callback, LPVOID data);
