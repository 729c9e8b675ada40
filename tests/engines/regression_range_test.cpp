// The automatic Y range spans what a plot's regression draws across the frame: its line and
// its confidence and prediction bands, wherever they run beyond the data, so that none is cut
// at the frame's edge. Found by where the drawn bands are hit: wholly inside the frame. An
// automatic legend keeps clear of them.

#include "page_hits_fixture.h"

#include <QImage>
#include <QPoint>
#include <QRectF>

#include <vector>

using pagewin::Handle;
using pagewin::LineSetKind;

namespace {

// A 4 x 4 inch page with the graph's frame in its middle three inches (pixels 50 to 350).
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
constexpr QRectF kFrameOnPage{50, 50, 300, 300};
// Five points whose straight-line fit leaves wide bands: at x = 3 the 95 % prediction band is
// 5.97 either side of the line at 4.6, reaching below 0 and above 10 where the data stay in
// 2..8.
const std::vector<std::vector<double>> kColumns = {{1, 2, 3, 4, 5}, {2, 4, 3, 8, 6}};

class RegressionRange : public PageHitsTest {
protected:
    void SetUp() override {
        PageHitsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeGraph(kColumns, kFrame));
        xAxis_ = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 0));
        yAxis_ = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 1));
        ASSERT_EQ(setAttribute_(yAxis_, pagewin::kAxisScale, pagewin::kScaleAutomatic), pagewin::kResultOk);
    }
    // The plot's regression of the order, its line shown or not, with the bands of the flags.
    void Regression(int order, bool line, DWORD bands) {
        Store().SetAttribute(plot_, pagewin::kPlotStyle,
                             line ? Store().IntegerOf(plot_, pagewin::kPlotStyle) | pagewin::kStyleRegression
                                  : Store().IntegerOf(plot_, pagewin::kPlotStyle) &
                                        ~pagewin::kStyleRegression);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotLineSet, static_cast<LPARAM>(LineSetKind::Regression)),
                  pagewin::kResultOk);
        double value = order;
        ASSERT_EQ(setAttribute_(plot_, pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&value)),
                  pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kLineSetFlags,
                                static_cast<LPARAM>(pagewin::kLineSetConfidence |
                                                    pagewin::kLineSetPrediction | pagewin::kFlagClear)),
                  pagewin::kResultOk);
        if (bands) {
            ASSERT_EQ(
                setAttribute_(plot_, pagewin::kLineSetFlags, static_cast<LPARAM>(bands | pagewin::kFlagSet)),
                pagewin::kResultOk);
        }
    }
    Handle LineSet() {
        for (const Handle set : Store().ChildrenOf(plot_, pagewin::Kind::LineSet))
            if (Store().SignedOf(set, pagewin::kLineSetKind) == static_cast<int>(LineSetKind::Regression))
                return set;
        return 0;
    }

    Handle xAxis_ = 0;
    Handle yAxis_ = 0;
};

TEST_F(RegressionRange, TheAutomaticYRangeHoldsTheRegressionAndItsBandsAcrossTheFrame) {
    const int line = pagewin::LineSetHit(LineSetKind::Regression);
    struct Case {
        const char* what;
        int order;
        bool line;
        DWORD bands;
        double xFrom, xTo; // a fixed X range; equal: automatic
        int part;          // drawn, and wholly inside the frame
    };
    const Case cases[] = {
        {"prediction bands", 1, true, pagewin::kLineSetPrediction, 0, 0, line + 3},
        {"the lower prediction band", 1, true, pagewin::kLineSetPrediction, 0, 0, line + 4},
        {"confidence bands of a parabola", 2, false, pagewin::kLineSetConfidence, 0, 0, line + 1},
        {"the line carried on far beyond the data", 1, true, 0, -10, 20, line},
        {"the line's bands there", 1, true, pagewin::kLineSetConfidence, -10, 20, line + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.xFrom == c.xTo) {
            ASSERT_EQ(setAttribute_(xAxis_, pagewin::kAxisScale, pagewin::kScaleAutomatic),
                      pagewin::kResultOk);
        } else {
            FixAxis(xAxis_, c.xFrom, c.xTo);
        }
        ASSERT_NO_FATAL_FAILURE(Regression(c.order, c.line, c.bands));
        Draw();
        const QRectF drawn = hits_.Bounds(LineSet(), c.part);
        ASSERT_FALSE(drawn.isEmpty()) << "the part is drawn";
        // The curve is hit a few pixels either side of where it runs; it runs inside the
        // frame, clear of its top and bottom edges.
        const double reach = pagewin::HitMap::kTolerance;
        EXPECT_GT(drawn.top() + reach, kFrameOnPage.top()) << drawn.top();
        EXPECT_LT(drawn.bottom() - reach, kFrameOnPage.bottom()) << drawn.bottom();
    }
}

TEST_F(RegressionRange, WithoutARegressionTheRangeFollowsTheDataAlone) {
    ASSERT_NO_FATAL_FAILURE(Regression(1, false, 0));
    Draw();
    const QRectF withoutBands = hits_.Bounds(DataSet(), pagewin::kHitDataSymbols);
    ASSERT_NO_FATAL_FAILURE(Regression(1, true, pagewin::kLineSetPrediction));
    Draw();
    const QRectF withBands = hits_.Bounds(DataSet(), pagewin::kHitDataSymbols);
    // The bands widen the range, so the same points stand closer together.
    EXPECT_LT(withBands.height(), withoutBands.height());
    EXPECT_GT(withBands.height(), 0);
}

TEST_F(RegressionRange, AnAutomaticLegendKeepsClearOfTheRegressionAndItsBands) {
    // Without symbols, whatever is inked inside the frame is the regression's line and bands.
    Store().SetAttribute(plot_, pagewin::kPlotDisplay, std::uint32_t{0});
    ASSERT_NO_FATAL_FAILURE(Regression(1, true, pagewin::kLineSetConfidence | pagewin::kLineSetPrediction));
    const QImage curves = engines_test::DrawPageKeepingHits(Store(), page_, sheet_, hits_);
    std::vector<QPoint> inked;
    for (int y = 52; y < 348; ++y)
        for (int x = 52; x < 348; ++x)
            if (qGray(curves.pixel(x, y)) < 200)
                inked.emplace_back(x, y);
    ASSERT_GT(inked.size(), 300u);

    // A legend in large type, deeper than the room the range leaves above the curves.
    ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, pagewin::kLegendAutomatic), pagewin::kResultOk);
    Store().SetAttribute(Store().ChildOf(graph_, pagewin::Kind::Text), pagewin::kTextSize,
                         std::uint32_t{300});
    Draw();
    const QRectF legend = hits_.Bounds(graph_, pagewin::kHitGraphLegend);
    ASSERT_FALSE(legend.isEmpty());
    for (const QPoint pixel : inked)
        ASSERT_FALSE(legend.contains(QPointF(pixel) + QPointF(0.5, 0.5)))
            << "the legend covers the curve at " << pixel.x() << "," << pixel.y();
}

} // namespace
