// The application object run in the test's process: start-up with a command line, shutdown.
#include "test_app.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/modules.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace app_test {
namespace {

class Application : public AppTest {};

TEST_F(Application, StartsWithTheCommandLineAndEndsWithExitInstance) {
    // Both "/" and "-" introduce switches; the last argument is the file to print.
    ASSERT_TRUE(Start({"/Embedding", "-p", "data.tst"}));
    EXPECT_EQ(journal().front(), "InitInstance");
    ASSERT_NE(mainFrame(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), mainFrame());
    EXPECT_EQ(session->mainWindow(), mainFrame());
    EXPECT_TRUE(mainFrame()->IsWindowVisible());
    EXPECT_STREQ(app().m_pszAppName, "Corvida");
    EXPECT_STREQ(app().m_pszExeName, "CVD32");
    EXPECT_STREQ(app().m_pszProfileName, "CVD32.INI");
    EXPECT_EQ(std::string(app().m_pszHelpFilePath), folder + "/CVD32.HLP");
    EXPECT_EQ(win::ProgramFolder(), folder);

    // Parses the same command line again into a fresh object, so the result can be checked apart
    // from what start-up did with it.
    CCommandLineInfo info;
    app().ParseCommandLine(info);
    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bRunAutomated);
    EXPECT_FALSE(info.m_bShowSplash);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);
    EXPECT_EQ(info.m_strFileName, "data.tst");

    // The profile is the application's own file in the configuration folder.
    app().WriteProfileInt("Settings", "Answer", 42);
    // Reading through the full path shows which file was written; the next line shows that the
    // application reads the same one.
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Answer", 0, win::ConfigFilePath("CVD32.INI").c_str()), 42u);
    EXPECT_EQ(app().GetProfileInt("Settings", "Answer", 0), 42u);

    // Exit: WM_CLOSE to the main window, WM_QUIT, ExitInstance once.
    ASSERT_TRUE(testing::runCommand(mainFrame(), ID_APP_EXIT));
    // The exit command takes effect through messages, so they must be handled before the main
    // window is gone.
    testing::pump();
    EXPECT_EQ(app().m_pMainWnd, nullptr);
    EXPECT_EQ(session->close(), 0);
    // Still one after close(), so ExitInstance isn't run a second time there.
    EXPECT_EQ(app().m_exitInstances, 1);
    EXPECT_EQ(journal().back(), "ExitInstance");
}

// Needs no running application: the parser is fed single arguments, with flags telling whether
// each is a switch and whether it is the last. A plain file name turns the command into FileOpen,
// while the automation switch leaves it at FileNew and turns off the splash screen.
TEST_F(Application, ACommandLineWithAFileOpensIt) {
    CCommandLineInfo info;
    info.ParseParam("notes.tst", FALSE, TRUE);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(info.m_bShowSplash);
    CCommandLineInfo automated;
    automated.ParseParam("AUTOMATION", TRUE, TRUE);
    EXPECT_TRUE(automated.m_bRunAutomated);
    EXPECT_FALSE(automated.m_bShowSplash);
    EXPECT_EQ(automated.m_nShellCommand, CCommandLineInfo::FileNew);
}

TEST_F(Application, AFailedStartRunsExitInstanceAndShowsNothing) {
    // Has to be set before Start(), which runs InitInstance.
    options().failInitInstance = true;
    EXPECT_FALSE(Start());
    EXPECT_EQ(journal(), (std::vector<std::string>{"InitInstance", "ExitInstance"}));
    EXPECT_EQ(app().m_pMainWnd, nullptr);
    // The session is already closed without a call to close(), because the failed start has run
    // ExitInstance itself.
    EXPECT_TRUE(session->closed());
}

TEST_F(Application, RunsOncePerProcess) {
    ASSERT_TRUE(Start());
    // The second session reports a test failure, which the macro catches and requires; without the
    // macro this test would fail.
    EXPECT_NONFATAL_FAILURE(testing::AppSession second, "once per process");
}

