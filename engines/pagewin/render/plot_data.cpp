/*
 * Reads a graph's plots from the object store and the sheet into values to draw. ReadGraphPlots
 * calls ReadPlot for each visible plot, which walks its data sets: one with a statistic becomes a
 * single point through ReadStatistics, while others take rows from columns or generated positions
 * and may then be placed at the set's number. A set's values and errors stay aligned row by row.
 * Number columns are borrowed where they reach far enough, so their storage must outlive the
 * result unchanged.
 */
#include "engines/pagewin/render/plot_data.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/model/graph_queries.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagewin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returns -1 for no column, so callers test for zero or more before asking the sheet.
int ColumnOf(const ObjectStore& store, Handle set, unsigned dimension) {
    const std::uint32_t column = store.IntegerOf(set, kDataColumnOf + dimension);
    return column == kNoColumn ? -1 : static_cast<int>(column);
}

// The second column of a dimension read from the sheet (its error extents), or -1.
int SecondColumnOf(const ObjectStore& store, Handle set, unsigned dimension) {
    if (store.SignedOf(set, kDataRoleOf + dimension) != static_cast<int>(DataRole::Column))
        return -1;
    const std::uint32_t column = store.IntegerOf(set, kDataSecondColumnOf + dimension);
    return column == kNoColumn ? -1 : static_cast<int>(column);
}

} // namespace

ColumnValues ColumnValues::Rows(const std::vector<double>& column, std::size_t first, std::size_t count) {
    ColumnValues values;
    // Rows wholly inside the column are pointed at, not copied. Checking first before subtracting
    // keeps the unsigned difference from wrapping. With 5 cells and first 2, a count of 3 is
    // borrowed, while a count of 4 is copied and ends in one NaN.
    if (first <= column.size() && count <= column.size() - first) {
        values.read_ = column.data() + first;
        values.size_ = count;
        return values;
    }
    std::vector<double>& own = values.own_;
    own.assign(count, kNaN);
    // The count is larger than what remains after first here, so the copy fits and the rest stays
    // NaN.
    if (first < column.size())
        std::copy(column.begin() + static_cast<std::ptrdiff_t>(first), column.end(), own.begin());
    return values;
}

// Returns the extent and hands back the mean, both over finite values only. The values 2, 4 and 6
// have mean 4, a standard deviation of 2 and a standard error of about 1.155.
double ColumnStatistic(std::span<const double> values, char letter, double& mean) {
    double sum = 0;
    std::size_t n = 0;
    for (const double v : values)
        if (std::isfinite(v)) {
            sum += v;
            ++n;
        }
    mean = n ? sum / static_cast<double>(n) : kNaN;
    // One value has a mean but no spread, and n - 1 would be zero below; the mean is already set,
    // so the point can still be placed.
    if (n < 2)
        return kNaN;
    double squares = 0;
    for (const double v : values)
        if (std::isfinite(v))
            squares += (v - mean) * (v - mean);
    const double sd = std::sqrt(squares / static_cast<double>(n - 1));
    const double se = sd / std::sqrt(static_cast<double>(n));
    const boost::math::students_t t(static_cast<double>(n - 1));
    switch (letter) {
    case kStatisticSD:
        return sd;
    case kStatisticSE:
        return se;
    case kStatisticCI95:
        // The complement takes the upper tail, so 0.025 on either side leaves 95%. For 2, 4 and 6,
        // with two degrees of freedom, the factor is about 4.303 and the extent about 4.97.
        return se * boost::math::quantile(boost::math::complement(t, 0.025));
    case kStatisticCI99:
        return se * boost::math::quantile(boost::math::complement(t, 0.005));
    default:
        return kNaN;
    }
}

namespace {

// Where a set's rows stand along a dimension without a column: the row numbers, or the
// dimension's origin stepped on row by row.
std::vector<double> RowValues(const ObjectStore& store, Handle set, unsigned dimension, std::size_t first,
                              std::size_t rows) {
    const double step = store.RealOf(set, kDataRowStepOf + dimension);
    const double origin = store.RealOf(set, kDataRowOriginOf + dimension);
    std::vector<double> values(rows);
    // A step of zero means sheet row numbers counted from one: first 4 gives 5, 6, 7. Otherwise
    // counting starts at the origin whatever first is: origin 10 and step 0.5 give 10, 10.5, 11.
    for (std::size_t r = 0; r < rows; ++r)
        values[r] = step != 0 ? origin + static_cast<double>(r) * step : static_cast<double>(first + r + 1);
    return values;
}

bool IsStatistic(const ObjectStore& store, Handle set, unsigned dimension) {
    return store.SignedOf(set, kDataRoleOf + dimension) == static_cast<int>(DataRole::Statistic);
}

// The plot's rows of a column: from `first`, `count` of them (NaN past the column's end).
struct RowSpan {
    std::size_t first = 0;
    bool whole = true;
    std::size_t last = 0;

