#include "frame_scenario.h"

#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing {

void FrameScenario::StartProgram() {
    static const std::vector<std::string> kNoDocument{"/dde"};
    session = std::make_unique<AppSession>(kNoDocument);
    ASSERT_TRUE(session->started());
    frame = dynamic_cast<OMainFrame*>(session->mainWindow());
    ASSERT_NE(frame, nullptr);
    pump();
}

void FrameScenario::TearDown() {
    session.reset();
    Session::TearDown();
}

} // namespace testing
