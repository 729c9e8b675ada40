// The page-object wrappers against a recording page engine: what each operation asks of the
// engine, in order, and how the wrappers make, own and delete objects.
#include "recording_page_engine.h"

#include "engines/page_window_stand_in.h"

#include "engines/pagewin/pagewin_api.h"
#include "page/axis_object.h"
#include "page/graph_object.h"
#include "page/graph_page_object.h"
#include "page/plot_objects.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using page_test::RecordingPageEngine;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::RecordingWnd;
using Calls = std::vector<std::string>;

// The handles are all different and appear in decimal in the engine's log, so a line such as "set
// 62 0x502 ..." shows which object was written.
constexpr pagewin::Handle kPage = 7;
constexpr pagewin::Handle kGraph = 40;
constexpr pagewin::Handle kPlot = 50;
constexpr pagewin::Handle kAxis = 60;
constexpr pagewin::Handle kAxisLine = 61;
constexpr pagewin::Handle kAxisText = 62;

// Runs the wrappers against an engine that logs each call as text and answers from tables the test
// fills: reads by object, code and argument, writeResults by object and code, and kinds by object.
// Log lines read "set object code value" or "get object code argument", with the code in
// hexadecimal. Take returns the log and empties it, so each expectation covers the calls since the
// last Take.
class PageObjectWrappers : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        engine = std::make_unique<RecordingPageEngine>();
        window = engines_test::MakePageWindow(page);
    }
    void TearDown() override {
        window.reset();
        engine.reset();
        testing::Session::TearDown();
    }
    HWND PageWindow() const { return window->hwnd(); }

    pagewin::Handle page = kPage;
    std::unique_ptr<RecordingPageEngine> engine;
    std::unique_ptr<RecordingWnd> window;
};

TEST_F(PageObjectWrappers, WrappersMakeOwnAndDeleteObjects) {
    {
        // With neither a window nor a handle nothing is made, and the two words read their
        // defaults, 0 and 0xFFFFFFFF.
        OPageObject empty(3, nullptr, 0);
        EXPECT_FALSE(empty.IsValid());
        EXPECT_EQ(empty.GetWord1(), 0u);
        EXPECT_EQ(empty.GetWord2(), 0xFFFFFFFFu);
    }
    EXPECT_THAT(engine->Take(), IsEmpty());
    {
        // Given a handle, the wrapper only attaches: it does not ask the window for its page, so
        // GetPage stays 0.
        OPageObject attached(3, PageWindow(), kPlot);
        EXPECT_TRUE(attached.IsValid());
        EXPECT_EQ(attached.GetPage(), 0u);
    }
    EXPECT_THAT(engine->Take(), IsEmpty()); // an existing object is never deleted
    {
        // A zero handle with a window makes a new object on that window's page. The engine hands
        // out 100 here, and the destructor deletes it because the wrapper owns what it made.
        OPageObject made(3, 11, 12, PageWindow(), 0);
        EXPECT_EQ(made.GetHandle(), 100u);
        EXPECT_EQ(made.GetPage(), kPage);
        // The two words live in the wrapper; the log below shows no call that carries 11 or 12 to
        // the engine.
        EXPECT_EQ(made.GetWord1(), 11u);
        EXPECT_EQ(made.GetWord2(), 12u);
        EXPECT_EQ(made.GetKind(), 3);
    }
    EXPECT_THAT(engine->Take(), ElementsAre("create 7 3", "kind 100", "delete 100"));
    {
        // SetOwns answers the previous setting, TRUE and then FALSE. With ownership given up, the
        // destructor leaves the object in the engine, so the log holds the creation alone.
        OPageObject handedOver(8, PageWindow(), 0);
        EXPECT_TRUE(handedOver.SetOwns(FALSE));
        EXPECT_FALSE(handedOver.SetOwns(FALSE));
    }
    EXPECT_THAT(engine->Take(), ElementsAre("create 7 8"));
    {
        OGraphPageObject pageObject(PageWindow());
        EXPECT_EQ(pageObject.GetHandle(), kPage);
        EXPECT_EQ(pageObject.GetPage(), kPage);
    }
    EXPECT_THAT(engine->Take(), IsEmpty()); // the page belongs to its window
}

