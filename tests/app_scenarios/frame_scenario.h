#pragma once
// What the scenarios of the main window share: a session whose program started without a
// document (the shell's start that waits for its request), with its main frame at hand.

#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"

#include <memory>
#include <string>

class CWnd;
class OMainFrame;

namespace testing {

class FrameScenario : public Session {
protected:
    // Starts the program and pumps its first messages; fails the test when it does not start
    // or its main window is not the main frame.
    void StartProgram();
    // Ends the program before the session.
    void TearDown() override;
    // The window's text.
    static std::string TextOf(CWnd* wnd);
    // The text of the key in the section of the program's profile; empty when there is none.
    static std::string ProfileText(const char* section, const char* key);

    std::unique_ptr<AppSession> session;
    OMainFrame* frame = nullptr;
};

} // namespace testing
