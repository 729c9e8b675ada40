#pragma once
// Plain text to the clipboard, as one CF_TEXT item owned by the window.

#include "platform/win/wintypes.h"

#include <string>

namespace win {

// Empties the clipboard and puts the text on it; false when the clipboard could not be opened
// or the text could not be stored (the clipboard is then left empty).
bool PutClipboardText(HWND owner, const std::string& text);

} // namespace win