TEST_F(PageObjectWrappers, BadKindsAndMissingPagesAreReportedAndMakeNothing) {
    // These kinds are refused before the engine is asked for anything, as the empty log after both
    // loops shows.
    for (int kind : {0, 15, -1}) {
        ui.expectMessageBox("Internal error", IDOK);
        OPageObject wrapper(kind, PageWindow(), 0);
        EXPECT_FALSE(wrapper.IsValid()) << kind;
    }
    // A valid kind still needs a page to be made on; without one the wrapper reports the error and
    // stays invalid.
    page = 0;
    for (int kind : {1, 3}) {
        ui.expectMessageBox("Internal error", IDOK);
        OPageObject wrapper(kind, PageWindow(), 0);
        EXPECT_FALSE(wrapper.IsValid()) << kind;
    }
    EXPECT_THAT(engine->Take(), IsEmpty());
    // The page is put back so that the next object can be made and only its deletion fails.
    page = kPage;
    engine->deleteResult = pagewin::kErrorNoObject;
    // Expected before the block because the message comes from the destructor, at the closing
    // brace.
    ui.expectMessageBox("Internal error", IDOK);
    { OPageObject refused(3, PageWindow(), 0); }
    EXPECT_THAT(engine->Take(), ElementsAre("create 7 3", "delete 100"));
}

// One accessor call and the exact calls it must make, in order. The value run returns is not
// compared; the log decides.
struct CallCase {
    const char* what;
    std::function<DWORD(OPlotObject&, OAxisObject&)> run;
    Calls calls;
    LPARAM selectedDimension = 0; // what the plot's axis dimension reads before the call
};

