// Creating and destroying windows, what their records hold, stale handles.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"
#include "platform/win/session.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;
using win::WindowWidget;

class Windows : public testing::Session {};

// A child with WS_VISIBLE shows as soon as its parent does, without a ShowWindow of its own.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Cuts a journal down to the two destroy messages and keeps their order and windows, so that the
// order across several windows can be compared as one list.
std::vector<std::pair<HWND, UINT>> Lifecycle(const std::vector<LoggedMessage>& journal) {
    std::vector<std::pair<HWND, UINT>> found;
    for (const LoggedMessage& entry : journal)
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            found.emplace_back(entry.hwnd, entry.message);
    return found;
}

TEST_F(Windows, CreationSendsItsMessagesInOrder) {
    RecordingWnd window(Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE).Text("Caption"));
    // Copied before the calls below, which may send the window further messages.
    const std::vector<UINT> messages = window.messages();
    // An ASSERT, because begin() + 6 on a shorter list would run past its end.
    ASSERT_GE(messages.size(), 6u);
    // Only the first six are fixed; whatever showing and activating the window adds after them is
    // left open.
    EXPECT_EQ(std::vector<UINT>(messages.begin(), messages.begin() + 6),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_GETMINMAXINFO, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_TRUE(IsWindowVisible(window.hwnd()));
    EXPECT_EQ(GetActiveWindow(), window.hwnd()) << "a top-level window created visible is activated";
    char text[32];
    // The length counts the bytes without the terminator.
    EXPECT_EQ(GetWindowText(window.hwnd(), text, sizeof text), 7);
    EXPECT_STREQ(text, "Caption");
    EXPECT_EQ(WindowWidget(window.hwnd())->windowTitle(), QStringLiteral("Caption"));
}

// lpCreateParams must point to an int: each WM_CREATE adds one to it, which shows how often
// creation got that far. The window's name picks the outcome, -1 for "refuse" and 0 otherwise.
LRESULT CreateParamsProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        *static_cast<int*>(cs->lpCreateParams) += 1;
        return std::strcmp(cs->lpszName, "refuse") == 0 ? -1 : 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

