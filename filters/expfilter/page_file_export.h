#pragma once
// The program's own graph page file written in two steps: the page's data worksheet first
// (a new file), then the page itself added to it.

#include "platform/win/wintypes.h"

#include <string>

namespace expfilter {

// The sheet as the file's worksheet stream, in a new file at the path: an empty text, or
// what went wrong.
std::string WritePageFileData(HINSTANCE instance, HWND worksheet, WORD sheet, const char* path);
// The page window's page as the file's page storage.
std::string WritePageFilePage(HWND page, const char* path);

} // namespace expfilter
