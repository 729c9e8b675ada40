// The axes of graphs built through the helpers: date and time columns give date axes with the
// label formats of their tick units, text columns give category axes, the first data set that
// holds either decides, and the data are drawn where the axes put them.
#include "engines/pagewin/pagewin_api.h"
#include "graph_page_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pagewin::Handle;

// Builds scatter graphs with red filled squares, so that the drawing tests can find the data
// points by colour. The other tests read the axes back from the page through their handles.
class GraphAxes : public GraphPageTest {
protected:
    void SetUp() override {
        GraphPageTest::SetUp();
        UseFilledSquares();
        // As a COLORREF, 255 is pure red, the colour that IsRed looks for in the drawn image.
        Default("Multi Symbol Color", "255");
        Default("Multi Symbol Color Repeat", "1");
        ChooseSimpleScatter();
    }
    // The index counts from 0, X first. FixAxis counts from 1, so the axis that is 0 here is 1
    // there.
    Handle Axis(OGraphObject& graph, int index) {
        return static_cast<Handle>(Get(graph.GetHandle(), pagewin::kGraphAxis, index));
    }
    OGraphObject& Scatter() { return NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2); }
};

TEST_F(GraphAxes, DateAndTimeColumnsGiveDateAxesLabelledByTheirUnits) {
    // The labels name the unit of the major ticks; their second row the larger unit.
    const struct {
        const char* name;
        // Day numbers with the time of day as the fraction: steps of 0.1 are 2.4 hours. The span
        // steers the unit: 90 days are labelled by day of the month under months, 4 days by hours
        // under days.
        std::initializer_list<double> days;
        // The expected formats of the first label row. One of the pair is a single space, because
        // a tick unit is either a date part or a time part.
        const char* date;
        const char* time;
        // The expected formats of the second row. The years of "decades" have no larger unit, so
        // both are spaces there.
        const char* secondDate;
        const char* secondTime;
    } cases[] = {
        {"decades", {36000, 40000, 45000}, "yyyy", " ", " ", " "},
        {"quarters", {45000, 45100, 45200, 45300}, "MMM", " ", "yyyy", " "},
        {"months", {45000, 45050, 45100, 45150}, "MMM", " ", "yyyy", " "},
        {"weeks", {45000, 45030, 45060, 45090}, "dd", " ", "MMM", " "},
        {"days", {45000, 45002, 45004, 45006}, "ddd dd", " ", "MMM", " "},
        {"half days", {45000, 45001, 45003, 45004}, " ", "HH", "ddd dd", " "},
        {"hours", {45000.0, 45000.1, 45000.2, 45000.3}, " ", "HH", "ddd dd", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data block, so the columns are written anew for each of them.
        Dates(0, c.days);
        Numbers(1, {1, 2, 3, 4});
        Pick({0, 1});
        OGraphObject& graph = Scatter();
        ASSERT_NE(BuildStandard(graph), nullptr);
        const Handle x = Axis(graph, 0);
        const Handle y = Axis(graph, 1);
        EXPECT_EQ(Get(x, pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Date));
        // Scale and show are sets of flags and are tested by mask, while the axis type is one
        // value and is compared whole.
        EXPECT_NE(Get(x, pagewin::kAxisScale) & pagewin::kAxisDate, 0);
        EXPECT_NE(Get(x, pagewin::kAxisScale) & pagewin::kAxisAutomatic, 0);
        EXPECT_NE(Get(x, pagewin::kAxisShow) & pagewin::kAxisShowsDates, 0);
        // The format attributes answer for the axis part that is current. The build leaves the
        // minor labels current, so this has to be read before the part is changed below.
        EXPECT_EQ(Text(x, pagewin::kAxisDateFormat), c.date);
        EXPECT_EQ(Text(x, pagewin::kAxisTimeFormat), c.time);
        EXPECT_EQ(Get(x, pagewin::kAxisPart), static_cast<LPARAM>(pagewin::AxisPart::MinorLabels));
        // With the minor part current, the same two attributes give the formats of the second
        // label row.
        ASSERT_EQ(pagewin::Entry<pagewin::Ordinal::SetAttribute>()(
                      x, pagewin::kAxisPart, static_cast<LPARAM>(pagewin::AxisPart::Minor)),
                  pagewin::kResultOk);
        EXPECT_EQ(Text(x, pagewin::kAxisDateFormat), c.secondDate);
        EXPECT_EQ(Text(x, pagewin::kAxisTimeFormat), c.secondTime);
        // The numbers beside them keep a linear axis.
        EXPECT_EQ(Get(y, pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Linear));
        // Clearing destroys the graph objects held in graphs; graph, x and y are not to be used
        // after it.
        graphs.clear();
    }
}

TEST_F(GraphAxes, DatesAreDrawnAtTheirDays) {
    // The gaps are uneven on purpose. Day 45100 lies at 100 / 250, or 40 percent, of the axis;
    // placed by row it would be at half the width and the check would miss it.
    Dates(0, {45000, 45100, 45250});
    Numbers(1, {1, 5, 3});
    Pick({0, 1});
    OGraphObject& graph = Scatter();
    ASSERT_NE(BuildStandard(graph), nullptr);
    // The ranges are fixed before drawing, because the expected pixel is worked out from them.
    // They end on the outermost data, so those symbols sit on the frame's edge.
    const auto x = FixAxis(graph, 1, 45000, 45250);
    const auto y = FixAxis(graph, 2, 1, 5);
    EXPECT_EQ(Get(Axis(graph, 0), pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Date));
    const QImage image = Draw();
    const struct { double day, value; } points[] = {{45000, 1}, {45100, 5}, {45250, 3}};
    for (const auto& p : points)
        ExpectSymbolAt(image, InFrame(DefaultFrame(), x, y, p.day, p.value), IsRed);
}

TEST_F(GraphAxes, TextColumnsGiveACategoryAxisWithOnePlacePerRow) {
    Texts(0, {"North", "South", "East", "West"});
    Numbers(1, {4, 8, 2, 6});
    Pick({0, 1});
    OGraphObject& graph = Scatter();
    ASSERT_NE(BuildStandard(graph), nullptr);
    EXPECT_EQ(Get(Axis(graph, 0), pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Text));
    EXPECT_NE(Get(Axis(graph, 0), pagewin::kAxisScale) & pagewin::kAxisAutomatic, 0);
    EXPECT_EQ(Get(Axis(graph, 1), pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Linear));
    // Only Y is fixed. X keeps the range that the category axis chose by itself, which is part of
    // what the drawing checks.
    const auto y = FixAxis(graph, 2, 2, 8);
    const QImage image = Draw();
    // Row i belongs to category i + 1. The first, "North", is drawn at (1 - 0.5) / 4, an eighth of
    // the frame's width from the left.
    const double values[] = {4, 8, 2, 6};
    // Categories sit at 1..4 on an axis from 0.5 to 4.5.
    for (int i = 0; i < 4; ++i)
        ExpectSymbolAt(image, InFrame(DefaultFrame(), {0.5, 4.5}, y, i + 1, values[i]), IsRed);
}

TEST_F(GraphAxes, TheFirstDataSetHoldingTextsOrDatesDecides) {
    const struct {
        const char* name;
        // The flags fill the X columns of the two curves: column 0 for the first, column 2 for the
        // second. A set of plain numbers is passed over, and where one set holds both texts and
        // dates, the dates win.
        bool firstText, firstDate, secondDate;
        pagewin::AxisType expected;
    } cases[] = {
        {"texts first, dates later", true, false, true, pagewin::AxisType::Text},
        {"numbers first, dates later", false, false, true, pagewin::AxisType::Date},
        {"texts and dates first", true, true, false, pagewin::AxisType::Date},
        {"numbers only", false, false, false, pagewin::AxisType::Linear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two pairs of columns: X1 Y1 X2 Y2.
        Numbers(0, {1, 2, 3});
        if (c.firstDate)
            Dates(0, {45000, 45010, 45020});
        // The text goes in after the dates and takes the first row only, so with both flags the
        // column holds a text followed by dates. The other way round the dates would overwrite it.
        if (c.firstText)
            Texts(0, {"a"});
        // Column 2 may still hold the dates of an earlier case, so numbers are written over it
        // first.
        Numbers(2, {1, 2, 3});
        if (c.secondDate)
            Dates(2, {45000, 45010, 45020});
        Numbers(1, {1, 2, 3});
        Numbers(3, {1, 2, 3});
        Pick({0, 1, 2, 3});
        OGraphObject& graph = Scatter();
        ASSERT_NE(BuildStandard(graph), nullptr);
        // Makes sure that the four picks were read as two pairs; otherwise the second pair would
        // have no say in the axis type.
        EXPECT_EQ(job.GetCurveCount(), 2);
        EXPECT_EQ(Get(Axis(graph, 0), pagewin::kAxisType), static_cast<LPARAM>(c.expected));
        graphs.clear();
    }
}

TEST_F(GraphAxes, AxesGetTheirTitlesAndTheDefaultFace) {
    // The face has to be in the defaults before the graph is built, since the build reads it.
    Default("Font", "Courier New");
    Numbers(0, {1, 2});
    Numbers(1, {3, 4});
    Pick({0, 1});
    OGraphObject& graph = Scatter();
    ASSERT_NE(BuildStandard(graph), nullptr);
    const char* titles[] = {"X Data", "Y Data"};
    for (int a = 0; a < 2; ++a) {
        const Handle axis = Axis(graph, a);
        EXPECT_EQ(Text(axis, pagewin::kAxisTitle), titles[a]);
        EXPECT_EQ(Get(axis, pagewin::kAxisLabelGap), 30);
        // Face, size and colour belong to a text object of the axis with a handle of its own, not
        // to the axis handle.
        const auto text = static_cast<Handle>(Get(axis, pagewin::kAxisTextObject));
        EXPECT_EQ(Text(text, pagewin::kTextFace), "Courier New");
        EXPECT_EQ(Get(text, pagewin::kTextSize), pagewin::kTextSize12);
        // Get returns a signed LPARAM; the cast brings the value back to the unsigned 32 bits of a
        // colour.
        EXPECT_EQ(static_cast<COLORREF>(Get(text, pagewin::kTextColour)), pagewin::kColourAutomatic);
    }
}

} // namespace

namespace {

// Calls ApplyAxisDefaults by itself on graphs made directly, without picking columns or building a
// plot.
class AxisDefaults : public GraphPageTest {};

TEST_F(AxisDefaults, EachStyleGetsItsDataAxesTitledAndStyled) {
    const struct {
        int style;
        pagewin::GraphType type;
        pagewin::PlotKind kind;
        // The number of titles is also the number of axes checked: two for Cartesian and polar,
        // three for 3D and contour. On the polar graph the radial axis comes first.
        std::vector<std::string> titles;
    } cases[] = {
        {1, pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, {"X Data", "Y Data"}},
        {1000, pagewin::GraphType::ThreeD, pagewin::PlotKind::Points3D, {"X Data", "Y Data", "Z Data"}},
        {1200, pagewin::GraphType::Contour, pagewin::PlotKind::Contour, {"X Data", "Y Data", "Z Data"}},
        {1801, pagewin::GraphType::Polar, pagewin::PlotKind::PolarDegrees, {"Radial Data", "Angular Data"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The style is set on the job and the type and kind on the graph, so the three values of a
        // case have to fit together.
        job.SetStyle(c.style);
        // A graph whose axes start without titles.
        graphs.push_back(std::make_unique<OGraphObject>(*pageObject, static_cast<int>(c.type),
                                                        static_cast<int>(c.kind), 1));
        // The object is owned by graphs; this reference ends with the clear at the bottom of the
        // loop.
        OGraphObject& graph = *graphs.back();
        job.ApplyAxisDefaults(graph, graph.AttachCurrentPlot());
        for (std::size_t a = 0; a < c.titles.size(); ++a) {
            const auto axis =
                static_cast<Handle>(Get(graph.GetHandle(), pagewin::kGraphAxis, static_cast<LPARAM>(a)));
            ASSERT_NE(axis, 0u) << a;
            EXPECT_EQ(Text(axis, pagewin::kAxisTitle), c.titles[a]);
            EXPECT_EQ(Get(axis, pagewin::kAxisLabelGap), 30);
            // kAxisLine gives the line of the axis part that is current. The grey dashed line has
            // to be fetched before the part is switched, for the same attribute then gives the
            // frame's line.
            const auto line = static_cast<Handle>(Get(axis, pagewin::kAxisLine));
            EXPECT_EQ(static_cast<COLORREF>(Get(line, pagewin::kLineColour)), 0xC0C0C0u);
            EXPECT_EQ(Get(line, pagewin::kLineType), static_cast<LPARAM>(pagewin::LineType::Dash));
            // The frame keeps its own line.
            ASSERT_EQ(pagewin::Entry<pagewin::Ordinal::SetAttribute>()(
                          axis, pagewin::kAxisPart, static_cast<LPARAM>(pagewin::AxisPart::Line)),
                      pagewin::kResultOk);
            const auto frame = static_cast<Handle>(Get(axis, pagewin::kAxisLine));
            // Two different handles show that the lines are separate objects; styling a shared one
            // would make the frame grey and dashed as well.
            EXPECT_NE(frame, line);
            EXPECT_NE(static_cast<COLORREF>(Get(frame, pagewin::kLineColour)), 0xC0C0C0u);
            EXPECT_EQ(Get(frame, pagewin::kLineType), static_cast<LPARAM>(pagewin::LineType::Solid));
        }
        graphs.clear();
    }
}

} // namespace
