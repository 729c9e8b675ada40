/*
 * Runs the program in a session that ends before the base fixture's teardown, and reads window
 * texts and profile settings back as strings.
 */
#include "frame_scenario.h"

#include "app/main_frame.h"
#include "platform/classlib/wnd.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing {

void FrameScenario::StartProgram() {
    static const std::vector<std::string> kNoDocument{"/dde"};
    session = std::make_unique<AppSession>(kNoDocument);
    // A failed assertion leaves only this function, so the caller must check for it before using
    // frame.
    ASSERT_TRUE(session->started());
    frame = dynamic_cast<OMainFrame*>(session->mainWindow());
    ASSERT_NE(frame, nullptr);
    pump();
}

void FrameScenario::TearDown() {
    session.reset();
    Session::TearDown();
}

std::string FrameScenario::TextOf(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text.str();
}

std::string FrameScenario::ProfileText(const char* section, const char* key) {
    // A missing key reads as empty; a value over 255 characters is cut.
    char buffer[256];
    GetPrivateProfileString(section, key, "", buffer, sizeof buffer, "CVD32.INI");
    return buffer;
}

} // namespace testing
