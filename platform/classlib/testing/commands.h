#pragma once
// Command states and commands as menus run them, for tests.

#include "platform/classlib/cmdtarget.h"

#include <optional>
#include <string>
#include <vector>

class CWnd;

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

// An item of a menu as the menu shows it.
struct MenuItemState {
    std::string text; // with its "&" and its tab part
    UINT id = 0;      // 0 for separators and pop-ups
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    bool popup = false;
};

// Opens the pop-up of the window's menu bar titled `title` ("Edit"; the "&" of the menu's
// text does not count) as a user does: WM_INITMENUPOPUP to the window, which updates the
// items; then answers the items. The test fails when the bar has no such pop-up.
std::vector<MenuItemState> openMenu(CWnd* window, const std::string& title);
// The items of a menu as they are now.
std::vector<MenuItemState> menuItems(HMENU menu);

// One idle pass of the program's loop: the application's OnIdle (the window layer's idle
// update without an application), after which frame titles, bars and prompts are up to date.
void idle();

// The title the window's top-level widget shows (which may differ from its window text: a
// maximised MDI child shows in its frame's title).
std::string shownTitle(HWND hWnd);

} // namespace testing
