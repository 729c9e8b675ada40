// The histogram picker: its way through the column, bin and style steps with their texts, a
// bin count it cannot take, and the histogram it builds on a page for each style.
#include "graph/histogram_picker.h"
#include "graph_job_fixture.h"

#include "platform/classlib/gdi.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graph_test {
namespace {

// Drives a histogram picker without opening a wizard: the fixture supplies a bare edit and list
// box, and the tests hand them to the picker where the wizard would pass its own controls. The
// first tests walk the steps and compare their texts, pictures and style list. The later ones fill
// worksheet columns, pick a source and an output, set bins and style, and run the picker as a job.
// They then read the counts back from the output column and inspect the graph. The columns have to
// be picked before Next opens or the job is run.
class HistogramPicker : public GraphJobPage {
protected:
    void SetUp() override {
        GraphJobPage::SetUp();
        edit_ = CreateWindowEx(0, "Edit", "", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
        // Created without LBS_SORT, so the list keeps the order in which the picker adds its
        // strings; the style list test depends on that.
        list_ =
            CreateWindowEx(0, "ListBox", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The windows go before the base fixture is torn down, the reverse of SetUp.
        DestroyWindow(edit_);
        DestroyWindow(list_);
        GraphJobPage::TearDown();
    }
    // The bin count typed, then Next.
    UINT TypeBinsAndGoOn(OHistogramPicker& picker, const char* typed) {
        SetWindowText(edit_, typed);
        // The text has to reach the picker before Advance, because the step returned depends on
        // the count: a refused one stays on kBinStep, an accepted one gives kStyleStep.
        picker.ApplyFirstEdit(CWnd::FromHandle(edit_));
        return picker.Advance(1);
    }
    static void PickSourceAndOutput(OHistogramPicker& picker) {
        // The order of adding gives the roles: column 0 is the source and column 1 the output,
        // which is where the build tests read the counts.
        picker.GetJobColumnSet(0).Add(0, 0, 0, "Column 1");
        picker.GetJobColumnSet(0).Add(1, 0, 0, "Column 2");
        picker.SelectColumnSet(0);
    }
    std::string ChosenText(OHistogramPicker& picker, int index) {
        // LB_SETCURSEL sends no selection notification, so the picker learns of the choice only
        // through the ApplyChoiceList call that follows.
        SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        picker.ApplyChoiceList(CWnd::FromHandle(list_));
        // LB_GETTEXT takes no buffer size, so a label must fit in 64 characters with its
        // terminator.
        char text[64] = {};
        SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }

    HWND edit_ = nullptr;
    HWND list_ = nullptr;
};

// One picker is walked through the whole test, so each expectation depends on the step and count
// left by the calls before it.
TEST_F(HistogramPicker, StepsFromTheColumnsThroughTheBinsToTheStyle) {
    OHistogramPicker picker;
    EXPECT_EQ(picker.GetKind(), kGraphDefinitionPicker);
    EXPECT_EQ(picker.GetStep(), kColumnStep);
    EXPECT_EQ(picker.GetDataFormat(), 40);
    EXPECT_EQ(picker.GetGraphType(), kHistogramStyle);
    EXPECT_EQ(picker.GetBinCount(), 10);
    CString caption;
    picker.GetCaption(caption);
    EXPECT_STREQ(caption, "Histogram");
    EXPECT_EQ(picker.GetMinPickCount(), 2);
    EXPECT_EQ(picker.GetPickCount(), 2);
    // Next waits for both columns; there is no Back and no Finish.
    EXPECT_EQ(picker.GetNextStep(), 0u);
    EXPECT_EQ(picker.GetPreviousStep(), 0u);
    EXPECT_EQ(picker.CanFinish(), 0);
    PickSourceAndOutput(picker);
    // GetNextStep only reports what would follow; Advance is the call that moves there.
    EXPECT_EQ(picker.GetNextStep(), kBinStep);
    EXPECT_EQ(picker.Advance(1), kBinStep);
    EXPECT_EQ(picker.GetPreviousStep(), kColumnStep);
    EXPECT_EQ(picker.CanFinish(), 0);

    // A count it cannot take becomes 10 and the page stays on the bins.
    for (const char* typed : {"0", "1001", "-3", "many"}) {
        SCOPED_TRACE(typed);
        // The refused count leaves the picker on the bin step, which is where the next pass has to
        // start. 0 and 1001 lie just outside the accepted range.
        EXPECT_EQ(TypeBinsAndGoOn(picker, typed), kBinStep);
        EXPECT_EQ(picker.GetBinCount(), 10);
    }
    // 1000 here and 1 further down are the two ends of the accepted range.
    EXPECT_EQ(TypeBinsAndGoOn(picker, "1000"), kStyleStep);
    EXPECT_EQ(picker.GetBinCount(), 1000);
    EXPECT_EQ(picker.GetNextStep(), 0u);
    EXPECT_EQ(picker.CanFinish(), 1);

    // Back from the style returns to the bins with the last count.
    EXPECT_EQ(picker.Advance(-1), kBinStep);
    EXPECT_EQ(picker.GetBinCount(), 1000);
    EXPECT_EQ(TypeBinsAndGoOn(picker, "1"), kStyleStep);
    EXPECT_EQ(picker.GetBinCount(), 1);
    // Any other step answers itself.
    picker.SetStep(kTypeStep);
    EXPECT_EQ(picker.GetNextStep(), kTypeStep);
    EXPECT_EQ(picker.GetPreviousStep(), kTypeStep);
}

// The column step has two rows because its texts depend on the column being picked: the page
// value, counted from 1, decides the instruction, while the choice, counted from 0, decides the
// second text.
TEST_F(HistogramPicker, TextsOfEachStep) {
    struct Case {
        UINT step;
        LPARAM value;
        int choice;
        const char* instruction;
        const char* second;
        const char* third;
    } const cases[] = {
        {kColumnStep, PickPageValue(1, 1), 0,
         "Select the column to analyze by clicking the column in the worksheet.",
         "Source for Histogram:", "Selected Columns"},
        {kColumnStep, PickPageValue(2, 2), 1,
         "Select the column for the frequency by clicking the column in the worksheet.",
         "Output for Histogram:", "Selected Columns"},
        {kBinStep, 0, 0, "Enter the number of bins or buckets to use", "", "Buckets"},
        {kStyleStep, 0, 0, "Select the style of graph you want to create.", "Graph Styles", ""},
    };
    OHistogramPicker picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        picker.SetStep(c.step);
        // New strings on each pass, so a text the picker leaves alone reads as empty and not as
        // that of the previous step.
        CString heading, instruction, first, second, third;
        picker.GetStepHeading(heading, c.value);
        picker.GetStepInstruction(instruction, c.value);
        picker.GetChoiceTexts(first, second, third, c.choice);
        EXPECT_TRUE(heading.IsEmpty());
        EXPECT_STREQ(instruction, c.instruction);
        EXPECT_TRUE(first.IsEmpty());
        EXPECT_STREQ(second, c.second);
        EXPECT_STREQ(third, c.third);
    }
    CString label;
    picker.GetPickEntryText(label, 1);
    EXPECT_STREQ(label, "Source: ");
    picker.GetPickEntryText(label, 2);
    EXPECT_STREQ(label, "Output: ");
}

// On the style step the value is a style code. The codes in the style list run from 0 to 6, so 7
// is the first without a picture, while the choice of no graph still has one.
TEST_F(HistogramPicker, EachStepShowsItsPicture) {
    struct Case {
        UINT step;
        LPARAM value;
        bool shown;
    } const cases[] = {
        {kColumnStep, PickPageValue(1, 1), true},
        {kBinStep, 0, true},
        {kStyleStep, kHistogramVerticalBar, true},
        {kStyleStep, kHistogramNoGraph, true},
        {kStyleStep, 7, false},
        {kTypeStep, 0, false},
    };
    OHistogramPicker picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.value);
        picker.SetStep(c.step);
        CBitmap picture;
        picker.LoadStepPicture(picture, c.value);
        EXPECT_EQ(picture.GetSafeHandle() != nullptr, c.shown);
    }
}

