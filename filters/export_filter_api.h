#pragma once
// The entries an export filter module exports by name, and their types. The program loads a
// module for one export, finds these by name and releases it afterwards.

#include "platform/win/wintypes.h"

namespace exportfilter {

inline constexpr char kExportData[] = "_ExportData";
inline constexpr char kExportPage[] = "_ExportPage";

// Writes the block (first and last column and row, 0-based) of the sheet to the path in the
// format the kind names: 0 on success.
using ExportDataFn = WORD(HINSTANCE instance, HWND owner, HWND worksheet, DWORD sheet, DWORD firstColumn,
                          DWORD firstRow, DWORD lastColumn, DWORD lastRow, LPCSTR path, LPCSTR kind,
                          LPCSTR profilePath, DWORD reserved, DWORD helpContext);
using ExportPageFn = WORD(HINSTANCE instance, HWND owner, HWND page, LPCSTR path, LPCSTR kind,
                          LPCSTR profilePath, DWORD reserved, DWORD helpContext);

} // namespace exportfilter
