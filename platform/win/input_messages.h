#pragma once
// Messages made from input and posted messages: what the input delivery and the message queue
// share.

#include "platform/win/winapi.h"

class QEvent;

namespace win {

// A message for the window, stamped with the time and the last cursor point.
MSG StampedMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Mouse and key events: what reaches the windows as input messages.
bool IsInputEvent(const QEvent* event);

} // namespace win
