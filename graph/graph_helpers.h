#pragma once
// OGraphHelpers: what every maker of graphs shares (the graph job OGraphOption and the graph
// factory derive from it): the state a new graph is built from (its style codes, data
// format, current column set, data block, curve count and cascade counter) and the
// operations on it: binding a plot to the current column set, the plot, line, bar, legend and
// axis defaults of a new graph, its placement and font, the date, time and text axes, and
// the checks of the data behind a plot.
//
// Attribute writes go through the page-object wrappers; the style tests through the graph
// object library. Messages of the checks are shown in message boxes.

#include "graph/axis_setup.h"
#include "graph/column_roles.h"
#include "platform/win/wintypes.h"

#include <functional>
#include <vector>

class DataBlock;
class OGraphObject;
class OPageObject;
class OPlotObject;

// The picked columns of the column set being bound, in pick order, with the rows picked of
// each (three lists in step).
struct BindColumns {
    std::vector<DWORD> columns;
    std::vector<DWORD> firstRows;
    std::vector<DWORD> lastRows;
};

class OGraphHelpers {
public:
    OGraphHelpers() = default;
    virtual ~OGraphHelpers() = default;
    OGraphHelpers(const OGraphHelpers&) = delete;
    OGraphHelpers& operator=(const OGraphHelpers&) = delete;

    // --- The state, kept current by the owner.
    // The graph type and the style (the library's tests are asked of the type for the plot
    // defaults and of the style for binding and axes, as each was built to be).
    void SetGraphType(int type) { m_graphType = type; }
    int GetGraphType() const { return m_graphType; }
    void SetStyle(int style) { m_style = style; }
    int GetStyle() const { return m_style; }
    void SetDataFormat(int format) { m_dataFormat = format; }
    int GetDataFormat() const { return m_dataFormat; }
    // The alternative form (error values from columns) and the two-way choice (0 computed).
    void SetAlternativeForm(BOOL alternative) { m_alternativeForm = alternative; }
    BOOL GetAlternativeForm() const { return m_alternativeForm; }
    void SetTwoWayChoice(int choice) { m_twoWayChoice = choice; }
    int GetTwoWayChoice() const { return m_twoWayChoice; }
    // Whether new graphs get a legend ("Application"/"AutoLegends", 1 by default).
    void SetAutoLegends(int flag) { m_autoLegends = flag; }
    int GetAutoLegends() const { return m_autoLegends; }
    // The data source of the cells; null: binding still names the columns, the checks pass.
    void SetDataBlock(DataBlock* data) { m_data = data; }
    DataBlock* GetDataBlock() const { return m_data; }
    // The column set the binding, the checks and the computed columns read: set it whenever
    // another set becomes current or the current one changes.
    void SetCurrentColumns(const std::vector<DWORD>& columns, const std::vector<DWORD>& firstRows,
                           const std::vector<DWORD>& lastRows) {
        m_columns = {columns, firstRows, lastRows};
    }
    const BindColumns& GetCurrentColumns() const { return m_columns; }
    // The data sets bound to the plot being made: exactly 1 takes the single-curve defaults.
    void SetCurveCount(int count) { m_curveCount = count; }
    int GetCurveCount() const { return m_curveCount; }
    // How many graphs of the cascade are already on the page.
    void SetCascade(int count) { m_cascade = count; }
    int GetCascade() const { return m_cascade; }
    const RowRange& GetRowRange() const { return m_rowRange; }
    RowRange& GetRowRange() { return m_rowRange; }

    // --- Placement and font of a new graph.
    // Writes the graph's rectangle from the top left corner and size on the page, moved by
    // the cascade.
    void SetGraphRect(OGraphObject& graph, LONG left, LONG top, LONG width, LONG height);
    // The default place and size; the square form is as high as it is wide.
    void PlaceGraph(OGraphObject& graph);
    void PlaceSquareGraph(OGraphObject& graph);
    // The graph's default text: automatic colour, the default face, 14 points, no frame.
    void ApplyDefaultFont(OGraphObject& graph);

    // --- Plot defaults; a null plot does nothing.
    // Symbol, line colour and bar defaults, in this order.
    void ApplyPlotDefaults(OPlotObject* plot);
    // The line variant v with the default line type and its repeat.
    void SetLineVariant(OPlotObject* plot, WORD variant);
    // One symbol type for every data set.
    void SetPlainSymbolRepeat(OPlotObject* plot);
    // A solid line, the same for every data set.
    void ShowPlainLine(OPlotObject* plot);
    // Whether the plot takes the multi-curve symbol, line and bar values.
    bool TakesMultiCurveSymbols() const;
    bool TakesMultiCurveLines() const;

