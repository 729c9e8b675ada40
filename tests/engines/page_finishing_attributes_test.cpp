// Attributes a figure is finished with, checked by geometry on the drawn page: the gap between
// grouped bars, ticks repeated on the frame's far side and major and minor grid lines, the
// notation of tick labels, the colours of the back planes of a 3D graph, and where a text
// stands in its box.

#include "page_engine_fixture.h"

#include "engines/pagewin/render/axis_painter.h"
#include "engines/pagewin/render/axis_scale.h"
#include "engines/pagewin/render/page_output.h"

#include "drawn_page.h"

#include <QImage>

#include <vector>

using pagewin::Handle;
using pagewin::Kind;

namespace {

constexpr double kDpi = 100.0;
// A 4 x 4 inch page whose graph frame spans pixels 50 to 350 both ways at 100 dots per inch.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
constexpr int kFrameLeft = 50, kFrameTop = 50, kFrameBottom = 350, kFrameSide = 300;
constexpr COLORREF kRed = 0x0000FF;

using engines_test::IsRed;
bool Inked(QRgb pixel) {
    return qGray(pixel) < 245;
}

// The runs of red pixels along a row: their first and last columns.
std::vector<std::pair<int, int>> RedRuns(const QImage& image, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x)
        if (IsRed(image.pixel(x, y))) {
            if (runs.empty() || runs.back().second != x - 1)
                runs.emplace_back(x, x);
            else
                runs.back().second = x;
        }
    return runs;
}

class FinishingAttributes : public PageGraphTest {
protected:
    void Page(WORD sheet, pagewin::PlotKind kind = pagewin::PlotKind::XY,
              pagewin::GraphType type = pagewin::GraphType::Cartesian) {
        GraphPage(sheet, kFrame, kind, type);
        plot_ = static_cast<Handle>(Get(graph_, pagewin::kGraphPlot, 0));
    }
    Handle Axis(int index) { return static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, index)); }
    void Bind(std::initializer_list<int> columns) { BindColumns(plot_, columns); }
    void Set(Handle object, UINT code, LPARAM value) {
        ASSERT_EQ(setAttribute_(object, code, value), pagewin::kResultOk) << std::hex << code;
    }
    QImage Draw() { return pagewin::PageImage(Store(), page_, kDpi); }

    Handle plot_ = 0;
};

TEST_F(FinishingAttributes, GroupedBarsLeaveTheirGapBetweenNeighbours) {
    // Two sets at the categories 2, 5 and 8 (3 units, 90 pixels apart): the group takes 0.6
    // of that, 54 pixels, each set's slot 27 pixels; a gap of 500 leaves each bar half its slot,
    // centred in it, 13.5 pixels either side of the category.
    struct Case {
        LPARAM gap;
        std::vector<std::pair<double, double>> bars; // first and last column of each red run
    };
    const Case cases[] = {
        {0, {{173, 227}}},                       // the two bars touch: one run
        {500, {{180, 193.5}, {206.5, 220}}},     // two bars, apart
        {900, {{185.6, 188.3}, {211.6, 214.3}}}, // thin bars at the slots' centres
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        Page(Sheet({{2, 5, 8}, {3, 4, 5}, {4, 6, 3}}), pagewin::PlotKind::Bar);
        FixAxis(Axis(0), 0, 10);
        FixAxis(Axis(1), 0, 10);
        Bind({0, 1});
        ASSERT_NE(pagewin::Entry<pagewin::Ordinal::CreateObject>()(page_, static_cast<int>(Kind::PlotData)),
                  0u);
        Set(plot_, pagewin::kPlotDataSetIndex, 1);
        Bind({0, 2});
        Set(plot_, pagewin::kPlotBarArrangement, static_cast<LPARAM>(pagewin::BarArrangement::Grouped));
        Set(plot_, pagewin::kFillColour, kRed);
        Set(plot_, pagewin::kLineType, static_cast<LPARAM>(pagewin::LineType::None));
        Set(plot_, pagewin::kPlotBarGap, c.gap);
        // Along a row both bars of the middle category reach (the lower is 4 units high).
        const auto runs = RedRuns(Draw(), kFrameBottom - 30);
        std::vector<std::pair<int, int>> middle;
        for (const auto& run : runs)
            if (run.first > 150 && run.second < 250)
                middle.push_back(run);
        ASSERT_EQ(middle.size(), c.bars.size());
        for (std::size_t i = 0; i < middle.size(); ++i) {
            EXPECT_NEAR(middle[i].first, c.bars[i].first, 1.5) << i;
            EXPECT_NEAR(middle[i].second, c.bars[i].second, 1.5) << i;
        }
    }
    EXPECT_EQ(setAttribute_(plot_, pagewin::kPlotBarGap, 901), pagewin::kErrorBadValue);
}

