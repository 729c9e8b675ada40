// Column sets bound to plots on a real page: one data set per curve, the row range of partial
// picks drawn as such, runs of columns, pies, the zero line of bars that cross zero, the
// computed columns of result graphs and the reference lines of result plots.
#include "graph_page_fixture.h"

#include "worksheet/data_block.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pagewin::Handle;

// Binds the job's picked columns to plots and reads the result back from the page: which columns
// the data sets took, which rows are used, and what the job wrote to the data block.
class GraphBinding : public GraphPageTest {
protected:
    // The columns of each data set of the plot for the dimension, in order.
    std::vector<LPARAM> ColumnsOf(OPlotObject& plot, LONG dimension) {
        std::vector<LPARAM> columns;
        // The data sets are walked until selecting one fails, so the number of curves need not be
        // known.
        for (LPARAM set = 0; plot.SelectDataSet(set) == pagewin::kResultOk; ++set) {
            // kDataColumn answers for the selected data set and its current dimension: 1 for X, 2
            // for Y and 3 for Z.
            plot.GetDataObject().Set0903(dimension);
            columns.push_back(Get(plot.GetHandle(), pagewin::kDataColumn));
        }
        // The selection is state of the plot and outlives this helper. Going back to the first
        // data set and dimension 1 gives the reads that follow a known place to start from.
        plot.SelectDataSet(0);
        plot.GetDataObject().Set0903(1);
        return columns;
    }
    OPlotObject& Plot(OGraphObject& graph) { return graph.AttachCurrentPlot(); }
    std::vector<double> Column(int column, int rows) {
        // ReadCells fills rows cells through a bare pointer, so the vector needs its full size
        // beforehand.
        std::vector<CellValue> cells(static_cast<std::size_t>(rows));
        EXPECT_EQ(block->ReadCells(0, column, cells.data(), rows), kDataOk);
        std::vector<double> values;
        // A cell that is no double becomes NAN. NAN equals nothing, itself included, so such a
        // cell fails the comparison with the expected values.
        for (const CellValue& cell : cells)
            values.push_back(cell.GetType() == CellValue::kTagDouble ? cell.GetDouble() : NAN);
        return values;
    }
};

using Columns = std::vector<LPARAM>;

