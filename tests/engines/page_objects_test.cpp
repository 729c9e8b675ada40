// Graphs, plots, axes and data sets made and changed through the entries as the program
// drives them: creation by attribute, codes reaching the facets they name, the flag rule,
// values passed by pointer, lists read by index, and deletion.

#include "engines/pagewin/pagewin_api.h"
#include "page_engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using pagewin::Handle;
using pagewin::Kind;
using pagewin::Ordinal;

namespace {

class PageObjects : public PageEngineTest {
protected:
    void SetUp() override {
        PageEngineTest::SetUp();
        page_ = Store().Create(Kind::Page, 0);
    }
    // A new graph made as the program makes one: page 0x115, then 0x112 with index 2.
    Handle NewGraph(pagewin::GraphType type = pagewin::GraphType::Cartesian,
                    pagewin::PlotKind plot = pagewin::PlotKind::XY) {
        const LPARAM value = static_cast<LPARAM>(plot) << 16 | static_cast<LPARAM>(type);
        EXPECT_EQ(setAttribute_(page_, pagewin::kPageCreateGraph, value), pagewin::kResultOk);
        return static_cast<Handle>(Get(page_, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    }
    std::string NameOf(Handle object) {
        char buffer[256] = {};
        Get(object, pagewin::kName, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }

    Handle page_ = 0;
    pagewin::CreateObjectFn* create_ = pagewin::Entry<Ordinal::CreateObject>();
    pagewin::DeleteObjectFn* delete_ = pagewin::Entry<Ordinal::DeleteObject>();
    pagewin::SetAttributeFn* setGraph_ = pagewin::Entry<Ordinal::SetGraphAttribute>();
    pagewin::GetAttributeFn* getAxis_ = pagewin::Entry<Ordinal::GetAxisAttribute>();
};

TEST_F(PageObjects, AGraphIsBuiltWithItsAxesAndFirstPlot) {
    const Handle graph = NewGraph();
    ASSERT_EQ(getKind_(graph), static_cast<int>(Kind::Graph));
    EXPECT_EQ(Get(page_, pagewin::kPageGraphCount), 1);
    EXPECT_EQ(Get(page_, pagewin::kPageGraph, 0), static_cast<LPARAM>(graph));
    EXPECT_EQ(Get(page_, pagewin::kPageGraph, 1), 0); // past the end
    EXPECT_EQ(Get(graph, pagewin::kGraphType), static_cast<LPARAM>(pagewin::GraphType::Cartesian));

    const Handle x = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0));
    const Handle y = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 1));
    EXPECT_EQ(Get(graph, pagewin::kGraphAxis, 2), 0);
    EXPECT_EQ(getAxis_(x, pagewin::kAxisDimension, 0), 1);
    EXPECT_EQ(getAxis_(y, pagewin::kAxisDimension, 0), 2);
    EXPECT_EQ(getKind_(static_cast<Handle>(Get(x, pagewin::kAxisLine))), static_cast<int>(Kind::Line));
    EXPECT_EQ(getKind_(static_cast<Handle>(Get(x, pagewin::kAxisTextObject))), static_cast<int>(Kind::Text));

    const Handle plot = static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 0));
    EXPECT_EQ(getKind_(plot), static_cast<int>(Kind::Plot));
    EXPECT_EQ(Get(graph, pagewin::kGraphPlot, 1), 0);
    EXPECT_EQ(Get(graph, pagewin::kGraphCurrentPlot), static_cast<LPARAM>(plot));
    EXPECT_EQ(NameOf(plot), "Plot 1");
    EXPECT_EQ(Get(graph, pagewin::kGraphPlotNumber, plot), 0); // the position: callers add 1
    EXPECT_EQ(Get(plot, pagewin::kParent), static_cast<LPARAM>(graph));
    EXPECT_EQ(Get(plot, pagewin::kObjectType), static_cast<LPARAM>(Kind::Plot));

    // The plot's axis of the selected dimension.
    ASSERT_EQ(setAttribute_(plot, pagewin::kPlotAxisDimension, 2), pagewin::kResultOk);
    EXPECT_EQ(Get(plot, pagewin::kPlotAxis), static_cast<LPARAM>(y));

    // A ternary graph has three axes; a second plot by ordinal 36 becomes the current one.
    const Handle ternary = NewGraph(pagewin::GraphType::Ternary, pagewin::PlotKind::Ternary);
    EXPECT_NE(Get(ternary, pagewin::kGraphAxis, 2), 0);
    ASSERT_EQ(setGraph_(ternary, pagewin::kGraphAddPlot, static_cast<LPARAM>(pagewin::PlotKind::XY)),
              pagewin::kResultOk);
    const Handle second = static_cast<Handle>(Get(ternary, pagewin::kGraphPlot, 1));
    EXPECT_EQ(Get(ternary, pagewin::kGraphCurrentPlot), static_cast<LPARAM>(second));
    EXPECT_EQ(NameOf(second), "Plot 2");
    EXPECT_EQ(Get(ternary, pagewin::kGraphPlotNumber, static_cast<LPARAM>(second)), 1);
    EXPECT_EQ(setGraph_(second, pagewin::kGraphAddPlot, 1), pagewin::kErrorNoObject); // a plot

    // Refused creation values make nothing.
    for (LPARAM bad : {LPARAM{0}, LPARAM{7}, LPARAM{13 << 16 | 1}, LPARAM{0x10001} << 32})
        EXPECT_EQ(setAttribute_(page_, pagewin::kPageCreateGraph, bad), pagewin::kErrorBadValue) << bad;
    EXPECT_EQ(Get(page_, pagewin::kPageGraphCount), 2);
}

