#pragma once
// The wrappers of a graph: OGraphObject, with wrappers of its current axis and current plot,
// and the new graphs the graph creation makes (ONewGraphObject, OWizardGraphObject), whose
// data axes are named. GetNamedCurrentPlot gives a graph's current plot its default name.

#include "page/axis_object.h"
#include "page/plot_objects.h"

class OGraphObject : public OPageObject {
public:
    // Makes a graph of the engine graph type (kindLow) with a first plot of the plot kind
    // (kindHigh) and variant (plotType) on the page the page wrapper holds, makes it the
    // page's current graph and owns it. The wrapper stays empty when the page refuses.
    OGraphObject(OPageObject& page, int kindLow, int kindHigh, int plotType);
    // Wraps an existing graph (without owning it) and its current plot and axis.
    OGraphObject(pagewin::Handle handle, pagewin::Handle page);

    DWORD Set0207(LONG value) { return SetLong(pagewin::kGraphBuilt, value); }
    DWORD SetName(const char* text) { return SetText(pagewin::kGraphName, text); }
    // Makes plot index (0-based, 16 bits) current and, on success, attaches the plot member to it.
    DWORD SelectPlot(DWORD index);
    // Makes the axis current and attaches the axis member to it and the plot member to the
    // current plot.
    DWORD SelectAxis(pagewin::Handle axis);
    OPlotObject& AttachCurrentPlot();
    // The axis of the current plot's selected dimension.
    OAxisObject& AttachCurrentAxis();
    // Makes the axis of the current plot's dimension current.
    DWORD SelectPlotAxis(LONG dimension);

    OAxisObject& GetAxisObject() { return m_axis; }
    OPlotObject& GetPlotObject() { return m_plot; }

private:
    OAxisObject m_axis;
    OPlotObject m_plot;
};

class ONewGraphObject : public OGraphObject {
public:
    // A new graph as OGraphObject makes it, placed at the page's centre, whose data axes are
    // named "X Data", "Y Data" and (in three dimensions) "Z Data". A failure to name them is
    // reported and deletes the graph.
    ONewGraphObject(OPageObject& page, int kindLow, int kindHigh, int plotType);
};

class OWizardGraphObject : public ONewGraphObject {
public:
    using ONewGraphObject::ONewGraphObject;
};

// Gives the graph's current plot its default name "Plot n" (n its number on the graph) and
// hands it out through plot. An invalid graph wrapper is deleted and graph set to null; the
// answer is then FALSE.
BOOL GetNamedCurrentPlot(OGraphObject*& graph, OPlotObject** plot);
