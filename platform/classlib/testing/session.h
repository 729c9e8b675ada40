#pragma once
// The test session: every test binary of the window layer runs in one.
//
// SessionEnvironment (installed by the session main) prepares the process before its one
// win::Application exists: the offscreen platform, a fresh configuration folder, the manual
// tick clock. A test fixture derived from Session fails a test that leaves a window (other
// than the desktop window), a queued message or an open loop behind, and cleans them up.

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
};

// The tick count the manual clock starts at.
constexpr DWORD kSessionStartTicks = 0x10000;

// Runs the loop by hand until it is quiet: Qt's events delivered, deferred deletions done,
// no posted message left that a loop could take, idle time spent. A loop that never gets
// quiet (a message that posts itself again) fails the test.
void pump();

// Moves the manual clock on by `ms`: each timer fires at its own time, and the loop is
// pumped after each tick and at the end.
void advance(DWORD ms);

} // namespace testing