TEST_F(PageObjects, CodesReachTheFacetTheyName) {
    const Handle graph = NewGraph();
    const Handle plot = static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 0));
    // Symbol, line and fill codes on the graph reach its current plot's objects.
    ASSERT_EQ(setAttribute_(graph, pagewin::kSymbolColour, 0x0000FF), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(plot, pagewin::kLineColour, 0x00FF00), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(graph, pagewin::kPlotKind, static_cast<LPARAM>(pagewin::PlotKind::Bar)),
              pagewin::kResultOk);
    EXPECT_EQ(Get(plot, pagewin::kSymbolColour), 0x0000FF);
    EXPECT_EQ(Get(graph, pagewin::kLineColour), 0x00FF00);
    EXPECT_EQ(Get(plot, pagewin::kPlotKind), static_cast<LPARAM>(pagewin::PlotKind::Bar));
    EXPECT_EQ(Store().IntegerOf(Store().ChildOf(plot, Kind::Symbol), pagewin::kSymbolColour), 0x0000FFu);

    // Data codes reach the selected data set, column codes its selected dimension.
    ASSERT_EQ(setAttribute_(plot, pagewin::kDataDimension, 1), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(plot, pagewin::kDataColumn, 3), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(plot, pagewin::kDataDimension, 2), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(plot, pagewin::kDataColumn, 5), pagewin::kResultOk);
    EXPECT_EQ(Get(plot, pagewin::kDataColumn), 5);
    ASSERT_EQ(setAttribute_(plot, pagewin::kDataDimension, 1), pagewin::kResultOk);
    EXPECT_EQ(Get(plot, pagewin::kDataColumn), 3);
    EXPECT_EQ(setAttribute_(plot, pagewin::kDataDimension, 7), pagewin::kErrorBadValue);
    EXPECT_EQ(setAttribute_(plot, pagewin::kDataColumn, 0x10000), pagewin::kErrorBadValue);

    // Walking the data sets ends on the end-of-list error; a fresh reset leaves one empty set.
    int sets = 0;
    while (setAttribute_(plot, pagewin::kPlotDataSetIndex, sets) == pagewin::kResultOk) {
        EXPECT_EQ(getKind_(static_cast<Handle>(Get(plot, pagewin::kPlotDataSet))),
                  static_cast<int>(Kind::PlotData));
        ++sets;
    }
    EXPECT_EQ(sets, 1);
    ASSERT_EQ(setAttribute_(plot, pagewin::kPlotResetData, 0), pagewin::kResultOk);
    EXPECT_EQ(Get(plot, pagewin::kDataColumn), static_cast<LPARAM>(pagewin::kNoColumn));

    // Line-set codes reach the line set the plot selected; none selected refuses them.
    EXPECT_EQ(setAttribute_(plot, pagewin::kLineSetFlags, 0x4), pagewin::kErrorBadValue);
    ASSERT_EQ(setAttribute_(plot, pagewin::kPlotLineSet, static_cast<LPARAM>(pagewin::LineSetKind::Zero)),
              pagewin::kResultOk);
    const double zero = 2.5;
    ASSERT_EQ(setAttribute_(plot, pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&zero)),
              pagewin::kResultOk);
    double back = 0;
    Get(plot, pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back, 2.5);

    // Codes no facet of the object has are refused.
    EXPECT_EQ(setAttribute_(page_, pagewin::kSymbolColour, 0), pagewin::kErrorUnknownCode);
    const Handle x = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0));
    EXPECT_EQ(setAttribute_(x, pagewin::kSymbolColour, 0), pagewin::kErrorUnknownCode);
    EXPECT_EQ(setAttribute_(x, pagewin::kLineColour, 0xFF), pagewin::kResultOk); // the axis line
}

