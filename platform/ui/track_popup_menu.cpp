// TrackPopupMenu: a menu of the window system shown through the pop-up menu question.
#include "platform/ui/popup_menu.h"

#include <string>
#include <vector>

namespace {

// Reads a whole menu tree into plain items, lets the user choose one and reports the choice to the
// owner window. Each pop-up gets WM_INITMENUPOPUP before its items are read, and the finished list
// goes to ui::ChooseMenuItem(). Every message sent to the owner can run code that destroys the
// menu or the window, so both are tested again between steps.
constexpr int kMaxDepth = 64;
// WM_MENUSELECT's flags when a menu closes.
constexpr unsigned kMenuClosed = 0xFFFF;

std::string TextOf(HMENU menu, int position) {
    const int length = GetMenuString(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // The first call gave the length without the terminator; the buffer has one more byte for it,
    // and the resize drops it again.
    const int copied =
        GetMenuString(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// The items as the question shows them, read after the owner had WM_INITMENUPOPUP for each
// pop-up, so what it changed is what the user sees.
std::vector<ui::MenuItem> ItemsOf(HMENU menu, HWND owner, bool notify, int depth) {
    std::vector<ui::MenuItem> items;
    // The count is asked anew on each pass, because an owner handling WM_INITMENUPOPUP may add or
    // remove items.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        ui::MenuItem item;
        item.text = TextOf(menu, i);
        if (const HMENU popup = GetSubMenu(menu, i)) {
            item.flags = win::kMenuPopup | (state & (win::kMenuGrayed | win::kMenuDisabled));
            // A menu can contain itself, so the depth limit ends the recursion; a pop-up below it
            // is listed with no items.
            if (depth < kMaxDepth) {
                if (notify)
                    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                                MAKELPARAM(static_cast<unsigned>(i), FALSE));
                item.submenu = ItemsOf(popup, owner, notify, depth + 1);
            }
        } else if (state & MF_SEPARATOR) {
            item.flags = win::kMenuSeparator;
        } else {
            item.id = GetMenuItemID(menu, i);
            item.flags = state & (win::kMenuGrayed | win::kMenuDisabled | win::kMenuChecked);
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!IsMenu(menu) || !IsWindow(owner))
        return 0;
    const bool notify = !(flags & TPM_NONOTIFY);
    if (notify)
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    if (!IsMenu(menu) || !IsWindow(owner))
        return 0;
    const std::vector<ui::MenuItem> items = ItemsOf(menu, owner, notify, 0);
    const UINT id = IsWindow(owner) ? ui::ChooseMenuItem(owner, items, POINT{x, y}) : 0;
    if (notify && IsWindow(owner))
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, kMenuClosed), 0);
    // The caller gets the id itself, 0 when nothing was chosen, and no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD)
        return static_cast<int>(id);
    if (id && notify)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return 1;
}
