#pragma once
// A pop-up menu the user chooses one command from, and TrackPopupMenu, which shows a menu of
// the window system (an HMENU) this way. Qt-free.

#include "platform/win/winapi.h"

#include <string>
#include <vector>

// TrackPopupMenu flags. The menu shows with its top-left corner at the point; the alignment
// and button flags are accepted and change nothing.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;  // no WM_INITMENUPOPUP, WM_MENUSELECT or WM_COMMAND
constexpr UINT TPM_RETURNCMD = 0x0100; // answer the id chosen instead of posting WM_COMMAND

// Shows a pop-up menu at a screen point for its owner window: the owner gets WM_INITMENUPOPUP
// for the menu and then for each pop-up it holds (so its state updates and edits show), the
// question goes to the provider (scripted in tests), the owner gets WM_MENUSELECT with flags
// 0xFFFF when the menu closes, and the choice is posted to it as WM_COMMAND (id, code 0).
// Answers nonzero when the menu was shown (chosen or not), 0 for a stale menu or owner; with
// TPM_RETURNCMD the id chosen (0 for none) and nothing is posted.
int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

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
