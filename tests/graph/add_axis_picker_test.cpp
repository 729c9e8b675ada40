// The add-axis picker: which graphs can take another axis, the way through its four list
// steps, the axis Finish gives the chosen plot on each side, and the graphs it refuses.
#include "graph/add_axis_picker.h"
#include "graph_job_fixture.h"

#include "page/axis_range.h"

#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/string.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graph_test {
namespace {

using pagewin::Handle;
using testing::HasSubstr;

// Tests drive the picker as the wizard would: a graph is built from these columns, one list box is
// filled and applied for each step, and OnFinish adds the axis, which is then read back through
// page attributes. A set such as {0, 1} names an X and a Y column by index, so {2, 3} draws X 7-9
// against Y 1-3. Two codings of the dimension meet here: the picker's choice is 1 for X and 0 for
// Y, while the page's attributes use 1 for X and 2 for Y. The expected ranges further down are
// worked out from these numbers, so a changed value here changes them too.
const std::vector<Column> kSheet = {
    {1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}, {7.0, 9.0, 8.0}, {2.0, 1.0, 3.0}, {6.0, 4.0, 5.0}, {3.0, 3.0, 1.0},
};

// Builds graphs and walks the picker for the tests. One list box serves every step, so its
// contents belong to whichever step filled it last, and a step must be filled before its entries
// are read or chosen.
class AddAxisPicker : public GraphJobPage {
protected:
    void SetUp() override {
        GraphJobPage::SetUp();
        Columns(kSheet);
        list_ =
            CreateWindowEx(0, "ListBox", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    }
    // Undoes SetUp in reverse: the list box goes while the base fixture still stands.
    void TearDown() override {
        DestroyWindow(list_);
        GraphJobPage::TearDown();
    }
    // A graph of the job's code with one plot for each set of columns; a graph that draws the
    // sets in one plot is given further plots of that plot's kind.
    Handle GraphOf(int code, int format, const std::vector<std::vector<DWORD>>& sets) {
        // The first set goes in with the job itself; the others are added below as column sets 1
        // and up.
        auto job = Job(code, format, sets.front());
        for (std::size_t s = 1; s < sets.size(); ++s)
            for (const DWORD column : sets[s])
                job->GetJobColumnSet(static_cast<int>(s)).Add(column, 0, 0);
        const Handle graph = Run(*job);
        auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
        // Three sets drawn in one plot need two more plots here. A refused addition ends the loop,
        // which would otherwise never finish, so the graph may come back with fewer plots than
        // sets; a test that depends on the number has to check it. A graph of 0 skips the loop.
        while (graph && Plots(graph).size() < sets.size())
            if (set(graph, pagewin::kGraphAddPlot, Get(Plots(graph).front(), pagewin::kPlotKind)) !=
                pagewin::kResultOk)
                break;
        return graph;
    }
    Handle TwoPlotScatter() { return GraphOf(1, 3, {{0, 1}, {2, 3}}); }

    CWnd* List() const { return CWnd::FromHandle(list_); }
    // Reads back what the current step put in the list. LB_GETTEXT is given no buffer size, so an
    // entry must fit in 127 characters and the NUL.
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        const auto count = static_cast<int>(SendMessage(list_, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[128] = {};
            SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.emplace_back(text);
        }
        return texts;
    }
    // The index of the chosen entry, or -1 (LB_ERR) when nothing is selected.
    int Selected() const { return static_cast<int>(SendMessage(list_, LB_GETCURSEL, 0, 0)); }
    // The step's list filled, the entry chosen and applied, then Next.
    void Choose(OAddAxisPicker& picker, int index) {
        // Setting the selection by message does not tell the picker anything; ApplyChoiceList has
        // to read it from the list before Advance leaves the step.
        picker.FillChoiceList(List());
        SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        picker.ApplyChoiceList(List());
        picker.Advance(1);
    }
    // The value is the item data of a list entry, such as a side, for texts that depend on the
    // entry; headings here are asked for with 0.
    static std::string Heading(OAddAxisPicker& picker, LPARAM value = 0) {
        CString text;
        picker.GetStepHeading(text, value);
        return text.GetString();
    }
    static std::string Instruction(OAddAxisPicker& picker, LPARAM value) {
        CString text;
        picker.GetStepInstruction(text, value);
        return text.GetString();
    }
    // Asks for the graph's axes by index from 0 until a handle of 0 comes back, so the result
    // keeps the graph's own order, which the tests compare.
    static std::vector<Handle> Axes(Handle graph) {
        std::vector<Handle> axes;
        for (LPARAM i = 0; const auto axis = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, i)); ++i)
            axes.push_back(axis);
        return axes;
    }
    // Takes two steps: the dimension (1 X, 2 Y) is first set on the plot, then the axis is read
    // for it. The plot keeps that dimension afterwards, so each reading has to set its own.
    static Handle PlotAxis(Handle plot, int dimension) {
        pagewin::Entry<pagewin::Ordinal::SetAttribute>()(plot, pagewin::kPlotAxisDimension, dimension);
        return static_cast<Handle>(Get(plot, pagewin::kPlotAxis));
    }

