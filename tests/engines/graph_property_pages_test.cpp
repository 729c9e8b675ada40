// The graph property pages, run by the scripted provider on a page engine that keeps
// attributes: each page shows the current graph's, plot's or axis's values and writes back
// what the user chose, and nothing when the user cancels or the values are refused.
#include "attribute_page_engine.h"
#include "dialog_controls.h"
#include "page_window_stand_in.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engines_test::AttributePageEngine;
using engines_test::Press;
using engines_test::SetText;
using engines_test::TextOf;

constexpr pagewin::Handle kPage = 7;
constexpr pagewin::Handle kGraph = 40;
constexpr pagewin::Handle kPlot = 50;
constexpr pagewin::Handle kAxis = 60;

class GraphPropertyPages : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        engine = std::make_unique<AttributePageEngine>(kPage);
        engine->numbers[{kPage, pagewin::kPageCurrentObject}] = kGraph;
        engine->numbers[{kGraph, pagewin::kGraphCurrentPlot}] = kPlot;
        engine->numbers[{kPlot, pagewin::kPlotAxis}] = kAxis;
        show = grafprop::Entry<grafprop::Ordinal::ShowPropertyPage>();
        ASSERT_NE(show, nullptr);
    }
    void TearDown() override {
        engine.reset();
        testing::Session::TearDown();
    }
    int Show(UINT page) { return show(nullptr, engine->PageWindow(), page, 0); }

    std::unique_ptr<AttributePageEngine> engine;
    grafprop::ShowPropertyPageFn* show = nullptr;
};

TEST_F(GraphPropertyPages, OnlyTheBuiltPagesAreAvailable) {
    auto available = grafprop::Entry<grafprop::Ordinal::IsPropertyPageAvailable>();
    ASSERT_NE(available, nullptr);
    for (UINT page : {grafprop::kGraphPage, grafprop::kSymbolPage, grafprop::kAxisScalePage})
        EXPECT_TRUE(available(nullptr, engine->PageWindow(), page, 0)) << page;
    for (UINT page : {0x8002u, 0x8003u, 0x8100u, 0x8104u, 0u})
        EXPECT_FALSE(available(nullptr, engine->PageWindow(), page, 0)) << page;
    EXPECT_EQ(Show(0x8003), grafprop::kPropertiesUnchanged);
    EXPECT_EQ(engine->writes, 0);
}