TEST_F(Windows, CreateAnsweringMinusOneDestroysTheWindow) {
    WNDCLASS cls;
    cls.lpfnWndProc = CreateParamsProc;
    cls.lpszClassName = "CreateParamsTest";
    ASSERT_NE(RegisterClass(&cls), 0);
    EXPECT_EQ(RegisterClass(&cls), 0) << "a class name is registered once, case-blind";
    cls.lpszClassName = "createparamstest";
    EXPECT_EQ(RegisterClass(&cls), 0);

    int created = 0;
    // Written in capitals to show that creation finds the class case-blind too, just as
    // registration does.
    HWND kept = CreateWindowEx(0, "CREATEPARAMSTEST", "keep", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, &created);
    EXPECT_NE(kept, nullptr);
    HWND refused = CreateWindowEx(0, "CreateParamsTest", "refuse", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, &created);
    EXPECT_EQ(refused, nullptr);
    // The refused window counts as well: it received WM_CREATE and was destroyed because of its
    // answer.
    EXPECT_EQ(created, 2);
    // Nothing of the refused window stays behind in the table.
    EXPECT_EQ(win::LiveWindows(), std::vector<HWND>{kept});
    EXPECT_EQ(
        CreateWindowEx(0, "NoSuchClass", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(
        CreateWindowEx(0, "CreateParamsTest", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, &created),
        nullptr)
        << "a child needs a parent";
    // No RecordingWnd stands behind this window, so the test destroys it by hand.
    DestroyWindow(kept);
}

// Owned windows go first; WM_DESTROY reaches parents before children, WM_NCDESTROY
// children before parents, and each record leaves the table after its WM_NCDESTROY.
TEST_F(Windows, DestroyOrderOfOwnedWindowsAndChildren) {
    // One journal for all the windows gives a single order across them. It is declared first and
    // so outlives the windows that write to it.
    std::vector<LoggedMessage> journal;
    auto top = std::make_unique<RecordingWnd>(Options().Journal(&journal));
    RecordingWnd child(Options().Style(kChild).Parent(top->hwnd()).Id(1).Journal(&journal));
    RecordingWnd grandchild(Options().Style(kChild).Parent(child.hwnd()).Id(2).Journal(&journal));
    RecordingWnd sibling(Options().Style(kChild).Parent(top->hwnd()).Id(3).Journal(&journal));
    // The child is named as parent, but a pop-up is owned, not contained, and ownership goes up to
    // the top-level window.
    RecordingWnd owned(Options().Style(WS_POPUP | WS_CAPTION).Parent(child.hwnd()).Journal(&journal));
    EXPECT_EQ(GetWindow(owned.hwnd(), GW_OWNER), top->hwnd()) << "the owner is the top-level window";

    // Copied now, because hwnd() becomes null once a window is gone.
    const HWND t = top->hwnd(), c = child.hwnd(), g = grandchild.hwnd(), s = sibling.hwnd(), o = owned.hwnd();
    bool childSawGrandchildAlive = false;
    // Looks around in the middle of the destruction: at the child's WM_DESTROY, both the window
    // below it and the one above must still be valid.
    child.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY)
            childSawGrandchildAlive = IsWindow(g) && IsWindow(t);
        return std::nullopt;
    });
    journal.clear();
    EXPECT_TRUE(DestroyWindow(t));
    // The owned window is finished completely before its owner starts. Then WM_DESTROY runs down
    // the tree as t, c, g, s, and WM_NCDESTROY comes back up as g, c, s, t, so a window goes only
    // after its children.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {o, WM_DESTROY}, {o, WM_NCDESTROY}, {t, WM_DESTROY},   {c, WM_DESTROY},   {g, WM_DESTROY},
        {s, WM_DESTROY}, {g, WM_NCDESTROY}, {c, WM_NCDESTROY}, {s, WM_NCDESTROY}, {t, WM_NCDESTROY}};
    EXPECT_EQ(Lifecycle(journal), expected);
    EXPECT_TRUE(childSawGrandchildAlive);
    for (HWND hWnd : {t, c, g, s, o})
        EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(top->hwnd(), nullptr) << "the target heard that its window is gone";
    EXPECT_TRUE(win::LiveWindows().empty());
}

// A window destroyed by a handler in the middle of the walk must not be visited again, and its
// siblings must not be skipped because the list of children changed.
TEST_F(Windows, HandlerMayDestroyOtherWindowsDuringDestroy) {
    std::vector<LoggedMessage> journal;
    RecordingWnd top(Options().Journal(&journal));
    RecordingWnd view(Options().Style(kChild).Parent(top.hwnd()).Journal(&journal));
    RecordingWnd engine(Options().Style(kChild).Parent(view.hwnd()).Journal(&journal));
    RecordingWnd other(Options().Style(kChild).Parent(view.hwnd()).Journal(&journal));
    // The view destroys its engine window when it is destroyed itself.
    view.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // A nested DestroyWindow: it runs to its end while the destruction of top is still under
        // way.
        if (message == WM_DESTROY)
            DestroyWindow(engine.hwnd());
        return std::nullopt;
    });
    journal.clear();
    DestroyWindow(top.hwnd());
    // Exactly one of each: the nested call sent them, and the outer walk did not repeat them.
    EXPECT_EQ(engine.count(WM_DESTROY), 1u);
    EXPECT_EQ(engine.count(WM_NCDESTROY), 1u);
    // The sibling of the engine window is still reached after the children have changed.
    EXPECT_EQ(other.count(WM_DESTROY), 1u);
    EXPECT_EQ(view.count(WM_DESTROY), 1u);
    EXPECT_TRUE(win::LiveWindows().empty());
}

