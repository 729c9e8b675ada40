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

// The rows of the column the plot's row range takes.
std::vector<double> Slice(const std::vector<double>& values, std::size_t first, std::size_t count) {
    if (first >= values.size())
        return std::vector<double>(count, kNaN);
    std::vector<double> out(values.begin() + static_cast<std::ptrdiff_t>(first),
                            values.begin() +
                                static_cast<std::ptrdiff_t>(std::min(values.size(), first + count)));
    out.resize(count, kNaN);
    return out;
}

} // namespace

double ColumnStatistic(const std::vector<double>& values, char letter, double& mean) {
    double sum = 0;
    std::size_t n = 0;
    for (const double v : values)
        if (std::isfinite(v)) {
            sum += v;
            ++n;
        }
    mean = n ? sum / static_cast<double>(n) : kNaN;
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
        return se * boost::math::quantile(boost::math::complement(t, 0.025));
    case kStatisticCI99:
        return se * boost::math::quantile(boost::math::complement(t, 0.005));
    default:
        return kNaN;
    }
}

PlotValues ReadPlot(const ObjectStore& store, Handle plot, SheetColumns& columns) {
    PlotValues result;
    result.plot = plot;
    result.kind = static_cast<PlotKind>(store.SignedOf(plot, kPlotKind));
    const bool whole = store.IntegerOf(plot, kPlotWholeRange) != 0;
    const auto first = static_cast<std::size_t>(whole ? 0 : store.SignedOf(plot, kPlotFirstRow));
    const auto last = static_cast<std::size_t>(store.SignedOf(plot, kPlotLastRow));
    int number = 0;
    for (const Handle set : DataSetsOf(store, plot)) {
        ++number;
        DataSetValues values;
        values.set = set;
        int xColumn = ColumnOf(store, set, 0);
        int yColumn = ColumnOf(store, set, 1);
        // A set of one column in the first dimension lays its values along X, row by row: read
        // as a Y column against row numbers, then turned.
        values.across = yColumn < 0 && xColumn >= 0;
        if (values.across)
            std::swap(xColumn, yColumn);
        if (yColumn < 0)
            continue;
        values.name = columns.Title(yColumn);
        const std::vector<double>& y = columns.Numbers(yColumn);
        if (store.SignedOf(set, kDataRoleOf + 1) == static_cast<int>(DataRole::Statistic)) {
            double mean = kNaN;
            const char letter = static_cast<char>(store.IntegerOf(set, kDataStatisticOf + 1));
            const double extent =
                ColumnStatistic(Slice(y, first, whole ? y.size() : last + 1 - first), letter, mean);
            values.x = {static_cast<double>(number)};
            values.categories = {values.name};
            values.y = {mean};
            values.plus = {extent};
            values.statistic = true;
            result.sets.push_back(std::move(values));
            continue;
        }
        std::size_t rows = whole ? y.size() : (last >= first ? last + 1 - first : 0);
        if (whole && xColumn >= 0)
            rows = std::max(rows, columns.Numbers(xColumn).size());
        values.y = Slice(y, first, rows);
        if (xColumn >= 0) {
            values.x = Slice(columns.Numbers(xColumn), first, rows);
            if (columns.HasTexts(xColumn)) {
                const auto& texts = columns.Texts(xColumn);
                for (std::size_t r = first; r < first + rows; ++r)
                    values.categories.push_back(r < texts.size() ? texts[r] : std::string());
            }
        } else {
            values.x.resize(rows);
            for (std::size_t r = 0; r < rows; ++r)
                values.x[r] = static_cast<double>(first + r + 1);
        }
        if (values.across)
            std::swap(values.x, values.y);
        if (const int z = ColumnOf(store, set, 2); z >= 0)
            values.z = Slice(columns.Numbers(z), first, rows);
        if (const int errors = SecondColumnOf(store, set, 1); errors >= 0)
            values.plus = Slice(columns.Numbers(errors), first, rows);
        result.sets.push_back(std::move(values));
    }
    return result;
}

std::vector<PlotValues> ReadGraphPlots(const ObjectStore& store, Handle graph, SheetColumns& columns) {
    std::vector<PlotValues> plots;
    for (const Handle plot : PlotsOf(store, graph))
        if (store.IntegerOf(plot, kPlotVisible))
            plots.push_back(ReadPlot(store, plot, columns));
    return plots;
}

} // namespace pagewin