TEST_F(PageObjects, EachAxisPartHasALineOfItsOwn) {
    const Handle graph = NewGraph();
    const Handle x = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0));
    const auto lineOf = [&](pagewin::AxisPart part) {
        EXPECT_EQ(setAttribute_(x, pagewin::kAxisPart, static_cast<LPARAM>(part)), pagewin::kResultOk);
        return static_cast<Handle>(Get(x, pagewin::kAxisLine));
    };
    const Handle frame = lineOf(pagewin::AxisPart::Line);
    // A line code on the axis reaches the selected part's line only: each keeps its colour.
    std::vector<Handle> lines;
    for (const pagewin::AxisPart part : pagewin::kAxisParts) {
        const Handle line = lineOf(part);
        EXPECT_EQ(getKind_(line), static_cast<int>(Kind::Line));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 0) << static_cast<int>(part);
        lines.push_back(line);
        ASSERT_EQ(setAttribute_(x, pagewin::kLineColour, static_cast<LPARAM>(0x10 * lines.size())),
                  pagewin::kResultOk);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Get(lines[i], pagewin::kLineColour), static_cast<LPARAM>(0x10 * (i + 1))) << i;
    // No part 6 or 9: the selection stays.
    for (const LPARAM part : {0, 6, 9})
        EXPECT_EQ(setAttribute_(x, pagewin::kAxisPart, part), pagewin::kErrorBadValue) << part;
    EXPECT_EQ(Get(x, pagewin::kAxisPart), static_cast<LPARAM>(pagewin::AxisPart::MinorLabels));

    // An axis with its frame line only, as pages kept them before, gains the part's line when
    // it is reached, the frame's line unchanged.
    for (std::size_t i = 1; i < lines.size(); ++i)
        ASSERT_TRUE(Store().Destroy(lines[i]));
    const Handle major = lineOf(pagewin::AxisPart::MajorTicks);
    EXPECT_EQ(getKind_(major), static_cast<int>(Kind::Line));
    EXPECT_NE(major, frame);
    EXPECT_EQ(lineOf(pagewin::AxisPart::Line), frame);
}

TEST_F(PageObjects, FlagWordsFollowTheFlagRule) {
    struct Step {
        LPARAM written;
        LPARAM expected;
    };
    const Step steps[] = {
        {0x10 | 1, 0x10},                            // set
        {0x200000 | 1, 0x200010},                    // set another
        {0x10 | 2, 0x200000},                        // clear
        {0x800, 0x800},                              // replace the whole word
        {0x200040 | 1, 0x200840}, {0x200042, 0x800}, // low bits 10: the other bits are cleared
    };
    for (const Step& step : steps) {
        ASSERT_EQ(setAttribute_(page_, pagewin::kPageDisplay, step.written), pagewin::kResultOk);
        EXPECT_EQ(Get(page_, pagewin::kPageDisplay), step.expected) << std::hex << step.written;
    }
}

TEST_F(PageObjects, ValuesByPointerAreCheckedAndCopied) {
    const Handle graph = NewGraph();
    const pagewin::Rectangle frame{-2000, 1500, 2500, -1000};
    ASSERT_EQ(setAttribute_(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame)),
              pagewin::kResultOk);
    pagewin::Rectangle read;
    Get(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read, frame);
    const pagewin::Rectangle upsideDown{0, -10, 10, 10};
    EXPECT_EQ(setAttribute_(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&upsideDown)),
              pagewin::kErrorBadValue);
    EXPECT_EQ(setAttribute_(graph, pagewin::kRectangle, 0), pagewin::kErrorBadValue);

    const Handle x = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0));
    const double from = -3.5;
    const double notANumber = std::nan("");
    ASSERT_EQ(setAttribute_(x, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from)), pagewin::kResultOk);
    EXPECT_EQ(setAttribute_(x, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&notANumber)),
              pagewin::kErrorBadValue);
    double value = 0;
    EXPECT_EQ(getAxis_(x, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&value)), 1);
    EXPECT_EQ(value, -3.5);

    // A page of no size is refused.
    for (LPARAM bad : {LPARAM{0}, LPARAM{-8500}})
        EXPECT_EQ(setAttribute_(page_, pagewin::kPageWidth, bad), pagewin::kErrorBadValue);
    EXPECT_EQ(Get(page_, pagewin::kPageWidth), 8500);
}