TEST_F(GraphBinding, EachCurveOfTheSetBecomesADataSetOfThePlot) {
    // The columns hold the same numbers, since only the column numbers are compared.
    for (int c = 0; c < 6; ++c)
        Numbers(c, {1, 2, 3});
    const struct {
        int format;
        // Roles follow the order of the picks, not that of the columns: with format 5 and the
        // picks 4, 1, 2, column 4 is the shared X.
        std::initializer_list<DWORD> picks;
        int curves;
        // One entry per data set. A column shared by the curves is repeated in each, such as {4,
        // 4} for two curves over one X.
        Columns x, y;
    } cases[] = {
        {3, {0, 1}, 1, {0}, {1}},
        {3, {0, 1, 2, 3, 4}, 2, {0, 2}, {1, 3}}, // the fifth column is left over
        {5, {4, 1, 2}, 2, {4, 4}, {1, 2}},
        {6, {0, 1, 2}, 2, {1, 2}, {0, 0}},
        {1, {2, 3, 5}, 3, {0xFFFF, 0xFFFF, 0xFFFF}, {2, 3, 5}}, // X from the row numbers
        {10, {0, 1, 2, 3}, 2, {1, 3}, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        job.SetGraphType(0);
        job.SetStyle(2);
        job.SetDataFormat(c.format);
        // Rows 0 to 63999 take in the columns whole, however few rows are filled.
        job.SetCurrentColumns(std::vector<DWORD>(c.picks), std::vector<DWORD>(c.picks.size(), 0),
                              std::vector<DWORD>(c.picks.size(), 63999));
        OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
        // TRUE starts the plot's data sets afresh; FALSE keeps those that are there and adds to
        // them.
        EXPECT_TRUE(job.BindPlotData(&Plot(graph), TRUE));
        EXPECT_EQ(job.GetCurveCount(), c.curves);
        EXPECT_EQ(ColumnsOf(Plot(graph), 1), c.x);
        EXPECT_EQ(ColumnsOf(Plot(graph), 2), c.y);
        // One curve made of the columns themselves is marked so.
        EXPECT_EQ((Get(Plot(graph).GetHandle(), pagewin::kPlotStyle) & pagewin::kStyleFromColumns) != 0,
                  c.curves == 1);
        // Binding again replaces the data sets rather than adding to them.
        EXPECT_TRUE(job.BindPlotData(&Plot(graph), TRUE));
        EXPECT_EQ(ColumnsOf(Plot(graph), 2), c.y);
        graphs.clear();
    }
}

TEST_F(GraphBinding, AFurtherSetAddsItsCurvesToThePlot) {
    for (int c = 0; c < 4; ++c)
        Numbers(c, {1, 2, 3});
    job.SetDataFormat(5);
    Pick({0, 1, 2});
    OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    EXPECT_TRUE(job.BindPlotData(&Plot(graph), TRUE));
    // The new picks replace the old ones in the job, but the plot keeps the two curves already
    // bound. Column 0 is picked again because the shared X has to come first in a set of its own.
    Pick({0, 3});
    EXPECT_TRUE(job.BindPlotData(&Plot(graph), FALSE));
    // The count runs on over the sets: two curves from the first and one from the second.
    EXPECT_EQ(job.GetCurveCount(), 3);
    EXPECT_EQ(ColumnsOf(Plot(graph), 2), (Columns{1, 2, 3}));
    EXPECT_EQ(ColumnsOf(Plot(graph), 1), (Columns{0, 0, 0}));
}

TEST_F(GraphBinding, ErrorAndSymbolColumnsJoinTheirCurve) {
    for (int c = 0; c < 5; ++c)
        Numbers(c, {1, 2, 3});
    job.SetDataFormat(18); // X shared, then Y and its error column per curve
    // Column 0 is X; the curves are made of columns 1 and 2 and of columns 3 and 4.
    Pick({0, 1, 2, 3, 4});
    OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    OPlotObject& plot = Plot(graph);
    EXPECT_TRUE(job.BindPlotData(&plot, TRUE));
    EXPECT_EQ(job.GetCurveCount(), 2);
    EXPECT_EQ(ColumnsOf(plot, 2), (Columns{1, 3}));
    for (LPARAM set = 0; set < 2; ++set) {
        ASSERT_EQ(plot.SelectDataSet(set), pagewin::kResultOk);
        // The error column hangs on the Y dimension as its second column, so dimension 2 has to be
        // current before the reads.
        plot.GetDataObject().Set0903(2);
        // Set 0 has its errors in column 2, set 1 in column 2 + 2 * 1 = 4.
        EXPECT_EQ(Get(plot.GetHandle(), pagewin::kDataSecondColumn), 2 + 2 * set);
        EXPECT_EQ(Get(plot.GetHandle(), pagewin::kDataColumnRole),
                  static_cast<LPARAM>(pagewin::DataRole::Column));
    }
    // The first graph is given up before the second is made; graph and plot are not to be used
    // from here on.
    graphs.clear();

    job.SetDataFormat(43); // X and a column of symbol types
    Pick({0, 4});
    OGraphObject& symbols = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    EXPECT_TRUE(job.BindPlotData(&Plot(symbols), TRUE));
    EXPECT_EQ(static_cast<DWORD>(Get(Plot(symbols).GetHandle(), pagewin::kSymbolSource)),
              pagewin::kSymbolFromColumn);
    // The symbol column is no data set of its own but an attribute of the plot's symbols, and it
    // names the second pick.
    EXPECT_EQ(Get(Plot(symbols).GetHandle(), pagewin::kSymbolColumn), 4);
}

TEST_F(GraphBinding, APartialPickDrawsOnlyItsRows) {
    UseFilledSquares();
    Numbers(0, {1, 2, 3, 4, 5});
    Numbers(1, {1, 2, 3, 4, 5});
    ChooseSimpleScatter();
    // The rows count from 0 and are both included, so this picks the values 2, 3 and 4. The pick
    // has to come before the build, which binds it.
    PickRows({0, 1}, 1, 3);
    OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    OPlotObject* plot = BuildStandard(graph);
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(job.GetRowRange().IsWhole());
    EXPECT_EQ(Get(plot->GetHandle(), pagewin::kPlotWholeRange), 0);
    EXPECT_EQ(Get(plot->GetHandle(), pagewin::kPlotFirstRow), 1);
    EXPECT_EQ(Get(plot->GetHandle(), pagewin::kPlotLastRow), 3);
    // The axes cover the full data, not just the picked rows. The values 1 and 5 thus have a place
    // in the frame, where the loop can see that nothing is drawn.
    const auto x = FixAxis(graph, 1, 1, 5);
    const auto y = FixAxis(graph, 2, 1, 5);
    const QImage image = Draw();
    for (int v = 1; v <= 5; ++v) {
        int count = 0;
        // Only the number of red pixels found near the spot is of interest; the centre that the
        // call returns is dropped.
        Centroid(image, InFrame(DefaultFrame(), x, y, v, v), 6, IsRed, count);
        // Rows 1 to 3 hold the values 2 to 4.
        if (v >= 2 && v <= 4)
            EXPECT_GT(count, 60) << v;
        else
            EXPECT_EQ(count, 0) << v;
    }
}

TEST_F(GraphBinding, ARunOfColumnsGivesOneCurvePerColumnEitherWay) {
    for (int c = 0; c < 7; ++c)
        Numbers(c, {1, 2, 3});
    const struct {
        int format;
        // Format 38 takes X, another column and then the two ends of the run: the picks 0, 1, 3, 6
        // give curves from columns 3, 4, 5 and 6. The second case has its ends the other way round
        // and runs downwards. Format 39 takes the two ends alone.
        std::initializer_list<DWORD> picks;
        Columns z;
        // One value is enough, as the curves of a run share their X; 0xFFFF means that there is no
        // X column.
        LPARAM x;
    } cases[] = {
        {38, {0, 1, 3, 6}, {3, 4, 5, 6}, 0},
        {38, {0, 1, 5, 2}, {5, 4, 3, 2}, 0},
        {39, {4, 6}, {4, 5, 6}, 0xFFFF},
    };
    for (const auto& c : cases) {
        job.SetStyle(1001);
        job.SetGraphType(1001);
        job.SetDataFormat(c.format);
        job.SetCurrentColumns(std::vector<DWORD>(c.picks), std::vector<DWORD>(c.picks.size(), 0),
                              std::vector<DWORD>(c.picks.size(), 63999));
        OGraphObject& graph = NewGraph(pagewin::GraphType::ThreeD, pagewin::PlotKind::Mesh, 1);
        EXPECT_TRUE(job.BindPlotData(&Plot(graph), TRUE));
        EXPECT_EQ(job.GetCurveCount(), static_cast<int>(c.z.size()));
        EXPECT_EQ(ColumnsOf(Plot(graph), 3), c.z);
        // The parentheses make z.size() copies of x. With braces it would be a list of two
        // entries, the size and the column.
        EXPECT_EQ(ColumnsOf(Plot(graph), 1), Columns(c.z.size(), c.x));
        graphs.clear();
    }
}

TEST_F(GraphBinding, APieTakesTheOneColumnOfItsSet) {
    Numbers(2, {5, 3, 2});
    job.SetStyle(1400);
    job.SetGraphType(1400);
    job.SetDataFormat(9);
    // Two columns are picked, but the pie uses the first only and makes a single curve of it.
    Pick({2, 3});
    OGraphObject& graph = NewGraph(pagewin::GraphType::Pie, pagewin::PlotKind::Pie, 1);
    EXPECT_TRUE(job.BindPlotData(&Plot(graph), TRUE));
    EXPECT_EQ(job.GetCurveCount(), 1);
    // The values of a pie sit on dimension 1, where other plots have their X.
    EXPECT_EQ(ColumnsOf(Plot(graph), 1), (Columns{2}));
    EXPECT_EQ(Get(Plot(graph).GetHandle(), pagewin::kDataDimensions), 6);
}

TEST_F(GraphBinding, BarsThatCrossZeroGetAZeroLine) {
    const struct {
        std::initializer_list<double> values;
        // A line is expected only when the values lie on both sides of zero; bars that merely
        // touch it, as in 0, 0, 0, get none.
        bool zeroLine;
    } cases[] = {
        {{2, 5, 3}, false},
        {{2, -5, 3}, true},
        {{0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        Numbers(0, {1, 2, 3});
        Numbers(1, c.values);
        job.SetGraphType(600);
        job.SetStyle(601);
        job.SetDataFormat(3);
        Pick({0, 1});
        OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::Bar, 2);
        OPlotObject* plot = BuildStandard(graph);
        ASSERT_NE(plot, nullptr);
        const Handle p = plot->GetHandle();
        // Bars of one curve, in the single-curve grey.
        EXPECT_EQ(static_cast<COLORREF>(Get(p, pagewin::kFillColour)), 0xC0C0C0u);
        // Curves of one bar plot stand side by side; stacking is the stacked plot kind's.
        EXPECT_EQ(Get(p, pagewin::kPlotBarArrangement),
                  static_cast<LPARAM>(pagewin::BarArrangement::Grouped));
        EXPECT_EQ(Get(p, pagewin::kPlotReferenceLines), c.zeroLine ? 0x404 : 0);
        if (c.zeroLine) {
            // Name, label and value are read from the plot but answer for its selected line set,
            // so the zero line has to be selected first.
            ASSERT_EQ(plot->Set0312(static_cast<LONG>(pagewin::LineSetKind::Zero)), pagewin::kResultOk);
            EXPECT_EQ(Text(p, pagewin::kLineSetName), "Zero");
            EXPECT_EQ(Text(p, pagewin::kLineSetLabel), "Zero");
            EXPECT_EQ(Real(p, pagewin::kLineSetValue), 0.0);
            // The zero line is drawn across the frame at 0.
            const auto y = FixAxis(graph, 2, -5, 5);
            const QImage image = Draw();
            const QRectF frame = DefaultFrame();
            // Only the height is used, so the X range and position are arbitrary. On an axis from
            // -5 to 5 the value 0 falls halfway up the frame.
            const double row = InFrame(frame, {0, 1}, y, 0, 0).y();
            int dark = 0;
            // Two pixels are left out at either side so that the frame's own lines are not
            // counted.
            for (int x = static_cast<int>(frame.left()) + 2; x < static_cast<int>(frame.right()) - 2; ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    if (qGray(image.pixel(x, static_cast<int>(row) + dy)) < 100) {
                        // The break counts a pixel column once, whichever of the three rows around
                        // the line is dark; the three rows make up for rounding. The grey of the
                        // bars is 192 and does not pass for dark.
                        ++dark;
                        break;
                    }
            EXPECT_GT(dark, frame.width() * 0.4); // a dashed line
        }
        graphs.clear();
    }
}

TEST_F(GraphBinding, HistogramCountsAndSortedPercentagesAreWrittenToTheirColumns) {
    // The bin width is (4 - 1) / 2 = 1.5. The values 1 and 2 fall into bin 0; 2.5 lies just on the
    // border and goes to bin 1 with 3 and 4, hence the counts 2 and 3.
    Numbers(0, {1, 2, 3, 4, 2.5});
    // The first pick is the source and the second receives the counts.
    Pick({0, 1});
    job.ComputeHistogramCounts(2);
    EXPECT_EQ(Column(1, 2), (std::vector<double>{2, 3}));

    Numbers(2, {3, 1, 4, 2});
    // The picks are, in order, the source, the column for the sorted values and the column for
    // their percentages.
    Pick({2, 3, 4});
    job.ComputeSortedPercentages();
    EXPECT_EQ(Column(3, 4), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(Column(4, 4), (std::vector<double>{12.5, 37.5, 62.5, 87.5}));
    EXPECT_EQ(Column(2, 4), (std::vector<double>{3, 1, 4, 2})); // the source stays

    // Too few columns: nothing is written.
    Pick({2, 5});
    job.ComputeSortedPercentages();
    // Column 5 has not been written in this test, so a length of 0 shows that it was left alone.
    EXPECT_EQ(block->GetColumnLength(5), 0);
}

TEST_F(GraphBinding, ResultPlotsGetTheirReferenceLines) {
    OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    OPlotObject& plot = Plot(graph);
    // The word starts with bits of its own to show what becomes of them: of 0xE00C only 0x8000 is
    // still set in the result, so the old bits are not simply kept.
    plot.SetWord(pagewin::kPlotReferenceLines, 0xE00C);
    ASSERT_EQ(plot.Set0312(static_cast<LONG>(pagewin::LineSetKind::Reference1)), pagewin::kResultOk);
    // Reference1, just selected, gets one flag that has to go and one that has to stay. The other
    // line sets keep the flags they started with.
    plot.SetDword(pagewin::kLineSetFlags, pagewin::kLineSetConfidence | pagewin::kLineSetShown);
    SetUpReferenceLines(plot, 0x3);
    EXPECT_EQ(Get(plot.GetHandle(), pagewin::kPlotReferenceLines), 0x9F43);
    for (const auto set :
         {pagewin::LineSetKind::Reference1, pagewin::LineSetKind::Reference2, pagewin::LineSetKind::Zero,
          pagewin::LineSetKind::Reference4, pagewin::LineSetKind::Reference5}) {
        // The plot answers for one line set at a time, so each is selected before its value and
        // flags are read.
        ASSERT_EQ(plot.Set0312(static_cast<LONG>(set)), pagewin::kResultOk);
        EXPECT_EQ(Real(plot.GetHandle(), pagewin::kLineSetValue), 2.0);
        // The confidence and prediction bands are cleared, the rest kept.
        const LPARAM flags = Get(plot.GetHandle(), pagewin::kLineSetFlags);
        EXPECT_EQ(flags & (pagewin::kLineSetConfidence | pagewin::kLineSetPrediction), 0);
        // Only Reference1 was shown beforehand. The setup must neither hide it nor show the other
        // four.
        EXPECT_EQ((flags & pagewin::kLineSetShown) != 0, set == pagewin::LineSetKind::Reference1);
    }
}

} // namespace
