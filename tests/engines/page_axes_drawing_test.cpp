// Graphs with more than one axis per dimension, checked by pixels: each plot is scaled by its
// own axes, a plot naming no axis draws against the graph's first ones, every axis stands on
// its side at its offset, and a page read back keeps each plot's axes.

#include "page_engine_fixture.h"

#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/render/page_output.h"

#include <QImage>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

#include <vector>

using pagewin::Handle;
using pagewin::Kind;

namespace {

constexpr double kDpi = 100.0;
// A 4 x 4 inch page whose graph frame spans pixels 50 to 350 both ways at 100 dots per inch.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
constexpr double kFrameLeft = 50, kFrameBottom = 350, kFrameSide = 300;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
// How the add-axis picker moves an axis to its high side (right, top) or keeps it low.
constexpr LPARAM kShowOnSide = 0x10451;
constexpr LPARAM kHideOnSide = 0x10456;

// Columns: the first plot's X and Y, the second plot's X and Y. The two Y columns differ by a
// factor of 1000; on automatic axes of their own both span the same fractions of the height
// (ranges 2.2..7.8 and 2200..7800: the data and a twentieth of their span beyond each end,
// rounded out to a fifth of the step: 0.3/5.6, 1/2 and 5.3/5.6).
const std::vector<std::vector<double>> kColumns = {{2, 5, 8}, {2.5, 5, 7.5}, {3, 6, 9}, {2500, 5000, 7500}};
constexpr double kFractions[] = {0.3 / 5.6, 0.5, 5.3 / 5.6};
// Where the large values stand on an axis both plots share: -500..8000.
double SharedFraction(double value) {
    return (value + 500) / 8500;
}

class PageAxes : public PageGraphTest {
protected:
    void SetUp() override {
        PageGraphTest::SetUp();
        GraphPage(Sheet(kColumns), kFrame);
        ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphAddPlot, static_cast<LPARAM>(pagewin::PlotKind::XY)),
                  pagewin::kResultOk);
        first_ = static_cast<Handle>(Get(graph_, pagewin::kGraphPlot, 0));
        second_ = static_cast<Handle>(Get(graph_, pagewin::kGraphPlot, 1));
        Plot(first_, 0, kRed);
        Plot(second_, 2, kBlue);
        // X fixed to [0, 10]; Y automatic.
        FixAxis(static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 0)), 0, 10);
    }
    // The plot draws the columns from `column` on as X and Y, with filled squares of 10 pixels.
    void Plot(Handle plot, int column, COLORREF colour) {
        for (int dimension = 1; dimension <= 2; ++dimension) {
            ASSERT_EQ(setAttribute_(plot, pagewin::kDataDimension, dimension), pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(plot, pagewin::kDataColumn, column + dimension - 1), pagewin::kResultOk);
        }
        ASSERT_NO_FATAL_FAILURE(FilledSquares(plot, 100));
        ASSERT_EQ(setAttribute_(plot, pagewin::kSymbolColour, static_cast<LPARAM>(colour)),
                  pagewin::kResultOk);
    }
    // A new axis of the dimension for the plot, as Add Axis gives it: on the high or the low
    // side, standing `offset` thousandths of an inch off the frame.
    Handle NewAxis(Handle plot, int dimension, bool high, LONG offset) {
        EXPECT_EQ(setAttribute_(plot, pagewin::kPlotAxisDimension, dimension), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(plot, pagewin::kPlotNewAxis, static_cast<LPARAM>(pagewin::AxisType::Linear)),
                  pagewin::kResultOk);
        const auto axis = static_cast<Handle>(Get(plot, pagewin::kPlotAxis));
        EXPECT_EQ(setAttribute_(axis, high ? pagewin::kAxisShowMore : pagewin::kAxisShow, kShowOnSide),
                  pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(axis, high ? pagewin::kAxisShow : pagewin::kAxisShowMore, kHideOnSide),
                  pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(axis, pagewin::kAxisLowOffset, -offset), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(axis, pagewin::kAxisHighOffset, offset), pagewin::kResultOk);
        return axis;
    }
    QImage Draw(Handle page) { return pagewin::PageImage(Store(), page, kDpi); }

    static QPoint At(double fx, double fy) {
        return {int(kFrameLeft + fx * kFrameSide), int(kFrameBottom - fy * kFrameSide)};
    }
    static bool Is(QRgb pixel, COLORREF colour) {
        const QColor wanted(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
        return std::abs(qRed(pixel) - wanted.red()) < 60 && std::abs(qGreen(pixel) - wanted.green()) < 60 &&
               std::abs(qBlue(pixel) - wanted.blue()) < 60;
    }
    // Whether anything is drawn in the pixels of the rectangle.
    static bool Inked(const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    return true;
        return false;
    }

    Handle first_ = 0;
    Handle second_ = 0;
};

