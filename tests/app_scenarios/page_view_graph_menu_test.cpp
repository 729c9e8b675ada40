// The graph page view on the page engine in the running program: the Graph menu's Select
// Graph and Delete Plot submenus as pages gain graphs and plots, choosing their entries, the
// right button's menu by what is selected, and the answers to the page window's notices with
// the undo steps they record.
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "app/main_frame.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "notebook/graph_commands.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/list_choice_dlg.h"
#include "page/page_client_item.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/winapp.h"
#include "platform/ui/popup_menu.h"
#include "platform/win/host.h"
#include "worksheet/worksheet_view_ids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

constexpr UINT kNotifyWord = 17;

// An item as a test expects it: its text, its id (0 for a pop-up or separator), and whether
// it is grayed, a pop-up or checked.
struct Item {
    std::string text;
    UINT id = 0;
    bool grayed = false;
    bool popup = false;
    bool checked = false;
    // Compares all five members, so whole menus can be checked as vectors with one EXPECT_EQ.
    bool operator==(const Item&) const = default;
};

// Lets a failed comparison print the items in readable form; a flag is named only when it is set.
std::ostream& operator<<(std::ostream& out, const Item& item) {
    return out << "{" << item.text << ", " << item.id << (item.grayed ? ", grayed" : "")
               << (item.popup ? ", popup" : "") << (item.checked ? ", checked" : "") << "}";
}

// Turns a menu into items that can be compared with a written list: enabled becomes its opposite,
// grayed, and a true separator gets the text "-". A pop-up is never taken for a separator: one
// with 11 items carries 0x0B00 in its state, which includes the separator bit 0x0800.
std::vector<Item> ItemsOf(HMENU menu) {
    std::vector<Item> items;
    // A pop-up's state carries its item count in the high byte, which may read as a separator.
    for (const testing::MenuItemState& state : testing::menuItems(menu))
        items.push_back({state.separator && !state.popup ? "-" : state.text, state.id, !state.enabled,
                         state.popup, state.checked});
    return items;
}

// Runs a program with one new graph page. Each test must call Start first; until then the page,
// view and window members are empty and Send has no window to address.
class PageViewGraphMenu : public testing::PageScenario {
protected:
    void Start() {
        // The program must run before the notebook is asked for, since the page is added to its
        // active notebook.
        app_ = std::make_unique<testing::AppSession>();
        ASSERT_TRUE(app_->started());
        main_ = app_->mainWindow();
        page_ = NewPage(main_, GetNotebookApp()->GetActiveNotebook());
        ASSERT_NE(page_, nullptr);
        view_ = ViewOf(page_);
        ASSERT_NE(view_, nullptr);
        window_ = view_->GetPageWindow();
        // Asked through Send, which uses window_, so the window has to be known by now.
        handle_ = static_cast<pagewin::Handle>(Send(pagewin::message::kPage));
    }
    void TearDown() override {
        // A test that ended before the program was made has nothing to close and no question to
        // answer.
        if (app_) {
            // The answer is queued before the reset, because closing the program with a changed
            // page asks this question. The base class cleans up only after the program is gone.
            ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
            app_.reset();
        }
        PageScenario::TearDown();
    }

