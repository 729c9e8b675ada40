// What [Graph Defaults] does to new graphs on a real page: their place, size and cascade,
// their text, and the single- or multi-curve symbol, line and bar values a plot takes by its
// graph type and curve count.
#include "graph_page_fixture.h"

#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_defaults.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

namespace {

using pagewin::Handle;

pagewin::Rectangle RectangleOf(OGraphObject& graph) {
    pagewin::Rectangle place;
    // The attribute's value does not fit the return value, so the engine fills the rectangle
    // through the pointer passed as the index.
    graph.GetAttr(pagewin::kRectangle, reinterpret_cast<LPARAM>(&place));
    return place;
}

class GraphPlacement : public GraphPageTest {};

TEST_F(GraphPlacement, TheProfileMovesAndSizesNewGraphsAndTheCascadeShiftsThem) {
    // Without keys a graph is 5000 by 3500 with its upper left corner at (-2500, 2000). Each
    // cascade step moves it 250 right and 250 up, so step 2 starts at (-2000, 2500). A square
    // takes its width as height: 2000 - 5000 gives the bottom -3000. Profile positions count from
    // the page's upper left corner, (-4250, 5500): left 1000 gives -3250 and top 2000 gives 3500.
    // In the last case only the width is set, so the corner is the default one moved by one step,
    // and the bottom is 2250 - 4000.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        int cascade;
        bool square;
        pagewin::Rectangle expected;
    } cases[] = {
        {"defaults", {}, 0, false, {-2500, 2000, 2500, -1500}},
        {"third of a cascade", {}, 2, false, {-2000, 2500, 3000, -1000}},
        {"square", {}, 0, true, {-2500, 2000, 2500, -3000}},
        {"profile",
         {{"Graph Width In MilliInches", "4000"},
          {"Graph Height In MilliInches", "3000"},
          {"Graph Position Left In MilliInches", "1000"},
          {"Graph Position Top In MilliInches", "2000"}},
         0,
         false,
         {-3250, 3500, 750, 500}},
        {"profile square", {{"Graph Width In MilliInches", "4000"}}, 1, true, {-2250, 2250, 1750, -1750}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys are written before the graph is made and placed, since placing it reads them.
        for (const auto& [key, value] : c.keys)
            Default(key, value);
        job.SetCascade(c.cascade);
        OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
        c.square ? job.PlaceSquareGraph(graph) : job.PlaceGraph(graph);
        const pagewin::Rectangle place = RectangleOf(graph);
        EXPECT_EQ(place.left, c.expected.left);
        EXPECT_EQ(place.top, c.expected.top);
        EXPECT_EQ(place.right, c.expected.right);
        EXPECT_EQ(place.bottom, c.expected.bottom);
        graphs.clear();
        // The section is emptied after each case; otherwise the position keys of the profile case
        // would move the graph of the case after it.
        WritePrivateProfileString(kGraphDefaultsSection, nullptr, nullptr, kGraphDefaultsFile);
    }
}

TEST_F(GraphPlacement, AGraphPlacedByTheProfileIsDrawnThere) {
    Default("Graph Width In MilliInches", "3000");
    Default("Graph Height In MilliInches", "2000");
    Default("Graph Position Left In MilliInches", "500");
    Default("Graph Position Top In MilliInches", "1000");
    UseFilledSquares();
    Numbers(0, {0, 10});
    Numbers(1, {0, 10});
    // The type, style and format tell the helpers how to read the picked columns, here as one X
    // and one Y, so they are set before the plot is built.
    ChooseSimpleScatter();
    Pick({0, 1});
    OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    ASSERT_NE(BuildStandard(graph), nullptr);
    // Fixed ranges keep the expected positions independent of the automatic scaling. The ranges
    // FixAxis returns are dropped here and read from the axes below.
    FixAxis(graph, 1, 0, 10);
    FixAxis(graph, 2, 0, 10);
    // Ranges rounded outwards: read them back.
    graph.SelectPlotAxis(1);
    // AttachCurrentAxis follows the selection. The last FixAxis left axis 2 selected, so axis 1 is
    // selected again and both its ends are read before moving on to axis 2.
    const double x0 = Real(graph.AttachCurrentAxis().GetHandle(), pagewin::kAxisFrom);
    const double x1 = Real(graph.AttachCurrentAxis().GetHandle(), pagewin::kAxisTo);
    graph.SelectPlotAxis(2);
    const double y0 = Real(graph.AttachCurrentAxis().GetHandle(), pagewin::kAxisFrom);
    const double y1 = Real(graph.AttachCurrentAxis().GetHandle(), pagewin::kAxisTo);
    // Half an inch from the page's left, an inch from its top, 3 by 2 inches.
    const QRectF frame(OnImage(-3750, 4500), OnImage(-750, 2500));
    const QImage image = Draw();
    // At 100 dots per inch the frame runs from (50, 100) to (350, 300). Both ends of the data are
    // checked, since a wrong size could still leave one symbol in place.
    for (const double v : {0.0, 10.0})
        ExpectSymbolAt(image, InFrame(frame, {x0, x1}, {y0, y1}, v, v), IsRed);
}

TEST_F(GraphPlacement, TheDefaultFontIsTheProfilesFaceCutToWhatTheEngineHolds) {
    // The null case must stay first: it means that no Font key exists, and keys written by later
    // cases last until TearDown. The empty string is a different case, a key that is present
    // without a face, and it also falls back to Arial.
    const struct {
        const char* font;
        std::string expected;
    } cases[] = {
        {nullptr, "Arial"},
        {"Courier New", "Courier New"},
        {"", "Arial"},
        // 40 letters: new graphs read 32, of which the engine keeps the 31 a face holds.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.font)
            Default("Font", c.font);
        OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
        job.ApplyDefaultFont(graph);
        // The face, size and colour belong to a separate text object, whose handle the graph
        // returns as an attribute value.
        const auto text = static_cast<Handle>(Get(graph.GetHandle(), pagewin::kGraphTextAttributes));
        ASSERT_NE(text, 0u);
        // The 26 capitals and the five letters a to e make up the 31 characters.
        EXPECT_EQ(Text(text, pagewin::kTextFace), c.expected);
        EXPECT_EQ(Get(text, pagewin::kTextSize), pagewin::kTextSize14);
        EXPECT_EQ(static_cast<COLORREF>(Get(text, pagewin::kTextColour)), pagewin::kColourAutomatic);
        EXPECT_EQ(Get(text, pagewin::kTextFrame), 0);
        graphs.clear();
    }
}

// Profile values that tell the single-curve values from the multi-curve ones.
class PlotDefaults : public GraphPageTest {
protected:
    void SetUp() override {
        GraphPageTest::SetUp();
        // The two values of each pair differ, so a number read from a plot tells which key it came
        // from. Colours are COLORREF numbers with red in the low byte: 255 is red, 65280 green,
        // 16711680 blue and 65535 yellow.
        Default("Single Curve Symbol Type", "11");
        Default("Multi Curve Symbol Type", "5");
        Default("Single Curve Symbol Color", "255");
        Default("Multi Symbol Color", "65280");
        Default("Single Curve Line Color", "16711680");
        Default("Multi Curve Line Color", "65535");
        Default("Single Curve Line Type", "3");
        Default("Multi Curve Line Type", "4");
        Default("Single Curve Bar Color", "128");
        Default("Multi Curve Bar Color", "32768");
    }
    OPlotObject& NewPlot() {
        OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
        // The plot belongs to a graph kept in graphs, so the reference must not be used after
        // graphs.clear().
        return graph.AttachCurrentPlot();
    }
};

TEST_F(PlotDefaults, TheGraphTypeAndCurveCountChooseSingleOrMultiCurveValues) {
    // The values double as indexes into fills and repeats below, so their order matters. Kept,
    // meaning that no bar default was applied, is used for bars only: the symbol and line checks
    // would take anything but Single for Multi.
    enum Choice { Single, Multi, Kept };
    // Symbols, lines and bars are decided separately. Type 1600 with three curves takes single
    // symbols and bars but multi-curve lines, while types 1400 and 1001 take multi-curve bars even
    // for one curve. The alternative form is set for type 7 alone, where it changes the symbols
    // and leaves the lines.
    const struct {
        int type;
        int curves;
        BOOL alternative;
        Choice symbols, lines, bars;
    } cases[] = {
        {0, 1, FALSE, Single, Single, Kept},     {0, 2, FALSE, Multi, Multi, Kept},
        {7, 2, FALSE, Single, Single, Kept},     // computed error values: one curve's look
        {7, 2, TRUE, Multi, Single, Kept},       // ... unless the values come from columns
        {1600, 3, FALSE, Single, Multi, Single}, // box plots
        {1200, 2, FALSE, Single, Multi, Kept},   // a single-symbol kind
        {600, 1, FALSE, Single, Single, Single}, {600, 2, FALSE, Multi, Multi, Multi},
        {1004, 2, FALSE, Multi, Multi, Multi},   {1004, 1, FALSE, Single, Single, Single},
        {1400, 1, FALSE, Single, Single, Multi}, // a pie's slices differ in colour
        {1001, 1, FALSE, Single, Single, Multi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.curves << " curves");
        // Type, curve count and form are all set for every case, because job lives through the
        // whole loop and would otherwise carry over the previous case's values.
        job.SetGraphType(c.type);
        job.SetCurveCount(c.curves);
        job.SetAlternativeForm(c.alternative);
        OPlotObject& plot = NewPlot();
        job.ApplyPlotDefaults(&plot);
        // Must follow ApplyPlotDefaults, which leaves a solid line with repeat code 1, as the next
        // test shows. Only after this call does the plot hold the profile's line type, 3 or 4,
        // with its repeat code.
        job.SetLineVariant(&plot, 2);
        const Handle p = plot.GetHandle();
        EXPECT_EQ(Get(p, pagewin::kSymbolSize), 100);
        EXPECT_EQ(Get(p, pagewin::kSymbolType), c.symbols == Single ? 11 : 5);
        EXPECT_EQ(Get(p, pagewin::kSymbolColour), c.symbols == Single ? 255 : 65280);
        // The repeat code changes together with the type: 2 goes with the single-curve values and
        // 0xF200 with the multi-curve ones. A plot with type 5 but repeat 2 would mean that the
        // two were chosen by different rules.
        EXPECT_EQ(Get(p, pagewin::kSymbolTypeRepeat), c.symbols == Single ? 2 : 0xF200);
        EXPECT_EQ(Get(p, pagewin::kLineColour), c.lines == Single ? 16711680 : 65535);
        EXPECT_EQ(Get(p, pagewin::kLineColourRepeat), 2);
        EXPECT_EQ(Get(p, pagewin::kLineType), c.lines == Single ? 3 : 4);
        EXPECT_EQ(Get(p, pagewin::kLineTypeRepeat), c.lines == Single ? 2 : 0xF400);
        EXPECT_EQ(Get(p, pagewin::kPlotLineVariant), 2);
        // The first two are the single and multi bar colours from SetUp. The third is what a plot
        // shows when its type takes no bar colour, although both keys are present in the profile.
        const LPARAM fills[] = {128, 32768, 0xC0C0C0};
        const LPARAM repeats[] = {2, 0xF101, static_cast<LPARAM>(pagewin::kRepeatNone)};
        EXPECT_EQ(Get(p, pagewin::kFillColour), fills[c.bars]);
        EXPECT_EQ(Get(p, pagewin::kFillColourRepeat), repeats[c.bars]);
        EXPECT_EQ(Get(p, pagewin::kFillPattern), static_cast<LPARAM>(pagewin::FillPattern::Solid));
        // The width and the solid pattern are expected in every case, also where the bar colour is
        // kept.
        EXPECT_EQ(Get(p, pagewin::kPlotBarWidth), 600);
        // A mesh whose repeat code steps through colours marks its plot for it.
        EXPECT_EQ((Get(p, pagewin::kPlotStyle) & 0x200000) != 0, c.type == 1001);
        graphs.clear();
    }
}

TEST_F(PlotDefaults, PlainLinesAndSymbolsAndANullPlot) {
    job.SetGraphType(0);
    job.SetCurveCount(1);
    OPlotObject& plot = NewPlot();
    // SetLineVariant is left out on purpose, so the checks see the state that ApplyPlotDefaults
    // alone leaves. The profile's line type 3 is set in this fixture and still must not show.
    job.ApplyPlotDefaults(&plot);
    // The line colour defaults end with a solid line the same for every set.
    EXPECT_EQ(Get(plot.GetHandle(), pagewin::kLineType), static_cast<LPARAM>(pagewin::LineType::Solid));
    EXPECT_EQ(Get(plot.GetHandle(), pagewin::kLineTypeRepeat), 1);
    EXPECT_EQ(Get(plot.GetHandle(), pagewin::kLineWidth), 10);
    job.SetPlainSymbolRepeat(&plot);
    EXPECT_EQ(Get(plot.GetHandle(), pagewin::kSymbolTypeRepeat), 1);
    // A null plot is no error and changes nothing.
    job.ApplyPlotDefaults(nullptr);
    // Nothing is checked after these calls; they pass by returning.
    job.SetLineVariant(nullptr, 3);
    job.SetPlainSymbolRepeat(nullptr);
    job.ShowPlainLine(nullptr);
}

TEST_F(PlotDefaults, TheLegendFollowsTheAutomaticLegendsSetting) {
    // Both settings are tried on the same job, on first and off second, so the flag must also
    // clear again for the next graph.
    for (const int flag : {1, 0}) {
        job.SetAutoLegends(flag);
        OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
        job.ApplyLegendSetting(graph);
        EXPECT_EQ(static_cast<DWORD>(Get(graph.GetHandle(), pagewin::kGraphLegend)),
                  flag ? pagewin::kLegendAutomatic : 0u);
        graphs.clear();
    }
}

} // namespace

