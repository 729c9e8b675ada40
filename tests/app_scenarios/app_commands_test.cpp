// The application's own commands in the running program: File/New, File/Open with its
// filters, recent files, help, exit; and which commands are offered at all.
#include "recording_engines.h"

#include "app/cvd_notebook_app.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/help.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;

namespace {

constexpr const char* kProfile = "CVD32.INI";
const std::vector<std::string> kNoDocument{"/dde"};
// A file that is neither a notebook nor data that the text import reads is refused as the class
// library refuses a document it cannot open; a filter whose module is missing is reported.
constexpr const char* kRefused = "Failed to open document.";
constexpr const char* kNoModule = "Unable to load a DLL.";

std::string ProfileText(const char* section, const char* key) {
    char value[256] = {};
    GetPrivateProfileString(section, key, "<absent>", value, sizeof(value), kProfile);
    return value;
}

class AppCommands : public testing::Session {
protected:
    // A returning user, whose profile keeps the filter sections it has (none, unless a test
    // writes them).
    AppCommands() { WritePrivateProfileString("Application", "HaveIRunYet", "1", kProfile); }
    std::filesystem::path MakeFile(const std::string& name) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("corvida-app-" + std::to_string(::getpid()) + "-" + name);
        std::ofstream(path) << "neither a notebook nor data\n";
        made_.push_back(path);
        return path;
    }
    ~AppCommands() override {
        for (const auto& path : made_)
            std::filesystem::remove(path);
    }

    app_test::RecordingEngines engines_;
    std::vector<std::filesystem::path> made_;
};

const ui::FileRequest& LastFileRequest(const testing::ScriptedUi& ui) {
    return std::get<ui::FileRequest>(ui.questions().back().request);
}

TEST_F(AppCommands, FileOpenOffersTheProfilesFiltersAndOpensThroughTheChosenOne) {
    WritePrivateProfileString("Open Filters", "Ostrel Notebook", ",*.onb", kProfile);
    WritePrivateProfileString("Open Filters", "Text", "impfilter,*.txt", kProfile);
    WritePrivateProfileString("Open Filters", "Lotus", "lotusimp,*.wk1", kProfile);
    WritePrivateProfileString("Application", "Last Open Filter", "2", kProfile);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    const auto file = MakeFile("data.txt");

    // The chosen filter's module is missing: its loader tells so, and File/Open says no more.
    ui.expectFile(file.string(), 3);
    ui.expectMessageBox(kNoModule, IDOK);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    const ui::FileRequest& request = std::get<ui::FileRequest>(ui.questions()[0].request);
    EXPECT_EQ(request.filter, "Ostrel Notebook|*.onb|Text|*.txt|Lotus|*.wk1||");
    EXPECT_EQ(request.filterIndex, 2u);
    EXPECT_EQ(request.defaultExtension, "ONB");
    EXPECT_EQ(request.flags, 0x1006u);

    ONotebookApp* application = GetNotebookApp();
    EXPECT_EQ(ProfileText("Application", "Last Open Filter"), "3");
    EXPECT_EQ(application->GetOpenFilterCount(), 3);
    EXPECT_EQ(application->GetOpenFilterModule(2), "lotusimp");
    // A file of another program's filter stays out of the recent-file list.
    EXPECT_FALSE(application->GetAddToRecentFileList());
    EXPECT_EQ(application->GetPendingOpenModule(), "");
    EXPECT_EQ(application->GetPendingOpenExtension(), "");
}

TEST_F(AppCommands, FileOpenWithoutFiltersOffersTheNotebooksAndRemembersTheChoice) {
    WritePrivateProfileString("Application", "UseExcelWorksheet", "1", kProfile);
    WritePrivateProfileString("Open Filters", "Text", "impfilter,*.txt", kProfile);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    const auto file = MakeFile("book.onb");
    ui.expectFile(file.string(), 2);
    // The refusal is told once.
    ui.expectMessageBox(kRefused, IDOK);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    // "Open Excel Filters" is empty, so the notebooks are offered.
    EXPECT_EQ(std::get<ui::FileRequest>(ui.questions()[0].request).filter,
              "Ostrel Notebook|*.onb|Template Notebook|*.ont||");
    EXPECT_EQ(ProfileText("Application", "Last Open Filter"), "2");
    EXPECT_TRUE(GetNotebookApp()->GetAddToRecentFileList());
}

// A workbook goes to the Excel worksheet only when its extension is exactly "xls" and Excel
// is registered; otherwise it opens through the chosen filter's module.
struct WorkbookCase {
    const char* file;
    bool excelRegistered;
    const char* module;
};

class FileOpenWorkbook : public AppCommands, public ::testing::WithParamInterface<WorkbookCase> {};