    // Adds an axis of the dimension choice (1 X, 0 Y) on the side to the plot through the
    // picker's steps; the picker reads the fixture's worksheet when `withData`.
    int AddAxis(Handle plot, bool rescale, int dimensionChoice, int side, bool withData = true) {
        // The plot step is passed without touching the list, which leaves the plot given to the
        // constructor chosen. The next two steps turn the arguments into list positions: rescale
        // true is entry 0 (Yes), and dimension choice 1 is entry 0 (X Axis). The side is found by
        // its item data instead, because its position differs between the X and Y lists. Returns
        // what OnFinish gives, 1 when the axis was added.
        OAddAxisPicker picker(plot);
        if (withData)
            picker.SetDataBlock(block.get());
        picker.Advance(1);
        Choose(picker, rescale ? 0 : 1);
        Choose(picker, dimensionChoice == 1 ? 0 : 1);
        picker.FillChoiceList(List());
        SelectByData(side);
        picker.ApplyChoiceList(List());
        // Catches a side that the chosen dimension does not offer: SelectByData would then have
        // left the selection as it was.
        EXPECT_EQ(picker.GetSide(), side);
        return picker.OnFinish();
    }
    // Selects the entry that carries this item data. Without a match the selection stays
    // unchanged, so callers check the result themselves.
    void SelectByData(LPARAM data) {
        const auto count = static_cast<int>(SendMessage(list_, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data)
                SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    // Both flags must be set; an axis with just one of them does not count as marked.
    static bool IsMarkedOffset(Handle axis) {
        const auto scale = static_cast<DWORD>(Get(axis, pagewin::kAxisScale));
        return (scale & (pagewin::kAxisOffsetLow | pagewin::kAxisOffsetHigh)) ==
               (pagewin::kAxisOffsetLow | pagewin::kAxisOffsetHigh);
    }

    HWND list_ = nullptr;
};

// Several plots are not enough by themselves: the polar graph has two and is still refused, while
// a scatter is refused only when it has a single plot.
TEST_F(AddAxisPicker, OnlyACartesianGraphOfSeveralPlotsCanTakeAnotherAxis) {
    const struct {
        const char* name;
        int code;
        int format;
        std::vector<std::vector<DWORD>> sets;
        bool can;
    } cases[] = {
        {"scatter of two plots", 1, 3, {{0, 1}, {2, 3}}, true},
        {"scatter of three plots", 1, 3, {{0, 1}, {2, 3}, {4, 5}}, true},
        {"scatter of one plot", 1, 3, {{0, 1}}, false},
        {"polar graph of two plots", 1801, 3, {{0, 1}, {2, 3}}, false},
        {"pie", 1400, 9, {{1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Handle graph = GraphOf(c.code, c.format, c.sets);
        ASSERT_NE(graph, 0u);
        // Guards the case itself, since GraphOf may return fewer plots than asked for and a
        // refusal would then prove nothing.
        ASSERT_EQ(Plots(graph).size(), c.sets.size());
        // The free function and the picker's own answer must agree for the same graph.
        EXPECT_EQ(GraphCanAddAxis(graph), c.can);
        EXPECT_EQ(OAddAxisPicker(Plots(graph).front()).CanAddAxis(), c.can);
    }
    EXPECT_FALSE(GraphCanAddAxis(0));
}

// Goes forward through all four steps and back again, checking at each the entries, the entry
// chosen at first and whether the user may finish.
TEST_F(AddAxisPicker, WalksFromThePlotThroughRescaleAndDimensionToTheSide) {
    const Handle graph = GraphOf(1, 3, {{0, 1}, {2, 3}, {4, 5}});
    const auto plots = Plots(graph);
    OAddAxisPicker picker(plots[1]);
    EXPECT_EQ(picker.GetKind(), kAddAxisPicker);
    EXPECT_EQ(picker.GetGraph(), graph);
    EXPECT_EQ(picker.GetPlots(), plots);
    EXPECT_EQ(picker.GetStep(), kAddAxisPlotStep);
    CString caption;
    picker.GetCaption(caption);
    EXPECT_STREQ(caption, "Graph Wizard - Add Axis");

    // Step 9: the plots by name, the given plot chosen; the third is taken.
    picker.FillChoiceList(List());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Plot 1", "Plot 2", "Plot 3"}));
    // The picker was opened on plots[1], so entry 1 is chosen before the user does anything.
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Heading(picker), "Add axis to which plot?");
    // A step of 0 means there is none on that side; the last step answers the same for the next
    // one.
    EXPECT_EQ(picker.GetPreviousStep(), 0u);
    EXPECT_FALSE(picker.CanFinish());
    Choose(picker, 2);
    EXPECT_EQ(picker.GetChosenPlot(), plots[2]);

    // Step 10: Yes chosen at first; No is kept.
    ASSERT_EQ(picker.GetStep(), kAddAxisRescaleStep);
    picker.FillChoiceList(List());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Heading(picker), "Rescale plot with new axis?");
    Choose(picker, 1);
    EXPECT_FALSE(picker.GetRescale());

    // Step 11: X Axis chosen at first.
    ASSERT_EQ(picker.GetStep(), kAddAxisDimensionStep);
    picker.FillChoiceList(List());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"X Axis", "Y Axis"}));
    EXPECT_EQ(Selected(), 0);
    Choose(picker, 0);

