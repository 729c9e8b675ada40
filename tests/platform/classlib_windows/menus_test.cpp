// Menus: the HMENU model, menus from resource tables, CMenu, and the projection on Qt's menu
// bars and pop-ups.
#include "platform/classlib/menu.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/popup_menu.h"
#include "platform/win/host.h"
#include "platform/win/resources.h"

#include "test_windows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using classlib_test::Logged;
using classlib_test::LoggingWnd;

// The ids from here to kHelp repeat the numbers in kScript, so a change in one place has to be
// made in the other too.
constexpr UINT kMenuId = 9001;
constexpr UINT kNew = 57600;
constexpr UINT kRecent = 57616;
constexpr UINT kExit = 57665;
constexpr UINT kUndo = 57643;
constexpr UINT kDeletePlot = 32929;
constexpr UINT kHelp = 57670;
// Not in the script: the owner in MenuProjection appends it while a pop-up opens, which shows that
// the pop-up is built after the owner was asked.
constexpr UINT kAdded = 777;
// The answer of the menu calls when there is no such item, or when the item opens a pop-up and has
// no command: -1 as an unsigned number.
constexpr UINT kNoItem = 0xFFFFFFFFu;

// A raw string, so the \t reaches the resource parser as two characters and is turned into a tab
// there. Tests rely on the positions as well as the ids: three items on the bar and four in File,
// the separator included.
constexpr const char* kScript = R"(
9001 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New\tCtrl+N", 57600
        MENUITEM SEPARATOR
        POPUP "&Recent"
        BEGIN
            MENUITEM "One", 57616, CHECKED
        END
        MENUITEM "E&xit", 57665, GRAYED
    END
    POPUP "&Edit"
    BEGIN
        MENUITEM "&Undo\tCtrl+Z", 57643
        MENUITEM "Delete Plot", 32929
    END
    MENUITEM "&Help", 57670, HELP
END
)";

class Menus : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        // Added for each test and taken out again in TearDown, so no test sees the table twice.
        // LoadMenu with a null module finds it under this name.
        win::AddResourceScript("cvd32", "menus_test.rc", kScript);
        classlib_test::RegisterMenuHostClasses();
    }
    void TearDown() override {
        win::RemoveResourceScripts("cvd32");
        testing::Session::TearDown();
    }
};

// Takes a position or a command, depending on the flags. Texts over 63 bytes would be cut, which
// is more than the tests here need.
std::string TextOf(HMENU menu, UINT item, UINT flags) {
    char buffer[64];
    GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return buffer;
}

TEST_F(Menus, EditsByPositionAndByCommandReachIntoPopups) {
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(file, MF_STRING, 100, "New"));
    ASSERT_TRUE(AppendMenu(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(file, MF_STRING, 102, "Exit"));
    // For a pop-up the id parameter carries the menu handle. From here the pop-up belongs to the
    // bar and is destroyed along with it.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));

    // By command, the item is found inside the pop-up and the new one goes before it there.
    ASSERT_TRUE(InsertMenu(bar, 102, MF_BYCOMMAND | MF_STRING, 101, "Open"));
    // A position past the end appends, whereas an unknown command, as in the next line, makes the
    // call fail.
    ASSERT_TRUE(InsertMenu(file, 99, MF_BYPOSITION | MF_STRING, 103, "Last"));
    EXPECT_FALSE(InsertMenu(bar, 555, MF_BYCOMMAND | MF_STRING, 104, "Nowhere"));
    // Three items and two insertions. The one made through the bar's handle went into the pop-up,
    // so the bar still has one item.
    ASSERT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(GetMenuItemCount(bar), 1);
    const std::vector<UINT> ids{GetMenuItemID(file, 0), GetMenuItemID(file, 1), GetMenuItemID(file, 2),
                                GetMenuItemID(file, 3), GetMenuItemID(file, 4)};
    // The separator answers 0, 101 stands right before 102, and 103 is last.
    EXPECT_EQ(ids, (std::vector<UINT>{100, 0, 101, 102, 103}));
    EXPECT_EQ(GetMenuItemID(bar, 0), kNoItem) << "a pop-up item has no command";
    EXPECT_EQ(GetMenuItemID(file, 5), kNoItem);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetSubMenu(file, 0), nullptr);
    // For a pop-up item the high byte of the low word holds the number of items, here 5, and the
    // low byte the flags.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (5u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);

    // States answer what they were.
    EXPECT_EQ(EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    // Gives the state before the call: the line above grayed the item, so enabling it answers
    // MF_GRAYED.
    EXPECT_EQ(EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    // Position 3 is the item with command 102, since 101 was inserted before it. The next line
    // looks it up by command.
    EXPECT_EQ(EnableMenuItem(file, 3, MF_BYPOSITION | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(file, 102, MF_BYCOMMAND), MF_DISABLED | MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(file, 999, MF_BYCOMMAND), kNoItem);
    EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(file, 100, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);

    // A replaced item keeps its place.
    ASSERT_TRUE(ModifyMenu(bar, 101, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 111, "Open Again"));
    EXPECT_EQ(GetMenuItemID(file, 2), 111u);
    EXPECT_EQ(TextOf(file, 2, MF_BYPOSITION), "Open Again");
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_GRAYED);

    // No menu may hold itself; bitmaps and owner-drawn items are not made.
    EXPECT_FALSE(AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "Loop"));
    // The pop-up directly inside itself. The line above tries the longer way round, as the bar
    // already holds the pop-up.
    EXPECT_FALSE(AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "Self"));
    EXPECT_FALSE(AppendMenu(file, MF_OWNERDRAW, 120, nullptr));

    // RemoveMenu keeps the pop-up, DeleteMenu destroys it.
    ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(bar), 0);
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    // The pop-up was put back under the bar in the line before, so that both calls are tried on
    // the same menu.
    ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(file));

    ASSERT_TRUE(DestroyMenu(bar));
    // The handle is stale now. Each call has to notice that and answer with its failure value:
    // FALSE, or -1 for the count.
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_FALSE(AppendMenu(bar, MF_STRING, 1, "stale"));
}

