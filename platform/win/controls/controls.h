#pragma once
// The system window classes over Qt widgets. Each control's procedure implements its
// messages on its widget and notifies its parent as the system's controls do: user actions
// notify, settings made by code do not (except EN_CHANGE after WM_SETTEXT).
// Internal to platform/win.

#include "platform/win/window.h"

namespace win {

// The "EDIT" class: QLineEdit, or QPlainTextEdit with ES_MULTILINE.
WindowClass EditClass();

} // namespace win
