// The Graph Wizard's road in the running program: three columns typed into a new notebook's
// worksheet, Graph/Create Graph, a type and a style chosen, the columns picked by clicking their
// headers in the worksheet, Finish; bad input (an empty worksheet, too few columns) and Cancel
// leave nothing behind; the graph saved and reopened.
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph_wizard_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

class GraphWizardRoad : public GraphWizardScenario {
protected:
    // A new notebook with two columns typed into its worksheet: y = 2x.
    void StartWithTwoColumns() { StartWithColumns({{"1", "2", "3"}, {"2", "4", "6"}}); }
    // The same with three columns of four rows.
    void StartWithThreeColumns() {
        StartWithColumns({{"1", "2", "3", "4"}, {"2", "4", "6", "8"}, {"1", "3", "5", "7"}});
    }
};

} // namespace

TEST_F(GraphWizardRoad, AnEmptyWorksheetIsReportedAndCancelLeavesNothing) {
    Start();
    ui.expectMessageBox("There is no data in your worksheet.", IDOK);
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_GRAPH_CREATE));
    // A second Create Graph while the wizard is open changes nothing.
    OGraphWizard* open = Wizard();
    OColumnPicker* job = GetActivePicker();
    ASSERT_TRUE(testing::runCommand(main_, ID_GRAPH_CREATE));
    testing::pump();
    EXPECT_EQ(Wizard(), open);
    EXPECT_EQ(GetActivePicker(), job);
    Press(IDCANCEL);
    ExpectNothingLeft();
}

// "Do you want to create a graph?" answered Yes on a new page opens the wizard over the
// notebook's data worksheet.
TEST_F(GraphWizardRoad, YesToCreatingAGraphOnANewPageOpensTheWizard) {
    StartWithTwoColumns();
    ui.expectMessageBox(testing::HasSubstr("create a graph"), IDYES);
    ASSERT_TRUE(testing::runCommand(main_, kNewGraphPageItemCommand));
    testing::pump();
    ASSERT_NE(FirstPage(notebook_), nullptr);
    ASSERT_NE(Wizard(), nullptr);
    EXPECT_EQ(GetActivePicker()->GetStep(), kTypeStep);
    Press(IDCANCEL);
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(Wizard(), nullptr);
}

TEST_F(GraphWizardRoad, ColumnsPickedByClickingTheirHeadersFillTheJob) {
    StartWithThreeColumns();
    OpenOnColumnStep(ID_GRAPH_CREATE);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDOK)));
    ClickHeader(0);
    EXPECT_EQ(Picks().size(), 2u);
    ClickHeader(1);
    ClickHeader(2);
    const std::vector<std::string> picks = Picks();
    ASSERT_GE(picks.size(), 3u);
    EXPECT_NE(picks[0].find("Column 1"), std::string::npos) << picks[0];
    EXPECT_NE(picks[1].find("Column 2"), std::string::npos) << picks[1];
    EXPECT_NE(picks[2].find("Column 3"), std::string::npos) << picks[2];
    EXPECT_TRUE(::IsWindowEnabled(Control(IDOK)));
    auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetColumnSet().Count(), 3);
    Press(IDCANCEL);
    ExpectNothingLeft();
}

TEST_F(GraphWizardRoad, NextWithoutAChoiceGoesOnWithTheFirstStyleAndFormat) {
    StartWithTwoColumns();
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_GRAPH_CREATE));
    auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(ChooseInList(kScatterType));
    Press(IDC_WIZARD_NEXT);
    ASSERT_EQ(job->GetStep(), kStyleStep);
    // Next pressed at once on each step: the first entry of each list stands chosen.
    HWND list = Control(IDC_WIZARD_LIST);
    EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    const auto firstStyle = static_cast<int>(::SendMessage(list, LB_GETITEMDATA, 0, 0));
    EXPECT_EQ(OGraphOption::GetTypeOfStyle(firstStyle), kScatterType);
    Press(IDC_WIZARD_NEXT);
    ASSERT_EQ(job->GetStep(), kFormatStep);
    EXPECT_EQ(job->GetStyle(), firstStyle);
    // The list shows the formats of that style, not the styles left over.
    EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    const auto firstFormat = static_cast<int>(::SendMessage(list, LB_GETITEMDATA, 0, 0));
    EXPECT_NE(firstFormat, kStartFormat);
    EXPECT_GT(GraphObjectMinimumColumns(firstFormat), 0);
    EXPECT_EQ(job->GetDataFormat(), firstFormat);
    EXPECT_TRUE(::IsWindowEnabled(Control(IDC_WIZARD_NEXT)));
    Press(IDC_WIZARD_NEXT);
    ASSERT_EQ(job->GetStep(), kColumnStep);
    EXPECT_EQ(job->GetDataFormat(), firstFormat);
    // The column step waits for its first pick, and cannot finish without it.
    EXPECT_EQ(Picks().size(), 1u);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDOK)));
    ClickHeader(0);
    ClickHeader(1);
    EXPECT_TRUE(::IsWindowEnabled(Control(IDOK)));
    Press(IDCANCEL);
    ExpectNothingLeft();
}

