#pragma once
// The worksheet's column-picking analyses: their commands and the engine messages of the
// t-test run.

#include "platform/win/wintypes.h"

inline constexpr UINT ID_STATISTICS_TTEST = 32812;
inline constexpr UINT ID_STATISTICS_PAIRED_TTEST = 32813;
inline constexpr UINT ID_STATISTICS_HISTOGRAM = 32933;
inline constexpr UINT ID_TRANSFORMS_INTERPOLATE_MESH = 32819;
inline constexpr UINT ID_TRANSFORMS_NORMALIZE_TERNARY = 32937;

// The t-test engine's start and end failures (text and caption).
inline constexpr char kTTestInitFailure[] = "Cant init ttest";
inline constexpr char kTTestShutdownFailure[] = "Cant shutdown ttest";
