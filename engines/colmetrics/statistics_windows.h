#pragma once
// The column statistics windows the engine keeps, each with its layout of the statistics.
// The window-making entry adds a window when it makes one and removes it when the window
// goes; the entries on statistics windows find them here.

#include "engines/colmetrics/statistics.h"
#include "platform/win/wintypes.h"

namespace colmetrics {

// The window's layout; null when the window is no statistics window of this engine.
StatisticsLayout* FindStatisticsWindow(HWND window);
// Makes the window a statistics window with the default layout (kept when it is one already).
StatisticsLayout& AddStatisticsWindow(HWND window);
void RemoveStatisticsWindow(HWND window);

} // namespace colmetrics