    // Goes straight to the page window, past the view, so the tests can compare what the view did
    // with what the page holds.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(window_, message, wParam, lParam);
    }
    // The index counts from 0 in the order the graphs were added, while the menu counts from 1:
    // the entry "2. Graph 2" stands for Graph(1).
    pagewin::Handle Graph(LPARAM index) const {
        return static_cast<pagewin::Handle>(
            Send(pagewin::message::kGetPageAttribute, pagewin::kPageGraph, index));
    }
    pagewin::Handle CurrentGraph() const {
        return static_cast<pagewin::Handle>(
            Send(pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
    }
    // The buffer is zeroed and has one byte more than a name may take, so a name of full length
    // still ends in a zero.
    static std::string Name(pagewin::Handle object) {
        std::array<char, pagewin::kNameBytes + 1> text{};
        pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, pagewin::kName,
                                                         reinterpret_cast<LPARAM>(text.data()));
        return text.data();
    }
    std::vector<std::string> PlotNames() const {
        std::vector<std::string> names;
        // Read from the graph itself: the page window's message for it answers 0 under gcc.
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
        // Plots are asked for by rising index until the answer is handle 0, which ends the list
        // without a separate count.
        for (LPARAM i = 0;
             const auto plot = static_cast<pagewin::Handle>(get(CurrentGraph(), pagewin::kGraphPlot, i)); ++i)
            names.push_back(Name(plot));
        return names;
    }
    // The message names no graph: the plot goes to the current one, so a test must make the right
    // graph current first.
    void AddPlotToCurrentGraph() const {
        ASSERT_EQ(Send(pagewin::message::kSetGraphAttribute, pagewin::kGraphAddPlot,
                       static_cast<LPARAM>(pagewin::PlotKind::XY)),
                  static_cast<LRESULT>(pagewin::kResultOk));
    }
    // A drawn object of the kind on the page, at a place of its own.
    pagewin::Handle Drawn(pagewin::Kind kind, std::int32_t left) const {
        // The new object is made on the page behind handle_, and the caller gets its handle to
        // click, select or query it.
        const pagewin::Handle object =
            pagewin::Entry<pagewin::Ordinal::CreateObject>()(handle_, static_cast<int>(kind));
        // Each object is 1000 wide. The tests use 100 and 2000 as the left edge, so the text ends
        // at 1100 and the box starts well clear of it.
        pagewin::Rectangle place{left, 4000, left + 1000, 3000};
        pagewin::Entry<pagewin::Ordinal::SetAttribute>()(object, pagewin::kRectangle,
                                                         reinterpret_cast<LPARAM>(&place));
        return object;
    }
    // The Graph menu of the main window's menu bar, opened as the user opens it.
    HMENU GraphMenu() {
        // The menu is opened before it is read, because its entries are to be compared with the
        // page as it stands at this moment.
        testing::openMenu(main_, "Graph");
        const HMENU bar = ::GetMenu(main_->GetSafeHwnd());
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            std::array<char, 64> text{};
            ::GetMenuString(bar, static_cast<UINT>(i), text.data(), static_cast<int>(text.size()),
                            MF_BYPOSITION);
            // The menu is found by its text, ampersand included, so its position on the bar does
            // not matter.
            if (std::string(text.data()) == "&Graph")
                return ::GetSubMenu(bar, i);
        }
        // A missing menu is recorded as a failure here, and the null result lets the caller stop
        // before it reads items.
        ADD_FAILURE() << "no Graph menu";
        return nullptr;
    }
    // Gives the label of the page's latest undo step, or an empty string when the message answers
    // 0. The text is copied into the result before the local buffer goes away.
    std::string UndoLabel() const {
        std::array<char, 128> label{};
        return Send(pagewin::message::kUndoLabel, label.size(), reinterpret_cast<LPARAM>(label.data()))
                   ? label.data()
                   : "";
    }
    // Calls the view's handler directly, so a notice can be tried without a real mouse or key
    // action behind it, and hands back the handler's answer to the page window.
    LRESULT Notify(pagewin::Notification code, pagewin::Handle object = 0, LPARAM detail = 0) {
        return view_->OnPageNotify(window_, kNotifyWord, static_cast<UINT>(code), object, detail);
    }
    // The items the right button's menu showed, or none when it asked nothing.
    std::vector<ui::MenuItem> RightClick(pagewin::Handle object, UINT choice = 0) {
        // The number of questions before the click is kept, because a click that shows no menu is
        // recognised by this number staying the same.
        const std::size_t asked = ui.questions().size();
        ui.expectMenuChoice(choice);
        // The right button's release comes as a DeleteRequest notice, told from a real delete by
        // WM_RBUTTONUP in the detail.
        EXPECT_EQ(Notify(pagewin::Notification::DeleteRequest, object, WM_RBUTTONUP), 0);
        testing::pump();
        if (ui.questions().size() == asked) {
            // No menu came, so the answer queued above is still waiting; it is dropped here or the
            // next question would meet it.
            ui.reset();
            return {};
        }
        // The menu must be the last question asked; std::get throws if the last request was of
        // another kind.
        return std::get<ui::MenuRequest>(ui.questions().back().request).items;
    }

    // Owns the running program. The pointers and handles below belong to that program, are not
    // released here and are of no use once it is closed.
    std::unique_ptr<testing::AppSession> app_;
    CWnd* main_ = nullptr;
    OPageClientItem* page_ = nullptr;
    OCVDPageClientItemView* view_ = nullptr;
    HWND window_ = nullptr;
    pagewin::Handle handle_ = 0;
};

// Builds the numbered entries of a submenu. Listed("Graph", 1, 3, 3, 34010) gives "&1. Graph 1" to
// "&3. Graph 3" with ids 34011 to 34013 and the third checked. A checked value of 0 marks none,
// since the numbers start at 1.
std::vector<Item> Listed(const char* prefix, int first, int last, int checked, UINT baseId) {
    std::vector<Item> items;
    for (int n = first; n <= last; ++n)
        items.push_back({"&" + std::to_string(n) + ". " + prefix + " " + std::to_string(n), baseId + n, false,
                         false, n == checked});
    return items;
}

} // namespace

