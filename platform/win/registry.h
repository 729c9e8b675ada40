#pragma once
// The registry tree: four roots of keys, each key with sub-keys and values (the default value
// has the empty name). Key and value names compare case-blind (as Qt folds case); sub-keys are
// listed in case-blind alphabetical order. A key with sub-keys cannot be deleted.
//
// The tree is kept in the file "registry.txt" of the configuration folder, a readable text of
// our own ("[ROOT\path]" lines, each followed by its values as @="text", "name"="text",
// "name"=dword:0000002a or "name"=hex(type):01,02), read on first use and again when the file
// changes on disk, and rewritten through a temporary file after every change.
//
// A file that exists but cannot be read leaves the tree empty and every change refused
// (ERROR_ACCESS_DENIED), so it is never overwritten unseen. Lines that do not parse are
// skipped; before such a file is first replaced, its bytes are kept as "registry.txt.bad".

#include "platform/win/last_error.h"
#include "platform/win/sync.h"
#include "platform/win/wallclock.h"
#include "platform/win/wintypes.h"

#include <string>

using LSTATUS = LONG;
using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;
using PLONG = LONG*;

// The roots, as fixed handle values.
inline const HKEY HKEY_CLASSES_ROOT = HandleFromNumber<HKEY>(0x80000000u);
inline const HKEY HKEY_CURRENT_USER = HandleFromNumber<HKEY>(0x80000001u);
inline const HKEY HKEY_LOCAL_MACHINE = HandleFromNumber<HKEY>(0x80000002u);
inline const HKEY HKEY_USERS = HandleFromNumber<HKEY>(0x80000003u);

// Results.

// Access rights (accepted and not enforced: the tree is the user's own).
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Options and dispositions of RegCreateKeyEx.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens the key subKey ("a\b\c"; null or empty: the key itself, as a new handle).
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
// Opens subKey, creating it and any missing key on its path.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);

// The default value of subKey (of the key itself for null or empty) as text. *size is the
// buffer's size in bytes on entry and the size of the text with its terminator on return; a key
// without a default value reads as the empty text. ERROR_MORE_DATA when the buffer is too small
// (nothing copied), ERROR_FILE_NOT_FOUND when the key does not exist. A null buffer asks for the size.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, PLONG size);
// Sets the default value of subKey (created when missing) to the text; type must be REG_SZ.
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size);

// A named value (null or empty name: the default value). Text values are returned with their
// terminator. ERROR_FILE_NOT_FOUND when there is no such value; ERROR_MORE_DATA with the size
// needed when the buffer is too small.
LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, LPCSTR name);

// Deletes subKey, which must have no sub-keys (ERROR_ACCESS_DENIED otherwise, and for a root).
LONG RegDeleteKey(HKEY key, LPCSTR subKey);

// The index-th sub-key's name; ERROR_NO_MORE_ITEMS past the last, ERROR_MORE_DATA when the
// name and its terminator do not fit in size bytes.
LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size);

// Counts and longest lengths of the key's sub-keys and values, and when it last changed.
// Every output may be null. The key class is always empty.
LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                     LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                     LPFILETIME lastWriteTime);

namespace win {

// The path of the file that holds the tree.
std::string RegistryFilePath();

// Forgets the tree in memory; the next call reads the file again. Open handles stay valid and
// find their keys by path in the tree read.
void ReloadRegistry();

} // namespace win
