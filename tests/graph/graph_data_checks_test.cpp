// Bad data behind a new plot on a real page: an empty data set, missing values and XYZ
// triplets that are no grid each give their message and answer failure; good data pass
// quietly, and without a data block the checks have nothing to read.
#include "graph_page_fixture.h"

#include "platform/win/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GraphDataChecks : public GraphPageTest {
protected:
    void SetUp() override {
        GraphPageTest::SetUp();
        ChooseSimpleScatter();
    }
    OPlotObject& NewPlot() {
        return NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2).AttachCurrentPlot();
    }
};

TEST_F(GraphDataChecks, AnEmptyDataSetIsReportedWithItsCaption) {
    Pick({4, 5}); // nothing written there
    ui.expectMessageBox("Your dataset is empty.", IDOK);
    EXPECT_FALSE(job.BindPlotData(&NewPlot(), TRUE));
    ASSERT_FALSE(ui.questions().empty());
    EXPECT_EQ(ui.questions().back().caption, "No Data");
}

TEST_F(GraphDataChecks, OneDimensionWithDataIsEnough) {
    // The rows picked of the Y column are empty, but X has numbers there.
    Numbers(0, {1, 2, 3, 4});
    Numbers(1, {NAN, NAN, NAN, 7});
    PickRows({0, 1}, 0, 2);
    EXPECT_TRUE(job.BindPlotData(&NewPlot(), TRUE));
    // Empty cells in the picked rows of both columns are an empty data set.
    Numbers(0, {NAN, NAN, NAN, 7});
    ui.expectMessageBox("Your dataset is empty.", IDOK);
    EXPECT_FALSE(job.BindPlotData(&NewPlot(), TRUE));
}

TEST_F(GraphDataChecks, MissingValuesInTheBoundRowsAreUnusable) {
    Numbers(0, {1, 2, 3, 4});
    Numbers(1, {5, 6, 7, 8});
    Missing(1, 3);
    Pick({0, 1});
    OPlotObject& plot = NewPlot();
    ASSERT_TRUE(job.BindPlotData(&plot, TRUE));
    ui.expectMessageBox("Unusable data: the dataset contains missing values.", IDOK);
    EXPECT_FALSE(job.CheckNoMissingValues(plot));
    // Rows that leave the missing value out pass.
    PickRows({0, 1}, 0, 2);
    OPlotObject& before = NewPlot();
    ASSERT_TRUE(job.BindPlotData(&before, TRUE));
    EXPECT_TRUE(job.CheckNoMissingValues(before));
}

TEST_F(GraphDataChecks, TripletsMustFormARegularGrid) {
    const struct {
        const char* name;
        std::initializer_list<double> x, y;
        std::string message;
    } cases[] = {
        {"grid", {1, 2, 3, 1, 2, 3}, {1, 1, 1, 2, 2, 2}, ""},
        {"both change", {1, 2, 1, 2}, {1, 2, 1, 2}, "Bad XYZ Triplet data: columns 1 and 2, row 2."},
        {"no period", {1, 2, 3, 4}, {1, 1, 1, 1}, "Bad XYZ Triplet data: there is no period."},
        {"one row",
         {1},
         {1},
         "Bad XYZ Triplet data: there is not enough data. 2 rows required for period 1. "
         "Interpolate."},
        {"bad cell", {1, 2, 1, 2, 1, 5}, {1, 1, 2, 2, 3, 3}, "Bad XYZ Triplet data: column 1, row 6."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        block->ReleaseStorage();
        block = std::make_unique<WorksheetBlock>(0, nullptr, true);
        job.SetDataBlock(block.get());
        Numbers(0, c.x);
        Numbers(1, c.y);
        Numbers(2, c.x);
        job.SetDataFormat(27);
        Pick({0, 1, 2});
        const BindColumns& set = job.GetCurrentColumns();
        PlotColumnRoles roles(set.columns, set.firstRows, set.lastRows, block.get());
        int cursor = 0;
        ASSERT_TRUE(AssignColumnRoles(27, cursor, roles));
        if (!c.message.empty())
            ui.expectMessageBox(c.message, IDOK);
        EXPECT_EQ(job.CheckXYZGrid(roles), c.message.empty());
    }
    // Other formats are not triplets: they pass whatever the cells.
    job.SetDataFormat(3);
    const BindColumns& set = job.GetCurrentColumns();
    PlotColumnRoles roles(set.columns, set.firstRows, set.lastRows, block.get());
    EXPECT_TRUE(job.CheckXYZGrid(roles));
}

TEST_F(GraphDataChecks, WithoutADataBlockTheColumnsAreStillBoundAndTheChecksPass) {
    job.SetDataBlock(nullptr);
    Pick({4, 5});
    OPlotObject& plot = NewPlot();
    EXPECT_TRUE(job.BindPlotData(&plot, TRUE));
    plot.GetDataObject().Set0903(2);
    EXPECT_EQ(Get(plot.GetHandle(), pagewin::kDataColumn), 5);
    EXPECT_TRUE(job.CheckNoMissingValues(plot));
    EXPECT_TRUE(ui.questions().empty());
}

} // namespace
