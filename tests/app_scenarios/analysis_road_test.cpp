// The worksheet's other analyses in the running program: Transforms/Normalize Ternary Data and
// Statistics/Histogram over typed columns, through the wizard, with their results read back from
// the worksheet, which then counts as changed.
#include "graph_wizard_scenario.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/histogram_picker.h"
#include "graph/mesh_pickers.h"
#include "worksheet/analysis_ids.h"
#include "worksheet/interpolate_mesh_dlg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graph_wizard_testing;

class AnalysisRoad : public GraphWizardScenario {
protected:
    CellValue Cell(int column, int row) {
        CellValue cell;
        auto* read = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
        const auto sheet = static_cast<WORD>(Ask(grid::kSheetHandle) & 0xFFFF);
        if (read)
            read(sheet, &cell, column, row, 1);
        return cell;
    }
    bool WorksheetModified() {
        POSITION pos = notebook_->GetStartPosition();
        ODWDocItem* item = notebook_->GetNextDWDocItem(pos);
        return item && item->IsModified();
    }
    void ClearModified() {
        POSITION pos = notebook_->GetStartPosition();
        if (ODWDocItem* item = notebook_->GetNextDWDocItem(pos))
            item->SetModified(FALSE);
    }
};

TEST_F(AnalysisRoad, TernaryDataNormalisedToTheUnitaryScale) {
    StartWithColumns({{"1", "2", "3"}, {"1", "3", "0"}, {"2", "5", "0"}});
    ClearModified();
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_TRANSFORMS_NORMALIZE_TERNARY));
    auto* picker = dynamic_cast<OTernaryPicker*>(GetActivePicker());
    ASSERT_NE(picker, nullptr);
    // The destinations: two new columns and, last, the Z source itself, which is overwritten
    // only after every row is computed.
    for (const int column : {0, 1, 2, 3, 4, 2})
        ClickHeader(column);
    ASSERT_TRUE(::IsWindowEnabled(Control(IDC_WIZARD_NEXT))) << testing::PrintToString(Picks());
    Press(IDC_WIZARD_NEXT);
    ASSERT_EQ(picker->GetStep(), kScaleStep);
    ::SendMessage(Control(IDC_WIZARD_TYPE), CB_SETCURSEL, 0, 0);
    Press(IDOK);
    ExpectNothingLeft();
    const double expected[3][3] = {{0.25, 0.25, 0.5}, {0.2, 0.3, 0.5}, {1, 0, 0}};
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "row " << row << " destination " << k);
            EXPECT_NEAR(Cell(k == 2 ? 2 : 3 + k, row).GetDouble(), expected[row][k], 1e-12);
        }
    EXPECT_TRUE(WorksheetModified());
}

TEST_F(AnalysisRoad, AHistogramWithoutAGraphStillWritesItsFrequencies) {
    StartWithColumns({{"1", "2", "2", "3", "3", "3", "4"}});
    ClearModified();
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_STATISTICS_HISTOGRAM));
    auto* picker = dynamic_cast<OHistogramPicker*>(GetActivePicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDC_WIZARD_NEXT)));
    ClickHeader(0);
    ClickHeader(1);
    EXPECT_EQ(Picks(), (std::vector<std::string>{"Source: Column 1", "Output: Column 2"}));
    Press(IDC_WIZARD_NEXT);
    ASSERT_EQ(picker->GetStep(), kBinStep);
    ::SetWindowText(Control(IDC_WIZARD_EDIT1), "3");
    Press(IDC_WIZARD_NEXT);
    ASSERT_EQ(picker->GetStep(), kStyleStep);
    ASSERT_TRUE(ChooseInList(kHistogramNoGraph));
    Press(IDOK);
    ExpectNothingLeft();
    // Three bins over [1, 4]: 1; 2, 2; 3, 3, 3, 4.
    EXPECT_EQ(Cell(1, 0).GetDouble(), 1);
    EXPECT_EQ(Cell(1, 1).GetDouble(), 2);
    EXPECT_EQ(Cell(1, 2).GetDouble(), 4);
    EXPECT_EQ(FirstPage(notebook_), nullptr);
    EXPECT_TRUE(WorksheetModified());
}

