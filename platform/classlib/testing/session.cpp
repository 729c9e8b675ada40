#include "platform/classlib/testing/session.h"

#include "platform/ui/provider.h"
#include "platform/win/application.h"
#include "platform/win/clock.h"
#include "platform/win/loop.h"
#include "platform/win/session.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testing {
namespace {

// Rounds of event processing before a pump gives up.
constexpr int kPumpRounds = 1000;

void RunDeferredDeletions() {
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

struct SessionEnvironment::State {
    std::filesystem::path config;
    std::filesystem::path dataHome;
    int argc = 1;
    char name[16] = "corvida-test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<win::Application> application;
};

SessionEnvironment::SessionEnvironment() : state_(std::make_unique<State>()) {}

SessionEnvironment::~SessionEnvironment() = default;

void SessionEnvironment::SetUp() {
    // A test labelled for a real display has the platform set already.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string folder = (std::filesystem::temp_directory_path() / "corvida-config-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        FAIL() << "cannot make a configuration folder";
    state_->config = folder;
    setenv("CORVIDA_CONFIG", folder.c_str(), 1);
    // What a start of the program registers with the desktop goes to a folder of the tests'
    // own, never to the user's data folder.
    std::string dataHome = (std::filesystem::temp_directory_path() / "corvida-data-XXXXXX").string();
    if (!mkdtemp(dataHome.data()))
        FAIL() << "cannot make a data folder";
    state_->dataHome = dataHome;
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    state_->application = std::make_unique<win::Application>(state_->argc, state_->argv);
    win::UseManualClock(kSessionStartTicks);
    ui::SetProvider(&scriptedUi());
}

void SessionEnvironment::TearDown() {
    scriptedUi().reset();
    ui::SetProvider(nullptr);
    RunDeferredDeletions();
    state_->application.reset();
    std::error_code ignored;
    std::filesystem::remove_all(state_->config, ignored);
    std::filesystem::remove_all(state_->dataHome, ignored);
}

win::LocaleSettings SessionLocale() {
    return win::LocaleSettings{};
}

void Session::SetUp() {
    win::ClearBeeps();
    ui::SetProvider(&scriptedUi());
    scriptedUi().reset();
    win::SetLocaleOverride(SessionLocale());
    win::ResetMonthDayNames();
    win::SetFixedWallClock(kSessionWallClock);
}

void Session::TearDown() {
    const std::vector<HWND> windows = win::LiveWindows();
    if (!windows.empty()) {
        std::ostringstream list;
        for (HWND hWnd : windows)
            list << " 0x" << std::hex << HandleNumber(hWnd);
        ADD_FAILURE() << "windows left alive:" << list.str();
        for (HWND hWnd : windows)
            DestroyWindow(hWnd);
    }
    EXPECT_EQ(win::QueuedMessageCount(), 0u) << "posted messages left in the queue";
    win::DropQueuedMessages();
    EXPECT_EQ(win::OpenLoopCount(), 0) << "a loop is still running";
    scriptedUi().verifyAllUsed();
    scriptedUi().reset();
    ui::SetProvider(&scriptedUi());
    win::ClearLocaleOverride();
    win::ResetMonthDayNames();
    win::ClearFixedWallClock();
    win::SetPreTranslateHook(nullptr);
    win::SetIdleHook(nullptr);
    RunDeferredDeletions();
}

void pump() {
    // What the test did before counts as work: the loop settles with an idle time after it.
    win::MarkLoopBusy();
    for (int round = 0; round < kPumpRounds; ++round) {
        // Inside a posted event (a script running in a dialog's loop) the events queued
        // behind it are seen only after a wake-up.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        RunDeferredDeletions();
        if (win::MessagesDeliverable())
            continue;
        if (win::ReportIdle())
            continue;
        return;
    }
    ADD_FAILURE() << "the loop did not get quiet in " << kPumpRounds
                  << " rounds: a message that posts itself again, or idle work that never ends";
}

void advance(DWORD ms) {
    DWORD remaining = ms;
    while (win::AdvanceToNextTimer(remaining))
        pump();
    pump();
}

} // namespace testing
