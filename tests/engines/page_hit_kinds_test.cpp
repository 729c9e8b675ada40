// Clicks on graphs of every kind: a bar, a box, a slice, a contour line, the axes of polar,
// ternary and three-dimensional graphs and a surface are found where they are drawn, each as
// its object with the part hit.

#include "drawn_page.h"
#include "page_engine_fixture.h"

#include "engines/pagewin/render/hit_map.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "types/cell_value.h"

#include <QImage>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

using pagewin::AxisHit;
using pagewin::AxisHitGroup;
using pagewin::AxisHitPart;
using pagewin::Handle;
using pagewin::Hit;
using pagewin::Kind;

namespace {

// A 4 x 4 inch page whose graph spans pixels 50 to 350 both ways.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
const QPointF kCentre(200, 200);

// A point of a Cartesian frame whose axes both run 0 to 10: 30 pixels a unit.
QPointF At(double x, double y) {
    return {50 + 30 * x, 350 - 30 * y};
}

class PageHitKinds : public PageEngineTest {
protected:
    void TearDown() override {
        if (sheet_)
            sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(sheet_, nullptr);
        PageEngineTest::TearDown();
    }
    // A page with one graph of the type whose one plot of the kind shows the columns, the
    // column at index i given as dimension i + 1.
    void Make(pagewin::GraphType type, pagewin::PlotKind kind,
              const std::vector<std::vector<double>>& columns) {
        sheet_ = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::vector<CellValue> cells(columns[c].size());
            for (std::size_t r = 0; r < cells.size(); ++r)
                cells[r].SetDouble(columns[c][r]);
            sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet_, cells.data(), static_cast<int>(c), 0,
                                                               static_cast<int>(cells.size()));
        }
        page_ = Store().Create(Kind::Page, 0);
        const Handle record = Store().Create(Kind::LinkedData, page_);
        ASSERT_EQ(setAttribute_(page_, pagewin::kPageWidth, 4000), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(page_, pagewin::kPageHeight, 4000), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(page_, pagewin::kPageDataLink, record), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(record, pagewin::kLinkSheet, sheet_), pagewin::kResultOk);
        const LPARAM create = static_cast<LPARAM>(kind) << 16 | static_cast<LPARAM>(type);
        ASSERT_EQ(setAttribute_(page_, pagewin::kPageCreateGraph, create), pagewin::kResultOk);
        graph_ = static_cast<Handle>(Get(page_, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
        ASSERT_EQ(setAttribute_(graph_, pagewin::kRectangle, reinterpret_cast<LPARAM>(&kFrame)),
                  pagewin::kResultOk);
        plot_ = static_cast<Handle>(Get(graph_, pagewin::kGraphPlot, 0));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            ASSERT_EQ(setAttribute_(plot_, pagewin::kDataDimension, static_cast<LPARAM>(c + 1)),
                      pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(plot_, pagewin::kDataColumn, static_cast<LPARAM>(c)), pagewin::kResultOk);
        }
    }
    // Both axes of a Cartesian graph fixed from 0 to 10.
    void FixAxes() {
        for (int index = 0; index < 2; ++index) {
            const Handle axis = Axis(index);
            const double from = 0, to = 10;
            ASSERT_EQ(setAttribute_(axis, pagewin::kAxisScale, pagewin::kScaleFixed), pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from)),
                      pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to)),
                      pagewin::kResultOk);
        }
    }
    Handle Axis(int index) { return static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, index)); }
    Handle DataSet() { return Store().ChildOf(plot_, Kind::PlotData); }

    // Draws the page as a 100 dots-per-inch image does, keeping what was drawn where.
    void Draw() { engines_test::DrawPageKeepingHits(Store(), page_, sheet_, hits_); }
    Hit HitAt(QPointF point) const {
        return hits_.Find(point, [](Handle) { return true; });
    }
    std::pair<Handle, int> PartAt(QPointF point) const {
        const Hit hit = HitAt(point);
        return {hit.object, hit.part};
    }
    // Every object and part a click somewhere on the page reaches.
    std::set<std::pair<Handle, int>> Reached() const {
        std::set<std::pair<Handle, int>> reached;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (const Hit hit = HitAt(QPointF(x, y)); hit.object)
                    reached.insert({hit.object, hit.part});
        return reached;
    }
    // The parts met going out from the centre at the angle (degrees anticlockwise from three
    // o'clock), each run of one part once, in order.
    std::vector<std::pair<Handle, int>> Outward(double degrees) const {
        std::vector<std::pair<Handle, int>> met;
        const double a = degrees * M_PI / 180.0;
        for (double r = 0; r < 200; r += 0.5) {
            const Hit hit = HitAt(kCentre + QPointF(std::cos(a), -std::sin(a)) * r);
            if (hit.object && (met.empty() || met.back() != std::pair{hit.object, hit.part}))
                met.emplace_back(hit.object, hit.part);
        }
        return met;
    }

    // Draws the polar graph of the points in square frames and low wide ones, with symbols
    // small and large: no ring label's box lies on a symbol or an angle's label, and at least
    // two rings of 0.5 to 2.0 are labelled.
    void ExpectRingLabelsClear(const std::vector<double>& angles, const std::vector<double>& radii) {
        Make(pagewin::GraphType::Polar, pagewin::PlotKind::PolarDegrees, {angles, radii});
        const Handle radial = Axis(0);
        const Handle angular = Axis(1);
        const Handle set = DataSet();
        const Handle symbol = Store().ChildOf(plot_, Kind::Symbol);
        const int labels = AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels);
        struct Case {
            pagewin::Rectangle frame;
            LPARAM symbolSize;
        };
        for (const Case& c : {Case{kFrame, 80}, Case{kFrame, 60}, Case{kFrame, 140},
                              Case{{-1900, 1200, 1900, -1400}, 40}, Case{{-1900, 1200, 1900, -1400}, 100}}) {
            SCOPED_TRACE(testing::Message() << "frame " << c.frame.right - c.frame.left << " by "
                                            << c.frame.top - c.frame.bottom << ", symbols " << c.symbolSize);
            ASSERT_EQ(setAttribute_(graph_, pagewin::kRectangle, reinterpret_cast<LPARAM>(&c.frame)),
                      pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(symbol, pagewin::kSymbolSize, c.symbolSize), pagewin::kResultOk);
            Draw();
            int labelled = 0;
            int covered = 0;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 400; ++x) {
                    const QPointF at(x, y);
                    if (hits_.Find(at, [&](Handle object) { return object == radial; }).part != labels)
                        continue;
                    ++labelled;
                    covered += hits_.Find(at, [&](Handle object) { return object == set; }).object != 0;
                    covered +=
                        hits_.Find(at, [&](Handle object) { return object == angular; }).part == labels;
                }
            // Each label some tens of pixels.
            EXPECT_GT(labelled, 2 * 60);
            EXPECT_EQ(covered, 0);
        }
    }

    WORD sheet_ = 0;
    Handle page_ = 0;
    Handle graph_ = 0;
    Handle plot_ = 0;
    pagewin::HitMap hits_;
};

