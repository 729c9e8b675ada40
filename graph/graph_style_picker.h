#pragma once
// OGraphStylePicker: a graph job built around a plot already on a page instead of a new graph.
// It changes the plot to a style chosen on a graph-style palette, drawing the columns the plot
// already shows, as one undo step of the page.

#include "engines/pagewin/attributes_api.h"
#include "graph/graph_option.h"
#include "platform/win/wintypes.h"

class OGraphStylePicker : public OGraphOption {
public:
    // The job of giving `plot`, a plot of a graph on the page the page window shows, the style.
    OGraphStylePicker(int style, pagewin::Handle plot, HWND pageWindow);

    // The style the plot has now, read from how it draws (0 when it is of no known style).
    int GetInitialStyle() const { return m_nInitialStyle; }
    // Whether the plot can take the chosen style with its own data sets.
    BOOL CanRestyle() const;
    // Gives the plot the chosen style as one named undo step of its page and redraws the page.
    // FALSE, with nothing recorded, when the plot has that style already or cannot take it.
    BOOL Restyle();

    // The style a plot draws in now: its kind and variant, its line, its regression and drop
    // lines, and one or several data sets. 0 for a plot of no known style.
    static int StyleOfPlot(pagewin::Handle plot);

private:
    pagewin::Handle m_hPlot;
    pagewin::Handle m_hGraph;
    pagewin::Handle m_hPage;
    HWND m_hPageWindow;
    int m_nInitialStyle;
};
