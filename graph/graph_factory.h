#pragma once
// CGraphFactory: graphs and plots built from lists of worksheet columns without a wizard. The
// caller (the regression results) gives the data source, one or more column sets (column
// numbers with their first and last rows), a data format and a graph type, and then either
// creates a new graph on a page with a plot per column set, or adds the plots to a graph
// already on a page. A factory serves one request and is deleted after it.
//
//     CGraphFactory factory;
//     factory.SetTarget(&data);
//     factory.SetColumns(columns, firstRows, lastRows);
//     factory.SetDataFormat(3);
//     factory.SetGraphType(201);
//     OGraphObject* graph = factory.CreateGraphOnPage(page);

#include "graph/graph_creation.h"
#include "graph/graph_helpers.h"
#include "page/graph_object.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <vector>

class DataBlock;
class OPageObject;

class CGraphFactory : public OGraphHelpers {
public:
    CGraphFactory();
    ~CGraphFactory() override;

    // Wraps the page the page window shows, in place of any page wrapper held.
    void SetPage(HWND pageWindow);
    // Wraps an existing graph of that page, in place of any graph wrapper held.
    void SetGraph(pagewin::Handle graph);
    // The data source the columns belong to; answers the previous one.
    DataBlock* SetTarget(DataBlock* target);
    // Appends one column set: copies of the column numbers and their first and last rows.
    void SetColumns(const std::vector<DWORD>& columns, const std::vector<DWORD>& firstRows,
                    const std::vector<DWORD>& lastRows);
    // The graph type, also the style the plot defaults and the checks ask about.
    void SetGraphType(int type);

    // Adds the plots of every column set to the graph of SetGraph on the page of SetPage:
    // 0, or the status of the first plot the page engine refused.
    DWORD AddPlotsToCurrentGraph();
    // A new graph on the page with a plot per column set; the caller owns the wrapper. Null
    // when the graph type makes no new graph or the data were refused (the user has been
    // told why and the page is as it was).
    OGraphObject* CreateGraphOnPage(OPageObject& page);

    // Makes column set `index` current; FALSE when there is no such set.
    BOOL SelectColumnSet(int index);
    int GetColumnSetCount() const { return static_cast<int>(m_columns.size()); }
    // Whether the columns of the list from the cursor on are enough for one set of the format.
    static BOOL HasEnoughColumns(const std::vector<DWORD>& columns, int format, int cursor);
    // Names the graph's current plot "Plot n" and hands it out. An empty graph wrapper is
    // deleted and set to null, the plot to null, and the answer is FALSE.
    static BOOL NameCurrentPlot(OGraphObject*& graph, OPlotObject*& plot);
    // Adds a plot of the kind and sub-kind to the graph, made current and named; 0, or the
    // page engine's status. Paired, 3D and mesh plots take their kind before they are cleared
    // for restyling, XY and category plots after.
    static DWORD AddPlotOfKind(OGraphObject& graph, int kind, int subKind,
                               PlotKindOrder order = PlotKindOrder::ClearFirst);
    // Every text of the graph gets the automatic colour and the default face.
    static void ApplyDefaultFontToTexts(OGraphObject& graph);
    // Fills the role record with the next curve of the current column set by the data format.
    bool AssignColumnRoles(int& cursor, PlotColumnRoles& roles);

private:
    // The builders of a new graph by graph type; null when the type makes none.
    OGraphObject* BuildGraph(OPageObject& page);
    // A further plot by graph type; 0 on success (also for a type that adds nothing).
    DWORD BuildPlot(OGraphObject& graph);
    // The plot-adding pass over the current column set and those after it.
    DWORD AddPlots(OGraphObject& graph);
    // The two-dimensional graphs and plots: XY, paired (symbols at two thirds of their size)
    // and category (paired, with statistic letters; the picked columns checked first).
    struct CartesianForm {
        int subKind;
        bool paired;
        bool category;
    };
    OGraphObject* BuildCartesianGraph(OPageObject& page, const CartesianForm& form);
    DWORD BuildCartesianPlot(OGraphObject& graph, const CartesianForm& form);
    // Binds the plot with the settings of the form; FALSE when it has no data.
    BOOL StyleCartesianPlot(OPlotObject& plot, const CartesianForm& form);
    // The 3D mesh graph and plot, and the 3D points plot.
    OGraphObject* BuildThreeDGraph(OPageObject& page);
    DWORD BuildThreeDPlot(OGraphObject& graph);
    DWORD BuildMeshPlot(OGraphObject& graph);
    // Takes a plot that is not kept out of the graph; the refusal to report.
    static DWORD DropPlot(OGraphObject& graph, OPlotObject& plot);
    // Binds the current column set to the plot and applies the plot defaults; FALSE when the
    // plot has no data to draw (the user has been told).
    BOOL BindAndApplyDefaults(OPlotObject& plot);
    // The line defaults of the line types (201, 202, 405, 406, 415, 416) on the current plot.
    void ApplyLineTypeDefaults(OGraphObject& graph);
    // Whether the picked columns suit a category graph of the graph type.
    BOOL CategoryCheck();
    // The grid check of the current column set's XYZ triplets.
    BOOL GridCheck();
    // The place, font and axis defaults of a new graph.
    void FinishGraph(OGraphObject& graph, OPlotObject& plot, bool square);

    std::vector<BindColumns> m_columns;
    int m_current = -1;
    int m_letterIndex = 5;
    std::unique_ptr<OPageObject> m_page;
    std::unique_ptr<OGraphObject> m_graph;
};
