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
inline constexpr char kReadWorkbookStream[] = "_ReadWorkbookStream";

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
// Draws the file's page into the page window: 0 on success, anything else when the module
// refused the file and told the user why.
using ImportPageFn = int(HINSTANCE instance, HWND owner, HWND page, HWND worksheet, WORD value, LPCSTR path,
                         LPCSTR profilePath, DWORD flags, DWORD helpContext);

// The answers of ReadWorkbookStream.
enum WorkbookStreamResult : int {
    kWorkbookStreamRead = 0,       // the sheet holds every cell of the first worksheet
    kWorkbookStreamCut = 1,        // it holds those within the sheet's limits; the rest was left out
    kWorkbookStreamUnreadable = 2, // the stream cannot be read: damaged, or a form the reader does not know
    kWorkbookStreamNotTaken =
        3, // no cell was written: the sheet refused them or no temporary file could be made
};
// Reads the first worksheet of a workbook's record stream (a spreadsheet's own stream, named
// "Workbook" or "Book", as it lies in a compound file) cell for cell into the worksheet
// engine's sheet: its cell A1 into row 0 of column 0, and no row taken for titles. Shows no
// message: the caller tells the user what the answer means.
using ReadWorkbookStreamFn = int(LPCSTR streamName, const void* bytes, DWORD size, WORD sheet);

} // namespace importfilter