TEST_F(AnalysisRoad, AHorizontalBarHistogramOnANewPage) {
    StartWithColumns({{"1", "2", "2", "3"}});
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_STATISTICS_HISTOGRAM));
    ClickHeader(0);
    ClickHeader(1);
    Press(IDC_WIZARD_NEXT);
    ::SetWindowText(Control(IDC_WIZARD_EDIT1), "2");
    Press(IDC_WIZARD_NEXT);
    ASSERT_TRUE(ChooseInList(kHistogramHorizontalBar));
    Press(IDOK);
    testing::pump();
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_ + 1);
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    auto* pageView = dynamic_cast<OPageClientItemView*>(page->GetView());
    ASSERT_NE(pageView, nullptr);
    HWND pageWindow = pageView->GetPageWindow();
    ASSERT_NE(pageWindow, nullptr);
    // One graph, of one curve: the two bins' counts, 1 and 3, drawn along the first axis.
    EXPECT_EQ(CurvesOn(pageWindow), (std::vector<int>{1}));
    EXPECT_EQ(Cell(1, 0).GetDouble(), 1);
    EXPECT_EQ(Cell(1, 1).GetDouble(), 3);
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto pageHandle =
        static_cast<pagewin::Handle>(::SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
    const auto graph = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageGraph, 0));
    char name[pagewin::kTextBytes + 1] = {};
    get(graph, pagewin::kGraphName, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "Histogram");
}

} // namespace

// Transforms/Interpolate 3D Mesh from the menu: six columns picked in the worksheet, Finish,
// and the dialog over those columns writes the plane z = 2x + 3y onto a 3 x 2 grid.
TEST_F(AnalysisRoad, MeshInterpolatedFromTheMenuOverThePickedColumns) {
    StartWithColumns(
        {{"0", "2", "4", "0", "2", "4"}, {"0", "0", "0", "1", "1", "1"}, {"0", "4", "8", "3", "7", "11"}});
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_TRANSFORMS_INTERPOLATE_MESH));
    ASSERT_NE(dynamic_cast<OMeshPicker*>(GetActivePicker()), nullptr);
    // Wide enough to show the six columns' headers.
    if (CFrameWnd* frame = view_->GetParentFrame())
        frame->MoveWindow(0, 0, 1200, 500, TRUE);
    testing::pump();
    // The sources, then the destinations out of order: the dialog writes where they were picked.
    for (const int column : {0, 1, 2, 6, 4, 5})
        ClickHeader(column);
    ASSERT_TRUE(::IsWindowEnabled(Control(IDOK))) << testing::PrintToString(Picks());
    ui.expectDialog(kInterpolateMeshDialog, [](HWND box) {
        ::SetDlgItemText(box, kMeshXIntervalsEdit, "3");
        ::SetDlgItemText(box, kMeshYIntervalsEdit, "2");
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    Press(IDOK);
    testing::pump();
    ExpectNothingLeft();
    const double x[] = {0, 0, 2, 2, 4, 4}, y[] = {0, 1, 0, 1, 0, 1};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_DOUBLE_EQ(Cell(6, row).GetDouble(), x[row]);
        EXPECT_DOUBLE_EQ(Cell(4, row).GetDouble(), y[row]);
        EXPECT_NEAR(Cell(5, row).GetDouble(), 2 * x[row] + 3 * y[row], 1e-9);
    }
    EXPECT_EQ(Cell(6, 6).GetType(), CellValue::kTagEmpty) << "the grid has six nodes";
    EXPECT_EQ(Cell(3, 0).GetType(), CellValue::kTagEmpty) << "a column not picked stays empty";
    EXPECT_TRUE(WorksheetModified());
}