// A list position is not a style code: position 1 is Vertical Needle, whose code is 2, and
// Horizontal Bar with code 1 stands at position 3. The picker has to translate between them.
TEST_F(HistogramPicker, TheStyleListInItsOrderWithTheFirstChosen) {
    OHistogramPicker picker;
    picker.SetStep(kStyleStep);
    picker.FillChoiceList(CWnd::FromHandle(list_));
    const std::vector<std::pair<std::string, int>> expected = {
        {"Vertical Bar", 0},      {"Vertical Needle", 2}, {"Vertical Step", 4}, {"Horizontal Bar", 1},
        {"Horizontal Needle", 3}, {"Horizontal Step", 5}, {"None", 6},
    };
    ASSERT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Also makes the picker take entry i, so GetStyle must be read after this call.
        EXPECT_EQ(ChosenText(picker, static_cast<int>(i)), expected[i].first);
        EXPECT_EQ(picker.GetStyle(), expected[i].second);
    }
}

// Bars and needles are both bar plots, a needle being one of width 0, while the steps are XY plots
// told apart by their line variant. The horizontal styles put the bins on axis 2.
TEST_F(HistogramPicker, EachStyleBuildsItsGraphOverTheCountsOfTheSource) {
    struct Case {
        int style;
        pagewin::PlotKind kind;
        LPARAM barWidth;    // -1: not a bar plot
        LPARAM lineVariant; // -1: not a line plot
        int binAxis;
        bool needles;
    } const cases[] = {
        {kHistogramVerticalBar, pagewin::PlotKind::Bar, 1000, -1, 1, false},
        {kHistogramHorizontalBar, pagewin::PlotKind::Bar, 1000, -1, 2, false},
        {kHistogramVerticalNeedle, pagewin::PlotKind::Bar, 0, -1, 1, true},
        {kHistogramHorizontalNeedle, pagewin::PlotKind::Bar, 0, -1, 2, true},
        {kHistogramVerticalStep, pagewin::PlotKind::XY, -1, 3, 1, false},
        {kHistogramHorizontalStep, pagewin::PlotKind::XY, -1, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Ten values over [0, 10] in two bins: 3 and 7; the output column held older numbers.
        Columns({{0.0, 1.0, 2.0, 6.0, 7.0, 8.0, 9.0, 10.0, 5.5, 7.5}, {9.0, 9.0}});
        OHistogramPicker picker;
        PickSourceAndOutput(picker);
        picker.SetBinCount(2);
        picker.SetStyle(c.style);
        const pagewin::Handle graph = Run(picker);
        ASSERT_NE(graph, 0u);
        // The bins meet at 5: the values 0, 1 and 2 fall below it and the other seven above, with
        // the maximum 10 counted in the last bin. Both old 9s must be overwritten.
        CellValue counts[2];
        ASSERT_EQ(block->ReadCells(0, 1, counts, 2), kDataOk);
        EXPECT_EQ(counts[0].GetDouble(), 3);
        EXPECT_EQ(counts[1].GetDouble(), 7);
        EXPECT_EQ(Text(graph, pagewin::kGraphName), "Histogram");
        const pagewin::Handle plot = Plots(graph).at(0);
        EXPECT_EQ(Get(plot, pagewin::kPlotKind), static_cast<LPARAM>(c.kind));
        if (c.barWidth >= 0) {
            EXPECT_EQ(Get(plot, pagewin::kPlotBarWidth), c.barWidth);
        }
        if (c.lineVariant >= 0) {
            EXPECT_EQ(Get(plot, pagewin::kPlotLineVariant), c.lineVariant);
        }
        if (c.needles) {
            EXPECT_EQ(Get(plot, pagewin::kFillColour), 0x808080);
        }
        EXPECT_EQ(Text(Axis(graph, c.binAxis), pagewin::kAxisTitle), "Bin");
        // Axes are numbered 1 and 2, so 3 minus one gives the other: bins on axis 2 put the
        // frequency on axis 1.
        EXPECT_EQ(Text(Axis(graph, 3 - c.binAxis), pagewin::kAxisTitle), "Frequency");
        // The picker's own choices are kept for the view.
        EXPECT_EQ(picker.GetStyle(), c.style);
        EXPECT_EQ(picker.GetGraphType(), kHistogramStyle);
    }
}

TEST_F(HistogramPicker, OlderNumbersBelowTheBinsInTheOutputColumnAreNotDrawn) {
    // Two bins of 3 and 7 over numbers the output column held down to row 5.
    Columns({{0.0, 1.0, 2.0, 6.0, 7.0, 8.0, 9.0, 10.0, 5.5, 7.5}, {9.0, 9.0, 9.0, 9.0, 9.0}});
    OHistogramPicker picker;
    PickSourceAndOutput(picker);
    picker.SetBinCount(2);
    const pagewin::Handle graph = Run(picker);
    ASSERT_NE(graph, 0u);
    // The bins stand at their values, [0, 5] and [5, 10]; further rows would follow at 12.5,
    // 17.5 and 22.5. X shown over [0, 25].
    FixAxis(Axis(graph, 1), 0, 25);
    FixAxis(Axis(graph, 2), 0, 10);
    // Drawn after both axes are fixed, since the pixel positions below assume those ranges.
    const QImage image = Draw(kDotsPerInch);
    // PixelOf is given both coordinates on a scale of 0 to 10. X runs to 25 and is divided by 2.5,
    // so 12.5 becomes 5; Y already runs to 10.
    const auto pixel = [&](double x, double y) { return image.pixel(PixelOf(graph, x / 2.5, y).toPoint()); };
    // The probes lie inside the bars: 2.5 is under the count of 3 and 6.5 under the count of 7.
    // The 4.5 used further right would be inside a bar drawn for a leftover 9.
    EXPECT_NE(pixel(2.5, 2.5), qRgb(255, 255, 255));
    EXPECT_NE(pixel(7.5, 6.5), qRgb(255, 255, 255));
    for (const double x : {12.5, 17.5, 22.5})
        EXPECT_EQ(pixel(x, 4.5), qRgb(255, 255, 255)) << x;
}

TEST_F(HistogramPicker, TheStyleNoneCountsButBuildsNoGraph) {
    Columns({{1.0, 2.0, 2.0, 3.0}, {}});
    OHistogramPicker picker;
    PickSourceAndOutput(picker);
    picker.SetBinCount(2);
    picker.SetStyle(kHistogramNoGraph);
    // A zero handle does not mean failure here: the counts read below show that the job ran.
    EXPECT_EQ(Run(picker), 0u);
    EXPECT_TRUE(Graphs().empty());
    CellValue counts[2];
    ASSERT_EQ(block->ReadCells(0, 1, counts, 2), kDataOk);
    // Two bins over 1 to 3 meet at 2, and both 2s are counted in the upper one with the 3. A value
    // on an inner edge thus belongs to the bin above it.
    EXPECT_EQ(counts[0].GetDouble(), 1);
    EXPECT_EQ(counts[1].GetDouble(), 3);
}

} // namespace
} // namespace graph_test