TEST_F(FinishingAttributes, TicksOnTheFarSideAndGridLinesFollowTheirMasks) {
    // X fixed to 0..10: major ticks every 2 (pixel 50 + 30 per unit), minor ticks every 0.5.
    // Probes: a major tick at 4 and a minor one at 4.5 just above the frame's top; the grid
    // lines at 4 and 4.5 in the middle of the frame, away from the one point at (9, 9).
    const QPoint majorTick(kFrameLeft + 4 * 30, kFrameTop - 4);
    const QPoint minorTick(kFrameLeft + 135, kFrameTop - 2);
    const QPoint majorGrid(kFrameLeft + 4 * 30, 200);
    const QPoint minorGrid(kFrameLeft + 135, 200);
    struct Case {
        LPARAM ticks, grid, show; // 0x46A, 0x46B and the grid bit of the axis's own word
        bool majorTick, minorTick, majorGrid, minorGrid;
    };
    const Case cases[] = {
        {0, 0, 0, false, false, false, false},
        {pagewin::kTicksOppositeMajor, 0, 0, true, false, false, false},
        {pagewin::kTicksOppositeMajor | pagewin::kTicksOppositeMinor, 0, 0, true, true, false, false},
        {0, pagewin::kGridMajor, 0, false, false, true, false},
        {0, pagewin::kGridMinor, 0, false, false, true, true}, // minor lines fall on the major ticks too
        {0, pagewin::kGridMinor, 1, false, false, true, true}, // the axis's own grid bit: major
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " " << c.grid << " " << c.show);
        Page(Sheet({{9}, {9}}));
        Bind({0, 1});
        const Handle x = Axis(0);
        FixAxis(x, 0, 10);
        FixAxis(Axis(1), 0, 10);
        Set(x, pagewin::kAxisShowTicks, c.ticks);
        Set(x, pagewin::kAxisShowGrid, c.grid);
        if (c.show)
            Set(x, pagewin::kAxisShow, pagewin::kAxisShowsGrid | pagewin::kFlagSet);
        const QImage image = Draw();
        EXPECT_EQ(Inked(image.pixel(majorTick)), c.majorTick);
        EXPECT_EQ(Inked(image.pixel(minorTick)), c.minorTick);
        EXPECT_EQ(Inked(image.pixel(majorGrid)), c.majorGrid);
        EXPECT_EQ(Inked(image.pixel(minorGrid)), c.minorGrid);
    }
}

TEST_F(FinishingAttributes, TickLabelsWriteTheirNumbersInTheNotationChosen) {
    using pagewin::Notation;
    struct Case {
        Notation notation;
        int decimals;
        double value;
        const char* label;
    };
    const Case cases[] = {
        {Notation::Fixed, 2, 1234.5, "1234.50"},
        {Notation::Fixed, 0, -2.6, "-3"},
        {Notation::Scientific, 1, 1234.5, "1.2e3"},
        {Notation::Scientific, 2, 0.00012, "1.20e-4"},
        {Notation::Scientific, 0, 0, "0e0"},
        {Notation::Engineering, 1, 1234.5, "1.2e3"},
        {Notation::Engineering, 2, 0.00012, "120.00e-6"},
        {Notation::Engineering, 1, 999.96, "1.0e3"}, // rounding carries into the next exponent
        {Notation::Engineering, 1, -47000, "-47.0e3"},
        {Notation::Engineering, 1, 12.5, "12.5"}, // an exponent of 0 is not written
        {Notation::Automatic, 2, 1234.5, "1234.5"},
        {Notation::Automatic, 2, 2.5e10, "2.5e10"},
    };
    for (const Case& c : cases) {
        pagewin::AxisScale scale;
        scale.step = 0.5;
        scale.notation = c.notation;
        scale.decimals = c.decimals;
        EXPECT_EQ(scale.Label(c.value).toStdString(), c.label) << c.value;
    }
    // The axis's attributes reach its labels: fixed with four decimals writes "10.0000" where
    // the automatic label is "10", reaching further right beyond the frame.
    const auto rightmostLabelInk = [&](LPARAM notation) {
        Page(Sheet({{9}, {9}}));
        Bind({0, 1});
        FixAxis(Axis(0), 0, 10);
        FixAxis(Axis(1), 0, 10);
        Set(Axis(0), pagewin::kAxisNotation, notation);
        Set(Axis(0), pagewin::kAxisDecimals, 4);
        const QImage image = Draw();
        int rightmost = 0;
        for (int y = kFrameBottom + 8; y < kFrameBottom + 40; ++y)
            for (int x = kFrameLeft + kFrameSide; x < image.width(); ++x)
                if (Inked(image.pixel(x, y)))
                    rightmost = std::max(rightmost, x);
        return rightmost;
    };
    EXPECT_GT(rightmostLabelInk(static_cast<LPARAM>(Notation::Fixed)),
              rightmostLabelInk(static_cast<LPARAM>(Notation::Automatic)) + 10);
    EXPECT_EQ(setAttribute_(Axis(0), pagewin::kAxisNotation, 4), pagewin::kErrorBadValue);
    EXPECT_EQ(setAttribute_(Axis(0), pagewin::kAxisDecimals, 16), pagewin::kErrorBadValue);
}

