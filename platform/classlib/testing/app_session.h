#pragma once
// The real application in a test: AppSession runs the global application object's start-up
// (InitInstance) in the test's process, with a command line and a program folder, and at the
// end closes its main window as a user does and runs ExitInstance.
//
//     TEST_F(Scenario, OpensANotebook) {
//         testing::AppSession app({"/data/a.onb"}, programFolder);
//         ASSERT_TRUE(app.started());
//         ...
//     }   // WM_CLOSE to the main window, WM_QUIT taken, ExitInstance
//
// The application object is built once per process, so one AppSession runs per process
// (ctest runs each test in a process of its own); a second one fails the test. Windows the
// close leaves alive are destroyed, and the session then reports them.

#include "platform/win/winapi.h"

#include <string>
#include <vector>

class CWinApp;
class CWnd;

namespace testing {

class AppSession {
public:
    // arguments: the command line after the program's name. programFolder: where the key
    // files and filter modules are found (empty: as it is).
    explicit AppSession(std::vector<std::string> arguments = {}, std::string programFolder = {});
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // InitInstance answered TRUE.
    bool started() const { return started_; }
    CWinApp* app() const;
    CWnd* mainWindow() const;
    // Ends the run as the program does: WM_CLOSE to the main window (the close may ask
    // questions, which the test scripts), the loop pumped, WM_QUIT taken, ExitInstance, the
    // windows still alive destroyed. Answers ExitInstance's result. A main window that is
    // still there after WM_CLOSE fails the test. Without a successful start, the ExitInstance
    // the start ran has answered already; close() answers that result.
    int close();
    bool closed() const { return closed_; }

private:
    bool started_ = false;
    bool closed_ = false;
    bool owns_ = false;
    int exitCode_ = 0;
};

} // namespace testing
