#pragma once
// The program's own graph page file written in two steps, the page's data worksheet first and
// the page second, but to disk at once: the data step makes the file in memory, the page step
// adds the page and writes the whole file beside the target, renamed over it only when whole.
// A failed step leaves the old file as it was.

#include "platform/win/wintypes.h"

#include <string>

namespace expfilter {

// The sheet as the worksheet stream of a new page file for the path, kept for the page step:
// an empty text, or what went wrong.
std::string WritePageFileData(HINSTANCE instance, HWND worksheet, WORD sheet, const char* path);
// The data step made the file for this path, which waits for its page.
bool HasPageFileData(const char* path);
// The page window's page added as the file's page storage and the file written to the path:
// an empty text, or what went wrong. The file made by the data step goes either way.
std::string WritePageFilePage(HWND page, const char* path);

} // namespace expfilter
