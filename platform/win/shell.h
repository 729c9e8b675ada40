#pragma once
// Files dropped on a window. Qt-free.
//
// A window that accepts files (DragAcceptFiles) gets WM_DROPFILES when the user drops local
// files on it: wParam an HDROP, which DragQueryFile reads and DragFinish frees. A drop of
// anything but local files is refused.

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

void DragAcceptFiles(HWND hWnd, BOOL accept);
// With index 0xFFFFFFFF: the number of files. Without a buffer: the length of file `index`'s
// path in bytes. Else copies the path (at most size - 1 bytes, cut on a character boundary)
// and answers the bytes copied; 0 for a stale handle or an index past the end.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The point of the drop in the client coordinates of the window; TRUE when it lies in the
// client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);

namespace win {

// A drop of files at a client point, as the platform hands one to WM_DROPFILES.
HDROP CreateDropHandle(std::vector<std::string> files, POINT point, bool inClient = true);

} // namespace win