// What each accessor writes, on which object: the plot and its facets on the plot, an axis's
// line and text on their own objects; values whole, a signed attribute keeping its sign and an
// unsigned one its high bit; and the accessors that write more than one code or work their
// value out.
TEST_F(PageObjectWrappers, AccessorsWriteTheirCodesWholeOnTheirObjects) {
    // Worked values: 0x80000001 is logged as 2147483649 and not as a negative number, while
    // 0x12345 written as a word keeps 0x2345, which is 9029. SetWord cuts the code as well,
    // 0x10128 to 0x128. SetAxisLinks for dimension 2 while 1 is selected reads the selection,
    // switches to 2, writes the links and puts 1 back; dimension 0 means the selected one and
    // skips all of that.
    const CallCase cases[] = {
        {"a signed attribute keeps its sign",
         [](OPlotObject& p, OAxisObject&) { return p.GetLineObject().Set0602(-2); },
         {"set 50 0x602 -2"}},
        {"an unsigned attribute keeps its high bit",
         [](OPlotObject& p, OAxisObject&) { return p.Set0303(0x80000001); },
         {"set 50 0x303 2147483649"}},
        {"fill colour, every byte",
         [](OPlotObject& p, OAxisObject&) { return p.GetFillObject().SetColor(0x80FF0000); },
         {"set 50 0x803 2164195328"}},
        {"fill repeat",
         [](OPlotObject& p, OAxisObject&) { return p.GetFillObject().SetColorRepeat(0xF100); },
         {"set 50 0x808 61696"}},
        {"symbol type",
         [](OPlotObject& p, OAxisObject&) { return p.GetSymbolObject().SetType(5); },
         {"set 50 0x702 5"}},
        {"symbol adornment",
         [](OPlotObject& p, OAxisObject&) { return p.GetSymbolObject().Set0707(0xFFFF); },
         {"set 50 0x707 3314", "set 50 0x707 3825"}},
        {"plot kind",
         [](OPlotObject& p, OAxisObject&) { return p.Set0301And0340(2, 1); },
         {"set 50 0x301 2", "set 50 0x340 1"}},
        {"clear line set",
         [](OPlotObject& p, OAxisObject&) { return p.Clear032EAnd0312(); },
         {"set 50 0x32e 0", "set 50 0x312 0"}},
        {"reset data", [](OPlotObject& p, OAxisObject&) { return p.ResetData(); }, {"set 50 0x306 0"}},
        {"axis index",
         [](OPlotObject& p, OAxisObject&) { return static_cast<DWORD>(p.SetAxisIndex(2)); },
         {"get 50 0x308 0", "set 50 0x308 2"}},
        {"axis links of a dimension",
         [](OPlotObject& p, OAxisObject&) { return p.SetAxisLinks(65, 2); },
         {"get 50 0x308 0", "set 50 0x308 2", "set 50 0x30e 65", "set 50 0x308 1"},
         1},
        {"axis links of the selected dimension",
         [](OPlotObject& p, OAxisObject&) { return p.SetAxisLinks(18, 0); },
         {"set 50 0x30e 18"}},
        {"data column",
         [](OPlotObject& p, OAxisObject&) { return p.GetDataObject().SetColumn(0x12345); },
         {"set 50 0x908 9029", "set 50 0x909 65535"}},
        {"error column",
         [](OPlotObject& p, OAxisObject&) { return p.GetDataObject().Set0915And0909(0x10003); },
         {"set 50 0x915 8", "set 50 0x909 3"}},
        {"statistic letter",
         [](OPlotObject& p, OAxisObject&) { return p.GetDataObject().Set0917('c'); },
         {"set 50 0x915 7", "set 50 0x917 99"}},
        {"no statistic",
         [](OPlotObject& p, OAxisObject&) { return p.GetDataObject().Set0917(0); },
         {"set 50 0x915 8", "set 50 0x917 0"}},
        {"axis title",
         [](OPlotObject&, OAxisObject& a) { return a.SetName("Time"); },
         {"set 60 0x400 \"Time\""}},
        {"automatic scale",
         [](OPlotObject&, OAxisObject& a) { return a.SetScaleMode(TRUE); },
         {"set 60 0x403 9"}},
        {"fixed scale",
         [](OPlotObject&, OAxisObject& a) { return a.SetScaleMode(FALSE); },
         {"set 60 0x403 10"}},
        {"an axis's text on its text object",
         [](OPlotObject&, OAxisObject& a) { return a.GetTextObject().Set0502("Days"); },
         {"set 62 0x502 \"Days\""}},
        {"an axis's line on its line object",
         [](OPlotObject&, OAxisObject& a) { return a.GetLineObject().Set0602(1); },
         {"set 61 0x602 1"}},
        {"rectangle",
         [](OPlotObject&, OAxisObject& a) {
             // The rectangle goes by address and needs to live only for the call; the log shows
             // its contents, so the engine read it through the pointer.
             pagewin::Rectangle r{1, 2, 3, 4};
             return a.Set000B(reinterpret_cast<LPARAM>(&r));
         },
         {"set 60 0xb (1,2,3,4)"}},
        {"a word attribute drops the high word",
         [](OPlotObject& p, OAxisObject&) { return p.SetWord(0x10128, 0x12345); },
         {"set 50 0x128 9029"}},
    };
    // Kind, line and text must be in place before the axis is built, because its constructor
    // fetches them.
    engine->kinds[kAxis] = static_cast<int>(pagewin::Kind::Axis);
    engine->reads[{kAxis, pagewin::kAxisLine, 0}] = kAxisLine;
    engine->reads[{kAxis, pagewin::kAxisTextObject, 0}] = kAxisText;
    // Both wrappers attach to existing handles. Building the plot asks nothing of the engine, so
    // the three calls checked next all come from the axis.
    OPlotObject plot(kPlot, kPage);
    OAxisObject axis(kAxis, kPage);
    EXPECT_THAT(engine->Take(), ElementsAre("kind 60", "get 60 0x40b 0", "get 60 0x421 0"));
    for (const CallCase& c : cases) {
        // Set anew for each case, so a selection made for one case does not carry over to the
        // next.
        engine->reads[{kPlot, pagewin::kPlotAxisDimension, 0}] = c.selectedDimension;
        c.run(plot, axis);
        EXPECT_THAT(engine->Take(), ElementsAreArray(c.calls)) << c.what;
    }
}

TEST_F(PageObjectWrappers, AnAxisFetchesItsPartsOnlyWhenTheHandleIsAnAxis) {
    // The constructor asks for the kind first. The answer here is a graph, so no line or text is
    // read and both parts stay invalid.
    engine->kinds[kGraph] = static_cast<int>(pagewin::Kind::Graph);
    OAxisObject axis(kGraph, kPage);
    EXPECT_THAT(engine->Take(), ElementsAre("kind 40"));
    EXPECT_FALSE(axis.GetLineObject().IsValid());
    EXPECT_FALSE(axis.GetTextObject().IsValid());
}

