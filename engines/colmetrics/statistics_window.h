#pragma once
// The column statistics window: a read-only table of the statistics of every column of a
// worksheet, one row a shown statistic (in the order of their positions) and one column a
// worksheet column. It reads the worksheet's sheet whenever the sheet has changed, so it keeps
// up with every edit; it answers the worksheet view's requests (settings, the callback record,
// Copy, Print), and asks the program to close it (the callback's close request) when the
// worksheet window has gone.

#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/win/winapi.h"

#include <string>
#include <vector>

namespace colmetrics {

inline constexpr char kStatisticsClassName[] = "ColumnStatisticsWindow";

// How often the window looks at its worksheet, in milliseconds.
inline constexpr UINT kStatisticsPollInterval = 250;

// A statistics window over the source worksheet window, a child of parent; null when the
// source is no worksheet window or has a statistics window already.
HWND CreateStatisticsWindow(int, int left, int top, int width, int height, HWND source, HWND parent, DWORD);

// The table the window shows, as Copy puts it on the clipboard: a heading line of the column
// numbers (and titles), then a line per shown statistic, cells separated by tabs. Empty for a
// window that is none.
std::string StatisticsText(HWND window);

} // namespace colmetrics
