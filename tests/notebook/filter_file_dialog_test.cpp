// The file dialog of import and export: its title and OK button by the command it serves, and
// the chosen type's extension on a name typed without one.

#include "notebook_test_util.h"

#include "notebook/filter_file_dialog.h"

#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace nbtest;

namespace {

class FilterFileDialog : public testing::Session {};

// Pairs of a label and a pattern, closed by a double bar. Types count from 1, so 2 is "*.csv" and
// 3 is "*.html".
constexpr const char* kFilter = "Tab Separated Text|*.txt|Comma Separated|*.csv|Web Page|*.html||";

} // namespace

TEST_F(FilterFileDialog, TitleAndButtonNameTheCommand) {
    struct Case {
        BOOL exportFlag;
        const char* title;
        const char* button;
        bool open;
    } cases[] = {
        {TRUE, "Export File", "&Export", false},
        {FALSE, "Import File", "I&mport", true},
    };
    for (const Case& c : cases) {
        CFilterFileDialog dialog(c.exportFlag, kFilter);
        // Cancelling still leaves the request in ui.questions(), where its title and button can be
        // read.
        ui.expectCancel(testing::QuestionKind::File);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.GetPathName(), "");
        const auto& request = std::get<ui::FileRequest>(ui.questions().back().request);
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.acceptText, c.button);
        // True asks for a file to open, false for a name to save under.
        EXPECT_EQ(request.open, c.open);
        EXPECT_EQ(request.filter, kFilter);
    }
}

TEST_F(FilterFileDialog, ANameWithoutExtensionTakesTheChosenTypes) {
    TempDir folder;
    struct Case {
        DWORD type;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {2, "table", "table.csv"},
        {3, "table", "table.htm"},
        {1, "table", "table.txt"},
        {2, "table.dat", "table.dat"},
    };
    for (const Case& c : cases) {
        CFilterFileDialog dialog(TRUE, kFilter);
        ui.expectFile(folder.File(c.typed), c.type);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName().str(), folder.File(c.chosen));
        EXPECT_EQ(dialog.GetFilterIndex(), c.type);
    }

    // Importing takes the chosen type's extension only when that names a file.
    std::ofstream(folder.File("readings.csv")) << "1,2\n";
    CFilterFileDialog import(FALSE, kFilter);
    ui.expectFile(folder.File("readings"), 2);
    EXPECT_EQ(import.DoModal(), IDOK);
    // Type 2 turns "readings" into "readings.csv", which was written above.
    EXPECT_EQ(import.GetPathName().str(), folder.File("readings.csv"));
    CFilterFileDialog other(FALSE, kFilter);
    ui.expectFile(folder.File("readings"), 1);
    EXPECT_EQ(other.DoModal(), IDOK);
    // Type 1 would give "readings.txt", but no such file exists, so the name stays as it was
    // typed.
    EXPECT_EQ(other.GetPathName().str(), folder.File("readings"));
}