// The columns handed to SetDataColumns, the result it must return and the calls it must make. A
// column that is not given shows as 65535 in the log.
struct ColumnsCase {
    const char* what;
    WORD x, y, first, last;
    DWORD result;
    Calls calls;
};

TEST_F(PageObjectWrappers, SetDataColumnsFillsTheDimensionsByCase) {
    constexpr WORD none = kNoPlotColumn;
    // After the reset and the 0x905 write, dimensions 1, 2 and 3 are selected in turn through
    // 0x903 and each gets its 0x915, 0x908 and 0x909. A run is put in ascending order and counted
    // with both ends: 9 to 5 starts at column 5 with 9 - 5 + 1 = 5 columns in 0x90b, and 5 to 6
    // gives 2. A missing X writes 2 to 0x915 instead of 8; a missing Y writes 2 beside a single
    // column but 5 beside a run.
    const ColumnsCase cases[] = {
        {"one column of Z",
         none,
         none,
         4,
         none,
         0,
         {"set 50 0x306 0", "set 50 0x903 1", "set 50 0x905 3", "set 50 0x903 1", "set 50 0x915 2",
          "set 50 0x908 65535", "set 50 0x909 65535", "set 50 0x903 2", "set 50 0x915 2",
          "set 50 0x908 65535", "set 50 0x909 65535", "set 50 0x903 3", "set 50 0x915 8", "set 50 0x908 4",
          "set 50 0x909 65535", "set 50 0x90b 1", "set 50 0x903 2"}},
        {"X, Y and Z columns",
         1,
         2,
         3,
         none,
         0,
         {"set 50 0x306 0", "set 50 0x903 1", "set 50 0x905 3", "set 50 0x903 1", "set 50 0x915 8",
          "set 50 0x908 1", "set 50 0x909 65535", "set 50 0x903 2", "set 50 0x915 8", "set 50 0x908 2",
          "set 50 0x909 65535", "set 50 0x903 3", "set 50 0x915 8", "set 50 0x908 3", "set 50 0x909 65535",
          "set 50 0x903 2"}},
        {"a run of Z columns, given backwards",
         none,
         none,
         9,
         5,
         0,
         {"set 50 0x306 0", "set 50 0x903 1", "set 50 0x905 4", "set 50 0x903 1", "set 50 0x915 2",
          "set 50 0x908 65535", "set 50 0x909 65535", "set 50 0x90b 5", "set 50 0x903 2", "set 50 0x915 5",
          "set 50 0x908 65535", "set 50 0x909 65535", "set 50 0x90b 5", "set 50 0x903 3", "set 50 0x915 8",
          "set 50 0x908 5", "set 50 0x909 65535", "set 50 0x90b 5", "set 50 0x903 2"}},
        {"X, Y and a run of Z columns",
         1,
         2,
         5,
         6,
         0,
         {"set 50 0x306 0", "set 50 0x903 1", "set 50 0x905 4", "set 50 0x903 1", "set 50 0x915 8",
          "set 50 0x908 1", "set 50 0x909 65535", "set 50 0x903 2", "set 50 0x915 8", "set 50 0x908 2",
          "set 50 0x909 65535", "set 50 0x903 3", "set 50 0x915 8", "set 50 0x908 5", "set 50 0x909 65535",
          "set 50 0x90b 2", "set 50 0x903 2"}},
        // Refused calls write nothing, so the plot keeps its data.
        {"X without Y beside a run", 1, none, 5, 6, pagewin::kErrorBadValue, {}},
        {"no first column", 1, 2, none, 6, pagewin::kErrorBadValue, {}},
    };
    OPlotObject plot(kPlot, kPage);
    engine->Take();
    for (const ColumnsCase& c : cases) {
        // The first selection answers the one the data set had: 2.
        engine->writeResults.clear();
        // Writing the dimension answers the one selected before. This is how the wrapper learns
        // what to put back, hence the closing "set 50 0x903 2" in each case that writes.
        engine->writeResults[{kPlot, pagewin::kDataDimension}] = 2;
        // The arguments are checked before the reset, so a refused call returns its error with an
        // empty log.
        EXPECT_EQ(plot.SetDataColumns(c.x, c.y, c.first, c.last), c.result) << c.what;
        EXPECT_THAT(engine->Take(), ElementsAreArray(c.calls)) << c.what;
    }
}