TEST_F(Windows, DestroyingAWindowInsideItsOwnHandlerIsSafe) {
    RecordingWnd parent;
    RecordingWnd window(Options()
                            .Style(kChild)
                            .Parent(parent.hwnd())
                            .OnMessage([](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                // The window destroys itself while SendMessage is still inside its
                                // procedure. Dispatch must go on without the record and still
                                // bring the 42 back to the sender.
                                if (message == WM_USER) {
                                    DestroyWindow(hWnd);
                                    // Still inside the procedure of a window that is gone.
                                    EXPECT_FALSE(IsWindow(hWnd));
                                    // A send to a handle that is gone answers 0 and reaches no
                                    // procedure; the count after the test's own send confirms it.
                                    EXPECT_EQ(SendMessage(hWnd, WM_USER + 1, 0, 0), 0);
                                    return 42;
                                }
                                return std::nullopt;
                            }));
    // Kept apart from the object, whose own handle is cleared by the destruction.
    const HWND hWnd = window.hwnd();
    EXPECT_EQ(SendMessage(hWnd, WM_USER, 0, 0), 42);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(window.count(WM_USER + 1), 0u);

    // The same from a posted message.
    RecordingWnd posted(
        Options().OnMessage([](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_USER)
                DestroyWindow(hWnd);
            return std::nullopt;
        }));
    // Both are queued before the pump runs. The first destroys the window, so the second must be
    // dropped, not delivered to a dead target.
    PostMessage(posted.hwnd(), WM_USER, 0, 0);
    PostMessage(posted.hwnd(), WM_USER + 1, 0, 0);
    testing::pump();
    EXPECT_EQ(posted.hwnd(), nullptr);
    EXPECT_EQ(posted.count(WM_USER + 1), 0u);
}

