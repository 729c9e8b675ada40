#pragma once
// What the system's class registration says about OLE servers: whether Excel is installed as
// one, and where a registered server's program lies; and the link suffix with which the
// sibling statistics program hands a worksheet back ("-HDW:" and a worksheet handle).

#include "platform/classlib/string.h"
#include "platform/win/wintypes.h"

#include <functional>
#include <optional>
#include <string>

// Program identifiers of Excel's worksheets.
inline constexpr const char* kExcel95ProgID = "Excel.Sheet.5";
inline constexpr const char* kExcel97ProgID = "Excel.Sheet.8";
// What the sibling program's command line carries before a worksheet handle.
inline constexpr const char* kLinkSuffix = "-HDW:";

// TRUE when the identifier names a registered class.
BOOL IsProgIDRegistered(LPCSTR lpszProgID);
BOOL IsExcel95Registered();
BOOL IsExcel97Registered();
BOOL IsExcelRegistered();

// The default value of a key under HKEY_CLASSES_ROOT when the key exists and the value with
// its terminator fits in nMaxBytes; nothing otherwise.
using ClassesRootReader = std::function<std::optional<std::string>(const std::string& key, int nMaxBytes)>;
std::optional<std::string> ReadClassesRootDefault(const std::string& key, int nMaxBytes);

// The program of a registered server: 1 with its path in strPath, or 0. An identifier with a
// current version ("CurVer") is resolved through that version only, for at most six hops;
// then the program of its "shell\open\command" (a quoted path whole, else the text before the
// first blank), else its "protocol\StdFileEditing\server". A class-library exception on the
// way gives 0. The reader is the registry's unless a caller gives another.
int FindServerExecutable(LPCSTR lpszProgID, CString& strPath,
                         const ClassesRootReader& read = ReadClassesRootDefault);

// The worksheet handle a path's link suffix names: the number after "-HDW:" (blanks before
// it allowed, anything after its digits ignored); 0, which names no sheet, without a suffix,
// without digits, or for a number outside the handles 1-0xFFFE (cutting it to 16 bits would
// name another sheet).
WORD GetLinkedWorksheetHandle(LPCSTR lpszPathName);
