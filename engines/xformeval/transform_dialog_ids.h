#pragma once
// The transform dialog's template and controls (resources/cvd32/dialogs_transform.rc).

#include "platform/win/wintypes.h"

namespace xformeval {

inline constexpr UINT kTransformDialog = 3801;
inline constexpr int kTransformTextEdit = 3802; // the statements
inline constexpr int kTransformRunButton = 3803;
inline constexpr int kTransformStatus = 3804; // what the last run did
inline constexpr int kTransformHelpButton = 3805;

} // namespace xformeval
