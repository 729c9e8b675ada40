#pragma once
// The nested wait cursor: each push shows the hourglass and keeps the cursor it replaced,
// each pop puts back the cursor of the matching push. Pushes nest to any depth; a pop without
// a push does nothing.

#include "platform/win/wintypes.h"

// Shows the wait cursor and keeps the one it replaced; on a system without a mouse it also
// raises the cursor's show count. The two values are ignored. Answers 1.
int PushWaitCursor(WPARAM = 0, LPARAM = 0);
// Undoes the latest push still in effect. Answers 1.
int PopWaitCursor();

// The wait cursor for the time of a scope, also when it is left by an exception.
struct WaitCursorScope {
    WaitCursorScope() { PushWaitCursor(); }
    ~WaitCursorScope() { PopWaitCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};