TEST_F(GraphWizardRoad, TooFewColumnsKeepFinishDisabled) {
    StartWithColumns({{"1", "2", "3"}});
    OpenOnColumnStep(ID_GRAPH_CREATE);
    ClickHeader(0);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDOK)));
    // Finish still pressed (Enter) only applies the page.
    Press(IDOK);
    ASSERT_NE(Wizard(), nullptr);
    Press(IDCANCEL);
    ExpectNothingLeft();
}

TEST_F(GraphWizardRoad, GraphRequestsReachTheWorksheetViewAndStartTheirJob) {
    StartWithColumns({{"1", "2"}});
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        UINT firstStep;
        BOOL addPlot;
    };
    // Without a page every style request makes a new graph; a style code starts at the
    // first step it still needs.
    const Case cases[] = {
        {"Add Plot request", OVM_GRAPHREQUEST, 0, GraphRequestParam(kGraphRequestAddPlot), kTypeStep, TRUE},
        {"create request", OVM_GRAPHREQUEST, 0, GraphRequestParam(kGraphRequestCreate), kTypeStep, FALSE},
        {"palette style", OVM_GRAPHSTYLE, kGraphStyleRequest, kManyScatterStyle, kFormatStep, FALSE},
        {"Graph Wizard button", OVM_GRAPHSTYLE, kGraphStyleRequest, kGraphWizardStyle, kTypeStep, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostActiveItemMessage(c.message, c.wParam, c.lParam);
        testing::pump();
        ASSERT_NE(Wizard(), nullptr);
        auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->GetStep(), c.firstStep);
        EXPECT_EQ(job->IsAddPlot(), c.addPlot);
        Press(IDCANCEL);
        ExpectNothingLeft();
    }
    // An add-axis request has nothing to start here; the tool bar's command opens the wizard.
    PostActiveItemMessage(OVM_GRAPHSTYLE, kAddAxisRequest, kAddAxisCode);
    testing::pump();
    EXPECT_EQ(Wizard(), nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_GRAPH_WIZARD));
    Press(IDCANCEL);
    ExpectNothingLeft();
}