TEST_F(PageObjectWrappers, SetDataColumnsStopsAtARefusedResetAndReportsAFailedWrite) {
    OPlotObject plot(kPlot, kPage);
    engine->Take();
    // The reset is the first write; when it fails its error is returned and nothing after it is
    // tried.
    engine->writeResults[{kPlot, pagewin::kPlotResetData}] = pagewin::kErrorNoPlot;
    EXPECT_EQ(plot.SetDataColumns(1, 2, 3, kNoPlotColumn), pagewin::kErrorNoPlot);
    EXPECT_THAT(engine->Take(), ElementsAre("set 50 0x306 0"));

    engine->writeResults.clear();
    // Columns 3 to 4 make a run, so the row count is written. The refusal is what the call
    // returns, yet the dimension is still put back as the last write.
    engine->writeResults[{kPlot, pagewin::kDataRows}] = pagewin::kErrorBadValue;
    EXPECT_EQ(plot.SetDataColumns(1, 2, 3, 4), pagewin::kErrorBadValue);
    // A selection answering 0 (none before) is put back as dimension 1.
    EXPECT_EQ(engine->Take().back(), "set 50 0x903 1");
}

TEST_F(PageObjectWrappers, SelectDataSetWritesTheIndexAndReachesTheSetThroughThePlot) {
    OPlotObject plot(kPlot, kPage);
    // The facet normally sits on the plot, so it is first moved to another handle; only then does
    // its return to the plot's handle prove that SelectDataSet moved it.
    plot.GetDataObject().Attach(77, kPage);
    engine->Take();
    // The first data set too: the selection is made by writing the index, not by reading it.
    for (const LPARAM index : {0, 1}) {
        EXPECT_EQ(plot.SelectDataSet(index), pagewin::kResultOk);
        EXPECT_THAT(engine->Take(), ElementsAre("set 50 0x34b " + std::to_string(index)));
        EXPECT_EQ(plot.GetDataObject().GetHandle(), kPlot);
    }
    // An index the engine refuses leaves the facet where it was.
    plot.GetDataObject().Attach(77, kPage);
    // With the write refused, the facet must keep 77 and the engine's error must reach the caller.
    engine->writeResults[{kPlot, pagewin::kPlotDataSetIndex}] = pagewin::kErrorBadValue;
    EXPECT_EQ(plot.SelectDataSet(2), pagewin::kErrorBadValue);
    EXPECT_THAT(engine->Take(), ElementsAre("set 50 0x34b 2"));
    EXPECT_EQ(plot.GetDataObject().GetHandle(), 77u);
}

TEST_F(PageObjectWrappers, SetRangeWritesTheEndsScaleAndStep) {
    OAxisObject axis(kAxis, kPage);
    engine->Take();
    // With TRUE the ends are widened, here 0 to -18 and 100 to 120, and a step of 20 is written
    // last. With FALSE the ends go out as given and no step is written. Both ways write 10 to
    // 0x403, the fixed scale.
    EXPECT_EQ(axis.SetRange(0, 100, TRUE), pagewin::kResultOk);
    EXPECT_THAT(engine->Take(), ElementsAre("get 60 0x406 *", "set 60 0x406 -18", "set 60 0x407 120",
                                            "set 60 0x403 10", "set 60 0x409 20"));
    EXPECT_EQ(axis.SetRange(2.5, 7.5, FALSE), pagewin::kResultOk);
    EXPECT_THAT(engine->Take(),
                ElementsAre("get 60 0x406 *", "set 60 0x406 2.5", "set 60 0x407 7.5", "set 60 0x403 10"));
    // A refused end puts back the end written before it, and the scale and step stay.
    engine->writeResults[{kAxis, pagewin::kAxisTo}] = pagewin::kErrorBadValue;
    // The read of 0x406 at the start exists for this case: it holds the old lower end, 0 here,
    // which is written back when the upper end is refused, so the axis is not left with half a
    // range.
    EXPECT_EQ(axis.SetRange(1, 2, FALSE), pagewin::kErrorBadValue);
    EXPECT_THAT(engine->Take(),
                ElementsAre("get 60 0x406 *", "set 60 0x406 1", "set 60 0x407 2", "set 60 0x406 0"));
}

