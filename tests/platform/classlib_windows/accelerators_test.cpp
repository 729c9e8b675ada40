// Accelerator tables and their translation before dispatch.
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wm_rows.h"
#include "platform/classlib/wnd.h"
#include "platform/win/loop.h"
#include "platform/win/resources.h"

#include "test_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using classlib_test::Logged;
using classlib_test::LoggingWnd;

constexpr UINT kTableId = 9101;
// The script below repeats these command numbers as plain figures, so both must change together.
constexpr WORD kNew = 57600;
constexpr WORD kHelp = 57670;
constexpr WORD kContextHelp = 57669;
constexpr WORD kQuick = 32940;

// VIRTKEY entries match a key with exactly the named modifiers, while the ASCII entry matches a
// typed character. The loading test reads the first two entries by position, so their order
// counts.
constexpr const char* kScript = R"(
9101 ACCELERATORS
BEGIN
    "N", 57600, VIRTKEY, CONTROL
    VK_F1, 57670, VIRTKEY
    VK_F1, 57669, VIRTKEY, SHIFT
    "q", 32940, ASCII
END
)";

class Accelerators : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        // Added before a test loads the table, which it does with a null module handle, and
        // removed again in TearDown.
        win::AddResourceScript("cvd32", "accelerators_test.rc", kScript);
    }
    void TearDown() override {
        win::RemoveResourceScripts("cvd32");
        testing::Session::TearDown();
    }
};

TEST_F(Accelerators, TablesAreLoadedMadeAndCopied) {
    const HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(kTableId));
    ASSERT_NE(table, nullptr);
    // Without a buffer the call copies nothing and returns the number of entries. With room for
    // two, as below, it returns how many it copied.
    ASSERT_EQ(CopyAcceleratorTable(table, nullptr, 0), 4);
    ACCEL entries[2];
    ASSERT_EQ(CopyAcceleratorTable(table, entries, 2), 2);
    // Comparing for equality also rules out stray flag bits in the copied entry.
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[0].key, 'N');
    EXPECT_EQ(entries[0].cmd, kNew);
    EXPECT_EQ(entries[1].key, VK_F1);
    ASSERT_TRUE(DestroyAcceleratorTable(table));
    // The handle is gone after the first call, so destroying it again fails and copying from it
    // gives 0.
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 0);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(kTableId + 1)), nullptr);

    ACCEL made[] = {{FVIRTKEY | FALT, 'X', 1}, {0, 'x', 2}};
    // The first entry is a virtual key with Alt; the second has no flags, which makes it a
    // character entry.
    const HACCEL own = CreateAcceleratorTable(made, 2);
    ASSERT_NE(own, nullptr);
    ACCEL back[3];
    // There is room for three but the table has two entries, so 2 comes back and back[2] stays
    // unset.
    EXPECT_EQ(CopyAcceleratorTable(own, back, 3), 2);
    EXPECT_EQ(back[1].cmd, 2);
    EXPECT_EQ(CreateAcceleratorTable(made, 0), nullptr);
    DestroyAcceleratorTable(own);
}

// A frame that translates its accelerators before dispatch.
class Frame : public LoggingWnd {
public:
    // Loaded and destroyed by the fixture, not by the frame. While it is null, PreTranslateMessage
    // lets each message pass.
    HACCEL accelerators = nullptr;
    std::vector<WPARAM> ran;

    BOOL PreTranslateMessage(MSG* pMsg) override {
        // A TRUE result means that the key is used up: the message is not dispatched and makes no
        // character for the edit.
        return accelerators && TranslateAccelerator(m_hWnd, accelerators, pMsg);
    }

private:
    void OnNew() { ran.push_back(kNew); }
    void OnHelp() { ran.push_back(kHelp); }
    void OnContextHelp() { ran.push_back(kContextHelp); }
    void OnQuick() { ran.push_back(kQuick); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, LoggingWnd)
    ON_COMMAND(kNew, OnNew)
    ON_COMMAND(kHelp, OnHelp)
    ON_COMMAND(kContextHelp, OnContextHelp)
    ON_COMMAND(kQuick, OnQuick)
END_MESSAGE_MAP()

class Translation : public Accelerators {
protected:
    void SetUp() override {
        Accelerators::SetUp();
        // Lets the message loop walk from the window a key is meant for up through its parents, so
        // a key typed in the edit reaches Frame::PreTranslateMessage.
        win::SetPreTranslateHook(&AfxWalkPreTranslateTree);
        ASSERT_TRUE(frame.CreateTopLevel());
        frame.accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(kTableId));
        // A child edit gives the keys a place to land, so its text shows which ones were not
        // taken.
        edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, frame.m_hWnd,
                              HandleFromNumber<HMENU>(1), nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
        SetFocus(edit);
    }
    void TearDown() override {
        DestroyAcceleratorTable(frame.accelerators);
        frame.DestroyWindow();
        Accelerators::TearDown();
    }

