// The graph wrappers: creation, the current plot and axis, and the named data axes.

#include "page/graph_object.h"

#include "page/page_object_ids.h"
#include "platform/classlib/globals.h"
#include "platform/win/resources.h"
#include "util/error_report.h"

#include <cstdio>

namespace {

constexpr char kSource[] = "OPGCOMMN";
// Indexed by dimension less one, so it needs as many entries as the largest named dimension.
constexpr UINT kAxisNames[] = {IDS_AXIS_X_DATA, IDS_AXIS_Y_DATA, IDS_AXIS_Z_DATA};
constexpr LPARAM kLargestNamedDimensions = 3;
constexpr LPARAM kSmallestNamedDimensions = 2;
// The new graph's place: a square at the page's centre, in thousandths of an inch.
constexpr pagewin::Rectangle kNewGraphRectangle{-2500, 2500, 2500, -2500};
constexpr std::size_t kNameBytes = 128;

} // namespace

OGraphObject::OGraphObject(OPageObject& page, int kindLow, int kindHigh, int plotType) {
    // The graph type goes in the low word and the plot kind in the high word: 2 and 3 give
    // 0x00030002. The mask keeps a negative type from spilling into the plot kind.
    const DWORD kinds = (static_cast<DWORD>(kindHigh) << 16) + (static_cast<DWORD>(kindLow) & 0xFFFF);
    if (page.SetDword(pagewin::kPageCreateGraph, kinds) != pagewin::kResultOk)
        return;
    // The creating call answers only with a result code, so the new graph's handle is read back as
    // the page's current object.
    const auto graph =
        static_cast<pagewin::Handle>(page.GetAttr(pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    // The whole handle: a handle cut to 16 bits would name another object.
    page.SetDword(pagewin::kPageCurrentGraph, graph);
    Attach(graph, page.GetPage());
    SetOwns(TRUE);
    SetLong(pagewin::kPlotVariant, plotType);
    // Both members start on the graph's own handle; AttachCurrentPlot and AttachCurrentAxis later
    // move them to the plot and axis then current.
    m_plot.Attach(graph, GetPage());
    m_axis.Attach(graph, GetPage());
    m_plot.Reset0307();
}

OGraphObject::OGraphObject(pagewin::Handle handle, pagewin::Handle page) {
    Attach(handle, page);
    AttachCurrentAxis();
}

DWORD OGraphObject::SelectPlot(DWORD index) {
    const DWORD result = SetWord(pagewin::kGraphCurrentPlot, index);
    // A refused index leaves the plot member on the plot it had.
    if (result == pagewin::kResultOk)
        AttachCurrentPlot();
    return result;
}

DWORD OGraphObject::SelectAxis(pagewin::Handle axis) {
    const DWORD result = SetDword(pagewin::kGraphCurrentAxis, axis);
    m_axis.Attach(axis, GetPage());
    AttachCurrentPlot();
    return result;
}

OPlotObject& OGraphObject::AttachCurrentPlot() {
    m_plot.Attach(static_cast<pagewin::Handle>(GetAttr(pagewin::kGraphCurrentPlot, 0)), GetPage());
    return m_plot;
}

OAxisObject& OGraphObject::AttachCurrentAxis() {
    // The plot comes first, because the axis is asked of the plot member and would otherwise be
    // that of an earlier plot.
    AttachCurrentPlot();
    m_axis.Attach(m_plot.GetAxis(), GetPage());
    return m_axis;
}

DWORD OGraphObject::SelectPlotAxis(LONG dimension) {
    AttachCurrentPlot();
    // The dimension must be set before GetAxis, which answers for the plot's selected dimension.
    m_plot.SetAxisIndex(dimension);
    return SelectAxis(m_plot.GetAxis());
}

ONewGraphObject::ONewGraphObject(OPageObject& page, int kindLow, int kindHigh, int plotType)
    : OGraphObject(page, kindLow, kindHigh, plotType) {
    if (!IsValid())
        return;
    Set0207(0);
    pagewin::Rectangle place = kNewGraphRectangle;
    Set000B(reinterpret_cast<LPARAM>(&place));
    // Only graphs of two or three dimensions get axis names; others stay as created and placed.
    const LPARAM dimensions = GetAttr(pagewin::kGraphDimensions, 0);
    if (dimensions < kSmallestNamedDimensions || dimensions > kLargestNamedDimensions)
        return;
    // Dimensions count from 1: the third takes kAxisNames[2], the Z name. A failure on any of them
    // destroys the graph, including axes already named.
    for (LONG d = 1; d <= dimensions; ++d) {
        if (SelectPlotAxis(d) != pagewin::kResultOk) {
            ErrorReport report(kErrorInternal, kSource, __LINE__);
            Destroy();
            return;
        }
        char name[kNameBytes] = {};
        ::LoadString(AfxGetResourceHandle(), kAxisNames[d - 1], name, sizeof name);
        if (AttachCurrentAxis().SetName(name) != pagewin::kResultOk) {
            ErrorReport report(kErrorMemory, kSource, __LINE__);
            Destroy();
            return;
        }
    }
}

// May delete the caller's wrapper, so the graph must come from new. The plot handed out is a
// member of the graph wrapper and lives no longer than it; it is null whenever the answer is
// FALSE.
BOOL GetNamedCurrentPlot(OGraphObject*& graph, OPlotObject** plot) {
    if (plot)
        *plot = nullptr;
    if (!graph)
        return FALSE;
    if (!graph->IsValid()) {
        delete graph;
        graph = nullptr;
        return FALSE;
    }
    OPlotObject& current = graph->AttachCurrentPlot();
    if (plot)
        *plot = &current;
    current.Set0319(1);
    const LPARAM number = graph->GetAttr(pagewin::kGraphPlotNumber, current.GetHandle());
    char format[kNameBytes] = {};
    ::LoadString(AfxGetResourceHandle(), IDS_PLOT_NAME, format, sizeof format);
    char name[kNameBytes] = {};
    // The plot number counts from 0, so number 0 is shown as 1. The loaded string is the format
    // and must take exactly one int.
    std::snprintf(name, sizeof name, format, static_cast<int>(number + 1));
    current.SetText(pagewin::kPlotName, name);
    return TRUE;
}
