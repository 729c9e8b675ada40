// Clicks on a drawn graph: the axis, plot data or regression line under a point, with the part
// hit, found in what the renderers drew; and the page window selecting them with their part.

#include "page_hits_fixture.h"

#include <string>
#include <vector>

using pagewin::Handle;
using pagewin::Hit;
using pagewin::Kind;

namespace {

// A 4 x 4 inch page whose graph frame spans pixels 50 to 350 both ways; both axes run 0 to 10,
// 30 pixels a unit.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
// X and Y of the one data set: not on one line, so that the regression line (y = 2.5 + x / 2)
// stands apart from the data's line.
const std::vector<std::vector<double>> kColumns = {{2, 5, 8}, {2, 8, 5}};

QPointF At(double x, double y) {
    return {50 + 30 * x, 350 - 30 * y};
}

class PageHitParts : public PageHitsTest {
protected:
    void SetUp() override {
        PageHitsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeGraph(kColumns, kFrame));
        ASSERT_NO_FATAL_FAILURE(FilledSquares(plot_, 100));
        Store().SetAttribute(plot_, pagewin::kPlotLineVariant,
                             static_cast<std::uint32_t>(pagewin::LineVariant::Straight));
        Store().SetAttribute(Store().ChildOf(plot_, Kind::Symbol), pagewin::kSymbolTypeRepeat,
                             std::uint32_t{0});
        Store().SetAttribute(
            plot_, pagewin::kPlotDisplay,
            static_cast<std::uint32_t>(pagewin::kPlotShowsSymbols | pagewin::kPlotShowsLines));
        Store().SetAttribute(plot_, pagewin::kPlotStyle,
                             Store().IntegerOf(plot_, pagewin::kPlotStyle) | pagewin::kStyleRegression);
        FixBothAxes();
        TitleXAxis("Elapsed time in seconds");
    }
};

TEST_F(PageHitParts, EachPointFindsTheObjectAndPartDrawnThere) {
    Draw();
    const int line = pagewin::AxisHit(pagewin::AxisHitGroup::Low, pagewin::AxisHitPart::Line);
    ExpectHits({
        {"bottom frame line between ticks", At(5.5, 0), axes_[0], line},
        {"top frame line, the X axis's other side", At(5.5, 10), axes_[0], line},
        {"left frame line", {50, At(0, 4.5).y()}, axes_[1], line},
        {"right frame line", {350, At(0, 4.5).y()}, axes_[1], line},
        {"a major tick below the frame", At(4, 0) + QPointF(0, 5), axes_[0],
         pagewin::AxisHit(pagewin::AxisHitGroup::Low, pagewin::AxisHitPart::MajorTicks)},
        {"a minor tick below the frame", At(3, 0) + QPointF(0, 5), axes_[0],
         pagewin::AxisHit(pagewin::AxisHitGroup::Low, pagewin::AxisHitPart::MinorTicks)},
        {"a major tick left of the frame", At(0, 4) - QPointF(5, 0), axes_[1],
         pagewin::AxisHit(pagewin::AxisHitGroup::Low, pagewin::AxisHitPart::MajorTicks)},
        {"a data point's symbol", At(5, 8), DataSet(), pagewin::kHitDataSymbols},
        {"the data's line between two points", At(3.5, 5), DataSet(), pagewin::kHitDataLine},
        {"the regression line where no data are", At(1, 3), plot_,
         pagewin::LineSetHit(pagewin::LineSetKind::Regression)},
        {"inside the frame on nothing", At(8.5, 1.5), 0, 0},
        {"off the graph", {10, 10}, 0, 0},
    });
}

TEST_F(PageHitParts, BelowTheXAxisComeItsLineTicksLabelsAndTitleInOrder) {
    Draw();
    // Down from the frame at the tick of 4, under the long title: each part met, once, in the
    // order met.
    std::vector<int> parts;
    for (double y = At(4, 0).y(); y < 450; y += 0.5) {
        const Hit hit = HitAt({At(4, 0).x(), y});
        if (hit.object != axes_[0] || (!parts.empty() && parts.back() == hit.part))
            continue;
        parts.push_back(hit.part);
    }
    using pagewin::AxisHit;
    using pagewin::AxisHitGroup;
    using pagewin::AxisHitPart;
    const std::vector<int> expected = {
        AxisHit(AxisHitGroup::Low, AxisHitPart::Line), AxisHit(AxisHitGroup::Low, AxisHitPart::MajorTicks),
        AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels), pagewin::kHitAxisTitle};
    EXPECT_EQ(parts, expected);
}

TEST_F(PageHitParts, AHiddenPartIsNotHit) {
    // Without symbols and ticks only the line and the frame's sides remain to be hit.
    Store().SetAttribute(plot_, pagewin::kPlotDisplay, static_cast<std::uint32_t>(pagewin::kPlotShowsLines));
    Store().SetAttribute(axes_[0], pagewin::kAxisShow,
                         Store().IntegerOf(axes_[0], pagewin::kAxisShow) & ~pagewin::kAxisShowsTicks);
    Draw();
    EXPECT_EQ(HitAt(At(4, 0) + QPointF(0, 5)).object, 0u);
    const Hit symbol = HitAt(At(5, 8) + QPointF(4, 4));
    EXPECT_NE(symbol.part, pagewin::kHitDataSymbols);
}

} // namespace

TEST_F(PageHitParts, AnAxisOnTheHighSideAnswersTheHighSidesParts) {
    // The X axis shown on top only: its frame line and ticks there are its high side's parts.
    const std::uint32_t shown = pagewin::kAxisShowsLine | pagewin::kAxisShowsTicks;
    Store().SetAttribute(axes_[0], pagewin::kAxisShowMore, shown);
    Store().SetAttribute(axes_[0], pagewin::kAxisShow, std::uint32_t{0});
    Draw();
    using pagewin::AxisHit;
    using pagewin::AxisHitGroup;
    using pagewin::AxisHitPart;
    EXPECT_EQ(HitAt(At(5.5, 10)).part, AxisHit(AxisHitGroup::High, AxisHitPart::Line));
    EXPECT_EQ(HitAt(At(4, 10) - QPointF(0, 5)).part, AxisHit(AxisHitGroup::High, AxisHitPart::MajorTicks));
    EXPECT_EQ(HitAt(At(4, 10) - QPointF(0, 5)).object, axes_[0]);
    // Nothing is left below the frame.
    EXPECT_EQ(HitAt(At(4, 0) + QPointF(0, 5)).object, 0u);
}
