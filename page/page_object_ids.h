#pragma once
// Texts of the page-object wrappers in the program's string table.

#include "platform/win/wintypes.h"

inline constexpr UINT IDS_PLOT_NAME = 464;     // "Plot %d"
inline constexpr UINT IDS_AXIS_X_DATA = 10039; // "X Data"
inline constexpr UINT IDS_AXIS_Y_DATA = 10040; // "Y Data"
inline constexpr UINT IDS_AXIS_Z_DATA = 10041; // "Z Data"