TEST_F(Application, MessageBoxesOfTheLibraryGoThroughTheApplication) {
    ASSERT_TRUE(Start());
    // The answer is set up before the box is raised, so no user is needed; the question is
    // recorded and its caption, style and owner are checked below.
    ui.expectMessageBox("Something", IDOK);
    EXPECT_EQ(AfxMessageBox("Something"), IDOK);
    const testing::Question& question = ui.questions().back();
    EXPECT_EQ(question.caption, "Corvida");
    EXPECT_EQ(question.style, MB_OK | MB_ICONEXCLAMATION) << "the library's default icon";
    EXPECT_EQ(question.owner, mainFrame()->m_hWnd);
    app().Enable3dControls();
    // The first colour is the background, the one read back below.
    app().SetDialogBkColor(RGB(255, 255, 255), RGB(0, 0, 0));
    EXPECT_TRUE(app().Are3dControlsEnabled());
    EXPECT_EQ(app().GetDialogBkColor(), RGB(255, 255, 255));
    EXPECT_TRUE(AfxOleInit());
}

// On this system a path starts with "/" too: an argument is a switch only when it names no
// folder and no existing file.
TEST_F(Application, AbsolutePathsAreFilesNotSwitches) {
    // The path begins with a slash, yet has to come back whole as the file name and not be taken
    // for a switch.
    const std::string path = folder + "/data.tst";
    ASSERT_TRUE(Start({path}));
    CCommandLineInfo info;
    app().ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(info.m_strFileName, path.c_str());
}

TEST_F(Application, ShellFileTypesEnterTheRegistry) {
    ASSERT_TRUE(Start());
    app().EnableShellOpen();
    app().RegisterShellFileTypes(FALSE);
    char value[512];
    // The query takes the buffer's size and writes back the length of the value, so size is reset
    // before each further call.
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".TST", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Corvida.Test");
    size = sizeof value;
    // The extension's key only names the file type; the command to open it hangs under that type's
    // own key. The quotes round %1 keep a path with spaces in one argument.
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Corvida.Test\\shell\\open\\command", value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(value), folder + "/CVD32 \"%1\"");
    size = sizeof value;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Corvida.Test", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Corvida Test Document");
    // The icon only with the compatibility entries.
    size = sizeof value;
    EXPECT_NE(RegQueryValue(HKEY_CLASSES_ROOT, "Corvida.Test\\DefaultIcon", value, &size), ERROR_SUCCESS);
    // Registering again over the existing entries adds the icon.
    app().RegisterShellFileTypes(TRUE);
    size = sizeof value;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Corvida.Test\\DefaultIcon", value, &size), ERROR_SUCCESS);
}

TEST_F(Application, HelpGoesToTheApplicationsHelpFile) {
    ASSERT_TRUE(Start());
    // Drops requests left by earlier tests, so that the one examined below comes from this
    // OnHelp().
    win::ClearHelpRequests();
    mainFrame()->OnHelp();
    ASSERT_FALSE(win::HelpRequests().empty());
    const win::HelpRequest request = win::HelpRequests().back();
    EXPECT_EQ(request.file, folder + "/CVD32.HLP");
    EXPECT_EQ(request.command, HELP_CONTEXT);
    EXPECT_EQ(request.data, HID_BASE_RESOURCE + 128) << "the frame's help, nothing being tracked";
    // Stands in for a user highlighting a menu item: the low word carries the command, the high
    // word the menu flags. The next help request then asks for the command's topic.
    SendMessage(mainFrame()->m_hWnd, WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_HILITE), 0);
    mainFrame()->OnHelp();
    EXPECT_EQ(win::HelpRequests().back().data, HID_BASE_COMMAND + ID_FILE_NEW) << "the command being tracked";
    // Flags of 0xFFFF with a null menu mean that the menu has closed, which ends the tracking
    // begun above.
    SendMessage(mainFrame()->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    testing::pump();
}

} // namespace
} // namespace app_test
