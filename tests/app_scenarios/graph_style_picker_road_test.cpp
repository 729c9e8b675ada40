// A graph-style palette's choice with a plot selected on its page, in the running program: the
// plot takes the style with its own columns as one undo step, drawn at once; a style it cannot
// draw from its columns, or a plain graph request, still starts the Graph Wizard.
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_style_picker.h"
#include "graph_wizard_scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace graph_wizard_testing;
using pagewin::LineVariant;
using pagewin::PlotKind;

class GraphStylePickerRoad : public GraphWizardScenario {
protected:
    // A scatter of the first two of three typed columns, on its page, the page active.
    void MakeScatter() {
        StartWithColumns({{"1", "2", "3", "4"}, {"2", "4", "3", "8"}});
        ScatterOfFirstTwoColumns();
        OPageClientItem* page = FirstPage(notebook_);
        ASSERT_NE(page, nullptr);
        page_ = page;
        pageView_ = dynamic_cast<OPageClientItemView*>(page->GetView());
        ASSERT_NE(pageView_, nullptr);
        pageWindow_ = pageView_->GetPageWindow();
        ASSERT_NE(Plot(), 0u);
    }
    // The page's plot, read afresh: Undo puts back the page as it was, with objects of its own.
    pagewin::Handle Plot() const {
        const auto pageHandle =
            static_cast<pagewin::Handle>(::SendMessage(pageWindow_, pagewin::message::kPage, 0, 0));
        return static_cast<pagewin::Handle>(
            Read(static_cast<pagewin::Handle>(Read(pageHandle, pagewin::kPageGraph)), pagewin::kGraphPlot));
    }
    static LPARAM Read(pagewin::Handle object, UINT code) {
        return pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, code, 0);
    }
    // The plot's first data set selected on the page, as a click on its symbols selects it.
    void SelectPlotData() {
        auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
        ASSERT_EQ(set(Plot(), pagewin::kPlotDataSetIndex, 0), pagewin::kResultOk);
        const auto data = static_cast<pagewin::Handle>(Read(Plot(), pagewin::kPlotDataSet));
        ASSERT_NE(data, 0u);
        ::SendMessage(pageWindow_, pagewin::message::kSetPageAttribute, pagewin::kPageSelection, data);
    }
    // The palette's click: its style posted to the notebook's data view.
    static void ChooseOnPalette(int style) {
        PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, style);
        testing::pump();
    }
    void ActivatePage() {
        pageView_->GetParentFrame()->ActivateFrame();
        testing::pump();
    }

    OPageClientItem* page_ = nullptr;
    OPageClientItemView* pageView_ = nullptr;
    HWND pageWindow_ = nullptr;
};

} // namespace

TEST_F(GraphStylePickerRoad, APaletteStyleRestylesTheSelectedPlotAndUndoBringsTheScatterBack) {
    MakeScatter();
    ASSERT_EQ(OGraphStylePicker::StyleOfPlot(Plot()), 1);
    const QImage scatter = Picture(page_);
    struct Case {
        int style;
        PlotKind kind;
        LineVariant line;
        bool symbols; // the line is marked with symbols
    };
    const Case cases[] = {
        {201, PlotKind::XY, LineVariant::Straight, false},     {403, PlotKind::XY, LineVariant::Spline, true},
        {211, PlotKind::XY, LineVariant::StepVertical, false}, {601, PlotKind::Bar, LineVariant::None, true},
        {805, PlotKind::StackedBar, LineVariant::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        SelectPlotData();
        ChooseOnPalette(c.style);
        // Restyled where it is, with no wizard and no new graph or page.
        EXPECT_EQ(GetPickingWizard(), nullptr);
        EXPECT_EQ(GetActivePicker(), nullptr);
        EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_ + 1);
        EXPECT_EQ(CurvesOn(pageWindow_), (std::vector<int>{1}));
        EXPECT_EQ(Read(Plot(), pagewin::kPlotKind), static_cast<LPARAM>(c.kind));
        EXPECT_EQ(Read(Plot(), pagewin::kPlotLineVariant), static_cast<LPARAM>(c.line));
        EXPECT_EQ(OGraphStylePicker::StyleOfPlot(Plot()), c.style);
        if (c.line != LineVariant::None) {
            EXPECT_EQ(Read(Plot(), pagewin::kSymbolTypeRepeat) != static_cast<LPARAM>(pagewin::kRepeatNone),
                      c.symbols);
        }
        const QImage restyled = Picture(page_);
        EXPECT_NE(restyled, scatter);

        // One undo step, named, gives the scatter back as it was drawn; Redo the new style.
        ActivatePage();
        ASSERT_NO_FATAL_FAILURE(UndoStep(main_, "Plot Style\tCtrl+Z"));
        testing::pump();
        EXPECT_EQ(Read(Plot(), pagewin::kPlotKind), static_cast<LPARAM>(PlotKind::XY));
        EXPECT_EQ(OGraphStylePicker::StyleOfPlot(Plot()), 1);
        EXPECT_EQ(Picture(page_), scatter);
        ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_REDO));
        testing::pump();
        EXPECT_EQ(OGraphStylePicker::StyleOfPlot(Plot()), c.style);
        EXPECT_EQ(Picture(page_), restyled);
        ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_UNDO));
        testing::pump();
        EXPECT_EQ(Picture(page_), scatter);
    }
}

TEST_F(GraphStylePickerRoad, ThePlotsOwnStyleChangesNothingAndRecordsNoStep) {
    MakeScatter();
    SelectPlotData();
    ChooseOnPalette(201);
    const QImage line = Picture(page_);
    SelectPlotData();
    ChooseOnPalette(201);
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(Picture(page_), line);
    // The one step recorded is the first restyle: undoing it gives the scatter.
    ActivatePage();
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_UNDO));
    testing::pump();
    EXPECT_EQ(OGraphStylePicker::StyleOfPlot(Plot()), 1);
}

TEST_F(GraphStylePickerRoad, StylesThePlotCannotDrawFromItsColumnsStartTheWizardForANewGraph) {
    MakeScatter();
    // Error bars need error values, a box plot reads its columns as groups, a polar plot
    // needs a polar graph: each makes a graph of its own through the wizard; the plot stays.
    for (const int style : {5, 1601, 1801, static_cast<int>(kGraphRequestBase)}) {
        SCOPED_TRACE(style);
        SelectPlotData();
        ChooseOnPalette(style);
        auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(dynamic_cast<OGraphStylePicker*>(job), nullptr);
        EXPECT_FALSE(job->IsAddPlot());
        EXPECT_NE(Wizard(), nullptr);
        Press(IDCANCEL);
        testing::pump();
        EXPECT_EQ(GetActivePicker(), nullptr);
        EXPECT_EQ(OGraphStylePicker::StyleOfPlot(Plot()), 1);
    }
}