TEST_F(GraphPropertyPages, TheGraphPageRenamesTheCurrentGraph) {
    engine->texts[{kGraph, pagewin::kGraphName}] = "Graph 1";
    ui.expectDialog(grafprop::kGraphDialog, [](HWND dialog) {
        EXPECT_EQ(TextOf(dialog, grafprop::kGraphNameEdit), "Graph 1");
        SetText(dialog, grafprop::kGraphNameEdit, "Growth");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(Show(grafprop::kGraphPage), grafprop::kPropertiesChanged);
    EXPECT_EQ((engine->texts[{kGraph, pagewin::kGraphName}]), "Growth");

    ui.expectCancel(testing::QuestionKind::Dialog);
    EXPECT_EQ(Show(grafprop::kGraphPage), grafprop::kPropertiesUnchanged);
    EXPECT_EQ((engine->texts[{kGraph, pagewin::kGraphName}]), "Growth");
}

TEST_F(GraphPropertyPages, TheAxisScalePageWritesRangeStepAndScale) {
    engine->reals[{kAxis, pagewin::kAxisFrom}] = 0;
    engine->reals[{kAxis, pagewin::kAxisTo}] = 10;
    engine->numbers[{kAxis, pagewin::kAxisScale}] = pagewin::kScaleAutomatic;
    ui.expectDialog(grafprop::kAxisScaleDialog, [](HWND dialog) {
        EXPECT_EQ(TextOf(dialog, grafprop::kAxisToEdit), "10");
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, grafprop::kAxisAutomaticCheck), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        SetText(dialog, grafprop::kAxisFromEdit, "-5");
        SetText(dialog, grafprop::kAxisToEdit, "25");
        SetText(dialog, grafprop::kAxisStepEdit, "5");
        SendMessage(GetDlgItem(dialog, grafprop::kAxisAutomaticCheck), BM_SETCHECK, BST_UNCHECKED, 0);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(Show(grafprop::kAxisScalePage), grafprop::kPropertiesChanged);
    EXPECT_EQ((engine->reals[{kAxis, pagewin::kAxisFrom}]), -5);
    EXPECT_EQ((engine->reals[{kAxis, pagewin::kAxisTo}]), 25);
    EXPECT_EQ((engine->reals[{kAxis, pagewin::kAxisStep}]), 5);
    EXPECT_EQ((engine->numbers[{kAxis, pagewin::kAxisScale}]), static_cast<LPARAM>(pagewin::kScaleFixed));
}

TEST_F(GraphPropertyPages, AReversedRangeIsRefusedWithAMessage) {
    engine->reals[{kAxis, pagewin::kAxisFrom}] = 0;
    engine->reals[{kAxis, pagewin::kAxisTo}] = 10;
    ui.expectDialog(grafprop::kAxisScaleDialog, [this](HWND dialog) {
        SetText(dialog, grafprop::kAxisFromEdit, "20");
        ui.expectMessageBox(testing::HasSubstr("must end above"), IDOK);
        Press(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog)); // still open
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(Show(grafprop::kAxisScalePage), grafprop::kPropertiesUnchanged);
    EXPECT_EQ(engine->writes, 0);
}

TEST_F(GraphPropertyPages, TheSymbolPageSetsTypeAndColour) {
    engine->numbers[{kPlot, pagewin::kSymbolType}] = static_cast<LPARAM>(pagewin::SymbolType::Circle);
    ui.expectDialog(grafprop::kSymbolDialog, [this](HWND dialog) {
        const HWND combo = GetDlgItem(dialog, grafprop::kSymbolTypeCombo);
        EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(pagewin::SymbolType::Diamond), 0);
        ui.expectColor(RGB(200, 0, 0));
        Press(dialog, grafprop::kSymbolColourButton);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(Show(grafprop::kSymbolPage), grafprop::kPropertiesChanged);
    EXPECT_EQ((engine->numbers[{kPlot, pagewin::kSymbolType}]),
              static_cast<LPARAM>(pagewin::SymbolType::Diamond));
    EXPECT_EQ((engine->numbers[{kPlot, pagewin::kSymbolColour}]), static_cast<LPARAM>(RGB(200, 0, 0)));
}

TEST_F(GraphPropertyPages, NoCurrentGraphOrARefusedWriteChangesNothing) {
    engine->numbers.erase({kPage, pagewin::kPageCurrentObject});
    for (UINT page : {grafprop::kGraphPage, grafprop::kSymbolPage, grafprop::kAxisScalePage})
        EXPECT_EQ(Show(page), grafprop::kPropertiesUnchanged) << page;
    EXPECT_EQ(engine->writes, 0);

    engine->numbers[{kPage, pagewin::kPageCurrentObject}] = kGraph;
    engine->refused.insert({kGraph, pagewin::kGraphName});
    ui.expectDialog(grafprop::kGraphDialog, [](HWND dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(Show(grafprop::kGraphPage), grafprop::kPropertiesUnchanged);
}

// The pages on the page engine itself, which keeps ranges by value behind their pointers.
using GraphPropertyPagesOnPageEngine = engines_test::PageEngineSession;

TEST_F(GraphPropertyPagesOnPageEngine, TheAxisScalePageChangesTheCurrentPlotsAxis) {
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const LPARAM kinds =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    ASSERT_EQ(set(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
    const auto graph =
        static_cast<pagewin::Handle>(get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphCurrentPlot, 0));
    const auto axis = static_cast<pagewin::Handle>(get(plot, pagewin::kPlotAxis, 0));
    ASSERT_NE(axis, 0u);

    ui.expectDialog(grafprop::kAxisScaleDialog, [](HWND dialog) {
        SetText(dialog, grafprop::kAxisFromEdit, "-2.5");
        SetText(dialog, grafprop::kAxisToEdit, "12.5");
        SetText(dialog, grafprop::kAxisStepEdit, "2.5");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(grafprop::Entry<grafprop::Ordinal::ShowPropertyPage>()(nullptr, window->hwnd(),
                                                                     grafprop::kAxisScalePage, 0),
              grafprop::kPropertiesChanged);
    double from = 0, to = 0, step = 0;
    get(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from));
    get(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to));
    get(axis, pagewin::kAxisStep, reinterpret_cast<LPARAM>(&step));
    EXPECT_EQ(from, -2.5);
    EXPECT_EQ(to, 12.5);
    EXPECT_EQ(step, 2.5);
}

using Aligning = GraphPropertyPagesOnPageEngine;

void Choose(HWND dialog, int first, int chosen) {
    for (int i = 0; i < 4; ++i)
        SendMessage(GetDlgItem(dialog, first + i), BM_SETCHECK, i == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
}

TEST_F(Aligning, SelectedObjectsLineUpOnTheRectangleAroundThem) {
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const LPARAM kinds =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    pagewin::Handle graphs[2] = {};
    const pagewin::Rectangle places[2] = {{-3000, 2000, -1000, 0}, {500, 1000, 2500, -1500}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(set(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
        graphs[i] =
            static_cast<pagewin::Handle>(get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
        pagewin::Rectangle place = places[i];
        ASSERT_EQ(set(graphs[i], pagewin::kRectangle, reinterpret_cast<LPARAM>(&place)), pagewin::kResultOk);
    }
    const auto placeOf = [&](pagewin::Handle graph) {
        pagewin::Rectangle place;
        get(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&place));
        return place;
    };
    auto align = grafprop::Entry<grafprop::Ordinal::AlignObjects>();
    ASSERT_NE(align, nullptr);
    EXPECT_FALSE(align(window->hwnd())); // nothing selected

    pagewin::PageEngine::Instance().Selection(page) = {graphs[0], graphs[1]};
    ui.expectDialog(grafprop::kAlignDialog, [](HWND dialog) {
        Choose(dialog, grafprop::kAlignHorizontalFirst, 1); // left edges
        Choose(dialog, grafprop::kAlignVerticalFirst, 1);   // top edges
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(align(window->hwnd()));
    EXPECT_EQ(placeOf(graphs[0]).left, -3000);
    EXPECT_EQ(placeOf(graphs[0]).top, 2000);
    EXPECT_EQ(placeOf(graphs[1]).left, -3000);
    EXPECT_EQ(placeOf(graphs[1]).right, -1000);
    EXPECT_EQ(placeOf(graphs[1]).top, 2000);
    EXPECT_EQ(placeOf(graphs[1]).bottom, -500);

    // One object lines up on the page: centred across an 8500-wide page, bottom on its edge.
    set(page, pagewin::kPageWidth, 8500);
    set(page, pagewin::kPageHeight, 11000);
    pagewin::PageEngine::Instance().Selection(page) = {graphs[1]};
    ui.expectDialog(grafprop::kAlignDialog, [](HWND dialog) {
        Choose(dialog, grafprop::kAlignHorizontalFirst, 2);
        Choose(dialog, grafprop::kAlignVerticalFirst, 3);
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(align(window->hwnd()));
    EXPECT_EQ(placeOf(graphs[1]).left, -1000);
    EXPECT_EQ(placeOf(graphs[1]).right, 1000);
    EXPECT_EQ(placeOf(graphs[1]).bottom, -5500);
    EXPECT_EQ(placeOf(graphs[1]).top, -3000);

    ui.expectCancel(testing::QuestionKind::Dialog);
    EXPECT_FALSE(align(window->hwnd()));
    EXPECT_EQ(placeOf(graphs[1]).left, -1000);
}

using RegressionLines = engines_test::PageEngineSession;

TEST_F(RegressionLines, TheDialogEditsTheCurrentPlotsRegressionLineSet) {
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const LPARAM kinds =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    ASSERT_EQ(set(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
    const auto graph =
        static_cast<pagewin::Handle>(get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphCurrentPlot, 0));
    const LPARAM zeroLine = static_cast<LPARAM>(pagewin::LineSetKind::Zero);
    ASSERT_EQ(set(plot, pagewin::kPlotLineSet, zeroLine), pagewin::kResultOk);

    auto show = grafprop::Entry<grafprop::Ordinal::ShowRegressionLines>();
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show(nullptr, window->hwnd(), 3));
    ui.expectDialog(grafprop::kRegressionDialog, [](HWND dialog) {
        EXPECT_FALSE(engines_test::Checked(dialog, grafprop::kRegressionShowCheck));
        engines_test::SetCheck(dialog, grafprop::kRegressionShowCheck, true);
        engines_test::SetCheck(dialog, grafprop::kConfidenceCheck, true);
        SetText(dialog, grafprop::kRegressionOrderEdit, "2");
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(show(nullptr, window->hwnd(), 1));
    EXPECT_EQ(get(plot, pagewin::kPlotLineSet, 0), zeroLine); // the plot's choice kept

    ASSERT_EQ(set(plot, pagewin::kPlotLineSet, static_cast<LPARAM>(pagewin::LineSetKind::Regression)),
              pagewin::kResultOk);
    const auto flags = static_cast<DWORD>(get(plot, pagewin::kLineSetFlags, 0));
    EXPECT_EQ(flags & (pagewin::kLineSetShown | pagewin::kLineSetConfidence | pagewin::kLineSetPrediction),
              pagewin::kLineSetShown | pagewin::kLineSetConfidence);
    double order = 0;
    get(plot, pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&order));
    EXPECT_EQ(order, 2);

    // The dialog shows what is set; an order out of range is refused with a message.
    ui.expectDialog(grafprop::kRegressionDialog, [this](HWND dialog) {
        EXPECT_TRUE(engines_test::Checked(dialog, grafprop::kConfidenceCheck));
        EXPECT_EQ(TextOf(dialog, grafprop::kRegressionOrderEdit), "2");
        SetText(dialog, grafprop::kRegressionOrderEdit, "11");
        ui.expectMessageBox(testing::_, IDOK);
        Press(dialog, IDOK);
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(show(nullptr, window->hwnd(), 2));
    get(plot, pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&order));
    EXPECT_EQ(order, 2);
}

} // namespace