// Columns dragged across, to the right or to the left (the button released in the worksheet),
// are picked from the first to the last: the first is X.
class GraphWizardDrag : public GraphWizardRoad {
protected:
    void DragAndExpectFirstToLast(int fromColumn, int fromRow, int toColumn, int toRow) {
        StartWithColumns({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
        OpenOnColumnStep(ID_GRAPH_CREATE);
        Ask(grid::kSetSelectionStart, grid::PackCell(fromColumn, fromRow));
        Ask(grid::kSetSelectionEnd, grid::PackCell(toColumn, toRow));
        ::SendMessage(view_->GetSafeHwnd(), OVM_ITEMPICK, 0, 0);
        auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
        ASSERT_NE(job, nullptr);
        const GraphJobColumnSet& set = job->GetColumnSet();
        ASSERT_EQ(set.Count(), 3);
        EXPECT_EQ(set.picks.columns[0], 0u);
        EXPECT_EQ(set.picks.columns[1], 1u);
        EXPECT_EQ(set.picks.columns[2], 2u);
        EXPECT_EQ(set.picks.firstRows[0], 0u);
        EXPECT_EQ(set.picks.lastRows[0], 2u);
        EXPECT_EQ(Picks()[0], "X: Column 1");
        EXPECT_EQ(::GetFocus(), Control(IDOK));
        Press(IDCANCEL);
        ExpectNothingLeft();
    }
};

TEST_F(GraphWizardDrag, ADragToTheRightIsPickedFromTheFirstColumn) {
    DragAndExpectFirstToLast(0, 0, 2, 2);
}

TEST_F(GraphWizardDrag, ADragToTheLeftIsPickedFromTheFirstColumnToo) {
    DragAndExpectFirstToLast(2, 2, 0, 0);
}

TEST_F(GraphWizardRoad, FinishDrawsTheGraphOnANewPageAndAddPlotAddsACurve) {
    StartWithThreeColumns();
    // No page yet: nothing to add a plot to. The Graph menu's Delete Plot stands grayed
    // without a command.
    EXPECT_FALSE(testing::commandState(main_, ID_GRAPH_ADD_PLOT).enabled);
    const std::vector<testing::MenuItemState> graphMenu = testing::openMenu(main_, "Graph");
    ASSERT_GT(graphMenu.size(), kDeletePlotMenuPosition);
    EXPECT_EQ(graphMenu[kDeletePlotMenuPosition].text, "Delete Plot");
    EXPECT_FALSE(graphMenu[kDeletePlotMenuPosition].enabled);
    EXPECT_EQ(graphMenu[kDeletePlotMenuPosition].id, 0u);
    OpenOnColumnStep(ID_GRAPH_CREATE);
    for (int column : {0, 1, 2})
        ClickHeader(column);
    Press(IDOK);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
    // A new page entry fed by the worksheet, whose window shows one graph of two curves.
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_ + 1);
    HWND pageWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(FedPageWindow(&pageWindow));
    ASSERT_NE(pageWindow, nullptr);
    EXPECT_EQ(CurvesOn(pageWindow), (std::vector<int>{2}));

    // Add Plot from the worksheet: the same graph gets a third curve (and no error: a job
    // that adds plots leaves no new graph to hand to the page).
    view_->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::commandState(main_, ID_GRAPH_ADD_PLOT).enabled);
    // One cell chosen, as the user clicked into the worksheet: the wizard takes no column from
    // it as the column step opens.
    ChooseCell(0, 0);
    OpenOnColumnStep(ID_GRAPH_ADD_PLOT);
    EXPECT_EQ(Picks().size(), 1u);
    auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->IsAddPlot());
    for (int column : {0, 2})
        ClickHeader(column);
    Press(IDOK);
    testing::pump();
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_ + 1);
    const std::vector<int> curves = CurvesOn(pageWindow);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0], 3);

    // A palette's style request takes its mode from what is selected on the page: a graph
    // takes a plot; nothing selected makes a new graph. (A plot's data selected restyle that
    // plot: graph_style_picker_road_test.cpp.)
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto pageHandle =
        static_cast<pagewin::Handle>(::SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
    const auto graph = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageGraph, 0));
    struct Case {
        pagewin::Handle selected;
        BOOL addPlot;
    };
    const Case cases[] = {{graph, TRUE}, {0, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        ::SendMessage(pageWindow, pagewin::message::kSetPageAttribute, pagewin::kPageSelection, c.selected);
        PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, kManyScatterStyle);
        testing::pump();
        auto* request = dynamic_cast<OGraphOption*>(GetActivePicker());
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->IsAddPlot(), c.addPlot);
        Press(IDCANCEL);
        testing::pump();
        EXPECT_EQ(GetActivePicker(), nullptr);
    }
}