namespace {

class GraphMakers : public GraphPageTest {};

TEST_F(GraphMakers, TheSquareAndStandardMakersBuildTheirKinds) {
    // The variant goes to the standard maker only; the 0 in the square case is never passed on.
    // The last column is what the plot must report: the standard maker hands its variant through,
    // while the square maker's plot has 10.
    const struct {
        bool square;
        int variant;
        pagewin::GraphType type;
        pagewin::PlotKind kind;
        LPARAM plotVariant;
    } cases[] = {
        {true, 0, pagewin::GraphType::ThreeD, pagewin::PlotKind::Bar3D, 10},
        {false, 2, pagewin::GraphType::Cartesian, pagewin::PlotKind::StackedBar, 2},
        {false, 3, pagewin::GraphType::Cartesian, pagewin::PlotKind::StackedBar, 3},
    };
    for (const auto& c : cases) {
        // The makers return a graph that the caller owns. It is held here and not in graphs, so
        // that the test can choose when it goes.
        std::unique_ptr<OGraphObject> graph(c.square ? job.CreateSquareGraph(*pageObject)
                                                     : job.CreateStandardGraph(*pageObject, c.variant));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(Get(graph->GetHandle(), pagewin::kGraphType), static_cast<LPARAM>(c.type));
        const auto plot = static_cast<pagewin::Handle>(Get(graph->GetHandle(), pagewin::kGraphPlot, 0));
        EXPECT_EQ(Get(plot, pagewin::kPlotKind), static_cast<LPARAM>(c.kind));
        EXPECT_EQ(Get(plot, pagewin::kPlotVariant), c.plotVariant);
        // The wrapper owns its new graph.
        const pagewin::Handle handle = graph->GetHandle();
        // The handle was copied beforehand because the wrapper is gone after this. Kind 0 for the
        // old handle shows that the engine's graph went with it.
        graph.reset();
        EXPECT_EQ(pagewin::Entry<pagewin::Ordinal::GetKind>()(handle), 0);
    }
    // A wrapper that holds no page makes nothing.
    OPageObject nothing;
    EXPECT_EQ(job.CreateSquareGraph(nothing), nullptr);
    EXPECT_EQ(job.CreateStandardGraph(nothing, 2), nullptr);
    // Zero covers both halves of the test: the three graphs made in the loop are gone, and the two
    // refused calls left nothing on the fixture's page.
    EXPECT_EQ(Get(page, pagewin::kPageGraphCount), 0);
}

} // namespace