TEST_F(PageHitKinds, ABarIsHitOnItsBodyAndNowhereAbove) {
    Make(pagewin::GraphType::Cartesian, pagewin::PlotKind::Bar, {{1, 2, 3}, {2, 8, 5}});
    FixAxes();
    Draw();
    struct Case {
        const char* what;
        QPointF point;
        Handle object;
        int part;
    };
    const Case cases[] = {
        {"the tall bar's middle", At(2, 4), DataSet(), pagewin::kHitDataBars},
        {"the tall bar near its top", At(2, 7.8), DataSet(), pagewin::kHitDataBars},
        {"the last bar", At(3, 2.5), DataSet(), pagewin::kHitDataBars},
        {"above the tall bar", At(2, 9), 0, 0},
        {"between the bars' tops", At(2.5, 6.5), 0, 0},
    };
    for (const Case& c : cases) {
        const Hit hit = HitAt(c.point);
        EXPECT_EQ(hit.object, c.object) << c.what;
        EXPECT_EQ(hit.part, c.part) << c.what;
    }
}

TEST_F(PageHitKinds, ABoxIsHitOnItsBoxAndWhiskers) {
    // One set of values 1 to 10 in the first dimension: its box lies along X at Y = 1.
    Make(pagewin::GraphType::Cartesian, pagewin::PlotKind::Box, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    FixAxes();
    Draw();
    const Handle set = DataSet();
    EXPECT_EQ(PartAt(At(5.5, 1)), std::pair(set, pagewin::kHitDataBoxes)) << "inside the box";
    // Box plots' whiskers reach the 10th and 90th percentiles: between 1 and 3 left of the box.
    EXPECT_EQ(PartAt(At(2.5, 1)), std::pair(set, pagewin::kHitDataBoxes)) << "on the lower whisker";
    EXPECT_EQ(HitAt(At(2.5, 1.2)).object, 0u) << "beside the whisker";
    EXPECT_EQ(HitAt(At(5.5, 3)).object, 0u) << "above the box";
}

TEST_F(PageHitKinds, APieSliceIsHitInsideTheCircle) {
    // Shares of a quarter, a quarter and a half, clockwise from twelve o'clock.
    Make(pagewin::GraphType::Pie, pagewin::PlotKind::Pie, {{1, 1, 2}});
    Draw();
    const Handle set = DataSet();
    for (const double degrees : {60.0, 350.0, 180.0, 100.0}) {
        const double a = degrees * M_PI / 180.0;
        EXPECT_EQ(PartAt(kCentre + QPointF(std::cos(a), -std::sin(a)) * 50),
                  std::pair(set, pagewin::kHitDataSlices))
            << degrees;
    }
    EXPECT_EQ(HitAt({55, 55}).object, 0u) << "outside the circle";
}

TEST_F(PageHitKinds, PolarAxesAreHitOnTheirRingsSpokesAndRim) {
    // The data lie straight down, away from the rays looked along.
    Make(pagewin::GraphType::Polar, pagewin::PlotKind::PolarDegrees, {{270, 270}, {1, 2}});
    Draw();
    const Handle radial = Axis(0);
    const Handle angular = Axis(1);
    ASSERT_NE(radial, angular);
    const int ticks = AxisHit(AxisHitGroup::Low, AxisHitPart::MajorTicks);
    // Along a spoke only the angular axis is met up to its label.
    const auto spoke = Outward(0);
    ASSERT_FALSE(spoke.empty());
    EXPECT_EQ(spoke.front(), (std::pair{angular, ticks}));
    EXPECT_EQ(spoke.back(), (std::pair{angular, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels)}));
    // Between spokes: rings of the radial axis, its rim last; beyond the rim at most the edge
    // of an angle's label.
    std::vector<int> radialParts;
    for (const auto& [object, part] : Outward(45)) {
        if (object == radial)
            radialParts.push_back(part);
        else
            EXPECT_EQ(object, angular);
    }
    ASSERT_GE(radialParts.size(), 2u);
    EXPECT_EQ(radialParts.front(), ticks);
    EXPECT_EQ(radialParts.back(), AxisHit(AxisHitGroup::Low, AxisHitPart::Line));
    // Straight down lie the data's symbols and line.
    bool symbols = false;
    for (const auto& met : Outward(270))
        symbols |= met == std::pair{DataSet(), pagewin::kHitDataSymbols};
    EXPECT_TRUE(symbols);
}

