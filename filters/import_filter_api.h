#pragma once
// The entries an import filter module exports by name, and their types. The program loads a
// module for one operation, finds these by name and releases the module afterwards; an entry
// a module does not export is absent.

#include "platform/win/wintypes.h"

namespace importfilter {

inline constexpr char kIsImportableData[] = "_IsImportableData";
inline constexpr char kImportData[] = "_ImportData";
inline constexpr char kIsImportablePage[] = "_IsImportablePage";
inline constexpr char kImportPage[] = "_ImportPage";

// Non-zero when the module reads the file as worksheet data.
using IsImportableDataFn = BOOL(LPCSTR path);
// Reads the file into the worksheet window's sheet from (column, row) on: 0 on success,
// kImportCancelled when the user stopped it (the sheet is as it was), anything else when the
// module refused the file and told the user why.
inline constexpr int kImportCancelled = 2;
using ImportDataFn = int(HINSTANCE instance, HWND owner, HWND worksheet, DWORD column, DWORD row, LPCSTR path,
                         LPCSTR profilePath, DWORD flags, DWORD helpContext);
// Non-zero when the module reads the file as a graph page.
using IsImportablePageFn = BOOL(LPCSTR path);
using ImportPageFn = int(HINSTANCE instance, HWND owner, HWND page, HWND worksheet, WORD value, LPCSTR path,
                         LPCSTR profilePath, DWORD flags, DWORD helpContext);

} // namespace importfilter
