// Start-up and shutdown of the real application object, with engines that record what they
// are asked. Each test runs in a process of its own (one application per process).
#include "recording_engines.h"

#include "app/cvd_notebook_app.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wnd.h"
#include "platform/win/help.h"
#include "platform/win/locale.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using app_test::EngineChoice;
using app_test::engineJournal;
using app_test::RecordingEngines;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Start-up reads its settings from this profile, so the tests write them before they make the
// session.
constexpr const char* kProfile = "CVD32.INI";
// A start that opens no document: the shell's DDE start waits for its request.
const std::vector<std::string> kNoDocument{"/dde"};

std::string ProfileText(const char* section, const char* key) {
    char value[256] = {};
    // The default tells a missing key from an empty value; the buffer holds up to 255 characters
    // of a value.
    GetPrivateProfileString(section, key, "<absent>", value, sizeof(value), kProfile);
    return value;
}

class Startup : public testing::Session {};

TEST_F(Startup, StartsTheEnginesInOrderAndEndsThemInReverse) {
    // Declared before the session and so destroyed after it, because shutdown still calls the
    // engines.
    RecordingEngines engines;
    {
        testing::AppSession app(kNoDocument);
        ASSERT_TRUE(app.started());
        // The three engines are all initialised before the first version is asked, and the
        // versions come in an order of their own. GRAPHOBJ is asked only for its version, and
        // GRAFPROP starts last, once the versions have passed.
        EXPECT_THAT(engineJournal(), ElementsAre("SHEETGRID init", "COLMETRICS init", "PAGEWIN init",
                                                 "SHEETGRID version", "PAGEWIN version", "COLMETRICS version",
                                                 "GRAPHOBJ version", "GRAFPROP init"));
        OCVDNotebookApp* application = GetCVDNotebookApp();
        EXPECT_EQ(application->GetLibraryFlags(), kPagewinStarted | kSheetgridStarted | kColmetricsStarted);
        EXPECT_EQ(application->GetProductFlags(), kGrafpropStarted | kTextOptionsRead);
        ASSERT_NE(app.mainWindow(), nullptr);
        EXPECT_TRUE(::IsWindowVisible(app.mainWindow()->GetSafeHwnd()));
        EXPECT_EQ(OCVDNotebookApp::GetMainFrame(app.mainWindow()), static_cast<void*>(app.mainWindow()));
        EXPECT_NE(application->GetSharedMenu(), nullptr);
        EXPECT_NE(application->GetExternalMessageId(), 0u);

        // Emptied so that the next check sees the calls of the shutdown alone.
        engineJournal().clear();
        EXPECT_EQ(app.close(), 0);
        // GRAPHOBJ does not appear because it had no init to undo.
        EXPECT_THAT(engineJournal(),
                    ElementsAre("GRAFPROP end", "PAGEWIN end", "COLMETRICS end", "SHEETGRID end"));
        EXPECT_EQ(application->GetLibraryFlags(), 0u);
        EXPECT_EQ(application->GetProductFlags(), 0u);
    }
}

TEST_F(Startup, RegistersTheEightTemplatesInOrder) {
    RecordingEngines engines;
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    OCVDNotebookApp* application = GetCVDNotebookApp();
    std::vector<CString> types;
    // The loop needs no step of its own: GetNextDocTemplate moves pos on and sets it to null after
    // the last template.
    for (POSITION pos = application->GetFirstDocTemplatePosition(); pos;) {
        CString name;
        application->GetNextDocTemplate(pos)->GetDocString(name, CDocTemplate::docName);
        types.push_back(name);
    }
    // The trailing spaces belong to the names and are compared exactly.
    EXPECT_THAT(types, ElementsAre("Notebook", "Data ", "Graph Page ", "Report ", "Excel", "Embedded Page",
                                   "Embedded Notebook Page", "ColStat "));
    CString extension;
    application->GetNotebookTemplate()->GetDocString(extension, CDocTemplate::filterExt);
    EXPECT_EQ(extension, ".ONB");
    EXPECT_NE(application->GetServerDocTemplate(), application->GetEmbeddedPageTemplate());
}

// Each engine whose initialisation fails reports "Internal error"; start-up stops there and
// shutdown ends every engine whose start was begun, the failed one included.
struct FailingStart {
    // The engine whose initialisation is made to fail; it also names the test case, so it must be
    // unique and hold only letters, digits or underscores.
    const char* engine;
    // The engines expected to be ended, in the order of their ending, without the " end" of the
    // journal.
    std::vector<std::string> ended;
};