TEST_F(PageViewGraphMenu, TheSubmenusFollowThePagesGraphsAndTheCurrentGraphsPlots) {
    Start();
    struct Case {
        int graphs; // on the page after this step
        int plots;  // of the current (last) graph
        Item select;
        std::vector<Item> graphList;
        Item remove;
        std::vector<Item> plotList;
    };
    // With eleven graphs only nine are listed, and the entry after the separator carries the base
    // id itself. None is checked, because the current graph is the eleventh and not in the list.
    std::vector<Item> nineGraphs = Listed("Graph", 1, 9, 0, 34010);
    nineGraphs.push_back({"-", 0});
    nineGraphs.push_back({"More Graphs", 34010});
    std::vector<Item> ninePlots = Listed("Plot", 1, 9, 0, 34000);
    ninePlots.push_back({"-", 0});
    ninePlots.push_back({"More Plots", 34000});
    // The counts must rise from row to row, since the loop only adds. A single graph or plot
    // leaves nothing to choose, so its entry is grayed and has no submenu.
    const Case cases[] = {
        {0, 0, {"No Graphs To Select", 0, true}, {}, {"No Plots To Delete", 0, true}, {}},
        {1, 1, {"Select Graph", 0, true}, {}, {"Delete Plot", 0, true}, {}},
        {3,
         2,
         {"Select Graph", 0, false, true},
         Listed("Graph", 1, 3, 3, 34010),
         {"Delete Plot", 0, false, true},
         Listed("Plot", 1, 2, 2, 34000)},
        {11, 11, {"Select Graph", 0, false, true}, nineGraphs, {"Delete Plot", 0, false, true}, ninePlots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphs);
        // A new graph becomes the current one and starts with one plot, so the plots added next go
        // to the last graph: in the third row it gains one, in the fourth ten.
        while (Send(pagewin::message::kGetPageAttribute, pagewin::kPageGraphCount, 0) < c.graphs)
            ASSERT_TRUE(AddGraph(page_));
        while (static_cast<int>(PlotNames().size()) < c.plots)
            AddPlotToCurrentGraph();
        const HMENU graph = GraphMenu();
        ASSERT_NE(graph, nullptr);
        const std::vector<Item> items = ItemsOf(graph);
        // Guards the two positions read below: Select Graph stands at 1 and Delete Plot at 3,
        // whatever their texts are.
        ASSERT_GT(items.size(), 3u);
        EXPECT_EQ(items[1], c.select);
        EXPECT_EQ(items[3], c.remove);
        // A submenu is asked for only where a pop-up is expected; otherwise an empty list is
        // compared with an empty list.
        EXPECT_EQ(c.select.popup ? ItemsOf(::GetSubMenu(graph, 1)) : std::vector<Item>{}, c.graphList);
        EXPECT_EQ(c.remove.popup ? ItemsOf(::GetSubMenu(graph, 3)) : std::vector<Item>{}, c.plotList);
    }
    // The tenth graph and beyond are reached through More Graphs: a list of every graph with
    // the first unlisted one chosen; the graph chosen there becomes current. Cancel changes
    // nothing.
    const auto chooseInList = [this](UINT command, std::string caption, int row) {
        // The dialog opens and closes within runCommand below, so the handler may hold the caption
        // and row by reference.
        ui.expectDialog(IDD_LIST_CHOICE, [&](HWND dialog) {
            std::array<char, 64> title{};
            ::GetWindowText(dialog, title.data(), static_cast<int>(title.size()));
            EXPECT_EQ(title.data(), caption);
            const HWND list = ::GetDlgItem(dialog, IDC_LIST_CHOICE_OBJECTS);
            // Eleven rows fit both uses, as the page has eleven graphs and its last graph eleven
            // plots. Rows count from 0, so the chosen row 9 is the tenth entry, the first one the
            // submenu leaves out.
            EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 11);
            EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 9);
            // A negative row stands for leaving the dialog with Cancel.
            if (row < 0) {
                ::SendMessage(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
                return;
            }
            ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            ::SendMessage(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        });
        EXPECT_TRUE(testing::runCommand(view_, command));
    };
    // Row 4 is the fifth graph; the list and Graph() both count from 0.
    chooseInList(ID_GRAPH_SELECT_MORE, "More Graphs", 4);
    EXPECT_EQ(CurrentGraph(), Graph(4));
    chooseInList(ID_GRAPH_SELECT_MORE, "More Graphs", -1);
    EXPECT_EQ(CurrentGraph(), Graph(4));
    // The plots listed are those of the graph now current: its one plot has no list; the
    // eleventh graph's plots do.
    ASSERT_TRUE(testing::runCommand(view_, ID_GRAPH_SELECT_MORE + 9));
    // The ninth entry of the submenu is the graph with index 8.
    EXPECT_EQ(CurrentGraph(), Graph(8));
    // The eleventh graph has to be current again before More Plots is tried, since it alone has
    // more than one plot.
    chooseInList(ID_GRAPH_SELECT_MORE, "More Graphs", 10);
    ASSERT_EQ(CurrentGraph(), Graph(10));
    chooseInList(ID_GRAPH_DELETE_PLOT_MORE, "More Plots", 10);
    const std::vector<std::string> left = PlotNames();
    // Row 10 was deleted, so ten plots stay and the last of them is still the tenth.
    ASSERT_EQ(left.size(), 10u);
    EXPECT_EQ(left.back(), "Plot 10") << "the eleventh plot went";
}

