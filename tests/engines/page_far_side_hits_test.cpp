// What an axis draws away from its own side: its ticks repeated on the frame's far side and
// its grid lines across the frame. Found in the drawn picture as the pixels they add, each
// answers a click with the axis and the far side's or the grid's own part, and the part's
// drawn bounds lie around those pixels alone. Hiding the major grid lines hides them whichever
// of the axis's words shows them.

#include "page_hits_fixture.h"

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <vector>

using pagewin::AxisHit;
using pagewin::AxisHitGroup;
using pagewin::AxisHitPart;
using pagewin::Handle;
using pagewin::Hit;

namespace {

// A 4 x 4 inch page with the graph's frame in its middle three inches.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
const std::vector<std::vector<double>> kColumns = {{2, 5, 8}, {2, 8, 5}};

QPointF Centre(QPoint pixel) {
    return QPointF(pixel) + QPointF(0.5, 0.5);
}

// The pixels that differ between two pictures of the same size.
std::vector<QPoint> Added(const QImage& before, const QImage& after) {
    std::vector<QPoint> pixels;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                pixels.emplace_back(x, y);
    return pixels;
}

class PageFarSideHits : public PageHitsTest {
protected:
    void SetUp() override {
        PageHitsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeGraph(kColumns, kFrame));
        FixBothAxes();
        // The plot draws nothing: every pixel a setting of an axis adds is that axis's.
        Store().SetAttribute(plot_, pagewin::kPlotDisplay, std::uint32_t{0});
    }
    QImage Picture() { return engines_test::DrawPageKeepingHits(Store(), page_, sheet_, hits_); }
    bool IsAxisLine(const Hit& hit) const {
        return (hit.object == axes_[0] || hit.object == axes_[1]) &&
               (hit.part == AxisHit(AxisHitGroup::Low, AxisHitPart::Line) ||
                hit.part == AxisHit(AxisHitGroup::High, AxisHitPart::Line));
    }
};

TEST_F(PageFarSideHits, FarSideTicksAndGridLinesAnswerTheirOwnParts) {
    struct Case {
        const char* what;
        int axis;
        UINT word;
        std::uint32_t bits;
        AxisHitGroup group;
        AxisHitPart part;
        QPoint outward; // away from the frame where the ticks stand; none for grid lines
    };
    const Case cases[] = {
        {"X major ticks on top",
         0,
         pagewin::kAxisShowTicks,
         pagewin::kTicksOppositeMajor,
         AxisHitGroup::Opposite,
         AxisHitPart::MajorTicks,
         {0, -1}},
        {"X minor ticks on top",
         0,
         pagewin::kAxisShowTicks,
         pagewin::kTicksOppositeMinor,
         AxisHitGroup::Opposite,
         AxisHitPart::MinorTicks,
         {0, -1}},
        {"Y major ticks on the right",
         1,
         pagewin::kAxisShowTicks,
         pagewin::kTicksOppositeMajor,
         AxisHitGroup::Opposite,
         AxisHitPart::MajorTicks,
         {1, 0}},
        {"X major grid lines",
         0,
         pagewin::kAxisShowGrid,
         pagewin::kGridMajor,
         AxisHitGroup::Grid,
         AxisHitPart::MajorTicks,
         {0, 0}},
        {"Y minor grid lines",
         1,
         pagewin::kAxisShowGrid,
         pagewin::kGridMinor,
         AxisHitGroup::Grid,
         AxisHitPart::MinorTicks,
         {0, 0}},
    };
    const QImage plain = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Handle axis = axes_[c.axis];
        const int part = AxisHit(c.group, c.part);
        Store().SetAttribute(axis, c.word, c.bits);
        const QImage shown = Picture();
        Store().SetAttribute(axis, c.word, std::uint32_t{0});
        const std::vector<QPoint> added = Added(plain, shown);
        ASSERT_FALSE(added.empty()) << "the setting draws something";

        // Every pixel added is the part, but where a frame line drawn over it is nearer.
        std::size_t ofPart = 0;
        QRectF drawn;
        for (const QPoint pixel : added) {
            const Hit hit = HitAt(Centre(pixel));
            drawn |= QRectF(pixel, QSizeF(1, 1));
            if (hit.object == axis && hit.part == part) {
                ++ofPart;
            } else {
                EXPECT_TRUE(IsAxisLine(hit))
                    << "pixel " << pixel.x() << "," << pixel.y() << " hits part " << std::hex << hit.part;
            }
        }
        if (c.outward.isNull()) {
            EXPECT_GT(ofPart, added.size() / 2);
        }

        // Beyond each tick's drawn tip, clear of the frame line, the tick alone is hit.
        if (!c.outward.isNull()) {
            std::vector<QPoint> tips;
            for (const QPoint pixel : added) {
                const bool across = c.outward.y() != 0;
                auto same = [&](const QPoint& tip) {
                    return across ? tip.x() == pixel.x() : tip.y() == pixel.y();
                };
                auto it = std::find_if(tips.begin(), tips.end(), same);
                if (it == tips.end())
                    tips.push_back(pixel);
                else if (QPoint::dotProduct(pixel - *it, c.outward) > 0)
                    *it = pixel;
            }
            ASSERT_GE(tips.size(), 3u);
            for (const QPoint tip : tips) {
                const Hit hit = HitAt(Centre(tip) + QPointF(c.outward) * 2);
                EXPECT_EQ(hit.object, axis) << "beyond the tip at " << tip.x() << "," << tip.y();
                EXPECT_EQ(hit.part, part) << "beyond the tip at " << tip.x() << "," << tip.y();
            }
        }

        // The part's own bounds frame what it drew (ticks: nothing more), not the rest of the
        // axis.
        const QRectF bounds = hits_.Bounds(axis, part);
        const double reach = pagewin::HitMap::kTolerance + 1;
        EXPECT_TRUE(bounds.contains(drawn.adjusted(1, 1, -1, -1)));
        if (!c.outward.isNull()) {
            EXPECT_TRUE(drawn.adjusted(-reach, -reach, reach, reach).contains(bounds))
                << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
        }
        EXPECT_FALSE(
            bounds.contains(hits_.Bounds(axis, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels))));
    }
}

