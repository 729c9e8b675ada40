#pragma once
// Templates and controls of the grid window's dialogs (resources/cvd32/dialogs_sheetgrid.rc),
// and the grid window's messages.

#include "platform/win/wintypes.h"

namespace sheetgrid {

inline constexpr UINT kGoToDialog = 3401;
inline constexpr UINT kSortDialog = 3402;
inline constexpr UINT kColumnTitlesDialog = 3403;
inline constexpr UINT kInsertCellsDialog = 3404;
inline constexpr UINT kDeleteCellsDialog = 3405;

inline constexpr int kColumnEdit = 3411; // Go To, Column Titles: the column from 1
inline constexpr int kRowEdit = 3412;    // Go To: the row from 1
inline constexpr int kAscending = 3413;  // Sort: the first of two radio buttons
inline constexpr int kDescending = 3414;
inline constexpr int kTitleEdit = 3415; // Column Titles: the title
// Insert and Delete Cells: the first of four radio buttons (cells down or up, cells right or
// left, entire rows, entire columns).
inline constexpr int kShiftFirst = 3416;

// Messages of the grid window (resources/cvd32/strings_sheetgrid.rc).
inline constexpr UINT kColumnFullMessage = 3420;
inline constexpr UINT kInsertPastLimitsMessage = 3421;
inline constexpr UINT kTitleInUseMessage = 3422;

} // namespace sheetgrid
