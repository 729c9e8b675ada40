// The plot and plot-data wrappers' operations that take more than one call.

#include "page/plot_objects.h"
#include "engines/pagewin/pagewin_api.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The column kinds in the LONG form that Set0915 takes, cast once here so that the table in
// WriteDataColumns can hold them directly.
constexpr LONG kRoleRowNumbers = static_cast<LONG>(pagewin::DataRole::RowNumbers);
constexpr LONG kRoleColumnNumbers = static_cast<LONG>(pagewin::DataRole::ColumnNumbers);
constexpr LONG kRoleStatistic = static_cast<LONG>(pagewin::DataRole::Statistic);
constexpr LONG kRoleColumn = static_cast<LONG>(pagewin::DataRole::Column);

// The first failing result of a run of writes.
class FirstFailure {
public:
    // Keeps the first result that is not kResultOk and ignores those after it. It does not stop a
    // run: the writes that follow a failure are still carried out.
    void operator<<(DWORD result) {
        if (m_result == pagewin::kResultOk)
            m_result = result;
    }
    DWORD result() const { return m_result; }

private:
    DWORD m_result = pagewin::kResultOk;
};

// One dimension of a data set: its column kind, column, and row count (0: not written).
struct DimensionColumns {
    LONG kind;
    WORD column;
    LONG rows;
};

} // namespace

// Both writes act on the dimension last selected with Set0903. The second column is cleared too,
// since one set earlier by Set0915And0909 would otherwise stay beside the new column.
DWORD OPlotDataObject::SetColumn(DWORD column) {
    FirstFailure result;
    result << SetWord(pagewin::kDataColumn, column);
    result << SetDword(pagewin::kDataSecondColumn, pagewin::kNoColumn);
    return result.result();
}

// Fills only the second column; the first stays as it was. SetColumn clears the second column, so
// it has to be called before this method, not after it.
DWORD OPlotDataObject::Set0915And0909(DWORD column) {
    FirstFailure result;
    result << Set0915(kRoleColumn);
    result << SetWord(pagewin::kDataSecondColumn, column);
    return result.result();
}

// The letter is written in both cases, so 0 sets the kind back to Column and also clears a letter
// set before.
DWORD OPlotDataObject::Set0917(LONG letter) {
    FirstFailure result;
    result << Set0915(letter == 0 ? kRoleColumn : kRoleStatistic);
    result << SetLong(pagewin::kDataStatistic, letter);
    return result.result();
}

// Each facet has an attachment of its own, so all of them must move with the plot. One left out
// would go on working on the plot wrapped before.
void OPlotObject::Attach(pagewin::Handle handle, pagewin::Handle page) {
    OPageObject::Attach(handle, page);
    m_data.Attach(handle, page);
    m_symbol.Attach(handle, page);
    m_fill.Attach(handle, page);
    m_line.Attach(handle, page);
    m_facet.Attach(handle, page);
}

DWORD OPlotObject::Set0301And0340(LONG kind, LONG variant) {
    FirstFailure result;
    result << SetLong(pagewin::kPlotKind, kind);
    result << SetLong(pagewin::kPlotVariant, variant);
    return result.result();
}

// The data facet is attached again whatever the write answered; a failure shows only in the
// returned result.
DWORD OPlotObject::ResetData() {
    const DWORD result = SetLong(pagewin::kPlotResetData, 0);
    m_data.Attach(GetHandle(), GetPage());
    return result;
}

DWORD OPlotObject::Clear032EAnd0312() {
    FirstFailure result;
    result << Set032E(0);
    result << Set0312(0);
    return result.result();
}

// The old selection is read first because the write replaces it. The write's own result is not
// passed on.
LPARAM OPlotObject::SetAxisIndex(LONG dimension) {
    const LPARAM previous = GetAttr(pagewin::kPlotAxisDimension, 0);
    SetLong(pagewin::kPlotAxisDimension, dimension);
    return previous;
}

// With dimension 1 selected, a call for dimension 2 selects 2, writes the link and selects 1
// again. Dimension 0 skips both selections, and a previous selection of 0 is not restored.
DWORD OPlotObject::SetAxisLinks(LONG value, LONG dimension) {
    const LPARAM previous = dimension ? SetAxisIndex(dimension) : 0;
    const DWORD result = SetLong(pagewin::kPlotAxisLink, value);
    if (previous)
        SetLong(pagewin::kPlotAxisDimension, static_cast<LONG>(previous));
    return result;
}

DWORD OPlotObject::SelectDataSet(LPARAM index) {
    // The engine refuses an index past the last data set and keeps the set it had selected;
    // the data facet reaches the selected set through the plot, as after AddDataSet.
    const DWORD result = SetAttr(pagewin::kPlotDataSetIndex, index);
    if (result == pagewin::kResultOk)
        m_data.Attach(GetHandle(), GetPage());
    return result;
}

