#pragma once
// Template and controls of the Text Properties dialog (resources/cvd32/dialogs_page_engines.rc).

#include "platform/win/wintypes.h"

namespace textdlg {

inline constexpr UINT kTextDialog = 3701;

inline constexpr int kTextEdit = 3711;
inline constexpr int kFaceEdit = 3712;
inline constexpr int kSizeEdit = 3713; // points
inline constexpr int kBoldCheck = 3714;
inline constexpr int kItalicCheck = 3715;
inline constexpr int kUnderlineCheck = 3716;
inline constexpr int kAlignLeftRadio = 3717; // then centre and right
inline constexpr int kAlignCentreRadio = 3718;
inline constexpr int kAlignRightRadio = 3719;
inline constexpr int kRotationEdit = 3720; // degrees anticlockwise
inline constexpr int kColourButton = 3721;

} // namespace textdlg