TEST_F(PageViewGraphMenu, ChoosingAGraphMakesItCurrentAndDeletingAPlotCanBeUndone) {
    Start();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(AddGraph(page_));
    // The graph added last is current, so after three the index is 2. This gives the choice below
    // something to change.
    ASSERT_EQ(CurrentGraph(), Graph(2));
    ASSERT_TRUE(testing::runCommand(view_, ID_GRAPH_SELECT_MORE + 2));
    EXPECT_EQ(CurrentGraph(), Graph(1));
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection, 0),
              static_cast<LRESULT>(Graph(1)))
        << "the chosen graph is selected";
    // The check mark follows the current graph: it now stands at the second entry.
    EXPECT_EQ(ItemsOf(::GetSubMenu(GraphMenu(), 1)), Listed("Graph", 1, 3, 2, 34010));

    // Its plots: three, the second deleted through the submenu.
    AddPlotToCurrentGraph();
    AddPlotToCurrentGraph();
    // The graph began with one plot, so the two just added make three.
    ASSERT_EQ(PlotNames(), (std::vector<std::string>{"Plot 1", "Plot 2", "Plot 3"}));
    ASSERT_TRUE(testing::runCommand(view_, ID_GRAPH_DELETE_PLOT_MORE + 2));
    // The remaining plots keep their names; "Plot 3" is not renumbered when the one before it
    // goes.
    EXPECT_EQ(PlotNames(), (std::vector<std::string>{"Plot 1", "Plot 3"}));
    EXPECT_EQ(UndoLabel(), "Delete Plot");
    ASSERT_NO_FATAL_FAILURE(UndoStep(view_, "Delete Plot\tCtrl+Z"));
    // Undo puts the plot back in its old place between the others, not at the end of the list.
    EXPECT_EQ(PlotNames(), (std::vector<std::string>{"Plot 1", "Plot 2", "Plot 3"}));
    // An entry past the list changes nothing.
    ASSERT_TRUE(testing::runCommand(view_, ID_GRAPH_DELETE_PLOT_MORE + 9));
    EXPECT_EQ(PlotNames().size(), 3u);
}

TEST_F(PageViewGraphMenu, TheRightButtonShowsTheMenuOfWhatIsSelected) {
    Start();
    ASSERT_TRUE(AddGraph(page_));
    const pagewin::Handle graph = Graph(0);
    const pagewin::Handle text = Drawn(pagewin::Kind::Text, 100);
    const pagewin::Handle box = Drawn(pagewin::Kind::Fill, 2000);

    // Nothing selected and nothing under the button: no menu.
    EXPECT_TRUE(RightClick(0).empty());

    // The ids are listed from top to bottom, with 0 for a separator.
    struct Case {
        const char* what;
        pagewin::Handle clicked;
        bool selectAll;
        std::vector<UINT> ids;
    };
    const Case cases[] = {
        {"graph", graph, false, {32915, 32916, 0, 32912, 0, 32883, 32884, 32907, 0, 32908, 32909, 32910}},
        {"text", text, false, {32914, 32938, 0, 32883, 32884, 32907, 0, 32908, 32909}},
        {"box", box, false, {32915, 0, 32883, 32884, 32907, 0, 32908, 32909}},
        // Several objects take the first kind whatever they are.
        {"everything", box, true, {32915, 32916, 0, 32912, 0, 32883, 32884, 32907, 0, 32908, 32909, 32910}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection is emptied so that nothing carries over from the case before; the right
        // click itself then has to select the object.
        Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, 0);
        if (c.selectAll)
            Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelectAll, 0);
        const std::vector<ui::MenuItem> items = RightClick(c.clicked);
        std::vector<UINT> ids;
        for (const ui::MenuItem& item : items)
            ids.push_back(item.id);
        EXPECT_EQ(ids, c.ids);
        // The clicked object is selected; a selection it belongs to stays whole.
        EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelectedCount, 0),
                  c.selectAll ? 3 : 1);
    }
    // The entries show as the commands they stand for can run: the graph's Add New Plot can;
    // Fit Curve is the regression command's.
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, 0);
    std::vector<ui::MenuItem> items = RightClick(graph);
    // The twelve entries include the three separators. The check also protects the positions read
    // next.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].text, "Object Properties...");
    EXPECT_EQ(items[3].text, "Add New Plot...");
    EXPECT_FALSE(items[3].flags & win::kMenuGrayed);
    // Fit Curve is compared with the regression command instead of a fixed value, so the test
    // holds whether or not that command can run now.
    const testing::CommandState fit = testing::commandState(view_, ID_CONTEXT_FIT_CURVE);
    EXPECT_TRUE(fit.commandRowFound);
    EXPECT_EQ(fit.enabled, testing::commandState(view_, ID_STATISTICS_REGRESSION_WIZARD).enabled);

    // Hide from the graph's menu hides it; Clear from the box's menu deletes it, as a named step.
    items = RightClick(graph, ID_CONTEXT_HIDE);
    // The graph still exists and answers for its own state; it is only no longer shown.
    EXPECT_EQ(pagewin::Entry<pagewin::Ordinal::GetAttribute>()(graph, pagewin::kGraphShown, 0), 0);
    // Hiding also takes the graph out of the selection, so no hidden object stays selected.
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelectedCount, 0), 0);
    RightClick(box, ID_CONTEXT_CLEAR);
    // A handle whose object has been deleted has kind 0. That tells Clear from Hide, after which
    // the object is still there.
    EXPECT_EQ(pagewin::Entry<pagewin::Ordinal::GetKind>()(box), 0) << "the box is gone";
    EXPECT_EQ(UndoLabel(), "Clearing Page Objects");
}