TEST_F(Menus, RadioItemsAndTexts) {
    const HMENU menu = CreatePopupMenu();
    // Ids 10 to 13 stand at positions 0 to 3, so the same items can be addressed both ways.
    for (UINT id : {10u, 11u, 12u, 13u})
        AppendMenu(menu, MF_STRING, id, "Item");
    ASSERT_TRUE(CheckMenuRadioItem(menu, 10, 12, 11, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), MF_CHECKED | MFT_RADIOCHECK);
    // Position 2 is id 12. Checking it clears id 11, which lies within the range from 0 to 2.
    ASSERT_TRUE(CheckMenuRadioItem(menu, 0, 2, 2, MF_BYPOSITION));
    EXPECT_FALSE(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(CheckMenuRadioItem(menu, 10, 11, 13, MF_BYCOMMAND))
        << "the item to check is outside the range";

    // Texts are UTF-8, cut on a character boundary.
    ASSERT_TRUE(ModifyMenu(menu, 13, MF_BYCOMMAND | MF_STRING, 13,
                           "\xC3\x9C"
                           "ber\tF5"));
    // Without a buffer the call answers the length in bytes: two for the first letter, three for
    // "ber", one for the tab and two for "F5", 8 in all.
    EXPECT_EQ(GetMenuString(menu, 13, nullptr, 0, MF_BYCOMMAND), 8);
    char small[2] = {'x', 'x'};
    // Two bytes leave one for text beside the terminator, but the first letter takes two, so
    // nothing is copied. The array is filled with x to show that the terminator is written all the
    // same.
    EXPECT_EQ(GetMenuString(menu, 13, small, sizeof small, MF_BYCOMMAND), 0);
    EXPECT_EQ(small[0], '\0');
    char enough[4];
    // Four bytes leave three for text: the two-byte letter and the "b".
    EXPECT_EQ(GetMenuString(menu, 13, enough, sizeof enough, MF_BYCOMMAND), 3);
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_STREQ(enough, "\xC3\x9C"
                         "b");
    EXPECT_EQ(GetMenuString(menu, 99, enough, sizeof enough, MF_BYCOMMAND), 0);
    DestroyMenu(menu);
}

TEST_F(Menus, LoadFromTheResourceTable) {
    const HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(kMenuId));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(TextOf(menu, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_HELP);
    EXPECT_EQ(GetMenuItemID(menu, 2), kHelp);
    const HMENU file = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(TextOf(menu, kNew, MF_BYCOMMAND), "&New\tCtrl+N");
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
    // Found from the bar although it lies two levels down, in Recent inside File.
    EXPECT_EQ(GetMenuState(menu, kRecent, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, kExit, MF_BYCOMMAND), MF_GRAYED);
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(file)) << "pop-ups go with their menu";

    // A number sign followed by digits names the same resource as the integer form.
    const HMENU named = LoadMenu(nullptr, "#9001");
    EXPECT_NE(named, nullptr);
    DestroyMenu(named);
    // Cleared first, so that the error read below can only come from the LoadMenu that fails.
    SetLastError(0);
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(9002)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(Menus, CMenuOwnsItsMenuAndStandsInForOthers) {
    HMENU loaded = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenuId));
        // Kept outside the scope, to ask after the menu once the object is gone.
        loaded = menu.m_hMenu;
        EXPECT_EQ(CMenu::FromHandle(loaded), &menu);
        // The object already holds a menu. A second load is refused, since it would lose the
        // handle of the first.
        EXPECT_FALSE(menu.LoadMenu(kMenuId)) << "one menu per object";
        CMenu* edit = menu.GetSubMenu(1);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(menu.GetSubMenu(1), edit) << "one stand-in per menu";
        // The object for the submenu is a temporary one. Only a CMenu that was attached to its
        // handle, like menu above, is in the permanent map.
        EXPECT_EQ(CMenu::FromHandlePermanent(edit->m_hMenu), nullptr);
        EXPECT_EQ(edit->GetMenuItemCount(), 2u);
        CString text;
        // Five characters for "&Undo", one for the tab and six for "Ctrl+Z".
        EXPECT_EQ(edit->GetMenuString(0, text, MF_BYPOSITION), 12);
        EXPECT_EQ(text, "&Undo\tCtrl+Z");
        // The stand-in dies with its menu (ASan would see a use after it).
        EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION));
        // Two of the three items are left. The edit pointer must not be used after the deletion
        // above.
        EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    }
    EXPECT_FALSE(IsMenu(loaded)) << "the object destroyed its menu";

    CMenu kept;
    ASSERT_TRUE(kept.CreatePopupMenu());
    // Detach gives up ownership: the destructor of kept no longer destroys the menu, so the test
    // has to.
    const HMENU detached = kept.Detach();
    EXPECT_EQ(kept.m_hMenu, nullptr);
    EXPECT_TRUE(IsMenu(detached));
    DestroyMenu(detached);
}

