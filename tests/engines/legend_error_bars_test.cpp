// An automatic legend keeps clear of error bars: wherever a point's bar and its caps reach into
// the corner the legend would take, the legend stands elsewhere inside the frame and none of
// its pixels lies on or beside a pixel of a bar.

#include "page_hits_fixture.h"

#include <QImage>

#include <vector>

using pagewin::Handle;

namespace {

constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

class LegendErrorBars : public PageHitsTest {
protected:
    // Three points low on the left, and one at `x` whose error bar of 4 rises from 5.7 to 9.7,
    // into the top of the frame; bars red, `caps` wide and `width` thick (thousandths of an inch).
    void MakeBars(double x, LPARAM caps, LPARAM width) {
        sheet_ = Sheet({{1, 2, 3, x}, {1, 2, 1, 5.7}, {0.5, 0.5, 0.5, 4}});
        GraphPage(sheet_, kFrame, pagewin::PlotKind::XY, pagewin::GraphType::Cartesian);
        plot_ = static_cast<Handle>(Get(graph_, pagewin::kGraphPlot, 0));
        FixBothAxes();
        ASSERT_NO_FATAL_FAILURE(BindColumns(plot_, {0, 1}));
        ASSERT_EQ(setAttribute_(plot_, pagewin::kDataDimension, 2), pagewin::kResultOk);
        ASSERT_EQ(
            setAttribute_(plot_, pagewin::kDataColumnRole, static_cast<LPARAM>(pagewin::DataRole::Column)),
            pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kDataSecondColumn, 2), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kSymbolColour, kBlue), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotErrorColour, kRed), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotErrorStyle, caps), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotErrorWidth, width), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, pagewin::kLegendAutomatic),
                  pagewin::kResultOk);
    }
    // The legend's box as drawn in the place given.
    QRectF LegendAt(pagewin::LegendPlace place) {
        EXPECT_EQ(setAttribute_(graph_, pagewin::kGraphLegendPlace, static_cast<LPARAM>(place)),
                  pagewin::kResultOk);
        Draw();
        return hits_.Bounds(graph_, pagewin::kHitGraphLegend);
    }
    // The pixels of the error bars, drawn without the legend: any tint of their red, their
    // smoothed edges too.
    std::vector<QPoint> BarPixels() {
        EXPECT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, 0), pagewin::kResultOk);
        const QImage image = engines_test::DrawPageKeepingHits(Store(), page_, sheet_, hits_);
        EXPECT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, pagewin::kLegendAutomatic),
                  pagewin::kResultOk);
        std::vector<QPoint> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > qGreen(image.pixel(x, y)) + 30)
                    pixels.emplace_back(x, y);
        return pixels;
    }
    // Whether a bar pixel lies in the box or touches it.
    static bool Touches(const std::vector<QPoint>& bars, const QRectF& box) {
        const QRectF near = box.adjusted(-1, -1, 1, 1);
        for (const QPoint pixel : bars)
            if (near.intersects(QRectF(pixel, QSizeF(1, 1))))
                return true;
        return false;
    }
};

TEST_F(LegendErrorBars, TheAutomaticLegendTouchesNoErrorBar) {
    struct Style {
        LPARAM caps;
        LPARAM width;
    };
    // Wide caps, the usual caps, and a thick bar with small caps.
    const Style styles[] = {{400, 0}, {102, 0}, {60, 60}};
    int cornersTaken = 0;
    for (const Style& style : styles)
        for (double x = 5.0; x <= 9.6; x += 0.25) {
            SCOPED_TRACE(testing::Message()
                         << "caps " << style.caps << " width " << style.width << " at " << x);
            ASSERT_NO_FATAL_FAILURE(MakeBars(x, style.caps, style.width));
            const std::vector<QPoint> bars = BarPixels();
            ASSERT_FALSE(bars.empty());
            // How often the bars reach where a legend in the top right corner would stand.
            if (Touches(bars, LegendAt(pagewin::LegendPlace::TopRight)))
                ++cornersTaken;
            const QRectF legend = LegendAt(pagewin::LegendPlace::Automatic);
            ASSERT_FALSE(legend.isEmpty());
            EXPECT_FALSE(Touches(bars, legend)) << "legend at " << legend.x() << "," << legend.y() << " "
                                                << legend.width() << "x" << legend.height();
            // A free place inside the frame was found: the points leave the top left corner free.
            EXPECT_TRUE(pagewin::MappingForPage(4000, 4000, engines_test::kDrawnDpi)
                            .ToDevice(kFrame)
                            .contains(legend));
        }
    EXPECT_GT(cornersTaken, 10) << "the bars reach where the legend would stand";
}

} // namespace