TEST_F(PageViewGraphMenu, HideIsANamedStepThatUndoesAndARegressionLineHidesOnlyItself) {
    Start();
    ASSERT_TRUE(AddGraph(page_));
    const pagewin::Handle graph = Graph(0);
    const auto plot = static_cast<pagewin::Handle>(pagewin::IntegerOr(graph, pagewin::kGraphCurrentPlot, 0));
    // The regression line is switched on first, so that its missing flag at the end is the work of
    // Hide.
    ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kPlotStyle, pagewin::kStyleRegression | pagewin::kFlagSet),
              pagewin::kResultOk);
    // The regression line, hit on a plot that keeps no line set for it: the line goes, the
    // plot's symbols and line stay.
    const std::int64_t display = pagewin::IntegerOr(plot, pagewin::kPlotDisplay, 0);
    // Sets the hit part in the engine in place of a mouse click. Hide goes by two things, the
    // selected object and the part of it that was hit, so both are set before each command.
    pagewin::PageEngine::Instance().SetHitPart(plot, 0xA01);
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(plot));
    ASSERT_TRUE(testing::runCommand(view_, ID_CONTEXT_HIDE));
    EXPECT_EQ(pagewin::IntegerOr(plot, pagewin::kPlotStyle, 0) & pagewin::kStyleRegression, 0);
    EXPECT_EQ(pagewin::IntegerOr(plot, pagewin::kPlotDisplay, 0), display);
    EXPECT_EQ(UndoLabel(), "Hide");

    // Hiding the graph is a step Undo takes back.
    pagewin::PageEngine::Instance().SetHitPart(graph, 0);
    // With 0 as its hit part the graph is hidden as a whole, not one part of it.
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(graph));
    ASSERT_TRUE(testing::runCommand(view_, ID_CONTEXT_HIDE));
    // The fallback of -1 cannot be confused with 0, the value of a hidden graph.
    EXPECT_EQ(pagewin::IntegerOr(graph, pagewin::kGraphShown, -1), 0);
    EXPECT_EQ(testing::commandState(view_, ID_EDIT_UNDO).text, "Hide\tCtrl+Z");
    ASSERT_TRUE(testing::runCommand(view_, ID_EDIT_UNDO));
    // The graph is looked up again after Undo, so the check does not rest on the handle taken
    // before it.
    EXPECT_EQ(pagewin::IntegerOr(Graph(0), pagewin::kGraphShown, -1), 1);

    // A part of an axis hides only itself: its tick labels, not its title; its ticks, not its
    // labels; its title, not its line.
    const auto axis = static_cast<pagewin::Handle>(
        pagewin::Entry<pagewin::Ordinal::GetAttribute>()(Graph(0), pagewin::kGraphAxis, 0));
    ASSERT_NE(axis, 0u);
    using pagewin::AxisHit;
    using pagewin::AxisHitGroup;
    using pagewin::AxisHitPart;
    // For each part hit, the mask names the attribute that holds its flag, and hidden is the flag
    // that Hide must clear in it.
    struct AxisCase {
        const char* what;
        int part;
        UINT mask;
        DWORD hidden;
    };
    // All parts of a side are switched on together, so a flag cleared by mistake along with the
    // right one shows up.
    constexpr DWORD kSideParts = pagewin::kAxisShowsLine | pagewin::kAxisShowsTicks |
                                 pagewin::kAxisShowsLabels | pagewin::kAxisShowsTitle;
    constexpr DWORD kFarParts = pagewin::kOppositeLine | pagewin::kTicksOppositeMajor |
                                pagewin::kTicksOppositeMinor | pagewin::kOppositeLabels;
    // Some parts share a flag: major and minor ticks of the low side go together, as do both rows
    // of labels on either side. The minor ticks of the far side have a flag of their own.
    const AxisCase axisCases[] = {
        {"line", AxisHit(AxisHitGroup::Low, AxisHitPart::Line), pagewin::kAxisShow, pagewin::kAxisShowsLine},
        {"ticks", AxisHit(AxisHitGroup::Low, AxisHitPart::MajorTicks), pagewin::kAxisShow,
         pagewin::kAxisShowsTicks},
        {"minor ticks", AxisHit(AxisHitGroup::Low, AxisHitPart::MinorTicks), pagewin::kAxisShow,
         pagewin::kAxisShowsTicks},
        {"labels", AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels), pagewin::kAxisShow,
         pagewin::kAxisShowsLabels},
        {"second row of labels", AxisHit(AxisHitGroup::Low, AxisHitPart::MinorLabels), pagewin::kAxisShow,
         pagewin::kAxisShowsLabels},
        {"far-side minor ticks", AxisHit(AxisHitGroup::Opposite, AxisHitPart::MinorTicks),
         pagewin::kAxisShowTicks, pagewin::kTicksOppositeMinor},
        {"far-side line", AxisHit(AxisHitGroup::Opposite, AxisHitPart::Line), pagewin::kAxisShowTicks,
         pagewin::kOppositeLine},
        {"far-side labels", AxisHit(AxisHitGroup::Opposite, AxisHitPart::MajorLabels),
         pagewin::kAxisShowTicks, pagewin::kOppositeLabels},
        {"far-side second row of labels", AxisHit(AxisHitGroup::Opposite, AxisHitPart::MinorLabels),
         pagewin::kAxisShowTicks, pagewin::kOppositeLabels},
        {"title", pagewin::kHitAxisTitle, pagewin::kAxisShow, pagewin::kAxisShowsTitle},
    };
    for (const AxisCase& c : axisCases) {
        SCOPED_TRACE(c.what);
        const DWORD shown = c.mask == pagewin::kAxisShow ? kSideParts : kFarParts;
        // Each case begins with all parts shown again, since the case before it has hidden one.
        ASSERT_EQ(pagewin::SetInteger(axis, c.mask, shown | pagewin::kFlagSet), pagewin::kResultOk);
        pagewin::PageEngine::Instance().SetHitPart(axis, c.part);
        Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(axis));
        ASSERT_TRUE(testing::runCommand(view_, ID_CONTEXT_HIDE));
        // Only the flags switched on above are compared. For "labels" the line, the ticks and the
        // title must remain and nothing else may have gone.
        EXPECT_EQ(pagewin::IntegerOr(axis, c.mask, 0) & shown, shown & ~c.hidden);
    }

    // The legend, hit on its graph, hides alone; Undo shows it again.
    const pagewin::Handle legendGraph = Graph(0);
    // The legend is given a value other than 0 first, so that the 0 read after Hide means a
    // change.
    ASSERT_EQ(pagewin::SetInteger(legendGraph, pagewin::kGraphLegend, pagewin::kLegendAutomatic),
              pagewin::kResultOk);
    // The graph is selected just as when it was hidden whole; only the hit part limits Hide to the
    // legend.
    pagewin::PageEngine::Instance().SetHitPart(legendGraph, pagewin::kHitGraphLegend);
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(legendGraph));
    ASSERT_TRUE(testing::runCommand(view_, ID_CONTEXT_HIDE));
    EXPECT_EQ(pagewin::IntegerOr(legendGraph, pagewin::kGraphLegend, -1), 0);
    EXPECT_EQ(pagewin::IntegerOr(legendGraph, pagewin::kGraphShown, -1), 1);
    ASSERT_TRUE(testing::runCommand(view_, ID_EDIT_UNDO));
    // Any value but 0 counts as a legend that is shown.
    EXPECT_NE(pagewin::IntegerOr(Graph(0), pagewin::kGraphLegend, 0), 0);
}