// Adds a chain of answers to the engine: the page's current graph, that graph's current plot, the
// plot's axis, and the axis's line and text. Wrappers that look up their parts can then follow it
// from the page down.
class GraphWrappers : public PageObjectWrappers {
protected:
    void SetUp() override {
        // The base must run first, since it makes the engine that the lines below fill.
        PageObjectWrappers::SetUp();
        // This is also how a new graph's handle is found: after the creating write the wrapper
        // reads the page's current graph.
        engine->reads[{kPage, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex}] = kGraph;
        engine->reads[{kGraph, pagewin::kGraphCurrentPlot, 0}] = kPlot;
        engine->reads[{kPlot, pagewin::kPlotAxis, 0}] = kAxis;
        engine->kinds[kPage] = static_cast<int>(pagewin::Kind::Page);
        engine->kinds[kGraph] = static_cast<int>(pagewin::Kind::Graph);
        engine->kinds[kAxis] = static_cast<int>(pagewin::Kind::Axis);
        engine->reads[{kAxis, pagewin::kAxisLine, 0}] = kAxisLine;
        engine->reads[{kAxis, pagewin::kAxisTextObject, 0}] = kAxisText;
    }
};

// The calls that make a graph with the arguments 1, 5 and 2. The first two are packed into one
// value, 5 * 65536 + 1 = 327681; the handle is then read back, set on the page through 0x128, and
// the 2 is written to the graph.
const Calls kCreateGraph = {"set 7 0x115 327681", "get 7 0x112 2", "set 7 0x128 40",
                            "set 40 0x340 2",     "kind 40",       "set 40 0x307 0"};

TEST_F(GraphWrappers, ANewGraphIsMadeCurrentAndOwned) {
    {
        OGraphPageObject pageObject(PageWindow());
        // Declared after the page wrapper and so destroyed before it; the single "delete 40" is
        // the graph's, as the page wrapper deletes nothing.
        OGraphObject graph(pageObject, 1, 5, 2);
        EXPECT_TRUE(graph.IsValid());
        EXPECT_EQ(graph.GetPage(), kPage);
        EXPECT_THAT(engine->Take(), ElementsAreArray(kCreateGraph));
    }
    EXPECT_THAT(engine->Take(), ElementsAre("delete 40"));

    // When the creating write is refused, the current graph is not read, so the wrapper does not
    // take over and later delete a graph that was there before.
    engine->writeResults[{kPage, pagewin::kPageCreateGraph}] = pagewin::kErrorBadValue;
    {
        OGraphPageObject pageObject(PageWindow());
        OGraphObject graph(pageObject, 1, 5, 2);
        EXPECT_FALSE(graph.IsValid());
    }
    EXPECT_THAT(engine->Take(), ElementsAre("set 7 0x115 327681"));
}

TEST_F(GraphWrappers, AnExistingGraphAttachesItsCurrentPlotAndAxis) {
    {
        OGraphObject graph(kGraph, kPage);
        EXPECT_EQ(graph.GetPlotObject().GetHandle(), kPlot);
        EXPECT_EQ(graph.GetPlotObject().GetSymbolObject().GetHandle(), kPlot);
        EXPECT_EQ(graph.GetAxisObject().GetHandle(), kAxis);
        EXPECT_EQ(graph.GetAxisObject().GetTextObject().GetHandle(), kAxisText);
        // The log is taken after the getters have run, so these five calls are the constructor's:
        // the parts are attached at once and the getters only hand them out.
        EXPECT_THAT(engine->Take(), ElementsAre("get 40 0x24b 0", "get 50 0x309 0", "kind 60",
                                                "get 60 0x40b 0", "get 60 0x421 0"));
        // The engine now names another plot as current, so the wrapper can reach 51 only by
        // reading the plot again after its write.
        engine->reads[{kGraph, pagewin::kGraphCurrentPlot, 0}] = 51;
        // The number is cut to its low word, 0x10001 to 1. Only the plot is read again; the log
        // shows no new fetch of the axis.
        EXPECT_EQ(graph.SelectPlot(0x10001), pagewin::kResultOk);
        EXPECT_THAT(engine->Take(), ElementsAre("set 40 0x24b 1", "get 40 0x24b 0"));
        EXPECT_EQ(graph.GetPlotObject().GetHandle(), 51u);
        // On a refused selection the plot is not read again, so the wrapper stays on the plot it
        // had.
        engine->writeResults[{kGraph, pagewin::kGraphCurrentPlot}] = pagewin::kErrorBadValue;
        EXPECT_EQ(graph.SelectPlot(4), pagewin::kErrorBadValue);
        EXPECT_THAT(engine->Take(), ElementsAre("set 40 0x24b 4"));
    }
    // A graph attached by handle is not owned, so destroying its wrapper deletes nothing.
    EXPECT_THAT(engine->Take(), IsEmpty());
}

