// The computed graphs of graph jobs: the histogram of a column, and the result graphs drawn
// from columns computed out of the first column of the set (the observations' positions,
// values less their mean, standardised values, sorted values with their percentages).

#include "graph/axis_setup.h"
#include "graph/graph_job_ids.h"
#include "graph/graph_option.h"
#include "page/graph_object.h"
#include "platform/classlib/string.h"
#include "worksheet/data_block.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kHistogramBarStyle = 601;
constexpr int kCountsFormat = 14;
constexpr LONG kFullBarWidth = 1000;
constexpr LONG kNeedleBarWidth = 0;
// The styles the result graphs are drawn as.
constexpr int kStandardXYStyle = 1;
constexpr int kCategoryScatterStyle = 5;
constexpr int kPointPlotStyle = 11;
constexpr int kComputedErrors = 0;
// Result graph 2202 places the observations of each column at 1.3, 2.3, ...
constexpr double kObservationOffset = 1.3;
// The fitted line and the plain style of the percentile plot of 2205.
constexpr DWORD kPercentileDisplay = 0x13018;
constexpr DWORD kPercentileStyle = 32;
constexpr WORD kNoFurtherReferenceLines = 0;

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// The column's cells as numbers (NaN for a cell that is none), as many as the column is long.
std::vector<double> ReadNumbers(DataBlock& data, DWORD column) {
    int length = 0;
    const auto cells = ReadColumnCells(data, static_cast<int>(column), length);
    std::vector<double> numbers;
    for (int row = 0; cells && row < length; ++row) {
        const CellValue& cell = cells[static_cast<std::size_t>(row)];
        numbers.push_back(cell.GetType() == CellValue::kTagDouble && !IsMissingCell(cell) ? cell.GetDouble()
                                                                                          : kNoNumber);
    }
    return numbers;
}

// Writes the numbers down the column from row 0, NaN as the missing value.
void WriteNumbers(DataBlock& data, DWORD column, const std::vector<double>& numbers) {
    std::vector<CellValue> cells(numbers.size());
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        if (std::isnan(numbers[row]))
            cells[row].SetMissing();
        else
            cells[row].SetDouble(numbers[row]);
    }
    data.WriteCells(0, static_cast<int>(column), cells.data(), static_cast<int>(cells.size()));
}

// The mean of the numbers among the values, and how many there are.
double MeanOf(const std::vector<double>& values, int& count) {
    double sum = 0;
    count = 0;
    for (const double v : values)
        if (!std::isnan(v)) {
            sum += v;
            ++count;
        }
    return count ? sum / count : kNoNumber;
}

// Each value less the mean of the values.
std::vector<double> Centred(const std::vector<double>& values) {
    int count = 0;
    const double mean = MeanOf(values, count);
    std::vector<double> centred;
    for (const double v : values)
        centred.push_back(v - mean);
    return centred;
}

// Each value's distance from the mean in sample standard deviations; no numbers at all when
// the deviation cannot be had (fewer than two numbers, or all equal).
std::vector<double> Standardised(const std::vector<double>& values) {
    int count = 0;
    const double mean = MeanOf(values, count);
    double squares = 0;
    for (const double v : values)
        if (!std::isnan(v))
            squares += (v - mean) * (v - mean);
    const double deviation = count > 1 ? std::sqrt(squares / (count - 1)) : 0;
    std::vector<double> standardised;
    for (const double v : values)
        standardised.push_back(deviation > 0 ? (v - mean) * (1 / deviation) : kNoNumber);
    return standardised;
}

void SetAxisTitles(OGraphObject& graph, UINT x, UINT y) {
    const UINT titles[] = {x, y};
    for (LONG dimension = 1; dimension <= 2; ++dimension) {
        if (graph.SelectPlotAxis(dimension) != pagewin::kResultOk)
            continue;
        CString title;
        title.LoadString(titles[dimension - 1]);
        graph.GetAxisObject().SetName(title);
    }
}

} // namespace

