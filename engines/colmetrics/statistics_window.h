#pragma once
// The column statistics window: a read-only table of the statistics of every column of a
// worksheet, one row a shown statistic (in the order of their positions) and one column a
// worksheet column. Values show as the worksheet shows its cells (numbers by the window's
// number format, by default their significant digits), in a shorter form of the same value or
// the fill mark where a cell is too narrow; a column of dates shows its mean, median, extremes
// and quartiles as dates, its spreads in days. It reads the worksheet's sheet whenever the sheet has changed,
// so it keeps up with every edit; it answers the worksheet view's requests (settings, the callback record,
// Copy, Print), and asks the program to close it (the callback's close request) when the
// worksheet window has gone.

#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/win/winapi.h"

#include <functional>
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
// numbers (and titles), then a line per shown statistic, cells separated by tabs, each value
// whole. Empty for a window that is none.
std::string StatisticsText(HWND window);

// The rows of shown statistics as the window draws them in cells of `room` pixels, widthOf
// measuring texts: the statistic's name, then its value in each column. Empty for a window
// that is none.
std::vector<std::vector<std::string>> StatisticsCells(HWND window, int room,
                                                      const std::function<int(const std::string&)>& widthOf);

} // namespace colmetrics
