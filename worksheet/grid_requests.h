#pragma once
// What the program asks of a worksheet engine's grid window through its private message, and
// the handle that asks the engine for its limits.

#include "platform/win/winapi.h"
#include "platform/win/wintypes.h"

namespace grid {

// The grid window's request message: the sub-code in wParam, its argument in lParam.
inline constexpr UINT kRequestMessage = WM_USER + 0x900;

// Sub-codes.
// The largest sheet the window takes: rows - 1 in the high word, columns - 1 in the low word.
inline constexpr WPARAM kMaxExtents = 116;

// Extents assumed when no grid window answers.
inline constexpr int kDefaultMaxRows = 64000;
inline constexpr int kDefaultMaxColumns = 16000;

// The sheet handle with which some entries answer the engine's limits instead.
inline constexpr WORD kLimitsHandle = 0xFFFF;

} // namespace grid