TEST_F(PageAxes, EachPlotFillsTheHeightOfItsOwnAxis) {
    const Handle firstY = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 1));
    // Naming no axis, both plots share the first Y axis, whose range (-500..8000) takes in both:
    // the small values lie near the floor, the large ones at their share of the range.
    ASSERT_EQ(setAttribute_(second_, pagewin::kPlotAxisDimension, 2), pagewin::kResultOk);
    EXPECT_EQ(Get(second_, pagewin::kPlotAxis), static_cast<LPARAM>(firstY));
    QImage image = Draw(page_);
    for (std::size_t i = 0; i < 3; ++i) {
        const double x = kColumns[2][i];
        const QPoint shared = At(x / 10, SharedFraction(kColumns[3][i]));
        EXPECT_TRUE(Is(image.pixel(shared), kBlue)) << i;
        // The smallest value lies near the floor on either axis; the others only on their own.
        if (i > 0) {
            EXPECT_FALSE(Is(image.pixel(At(kColumns[0][i] / 10, kFractions[i])), kRed)) << i;
        }
    }

    // With an axis of its own the second plot fills the height, and so does the first on
    // the first axis, which now ranges over the first plot's values alone.
    const Handle secondY = NewAxis(second_, 2, true, 0);
    ASSERT_NE(secondY, firstY);
    ASSERT_EQ(setAttribute_(first_, pagewin::kPlotAxisDimension, 2), pagewin::kResultOk);
    EXPECT_EQ(Get(first_, pagewin::kPlotAxis), static_cast<LPARAM>(firstY));
    image = Draw(page_);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Is(image.pixel(At(kColumns[0][i] / 10, kFractions[i])), kRed));
        EXPECT_TRUE(Is(image.pixel(At(kColumns[2][i] / 10, kFractions[i])), kBlue));
    }
    // Each axis is some plot's: neither may be removed as unused.
    for (const Handle axis : {firstY, secondY})
        EXPECT_EQ(setAttribute_(axis, pagewin::kAxisUnused, 0), pagewin::kErrorBadValue);
}

TEST_F(PageAxes, APlotHandedToAnotherAxisLeavesItsOwnUnused) {
    const Handle firstX = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 0));
    const Handle firstY = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 1));
    const Handle secondY = NewAxis(second_, 2, true, 0);
    const LPARAM create =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    ASSERT_EQ(setAttribute_(page_, pagewin::kPageCreateGraph, create), pagewin::kResultOk);
    const auto other =
        static_cast<Handle>(Get(page_, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const Handle otherY = static_cast<Handle>(Get(other, pagewin::kGraphAxis, 1));
    // Only a Y axis of the plot's own graph is taken; a refused write changes nothing.
    for (const Handle bad : {firstX, otherY, first_, Handle{0}}) {
        EXPECT_EQ(setAttribute_(second_, pagewin::kPlotAxis, bad), pagewin::kErrorBadValue) << bad;
        EXPECT_EQ(Get(second_, pagewin::kPlotAxis), static_cast<LPARAM>(secondY));
    }
    ASSERT_EQ(setAttribute_(second_, pagewin::kPlotAxis, firstY), pagewin::kResultOk);
    EXPECT_EQ(Get(second_, pagewin::kPlotAxis), static_cast<LPARAM>(firstY));
    EXPECT_EQ(setAttribute_(firstY, pagewin::kAxisUnused, 0), pagewin::kErrorBadValue);
    EXPECT_EQ(setAttribute_(secondY, pagewin::kAxisUnused, 0), pagewin::kResultOk);
    // Back on the shared axis, the large values stand where they stood on it before.
    const QImage image = Draw(page_);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Is(image.pixel(At(kColumns[2][i] / 10, SharedFraction(kColumns[3][i]))), kBlue)) << i;
}

