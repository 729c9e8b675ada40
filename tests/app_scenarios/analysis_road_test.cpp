// The worksheet's other analyses in the running program: Transforms/Normalize Ternary Data and
// Statistics/Histogram over typed columns, through the wizard, with their results read back from
// the worksheet, which then counts as changed.
#include "graph_wizard_scenario.h"

#include "graph/histogram_picker.h"
#include "graph/mesh_pickers.h"
#include "worksheet/analysis_ids.h"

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
    Start();
    TypeColumn(0, {"1", "2", "3"});
    TypeColumn(1, {"1", "3", "0"});
    TypeColumn(2, {"2", "5", "0"});
    ClearModified();
    ASSERT_TRUE(testing::runCommand(main_, ID_TRANSFORMS_NORMALIZE_TERNARY));
    testing::pump();
    ASSERT_NE(Wizard(), nullptr);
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
    Start();
    TypeColumn(0, {"1", "2", "2", "3", "3", "3", "4"});
    ClearModified();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_HISTOGRAM));
    testing::pump();
    ASSERT_NE(Wizard(), nullptr);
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

} // namespace