    // Step 12: the X axis's sides with Top chosen; only here may the user finish.
    ASSERT_EQ(picker.GetStep(), kAddAxisSideStep);
    picker.FillChoiceList(List());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Top", "Top Offset", "Bottom", "Bottom Offset"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Heading(picker), "Add axis to which side?");
    EXPECT_EQ(Instruction(picker, kAxisSideBottomOffset),
              "The new axis is placed below the bottom of the graph.");
    EXPECT_EQ(picker.GetNextStep(), 0u);
    EXPECT_TRUE(picker.CanFinish());
    EXPECT_EQ(picker.GetHelpContext(), 1912u);

    // Back keeps every choice made.
    picker.Advance(-1);
    // Two steps back from the side pass the dimension and land on rescale, where No is entry 1.
    // One more reaches the plots, where the third is entry 2.
    picker.Advance(-1);
    picker.FillChoiceList(List());
    EXPECT_EQ(Selected(), 1);
    picker.Advance(-1);
    picker.FillChoiceList(List());
    EXPECT_EQ(Selected(), 2);
}

// The side starts as Top, which is not among the sides of a Y axis. The picker keeps that value
// rather than putting another in its place, so the list opens with no selection and Finish has to
// refuse.
TEST_F(AddAxisPicker, AYAxisChosenAfterATopSideLeavesNoSideSelectedUntilOneIsPicked) {
    OAddAxisPicker picker(Plots(TwoPlotScatter()).front());
    // The first two steps are passed with what the picker starts with: the given plot and
    // rescaling.
    picker.Advance(1);
    picker.Advance(1);
    Choose(picker, 1);
    // The choice is 0 for Y although Y Axis is entry 1 in the list.
    EXPECT_EQ(picker.GetDimensionChoice(), 0);
    picker.FillChoiceList(List());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Right", "Right Offset", "Left", "Left Offset"}));
    EXPECT_EQ(Selected(), -1);
    // Applying the list without a selection keeps the side, and Finish adds nothing until a
    // side of the Y axis is picked.
    picker.ApplyChoiceList(List());
    EXPECT_EQ(picker.GetSide(), kAxisSideTop);
    const auto before = Axes(picker.GetGraph());
    // The refused Finish leaves the picker usable: once Left Offset, entry 3, is applied, the same
    // picker finishes with 1.
    EXPECT_EQ(picker.OnFinish(), 0);
    EXPECT_EQ(Axes(picker.GetGraph()), before);
    SendMessage(list_, LB_SETCURSEL, 3, 0);
    picker.ApplyChoiceList(List());
    EXPECT_EQ(picker.GetSide(), kAxisSideLeftOffset);
    EXPECT_EQ(picker.OnFinish(), 1);
    // Here Y is 2, the page's number for the dimension, not the picker's 0.
    EXPECT_EQ(Text(PlotAxis(picker.GetChosenPlot(), 2), pagewin::kAxisTitle), "Y Axis 2");
}

