/*
 * Lets a test look up a command's state, run it, and read menus as a user would find them.
 * runCommand() goes through commandState() first, so a disabled or unhandled command is not sent;
 * openMenu() has the window update a pop-up and then hands it to menuItems() to read. State is
 * collected by a CCmdUI that writes to a plain record instead of to a menu.
 */
#include "platform/classlib/testing/commands.h"

#include "platform/classlib/menu.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/host.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace testing {
namespace {

class RecordingCmdUI final : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        state.enabled = bOn != FALSE;
        // Tells DoUpdate that an update handler has settled the state, so it does not go on to set
        // it by whether a command handler exists.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { state.check = nCheck; }
    void SetText(LPCSTR lpszText) override { state.text = lpszText ? lpszText : ""; }
    // SetRadio is the base's: SetCheck(1 or 0).

    CommandState state;
};

} // namespace

CommandState commandState(CCmdTarget* target, UINT id) {
    RecordingCmdUI ui;
    ui.m_nID = id;
    AFX_CMDHANDLERINFO info;
    // With an info record passed, OnCmdMsg only looks for a handler and does not call it; the
    // update itself runs in DoUpdate below.
    ui.state.updateRowFound = target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, &info) != FALSE;
    info = AFX_CMDHANDLERINFO{};
    ui.state.commandRowFound = target->OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    ui.DoUpdate(target, TRUE);
    return ui.state;
}

bool runCommand(CCmdTarget* target, UINT id) {
    const CommandState state = commandState(target, id);
    if (!state.enabled || !state.commandRowFound)
        return false;
    if (auto* wnd = dynamic_cast<CWnd*>(target); wnd && IsWindow(wnd->m_hWnd)) {
        SendMessage(wnd->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return true;
    }
    // Without an info record the handler is run.
    return target->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE;
}

std::vector<MenuItemState> menuItems(HMENU menu) {
    std::vector<MenuItemState> items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MenuItemState item;
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        item.separator = (state & MF_SEPARATOR) != 0;
        item.popup = (state & MF_POPUP) != 0;
        item.enabled = !(state & (MF_GRAYED | MF_DISABLED));
        item.checked = (state & MF_CHECKED) != 0 && !item.popup;
        if (!item.separator && !item.popup)
            item.id = ::GetMenuItemID(menu, i);
        // Asks for the length first, then copies: "Cu&t" gives 4, so the buffer has 5 bytes for
        // the terminator and is cut back to 4.
        const int length = ::GetMenuString(menu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            ::GetMenuString(menu, static_cast<UINT>(i), text.data(), length + 1, MF_BYPOSITION)));
        item.text = std::move(text);
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<MenuItemState> openMenu(CWnd* window, const std::string& title) {
    const HMENU bar = window ? ::GetMenu(window->m_hWnd) : nullptr;
    const int count = bar ? ::GetMenuItemCount(bar) : 0;
    for (int i = 0; i < count; ++i) {
        const HMENU popup = ::GetSubMenu(bar, i);
        if (!popup)
            continue;
        char text[256];
        ::GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        // "&Edit" is compared as "Edit".
        std::string plain;
        for (const char* p = text; *p; ++p)
            if (*p != '&')
                plain += *p;
        if (plain != title)
            continue;
        ::SendMessage(window->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                      MAKELPARAM(static_cast<unsigned>(i), FALSE));
        return menuItems(popup);
    }
    ADD_FAILURE() << "the menu bar has no pop-up \"" << title << "\"";
    return {};
}

void idle() {
    if (CWinApp* app = AfxGetApp()) {
        // OnIdle is called with a rising count until it has no more to do; the limit of 100 keeps
        // a handler that always asks for more from hanging the test.
        for (LONG count = 0; count < 100 && app->OnIdle(count); ++count) {
        }
        return;
    }
    AfxIdleUpdate();
}

std::string shownTitle(HWND hWnd) {
    QWidget* widget = win::WindowWidget(hWnd);
    return widget ? widget->window()->windowTitle().toStdString() : std::string();
}

} // namespace testing
