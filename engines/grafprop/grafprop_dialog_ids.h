#pragma once
// Templates and controls of the graph property pages (resources/cvd32/dialogs_page_engines.rc).

#include "platform/win/wintypes.h"

namespace grafprop {

inline constexpr UINT kGraphDialog = 3501;
inline constexpr UINT kAxisScaleDialog = 3502;
inline constexpr UINT kSymbolDialog = 3503;
inline constexpr UINT kAlignDialog = 3504;
inline constexpr UINT kRegressionDialog = 3505;

inline constexpr int kGraphNameEdit = 3511;
inline constexpr int kAxisFromEdit = 3512;
inline constexpr int kAxisToEdit = 3513;
inline constexpr int kAxisAutomaticCheck = 3514; // the automatic scale mode
inline constexpr int kAxisStepEdit = 3515;       // the major tick step, 0 for automatic
inline constexpr int kSymbolTypeCombo = 3516;
inline constexpr int kSymbolColourButton = 3517;
// Align: two groups of four radio buttons, each starting with "do not move".
inline constexpr int kAlignHorizontalFirst = 3520; // none, left edges, centres, right edges
inline constexpr int kAlignVerticalFirst = 3524;   // none, top edges, middles, bottom edges

inline constexpr int kRegressionShowCheck = 3530;
inline constexpr int kRegressionOrderEdit = 3531; // 1 (a straight line) to kHighestOrder
inline constexpr int kConfidenceCheck = 3532;
inline constexpr int kPredictionCheck = 3533;

} // namespace grafprop
