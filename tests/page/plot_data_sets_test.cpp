// Further data sets of a plot on the page engine: a data set added to a plot that is not the
// current one lands on that plot and leaves the page's and the graph's current objects as they
// were; columns filled into it keep the plot's other data sets.
#include "engines/page_window_stand_in.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "page/graph_object.h"
#include "page/graph_page_object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PlotDataSets : public engines_test::PageEngineSession {
protected:
    static LPARAM Get(pagewin::Handle object, UINT code, LPARAM index = 0) {
        return pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, code, index);
    }
    // The column each data set of the plot names for the dimension.
    static std::vector<LPARAM> Columns(OPlotObject& plot, LONG dimension) {
        std::vector<LPARAM> columns;
        for (LPARAM set = 0; plot.SelectDataSet(set) == pagewin::kResultOk; ++set) {
            plot.GetDataObject().Set0903(dimension);
            columns.push_back(Get(plot.GetHandle(), pagewin::kDataColumn));
        }
        return columns;
    }
};

TEST_F(PlotDataSets, ADataSetIsAddedToItsOwnPlotAndTheCurrentObjectsStay) {
    OGraphPageObject pageObject(window->hwnd());
    auto first = std::make_unique<OGraphObject>(pageObject, 1, 1, 2);
    auto second = std::make_unique<OGraphObject>(pageObject, 1, 1, 2);
    ASSERT_TRUE(first->IsValid() && second->IsValid());
    ASSERT_EQ(first->SetLong(pagewin::kGraphAddPlot, static_cast<LONG>(pagewin::PlotKind::XY)),
              pagewin::kResultOk);
    // The first graph's first plot, while its second plot and the second graph are current.
    OPlotObject plot(static_cast<pagewin::Handle>(Get(first->GetHandle(), pagewin::kGraphPlot, 0)), page);
    const LPARAM currentPlot = Get(first->GetHandle(), pagewin::kGraphCurrentPlot);
    const LPARAM currentGraph = Get(page, pagewin::kPageCurrentGraph);
    ASSERT_NE(currentPlot, static_cast<LPARAM>(plot.GetHandle()));
    ASSERT_EQ(currentGraph, static_cast<LPARAM>(second->GetHandle()));

    ASSERT_EQ(plot.SetDataColumns(0, 1, 2, kNoPlotColumn), pagewin::kResultOk);
    ASSERT_EQ(plot.AddDataSet(), pagewin::kResultOk);
    EXPECT_EQ(Get(plot.GetHandle(), pagewin::kPlotDataSetCount), 2);
    EXPECT_EQ(plot.FillDataColumns(3, 4, 5, kNoPlotColumn), pagewin::kResultOk);
    EXPECT_EQ(Columns(plot, 1), (std::vector<LPARAM>{0, 3}));
    EXPECT_EQ(Columns(plot, 3), (std::vector<LPARAM>{2, 5}));
    EXPECT_EQ(Get(first->GetHandle(), pagewin::kGraphCurrentPlot), currentPlot);
    EXPECT_EQ(Get(page, pagewin::kPageCurrentGraph), currentGraph);
    // No other plot got a data set.
    OPlotObject other(static_cast<pagewin::Handle>(currentPlot), page);
    EXPECT_EQ(Get(other.GetHandle(), pagewin::kPlotDataSetCount), 1);

    // Setting the columns replaces every data set by one.
    EXPECT_EQ(plot.SetDataColumns(6, 7, 8, kNoPlotColumn), pagewin::kResultOk);
    EXPECT_EQ(Columns(plot, 1), (std::vector<LPARAM>{6}));
}

} // namespace