    std::size_t CountOf(std::size_t length) const {
        // The last row is included, so first 2 and last 5 make 4 rows, and a last before first
        // makes none. The length matters only for a whole range, which needs first to be 0, as
        // ReadPlot sets it.
        return whole ? length : (last >= first ? last + 1 - first : 0);
    }
};

// A set of statistics: one point, each statistic's column at its mean with the statistic as
// its extent, at the set's number along the other axis when only one dimension has one.
DataSetValues ReadStatistics(const ObjectStore& store, Handle set, int number, int xColumn, int yColumn,
                             const RowSpan& span, SheetColumns& columns) {
    DataSetValues values;
    values.set = set;
    const bool inX = xColumn >= 0 && IsStatistic(store, set, 0);
    const bool inY = yColumn >= 0 && IsStatistic(store, set, 1);
    const auto statistic = [&](int column, unsigned dimension, ColumnValues& value, ColumnValues& extent) {
        const std::vector<double>& cells = columns.Numbers(column);
        double mean = kNaN;
        const char letter = static_cast<char>(store.IntegerOf(set, kDataStatisticOf + dimension));
        // The mean is filled in by this call, so it must come before the value below is set.
        extent = {
            ColumnStatistic(ColumnValues::Rows(cells, span.first, span.CountOf(cells.size())), letter, mean)};
        value = {mean};
    };
    if (inX)
        statistic(xColumn, 0, values.x, values.xErrors);
    if (inY)
        statistic(yColumn, 1, values.y, values.yErrors);
    // ReadPlot comes here only when at least one dimension is a statistic, so without one in Y the
    // X column is valid.
    values.name = columns.Title(inY ? yColumn : xColumn);
    if (inX && inY)
        return values;
    values.numbered = true;
    // The third set with its statistic in Y stands at x = 3, y = its mean; with the statistic in X
    // the two are swapped.
    values.across = inX;
    (inX ? values.y : values.x) = {static_cast<double>(number)};
    values.categories = {values.name};
    return values;
}

// A point plot's set: its values in a row at the set's number.
void PlaceInRow(DataSetValues& values, int number, bool across) {
    // Taken before x and y are overwritten below. For set 2 with values 5 and 7, the points become
    // (2, 5) and (2, 7), or (5, 2) and (7, 2) when across.
    const ColumnValues own = ValuesOf(values);
    const ColumnValues row = std::vector<double>(own.size(), static_cast<double>(number));
    values.x = across ? own : row;
    values.y = across ? row : own;
    values.across = across;
    values.numbered = true;
    values.xErrors = {};
    values.yErrors = {};
    values.categories = {values.name};
    values.yCategories.clear();
}

bool HorizontalBars(const ObjectStore& store, Handle plot, PlotKind kind) {
    const int variant = store.SignedOf(plot, kPlotVariant);
    return (kind == PlotKind::Bar || kind == PlotKind::StackedBar) &&
           (variant == kBarVariantHorizontal || variant == kBarVariantHorizontalGrouped);
}

} // namespace