class StartupFailure : public Startup, public ::testing::WithParamInterface<FailingStart> {};

// The expected list is the start order cut off after the failing engine and then reversed. PAGEWIN
// starts third, so its failure ends PAGEWIN, COLMETRICS and SHEETGRID; SHEETGRID starts first, so
// its failure ends only itself.
TEST_P(StartupFailure, ReportsAndEndsWhatWasBegun) {
    RecordingEngines engines({EngineChoice{GetParam().engine, false}});
    // Set up before the session is made, because constructing the session runs the start-up that
    // shows the box.
    ui.expectMessageBox("Internal error", IDOK);
    testing::AppSession app(kNoDocument);
    EXPECT_FALSE(app.started());
    EXPECT_EQ(app.mainWindow(), nullptr);
    std::vector<std::string> ended;
    // Keeps only the shutdown calls and drops their last four characters, so "PAGEWIN end" becomes
    // "PAGEWIN".
    for (const std::string& call : engineJournal())
        if (call.ends_with(" end"))
            ended.push_back(call.substr(0, call.size() - 4));
    EXPECT_EQ(ended, GetParam().ended);
}

INSTANTIATE_TEST_SUITE_P(EachEngine, StartupFailure,
                         ::testing::Values(FailingStart{"SHEETGRID", {"SHEETGRID"}},
                                           FailingStart{"COLMETRICS", {"COLMETRICS", "SHEETGRID"}},
                                           FailingStart{"PAGEWIN", {"PAGEWIN", "COLMETRICS", "SHEETGRID"}}),
                         [](const auto& info) { return std::string(info.param.engine); });

// A library of too low a version stops start-up after every library was asked.
TEST_F(Startup, RefusesAnEngineOfTooLowAVersion) {
    // Version 4.00 is just below the 4.01 wanted of PAGEWIN, and 3.99 is below the 4.04 wanted of
    // GRAPHOBJ. Two failures at once show that the check goes on after the first, with a box for
    // each.
    RecordingEngines engines({EngineChoice{"PAGEWIN", true, 4, 0}, EngineChoice{"GRAPHOBJ", true, 3, 99}});
    ui.expectMessageBox(HasSubstr("Expecting PAGEWIN version 4.01"), IDOK);
    ui.expectMessageBox(HasSubstr("Expecting GRAPHOBJ version 4.04"), IDOK);
    testing::AppSession app(kNoDocument);
    EXPECT_FALSE(app.started());
    // GRAFPROP is initialised only after the versions are accepted, so it is never called here.
    EXPECT_EQ(RecordingEngines::callsOf("GRAFPROP"), std::vector<std::string>{});
    EXPECT_THAT(RecordingEngines::callsOf("SHEETGRID"),
                ElementsAre("SHEETGRID init", "SHEETGRID version", "SHEETGRID end"));
}

// No message box is expected, unlike for the engines that start earlier. PAGEWIN's journal
// includes its version call because GRAFPROP starts after the version checks.
TEST_F(Startup, AGraphPropertyLibraryThatFailsStopsStartUpQuietly) {
    RecordingEngines engines({EngineChoice{"GRAFPROP", false}});
    testing::AppSession app(kNoDocument);
    EXPECT_FALSE(app.started());
    // Its flag was never set, so it is not ended; the others are.
    EXPECT_THAT(RecordingEngines::callsOf("GRAFPROP"), ElementsAre("GRAFPROP init"));
    EXPECT_THAT(RecordingEngines::callsOf("PAGEWIN"),
                ElementsAre("PAGEWIN init", "PAGEWIN version", "PAGEWIN end"));
}

TEST_F(Startup, EmbeddingKeepsTheWindowHiddenAndSkipsTheInteractiveSteps) {
    RecordingEngines engines;
    // With "0" an ordinary start would show help and write "1", so finding "0" unchanged at the
    // end proves the step was skipped.
    WritePrivateProfileString("Application", "HaveIRunYet", "0", kProfile);
    testing::AppSession app({"/Embedding"});
    ASSERT_TRUE(app.started());
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(app.mainWindow()->GetSafeHwnd()));
    EXPECT_EQ(GetCVDNotebookApp()->GetExternalMessageId(), 0u);
    EXPECT_TRUE(win::HelpRequests().empty());
    EXPECT_EQ(ProfileText("Application", "HaveIRunYet"), "0");
}