OGraphObject* OGraphOption::CreateUnderStyle(OPageObject& page, int style, int twoWay) {
    const int ownStyle = GetStyle();
    const int ownTwoWay = GetTwoWayChoice();
    SetStyle(style);
    SetTwoWayChoice(twoWay);
    OGraphObject* graph = CreateForStyle(page);
    SetStyle(ownStyle);
    SetTwoWayChoice(ownTwoWay);
    return graph;
}

BOOL OGraphOption::WritesColumns() {
    const int style = GetStyle();
    return style == kHistogramStyle || (style >= kFirstResultStyle && style <= kLastResultStyle);
}

OGraphObject* OGraphOption::CreateHistogramGraph(OPageObject& page) {
    if (GetDataBlock() && GetColumnSet().Count() >= 2)
        ComputeHistogramCounts(m_nBins);
    if (GetColumnSet().Count() > 0)
        GetColumnSet().RemoveAt(0);
    UseColumnSet();
    SetDataFormat(kCountsFormat);
    // The counts are drawn as the simple vertical bars are.
    OGraphObject* graph = CreateUnderStyle(page, kHistogramBarStyle, GetTwoWayChoice());
    if (!graph)
        return nullptr;
    OPlotObject& plot = graph->AttachCurrentPlot();
    plot.SetLong(pagewin::kPlotBarWidth, kFullBarWidth);
    PlaceHistogramBins(plot, 1);
    SetAxisTitles(*graph, IDS_AXIS_BINS, IDS_AXIS_COUNT);
    return graph;
}

OGraphObject* OGraphOption::CreateResultGraph(OPageObject& page) {
    const int style = GetStyle();
    GraphJobColumnSet& set = GetColumnSet();
    DataBlock* data = GetDataBlock();
    const bool compute = data && set.Count() >= 2;
    if (style == 2202) {
        // The observations of each column after the first, placed at 1.3, 2.3, ... in the first.
        if (compute) {
            std::vector<double> positions;
            for (int i = 0; i < set.Count() - 1; ++i)
                positions.push_back(i + kObservationOffset);
            WriteNumbers(*data, set.picks.columns[0], positions);
        }
        OGraphObject* graph = CreateUnderStyle(page, kCategoryScatterStyle, kComputedErrors);
        if (!graph)
            return nullptr;
        if (GetColumnSet().Count() > 0)
            GetColumnSet().RemoveAt(0);
        UseColumnSet();
        // The columns themselves as points, a second plot of the graph.
        SetStyle(kPointPlotStyle);
        AddForStyle(page, *graph);
        SetStyle(style);
        return graph;
    }
    if (style == 2203 && compute)
        WriteNumbers(*data, set.picks.columns[1], Centred(ReadNumbers(*data, set.picks.columns[0])));
    if (style == 2204 && compute)
        WriteNumbers(*data, set.picks.columns[1], Standardised(ReadNumbers(*data, set.picks.columns[0])));
    if (style == 2205 && data)
        ComputeSortedPercentages();
    if (set.Count() > 0)
        set.RemoveAt(0);
    UseColumnSet();
    if (style == 2204)
        SetDataFormat(kCountsFormat);
    OGraphObject* graph =
        CreateUnderStyle(page, style == 2204 ? kHistogramBarStyle : kStandardXYStyle, GetTwoWayChoice());
    if (!graph)
        return nullptr;
    OPlotObject& plot = graph->AttachCurrentPlot();
    if (style == 2205) {
        plot.Set031A(kPercentileDisplay);
        plot.Set0319(1);
        plot.Set0303(kPercentileStyle);
        SetAxisTitles(*graph, IDS_AXIS_CUMULATIVE_FREQUENCY, IDS_AXIS_RESIDUAL_VALUE);
        graph->SelectPlotAxis(2);
        graph->GetAxisObject().Set0401(static_cast<LONG>(pagewin::AxisType::Linear));
        return graph;
    }
    SetUpReferenceLines(plot, kNoFurtherReferenceLines);
    if (style == 2204)
        plot.SetLong(pagewin::kPlotBarWidth, kNeedleBarWidth);
    SetAxisTitles(*graph, IDS_AXIS_OBSERVATION, IDS_AXIS_OBSERVATION);
    return graph;
}