TEST_F(PageObjects, DeletingKeepsCurrentObjectsValid) {
    const Handle graph = NewGraph();
    ASSERT_EQ(setAttribute_(graph, pagewin::kGraphAddPlot, 1), pagewin::kResultOk);
    const Handle first = static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 0));
    const Handle second = static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 1));
    ASSERT_EQ(setAttribute_(page_, pagewin::kPageSelection, second), pagewin::kResultOk);
    EXPECT_EQ(Get(page_, pagewin::kPageSelectedCount), 1);
    ASSERT_EQ(delete_(second), pagewin::kResultOk);
    EXPECT_EQ(Get(graph, pagewin::kGraphCurrentPlot), static_cast<LPARAM>(first));
    EXPECT_EQ(Get(page_, pagewin::kPageSelectedCount), 0);
    EXPECT_EQ(delete_(second), pagewin::kErrorNoObject);
    EXPECT_EQ(delete_(defaultObject_(win::ProgramModule())), pagewin::kErrorNoObject);

    ASSERT_EQ(delete_(first), pagewin::kResultOk);
    // With no plot left, plot codes on the graph have no target.
    EXPECT_EQ(setAttribute_(graph, pagewin::kPlotKind, 1), pagewin::kErrorNoPlot);
    ASSERT_EQ(delete_(graph), pagewin::kResultOk);
    EXPECT_EQ(Get(page_, pagewin::kPageCurrentGraph), 0);
}

TEST_F(PageObjects, CreateEntryBuildsInTheCurrentGraph) {
    EXPECT_EQ(create_(page_, static_cast<int>(Kind::Plot)), 0u); // no graph yet
    const Handle graph = create_(page_, static_cast<int>(Kind::Graph));
    ASSERT_EQ(getKind_(graph), static_cast<int>(Kind::Graph));
    const Handle plot = create_(page_, static_cast<int>(Kind::Plot));
    EXPECT_EQ(Get(plot, pagewin::kParent), static_cast<LPARAM>(graph));
    const Handle text = create_(page_, static_cast<int>(Kind::Text));
    EXPECT_EQ(Get(text, pagewin::kParent), static_cast<LPARAM>(page_));
    for (int bad : {0, 1, 11, 15})
        EXPECT_EQ(create_(page_, bad), 0u) << bad;
    EXPECT_EQ(create_(text, static_cast<int>(Kind::Text)), 0u); // not a page
}

TEST_F(PageObjects, LoopsOverDataSetsAndAxesEnd) {
    const Handle graph = NewGraph();
    const Handle plot = static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 0));
    // Restyling is refused once every data set had its turn, so a loop until refusal ends.
    int turns = 0;
    while (setAttribute_(plot, pagewin::kPlotRestyle, 0) == pagewin::kResultOk && turns < 10)
        ++turns;
    EXPECT_EQ(turns, 1);

    // Only an axis no plot draws against can be removed.
    const Handle x = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0));
    EXPECT_EQ(setAttribute_(x, pagewin::kAxisUnused, 0), pagewin::kErrorBadValue);
    EXPECT_EQ(setGraph_(graph, pagewin::kGraphRemoveAxis, x), pagewin::kErrorBadValue);
    ASSERT_EQ(setAttribute_(plot, pagewin::kPlotAxisDimension, 1), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(plot, pagewin::kPlotNewAxis, static_cast<LPARAM>(pagewin::AxisType::Log10)),
              pagewin::kResultOk);
    const Handle newX = static_cast<Handle>(Get(plot, pagewin::kPlotAxis));
    EXPECT_NE(newX, x);
    EXPECT_EQ(getAxis_(newX, pagewin::kAxisType, 0), static_cast<LPARAM>(pagewin::AxisType::Log10));
    EXPECT_EQ(setAttribute_(x, pagewin::kAxisUnused, 0), pagewin::kResultOk);
    EXPECT_EQ(setGraph_(graph, pagewin::kGraphRemoveAxis, x), pagewin::kResultOk);
    EXPECT_EQ(getKind_(x), 0);
}

} // namespace