TEST_F(GraphWizardRoad, APageTakesAGraphWhoseHandleNeedsMoreThan16Bits) {
    StartWithTwoColumns();
    // A long session has handed out more than 65,535 handles before this graph is made.
    while (pagewin::ObjectStore::NewHandle() <= 0xFFFF) {
    }
    OpenOnColumnStep(ID_GRAPH_CREATE);
    for (int column : {0, 1})
        ClickHeader(column);
    Press(IDOK);
    testing::pump();
    EXPECT_EQ(GetActivePicker(), nullptr);
    HWND pageWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(FedPageWindow(&pageWindow));
    EXPECT_EQ(CurvesOn(pageWindow), (std::vector<int>{1}));
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto pageHandle =
        static_cast<pagewin::Handle>(::SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
    EXPECT_GT(get(pageHandle, pagewin::kPageGraph, 0), 0xFFFF);
}

TEST_F(GraphWizardRoad, TheGraphIsTheSameAfterSavingAndReopeningAndStillFollowsItsCells) {
    StartWithThreeColumns();
    OpenOnColumnStep(ID_GRAPH_CREATE);
    for (int column : {0, 1, 2})
        ClickHeader(column);
    Press(IDOK);
    testing::pump();
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    const std::string name = page->GetName().GetString();
    ASSERT_NE(ViewOf(page), nullptr);
    const std::vector<int> curves = CurvesOn(ViewOf(page)->GetPageWindow());
    EXPECT_EQ(curves, (std::vector<int>{2}));
    const QImage before = Picture(page);
    ASSERT_FALSE(before.isNull());

    const std::string path = SaveAs(main_, "Road.ONB");
    typed_ = false;
    CloseNotebook(main_, notebook_);
    EXPECT_EQ(GetNotebookApp()->GetActiveNotebook(), nullptr);
    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    OPageClientItem* reopened = OpenPage(again, name);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(ViewOf(reopened), nullptr);
    EXPECT_EQ(CurvesOn(ViewOf(reopened)->GetPageWindow()), curves);
    EXPECT_TRUE(Picture(reopened) == before) << "the reopened page draws the graph as it was saved";

    // The reopened graph still draws from the worksheet: a changed cell changes the picture,
    // and typing the old value back restores it.
    UseWorksheetOf(again);
    ChooseCell(1, 1);
    typed_ = true;
    for (const char* value : {"9", "4"}) {
        for (const char* c = value; *c; ++c)
            ::SendMessage(view_->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(*c), 1);
        ::SendMessage(view_->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
        testing::pump();
        EXPECT_EQ(Picture(reopened) == before, value[0] == '4') << value;
        ChooseCell(1, 1);
    }
}

TEST_F(GraphWizardRoad, DataTheGraphCannotTakeAreToldAndLeaveNoPageBehind) {
    StartWithColumns({{"1", "2", "3"}});
    OpenOnColumnStep(ID_GRAPH_CREATE);
    // Two columns past the data: picked, but empty.
    for (int column : {3, 4})
        ClickHeader(column);
    ASSERT_TRUE(::IsWindowEnabled(Control(IDOK)));
    ui.expectMessageBox("Your dataset is empty.", IDOK);
    Press(IDOK);
    EXPECT_EQ(ui.pending(), 0u);
    // The page made for the graph went again with its entry.
    ExpectNothingLeft();
    ASSERT_NE(Worksheet(), nullptr);
    EXPECT_EQ(Worksheet()->GetFirstDependent(), nullptr);
}

TEST_F(GraphWizardRoad, TheNotebookTreeStartsTheJobOnTheWorksheetItHolds) {
    StartWithColumns({{"1", "2"}});
    ONBKBrowser* tree = nullptr;
    for (POSITION pos = notebook_->GetFirstViewPosition(); pos && !tree;)
        tree = dynamic_cast<ONBKBrowser*>(notebook_->GetNextView(pos));
    ASSERT_NE(tree, nullptr);
    tree->GetParentFrame()->ActivateFrame();
    testing::pump();
    ONotebookEntry* worksheet = notebook_->FindEntry(view_->GetItemInterface()->GetName());
    ASSERT_NE(worksheet, nullptr);
    // The notebook itself holds no worksheet directly; the worksheet's section does.
    struct Case {
        ONotebookEntry* selected;
        bool enabled;
    };
    ONotebookEntry* section = worksheet->GetOwner();
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->GetOwner(), nullptr);
    const Case cases[] = {{section->GetOwner(), false}, {section, true}, {worksheet, true}};
    for (const Case& c : cases) {
        tree->SelectEntry(c.selected);
        testing::pump();
        EXPECT_EQ(testing::commandState(main_, ID_GRAPH_CREATE).enabled, c.enabled);
        EXPECT_EQ(testing::commandState(main_, ID_GRAPH_WIZARD).enabled, c.enabled);
    }
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_GRAPH_CREATE));
    EXPECT_EQ(Wizard()->GetPickeeView(), view_);
    EXPECT_EQ(GetActivePicker()->GetStep(), kTypeStep);
    Press(IDCANCEL);
    ExpectNothingLeft();
}
