#pragma once
// Profile (INI) files with the rules of the system the program was written for.
//
// A file is a list of lines. "[name]" starts a section (a line that opens with "[" and has no
// closing "]" names the section by the rest of the line); "key=value" is an entry whose key and
// value are trimmed of blanks and tabs; a line without "=" inside a section is a key without a
// value (it is listed when the keys are enumerated and reads as the empty text); lines that
// start with ";" are comments; lines before the first section belong to no section. Sections
// and keys compare case-blind (as Qt folds case) and the first match wins. Files are UTF-8; a
// line that is not valid UTF-8 is read as Windows-1252. No line is too long and no byte breaks
// the reader.
//
// Writing keeps every other line as it was (order, comments, spelling, line ends), appends a
// new key at the end of its section and a new section at the end of the file, and replaces the
// file through a temporary file beside it, so a crash never leaves a truncated profile. Parsed
// files are cached by path and re-read when their size, time stamps or identity change, so an
// edit from outside the program is seen at the next call.
//
// File names: see win::ResolveProfilePath (a bare name lives in the configuration folder).

#include "platform/win/wintypes.h"

#include <string>
#include <utility>
#include <vector>

// The value of key in section, with one pair of surrounding quotes (" or ') removed, copied
// into the buffer cut to size - 1 bytes on a character boundary; the default (null: the empty
// text, trailing blanks removed) when the key or section is absent. A null key lists the
// section's keys, a null section lists the file's sections, each name zero-terminated and the
// list ended by a second zero; a list that does not fit holds the names that fit whole and the
// result is size - 2. The result is the number of bytes copied without the final terminator.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName);

// The integer the value begins with (blanks, an optional sign, decimal digits; clamped to the
// 32-bit range) returned as UINT, as the system did; the default when the key is absent or its
// value does not begin with a number.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

// Sets key to value in section, creating the section and the file when needed. A null value
// deletes the key, a null key deletes the section (every section of that name). A key or value
// holding a line break, or a key holding "=", is refused. Returns FALSE when the file cannot
// be written; the file then stays as it was.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// The entries of the section as "key=value" texts (values as they stand in the file, trimmed),
// each zero-terminated, the list ended by a second zero; keys without a value appear bare.
// A list that does not fit holds the entries that fit whole and the result is size - 2.
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);

// The same on WIN.INI in the configuration folder.
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
DWORD GetProfileSection(LPCSTR section, LPSTR buffer, DWORD size);

inline DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                      DWORD size, LPCSTR fileName) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, fileName);
}
inline UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    return GetPrivateProfileInt(section, key, defaultValue, fileName);
}
inline BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    return WritePrivateProfileString(section, key, value, fileName);
}
inline DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
    return GetPrivateProfileSection(section, buffer, size, fileName);
}
inline BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WriteProfileString(section, key, value);
}

namespace win {

// Checks the cached copy of a profile file against the disk now (size, time stamps, identity;
// the contents when the file changed within the last seconds) and moves the settings generation
// when it changed. The profile calls do this themselves; caches that read a profile rarely call
// it from time to time to see edits from outside.
void RevalidateProfile(const char* fileName);

// True when the file has a section of that name (an empty one counts).
bool ProfileHasSection(const char* fileName, const char* section);

// Sets several keys of one section in a single write of the file (the rules of
// WritePrivateProfileString for each pair). Returns false when the file cannot be written or a
// name or value is refused; the file then stays as it was.
bool WriteProfileValues(const char* fileName, const char* section,
                        const std::vector<std::pair<std::string, std::string>>& values);

} // namespace win