    // --- Binding the current column set.
    // Binds every curve of the current column set to the plot (the first curve replaces the
    // plot's data when `firstSet`, else each curve is a further data set), then the row range
    // and the empty-data check. Answers whether the plot has data to draw.
    BOOL BindPlotData(OPlotObject* plot, BOOL firstSet);
    // Binds the next curve from the cursor; whether one was bound.
    BOOL BindColumnSet(OPlotObject* plot, int& cursor, BOOL firstSet);
    // The plot's data replaced by one data set of the X and Y columns (none: left unset).
    void SetXYColumns(OPlotObject* plot, WORD x, WORD y);
    // One column of a run of columns as the third dimension of a further data set with the X
    // and Y columns (none: row numbers, column positions); `rows` is the run's length.
    void BindColumnRunMember(OPlotObject* plot, WORD x, WORD y, WORD column, LONG rows);
    // BindPlotData(plot, TRUE), then ApplyPlotDefaults: the standard bind of a new plot.
    BOOL BindPlotAndApplyDefaults(OPlotObject* plot);

    // --- The two graph makers other code calls by name; null when the page refuses. The caller
    // owns the wrapper (which owns the new graph until handed to the page).
    // The three-dimensional bar graph, placed square by its maker.
    OGraphObject* CreateSquareGraph(OPageObject& page);
    // The stacked bar graph of the bar styles 605 and 805, in the bar variant given.
    OGraphObject* CreateStandardGraph(OPageObject& page, int variant);

    // --- Legend and axes.
    void ApplyLegendSetting(OGraphObject& graph);
    // Every data axis of the plot set up (the third for 3D, contour and ternary styles), then
    // their date, time or text form.
    void ApplyAxisDefaults(OGraphObject& graph, OPlotObject& plot);
    void SetUpAxis(OGraphObject& graph, OPlotObject& plot, int dimension);
    // The plot's axis of the dimension becomes a text axis when the first data set holding
    // texts or dates holds texts, and then a date axis when it holds dates.
    void SetUpDateTimeAxis(OGraphObject& graph, OPlotObject& plot, int dimension);
    // A zero line (named "Zero") across dimension 1 or 2 when the data cross zero.
    void SetUpZeroLine(OPlotObject& plot, int dimension);

    // --- Checks of the data; each shows its message and answers FALSE when it fails.
    // "Your dataset is empty." when no data dimension of the plot has a cell to draw.
    BOOL CheckPlotHasData(OPlotObject& plot);
    // "Unusable data: the dataset contains missing values."
    BOOL CheckNoMissingValues(OPlotObject& plot);
    // XYZ triplets of the formats 7 and 27 form a regular grid (messages 479-484).
    BOOL CheckXYZGrid(const PlotColumnRoles& roles);

    // --- Computed columns of result graphs, read from and written to the data block.
    // The bin counts of the first column of the current set written to the second.
    void ComputeHistogramCounts(WORD bins);
    // The counts of the plot, which stand along the dimension by their row numbers, placed at
    // the middles of their bins in the source's units instead (after ComputeHistogramCounts;
    // nothing when the bins have no width).
    void PlaceHistogramBins(OPlotObject& plot, int dimension);
    // The first column sorted into the second and its percentage positions into the third.
    void ComputeSortedPercentages();

private:
    // Makes the next data set of the plot the one the binding writes: the plot's data replaced
    // for the first curve of a first set, else a data set appended.
    DWORD StartDataSet(OPlotObject& plot);
    // Hands the cells of the column each data set of the plot names for the dimension to
    // `visit` (with the column and the cell count; the set stays selected meanwhile) until it
    // answers true; sets without a column are passed over. Then data set 0 and dimension 1 are
    // selected again. False when cells could not be read (the walk ends there).
    using ColumnVisit = std::function<bool(DWORD column, const CellValue* cells, int length)>;
    bool VisitDataSetColumns(OPlotObject& plot, int dimension, const ColumnVisit& visit);
    // Whether a data set's column of the dimension has a cell in the plot's row range.
    bool DimensionHasData(OPlotObject& plot, int dimension);
    void ApplySymbolDefaults(OPlotObject& plot);
    void ApplyLineColourDefaults(OPlotObject& plot);
    void ApplyBarDefaults(OPlotObject& plot);

    int m_graphType = 0;
    int m_style = 0;
    int m_dataFormat = 0;
    BOOL m_alternativeForm = FALSE;
    int m_twoWayChoice = 0;
    int m_autoLegends = 1;
    DataBlock* m_data = nullptr;
    BindColumns m_columns;
    int m_curveCount = 0;
    int m_cascade = 0;
    RowRange m_rowRange;
    // Whether the next curve replaces the plot's data.
    bool m_replaceData = true;
    // The bins of the last histogram counted.
    HistogramBins m_histogramBins;
};

// Attribute 0x90B (the data rows) of an object.
DWORD SetObjectAttribute2315(OPageObject& object, LONG value);
