// The page-object wrappers on the page engine itself: a new graph built and named as graph
// creation builds one, its plot named and given columns, and an axis given its range, all
// read back from the engine.
#include "engines/page_window_stand_in.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "page/graph_object.h"
#include "page/graph_page_object.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

// The readers call the engine's GetAttribute entry directly, so the expectations compare what the
// engine holds and not what a wrapper believes it wrote.
class WrappersOnPageEngine : public engines_test::PageEngineSession {
protected:
    static std::string Text(pagewin::Handle object, UINT code) {
        // The buffer is zeroed and one byte longer than kTextBytes, so the text ends in a zero
        // even if the engine fills kTextBytes bytes, and is empty if it writes nothing.
        char buffer[pagewin::kTextBytes + 1] = {};
        pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, code, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    static double Real(pagewin::Handle object, UINT code) {
        // Stays 0 if the engine writes nothing, so a check against 0 would not tell a failed read
        // from a real one.
        double value = 0;
        pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, code, reinterpret_cast<LPARAM>(&value));
        return value;
    }
    static LPARAM Number(pagewin::Handle object, UINT code, LPARAM index = 0) {
        return pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, code, index);
    }
};

TEST_F(WrappersOnPageEngine, ANewGraphGetsNamedAxesANamedPlotColumnsAndARange) {
    OGraphPageObject pageObject(window->hwnd());
    // Allocated with new and not held on the stack, because the test deletes it itself at the end
    // and then asks the engine about its handle.
    auto* graph = new ONewGraphObject(pageObject, static_cast<int>(pagewin::GraphType::Cartesian),
                                      static_cast<int>(pagewin::PlotKind::XY), 1);
    ASSERT_TRUE(graph->IsValid());
    EXPECT_EQ(graph->GetKind(), static_cast<int>(pagewin::Kind::Graph));
    const pagewin::Handle x =
        static_cast<pagewin::Handle>(Number(graph->GetHandle(), pagewin::kGraphAxis, 0));
    const pagewin::Handle y =
        static_cast<pagewin::Handle>(Number(graph->GetHandle(), pagewin::kGraphAxis, 1));
    EXPECT_EQ(Text(x, pagewin::kAxisTitle), "X Data");
    EXPECT_EQ(Text(y, pagewin::kAxisTitle), "Y Data");
    pagewin::Rectangle place;
    // For kRectangle the index argument carries the address of the structure to fill. The returned
    // number is not checked.
    Number(graph->GetHandle(), pagewin::kRectangle, reinterpret_cast<LPARAM>(&place));
    EXPECT_EQ(place.left, -2500);
    EXPECT_EQ(place.top, 2500);

    OGraphObject* named = graph;
    OPlotObject* plot = nullptr;
    ASSERT_TRUE(GetNamedCurrentPlot(named, &plot));
    EXPECT_EQ(Text(plot->GetHandle(), pagewin::kPlotName), "Plot 1");
    EXPECT_EQ(Number(plot->GetHandle(), pagewin::kPlotNamed), 1);

    EXPECT_EQ(plot->SetDataColumns(0, 1, 2, kNoPlotColumn), pagewin::kResultOk);
    // The X, Y and Z columns are read from the sheet: the engine's name for their kind.
    OPlotDataObject& data = plot->GetDataObject();
    // Dimensions count from 1 and columns from 0, so dimensions 1, 2 and 3 must name columns 0, 1
    // and 2. Set0903 has to come before the reads, as it chooses the dimension they answer for.
    for (LONG dimension = 1; dimension <= 3; ++dimension) {
        SCOPED_TRACE(dimension);
        data.Set0903(dimension);
        EXPECT_EQ(Number(data.GetHandle(), pagewin::kDataColumnRole),
                  static_cast<LPARAM>(pagewin::DataRole::Column));
        EXPECT_EQ(Number(data.GetHandle(), pagewin::kDataColumn), dimension - 1);
    }
    // The third column may not be left out on this plot, while the fourth was left out above
    // without an error.
    EXPECT_EQ(plot->SetDataColumns(0, 1, kNoPlotColumn, kNoPlotColumn), pagewin::kErrorBadValue);

    OAxisObject& axis = graph->AttachCurrentAxis();
    ASSERT_TRUE(axis.IsValid());
    // With TRUE the axis does not end at the values asked for: 0 to 100 is stored as -18 to 120,
    // with a step of 20.
    EXPECT_EQ(axis.SetRange(0, 100, TRUE), pagewin::kResultOk);
    EXPECT_EQ(Real(axis.GetHandle(), pagewin::kAxisFrom), -18);
    EXPECT_EQ(Real(axis.GetHandle(), pagewin::kAxisTo), 120);
    EXPECT_EQ(Real(axis.GetHandle(), pagewin::kAxisStep), 20);
    // The engine refuses an end that is no finite number, and the range stays whole.
    for (const double bad :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // The bad end is tried in both places. Here the good end comes first, so writing it before
        // checking the other would show below as a start of 5 in place of -18.
        EXPECT_EQ(axis.SetRange(5, bad, FALSE), pagewin::kErrorBadValue);
        EXPECT_EQ(axis.SetRange(bad, 5, FALSE), pagewin::kErrorBadValue);
        EXPECT_EQ(Real(axis.GetHandle(), pagewin::kAxisFrom), -18);
        EXPECT_EQ(Real(axis.GetHandle(), pagewin::kAxisTo), 120);
    }

    // Copied first, because the wrapper can't be asked for its handle once it is deleted.
    const pagewin::Handle handle = graph->GetHandle();
    delete graph;
    EXPECT_EQ(pagewin::Entry<pagewin::Ordinal::GetKind>()(handle), 0); // the owned graph is gone
}

} // namespace