// Covers a plain and an offset side for each dimension. Each case checks where the new axis is
// drawn, its offsets, its title and text style, and that the other axes stay with their plots.
TEST_F(AddAxisPicker, FinishGivesThePlotANewAxisOnTheChosenSide) {
    const struct {
        const char* name;
        int dimensionIndex; // 0 X Axis, 1 Y Axis
        int sideIndex;
        int dimension;
        int side;
        const char* title;
        // A top or right axis is drawn through kAxisShowMore and a bottom or left one through
        // kAxisShow; the other attribute of the pair must have the drawing bits clear.
        UINT shownOn;
        UINT hiddenOn;
        LONG offset;
    } cases[] = {
        {"X on top", 0, 0, 1, kAxisSideTop, "X Axis 2", pagewin::kAxisShowMore, pagewin::kAxisShow, 0},
        {"X below the bottom", 0, 3, 1, kAxisSideBottomOffset, "X Axis 2", pagewin::kAxisShow,
         pagewin::kAxisShowMore, 200},
        {"Y on the right", 1, 0, 2, kAxisSideRight, "Y Axis 2", pagewin::kAxisShowMore, pagewin::kAxisShow,
         0},
        {"Y left of the left", 1, 3, 2, kAxisSideLeftOffset, "Y Axis 2", pagewin::kAxisShow,
         pagewin::kAxisShowMore, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Handle graph = TwoPlotScatter();
        const auto plots = Plots(graph);
        // Both axes are read before the picker runs, because afterwards the plot answers with its
        // new axis.
        const Handle oldAxis = PlotAxis(plots[1], c.dimension);
        // 3 minus the dimension gives the other one: 1 becomes 2 and 2 becomes 1.
        const Handle otherAxis = PlotAxis(plots[1], 3 - c.dimension);
        // The picker is opened on the first plot and the second is then chosen, so the axis must
        // go to the chosen plot and not to the one the picker started with.
        OAddAxisPicker picker(plots[0]);
        Choose(picker, 1);
        Choose(picker, 0);
        Choose(picker, c.dimensionIndex);
        picker.FillChoiceList(List());
        SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(c.sideIndex), 0);
        picker.ApplyChoiceList(List());
        ASSERT_EQ(picker.GetSide(), c.side);
        ASSERT_EQ(picker.OnFinish(), 1);

        const Handle axis = PlotAxis(plots[1], c.dimension);
        ASSERT_NE(axis, 0u);
        EXPECT_NE(axis, oldAxis);
        // The old axis stays, the first plot's still; the new one follows the graph's axes.
        EXPECT_EQ(PlotAxis(plots[0], c.dimension), oldAxis);
        // The graph lists X before Y, so the old axis stands first for an X case and second for a
        // Y case; the new axis comes last in both.
        EXPECT_EQ(Axes(graph), (c.dimension == 1 ? std::vector<Handle>{oldAxis, otherAxis, axis}
                                                 : std::vector<Handle>{otherAxis, oldAxis, axis}));
        EXPECT_EQ(PlotAxis(plots[1], 3 - c.dimension), otherAxis);
        EXPECT_EQ(Get(axis, pagewin::kAxisDimension), c.dimension);
        EXPECT_EQ(Text(axis, pagewin::kAxisTitle), c.title);
        // The shown side must have all of these bits. The hidden side is tested against 0x10454,
        // which also covers bit 0x4, and must have none.
        const DWORD shown = 0x10450;
        EXPECT_EQ(Get(axis, c.shownOn) & shown, shown);
        EXPECT_EQ(Get(axis, c.hiddenOn) & 0x10454, 0);
        // The two offsets mirror each other: an axis 200 outside has -200 as its low offset and
        // 200 as its high one.
        EXPECT_EQ(Get(axis, pagewin::kAxisLowOffset), -c.offset);
        EXPECT_EQ(Get(axis, pagewin::kAxisHighOffset), c.offset);
        const auto text = static_cast<Handle>(Get(axis, pagewin::kAxisTextObject));
        ASSERT_NE(text, 0u);
        EXPECT_EQ(static_cast<COLORREF>(Get(text, pagewin::kTextColour)), pagewin::kColourAutomatic);
        EXPECT_EQ(Get(text, pagewin::kTextSize), 139);
        EXPECT_EQ(Text(text, pagewin::kTextFace), "Arial");
        graphs.clear();
    }
}