// A three-leaved rose leaves its radial labels little room: its leaves part along spokes, and
// its middle is crowded.
TEST_F(PageHitKinds, PolarRingLabelsStandClearOfARose) {
    std::vector<double> angles, radii;
    for (int a = 0; a <= 360; a += 10) {
        angles.push_back(a);
        radii.push_back(1.2 + std::cos(a * M_PI / 180.0 * 3));
    }
    ExpectRingLabelsClear(angles, radii);
}

// Points on the spokes out to the rim: the ring labels beyond the last ring meet the angles'.
TEST_F(PageHitKinds, PolarRingLabelsStandClearOfTheAngles) {
    std::vector<double> angles, radii;
    const double pattern[] = {2, 1.5, 0.5, 1};
    for (int k = 0; k < 12; ++k) {
        angles.push_back(30.0 * k);
        radii.push_back(pattern[k % 4]);
    }
    ExpectRingLabelsClear(angles, radii);
}

TEST_F(PageHitKinds, TernaryAxesAreHitOnTheirEdgesAndTitles) {
    // One point in the middle of the triangle.
    Make(pagewin::GraphType::Ternary, pagewin::PlotKind::Ternary, {{1}, {1}, {1}});
    Draw();
    const Handle bottomEdgeAxis = Axis(1);
    const Handle topCornerAxis = Axis(2);
    Store().SetAttribute(topCornerAxis, pagewin::kAxisTitle, std::string("Silica"));
    Draw();
    // Straight down the middle: the top corner's title first, then (past the corner where two
    // edges meet) the point, and the bottom edge last.
    std::vector<std::pair<Handle, int>> met;
    for (double y = 0; y < 400; y += 0.5)
        if (const Hit hit = HitAt({200, y});
            hit.object && (met.empty() || met.back() != std::pair{hit.object, hit.part}))
            met.emplace_back(hit.object, hit.part);
    const int line = AxisHit(AxisHitGroup::Low, AxisHitPart::Line);
    ASSERT_GE(met.size(), 3u);
    EXPECT_EQ(met.front(), std::pair(topCornerAxis, line));
    EXPECT_EQ(met[met.size() - 2], std::pair(DataSet(), pagewin::kHitDataSymbols));
    EXPECT_EQ(met.back(), std::pair(bottomEdgeAxis, line));
    // Each of the three axes is reached on its edge.
    const auto reached = Reached();
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(reached.count({Axis(index), line})) << "axis " << index + 1;
}