TEST_F(Menus, AWindowsMenuGoesWithTheWindow) {
    const HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(kMenuId));
    // A top-level window's menu parameter is its menu bar.
    const HWND top = CreateWindowEx(0, classlib_test::kMainWindowClass, "top", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                    100, nullptr, menu, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(GetMenu(top), menu);
    testing::RecordingWnd child(testing::RecordingWnd::Options().Style(WS_CHILD).Parent(top).Id(4));
    EXPECT_FALSE(SetMenu(child.hwnd(), menu)) << "a child window has no menu";
    EXPECT_EQ(GetMenu(child.hwnd()), nullptr);
    DestroyWindow(top);
    EXPECT_FALSE(IsMenu(menu));

    // A menu taken off first survives.
    const HMENU kept = LoadMenu(nullptr, MAKEINTRESOURCE(kMenuId));
    const HWND other = CreateWindowEx(0, classlib_test::kMainWindowClass, "other", WS_OVERLAPPEDWINDOW, 0, 0,
                                      200, 100, nullptr, kept, nullptr, nullptr);
    // Taking the menu off doesn't destroy it. Ownership returns to the caller, who has to call
    // DestroyMenu.
    ASSERT_TRUE(SetMenu(other, nullptr));
    EXPECT_EQ(GetMenu(other), nullptr);
    DestroyWindow(other);
    EXPECT_TRUE(IsMenu(kept));
    DestroyMenu(kept);
}

// Separators have no text of their own, so they show as "-" and a comparison of the list also
// checks where they stand.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Compares the whole text, including any tab and key name after it. Answers null if nothing
// matches, and the callers use the result unchecked, so the text must be in the menu.
QAction* Find(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The projection, for each kind of host that offers a menu bar.
class MenuProjection : public Menus, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Menus::SetUp();
        // The parameter is the name of the window class, which decides the kind of host.
        ASSERT_TRUE(owner.CreateTopLevel(GetParam()));
        owner.handler = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // The owner edits the pop-up as it opens, as frames do.
            if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == GetSubMenu(menu, 1) &&
                GetMenuState(menu, kAdded, MF_BYCOMMAND) == kNoItem) {
                // The condition above holds only while kAdded is not in the menu, so opening the
                // pop-up a second time adds nothing. The empty result lets the message take its
                // normal course.
                EnableMenuItem(menu, kUndo, MF_BYCOMMAND | MF_GRAYED);
                AppendMenu(GetSubMenu(menu, 1), MF_STRING, kAdded, "Added");
            }
            return std::nullopt;
        };
        menu = LoadMenu(nullptr, MAKEINTRESOURCE(kMenuId));
        // From here the window owns the menu, so TearDown destroys just the window.
        ASSERT_TRUE(SetMenu(owner.m_hWnd, menu));
        bar = win::WindowHost(owner.m_hWnd)->MenuBar();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        owner.DestroyWindow();
        Menus::TearDown();
    }

    LoggingWnd owner;
    HMENU menu = nullptr;
    QMenuBar* bar = nullptr;
};