TEST_F(GraphWrappers, NewGraphsNameTheirDataAxes) {
    // Graphs of two or three dimensions get one title for each axis; with four, none is written.
    const struct {
        LPARAM dimensions;
        Calls names;
    } cases[] = {
        {2, {"set 60 0x400 \"X Data\"", "set 60 0x400 \"Y Data\""}},
        {3, {"set 60 0x400 \"X Data\"", "set 60 0x400 \"Y Data\"", "set 60 0x400 \"Z Data\""}},
        {4, {}},
    };
    for (const auto& c : cases) {
        engine->reads[{kGraph, pagewin::kGraphDimensions, 0}] = c.dimensions;
        engine->Take(); // the previous graph's deletion
        OGraphPageObject pageObject(PageWindow());
        ONewGraphObject graph(pageObject, 1, 1, 2);
        ASSERT_TRUE(graph.IsValid());
        Calls titles;
        const Calls calls = engine->Take();
        // Keeps just the title writes, in order; rfind from position 0 is a test for the start of
        // the string.
        for (const std::string& call : calls)
            if (call.rfind("set 60 0x400", 0) == 0)
                titles.push_back(call);
        EXPECT_THAT(titles, ElementsAreArray(c.names)) << c.dimensions;
        // Right after creation come a write to 0x207, a square 5000 units on a side centred on the
        // origin, and the read of the dimension count that decides which axes are named.
        EXPECT_EQ(calls[kCreateGraph.size()], "set 40 0x207 0");
        EXPECT_EQ(calls[kCreateGraph.size() + 1], "set 40 0xb (-2500,2500,2500,-2500)");
        EXPECT_EQ(calls[kCreateGraph.size() + 2], "get 40 0x244 0");
        if (c.dimensions == 2) {
            // Each axis: select the plot's axis of the dimension, then name the current axis.
            const Calls axis = {"get 40 0x24b 0", "get 50 0x309 0", "kind 60", "get 60 0x40b 0",
                                "get 60 0x421 0"};
            // The opening calls are copied from the log because this graph is made with 1, 1 and
            // not with the 1, 5 of kCreateGraph; only that list's length fits here, plus the three
            // calls checked above.
            Calls expected(calls.begin(), calls.begin() + static_cast<long>(kCreateGraph.size()) + 3);
            for (int d = 1; d <= 2; ++d) {
                // Selecting an axis writes the dimension on the plot, reads the plot's axis for
                // it, makes that the graph's current axis and attaches to it with its line and
                // text. The earlier dimension is read but not put back, so the last one named
                // stays selected.
                const Calls select = {
                    "get 40 0x24b 0", "get 50 0x308 0",  "set 50 0x308 " + std::to_string(d),
                    "get 50 0x309 0", "set 40 0x24c 60", "kind 60",
                    "get 60 0x40b 0", "get 60 0x421 0",  "get 40 0x24b 0"};
                expected.insert(expected.end(), select.begin(), select.end());
                expected.insert(expected.end(), axis.begin(), axis.end());
                // Names are stored from 0 and dimensions count from 1: dimension 1 takes "X Data".
                expected.push_back(c.names[static_cast<std::size_t>(d - 1)]);
            }
            EXPECT_EQ(calls, expected);
        }
    }
    engine->Take();
}