PlotValues ReadPlot(const ObjectStore& store, Handle plot, SheetColumns& columns) {
    PlotValues result;
    result.plot = plot;
    result.kind = static_cast<PlotKind>(store.SignedOf(plot, kPlotKind));
    RowSpan span;
    span.whole = store.IntegerOf(plot, kPlotWholeRange) != 0;
    span.first = static_cast<std::size_t>(span.whole ? 0 : store.SignedOf(plot, kPlotFirstRow));
    span.last = static_cast<std::size_t>(store.SignedOf(plot, kPlotLastRow));
    const int variant = store.SignedOf(plot, kPlotVariant);
    const bool pointPlot = result.kind == PlotKind::XY &&
                           (variant == kPointVariantHorizontal || variant == kPointVariantVertical);
    // The columns of each set read, to tell the sets apart by the one that differs.
    std::vector<std::pair<int, int>> read;
    int number = 0;
    for (const Handle set : DataSetsOf(store, plot)) {
        // Counted before any set is skipped, so a set without columns still uses up its number and
        // the next keeps its place.
        ++number;
        const int xColumn = ColumnOf(store, set, 0);
        const int yColumn = ColumnOf(store, set, 1);
        if ((xColumn >= 0 && IsStatistic(store, set, 0)) || (yColumn >= 0 && IsStatistic(store, set, 1))) {
            result.sets.push_back(ReadStatistics(store, set, number, xColumn, yColumn, span, columns));
            // Keeps this list in step with the result's sets, which the renaming at the end
            // indexes together. The -1 also rules out a shared Y column.
            read.emplace_back(-1, -1);
            continue;
        }
        // A set of one column in the first dimension lays its values along X, row by row.
        const bool across = yColumn < 0 && xColumn >= 0;
        const int valueColumn = across ? xColumn : yColumn;
        if (valueColumn < 0)
            continue;
        DataSetValues values;
        values.set = set;
        values.across = across;
        values.name = columns.Title(valueColumn);
        const std::vector<double>& own = columns.Numbers(valueColumn);
        std::size_t rows = span.CountOf(own.size());
        // The longer of the two columns decides: 3 cells in Y and 5 in X give 5 rows, the last two
        // with NaN in Y. A partial range already has its count fixed.
        if (span.whole && xColumn >= 0 && yColumn >= 0)
            rows = std::max(rows, columns.Numbers(xColumn).size());
        const auto column = [&](int c, ColumnValues& out, std::vector<std::string>& texts) {
            out = ColumnValues::Rows(columns.Numbers(c), span.first, rows);
            // Texts are either left empty or filled for every row, with empty strings past the
            // column's end, so that they match the numbers by index.
            if (!columns.HasTexts(c))
                return;
            const auto& all = columns.Texts(c);
            for (std::size_t r = span.first; r < span.first + rows; ++r)
                texts.push_back(r < all.size() ? all[r] : std::string());
        };
        if (xColumn >= 0)
            column(xColumn, values.x, values.categories);
        else
            values.x = RowValues(store, set, 0, span.first, rows);
        if (yColumn >= 0)
            column(yColumn, values.y, values.yCategories);
        else
            values.y = RowValues(store, set, 1, span.first, rows);
        if (const int z = ColumnOf(store, set, 2); z >= 0)
            values.z = ColumnValues::Rows(columns.Numbers(z), span.first, rows);
        if (const int errors = SecondColumnOf(store, set, 0); errors >= 0)
            values.xErrors = ColumnValues::Rows(columns.Numbers(errors), span.first, rows);
        if (const int errors = SecondColumnOf(store, set, 1); errors >= 0)
            values.yErrors = ColumnValues::Rows(columns.Numbers(errors), span.first, rows);
        // Comes after the errors are read, because PlaceInRow drops them and replaces the row
        // texts by the set's name.
        if (pointPlot)
            PlaceInRow(values, number, variant == kPointVariantHorizontal);
        if (result.kind == PlotKind::Box) {
            // Each column's box stands at its number, named on the category axis.
            values.numbered = true;
            values.categories = {values.name};
        }
        result.sets.push_back(std::move(values));
        read.emplace_back(xColumn, yColumn);
    }
    // Sets that share their Y column (many X, one Y) and horizontal bars are told apart by
    // their X columns.
    const bool sharedY =
        read.size() > 1 && std::all_of(read.begin(), read.end(), [&](const auto& columnsRead) {
            return columnsRead.second >= 0 && columnsRead.second == read.front().second;
        });
    // Two sets reading X from A and B and Y from C would both be called C; they become A and B
    // instead. Numbered sets keep the name already given to their category.
    if (sharedY || HorizontalBars(store, plot, result.kind))
        for (std::size_t i = 0; i < read.size(); ++i)
            if (read[i].first >= 0 && !result.sets[i].numbered)
                result.sets[i].name = columns.Title(read[i].first);
    return result;
}

// Hidden plots are left out, so a position in the result need not be the plot's position in the
// graph.
std::vector<PlotValues> ReadGraphPlots(const ObjectStore& store, Handle graph, SheetColumns& columns) {
    std::vector<PlotValues> plots;
    for (const Handle plot : PlotsOf(store, graph))
        if (store.IntegerOf(plot, kPlotVisible))
            plots.push_back(ReadPlot(store, plot, columns));
    return plots;
}

} // namespace pagewin