TEST_F(Windows, StaleHandlesFindNothing) {
    auto window = std::make_unique<RecordingWnd>();
    const HWND stale = window->hwnd();
    // Gives the window a property, so that the GetProp below shows that properties go with it.
    SetProp(stale, "key", stale);
    window.reset();
    // Created after the old window has gone: a table that reused free numbers would hand out the
    // stale one here.
    RecordingWnd fresh;
    EXPECT_NE(fresh.hwnd(), stale) << "numbers are never reused";
    EXPECT_GT(HandleNumber(fresh.hwnd()), HandleNumber(stale));

    char text[8] = "x";
    RECT rect{1, 2, 3, 4};
    POINT point{5, 6};
    // From here on each call must answer as for no window, with FALSE, 0 or nullptr, and leave
    // nothing behind.
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(SendMessage(stale, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(stale, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(stale));
    EXPECT_FALSE(SetWindowText(stale, "new"));
    EXPECT_EQ(GetWindowText(stale, text, sizeof text), 0);
    EXPECT_EQ(GetWindowTextLength(stale), 0);
    EXPECT_EQ(GetParent(stale), nullptr);
    EXPECT_EQ(GetProp(stale, "key"), nullptr);
    EXPECT_FALSE(SetProp(stale, "key", nullptr));
    EXPECT_FALSE(ShowWindow(stale, SW_SHOW));
    EXPECT_FALSE(IsWindowVisible(stale));
    EXPECT_FALSE(IsWindowEnabled(stale));
    EXPECT_FALSE(GetClientRect(stale, &rect));
    EXPECT_FALSE(ClientToScreen(stale, &point));
    EXPECT_FALSE(MoveWindow(stale, 0, 0, 1, 1, TRUE));
    EXPECT_FALSE(InvalidateRect(stale, nullptr, TRUE));
    EXPECT_EQ(GetWindowLongPtr(stale, GWL_STYLE), 0);
    EXPECT_EQ(SetTimer(stale, 1, 100, nullptr), 0u);
    EXPECT_EQ(SetFocus(stale), nullptr);
    EXPECT_EQ(GetFocus() == stale, false);
    EXPECT_EQ(GetDlgItem(stale, 0), nullptr);
    // A stale parent counts as none, and a child cannot be created without one.
    EXPECT_EQ(CreateWindowEx(0, RecordingWnd::kClassName, "", WS_CHILD, 0, 0, 1, 1, stale, nullptr, nullptr,
                             nullptr),
              nullptr);
    // The failed post, repaint and timer calls have left no message in the queue.
    EXPECT_EQ(win::QueuedMessageCount(), 0u);
}

// A caption copied into a buffer never passes the buffer's end and never ends inside a
// character; the terminator always fits.
TEST_F(Windows, CaptionBuffersAreNeverOverrun) {
    RecordingWnd window(Options().Text("Größe €"));
    const std::string caption = "Größe €"; // 1 + 1 + 2 + 1 + 2 + 1 + 3 bytes
    // The table below rests on these byte counts, so the test stops if the text is encoded
    // otherwise.
    ASSERT_EQ(caption.size(), 11u);
    EXPECT_EQ(GetWindowTextLength(window.hwnd()), 11);
    struct Case {
        int size;
        const char* expected;
    };
    // The size includes the terminator. Size 4 leaves 3 bytes, "Gr" and half of the ö, so the copy
    // stops at "Gr"; size 5 has room for all of "Grö". Sizes 10 and 11 leave 9 and 10 bytes, but
    // the € needs bytes 9 to 11, so it appears only from size 12.
    const Case cases[] = {{1, ""},        {2, "G"},        {3, "Gr"},      {4, "Gr"},
                          {5, "Grö"},     {7, "Größ"},     {8, "Größe"},   {10, "Größe "},
                          {11, "Größe "}, {12, "Größe €"}, {64, "Größe €"}};
    for (const Case& c : cases) {
        char buffer[80];
        // Filled with a mark that is not in the caption, so that any byte written past the given
        // size shows. At 80 bytes the buffer is larger than the largest size tried.
        std::memset(buffer, '#', sizeof buffer);
        const int copied = GetWindowText(window.hwnd(), buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << "buffer of " << c.size;
        EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected)));
        // Starts at the size given, not at the terminator: the bytes inside the buffer belong to
        // the call.
        for (std::size_t i = static_cast<std::size_t>(c.size); i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '#') << "written past a buffer of " << c.size;
    }
    // With size 0 there is no room even for the terminator, so nothing may be written.
    char untouched = '#';
    EXPECT_EQ(GetWindowText(window.hwnd(), &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');

    // WM_GETTEXT sent directly keeps to the buffer as well.
    char small[4];
    std::memset(small, '#', sizeof small);
    // A size of 3 takes two characters and the terminator; the fourth byte is the guard.
    EXPECT_EQ(SendMessage(window.hwnd(), WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_STREQ(small, "Gr");
    EXPECT_EQ(small[3], '#');
}

LRESULT CALLBACK UpperCaseProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure that UpperCaseProc replaced. It is global because a plain window procedure has no
// object to keep it in, and it must be set before the next message reaches the subclassed window.
WNDPROC previousProc = nullptr;

// Changes only the text of WM_SETTEXT and hands every message on to previousProc, so the window
// goes on working as before.
LRESULT CALLBACK UpperCaseProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT && lParam) {
        // Works on a copy, since the text belongs to the sender. The copy lives until
        // CallWindowProc returns, so the receiver must take the text during the call.
        std::string text = reinterpret_cast<const char*>(lParam);
        // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative
        // values, for which it is undefined.
        for (char& ch : text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return CallWindowProc(previousProc, hWnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return CallWindowProc(previousProc, hWnd, message, wParam, lParam);
}

TEST_F(Windows, LongValuesAndSubclassing) {
    RecordingWnd parent;
    RecordingWnd window(Options().Style(kChild).ExStyle(WS_EX_CLIENTEDGE).Parent(parent.hwnd()).Id(1234));
    const HWND hWnd = window.hwnd();
    EXPECT_EQ(GetWindowLongPtr(hWnd, GWL_ID), 1234);
    EXPECT_EQ(GetDlgCtrlID(hWnd), 1234);
    EXPECT_EQ(GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD, static_cast<LONG_PTR>(WS_CHILD));
    EXPECT_EQ(GetWindowLong(hWnd, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(GetWindowLong(hWnd, GWL_HINSTANCE), 0);
    // The answer is the value replaced, 0 for a window that has had none set.
    EXPECT_EQ(SetWindowLongPtr(hWnd, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtr(hWnd, GWLP_USERDATA), 77);
    EXPECT_EQ(WindowWidget(hWnd)->objectName(), QStringLiteral("1234")) << "tests find controls by id";

    // Subclassing: the new procedure sees every message first and hands it on.
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UpperCaseProc)));
    ASSERT_NE(previousProc, nullptr);
    EXPECT_EQ(GetWindowLongPtr(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(UpperCaseProc));
    // The text goes through UpperCaseProc first and is stored by the old procedure, so reading it
    // back gives capitals.
    SetWindowText(hWnd, "quiet");
    char text[16];
    GetWindowText(hWnd, text, sizeof text);
    EXPECT_STREQ(text, "QUIET");
    EXPECT_EQ(window.count(WM_SETTEXT), 1u) << "the object still gets the message";
}

// An owned window is a Qt child of its owner's top-level widget, so it stays above it; a
// pop-up without a caption has no frame.
TEST_F(Windows, OwnedWindowsAreQtChildrenOfTheirOwner) {
    RecordingWnd top;
    RecordingWnd child(Options().Style(kChild).Parent(top.hwnd()));
    // Given a child as parent, to show that the owner's Qt parent is looked up at the top level.
    RecordingWnd dialog(Options().Style(WS_POPUP | WS_CAPTION).Parent(child.hwnd()));
    // The same pop-up style as the dialog but without WS_CAPTION, which is what decides about the
    // frame.
    RecordingWnd logo(Options().Style(WS_POPUP).Parent(top.hwnd()));
    // Here the extended style picks the kind of Qt window: WS_EX_TOOLWINDOW makes it a Qt::Tool.
    RecordingWnd tool(Options().Style(WS_OVERLAPPED).ExStyle(WS_EX_TOOLWINDOW).Parent(top.hwnd()));
    RecordingWnd alone(Options().Style(WS_POPUP | WS_CAPTION));
    QWidget* owner = WindowWidget(top.hwnd());
    EXPECT_EQ(WindowWidget(child.hwnd())->parentWidget(), owner);
    EXPECT_EQ(WindowWidget(dialog.hwnd())->parentWidget(), owner);
    EXPECT_EQ(WindowWidget(dialog.hwnd())->windowType(), Qt::Dialog);
    EXPECT_FALSE(WindowWidget(dialog.hwnd())->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(WindowWidget(logo.hwnd())->windowType(), Qt::Dialog);
    EXPECT_TRUE(WindowWidget(logo.hwnd())->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(WindowWidget(tool.hwnd())->windowType(), Qt::Tool);
    // Without an owner the same pop-up style gives a Qt::Window with no parent widget, not a
    // Qt::Dialog.
    EXPECT_EQ(WindowWidget(alone.hwnd())->parentWidget(), nullptr);
    EXPECT_EQ(WindowWidget(alone.hwnd())->windowType(), Qt::Window);
}

TEST_F(Windows, RelationsBetweenWindows) {
    RecordingWnd top;
    RecordingWnd first(Options().Style(kChild).Parent(top.hwnd()).Id(10));
    RecordingWnd second(Options().Style(kChild).Parent(top.hwnd()).Id(20));
    // Has the same id as first but lies one level deeper, so a search that went below the direct
    // children could find the wrong window.
    RecordingWnd inner(Options().Style(kChild).Parent(second.hwnd()).Id(10));
    RecordingWnd popup(Options().Style(WS_POPUP).Parent(inner.hwnd()));
    RecordingWnd overlapped(Options().Style(WS_OVERLAPPED).Parent(top.hwnd()));

    EXPECT_EQ(GetParent(first.hwnd()), top.hwnd());
    EXPECT_EQ(GetParent(top.hwnd()), nullptr);
    EXPECT_EQ(GetParent(popup.hwnd()), top.hwnd()) << "a pop-up's parent is its owner";
    // An owned window without WS_POPUP has no parent to report, though GW_OWNER still names its
    // owner.
    EXPECT_EQ(GetParent(overlapped.hwnd()), nullptr);
    EXPECT_EQ(GetWindow(overlapped.hwnd(), GW_OWNER), top.hwnd());
    EXPECT_EQ(GetWindow(top.hwnd(), GW_CHILD), first.hwnd());
    // Siblings stand in the order of their creation, and either end of the row answers nullptr.
    EXPECT_EQ(GetWindow(first.hwnd(), GW_HWNDNEXT), second.hwnd());
    EXPECT_EQ(GetWindow(second.hwnd(), GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(second.hwnd(), GW_HWNDPREV), first.hwnd());
    EXPECT_EQ(GetDlgItem(top.hwnd(), 20), second.hwnd());
    EXPECT_EQ(GetDlgItem(top.hwnd(), 10), first.hwnd()) << "only direct children count";
    EXPECT_EQ(GetDlgItem(top.hwnd(), 99), nullptr);
    EXPECT_TRUE(IsChild(top.hwnd(), inner.hwnd()));
    EXPECT_FALSE(IsChild(first.hwnd(), inner.hwnd()));

    // The answer is the parent it had before.
    EXPECT_EQ(SetParent(inner.hwnd(), first.hwnd()), second.hwnd());
    EXPECT_EQ(GetParent(inner.hwnd()), first.hwnd());
    EXPECT_EQ(WindowWidget(inner.hwnd())->parentWidget(), WindowWidget(first.hwnd()));
    // After the move inner lies below first, so putting first under inner would close a loop in
    // the tree.
    EXPECT_EQ(SetParent(first.hwnd(), inner.hwnd()), nullptr) << "a window cannot go below itself";
}

TEST_F(Windows, PropertiesCompareCaseBlindAlsoOnTheDesktopWindow) {
    const HWND desktop = GetDesktopWindow();
    ASSERT_TRUE(IsWindow(desktop));
    EXPECT_EQ(GetDesktopWindow(), desktop);
    char name[32];
    // Eight hexadecimal digits of the process id, a dot and a letter: process 4660 gives
    // "00001234.t". The final "t" makes sure that the capitals below differ from the name even
    // when the digits contain no letters.
    std::snprintf(name, sizeof name, "%08x.%s", static_cast<unsigned>(GetCurrentProcessId()), "t");
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    // Only a number in the shape of a handle; it is compared and never followed.
    auto* value = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(1102));
    EXPECT_TRUE(SetPropA(desktop, name, value));
    for (char& ch : name)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(GetPropA(desktop, name), value);
    EXPECT_EQ(GetProp(desktop, "other"), nullptr);
    // Removing answers the value that was stored, and it too finds the name in the other case.
    EXPECT_EQ(RemoveProp(desktop, name), value);
    EXPECT_EQ(GetProp(desktop, name), nullptr);
    EXPECT_FALSE(DestroyWindow(desktop)) << "the desktop window stays";
    RECT screen;
    EXPECT_TRUE(GetWindowRect(desktop, &screen));
    EXPECT_EQ(screen.right - screen.left, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(Windows, MovingAndMinMaxInfo) {
    RecordingWnd top(Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE).Rect({10, 20, 610, 420}));
    RecordingWnd child(Options().Style(kChild).Parent(top.hwnd()).Rect({5, 6, 105, 56}));
    RECT client;
    // A child without border or caption is all client area: 105 - 5 = 100 wide and 56 - 6 = 50
    // high.
    ASSERT_TRUE(GetClientRect(child.hwnd(), &client));
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);
    POINT point{3, 4};
    ClientToScreen(child.hwnd(), &point);
    POINT back = point;
    ScreenToClient(child.hwnd(), &back);
    EXPECT_EQ(back.x, 3);
    EXPECT_EQ(back.y, 4);
    // The point (3, 4) lies in a child placed at (5, 6), so in top's client area it is (8, 10).
    // Going by way of the screen and back keeps the numbers independent of where top stands and
    // how wide its frame is.
    POINT inTop = point;
    ScreenToClient(top.hwnd(), &inTop);
    EXPECT_EQ(inTop.x, 8);
    EXPECT_EQ(inTop.y, 10);

    // Drops the messages of creation, so that the counts below belong to this one move.
    child.clear();
    MoveWindow(child.hwnd(), 1, 2, 30, 40, TRUE);
    EXPECT_EQ(child.count(WM_SIZE), 1u);
    EXPECT_EQ(child.count(WM_MOVE), 1u);
    for (const LoggedMessage& entry : child.log()) {
        if (entry.message == WM_SIZE) {
            // WM_SIZE packs the client width into the low word and the height into the high word.
            EXPECT_EQ(LOWORD(entry.lParam), 30);
            EXPECT_EQ(HIWORD(entry.lParam), 40);
        }
    }
    // Gives Qt the chance to deliver its own pending events before the count is taken again.
    QCoreApplication::processEvents();
    EXPECT_EQ(child.count(WM_SIZE), 1u) << "Qt's own resize event brings no second WM_SIZE";

    // Tracking sizes from WM_GETMINMAXINFO hold for every later size change.
    top.setHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // Only the smallest size is set; the other limits stay as they were handed in.
            info->ptMinTrackSize = {340, 340};
            return 0;
        }
        return std::nullopt;
    });
    top.clear();
    // Asks for 100 by 100, which the limits raise to 340 by 340. The window is asked for its
    // limits once per move.
    MoveWindow(top.hwnd(), 0, 0, 100, 100, TRUE);
    EXPECT_EQ(top.count(WM_GETMINMAXINFO), 1u);
    RECT rect;
    GetWindowRect(top.hwnd(), &rect);
    EXPECT_EQ(rect.right - rect.left, 340);
    EXPECT_EQ(rect.bottom - rect.top, 340);
}

TEST_F(Windows, ShowWindowSendsShowWindowOnceAndAnswersThePreviousState) {
    // Has no WS_VISIBLE and so starts hidden, while the child carries the bit from the start.
    RecordingWnd top(Options().Style(WS_OVERLAPPEDWINDOW));
    RecordingWnd child(Options().Style(kChild).Parent(top.hwnd()));
    EXPECT_FALSE(IsWindowVisible(child.hwnd())) << "a child of a hidden window is not visible";
    // The style bit tells what the window itself wants; IsWindowVisible also needs every parent to
    // be shown.
    EXPECT_TRUE(GetWindowLongPtr(child.hwnd(), GWL_STYLE) & WS_VISIBLE);
    // The answer is whether the window was visible before. Thus the first call gives FALSE, and
    // the second gives TRUE and sends no WM_SHOWWINDOW, since nothing changes.
    EXPECT_FALSE(ShowWindow(top.hwnd(), SW_SHOW));
    EXPECT_TRUE(ShowWindow(top.hwnd(), SW_SHOW));
    EXPECT_EQ(top.count(WM_SHOWWINDOW), 1u);
    EXPECT_TRUE(IsWindowVisible(child.hwnd()));
    EXPECT_TRUE(WindowWidget(child.hwnd())->isVisible());
    EXPECT_TRUE(ShowWindow(top.hwnd(), SW_HIDE));
    // The one more is for hiding; the repeated show did not count.
    EXPECT_EQ(top.count(WM_SHOWWINDOW), 2u);
    EXPECT_FALSE(IsWindowVisible(child.hwnd()));
    EXPECT_FALSE(WindowWidget(top.hwnd())->isVisible());
}

TEST_F(Windows, CloseRequestBecomesCloseMessage) {
    RecordingWnd kept(Options()
                          .Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE)
                          .OnMessage([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                              // Answering 0 here keeps WM_CLOSE from DefWindowProc, which would
                              // destroy the window.
                              return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
                          }));
    // QWidget::close answers false when the close event was not accepted, so Qt leaves the window
    // shown.
    EXPECT_FALSE(WindowWidget(kept.hwnd())->close());
    EXPECT_EQ(kept.count(WM_CLOSE), 1u);
    EXPECT_TRUE(IsWindow(kept.hwnd())) << "a handler that does not pass WM_CLOSE on keeps the window";
    EXPECT_TRUE(WindowWidget(kept.hwnd())->isVisible());

    RecordingWnd closed(Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    WindowWidget(closed.hwnd())->close();
    EXPECT_EQ(closed.count(WM_CLOSE), 1u);
    EXPECT_EQ(closed.hwnd(), nullptr) << "DefWindowProc(WM_CLOSE) destroys the window";
    testing::pump();
}

} // namespace

// A placement saved from one window and given to a new, not yet shown one comes back the
// same: the window does not grow by its frame at every start of the program.
TEST_F(Windows, APlacementRoundTripsThroughANewWindow) {
    // Outlives the block below, so that the first window is gone before the second one gets its
    // placement.
    WINDOWPLACEMENT saved{};
    saved.length = sizeof(saved);
    {
        RecordingWnd first(Options().Style(WS_OVERLAPPEDWINDOW));
        WINDOWPLACEMENT given{};
        // Win32 wants length filled in before a placement is set or read.
        given.length = sizeof(given);
        given.showCmd = SW_SHOWNORMAL;
        // An outer rectangle of 600 by 500; all four edges must be read back as given.
        given.rcNormalPosition = {100, 80, 700, 580};
        ASSERT_TRUE(SetWindowPlacement(first.hwnd(), &given));
        // Lets Qt deliver pending events, so that the placement is read after any change they
        // bring.
        QCoreApplication::processEvents();
        ASSERT_TRUE(GetWindowPlacement(first.hwnd(), &saved));
        EXPECT_EQ(saved.rcNormalPosition.left, 100);
        EXPECT_EQ(saved.rcNormalPosition.top, 80);
        EXPECT_EQ(saved.rcNormalPosition.right, 700);
        EXPECT_EQ(saved.rcNormalPosition.bottom, 580);
    }
    RecordingWnd second(Options().Style(WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(SetWindowPlacement(second.hwnd(), &saved));
    QCoreApplication::processEvents();
    WINDOWPLACEMENT again{};
    again.length = sizeof(again);
    ASSERT_TRUE(GetWindowPlacement(second.hwnd(), &again));
    // Compared with what was saved, as a program does from one start to the next. If setting took
    // the frame as extra and reading included it, the edges would move apart here.
    EXPECT_EQ(again.rcNormalPosition.left, saved.rcNormalPosition.left);
    EXPECT_EQ(again.rcNormalPosition.top, saved.rcNormalPosition.top);
    EXPECT_EQ(again.rcNormalPosition.right, saved.rcNormalPosition.right);
    EXPECT_EQ(again.rcNormalPosition.bottom, saved.rcNormalPosition.bottom);
}

TEST_F(Windows, AWindowMinimisedFromMaximisedIsIconicNotZoomed) {
    RecordingWnd top(Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // Maximised first, so that the minimised window has a maximised state to go back to.
    ShowWindow(top.hwnd(), SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(top.hwnd()));
    ShowWindow(top.hwnd(), SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(top.hwnd()));
    // The two states exclude each other in the answers, even though the window will return to
    // being maximised.
    EXPECT_FALSE(IsZoomed(top.hwnd()));
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ASSERT_TRUE(GetWindowPlacement(top.hwnd(), &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // showCmd can hold only the present state; this flag carries the earlier one, so that
    // restoring goes back to maximised.
    EXPECT_TRUE(placement.flags & WPF_RESTORETOMAXIMIZED);
}
