// The legend's sample of a scatter is the symbol the plot draws: of the same type, and as large
// as the plot draws it, its size scaled by the plot's symbol scale; the legend's rows grow to
// hold it.
// Found in the drawn page: the ink of the sample and of a lone point have the same extent.

#include "page_hits_fixture.h"

#include <QImage>
#include <QRect>

#include <cstdlib>

using pagewin::Handle;

namespace {

// A 4 x 4 inch page with the graph's frame in its middle three inches; both axes 0 to 10, so
// the point at (7, 2) stands at pixel (260, 290), far from the legend's corners above.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};

// The bounds of the pixels darker than light grey within the area.
QRect Ink(const QImage& image, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

class LegendSamples : public PageHitsTest {
protected:
    void SetUp() override {
        PageHitsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeGraph({{7}, {2}}, kFrame));
        FixBothAxes();
        ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, pagewin::kLegendAutomatic),
                  pagewin::kResultOk);
    }
};

TEST_F(LegendSamples, TheSampleIsTheSymbolAsLargeAsThePlotDrawsIt) {
    struct Case {
        const char* what;
        pagewin::SymbolType type;
        LPARAM size;  // thousandths of an inch
        LPARAM scale; // percent
    };
    const Case cases[] = {
        {"small circles scaled up", pagewin::SymbolType::Circle, 40, 300},
        {"large squares scaled down", pagewin::SymbolType::Square, 200, 50},
        {"diamonds as they are", pagewin::SymbolType::Diamond, 100, 100},
        {"circles larger than a line of the legend's text", pagewin::SymbolType::Circle, 100, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kSymbolType, static_cast<LPARAM>(c.type)),
                  pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kSymbolSize, c.size), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotSymbolScale, c.scale), pagewin::kResultOk);
        const QImage page = engines_test::DrawPageKeepingHits(Store(), page_, sheet_, hits_);
        const QRect point = Ink(page, QRect(240, 270, 41, 41));
        const QRect legend = hits_.Bounds(graph_, pagewin::kHitGraphLegend).toAlignedRect();
        ASSERT_FALSE(legend.isEmpty());
        // The sample stands in the legend's first 0.4 inch, left of its text.
        const QRect sample = Ink(page, QRect(legend.left() + 3, legend.top() + 3, 37, legend.height() - 6));
        ASSERT_FALSE(point.isEmpty());
        ASSERT_FALSE(sample.isEmpty());
        EXPECT_LE(std::abs(sample.width() - point.width()), 1) << sample.width() << " " << point.width();
        EXPECT_LE(std::abs(sample.height() - point.height()), 1) << sample.height() << " " << point.height();
    }
}

} // namespace
