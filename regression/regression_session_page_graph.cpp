// The regression session's columns taken from a graph on a page: the columns the plot draws
// become the equation's variables' columns.
#include "regression/regression_session.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"

#include "platform/win/winapi.h"

namespace {

using pagewin::Handle;

// The plot the page's selection lies in, else the first plot of the graph it lies in; 0 when
// the selection is in no graph.
Handle SelectedPlot(Handle page) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto* kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!get || !kind || !page)
        return 0;
    Handle plot = 0;
    auto object = static_cast<Handle>(get(page, pagewin::kPageSelection, 0));
    while (object && kind(object) != static_cast<int>(pagewin::Kind::Graph)) {
        if (kind(object) == static_cast<int>(pagewin::Kind::Plot))
            plot = object;
        object = static_cast<Handle>(get(object, pagewin::kParent, 0));
    }
    if (!object)
        return 0;
    return plot ? plot : static_cast<Handle>(get(object, pagewin::kGraphPlot, 0));
}

} // namespace

BOOL ORegressionSession::TakePageGraph(HWND pageWindow) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    if (!get || !set || !pageWindow)
        return FALSE;
    if (m_variables.empty())
        ReadVariables();
    const Handle plot =
        SelectedPlot(static_cast<Handle>(::SendMessage(pageWindow, pagewin::message::kPage, 0, 0)));
    if (m_variables.empty() || !plot || set(plot, pagewin::kPlotDataSetIndex, 0) != pagewin::kResultOk)
        return FALSE;
    const auto data = static_cast<Handle>(get(plot, pagewin::kPlotDataSet, 0));
    if (!data || get(data, pagewin::kDataDimensions, 0) < static_cast<LPARAM>(m_variables.size()))
        return FALSE;
    // The plot's X, Y (and Z) dimensions, in the order of the variables: independent first.
    std::vector<int> columns;
    for (std::size_t dimension = 1; dimension <= m_variables.size(); ++dimension) {
        set(data, pagewin::kDataDimension, static_cast<LPARAM>(dimension));
        const LPARAM column = get(data, pagewin::kDataColumn, 0);
        if (get(data, pagewin::kDataColumnRole, 0) != static_cast<LPARAM>(pagewin::DataRole::Column) ||
            column < 0 || column == static_cast<LPARAM>(pagewin::kNoColumn))
            return FALSE;
        columns.push_back(static_cast<int>(column));
    }
    m_columns = std::move(columns);
    return TRUE;
}
