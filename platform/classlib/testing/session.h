#pragma once
// The test session: every test binary of the window layer runs in one.
//
// SessionEnvironment (installed by the session main) prepares the process before its one
// win::Application exists: the offscreen platform, a fresh configuration folder, a fresh data
// folder ($XDG_DATA_HOME, where a start registers the program with the desktop), the manual
// tick clock, and the scripted provider of platform/ui, so no test ever waits for a person.
// A test fixture derived from Session fixes the locale (U.S. English conventions and names)
// and the wall clock (kSessionWallClock) for each test, which a test may change; it fails a
// test that leaves a window (other than the desktop window), a queued message, an open loop
// or an unused scripted answer behind, and cleans them up.

#include "platform/classlib/testing/scripted_ui.h"
#include "platform/win/locale.h"
#include "platform/win/wallclock.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing {

class SessionEnvironment : public Environment {
public:
    SessionEnvironment();
    ~SessionEnvironment() override;
    void SetUp() override;
    void TearDown() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class Session : public Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The modal questions of the test: ui.expectMessageBox(...), ui.questions()...
    ScriptedUi& ui = scriptedUi();
};

// The locale and the local date and time of every session test (the clock's zone is UTC).
win::LocaleSettings SessionLocale();
constexpr SYSTEMTIME kSessionWallClock{1997, 6, 0, 15, 10, 30, 0, 0};

// The tick count the manual clock starts at.
constexpr DWORD kSessionStartTicks = 0x10000;

// Runs the loop by hand until it is quiet: Qt's events delivered, deferred deletions done,
// no posted message left that a loop could take, idle time spent (what the test did before
// counts as work, so there is always an idle time). A loop that never gets
// quiet (a message that posts itself again) fails the test.
void pump();

// Moves the manual clock on by `ms`: each timer fires at its own time, and the loop is
// pumped after each tick and at the end.
void advance(DWORD ms);

} // namespace testing
