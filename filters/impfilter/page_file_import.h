#pragma once
// The program's own graph page file read back: its worksheet into a sheet, its page into a
// page window. A file that is not one, or is damaged, is refused and changes nothing.

#include "platform/win/wintypes.h"

#include <string>

namespace impfilter {

// The file is a compound file holding the page file's worksheet stream and page storage.
bool IsPageFile(const char* path);
// The file's worksheet read into the sheet (the worksheet window's parent asks what the
// engine must): an empty text, or what went wrong.
std::string ReadPageFileData(HINSTANCE instance, HWND worksheet, WORD sheet, const char* path);
// The file's page read into the page window's page, drawn from the worksheet window's sheet.
std::string ReadPageFilePage(HWND page, HWND worksheet, const char* path);

} // namespace impfilter
