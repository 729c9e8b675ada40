/*
 * Runs the global application object through start-up and shut-down inside a test process. The
 * constructor prepares the command line and calls InitInstance; a failed start ends the run on the
 * spot, while a good one leaves that to close(), which the destructor calls if the test has not.
 * closed_ marks the session as over on each of these paths, so ExitInstance runs at most once per
 * session.
 */
#include "platform/classlib/testing/app_session.h"

#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

namespace testing {
namespace {

// Stays true after the first session ends, so a later one is refused even if the first failed to
// start.
bool everStarted = false;

} // namespace

AppSession::AppSession(std::vector<std::string> arguments, std::string programFolder) {
    CWinApp* application = AfxGetApp();
    if (!application) {
        ADD_FAILURE() << "no application object is linked into this test";
        closed_ = true;
        return;
    }
    if (everStarted) {
        ADD_FAILURE() << "the application object runs once per process";
        closed_ = true;
        return;
    }
    everStarted = true;
    owns_ = true;
    if (!programFolder.empty())
        win::SetProgramFolder(programFolder);
    arguments.insert(arguments.begin(), "CVD32");
    application->PrepareRun(arguments);
    started_ = application->InitInstance() != FALSE;
    if (!started_) {
        // As the entry routine does: a failed start ends at once.
        exitCode_ = application->ExitInstance();
        application->EndRun();
        closed_ = true;
    }
}

AppSession::~AppSession() {
    if (!closed_)
        close();
}

CWinApp* AppSession::app() const {
    return owns_ ? AfxGetApp() : nullptr;
}

CWnd* AppSession::mainWindow() const {
    CWinApp* application = app();
    return application ? application->m_pMainWnd : nullptr;
}

int AppSession::close() {
    if (closed_)
        return exitCode_;
    // Set before WM_CLOSE goes out, so a nested close() returns at once.
    closed_ = true;
    CWinApp* application = AfxGetApp();
    if (CWnd* main = application->m_pMainWnd; main && ::IsWindow(main->m_hWnd)) {
        // Copied first because WM_CLOSE may destroy the window and its object with it; the handle
        // can still be tested afterwards.
        const HWND handle = main->m_hWnd;
        ::SendMessage(handle, WM_CLOSE, 0, 0);
        pump();
        if (::IsWindow(handle)) {
            ADD_FAILURE() << "the main window is still there after WM_CLOSE";
            ::DestroyWindow(handle);
            pump();
        }
    }
    // The loop would end on the WM_QUIT the main window posted.
    MSG quit;
    if (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        application->m_nExitCode = static_cast<int>(quit.wParam);
    exitCode_ = application->ExitInstance();
    const int alive = application->EndRun();
    EXPECT_EQ(alive, 0) << "windows were still alive after the application ended";
    return exitCode_;
}

} // namespace testing