TEST_F(FinishingAttributes, TheBackPlanesOfA3DGraphTakeTheirColours) {
    // The centre of the red pixels with one plane coloured at a time; none without a colour.
    struct Centre {
        int count = 0;
        double x = 0, y = 0;
    };
    const auto redCentre = [&](UINT plane) {
        Page(Sheet({{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 2, 3, 4}}), pagewin::PlotKind::Points3D,
             pagewin::GraphType::ThreeD);
        Bind({0, 1, 2});
        if (plane)
            Set(graph_, plane, kRed);
        const QImage image = Draw();
        Centre centre;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsRed(image.pixel(x, y))) {
                    ++centre.count;
                    centre.x += x;
                    centre.y += y;
                }
        if (centre.count) {
            centre.x /= centre.count;
            centre.y /= centre.count;
        }
        return centre;
    };
    EXPECT_EQ(redCentre(0).count, 0);
    const Centre floor = redCentre(pagewin::kGraphPlaneColourXY);
    const Centre leftWall = redCentre(pagewin::kGraphPlaneColourXZ);  // y = 1, running along X
    const Centre rightWall = redCentre(pagewin::kGraphPlaneColourYZ); // x = 1, running along Y
    for (const Centre& plane : {floor, leftWall, rightWall})
        EXPECT_GT(plane.count, 2000);
    // The floor lies below both walls; the wall along X stands left of the wall along Y.
    EXPECT_GT(floor.y, leftWall.y);
    EXPECT_GT(floor.y, rightWall.y);
    EXPECT_LT(leftWall.x, rightWall.x);
    // Automatic gives no plane colour of its own.
    Set(graph_, pagewin::kGraphPlaneColourXY, static_cast<LPARAM>(pagewin::kColourAutomatic));
    Set(graph_, pagewin::kGraphPlaneColourYZ, static_cast<LPARAM>(pagewin::kColourNone));
    const QImage image = Draw();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += IsRed(image.pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(red, 0);
}

TEST_F(FinishingAttributes, ATextStandsInItsBoxWhereItsAnchorAndAlignmentSay) {
    // A red text in a box of pixels 50..350 across and 50..150 down, far larger than the text.
    const QRect box(50, 50, 301, 101);
    struct Case {
        pagewin::TextAnchor anchor;
        LONG alignment;
        bool left, right, top, bottom; // whether the ink touches that side of the box (within 8 pixels)
    };
    using pagewin::TextAnchor;
    const Case cases[] = {
        {TextAnchor::Aligned, pagewin::kAlignLeft, true, false, false, false},
        {TextAnchor::Aligned, pagewin::kAlignRight, false, true, false, false},
        {TextAnchor::TopLeft, pagewin::kAlignLeft, true, false, true, false},
        {TextAnchor::BottomRight, pagewin::kAlignLeft, false, true, false, true},
        {TextAnchor::Top, pagewin::kAlignLeft, false, false, true, false},
        {TextAnchor::Bottom, pagewin::kAlignCentre, false, false, false, true},
        {TextAnchor::Right, pagewin::kAlignLeft, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.anchor) << " " << c.alignment);
        page_ = Store().Create(Kind::Page, 0);
        Set(page_, pagewin::kPageWidth, 4000);
        Set(page_, pagewin::kPageHeight, 4000);
        const Handle text = Store().Create(Kind::Text, page_);
        const pagewin::Rectangle frame{-1500, 1500, 1500, 500};
        Set(text, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
        Set(text, pagewin::kTextString, reinterpret_cast<LPARAM>("Mass"));
        Set(text, pagewin::kTextColour, kRed);
        Set(text, pagewin::kTextPosition, static_cast<LPARAM>(c.anchor));
        Set(text, pagewin::kTextAlignment, c.alignment);
        const QImage image = Draw();
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsRed(image.pixel(x, y)))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(box.contains(ink));
        EXPECT_EQ(ink.left() - box.left() < 8, c.left);
        EXPECT_EQ(box.right() - ink.right() < 8, c.right);
        EXPECT_EQ(ink.top() - box.top() < 12, c.top);
        EXPECT_EQ(box.bottom() - ink.bottom() < 12, c.bottom);
        // A frame draws the box's outline in the text's colour (antialiased over two rows).
        const auto outlined = [&box](const QImage& picture) {
            for (int y = box.top() - 1; y <= box.top() + 1; ++y)
                if (qRed(picture.pixel(200, y)) > qGreen(picture.pixel(200, y)) + 80)
                    return true;
            return false;
        };
        EXPECT_FALSE(outlined(image));
        Set(text, pagewin::kTextFrame, 1);
        EXPECT_TRUE(outlined(Draw()));
    }
}

} // namespace
