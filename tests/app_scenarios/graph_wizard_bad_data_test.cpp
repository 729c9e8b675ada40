// Data a graph cannot take, given to the Graph Wizard in the running program: the columns are
// typed into the worksheet, the style comes from a palette, its format and columns are chosen
// in the wizard and Finish pressed. Each case is told with its message and leaves no page, no
// graph and no job behind; text columns of a box plot beside numbers are taken out and named.
#include "graph_wizard_scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;
using Column = std::vector<std::string>;

constexpr int kMeshStyle = 1001;
constexpr int kContourStyle = 1200;
constexpr int kBoxStyle = 1601;
constexpr int kXYZTripletFormat = 27;
constexpr int kManyYFormat = 1;

struct BadCase {
    const char* name;
    int style;
    int format;
    std::vector<Column> sheet;
    std::vector<int> picks;
    const char* message;
};

const BadCase kBadCases[] = {
    {"BoxOfTextOnly",
     kBoxStyle,
     kManyYFormat,
     {{"a", "b", "c"}},
     {0},
     "The data columns you have chosen contain text, and cannot be used for this purpose."},
    {"MeshWhoseXAndYBothChange",
     kMeshStyle,
     kXYZTripletFormat,
     {{"1", "2", "1", "2"}, {"1", "2", "1", "2"}, {"5", "6", "7", "8"}},
     {0, 1, 2},
     "Bad XYZ Triplet data: columns 1 and 2, row 2."},
    {"ContourWithoutAPeriod",
     kContourStyle,
     kXYZTripletFormat,
     {{"1", "2", "3", "4"}, {"1", "1", "1", "1"}, {"5", "6", "7", "8"}},
     {0, 1, 2},
     "Bad XYZ Triplet data: there is no period."},
    {"MeshOfColumnsOfUnequalLength",
     kMeshStyle,
     kXYZTripletFormat,
     {{"1", "2", "1", "2"}, {"1", "1", "2"}, {"5", "6", "7", "8"}},
     {0, 1, 2},
     "Bad XYZ Triplet data: column lengths are not equal."},
    {"ContourOfOneRow",
     kContourStyle,
     kXYZTripletFormat,
     {{"1"}, {"1"}, {"5"}},
     {0, 1, 2},
     "Bad XYZ Triplet data: there is not enough data. 2 rows required for period 1. Interpolate."},
    {"MeshOfRowsThatAreNotAMultipleOfThePeriod",
     kMeshStyle,
     kXYZTripletFormat,
     {{"1", "2", "1", "2", "1"}, {"1", "1", "2", "2", "3"}, {"5", "6", "7", "8", "9"}},
     {0, 1, 2},
     "Bad XYZ Triplet data: number of rows is not a multiple of the period 2."},
    {"ContourOffTheGrid",
     kContourStyle,
     kXYZTripletFormat,
     {{"1", "2", "1", "3"}, {"1", "1", "2", "2"}, {"5", "6", "7", "8"}},
     {0, 1, 2},
     "Bad XYZ Triplet data: column 1, row 4."},
    {"MeshWithAMissingValue",
     kMeshStyle,
     kXYZTripletFormat,
     {{"1", "1", "2", "2"}, {"1", "2", "1", "2"}, {"5", "--", "7", "8"}},
     {0, 1, 2},
     "Unusable data: the dataset contains missing values."},
    {"ContourWithAMissingValue",
     kContourStyle,
     kXYZTripletFormat,
     {{"1", "1", "2", "2"}, {"1", "2", "1", "2"}, {"5", "6", "--", "8"}},
     {0, 1, 2},
     "Unusable data: the dataset contains missing values."},
};

class GraphWizardBadData : public GraphWizardScenario {
protected:
    // The columns typed, a palette's style requested, the format chosen on the way to the
    // column step, and the columns picked by their headers.
    void PickThroughTheWizard(const std::vector<Column>& sheet, int style, int format,
                              const std::vector<int>& picks) {
        for (std::size_t column = 0; column < sheet.size(); ++column)
            TypeColumn(static_cast<int>(column), sheet[column]);
        PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, style);
        testing::pump();
        ASSERT_NE(Wizard(), nullptr);
        OColumnPicker* job = GetActivePicker();
        ASSERT_NE(job, nullptr);
        for (int step = 0; step < 4 && job->GetStep() != kColumnStep; ++step) {
            if (job->GetStep() == kFormatStep) {
                ASSERT_TRUE(ChooseInList(format)) << "format " << format;
            }
            Press(IDC_WIZARD_NEXT);
        }
        ASSERT_EQ(job->GetStep(), kColumnStep);
        for (int column : picks)
            ClickHeader(column);
        ASSERT_TRUE(::IsWindowEnabled(Control(IDOK)));
    }
};

class RefusedData : public GraphWizardBadData, public testing::WithParamInterface<BadCase> {};

TEST_P(RefusedData, IsToldAndLeavesNoPageGraphOrJob) {
    const BadCase& c = GetParam();
    Start();
    PickThroughTheWizard(c.sheet, c.style, c.format, c.picks);
    ui.expectMessageBox(c.message, IDOK);
    Press(IDOK);
    EXPECT_EQ(ui.pending(), 0u);
    ExpectNothingLeft();
    ASSERT_NE(Worksheet(), nullptr);
    EXPECT_EQ(Worksheet()->GetFirstDependent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GraphWizard, RefusedData, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(GraphWizardBadData, TextColumnsOfABoxPlotBesideNumbersAreTakenOutAndNamed) {
    Start();
    PickThroughTheWizard({{"1", "2", "3"}, {"a", "b", "c"}, {"4", "5", "6"}}, kBoxStyle, kManyYFormat,
                         {0, 1, 2});
    ui.expectMessageBox("These columns contain text and have been removed from the dataset: 2,.", IDOK);
    Press(IDOK);
    EXPECT_EQ(ui.pending(), 0u);
    EXPECT_EQ(GetActivePicker(), nullptr);
    // The graph is made of the two columns of numbers.
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ViewOf(page), nullptr);
    EXPECT_EQ(CurvesOn(ViewOf(page)->GetPageWindow()), (std::vector<int>{2}));
}

} // namespace
