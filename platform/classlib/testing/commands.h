#pragma once
// Command states and commands as menus run them, for tests.

#include "platform/classlib/cmdtarget.h"

#include <optional>
#include <string>

namespace testing {

struct CommandState {
    bool enabled = true;
    int check = 0;                   // 0, 1 or 2 as the update set it; radio on is 1
    std::optional<std::string> text; // set only when an update set it
    bool updateRowFound = false;     // an update row along the route
    bool commandRowFound = false;    // a command row along the route
};

// The command's state as a menu item would show it: the update routed through the target
// with a recording CCmdUI, disabled when nothing handles the command.
CommandState commandState(CCmdTarget* target, UINT id);

// Does what choosing a menu item does: the state check, then the command routed (for a
// window, WM_COMMAND with code 0 sent to it, so its window procedure sees it). Answers
// whether the command was enabled and reached a handler.
bool runCommand(CCmdTarget* target, UINT id);

} // namespace testing
