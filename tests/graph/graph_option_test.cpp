// The graph job's way through the wizard's steps: where a code starts, which step follows
// which, the column sets passed one after another, the angle texts and the caption.

#include "graph/graph_option.h"

#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

namespace {

class GraphOption : public testing::Session {};

TEST_F(GraphOption, ACodeStartsAtTheFirstStepItStillNeeds) {
    struct Case {
        int code;
        int type;
        int style;
        UINT step;
        int format;
    };
    const Case cases[] = {
        {2000, 0, 2000, kTypeStep, kStartFormat}, // any graph: the type is chosen first
        {200, 200, 200, kTypeStep, kStartFormat}, // a type
        {1400, 1400, 1400, kColumnStep, kPieFormat},   {1801, 1800, 1801, kAngleStep, kStartFormat},
        {5, 0, 5, kErrorSourceStep, kStartFormat},     {603, 600, 603, kErrorSourceStep, kStartFormat},
        {601, 600, 601, kFormatStep, kStartFormat},    {1602, 1600, 1602, kFormatStep, kStartFormat},
        {2602, 2600, 2602, kFormatStep, kStartFormat}, {1001, 1001, 1001, kFormatStep, kStartFormat},
        {2401, 2400, 2401, kFormatStep, kStartFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OGraphOption job(FALSE, c.code);
        EXPECT_EQ(job.GetGraphType(), c.type);
        EXPECT_EQ(job.GetStyle(), c.style);
        EXPECT_EQ(job.GetStep(), c.step);
        EXPECT_EQ(job.GetDataFormat(), c.format);
    }
}

TEST_F(GraphOption, TheTypeEntry2400SkipsTheStyleStep) {
    OGraphOption job(FALSE, 2400);
    ASSERT_EQ(job.GetStep(), kTypeStep);
    EXPECT_EQ(job.Advance(1), kFormatStep);
    EXPECT_EQ(job.GetStyle(), 2401);
    // Back goes to the type list, since no style was chosen.
    EXPECT_EQ(job.GetPreviousStep(), kTypeStep);
}

TEST_F(GraphOption, StepsOfEachKindOfStyle) {
    struct Case {
        int code;
        int format;                // the format the format step chooses
        std::vector<UINT> forward; // from the first step to the column step
    };
    const Case cases[] = {
        {0, 3, {kTypeStep, kStyleStep, kFormatStep, kColumnStep}},
        {1800, 3, {kTypeStep, kStyleStep, kAngleStep, kFormatStep, kColumnStep}},
        // A code that is its own type starts at the format step.
        {1000, 7, {kFormatStep, kColumnStep}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OGraphOption job(FALSE, c.code);
        // The style and format steps keep a style and a format as the wizard would have
        // chosen them.
        if (c.code == 0 || c.code == 1800)
            job.SetStyle(c.code + 1);
        job.SetDataFormat(c.format);
        for (std::size_t i = 1; i < c.forward.size(); ++i)
            EXPECT_EQ(job.Advance(1), c.forward[i]);
        for (std::size_t i = c.forward.size() - 1; i > 0; --i)
            EXPECT_EQ(job.Advance(-1), c.forward[i - 1]);
    }
    // Without a format of the style no columns can be picked, and the job cannot finish.
    OGraphOption unformatted(FALSE, 1);
    ASSERT_EQ(unformatted.GetStep(), kFormatStep);
    EXPECT_EQ(unformatted.GetNextStep(), 0u);
    unformatted.SetStep(kColumnStep);
    EXPECT_EQ(unformatted.CanFinish(), 0);
    // A style with the error-source step goes there from the style step and back.
    OGraphOption errors(FALSE, 0);
    errors.Advance(1);
    errors.SetStyle(6);
    EXPECT_EQ(errors.Advance(1), kErrorSourceStep);
    EXPECT_EQ(errors.Advance(1), kFormatStep);
    EXPECT_EQ(errors.GetPreviousStep(), kErrorSourceStep);
}

TEST_F(GraphOption, EachColumnSetIsAStepOfItsOwn) {
    OGraphOption job(FALSE, 2);
    job.SetDataFormat(3);
    job.Advance(1);
    ASSERT_EQ(job.GetStep(), kColumnStep);
    // One column of a pair: no finishing and no further set.
    job.GetColumnSet().Add(0, 0, 0);
    EXPECT_EQ(job.CanFinish(), 0);
    EXPECT_EQ(job.GetNextStep(), 0u);
    job.GetColumnSet().Add(1, 0, 0);
    EXPECT_EQ(job.CanFinish(), 1);
    EXPECT_EQ(job.GetNextStep(), kColumnStep);
    EXPECT_EQ(job.GetPreviousStep(), kFormatStep);
    // On to the second set and back to the first.
    EXPECT_EQ(job.Advance(1), kColumnStep);
    EXPECT_EQ(job.GetColumnSetIndex(), 1);
    EXPECT_EQ(job.GetColumnSetCount(), 2);
    EXPECT_EQ(job.CanFinish(), 0);
    EXPECT_EQ(job.GetPreviousStep(), kColumnStep);
    EXPECT_EQ(job.Advance(-1), kColumnStep);
    EXPECT_EQ(job.GetColumnSetIndex(), 0);
    EXPECT_EQ(job.GetColumnSet().Count(), 2);
    EXPECT_EQ(job.Advance(-1), kFormatStep);
    // A bar chart takes one set only.
    OGraphOption bars(FALSE, 601);
    bars.SetDataFormat(3);
    bars.Advance(1);
    bars.GetColumnSet().Add(0, 0, 0);
    bars.GetColumnSet().Add(1, 0, 0);
    EXPECT_EQ(bars.CanFinish(), 1);
    EXPECT_EQ(bars.GetNextStep(), 0u);
}

TEST_F(GraphOption, AngleTextsFollowTheUnit) {
    OGraphOption job(FALSE, 1801);
    struct Case {
        int unit;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {0, "0", "360"}, {1, "0 pi", "2 pi"}, {2, "0", "400"},
        {4, "0", "180"}, {7, "0", "100"},     {8, "0 pi", "1 pi"},
    };
    for (const Case& c : cases) {
        job.SetAngleUnit(c.unit);
        EXPECT_STREQ(job.GetFirstAngleText(), c.first) << c.unit;
        EXPECT_STREQ(job.GetSecondAngleText(), c.second) << c.unit;
    }
    // The typed unit keeps what the user typed.
    job.SetAngleTexts("-90", "90");
    job.SetAngleUnit(kTypedAngleUnit);
    EXPECT_STREQ(job.GetFirstAngleText(), "-90");
    EXPECT_STREQ(job.GetSecondAngleText(), "90");
}

TEST_F(GraphOption, CaptionSelectionModeAndHelp) {
    CString caption;
    OGraphOption(FALSE).GetCaption(caption);
    EXPECT_STREQ(caption, "Graph Wizard - Create Graph");
    OGraphOption(TRUE).GetCaption(caption);
    EXPECT_STREQ(caption, "Graph Wizard - Add Plot");

    OGraphOption job(FALSE);
    for (const auto& [format, mode] :
         {std::pair{2, 1}, {26, 1}, {39, 1}, {8, 2}, {28, 2}, {38, 2}, {3, 0}, {27, 0}}) {
        job.SetDataFormat(format);
        EXPECT_EQ(job.GetSelectionMode(), mode) << format;
    }
    const std::pair<UINT, DWORD> helps[] = {{kTypeStep, 5},   {kStyleStep, 6}, {kFormatStep, 7},
                                            {kColumnStep, 7}, {kAngleStep, 7}, {kBinStep, kNoHelpContext}};
    for (const auto& [step, help] : helps) {
        job.SetStep(step);
        EXPECT_EQ(job.GetHelpContext(), help) << step;
    }
}

} // namespace