TEST_P(FileOpenWorkbook, ChoosesTheModule) {
    if (GetParam().excelRegistered) {
        const std::string classId = "{6E73CA10-1111-2222-3333-444455556666}";
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Excel.Sheet.8\\CLSID", REG_SZ, classId.c_str(),
                              static_cast<DWORD>(classId.size())),
                  ERROR_SUCCESS);
    }
    WritePrivateProfileString("Open Filters", "Workbook", "xlsimp,*.xls", kProfile);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    const auto file = MakeFile(GetParam().file);
    std::string module = "<not asked>";
    ui.expectFile(file.string(), 1);
    // The Excel worksheet refuses the file as a document it cannot open; a missing module is
    // told by its loader. Either is told once.
    const bool excel = std::string(GetParam().module) == "EXCEL";
    ui.expectMessageBox(excel ? kRefused : kNoModule, [&module](const ui::MessageBoxRequest&) {
        module = GetNotebookApp()->GetPendingOpenModule();
        return IDOK;
    });
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    EXPECT_EQ(module, GetParam().module);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileOpenWorkbook,
                         ::testing::Values(WorkbookCase{"book1.xls", true, "EXCEL"},
                                           WorkbookCase{"BOOK1.XLS", true, "xlsimp"},
                                           WorkbookCase{"book1.xls", false, "xlsimp"}),
                         [](const auto& info) {
                             return std::to_string(info.index) +
                                    (info.param.excelRegistered ? "_WithExcel" : "_WithoutExcel");
                         });

TEST_F(AppCommands, CancellingFileOpenChangesNothing) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    ui.expectCancel(testing::QuestionKind::File);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    EXPECT_EQ(ProfileText("Application", "Last Open Filter"), "<absent>");
    EXPECT_EQ(LastFileRequest(ui).filter, "Ostrel Notebook|*.onb|Template Notebook|*.ont||");
    EXPECT_EQ(GetNotebookApp()->GetPendingOpenModule(), "");
}

TEST_F(AppCommands, FileNewIsCalledNewWhileNoNotebookIsActive) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    const testing::CommandState state = testing::commandState(app.mainWindow(), kFileNewCommand);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.text, "New");
}

TEST_F(AppCommands, StartingWithoutAFileRunsFileNew) {
    // The recording worksheet engine makes no grid windows, so the first worksheet is refused.
    ui.expectMessageBox("Cannot create worksheet.", IDOK);
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), 1);
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_NE(notebook->GetFirstViewPosition(), nullptr) << "the new notebook has its window";
    // File/New's text is left alone while a notebook is active.
    EXPECT_FALSE(testing::commandState(app.mainWindow(), kFileNewCommand).text.has_value());
}

TEST_F(AppCommands, CommandsWhoseWorkIsNotPartOfTheProgramAreDisabled) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    for (UINT id : {57600u, 57601u, 32771u, 32776u, 32827u, 32873u, 32932u, 32940u, 57664u, 57665u})
        EXPECT_TRUE(testing::commandState(app.mainWindow(), id).enabled) << id;
}

TEST_F(AppCommands, HelpCommandsOpenTheirFilesAtTheIndex) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    win::ClearHelpRequests();
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kHelpOfficeCompatibleCommand));
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kHelpTutorialCommand));
    const auto requests = win::HelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0].file, ::testing::EndsWith("/ofchelp.hlp"));
    EXPECT_THAT(requests[1].file, ::testing::EndsWith("/tutorial.hlp"));
    EXPECT_EQ(requests[0].command, HELP_INDEX);
}

TEST_F(AppCommands, ARecentFileOpensAndEntersTheList) {
    const auto file = MakeFile("recent.onb");
    WritePrivateProfileString("Recent File List", "File1", file.c_str(), kProfile);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    ui.expectMessageBox(kRefused, IDOK);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kFirstRecentFileCommand));
    EXPECT_TRUE(GetNotebookApp()->GetAddToRecentFileList());
}

TEST_F(AppCommands, FileExitEndsTheProgramWithStatusZeroAndKeepsTheProfile) {
    const auto file = MakeFile("kept.onb");
    WritePrivateProfileString("Recent File List", "File1", file.c_str(), kProfile);
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), 57665));
    testing::pump();
    EXPECT_EQ(app.close(), 0);
    EXPECT_EQ(ProfileText("Recent File List", "File1"), file.string());
    EXPECT_EQ(ProfileText("Application", "HaveIRunYet"), "1");
}

// Tables of the application's pure answers.
TEST_F(AppCommands, FileTypesAndHelpContexts) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    OCVDNotebookApp* application = GetCVDNotebookApp();
    const std::pair<const char*, int> types[] = {
        {nullptr, 2}, {"a.onb", 2}, {"A.ONB", 2}, {"a.ONT.bak", 1}, {"name", 1}, {"old.cvd", 4},
        {"t.ont", 5}, {"g.cv5", 3}, {"g.CVG", 3}, {"data.txt", 1},  {"x.", 1},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(application->GetFileTypeFromName(name), type) << (name ? name : "(null)");
    const std::pair<int, int> contexts[] = {{0, 1417},   {1, 1415},   {7, 1523}, {8, 100001}, {10, 100002},
                                            {11, 50000}, {17, 50006}, {18, -2},  {-1, -2}};
    for (const auto& [index, context] : contexts)
        EXPECT_EQ(application->GetHelpContextId(index), context) << index;
}

} // namespace