TEST_F(PageFarSideHits, HidingTheMajorGridHidesItWhicheverWordShowsIt) {
    const Handle x = axes_[0];
    const QImage plain = Picture();
    struct Case {
        const char* what;
        std::uint32_t show;    // the grid bit of the axis's show word
        std::uint32_t grid;    // its grid word
        std::uint32_t cleared; // the grid word's bits a hide clears
        bool gone;             // no grid line is left
    };
    const Case cases[] = {
        {"shown by the show word", pagewin::kAxisShowsGrid, 0, pagewin::kGridMajor, true},
        {"shown by the grid word", 0, pagewin::kGridMajor, pagewin::kGridMajor, true},
        {"shown by both", pagewin::kAxisShowsGrid, pagewin::kGridMajor, pagewin::kGridMajor, true},
        {"the minor lines hidden leave the major ones", pagewin::kAxisShowsGrid, pagewin::kGridMinor,
         pagewin::kGridMinor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store().SetAttribute(x, pagewin::kAxisShow, c.show | pagewin::kFlagSet);
        Store().SetAttribute(x, pagewin::kAxisShowGrid, c.grid);
        ASSERT_FALSE(Added(plain, Picture()).empty());
        ASSERT_EQ(
            setAttribute_(x, pagewin::kAxisShowGrid, static_cast<LPARAM>(c.cleared | pagewin::kFlagClear)),
            pagewin::kResultOk);
        EXPECT_EQ(Added(plain, Picture()).empty(), c.gone);
        EXPECT_EQ((Store().IntegerOf(x, pagewin::kAxisShow) & pagewin::kAxisShowsGrid) == 0, c.gone);
        // The axis's other shown parts stay.
        EXPECT_TRUE(Store().IntegerOf(x, pagewin::kAxisShow) & pagewin::kAxisShowsTicks);
        Store().SetAttribute(x, pagewin::kAxisShow, pagewin::kAxisShowsGrid | pagewin::kFlagClear);
        Store().SetAttribute(x, pagewin::kAxisShowGrid, std::uint32_t{0});
    }
}

} // namespace
