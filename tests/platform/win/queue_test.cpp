// Posting, sending and the order in which messages reach their windows.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/clock.h"
#include "platform/win/loop.h"
#include "platform/win/session.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;

class Queue : public testing::Session {};

// The numbers lie above WM_USER, so system messages cannot be mistaken for them, and UserMessages
// picks them out by that limit.
constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kThird = WM_USER + 3;

// The user messages of a journal, as (window, message, wParam).
std::vector<std::tuple<HWND, UINT, WPARAM>> UserMessages(const std::vector<LoggedMessage>& journal) {
    // WM_TIMER lies below WM_USER and is let through by name, so that the timer test can see its
    // place among the posts. Creation, paint and other system messages are dropped.
    std::vector<std::tuple<HWND, UINT, WPARAM>> found;
    for (const LoggedMessage& entry : journal)
        if (entry.message >= WM_USER || entry.message == WM_TIMER)
            found.emplace_back(entry.hwnd, entry.message, entry.wParam);
    return found;
}

TEST_F(Queue, PostsReachTheirWindowsInPostingOrderAcrossWindows) {
    // Both windows write to one journal, which is what makes the order between them visible. It is
    // declared first because the windows hold its address until they are destroyed.
    std::vector<LoggedMessage> journal;
    RecordingWnd a(RecordingWnd::Options().Journal(&journal));
    RecordingWnd b(RecordingWnd::Options().Journal(&journal));
    ASSERT_TRUE(PostMessage(a.hwnd(), kFirst, 1, 0));
    ASSERT_TRUE(PostMessage(b.hwnd(), kFirst, 2, 0));
    ASSERT_TRUE(PostMessage(a.hwnd(), kSecond, 3, 0));
    ASSERT_TRUE(PostMessage(b.hwnd(), kSecond, 4, 0));
    EXPECT_TRUE(UserMessages(journal).empty()) << "a post is never dispatched before the loop runs";
    testing::pump();
    const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
        {a.hwnd(), kFirst, 1}, {b.hwnd(), kFirst, 2}, {a.hwnd(), kSecond, 3}, {b.hwnd(), kSecond, 4}};
    EXPECT_EQ(UserMessages(journal), expected);
    for (const LoggedMessage& entry : journal) {
        if (entry.message >= WM_USER) {
            EXPECT_TRUE(entry.posted);
        }
    }
}

TEST_F(Queue, TimerMessageQueuesBehindEarlierPosts) {
    std::vector<LoggedMessage> journal;
    RecordingWnd window(RecordingWnd::Options().Journal(&journal));
    // The timer has a period of 100, so advancing the clock by exactly 100 below makes it fire
    // once.
    ASSERT_EQ(SetTimer(window.hwnd(), 9, 100, nullptr), 9u);
    PostMessage(window.hwnd(), kFirst, 0, 0);
    win::AdvanceClock(100); // the tick joins the queue now, dispatched later
    PostMessage(window.hwnd(), kSecond, 0, 0);
    testing::pump();
    const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
        {window.hwnd(), kFirst, 0}, {window.hwnd(), WM_TIMER, 9}, {window.hwnd(), kSecond, 0}};
    EXPECT_EQ(UserMessages(journal), expected);
    KillTimer(window.hwnd(), 9);
}

TEST_F(Queue, QuitEndsTheMainLoopBehindEarlierPostsAndLeavesLaterOnes) {
    std::vector<LoggedMessage> journal;
    RecordingWnd window(RecordingWnd::Options().Journal(&journal));
    PostMessage(window.hwnd(), kFirst, 0, 0);
    // The quit takes its place between the two posts. The loop delivers the first, then meets the
    // quit and returns its code, 3.
    PostQuitMessage(3);
    PostMessage(window.hwnd(), kSecond, 0, 0);
    EXPECT_EQ(win::RunMainLoop(), 3);
    EXPECT_EQ(UserMessages(journal),
              (std::vector<std::tuple<HWND, UINT, WPARAM>>{{window.hwnd(), kFirst, 0}}));
    // What came after the quit waits for the next loop.
    EXPECT_EQ(win::QueuedMessageCount(), 1u);
    testing::pump();
    EXPECT_EQ(window.count(kSecond), 1u);
}

