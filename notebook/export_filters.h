#pragma once
// The program's side of the export filter modules. The profile's export sections hold one
// entry per file type: description=module,kind,patterns; an empty module names one of the
// program's own earlier notebook formats, a kind the format a module writes.

#include "platform/win/wintypes.h"

#include <string>

// The file dialog's filter text of an export section read whole: for each entry its key, "|",
// the patterns after the second comma up to the first blank, "|"; then one more "|".
std::string BuildExportFilterString(const char* section);
// The key of the index-th entry (from 1) of the section: FALSE when there is none.
BOOL GetFilterEntryKey(const char* section, int index, std::string& key);

HMODULE LoadExportDLL(LPCSTR name);
int FreeExportDLL(HMODULE module);
// The block is cut to the worksheet's used extent; one that starts beyond it exports nothing.
WORD ExportData(HMODULE module, HINSTANCE instance, HWND owner, HWND worksheet, WORD sheet, WORD firstColumn,
                WORD firstRow, WORD lastColumn, WORD lastRow, LPCSTR path, LPCSTR kind, LPCSTR profilePath,
                DWORD reserved, DWORD helpContext);
// The page of a worksheet export in the two earliest program versions, through the module's
// "_ExportPage": 1 after the bad-parameter box for a missing module, instance, owner, page
// window, path or kind, or when the module has no such entry; else the entry's result. The
// kind is the export entry's kind text, as "_ExportData" gets it.
WORD ExportPage(HMODULE module, HINSTANCE instance, HWND owner, HWND worksheet, HWND page, LPCSTR path,
                LPCSTR kind, LPCSTR profilePath, DWORD reserved, DWORD helpContext);
// The version a key of the export sections names: "Corvida 1.0" 0x10000, "Corvida 2.0"
// 0x20000, anything else 0.
DWORD GetVersionFromName(LPCSTR name);
