// A graph page's plots in the running program: a graph drawn from worksheet columns, a plot
// added from the page's Graph menu through the Graph Wizard, a plot deleted through the
// Delete Plot submenu, and Undo bringing it back.
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph_wizard_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

class PagePlotRoad : public ScatterPageScenario {
protected:
    // The plots' names of the page's current graph.
    std::vector<std::string> Plots() const {
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
        const auto graph = static_cast<pagewin::Handle>(
            ::SendMessage(pageWindow_, pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
        std::vector<std::string> names;
        for (LPARAM i = 0; const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, i));
             ++i) {
            char name[pagewin::kNameBytes + 1] = {};
            get(plot, pagewin::kPlotName, reinterpret_cast<LPARAM>(name));
            names.emplace_back(name);
        }
        return names;
    }
};

} // namespace

TEST_F(PagePlotRoad, APlotAddedFromThePageIsDeletedThroughItsSubmenuAndComesBackWithUndo) {
    StartWithColumns({{"1", "2", "3", "4"}, {"2", "4", "6", "8"}, {"1", "3", "5", "7"}});
    OPageClientItem* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeScatterPage(&page));
    ActivatePage();
    ASSERT_EQ(Plots().size(), 1u);

    // Create Graph from the page opens the wizard on the data for a new graph.
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_GRAPH_CREATE));
    EXPECT_FALSE(dynamic_cast<OGraphOption*>(GetActivePicker())->IsAddPlot());
    Press(IDCANCEL);
    testing::pump();
    ASSERT_EQ(GetActivePicker(), nullptr);

    // Add Plot from the page: the wizard over the worksheet adds a plot to the page's graph.
    ASSERT_NO_FATAL_FAILURE(AddPlotOfColumns({0, 2}));
    const std::vector<std::string> plots = Plots();
    ASSERT_EQ(plots.size(), 2u);
    const std::vector<int> curves = CurvesOn(pageWindow_);

    // The page's Graph menu lists both plots; the first is deleted through it.
    ActivatePage();
    const std::vector<testing::MenuItemState> graphMenu = testing::openMenu(main_, "Graph");
    ASSERT_GT(graphMenu.size(), 3u);
    EXPECT_EQ(graphMenu[3].text, "Delete Plot");
    EXPECT_TRUE(graphMenu[3].popup);
    ASSERT_TRUE(testing::runCommand(main_, ID_GRAPH_DELETE_PLOT_MORE + 1));
    EXPECT_EQ(Plots(), (std::vector<std::string>{plots[1]}));
    ASSERT_EQ(CurvesOn(pageWindow_).size(), 1u);
    EXPECT_LT(CurvesOn(pageWindow_)[0], curves[0]);

    // Undo names the step and brings the plot back, drawn from its columns again.
    ASSERT_NO_FATAL_FAILURE(UndoStep(main_, "Delete Plot\tCtrl+Z"));
    EXPECT_EQ(Plots(), plots);
    EXPECT_EQ(CurvesOn(pageWindow_), curves);
}