TEST_F(Queue, QuitWithoutALoopWaitsInTheQueue) {
    PostQuitMessage(5);
    // Pumping must neither act on the quit nor lose it. It is then taken out by hand, with the
    // exit code in wParam and no window.
    testing::pump();
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.hwnd, nullptr);
}

// A drain dispatches only what was queued when it began: a message posted by a handler
// comes after Qt events queued before it, so a handler that posts again cannot starve Qt.
TEST_F(Queue, PostFromHandlerWaitsBehindQtEventsQueuedBeforeIt) {
    std::vector<std::string> order;
    RecordingWnd window(RecordingWnd::Options().OnMessage(
        [&](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == kFirst) {
                order.push_back("first");
                // The callback is queued before kSecond is posted. The running drain began with
                // kFirst alone, so kSecond waits for a later one, which comes behind the callback.
                // The lambda refers to a local, so it has to run within the pump below.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [&] { order.push_back("qt"); }, Qt::QueuedConnection);
                PostMessage(hWnd, kSecond, 0, 0);
            } else if (message == kSecond) {
                order.push_back("second");
            }
            return std::nullopt;
        }));
    PostMessage(window.hwnd(), kFirst, 0, 0);
    testing::pump();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "qt", "second"}));
}

TEST_F(Queue, MessageForAWindowDestroyedMeanwhileIsNeverDelivered) {
    std::vector<LoggedMessage> journal;
    RecordingWnd keeper(RecordingWnd::Options().Journal(&journal));
    // Held by pointer so that this window can be destroyed while its message is still queued. The
    // handle is saved first because it is needed for the post and must not be asked of a deleted
    // object.
    auto doomed = std::make_unique<RecordingWnd>(RecordingWnd::Options().Journal(&journal));
    const HWND gone = doomed->hwnd();
    PostMessage(gone, kFirst, 0, 0);
    PostMessage(keeper.hwnd(), kSecond, 0, 0);
    doomed.reset();
    EXPECT_EQ(win::QueuedMessageCount(), 1u) << "a window's queued messages go with it";
    testing::pump();
    EXPECT_EQ(UserMessages(journal),
              (std::vector<std::tuple<HWND, UINT, WPARAM>>{{keeper.hwnd(), kSecond, 0}}));
}

TEST_F(Queue, PostsFromAnotherThreadKeepTheirOrder) {
    RecordingWnd window;
    const HWND hWnd = window.hwnd();
    constexpr int kCount = 200;
    // Both threads post at the same time, so how their messages mix is left to chance. Only the
    // order within each thread is checked, which is why they use different message numbers.
    std::thread worker([hWnd] {
        for (int i = 0; i < kCount; ++i)
            PostMessage(hWnd, kFirst, static_cast<WPARAM>(i), 0);
    });
    for (int i = 0; i < kCount; ++i)
        PostMessage(hWnd, kSecond, static_cast<WPARAM>(i), 0);
    // Joining before the pump makes sure that all 400 messages are queued when delivery starts.
    worker.join();
    testing::pump();
    std::vector<WPARAM> fromWorker;
    std::vector<WPARAM> fromHere;
    for (const LoggedMessage& entry : window.log()) {
        if (entry.message == kFirst)
            fromWorker.push_back(entry.wParam);
        else if (entry.message == kSecond)
            fromHere.push_back(entry.wParam);
    }
    // Comparing with 0 to 199 shows at once that no message was lost, repeated or moved.
    std::vector<WPARAM> expected(kCount);
    std::iota(expected.begin(), expected.end(), WPARAM(0));
    EXPECT_EQ(fromWorker, expected);
    EXPECT_EQ(fromHere, expected);
}

