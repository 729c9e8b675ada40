#pragma once
// A scenario fixture whose every test runs in the started application: the application starts
// before the test's first step, and ends after its last one as a user closes the main window
// (the test scripts the questions that close asks), before the session's own checks.

#include "platform/classlib/testing/app_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace testing {

template <class Scenario>
class AppStarted : public Scenario {
protected:
    // The command line the application starts with, after the program's name.
    virtual std::vector<std::string> Arguments() const { return {}; }

    void SetUp() override {
        Scenario::SetUp();
        app_.emplace(Arguments());
        ASSERT_TRUE(app_->started());
    }
    void TearDown() override {
        app_.reset();
        Scenario::TearDown();
    }

    std::optional<AppSession> app_;
};

} // namespace testing
