// What an axis repeats on the frame's opposite side besides its ticks: its line and its tick
// labels, standing at that side's offset. Found in the drawn picture as the pixels they add,
// they lie beyond the opposite side, and each answers a click with the axis and the opposite
// side's own part. A legend that finds its own place keeps clear of the labels right of the
// frame, whether repeated there or of an axis standing on that side.

#include "page_hits_fixture.h"

#include <QImage>
#include <QPoint>

#include <vector>

using pagewin::AxisHit;
using pagewin::AxisHitGroup;
using pagewin::AxisHitPart;
using pagewin::Handle;
using pagewin::Hit;

namespace {

// A 4 x 4 inch page with the graph's frame in its middle three inches: pixels 50 to 350 at
// the 100 dots per inch the page is drawn at.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
constexpr int kFrameLow = 50;
constexpr int kFrameHigh = 350;

// The pixels the second picture inks darker than the first.
std::vector<QPoint> Drawn(const QImage& before, const QImage& after) {
    std::vector<QPoint> pixels;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (qGray(after.pixel(x, y)) < qGray(before.pixel(x, y)))
                pixels.emplace_back(x, y);
    return pixels;
}

class PageOppositeSide : public PageHitsTest {
protected:
    void SetUp() override {
        PageHitsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeGraph({{2, 5, 8}, {2, 8, 5}}, kFrame));
        FixBothAxes();
        // The plot draws nothing: every pixel a setting of an axis adds is that axis's.
        Store().SetAttribute(plot_, pagewin::kPlotDisplay, std::uint32_t{0});
    }
    QImage Picture() { return engines_test::DrawPageKeepingHits(Store(), page_, sheet_, hits_); }
};

TEST_F(PageOppositeSide, TheLineAndLabelsRepeatedThereStandBeyondTheOppositeSideAtItsOffset) {
    struct Case {
        const char* what;
        int axis;
        std::uint32_t bits;
        LONG offset; // of the opposite side, thousandths of an inch (10 pixels per 100)
        AxisHitPart part;
        QRect where; // every pixel drawn lies here
    };
    const Case cases[] = {
        {"X labels on top", 0, pagewin::kOppositeLabels, 0, AxisHitPart::MajorLabels, QRect(0, 0, 400, 47)},
        {"X labels on top 0.2 in off the frame", 0, pagewin::kOppositeLabels, 200, AxisHitPart::MajorLabels,
         QRect(0, 0, 400, 27)},
        {"Y labels on the right", 1, pagewin::kOppositeLabels, 0, AxisHitPart::MajorLabels,
         QRect(353, 0, 47, 400)},
        {"X line on top 0.2 in off the frame", 0, pagewin::kOppositeLine, 200, AxisHitPart::Line,
         QRect(kFrameLow - 2, 28, kFrameHigh - kFrameLow + 4, 4)},
        {"Y line on the right 0.3 in off the frame", 1, pagewin::kOppositeLine, 300, AxisHitPart::Line,
         QRect(378, kFrameLow - 2, 4, kFrameHigh - kFrameLow + 4)},
    };
    const QImage plain = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Handle axis = axes_[c.axis];
        ASSERT_EQ(setAttribute_(axis, pagewin::kAxisHighOffset, c.offset), pagewin::kResultOk);
        Store().SetAttribute(axis, pagewin::kAxisShowTicks, c.bits);
        const QImage shown = Picture();
        Store().SetAttribute(axis, pagewin::kAxisShowTicks, std::uint32_t{0});
        ASSERT_EQ(setAttribute_(axis, pagewin::kAxisHighOffset, 0), pagewin::kResultOk);
        const std::vector<QPoint> drawn = Drawn(plain, shown);
        ASSERT_GT(drawn.size(), 20u) << "the setting draws something";
        const int part = AxisHit(AxisHitGroup::Opposite, c.part);
        for (const QPoint pixel : drawn) {
            ASSERT_TRUE(c.where.contains(pixel)) << "drawn at " << pixel.x() << "," << pixel.y();
            const Hit hit = HitAt(QPointF(pixel) + QPointF(0.5, 0.5));
            ASSERT_EQ(hit.object, axis) << pixel.x() << "," << pixel.y();
            ASSERT_EQ(hit.part, part) << pixel.x() << "," << pixel.y();
        }
    }
}

TEST_F(PageOppositeSide, LabelsRepeatedOnTheOppositeSideAreTheSameAsTheAxissOwn) {
    // The Y labels mirrored onto the right: the same rows of ink as on the left.
    const Handle y = axes_[1];
    const QImage plain = Picture();
    Store().SetAttribute(y, pagewin::kAxisShowTicks, pagewin::kOppositeLabels);
    const std::vector<QPoint> drawn = Drawn(plain, Picture());
    ASSERT_FALSE(drawn.empty());
    std::vector<bool> rightRows(400, false);
    for (const QPoint pixel : drawn)
        rightRows[static_cast<std::size_t>(pixel.y())] = true;
    std::vector<bool> leftRows(400, false);
    for (int row = 0; row < plain.height(); ++row)
        for (int x = 0; x < kFrameLow - 4; ++x)
            if (qGray(plain.pixel(x, row)) < 250)
                leftRows[static_cast<std::size_t>(row)] = true;
    EXPECT_EQ(rightRows, leftRows);
}

// A legend of many points that finds no free place inside the frame stands beside it, clear
// of the labels right of the frame.
class LegendBesideLabels : public PageHitsTest {
protected:
    void SetUp() override {
        PageHitsTest::SetUp();
        // A square lattice of points over the whole frame, 0.5 apart.
        std::vector<double> xs;
        std::vector<double> ys;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                xs.push_back(i * 0.5);
                ys.push_back(j * 0.5);
            }
        ASSERT_NO_FATAL_FAILURE(MakeGraph({xs, ys}, kFrame));
        FixBothAxes();
        ASSERT_NO_FATAL_FAILURE(FilledSquares(plot_, 60));
        ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, pagewin::kLegendAutomatic),
                  pagewin::kResultOk);
    }
};

TEST_F(LegendBesideLabels, TheLegendOutsideTheFrameKeepsClearOfTheLabelsRightOfIt) {
    const Handle y = axes_[1];
    struct Case {
        const char* what;
        std::uint32_t opposite;   // the Y axis's opposite-side word
        std::uint32_t high;       // its high side's show word
        AxisHitGroup labelsGroup; // the labels right of the frame
    };
    const std::uint32_t shown = Store().IntegerOf(y, pagewin::kAxisShow);
    const Case cases[] = {
        {"labels repeated on the right", pagewin::kOppositeLabels, 0, AxisHitGroup::Opposite},
        {"the axis standing on the right", 0, shown, AxisHitGroup::High},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store().SetAttribute(y, pagewin::kAxisShowTicks, c.opposite);
        Store().SetAttribute(y, pagewin::kAxisShowMore, c.high);
        Draw();
        const QRectF legend = hits_.Bounds(graph_, pagewin::kHitGraphLegend);
        const QRectF labels = hits_.Bounds(y, AxisHit(c.labelsGroup, AxisHitPart::MajorLabels));
        ASSERT_FALSE(legend.isEmpty());
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_GE(legend.left(), kFrameHigh) << "the legend stands beside the frame";
        EXPECT_GT(legend.left(), labels.right()) << legend.left() << " " << labels.right();
    }
}

} // namespace