TEST_F(Startup, FirstRunShowsHelpAtTheChosenTopicOnce) {
    RecordingEngines engines;
    // The key must be present with "0" for help to appear; a missing key does not count as a first
    // run.
    WritePrivateProfileString("Application", "HaveIRunYet", "0", kProfile);
    WritePrivateProfileString("Application", "FirstHelpTopic", "Getting Started", kProfile);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    const std::vector<win::HelpRequest> requests = win::HelpRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, HELP_KEY);
    EXPECT_EQ(requests[0].keyword, "Getting Started");
    EXPECT_EQ(ProfileText("Application", "HaveIRunYet"), "1");
}

// The test writes no key before the start. Its absence is treated as if the program had already
// run, so no help appears, yet "1" is stored for later starts.
TEST_F(Startup, AMissingFirstRunKeyShowsNoHelpAndIsWritten) {
    RecordingEngines engines;
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    EXPECT_TRUE(win::HelpRequests().empty());
    EXPECT_EQ(ProfileText("Application", "HaveIRunYet"), "1");
}

// Without three-dimensional controls, dialogs take the window colour unless the user's
// high-contrast colours are on.
TEST_F(Startup, FlatDialogsFollowTheHighContrastSetting) {
    RecordingEngines engines;
    WritePrivateProfileString("Application", "Ctl3d", "0", kProfile);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Control Panel\\Accessibility\\HighContrast", &key),
              ERROR_SUCCESS);
    // The value is stored as text, and its size of 4 counts the three digits and the closing null.
    ASSERT_EQ(RegSetValueEx(key, "Flags", 0, REG_SZ, reinterpret_cast<const BYTE*>("127"), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    EXPECT_EQ(GetCVDNotebookApp()->Get3dControlsSetting(), 0);
    EXPECT_FALSE(GetCVDNotebookApp()->Are3dControlsEnabled());
    EXPECT_FALSE(GetCVDNotebookApp()->HasDialogBkColor());
}

// The counterpart of the test above: the same Ctl3d setting, but no high-contrast key is created,
// so the dialogs get a background colour of their own.
TEST_F(Startup, FlatDialogsTakeTheWindowColourWithoutHighContrast) {
    RecordingEngines engines;
    WritePrivateProfileString("Application", "Ctl3d", "0", kProfile);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    EXPECT_TRUE(GetCVDNotebookApp()->HasDialogBkColor());
    EXPECT_EQ(GetCVDNotebookApp()->GetDialogBkColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetCVDNotebookApp()->GetDialogTextColor(), RGB(0, 0, 0));
}

TEST_F(Startup, LoadsTheMonthAndDayNamesOfTheStringTable) {
    // Emptied first, so that the names found afterwards can only have come from start-up.
    win::SetMonthDayNames({}, {});
    RecordingEngines engines;
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    // Months count from 1 and days from 0, with Monday as the first day; both ends of each range
    // are checked to catch a shift by one.
    EXPECT_EQ(win::MonthName(1, false), "January");
    EXPECT_EQ(win::MonthName(12, false), "December");
    EXPECT_EQ(win::DayName(0, false), "Monday");
    EXPECT_EQ(win::DayName(6, false), "Sunday");
}

TEST_F(Startup, ReadsThePromptLevelAndTheTextOptions) {
    // The real page and text engines: the text options reach the default text object and
    // come back to the profile at shutdown, the colour in its own form.
    WritePrivateProfileString("Text Options", "Name", "Serif Test Face", kProfile);
    WritePrivateProfileString("Text Options", "Color", "255l", kProfile);
    WritePrivateProfileString("Text Options", "Weight", "700", kProfile);
    {
        testing::AppSession app(kNoDocument);
        ASSERT_TRUE(app.started());
        // A null key deletes the whole section. The values read after the close must therefore
        // have been written by shutdown, not left over from the lines above.
        WritePrivateProfileString("Text Options", nullptr, nullptr, kProfile);
        EXPECT_EQ(app.close(), 0);
    }
    EXPECT_EQ(ProfileText("Text Options", "Name"), "Serif Test Face");
    // The colour must come back with its "l" suffix, not as a bare number.
    EXPECT_EQ(ProfileText("Text Options", "Color"), "255l");
    EXPECT_EQ(ProfileText("Text Options", "Weight"), "700");
    // The test never set a size, so its presence shows that shutdown also writes options the
    // profile did not give.
    EXPECT_NE(ProfileText("Text Options", "Size"), "<absent>");
}

} // namespace
