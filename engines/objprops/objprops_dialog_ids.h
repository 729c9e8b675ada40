#pragma once
// Templates and controls of the object property dialogs
// (resources/cvd32/dialogs_page_engines.rc).

#include "platform/win/wintypes.h"

namespace objprops {

inline constexpr UINT kLineDialog = 3601;
inline constexpr UINT kFillDialog = 3602;
inline constexpr UINT kSizeDialog = 3603;

inline constexpr int kLineTypeCombo = 3611;
inline constexpr int kLineWidthEdit = 3612; // thousandths of an inch
inline constexpr int kLineColourButton = 3613;
inline constexpr int kFillPatternCombo = 3614;
inline constexpr int kFillColourButton = 3615;
inline constexpr int kLeftEdit = 3616; // thousandths of an inch from the page's centre
inline constexpr int kTopEdit = 3617;
inline constexpr int kRightEdit = 3618;
inline constexpr int kBottomEdit = 3619;
inline constexpr int kLineStartArrowCheck = 3620; // an arrow head where the line starts
inline constexpr int kLineEndArrowCheck = 3621;   // an arrow head where it ends

} // namespace objprops
