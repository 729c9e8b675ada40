#pragma once
// What a page window tells the view that registered for its notices.

#include "engines/pagewin/attributes_api.h"
#include "platform/win/wintypes.h"

namespace pagewin {

// ---------------------------------------------------------------------------------------
// Notifications to the view. The page window calls the registered entry with
// (window, message word, code, object, packed point or window message); 0 lets the engine
// go on, 1 cancels (or says the view handled it).

using NotifyFn = LRESULT(HWND window, UINT message, UINT code, Handle object, LPARAM detail);

struct NotifyRegistration {
    HWND view = nullptr;
    UINT message = 17; // the message word handed back in each call
    NotifyFn* entry = nullptr;
    LPARAM reserved = 0;
};

enum class Notification : UINT {
    UpdateStart = 0xE0B,
    UpdateProgress = 0xE0C,
    UpdateEnd = 0xE0D,
    DoubleClick = 0xE21,
    Created = 0xE24,
    DragStart = 0xE28,
    DragEnd = 0xE29,
    DeleteRequest = 0xE2A,
    ButtonDown = 0xE32,
    ButtonUp = 0xE33,
    MouseAction1 = 0xE34,
    MouseAction2 = 0xE35,
    MouseAction3 = 0xE36,
    MouseAction4 = 0xE37,
    KeyAction = 0xE38,
    ButtonReleased = 0xE39,
    ToolAction = 0xE3A,
    MouseMove = 0xE3B,
};

} // namespace pagewin