TEST_F(PageViewGraphMenu, NoticesOfThePageWindowGetTheirAnswersAndUndoSteps) {
    Start();
    ASSERT_TRUE(AddGraph(page_));
    using pagewin::Notification;
    using pagewin::Tool;
    // A label that still reads "Before" means the notice recorded no step of its own.
    struct Case {
        const char* what;
        Tool tool;
        bool arrow;
        Notification code;
        LRESULT answer;
        std::string label; // the page's undo label afterwards
    };
    // A button press records a step only with a drawing tool, and the arrow differs from the line
    // by its line end alone. A key is answered with 1 only while such a tool is set. No row after
    // the drag ends it, and the checks after the loop rely on that.
    const Case cases[] = {
        {"click with the select tool records nothing", Tool::Select, false, Notification::ButtonDown, 0,
         "Before"},
        {"line", Tool::Line, false, Notification::ButtonDown, 0, "Drawing Line"},
        {"arrow", Tool::Line, true, Notification::ButtonDown, 0, "Drawing Arrow"},
        {"box", Tool::Box, false, Notification::ButtonDown, 0, "Drawing Box"},
        {"ellipse", Tool::Ellipse, false, Notification::ButtonDown, 0, "Drawing Ellipse"},
        {"text", Tool::Text, false, Notification::ButtonDown, 0, "Text Editing"},
        {"drag", Tool::Select, false, Notification::DragStart, 0, "Drag/Resize Object(s)"},
        {"key with the select tool", Tool::Select, false, Notification::KeyAction, 0, "Before"},
        {"key while drawing", Tool::Box, false, Notification::KeyAction, 1, "Before"},
        {"release", Tool::Box, false, Notification::ButtonUp, 0, "Before"},
        {"move", Tool::Box, false, Notification::MouseMove, 0, "Before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A named step stands before each notice.
        Send(pagewin::message::kRecordUndo, 0, reinterpret_cast<LPARAM>("Before"));
        // The tool and the line end are set before the notice, because the answer and the label
        // depend on them. The line end is set in each round, so the arrow does not carry over to
        // later rows.
        Send(pagewin::message::kSetTool, static_cast<WPARAM>(c.tool));
        Send(pagewin::message::kSetLineToolEnd, pagewin::kLineEnd,
             static_cast<LPARAM>(c.arrow ? pagewin::LineEnd::Arrow : pagewin::LineEnd::Plain));
        EXPECT_EQ(Notify(c.code, Graph(0)), c.answer);
        EXPECT_EQ(UndoLabel(), c.label);
        // The select tool is put back so that the right clicks after the loop do not meet a
        // drawing tool.
        Send(pagewin::message::kSetTool, static_cast<WPARAM>(Tool::Select));
    }
    // While objects are dragged the right button shows no menu; the drag's end lets it again.
    ASSERT_TRUE(view_->IsDragging());
    // The graph is selected, so the missing menu can only come from the drag and not from an empty
    // selection.
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(Graph(0)));
    EXPECT_TRUE(RightClick(Graph(0)).empty());
    EXPECT_EQ(Notify(Notification::DragEnd), 0);
    EXPECT_FALSE(view_->IsDragging());
    // The same click on the same graph now brings the graph's full menu of twelve entries.
    EXPECT_EQ(RightClick(Graph(0)).size(), 12u);
}

