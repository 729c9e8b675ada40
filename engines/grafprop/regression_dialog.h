#pragma once
// The Regression Lines dialog of a page's current plot (see grafprop_api.h).

#include "platform/win/wintypes.h"

namespace grafprop {

BOOL ShowRegressionLines(HWND view, HWND pageWindow, int variant);

} // namespace grafprop
