// The worksheet commands that hand the worksheet on, in the running program: Insert Graphic
// Cells opens the graph property engine's dialog over the worksheet, and Run Tessara starts
// the sibling statistics program with a link to the worksheet, or says why it cannot.
#include "app/notebook_app.h"
#include "app_started.h"
#include "engines/grafprop/graphic_cells_dialog.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "tests/notebook/notebook_test_util.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/worksheet_view_ids.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotRegistered =
    "Tessara is not properly registered.  Please rerun the Tessara installation "
    "program or try running Tessara at least once manually.";

class WorksheetPrograms : public testing::AppStarted<testing::Session> {
protected:
    static ODWDocItem* FirstWorksheet() {
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        POSITION pos = notebook ? notebook->GetStartPosition() : nullptr;
        return notebook ? notebook->GetNextDWDocItem(pos) : nullptr;
    }
    nbtest::TempDir folder;
};

TEST_F(WorksheetPrograms, InsertGraphicCellsOpensTheEnginesDialogOverTheWorksheet) {
    ODWDocItem* worksheet = FirstWorksheet();
    ASSERT_NE(worksheet, nullptr);
    OItemView* view = worksheet->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(testing::commandState(view, ID_EDIT_INSERT_GRAPHIC_CELLS).enabled);
    HWND owner = nullptr;
    ui.expectDialog(grafprop::kGraphicCellsDialog, [&](HWND dialog) {
        owner = ::GetParent(dialog) ? ::GetParent(dialog) : ::GetWindow(dialog, GW_OWNER);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_INSERT_GRAPHIC_CELLS));
    testing::pump();
    EXPECT_NE(owner, nullptr);
    worksheet->SetModified(FALSE);
    GetNotebookApp()->GetActiveNotebook()->SetModifiedFlag(FALSE);
}

TEST_F(WorksheetPrograms, RunTessaraStartsTheProgramWithTheWorksheetsLinkOrSaysWhy) {
    ODWDocItem* worksheet = FirstWorksheet();
    ASSERT_NE(worksheet, nullptr);
    OItemView* view = worksheet->GetView();
    ASSERT_NE(view, nullptr);

    // Neither registered nor named in OSTREL.INI.
    ui.expectMessageBox(kNotRegistered, IDOK);
    EXPECT_TRUE(testing::runCommand(view, ID_STATISTICS_RUN_TESSARA));

    // OSTREL.INI names a folder without the program: it cannot be started.
    const std::string bin = folder.File("tessara");
    fs::create_directories(bin);
    WritePrivateProfileString("Applications", "TSRA32.EXE", bin.c_str(), "OSTREL.INI");
    ui.expectMessageBox("A problem occurred while trying to run Tessara. Can't find '" + bin +
                            "/TSRA32.EXE' or some other error occured.",
                        IDOK);
    EXPECT_TRUE(testing::runCommand(view, ID_STATISTICS_RUN_TESSARA));

    // The program there: started with the link to this worksheet, its arguments untouched by
    // any shell.
    const std::string record = folder.File("arguments.txt");
    {
        std::ofstream script(bin + "/TSRA32.EXE");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record
               << ".part\"\n/bin/mv \"" << record << ".part\" \"" << record << "\"\n";
    }
    fs::permissions(bin + "/TSRA32.EXE", fs::perms::owner_all);
    EXPECT_TRUE(testing::runCommand(view, ID_STATISTICS_RUN_TESSARA));
    for (int i = 0; i < 100 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "-HDW:" + std::to_string(worksheet->GetWorksheetHandle()));
    EXPECT_FALSE(std::getline(in, line)) << "one argument";

    // A registration that points at this program is no Tessara.
    const std::string command = "/opt/corvida/CVD32.EXE %1";
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Tessara.TNB.Notebook\\shell\\open\\command", REG_SZ,
                          command.c_str(), static_cast<DWORD>(command.size())),
              ERROR_SUCCESS);
    ui.expectMessageBox(kNotRegistered, IDOK);
    EXPECT_TRUE(testing::runCommand(view, ID_STATISTICS_RUN_TESSARA));
}

} // namespace