TEST_P(MenuProjection, TheBarShowsTheMenuAndFollowsItsChanges) {
    EXPECT_EQ(Texts(bar->actions()), (QStringList{"&File", "&Edit", "&Help"}));
    EXPECT_TRUE(bar->actions()[0]->menu());
    EXPECT_FALSE(bar->actions()[2]->menu()) << "a command on the bar itself";

    const HMENU view = CreatePopupMenu();
    AppendMenu(view, MF_STRING, 500, "Zoom");
    // Goes in at position 2 and pushes Help to 3, which is the index triggered further down.
    ASSERT_TRUE(InsertMenu(menu, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View"));
    EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
    // Read without a pump in between: the Qt bar has to follow the model at once.
    EXPECT_EQ(Texts(bar->actions()), (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_FALSE(bar->actions()[0]->isEnabled());

    // Choosing a command on the bar posts it to the owner.
    owner.log.clear();
    bar->actions()[3]->trigger();
    EXPECT_EQ(owner.count(WM_COMMAND), 0u) << "posted, not sent";
    testing::pump();
    const std::vector<Logged> commands = owner.of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The high word is 0 for a choice from a menu, and lParam is 0 because no control sent the
    // command.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kHelp, 0));
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_TRUE(commands[0].posted);
}

TEST_P(MenuProjection, PopupsAreRebuiltWhenTheyOpenAfterTheOwnerHadItsSay) {
    QMenu* edit = bar->actions()[1]->menu();
    ASSERT_NE(edit, nullptr);
    const HMENU editMenu = GetSubMenu(menu, 1);
    owner.log.clear();
    edit->popup(QPoint(0, 0));

    const std::vector<Logged> init = owner.of(WM_INITMENUPOPUP);
    // The message is sent while the pop-up opens, not posted, so it is in the log without a pump.
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(editMenu));
    EXPECT_EQ(LOWORD(init[0].lParam), 1) << "the pop-up's position in the bar";
    EXPECT_EQ(HIWORD(init[0].lParam), 0);
    // "Added" exists only because the handler appended it during that message, so its presence
    // shows that the actions were built after the owner had answered.
    ASSERT_EQ(Texts(edit->actions()), (QStringList{"&Undo\tCtrl+Z", "Delete Plot", "Added"}));
    EXPECT_FALSE(edit->actions()[0]->isEnabled()) << "the owner's change shows";
    for (QAction* action : edit->actions())
        EXPECT_TRUE(action->shortcut().isEmpty()) << "no Qt shortcuts: keys are translated before dispatch";

    // Hovering tells the owner which item; choosing posts the command; closing says so.
    owner.log.clear();
    Find(edit, "Delete Plot")->hover();
    const std::vector<Logged> select = owner.of(WM_MENUSELECT);
    ASSERT_EQ(select.size(), 1u);
    // For a command item the low word is the command id. The high word holds the flags and lParam
    // the menu the item is in.
    EXPECT_EQ(LOWORD(select[0].wParam), kDeletePlot);
    EXPECT_TRUE(HIWORD(select[0].wParam) & MF_HILITE);
    EXPECT_EQ(select[0].lParam, reinterpret_cast<LPARAM>(editMenu));
    EXPECT_FALSE(select[0].posted);

    owner.log.clear();
    edit->hide();
    const std::vector<Logged> closed = owner.of(WM_MENUSELECT);
    ASSERT_EQ(closed.size(), 1u);
    // All flag bits set together with a null menu is how Windows says that the menu was closed.
    EXPECT_EQ(HIWORD(closed[0].wParam), 0xFFFF);
    EXPECT_EQ(closed[0].lParam, 0);

    // The command is triggered after the pop-up was hidden, so its actions have to outlive the
    // closing.
    Find(edit, "Added")->trigger();
    testing::pump();
    const std::vector<Logged> commands = owner.of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kAdded, 0));
    EXPECT_TRUE(commands[0].posted);

    // Opening again rebuilds from the model again.
    DeleteMenu(menu, kDeletePlot, MF_BYCOMMAND);
    edit->popup(QPoint(0, 0));
    // The deleted item is gone from the Qt menu too, and "Added" appears once, thanks to the check
    // in the owner's handler.
    EXPECT_EQ(Texts(edit->actions()), (QStringList{"&Undo\tCtrl+Z", "Added"}));
    edit->hide();
}

TEST_P(MenuProjection, NestedPopupsOpenWithTheirOwnIndex) {
    QMenu* file = bar->actions()[0]->menu();
    file->popup(QPoint(0, 0));
    EXPECT_EQ(Texts(file->actions()), (QStringList{"&New\tCtrl+N", "-", "&Recent", "E&xit"}));
    EXPECT_FALSE(file->actions()[3]->isEnabled());
    QMenu* recent = file->actions()[2]->menu();
    ASSERT_NE(recent, nullptr);
    // Drops the message for File itself, so that only the one for the nested pop-up is counted.
    owner.log.clear();
    recent->popup(QPoint(0, 0));
    const std::vector<Logged> init = owner.of(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(GetSubMenu(GetSubMenu(menu, 0), 2)));
    // The index counts the separator: New is 0, the separator 1 and Recent 2. It is the position
    // in File, not on the bar.
    EXPECT_EQ(LOWORD(init[0].lParam), 2);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_TRUE(recent->actions()[0]->isChecked());
    recent->hide();
    file->hide();
}

TEST_P(MenuProjection, TrackedPopupsAskTheUserAndPostTheChoice) {
    const HMENU file = GetSubMenu(menu, 0);
    owner.log.clear();
    // The answer has to be queued before TrackPopupMenu, which asks its question and takes the
    // answer before it returns.
    ui.expectMenuChoice(kRecent);
    EXPECT_TRUE(TrackPopupMenu(file, TPM_RIGHTBUTTON, 120, 80, 0, owner.m_hWnd, nullptr));
    // The owner had its say on the menu and on the pop-up inside it, in that order.
    const std::vector<Logged> init = owner.of(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(file));
    EXPECT_EQ(init[1].wParam, reinterpret_cast<WPARAM>(GetSubMenu(file, 2)));
    EXPECT_EQ(LOWORD(init[1].lParam), 2);
    // The question showed the menu as the model holds it.
    ASSERT_EQ(ui.questions().size(), 1u);
    // std::get throws if the question was of another kind, which fails the test.
    const auto& request = std::get<ui::MenuRequest>(ui.questions()[0].request);
    EXPECT_EQ(request.owner, owner.m_hWnd);
    EXPECT_EQ(request.point.x, 120);
    ASSERT_EQ(request.items.size(), 4u);
    EXPECT_EQ(request.items[0].text, "&New\tCtrl+N");
    EXPECT_EQ(request.items[0].id, kNew);
    EXPECT_EQ(request.items[1].flags, win::kMenuSeparator);
    ASSERT_EQ(request.items[2].submenu.size(), 1u);
    EXPECT_EQ(request.items[2].submenu[0].flags, win::kMenuChecked);
    EXPECT_EQ(request.items[3].flags, win::kMenuGrayed);
    EXPECT_EQ(owner.of(WM_MENUSELECT).back().wParam, MAKEWPARAM(0, 0xFFFF)) << "closing is told";
    // The choice is only posted so far. It arrives with the pump in the next line.
    EXPECT_EQ(owner.count(WM_COMMAND), 0u);
    testing::pump();
    const std::vector<Logged> commands = owner.of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kRecent, 0));
    EXPECT_TRUE(commands[0].posted);

    // Answering the command instead of posting it; a menu closed without a choice.
    owner.log.clear();
    ui.expectMenuChoice(kNew);
    // With TPM_RETURNCMD the result is the chosen command itself, not a success flag, and nothing
    // is posted.
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, owner.m_hWnd, nullptr), static_cast<int>(kNew));
    ui.expectCancel(testing::QuestionKind::MenuChoice);
    CMenu* popup = CMenu::FromHandle(file);
    // Closing without a choice still counts as success. The check after the pump covers this call
    // and the one before: neither may leave a command behind.
    EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner));
    testing::pump();
    EXPECT_EQ(owner.count(WM_COMMAND), 0u);
    EXPECT_FALSE(TrackPopupMenu(file, 0, 0, 0, 0, nullptr, nullptr)) << "no owner";
}

// Every MenuProjection test runs once for each of the two window classes, so both kinds of host
// have to behave alike.
INSTANTIATE_TEST_SUITE_P(Hosts, MenuProjection,
                         ::testing::Values(classlib_test::kMainWindowClass, classlib_test::kBarLayoutClass));

} // namespace