TEST_F(PageViewGraphMenu, AnUpdateShowsItsProgressAndEscapeCancelsIt) {
    Start();
    ASSERT_TRUE(AddGraph(page_));
    auto* frame = dynamic_cast<OMainFrame*>(main_);
    ASSERT_NE(frame, nullptr);
    using pagewin::Notification;

    EXPECT_EQ(Notify(Notification::UpdateStart), 0);
    ASSERT_TRUE(view_->IsUpdating());
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "Updating page... Click or press Esc to cancel.");

    // Typing goes nowhere while the page updates; a posted request stays queued; Escape stops.
    QWidget* widget = win::WindowWidget(window_);
    // Key events go to the window's widget when it has one, else to the application object, so
    // there is a target in either case.
    QObject* target = widget ? static_cast<QObject*>(widget) : QCoreApplication::instance();
    constexpr UINT kLater = WM_USER + 777;
    ::PostMessage(view_->GetSafeHwnd(), kLater, 0, 0);
    // postEvent only queues the key and takes over the event, so it is not deleted here. It is
    // still waiting when the progress notice below is handled.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    // The waiting letter does not stop the update: 0 lets it go on, while Escape below makes the
    // same notice answer 1.
    EXPECT_EQ(Notify(Notification::UpdateProgress), 0);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(Notify(Notification::UpdateProgress), 1);
    MSG later;
    // The filter admits only this one message number, so finding it shows that handling the keys
    // left other queued messages in place.
    EXPECT_TRUE(::PeekMessage(&later, view_->GetSafeHwnd(), kLater, kLater, PM_REMOVE)) << "not dropped";

    // The end tells what went wrong, with the help key.
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageStatus, pagewin::kStatusFewPoints | 1),
              static_cast<LRESULT>(pagewin::kResultOk));
    // The status set on the page just above decides the text that this notice puts in the status
    // bar's first pane.
    EXPECT_EQ(Notify(Notification::UpdateEnd), 0);
    EXPECT_FALSE(view_->IsUpdating());
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0),
              "Too few points to compute regression. Press F1 for Help.");
    // Progress outside an update takes nothing.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The Escape is queued as before, but with the update ended the answer is 0.
    EXPECT_EQ(Notify(Notification::UpdateProgress), 0);
}

