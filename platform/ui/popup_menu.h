#pragma once
// A pop-up menu the user chooses one command from (the menus' TrackPopupMenu shows its menu
// through this). Qt-free.

#include "platform/win/winapi.h"

#include <string>
#include <vector>

namespace ui {

// One item. Flags are the menu item flags of resources.h: win::kMenuSeparator (text and id
// unused), win::kMenuPopup (a submenu: id unused), win::kMenuGrayed and win::kMenuDisabled
// (shown, not choosable), win::kMenuChecked. Text may hold "&" before the mnemonic and a tab
// before the shortcut shown at the right.
struct MenuItem {
    UINT id = 0;
    std::string text;
    UINT flags = 0;
    std::vector<MenuItem> submenu;
};

struct MenuRequest {
    HWND owner = nullptr;
    std::vector<MenuItem> items;
    POINT point; // the menu's top-left corner on the screen
};

// Shows the menu at a screen point and answers the id of the item chosen, or 0 when the menu
// was closed without a choice. The owner gets WM_ENTERIDLE (MSGF_MENU) while the menu waits;
// the caller sends WM_INITMENUPOPUP before and delivers the command after.
UINT ChooseMenuItem(HWND owner, const std::vector<MenuItem>& items, POINT point);

// Whether an id is that of an item the user can choose (not grayed, disabled, a separator
// or a submenu), in the items or their submenus.
bool IsChoosableMenuItem(const std::vector<MenuItem>& items, UINT id);

} // namespace ui