// The new axis ranges over the second plot's values: Y 2200..7800 and X 2.5..9.5, each with a
// tick at the middle of its side (5000 and 6). Checked: that tick, and the axis's own line
// when it stands off the frame.
struct Placed {
    const char* name;
    int dimension;
    bool high;
    LONG offset;
    QRect tick;      // where the middle tick mark lies
    QRect spine;     // a stretch of the axis's own line; empty on the frame
    bool blankUntil; // whether nothing lies there before the axis comes (the first Y axis's
                     // wide labels reach out to the left)
};

void PrintTo(const Placed& placed, std::ostream* out) {
    *out << placed.name;
}

class PageAxisSides : public PageAxes, public testing::WithParamInterface<Placed> {};

TEST_P(PageAxisSides, TheAxisStandsOnItsSideAtItsOffset) {
    const Placed& c = GetParam();
    const QImage without = Draw(page_);
    if (c.blankUntil) {
        EXPECT_FALSE(Inked(without, c.tick));
        EXPECT_FALSE(!c.spine.isEmpty() && Inked(without, c.spine));
    }
    NewAxis(second_, c.dimension, c.high, c.offset);
    const QImage with = Draw(page_);
    EXPECT_TRUE(Inked(with, c.tick));
    if (!c.spine.isEmpty())
        for (int along = 0; along < 200; along += 10) {
            const QRect piece = c.dimension == 2
                                    ? QRect(c.spine.left(), c.spine.top() + along, c.spine.width(), 1)
                                    : QRect(c.spine.left() + along, c.spine.top(), 1, c.spine.height());
            EXPECT_TRUE(Inked(with, piece)) << along;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PageAxisSides,
    testing::Values(Placed{"right", 2, true, 0, QRect(352, 199, 4, 3), QRect(), true},
                    Placed{"right_offset", 2, true, 200, QRect(372, 199, 4, 3), QRect(369, 100, 3, 200),
                           true},
                    Placed{"left_offset", 2, false, 300, QRect(14, 199, 4, 3), QRect(19, 100, 3, 200), false},
                    Placed{"top", 1, true, 0, QRect(199, 44, 3, 4), QRect(), true},
                    Placed{"top_offset", 1, true, 200, QRect(199, 24, 3, 4), QRect(100, 29, 200, 3), true}),
    [](const testing::TestParamInfo<Placed>& info) { return std::string(info.param.name); });

TEST_F(PageAxes, APageReadBackKeepsEachPlotsAxes) {
    const Handle secondY = NewAxis(second_, 2, true, 200);
    ASSERT_EQ(setAttribute_(secondY, pagewin::kAxisTitle, reinterpret_cast<LPARAM>("Large")),
              pagewin::kResultOk);
    const QImage before = Draw(page_);
    const std::string bytes = pagewin::EncodePage(Store(), page_);
    const Handle copy = Store().Create(Kind::Page, 0);
    ASSERT_EQ(pagewin::DecodePage(bytes, Store(), copy), pagewin::PageStreamResult::Done);
    EXPECT_EQ(Draw(copy), before);
    const auto graph =
        static_cast<Handle>(Get(copy, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const auto plot = static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 1));
    ASSERT_EQ(setAttribute_(plot, pagewin::kPlotAxisDimension, 2), pagewin::kResultOk);
    const auto axis = static_cast<Handle>(Get(plot, pagewin::kPlotAxis));
    EXPECT_NE(axis, static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 1)));
    std::array<char, 32> title{};
    Get(axis, pagewin::kAxisTitle, reinterpret_cast<LPARAM>(title.data()));
    EXPECT_STREQ(title.data(), "Large");
}

} // namespace