TEST_F(GraphWrappers, ANewGraphWhoseAxisCannotBeSelectedOrNamedIsDeleted) {
    engine->reads[{kGraph, pagewin::kGraphDimensions, 0}] = 2;
    // Refusing the current-axis write makes the constructor fail after the graph already exists in
    // the engine.
    engine->writeResults[{kGraph, pagewin::kGraphCurrentAxis}] = pagewin::kErrorBadValue;
    ui.expectMessageBox("Internal error", IDOK);
    {
        OGraphPageObject pageObject(PageWindow());
        OWizardGraphObject graph(pageObject, 1, 1, 2);
        EXPECT_FALSE(graph.IsValid());
        // The deletion is logged while the wrapper is still in scope, so the constructor itself
        // cleans up. The empty log after the block shows that the destructor does not delete the
        // graph a second time.
        EXPECT_EQ(engine->Take().back(), "delete 40");
    }
    EXPECT_THAT(engine->Take(), IsEmpty());

    engine->writeResults.clear();
    // Here the axis can be selected but its title is refused. The engine's memory error picks a
    // different message, and the graph is deleted in the same way.
    engine->writeResults[{kAxis, pagewin::kAxisTitle}] = pagewin::kErrorNoMemory;
    ui.expectMessageBox(testing::StartsWith("A memory-related error"), IDOK);
    OGraphPageObject pageObject(PageWindow());
    ONewGraphObject graph(pageObject, 1, 1, 2);
    EXPECT_FALSE(graph.IsValid());
    EXPECT_EQ(engine->Take().back(), "delete 40");
}

TEST_F(GraphWrappers, GetNamedCurrentPlotNamesThePlotByItsNumber) {
    // Plot numbers count from 0 in the engine and from 1 in names, so number 2 gives "Plot 3".
    engine->reads[{kGraph, pagewin::kGraphPlotNumber, kPlot}] = 2;
    // Made with new because GetNamedCurrentPlot takes the caller's pointer and may clear it. After
    // a success the graph still belongs to the caller, who deletes it below.
    auto* graph = new OGraphObject(kGraph, kPage);
    engine->Take();
    OPlotObject* plot = nullptr;
    EXPECT_TRUE(GetNamedCurrentPlot(graph, &plot));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetHandle(), kPlot);
    EXPECT_THAT(engine->Take(), ElementsAre("get 40 0x24b 0", "set 50 0x319 1", "get 40 0x24e 50",
                                            "set 50 0x300 \"Plot 3\""));
    delete graph;

    OGraphObject* invalid = new OGraphObject(0, 0);
    // Any non-null value will do, as it is never followed: it lets the check see that a failed
    // call sets the result to null instead of leaving it alone.
    plot = reinterpret_cast<OPlotObject*>(&engine);
    // For an invalid graph both pointers come back null, so the caller must not use or delete the
    // graph afterwards.
    EXPECT_FALSE(GetNamedCurrentPlot(invalid, &plot));
    EXPECT_EQ(invalid, nullptr);
    EXPECT_EQ(plot, nullptr);
    engine->Take();
}

TEST_F(PageObjectWrappers, APageEngineWithoutTheEntriesAnswersAndDeletesNothing) {
    // Made while the recording engine still answers, so that there is a real handle to work with
    // once its entries are hidden.
    OPageObject made(3, PageWindow(), 0);
    engine->Take();
    // A page engine registered without its object entries hides the recording one.
    win::ModuleRegistration bare(win::ModuleDefinition{pagewin::kModuleName, "", {}});
    // With no entry to call, a write answers the system's "procedure not found" error, while reads
    // and the kind answer 0.
    EXPECT_EQ(made.SetAttr(pagewin::kPlotKind, 1), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(made.GetAttr(pagewin::kPlotKind, 0), 0);
    EXPECT_EQ(made.GetKind(), 0);
    {
        // Without the entry that creates objects no handle is obtained, so the wrapper stays
        // invalid and has nothing to delete.
        OPageObject nothingMade(3, PageWindow(), 0);
        EXPECT_FALSE(nothingMade.IsValid());
    }
    // An owned object that cannot be deleted is reported.
    ui.expectMessageBox("Internal error", IDOK);
    {
        // Attaches to the same handle and takes ownership, so that this destructor tries a
        // deletion the bare engine cannot carry out.
        OPageObject gone(3, PageWindow(), made.GetHandle());
        gone.SetOwns(TRUE);
    }
    // This wrapper is destroyed after the bare registration, when the recording engine is no
    // longer hidden; giving up ownership keeps its destructor from asking for a deletion.
    made.SetOwns(FALSE);
    EXPECT_THAT(engine->Take(), IsEmpty());
}

} // namespace