    // Presses the keys in order and releases them in reverse.
    void Press(HWND hWnd, std::vector<int> keys) {
        // With {VK_CONTROL, 'N'} this gives Control down, N down, N up, Control up, so the
        // modifier is held for as long as the key is.
        for (int vk : keys)
            testing::key(hWnd, vk, true);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            testing::key(hWnd, *it, false);
    }
    // WM_COMMAND without a control: menus, accelerators (the edits notify their parent too).
    std::vector<Logged> Commands() const {
        std::vector<Logged> commands;
        // Notifications from a control carry its window handle in lParam, so a zero there leaves
        // them out.
        for (const Logged& entry : frame.of(WM_COMMAND))
            if (entry.lParam == 0)
                commands.push_back(entry);
        return commands;
    }
    std::string Text(HWND hWnd) {
        // Holds up to 31 characters and the closing null; a longer text would be cut.
        char buffer[32];
        GetWindowText(hWnd, buffer, sizeof buffer);
        return buffer;
    }

    Frame frame;
    HWND edit = nullptr;
};

TEST_F(Translation, AMatchSendsTheCommandOnceWithCodeOneAndTakesTheKey) {
    Press(edit, {VK_CONTROL, 'N'});
    EXPECT_EQ(frame.ran, std::vector<WPARAM>{kNew});
    const std::vector<Logged> commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    // The high word 1 marks a command from an accelerator; one from a menu has 0 there.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kNew, 1));
    EXPECT_EQ(Text(edit), "") << "the key went nowhere else";

    // Without Control the key is the edit's.
    Press(edit, {'N'});
    // Lower case, because Shift is not held.
    EXPECT_EQ(Text(edit), "n");
    EXPECT_EQ(frame.ran.size(), 1u);
}

TEST_F(Translation, ModifiersMustMatchExactly) {
    Press(edit, {VK_F1});
    Press(edit, {VK_SHIFT, VK_F1});
    // The table has F1 alone and with Shift, but not with Control, so this press adds nothing to
    // ran.
    Press(edit, {VK_CONTROL, VK_F1});
    EXPECT_EQ(frame.ran, (std::vector<WPARAM>{kHelp, kContextHelp}));
}

TEST_F(Translation, CharacterEntriesMatchTheTypedCharacter) {
    // The key Q without Shift types "q", which is the character in the table. With Shift, as
    // below, it types "Q", which does not match and goes to the edit.
    Press(edit, {'Q'});
    EXPECT_EQ(frame.ran, std::vector<WPARAM>{kQuick});
    EXPECT_EQ(Text(edit), "") << "the character was taken";
    Press(edit, {VK_SHIFT, 'Q'});
    EXPECT_EQ(Text(edit), "Q") << "another character is typed";
    EXPECT_EQ(frame.ran.size(), 1u);
}

TEST_F(Translation, NotInsideAnOwnedTopLevelWindow) {
    // A dialog-like window owned by the frame: pre-translation ends at it.
    LoggingWnd dialog;
    ASSERT_TRUE(dialog.CreateTopLevel(nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE, frame.m_hWnd));
    const HWND field = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, dialog.m_hWnd,
                                      HandleFromNumber<HMENU>(1), nullptr, nullptr);
    SetFocus(field);
    Press(field, {VK_CONTROL, 'N'});
    // F1 needs no modifier, so this shows that the plain entry is held back here as well as the
    // Control one.
    Press(field, {VK_F1});
    EXPECT_TRUE(frame.ran.empty());
    EXPECT_TRUE(Commands().empty());
    dialog.DestroyWindow();
}

} // namespace
