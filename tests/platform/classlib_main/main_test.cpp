// The program's entry routine: its order of start-up, main loop and shutdown. Each test runs
// the entry routine once, in a process of its own, with a test application object.
#include "platform/classlib/frame.h"
#include "platform/classlib/winapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Chooses how a run ends: FailStart stops in InitInstance, the other two go on to OnGo, which
// posts a quit or destroys the main window.
enum class Plan { FailStart, QuitWithCode, CloseMainWindow };

std::vector<std::string> events;
Plan plan = Plan::FailStart;
bool strayDestroyed = false;

// A top-level window nobody destroys.
class StrayWnd : public CWnd {
protected:
    // The last call a window object gets, so it may delete itself here; that is why the stray
    // window must be made with new.
    void PostNcDestroy() override {
        strayDestroyed = true;
        delete this;
    }
};

class MainFrame : public CFrameWnd {
public:
    // Runs when the main loop dispatches the posted kGo, so "go" in the events proves that the
    // loop ran.
    LRESULT OnGo(WPARAM, LPARAM) {
        events.push_back("go");
        if (plan == Plan::QuitWithCode)
            PostQuitMessage(3);
        else
            DestroyWindow();
        return 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

constexpr UINT kGo = WM_APP + 1;

BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
    ON_MESSAGE(kGo, OnGo)
END_MESSAGE_MAP()

class EntryApp : public CWinApp {
public:
    BOOL InitInstance() override {
        events.push_back("InitInstance");
        if (plan == Plan::FailStart)
            return FALSE;
        auto* frame = new MainFrame;
        if (!frame->Create(nullptr, "Main"))
            return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        auto* stray = new StrayWnd;
        // It has no parent or owner, so destroying the main frame does not take it along.
        stray->CreateEx(0, nullptr, "Stray", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr);
        // Posted, not sent: the handler must not run before InitInstance has returned.
        frame->PostMessage(kGo);
        return TRUE;
    }
    int ExitInstance() override {
        events.push_back("ExitInstance");
        const int code = CWinApp::ExitInstance();
        // The 7 differs from the other exit codes, which shows that ExitInstance's result is what
        // the entry routine returns.
        return plan == Plan::FailStart ? 7 : code;
    }
};

EntryApp theApp;

class EntryRoutine : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        config = (std::filesystem::temp_directory_path() / "classlib-main-XXXXXX").string();
        ASSERT_NE(mkdtemp(config.data()), nullptr);
        // The last argument 1 replaces an existing value, so each test gets its own empty folder;
        // the 0 below keeps a platform chosen by the caller.
        setenv("CORVIDA_CONFIG", config.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(config, ignored);
    }
    int Run() {
        // The arguments must be writable and the list must end with a null pointer, as for main().
        char name[] = "CVD32";
        char* argv[] = {name, nullptr};
        return ClassLibraryMain(1, argv);
    }
    std::string config;
};

TEST_F(EntryRoutine, AFailedStartEndsWithExitInstance) {
    plan = Plan::FailStart;
    EXPECT_EQ(Run(), 7);
    EXPECT_EQ(events, (std::vector<std::string>{"InitInstance", "ExitInstance"}));
}

TEST_F(EntryRoutine, TheMainLoopEndsOnWmQuitAndWindowsLeftAliveGo) {
    plan = Plan::QuitWithCode;
    strayDestroyed = false;
    EXPECT_EQ(Run(), 3) << "the quit's code";
    EXPECT_EQ(events, (std::vector<std::string>{"InitInstance", "go", "ExitInstance"}));
    EXPECT_TRUE(strayDestroyed);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST_F(EntryRoutine, TheMainWindowsEndQuits) {
    plan = Plan::CloseMainWindow;
    // No code is given when the main window is destroyed, so the quit carries 0.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"InitInstance", "go", "ExitInstance"}));
    EXPECT_TRUE(strayDestroyed);
}

} // namespace
