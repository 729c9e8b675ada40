#pragma once
// The transform dialog over a worksheet window, and the run of a transform text over the
// window's sheet that its Run button makes.

#include "platform/win/wintypes.h"

#include <string>
#include <string_view>

namespace xformeval {

// The name of the undoable step a transform makes.
inline constexpr char kTransformStepName[] = "User-Defined Transform";

// Runs the transform text over the sheet of the worksheet window as it is now. On success the
// columns it assigns are written as one undoable step of the window, and the answer is empty;
// otherwise it names the fault (with its line and position for a fault of the text) and the
// sheet is unchanged.
std::string ApplyTransform(HWND worksheet, std::string_view text);

// The dialog, modal to the owner, until the user closes it; the text typed stays for the next
// time in the run. False when the dialog could not be shown.
bool RunTransformDialog(HWND owner, HWND worksheet, DWORD helpContext);

} // namespace xformeval
