#pragma once
// The Align dialog for a page's selected objects (see grafprop_api.h).

#include "platform/win/wintypes.h"

namespace grafprop {

BOOL AlignObjects(HWND pageWindow);

} // namespace grafprop
