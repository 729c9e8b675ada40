// Bad data given to a graph job: each case is told to the user with its message and leaves
// no graph and no plot on the page; text columns of a category graph are taken out and named.

#include "graph_job_fixture.h"

#include "engines/pagewin/pagewin_api.h"
#include "platform/win/dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace graph_test {
namespace {

using testing::HasSubstr;

struct BadCase {
    const char* name;
    int style;
    int twoWay;
    int format;
    std::vector<Column> sheet;
    std::vector<DWORD> columns;
    const char* message;
};

const Column kNumbers = {1.0, 2.0, 3.0};
const Column kTexts = {"a", "b", "c"};
// A 2 x 2 grid of triplets whose last X breaks the pattern.
const std::vector<Column> kBrokenGrid = {{1.0, 2.0, 1.0, 3.0}, {1.0, 1.0, 2.0, 2.0}, {5.0, 6.0, 7.0, 8.0}};
const std::vector<Column> kGridWithMissing = {
    {1.0, 1.0, 2.0, 2.0}, {1.0, 2.0, 1.0, 2.0}, {5.0, MissingCell{}, 7.0, 8.0}};

const BadCase kBadCases[] = {
    {"EmptyWorksheet", 1, 1, 3, {}, {0, 1}, "Your dataset is empty."},
    {"TooFewColumns", 1, 1, 3, {kNumbers}, {0}, "Your dataset is empty."},
    {"EmptyColumnsOfAMesh", 1001, 1, 27, {}, {0, 1, 2}, "Bad XYZ Triplet data: there is not enough data"},
    {"OnlyTextForErrorBars", 5, 0, 1, {kTexts, kTexts}, {0, 1}, "contain text, and cannot be used"},
    {"OnlyTextForABoxPlot", 1601, 1, 1, {kTexts}, {0}, "contain text, and cannot be used"},
    {"TripletsOffTheGrid", 1001, 1, 27, kBrokenGrid, {0, 1, 2}, "Bad XYZ Triplet data"},
    {"ContourOffTheGrid", 1200, 1, 27, kBrokenGrid, {0, 1, 2}, "Bad XYZ Triplet data"},
    {"MissingValueInAMesh", 1001, 1, 27, kGridWithMissing, {0, 1, 2}, "contains missing values"},
    {"MissingValueInAContour", 1200, 1, 27, kGridWithMissing, {0, 1, 2}, "contains missing values"},
    {"OneTernaryColumn", 2601, 1, 51, {kNumbers}, {0}, "Not enough columns were selected"},
    {"TernaryRowsWithoutATotal",
     2601,
     1,
     51,
     {{0.5, 2.0}, {0.7, 3.0}, {0.9, 4.0}},
     {0, 1, 2},
     "unable to automatically determine a valid total"},
};

class BadData : public GraphJobPage, public testing::WithParamInterface<BadCase> {};

TEST_P(BadData, IsToldAndLeavesNothingOnThePage) {
    const BadCase& c = GetParam();
    Columns(c.sheet);
    ui.expectMessageBox(HasSubstr(c.message), IDOK);
    auto job = Job(c.style, c.format, c.columns, c.twoWay);
    EXPECT_EQ(Run(*job), 0u);
    EXPECT_EQ(ui.questions().size(), 1u);
    EXPECT_TRUE(Graphs().empty());
    EXPECT_EQ(Get(page, pagewin::kPageGraphCount), 0);
}

INSTANTIATE_TEST_SUITE_P(GraphJobs, BadData, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Adding a plot of bad data to a graph leaves the graph with the plots it had.
TEST_F(GraphJobPage, APlotOfMissingValuesAddedToAMeshIsNotKept) {
    Columns(
        {{1.0, 1.0, 2.0, 2.0}, {1.0, 2.0, 1.0, 2.0}, {5.0, 6.0, 7.0, 8.0}, {5.0, MissingCell{}, 7.0, 8.0}});
    auto first = Job(1001, 27, {0, 1, 2});
    const pagewin::Handle graph = Run(*first);
    ASSERT_NE(graph, 0u);
    ui.expectMessageBox(HasSubstr("contains missing values"), IDOK);
    auto second = std::make_unique<OGraphOption>(TRUE, 1001);
    second->SetDataFormat(27);
    for (const DWORD column : {0u, 1u, 3u})
        second->GetJobColumnSet(0).Add(column, 0, 0);
    EXPECT_EQ(Run(*second), 0u);
    EXPECT_EQ(Plots(graph).size(), 1u);
}

TEST_F(GraphJobPage, TernaryColumnsOfDifferentLengthsAreToldAndDrawnAsFarAsTheyGo) {
    Columns({{0.2, 0.5, 0.1}, {0.3, 0.25}, {0.5, 0.25, 0.8}});
    ui.expectMessageBox(
        "Columns 1, 2 and 3 are not the same length.  Incomplete data points will not be plotted. ", IDOK);
    const pagewin::Handle graph = Run(*Job(2601, 51, {0, 1, 2}));
    ASSERT_NE(graph, 0u);
    EXPECT_EQ(Text(graph, pagewin::kGraphName), "Ternary Plot");
    EXPECT_EQ(Get(graph, pagewin::kGraphType), static_cast<LPARAM>(pagewin::GraphType::Ternary));
}

TEST_F(GraphJobPage, TextColumnsOfErrorBarsAreTakenOutAndNamed) {
    // Y columns: numbers, texts, numbers; the means of columns 1 and 3 are drawn.
    Columns({{2.0, 4.0, 6.0}, kTexts, {1.0, 1.0, 1.0}});
    ui.expectMessageBox("These columns contain text and have been removed from the dataset: 2,.", IDOK);
    auto job = Job(6, 1, {0, 1, 2}, 0);
    const pagewin::Handle graph = Run(*job);
    ASSERT_NE(graph, 0u);
    EXPECT_EQ(job->GetColumnSet().picks.columns, (std::vector<DWORD>{0, 2}));
    EXPECT_EQ(job->GetColumnSet().titles, (std::vector<std::string>{"Column 1", "Column 3"}));
    const pagewin::Handle plot = Plots(graph).at(0);
    EXPECT_EQ(Get(plot, pagewin::kPlotDataSetCount), 2);
    // Each data set draws its column's mean with the standard deviation (letter "f").
    for (LPARAM set = 0; set < 2; ++set) {
        ASSERT_EQ(pagewin::Entry<pagewin::Ordinal::SetAttribute>()(plot, pagewin::kPlotDataSetIndex, set),
                  pagewin::kResultOk);
        const auto data = static_cast<pagewin::Handle>(Get(plot, pagewin::kPlotDataSet));
        pagewin::Entry<pagewin::Ordinal::SetAttribute>()(data, pagewin::kDataDimension, 2);
        EXPECT_EQ(Get(data, pagewin::kDataStatistic), 'f');
    }
}

} // namespace
} // namespace graph_test
