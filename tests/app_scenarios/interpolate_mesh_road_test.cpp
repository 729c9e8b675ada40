// Interpolate 3D Mesh over a worksheet in the running program, as the worksheet view shows the
// dialog when the mesh picker finishes: the plane z = 2x + 3y typed at six points comes back
// on the grid written into three other columns, as one step that Undo takes back; fields that
// do not fit and source columns without numbers are refused with a message and write nothing.
#include "app/cvd_notebook_app.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/interpolate_mesh_dlg.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/notebook_doc.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include "worksheet_scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr MeshColumns kColumns{0, 1, 2, 3, 4, 5};

std::string Field(HWND dialog, int id) {
    char text[64] = {};
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

class InterpolateMeshRoad : public testing::NewNotebookScenario {
protected:
    // The plane z = 2x + 3y at x = 0, 2, 4 and y = 0, 1.
    void TypePlane() {
        TypeColumn(0, {"0", "2", "4", "0", "2", "4"});
        TypeColumn(1, {"0", "0", "0", "1", "1", "1"});
        TypeColumn(2, {"0", "4", "8", "3", "7", "11"});
    }
    void ExpectDestinationEmpty() {
        for (int column = 3; column < 6; ++column)
            EXPECT_EQ(Cell(column, 0).GetType(), CellValue::kTagEmpty) << column;
    }
};

TEST_F(InterpolateMeshRoad, APlaneComesBackOnTheGridAsOneUndoableStep) {
    TypePlane();
    OInterpolateMeshDlg dialog(kColumns, started_.view);
    EXPECT_EQ(dialog.m_strXMinimum, "0");
    EXPECT_EQ(dialog.m_strXMaximum, "4");
    EXPECT_EQ(dialog.m_strYMaximum, "1");
    ui.expectDialog(kInterpolateMeshDialog, [](HWND box) {
        EXPECT_EQ(Field(box, kMeshXIntervalsEdit), "15");
        EXPECT_EQ(Field(box, kMeshYIntervalsEdit), "15");
        EXPECT_EQ(Field(box, kMeshWeightEdit), "3");
        EXPECT_EQ(Field(box, kMeshXMaximumEdit), "4");
        EXPECT_EQ(::SendDlgItemMessage(box, kMeshXIntervalsSpin, UDM_GETRANGE, 0, 0), MAKELONG(30, 1));
        ::SetDlgItemText(box, kMeshXIntervalsEdit, "3");
        ::SetDlgItemText(box, kMeshYIntervalsEdit, "2");
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const double x[] = {0, 0, 2, 2, 4, 4}, y[] = {0, 1, 0, 1, 0, 1};
    for (int row = 0; row < 6; ++row) {
        EXPECT_DOUBLE_EQ(Cell(3, row).GetDouble(), x[row]) << row;
        EXPECT_DOUBLE_EQ(Cell(4, row).GetDouble(), y[row]) << row;
        EXPECT_DOUBLE_EQ(Cell(5, row).GetDouble(), 2 * x[row] + 3 * y[row]) << row;
    }
    EXPECT_EQ(Cell(3, 6).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(testing::commandState(app_->mainWindow(), ID_EDIT_UNDO).text, "Interpolating 3D Mesh\tCtrl+Z");
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_EDIT_UNDO));
    ExpectDestinationEmpty();
    EXPECT_DOUBLE_EQ(Cell(2, 5).GetDouble(), 11) << "the sources stay";
}

TEST_F(InterpolateMeshRoad, FieldsThatDoNotFitAreRefusedAndWriteNothing) {
    TypePlane();
    OInterpolateMeshDlg dialog(kColumns, started_.view);
    ui.expectDialog(kInterpolateMeshDialog, [](HWND box) {
        struct Case {
            int field;
            const char* text;
            const char* yIntervals;
        };
        // Each refused in turn over fields that fit, the dialog staying open and usable.
        for (const Case& c : {Case{kMeshXMaximumEdit, "ten", "3"}, Case{kMeshWeightEdit, "2x", "3"},
                              Case{kMeshYIntervalsEdit, "1", "1"}, Case{kMeshXIntervalsEdit, "2.5", "3"},
                              Case{kMeshXIntervalsEdit, "300", "300"}}) {
            ::SetDlgItemText(box, kMeshXMaximumEdit, "4");
            ::SetDlgItemText(box, kMeshWeightEdit, "3");
            ::SetDlgItemText(box, kMeshXIntervalsEdit, "3");
            ::SetDlgItemText(box, kMeshYIntervalsEdit, c.yIntervals);
            ::SetDlgItemText(box, c.field, c.text);
            ::SendMessage(box, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, IDOK))) << c.text;
        }
        ::SendMessage(box, WM_COMMAND, IDCANCEL, 0);
    });
    ui.expectMessageBox(::testing::HasSubstr("Type a number"), IDOK);
    ui.expectMessageBox(::testing::HasSubstr("Type a number"), IDOK);
    ui.expectMessageBox(::testing::HasSubstr("at least 2"), IDOK);
    ui.expectMessageBox(::testing::HasSubstr("at least 2"), IDOK);
    ui.expectMessageBox(::testing::HasSubstr("more nodes than the destination columns have rows"), IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ui.verifyAllUsed();
    ExpectDestinationEmpty();
}

TEST_F(InterpolateMeshRoad, ACancelledRunKeepsTheNodesDoneAndTheDialogOpen) {
    // Twelve points, so that the first node lets the waiting Cancel click run.
    TypeColumn(0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    TypeColumn(1, {"0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1"});
    TypeColumn(2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    OInterpolateMeshDlg dialog(kColumns, started_.view);
    ui.expectDialog(kInterpolateMeshDialog, [&dialog](HWND box) {
        ::PostMessage(box, WM_COMMAND, IDCANCEL, 0);
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(dialog.IsRunning());
        EXPECT_TRUE(::IsWindow(box)) << "the dialog stays";
        ::SendMessage(box, WM_COMMAND, IDCANCEL, 0);
    });
    ui.expectMessageBox("3D Mesh Interpolation canceled.", IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ui.verifyAllUsed();
    // The node under way when Cancel came was finished and written, and no other.
    EXPECT_DOUBLE_EQ(Cell(3, 0).GetDouble(), 0);
    EXPECT_DOUBLE_EQ(Cell(4, 0).GetDouble(), 0);
    EXPECT_DOUBLE_EQ(Cell(5, 0).GetDouble(), 1) << "the node on the first point";
    EXPECT_EQ(Cell(3, 1).GetType(), CellValue::kTagEmpty);
}

TEST_F(InterpolateMeshRoad, SourcesWithoutARowOfThreeNumbersAreRefused) {
    TypeColumn(0, {"1", "2", "3"});
    TypeColumn(1, {"1", "2"});
    TypeColumn(2, {"a", "--", "7"}); // the only number's row has no y
    OInterpolateMeshDlg dialog(kColumns, started_.view);
    ui.expectDialog(kInterpolateMeshDialog, [](HWND box) {
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
        ::SendMessage(box, WM_COMMAND, IDCANCEL, 0);
    });
    ui.expectMessageBox(::testing::HasSubstr("no row whose X, Y and Z are all numbers"), IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ui.verifyAllUsed();
    ExpectDestinationEmpty();
}

} // namespace