TEST_F(PageHitKinds, ThreeDimensionalAxesAndASurfaceAreReached) {
    // A 3 x 3 grid of Z values.
    Make(pagewin::GraphType::ThreeD, pagewin::PlotKind::Mesh,
         {{1, 2, 3, 1, 2, 3, 1, 2, 3}, {1, 1, 1, 2, 2, 2, 3, 3, 3}, {1, 2, 1, 2, 4, 2, 1, 2, 1}});
    Draw();
    const auto reached = Reached();
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(reached.count({Axis(index), AxisHit(AxisHitGroup::Low, AxisHitPart::Line)}))
            << "axis " << index + 1;
        EXPECT_TRUE(reached.count({Axis(index), AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels)}))
            << "labels of axis " << index + 1;
    }
    EXPECT_TRUE(reached.count({DataSet(), pagewin::kHitDataSurface}));
}

TEST_F(PageHitKinds, ContourLinesAreReachedAsTheirDataSet) {
    Make(pagewin::GraphType::Contour, pagewin::PlotKind::Contour,
         {{1, 2, 3, 1, 2, 3, 1, 2, 3}, {1, 1, 1, 2, 2, 2, 3, 3, 3}, {1, 2, 1, 2, 4, 2, 1, 2, 1}});
    Draw();
    const auto reached = Reached();
    EXPECT_TRUE(reached.count({DataSet(), pagewin::kHitDataContour}));
    // Nothing of the data is reached as another part.
    for (const auto& [object, part] : reached) {
        if (object == DataSet()) {
            EXPECT_EQ(part, pagewin::kHitDataContour);
        }
    }
}

} // namespace