TEST_F(PageViewGraphMenu, DoubleClicksAndPropertyCommandsOpenTheDialogOfWhatIsSelected) {
    Start();
    ASSERT_TRUE(AddGraph(page_));
    const pagewin::Handle graph = Graph(0);
    const pagewin::Handle text = Drawn(pagewin::Kind::Text, 100);
    const pagewin::Handle box = Drawn(pagewin::Kind::Fill, 2000);

    // What the commands offer for each selection.
    struct State {
        pagewin::Handle selected;
        bool text, size, graphPages;
    };
    // With nothing selected there is no text to format and no size to set. The box has a size but
    // no text. Graph Properties is offered in all three states, even when no graph is selected.
    for (const State& s :
         {State{0, false, false, true}, State{text, true, true, true}, State{box, false, true, true}}) {
        SCOPED_TRACE(s.selected);
        Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(s.selected));
        EXPECT_EQ(testing::commandState(view_, ID_FORMAT_TEXT).enabled, s.text);
        EXPECT_EQ(testing::commandState(view_, ID_FORMAT_SIZE).enabled, s.size);
        EXPECT_EQ(testing::commandState(view_, ID_GRAPH_PROPERTIES).enabled, s.graphPages);
    }

    // Each way in opens its dialog, with the step named before it; OK writes what was typed.
    struct Case {
        const char* what;
        pagewin::Handle object;
        UINT command; // 0: a double-click on the object
        UINT dialog;
        int edit; // 0: nothing typed
        const char* typed;
        UINT textCode;
        const char* label;
    };
    // The graph and the text are each opened twice with a different typed word, so the second
    // check cannot pass on what the first one wrote. The box rows type nothing and check only the
    // dialog and the label.
    const Case cases[] = {
        {"double-clicked graph", graph, 0, 3540, 3600, "Renamed", pagewin::kGraphName, "Graph Properties"},
        {"double-clicked text", text, 0, 3701, 3711, "Typed", pagewin::kTextString, "Text Editing"},
        {"double-clicked box", box, 0, 3602, 0, nullptr, 0, "Object Properties"},
        {"Graph Properties", graph, ID_GRAPH_PROPERTIES, 3540, 3600, "Again", pagewin::kGraphName,
         "Graph Properties"},
        {"Text Properties", text, ID_FORMAT_TEXT, 3701, 3711, "Retyped", pagewin::kTextString,
         "Text Editing"},
        {"Size and Position", box, ID_FORMAT_SIZE, 3603, 0, nullptr, 0, "Object Properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A step with another name goes first, so the label checked below must come from this way
        // in.
        Send(pagewin::message::kRecordUndo, 0, reinterpret_cast<LPARAM>("Before"));
        Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(c.object));
        ui.expectDialog(c.dialog, [&](HWND dialog) {
            // The edit lies on the dialog, or on the shown page of a property sheet.
            HWND edit = c.edit ? ::GetDlgItem(dialog, c.edit) : nullptr;
            // The dialog's children are searched one by one until a page holds the edit. The loop
            // does not run when the edit was found directly or none is wanted.
            for (HWND page = ::GetWindow(dialog, GW_CHILD); c.edit && !edit && page;
                 page = ::GetWindow(page, GW_HWNDNEXT))
                edit = ::GetDlgItem(page, c.edit);
            if (c.edit)
                ::SetWindowText(edit, c.typed);
            ::SendMessage(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        });
        if (c.command)
            EXPECT_TRUE(testing::runCommand(view_, c.command));
        else
            EXPECT_EQ(Notify(pagewin::Notification::DoubleClick, c.object), 0);
        // An answer still waiting would mean that the expected dialog never came up.
        EXPECT_EQ(ui.pending(), 0u) << "the dialog opened";
        EXPECT_EQ(UndoLabel(), c.label);
        if (c.edit) {
            // Read back from the object itself, to show that OK stored the text. The zeroed buffer
            // with its spare byte keeps the text terminated.
            std::array<char, pagewin::kTextBytes + 1> written{};
            pagewin::Entry<pagewin::Ordinal::GetAttribute>()(c.object, c.textCode,
                                                             reinterpret_cast<LPARAM>(written.data()));
            EXPECT_STREQ(written.data(), c.typed);
        }
    }
}