TEST_F(Queue, SendsNestAndReturnTheAnswer) {
    RecordingWnd outer;
    RecordingWnd inner(RecordingWnd::Options().OnMessage(
        [](HWND hWnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // The window sends to itself with wParam counting down from 5 to 0, which makes six
            // nested calls. The innermost answers 100 and each of the five around it adds 1,
            // giving 105. The outer window doubles that to 210.
            if (message == kFirst)
                return wParam == 0 ? LRESULT(100) : SendMessage(hWnd, kFirst, wParam - 1, 0) + 1;
            return std::nullopt;
        }));
    // Set only now because the handler refers to inner, which did not exist when outer was
    // created.
    outer.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kFirst)
            return SendMessage(inner.hwnd(), kFirst, 5, 0) * 2;
        return std::nullopt;
    });
    EXPECT_EQ(SendMessage(outer.hwnd(), kFirst, 0, 0), 210);
    EXPECT_EQ(inner.count(kFirst), 6u);
    for (const LoggedMessage& entry : inner.log()) {
        EXPECT_FALSE(entry.posted);
    }
}

TEST_F(Queue, PeekMessageFiltersRemovesAndDispatches) {
    RecordingWnd a;
    RecordingWnd b;
    PostMessage(a.hwnd(), kFirst, 1, 0);
    PostMessage(b.hwnd(), kSecond, 2, 0);
    PostMessage(a.hwnd(), kThird, 3, 0);
    MSG msg;
    // None of the three queued numbers lies in this range, so the call finds nothing although the
    // queue is not empty.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_APP, WM_APP + 10, PM_NOREMOVE));
    // Zero for both limits means any message. The window filter passes over the earlier post to a
    // and finds the one for b.
    ASSERT_TRUE(PeekMessage(&msg, b.hwnd(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, kSecond);
    EXPECT_EQ(win::QueuedMessageCount(), 3u) << "PM_NOREMOVE leaves the message";
    // Takes the last message past the two ahead of it, which stay queued in their order.
    ASSERT_TRUE(PeekMessage(&msg, a.hwnd(), kThird, kThird, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(win::QueuedMessageCount(), 2u);
    EXPECT_EQ(a.count(kThird), 0u) << "taken, not dispatched";
    // Delivers the message at once, without going back through the queue, so the count rises
    // before the next pump.
    DispatchMessage(&msg);
    EXPECT_EQ(a.count(kThird), 1u);
    testing::pump();
    EXPECT_EQ(a.count(kFirst), 1u);
    EXPECT_EQ(b.count(kSecond), 1u);
}

TEST_F(Queue, PreTranslateHookSeesPostsAndCanKeepThemFromTheirWindow) {
    // The hook captures nothing, so what it records must live in a static. That outlives a single
    // run of the test, hence the clear.
    static std::vector<UINT> seen;
    seen.clear();
    win::SetPreTranslateHook([](MSG* msg) -> BOOL {
        seen.push_back(msg->message);
        // Returning true marks the message as handled, and it is then not dispatched: kSecond is
        // seen by the hook but never reaches the window.
        return msg->message == kSecond;
    });
    RecordingWnd window;
    PostMessage(window.hwnd(), kFirst, 0, 0);
    PostMessage(window.hwnd(), kSecond, 0, 0);
    SendMessage(window.hwnd(), kThird, 0, 0);
    testing::pump();
    EXPECT_EQ(seen, (std::vector<UINT>{kFirst, kSecond})) << "sent messages do not pass the hook";
    EXPECT_EQ(window.count(kFirst), 1u);
    EXPECT_EQ(window.count(kSecond), 0u);
}

TEST_F(Queue, RegisteredMessagesShareTheCaseBlindAtomTable) {
    const UINT message = RegisterWindowMessage("OV_CORVIDA_EXTERNAL_MESSAGE");
    // Registered messages are numbered from 0xC000 up, clear of the WM_USER and WM_APP ranges.
    EXPECT_GE(message, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("ov_corvida_external_message"), message);
    // Clipboard formats draw from the same table, so the same name in any case yields the same
    // number.
    EXPECT_EQ(RegisterClipboardFormat("OV_Corvida_External_Message"), message);
    EXPECT_NE(RegisterWindowMessage("Another message"), message);
    RecordingWnd window;
    PostMessage(window.hwnd(), message, 7, 8);
    testing::pump();
    EXPECT_EQ(window.count(message), 1u);
}

} // namespace