// Offsets already in use count only within one dimension. The X axis gets -900 and 700, numbers
// unlike any the picker gives here, so a mix-up would show in the new Y axis.
TEST_F(AddAxisPicker, AnOffsetAxisIsPlacedByTheOffsetsOfItsOwnDimensionOnly) {
    const Handle graph = TwoPlotScatter();
    // The X axis lies far out; a new Y axis beside the right side does not follow it.
    const Handle x = Axis(graph, 1);
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    ASSERT_EQ(
        set(x, pagewin::kAxisScale, pagewin::kAxisOffsetLow | pagewin::kAxisOffsetHigh | pagewin::kFlagSet),
        pagewin::kResultOk);
    ASSERT_EQ(set(x, pagewin::kAxisLowOffset, -900), pagewin::kResultOk);
    ASSERT_EQ(set(x, pagewin::kAxisHighOffset, 700), pagewin::kResultOk);

    OAddAxisPicker picker(Plots(graph).front());
    picker.Advance(1);
    picker.Advance(1);
    Choose(picker, 1);
    picker.FillChoiceList(List());
    // Entry 1 of the Y sides is Right Offset.
    SendMessage(list_, LB_SETCURSEL, 1, 0);
    picker.ApplyChoiceList(List());
    ASSERT_EQ(picker.GetSide(), kAxisSideRightOffset);
    ASSERT_EQ(picker.OnFinish(), 1);
    const Handle axis = PlotAxis(Plots(graph).front(), 2);
    // 200 is the first offset outside a side; had the X axis's 700 been counted, the new axis
    // would have to lie beyond it.
    EXPECT_EQ(Get(axis, pagewin::kAxisLowOffset), -200);
    EXPECT_EQ(Get(axis, pagewin::kAxisHighOffset), 200);
    EXPECT_EQ(Get(x, pagewin::kAxisHighOffset), 700);
}