DWORD OPlotObject::AddDataSet() {
    // The engine makes a new data set on the current plot of the page's current graph: this
    // plot is made both for the call, and the previous ones restored after it.
    const pagewin::Handle page = GetPage();
    const auto graph = static_cast<pagewin::Handle>(GetAttr(pagewin::kParent, 0));
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto create = pagewin::Entry<pagewin::Ordinal::CreateObject>();
    // Tested before any current graph or plot is changed, so this return has nothing to restore.
    if (!set || !get || !create || !graph)
        return pagewin::kErrorNoObject;
    const LPARAM pageGraph = get(page, pagewin::kPageCurrentGraph, 0);
    const LPARAM graphPlot = get(graph, pagewin::kGraphCurrentPlot, 0);
    // The current plot is read in one form and set in another: kGraphPlotNumber translates what
    // was read into the number to write back, just as it does for this plot's handle below.
    const LPARAM previousPlot = get(graph, pagewin::kGraphPlotNumber, graphPlot);
    set(page, pagewin::kPageCurrentGraph, graph);
    set(graph, pagewin::kGraphCurrentPlot, get(graph, pagewin::kGraphPlotNumber, GetHandle()));
    // The call names only the page and the kind, so the two current settings decide where the data
    // set goes. They are put back before the handle is tested, so a failed creation restores them
    // too.
    const pagewin::Handle made = create(page, static_cast<int>(pagewin::Kind::PlotData));
    set(graph, pagewin::kGraphCurrentPlot, previousPlot);
    set(page, pagewin::kPageCurrentGraph, pageGraph);
    if (!made)
        return pagewin::kErrorNoMemory;
    // Data sets are indexed from 0 and the new one is last: with three sets, index 2 is selected.
    const DWORD result = SetAttr(pagewin::kPlotDataSetIndex, GetAttr(pagewin::kPlotDataSetCount, 0) - 1);
    m_data.Attach(GetHandle(), page);
    return result;
}

DWORD OPlotObject::SetDataColumns(WORD x, WORD y, WORD first, WORD last) {
    return WriteDataColumns(x, y, first, last, true);
}

// Nothing is reset, so the columns land in whichever data set is current; SelectDataSet or
// AddDataSet chooses it beforehand.
DWORD OPlotObject::FillDataColumns(WORD x, WORD y, WORD first, WORD last) {
    return WriteDataColumns(x, y, first, last, false);
}

DWORD OPlotObject::WriteDataColumns(WORD x, WORD y, WORD first, WORD last, bool replace) {
    // Every argument is checked before anything is written, so that a refused call keeps
    // the plot's data.
    if (first == kNoPlotColumn)
        return pagewin::kErrorBadValue;
    const bool hasX = x != kNoPlotColumn;
    const bool hasY = y != kNoPlotColumn;
    const bool hasLast = last != kNoPlotColumn;
    // The range may come in either order: first 7 and last 4 give lo 4 and 4 rows, and equal ends
    // give 1. Without a last column rows is 0.
    const WORD lo = hasLast ? std::min(first, last) : first;
    const LONG rows = hasLast ? std::max(first, last) - lo + 1 : 0;

    LONG dimensions = 0;
    DimensionColumns columns[3];
    // A first column alone: X and Y become row numbers, and only the third dimension gets a row
    // count, 1.
    if (!hasX && !hasY && !hasLast) {
        dimensions = 3;
        columns[0] = {kRoleRowNumbers, x, 0};
        columns[1] = {kRoleRowNumbers, y, 0};
        columns[2] = {kRoleColumn, lo, 1};
    } else if (!hasLast) {
        // Single columns, with X, Y or both given. A missing one is written as kNoPlotColumn, and
        // no row count is written.
        dimensions = 3;
        columns[0] = {kRoleColumn, x, 0};
        columns[1] = {kRoleColumn, y, 0};
        columns[2] = {kRoleColumn, lo, 0};
    } else if (!hasX && !hasY) {
        // A range alone: X runs over row numbers and Y over column numbers, and all three
        // dimensions get the range's size as row count.
        dimensions = 4;
        columns[0] = {kRoleRowNumbers, x, rows};
        columns[1] = {kRoleColumnNumbers, y, rows};
        columns[2] = {kRoleColumn, lo, rows};
    } else if (hasX && hasY) {
        // A range with both X and Y: only the third dimension carries the row count.
        dimensions = 4;
        columns[0] = {kRoleColumn, x, 0};
        columns[1] = {kRoleColumn, y, 0};
        columns[2] = {kRoleColumn, lo, rows};
    } else {
        // A range with just one of X and Y is refused here, still ahead of the reset.
        return pagewin::kErrorBadValue;
    }

    if (replace)
        if (const DWORD reset = ResetData())
            return reset;
    // Set0903 answers the earlier selection, not a result code, so its value is kept for the end
    // and stays out of the collected results, here and in the loop.
    const LONG previous = static_cast<LONG>(m_data.Set0903(1));
    FirstFailure result;
    result << m_data.Set0905(dimensions);
    for (LONG d = 1; d <= 3; ++d) {
        const DimensionColumns& dimension = columns[d - 1];
        m_data.Set0903(d);
        result << m_data.Set0915(dimension.kind);
        result << m_data.SetColumn(dimension.column);
        if (dimension.rows)
            result << m_data.SetRowCount(dimension.rows);
    }
    // The selection is put back even when a write failed; if none was reported, dimension 1 is
    // selected.
    m_data.Set0903(previous ? previous : 1);
    return result.result();
}