// The picker still lets the user walk to the last step of such a graph; the refusal comes only
// from OnFinish, with a message and a result of 0.
TEST_F(AddAxisPicker, AGraphThatCannotTakeAnAxisIsToldAndKeepsItsAxes) {
    const struct {
        const char* name;
        int code;
        int format;
        std::vector<std::vector<DWORD>> sets;
    } cases[] = {
        {"scatter of one plot", 1, 3, {{0, 1}}},
        {"polar graph of two plots", 1801, 3, {{0, 1}, {2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Handle graph = GraphOf(c.code, c.format, c.sets);
        ASSERT_NE(graph, 0u);
        const auto before = Axes(graph);
        OAddAxisPicker picker(Plots(graph).front());
        // Three steps forward with nothing chosen lead from the plot step to the side step, where
        // finishing is allowed.
        for (int step = 0; step < 3; ++step)
            picker.Advance(1);
        ASSERT_TRUE(picker.CanFinish());
        // The answer has to be in place before OnFinish, which shows the message while it runs.
        ui.expectMessageBox("Sorry, this graph cannot take any additional axes.", IDOK);
        EXPECT_EQ(picker.OnFinish(), 0);
        EXPECT_EQ(ui.questions().size(), 1u);
        EXPECT_EQ(Axes(graph), before);
        // "Axis 2" is how an added axis is titled on these graphs, so no axis may carry it after a
        // refusal.
        for (const Handle axis : before)
            EXPECT_EQ(Text(axis, pagewin::kAxisTitle).find("Axis 2"), std::string::npos);
        // Clears the recorded questions, so the next case counts its single message from zero.
        ui.reset();
    }
}

// With rescaling, the new axis takes the range of the plot that moves to it. Without it, the axis
// keeps what the old one showed: its fixed range and step, or the range of both plots when it was
// automatic. With no worksheet to read, a rescaled axis is left automatic.
TEST_F(AddAxisPicker, TheRescaleChoiceSetsTheNewAxisRangeFromThePlotOrFromTheAxisItLeaves) {
    // Plot 1 draws X 1-3 and Y 4-6, plot 2 X 7-9 and Y 1-3; the new axis is plot 2's.
    struct Range {
        double from;
        double to;
    };
    // For Y kept at both plots, 4-6 and 1-3 join to 1-6; for X, 1-3 and 7-9 join to 1-9. Rescaling
    // takes the second plot's share alone, 1-3 or 7-9. The data range is left empty where the case
    // copies the old axis or stays automatic, as it is not compared there.
    const struct {
        const char* name;
        bool rescale;
        int dimensionChoice;
        int side;
        bool oldFixed;  // the old axis fixed to [-10, 30] with a step of 5, else automatic
        bool withData;  // the picker reads the worksheet
        Range data;     // the data the program's set-up ranges the new axis from
        bool automatic; // the new axis follows its data itself instead
        bool copiesOld; // the new axis takes the old axis's fixed range and step
    } cases[] = {
        {"Y rescaled to its own plot", true, 0, kAxisSideRight, false, true, {1, 3}, false, false},
        {"X rescaled to its own plot", true, 1, kAxisSideTop, false, true, {7, 9}, false, false},
        {"rescaled even from a fixed old axis", true, 0, kAxisSideRight, true, true, {1, 3}, false, false},
        {"Y kept at the range of both plots", false, 0, kAxisSideRight, false, true, {1, 6}, false, false},
        {"X kept at the range of both plots",
         false,
         1,
         kAxisSideBottomOffset,
         false,
         true,
         {1, 9},
         false,
         false},
        {"kept at the fixed old range", false, 0, kAxisSideLeftOffset, true, true, {}, false, true},
        {"rescaled without data", true, 0, kAxisSideRight, false, false, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Handle graph = TwoPlotScatter();
        const auto plots = Plots(graph);
        // Turns the picker's choice into the page's number: 1 stays 1 for X, and 0 becomes 2 for
        // Y.
        const int dimension = c.dimensionChoice == 1 ? 1 : 2;
        const Handle oldAxis = PlotAxis(plots[1], dimension);
        auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
        if (c.oldFixed) {
            FixAxis(oldAxis, -10, 30);
            // The step is a real number, so the attribute takes a pointer to it rather than the
            // value itself.
            const double step = 5;
            ASSERT_EQ(set(oldAxis, pagewin::kAxisStep, reinterpret_cast<LPARAM>(&step)), pagewin::kResultOk);
        } else {
            // The automatic scale is set outright, so the case does not depend on how the graph
            // was created.
            ASSERT_EQ(set(oldAxis, pagewin::kAxisScale, pagewin::kScaleAutomatic), pagewin::kResultOk);
        }
        ASSERT_EQ(AddAxis(plots[1], c.rescale, c.dimensionChoice, c.side, c.withData), 1);

        const Handle axis = PlotAxis(plots[1], dimension);
        ASSERT_NE(axis, oldAxis);
        const bool automatic =
            (static_cast<DWORD>(Get(axis, pagewin::kAxisScale)) & pagewin::kAxisAutomatic) != 0;
        EXPECT_EQ(automatic, c.automatic);
        // An automatic axis has no set range to compare, so the case ends here.
        if (c.automatic)
            continue;
        Range expected = c.data;
        // 5 is the step of the fixed old axis and stays the expected value when that axis is
        // copied; otherwise ComputeAxisStep puts in the step that belongs to the data range.
        double step = 5;
        if (c.copiesOld)
            expected = {-10, 30};
        else
            ASSERT_TRUE(ComputeAxisStep(expected.from, expected.to, step));
        EXPECT_DOUBLE_EQ(Real(axis, pagewin::kAxisFrom), expected.from);
        EXPECT_DOUBLE_EQ(Real(axis, pagewin::kAxisTo), expected.to);
        EXPECT_DOUBLE_EQ(Real(axis, pagewin::kAxisStep), step);
        // The plot that stays on the old axis keeps it as it was.
        EXPECT_EQ(PlotAxis(plots[0], dimension), oldAxis);
        // The old axis must be automatic exactly when the case left it so, which shows that
        // ranging the new axis did not fix the old one.
        EXPECT_EQ((static_cast<DWORD>(Get(oldAxis, pagewin::kAxisScale)) & pagewin::kAxisAutomatic) == 0,
                  c.oldFixed);
        graphs.clear();
    }
}

// Each further axis on a side stands 200 beyond the outermost one there, whether the plain or the
// offset side was picked. A plain side gives 0 only while no axis stands on it.
TEST_F(AddAxisPicker, AxesAddedToOneSideStandSideBySideMarkedAsOffset) {
    // The axes go to the three plots in turn; the Y axis the graph has stands on the left,
    // its X axis at the bottom.
    const struct {
        const char* name;
        int dimensionChoice;
        int sides[3];
        // Two Right Offset axes take 200 and 400, so a plain Right after them goes to 600. On the
        // left the graph's own Y axis already holds 0, and the first added axis starts at 200. The
        // X axis at the bottom does not count for the top, which starts at 0.
        LONG offsets[3];
    } cases[] = {
        {"three Y axes on the right", 0, {kAxisSideRight, kAxisSideRight, kAxisSideRight}, {0, 200, 400}},
        {"Y axes right of the right",
         0,
         {kAxisSideRightOffset, kAxisSideRightOffset, kAxisSideRight},
         {200, 400, 600}},
        {"a plain side after an offset one",
         0,
         {kAxisSideRight, kAxisSideRightOffset, kAxisSideRight},
         {0, 200, 400}},
        {"Y axes beside the graph's own on the left",
         0,
         {kAxisSideLeft, kAxisSideLeft, kAxisSideLeftOffset},
         {200, 400, 600}},
        {"X axes on top", 1, {kAxisSideTop, kAxisSideTop, kAxisSideTopOffset}, {0, 200, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Handle graph = GraphOf(1, 3, {{0, 1}, {2, 3}, {4, 5}});
        const auto plots = Plots(graph);
        ASSERT_EQ(plots.size(), 3u);
        const int dimension = c.dimensionChoice == 1 ? 1 : 2;
        std::vector<Handle> added;
        for (std::size_t i = 0; i < plots.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(AddAxis(plots[i], true, c.dimensionChoice, c.sides[i]), 1);
            // The handle is kept now and its offsets are read only after all three are added, so
            // the check also shows that a later axis does not move an earlier one.
            added.push_back(PlotAxis(plots[i], dimension));
        }
        for (std::size_t i = 0; i < added.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Get(added[i], pagewin::kAxisHighOffset), c.offsets[i]);
            EXPECT_EQ(Get(added[i], pagewin::kAxisLowOffset), -c.offsets[i]);
            // An axis directly on the side, with offset 0, must not carry the offset marks.
            EXPECT_EQ(IsMarkedOffset(added[i]), c.offsets[i] != 0);
        }
        graphs.clear();
    }
}

} // namespace
} // namespace graph_test
