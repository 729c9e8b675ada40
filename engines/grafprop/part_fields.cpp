// The values of the parts' pages that are no single attribute: the source of a plot's error
// bars, kept by each of its data sets, and the orientation of a plot's reference lines.

#include "engines/grafprop/part_pages.h"
#include "engines/pagewin/typed_attributes_api.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace grafprop {
namespace {

using pagewin::Handle;

// The statistic letter of each computed source, in the order of kErrorSourceNames (the first,
// worksheet columns, has none).
constexpr char kSourceLetters[] = {0, pagewin::kStatisticSD, pagewin::kStatisticSE, pagewin::kStatisticCI95,
                                   pagewin::kStatisticCI99};
static_assert(std::size(kSourceLetters) == std::size(kErrorSourceNames));

constexpr std::int64_t kDimensions[] = {1, 2};

} // namespace

std::vector<Handle> DataSetsOf(Handle plot) {
    std::vector<Handle> sets;
    const std::int64_t count = pagewin::IntegerOr(plot, pagewin::kPlotDataSetCount, 0);
    const std::int64_t chosen = pagewin::IntegerOr(plot, pagewin::kPlotDataSetIndex, 0);
    for (std::int64_t i = 0; i < count; ++i)
        if (pagewin::SetInteger(plot, pagewin::kPlotDataSetIndex, i) == pagewin::kResultOk)
            if (const auto set = static_cast<Handle>(pagewin::IntegerOr(plot, pagewin::kPlotDataSet, 0)))
                sets.push_back(set);
    pagewin::SetInteger(plot, pagewin::kPlotDataSetIndex, chosen);
    return sets;
}

Handle PlotOfLine(Handle lineSet) {
    LPARAM plot = 0;
    return lineSet && pagewin::GetRaw(lineSet, pagewin::kParent, 0, plot) ? static_cast<Handle>(plot) : 0;
}

namespace {

// Calls `each(set, dimension)` for every dimension of X and Y whose values are a statistic of
// their column; the sets' choices of dimension are left as they were.
template <typename Each>
void ForEachStatistic(Handle plot, Each each) {
    for (const Handle set : DataSetsOf(plot)) {
        const std::int64_t chosen = pagewin::IntegerOr(set, pagewin::kDataDimension, 1);
        for (const std::int64_t dimension : kDimensions) {
            pagewin::SetInteger(set, pagewin::kDataDimension, dimension);
            if (pagewin::IntegerOr(set, pagewin::kDataColumnRole, 0) ==
                static_cast<std::int64_t>(pagewin::DataRole::Statistic))
                each(set);
        }
        pagewin::SetInteger(set, pagewin::kDataDimension, chosen);
    }
}

bool HasStatistics(Handle plot) {
    bool found = false;
    ForEachStatistic(plot, [&found](Handle) { found = true; });
    return found;
}

std::string ReadErrorSource(const Targets& targets) {
    std::size_t source = 0;
    ForEachStatistic(targets.plot, [&source](Handle set) {
        const auto letter = static_cast<char>(pagewin::IntegerOr(set, pagewin::kDataStatistic, 0));
        for (std::size_t i = 1; i < std::size(kSourceLetters) && source == 0; ++i)
            if (kSourceLetters[i] == letter)
                source = i;
    });
    return std::to_string(source);
}

const char* CheckErrorSource(const Targets& targets, const std::string& value) {
    const bool computed = std::atoi(value.c_str()) != 0;
    const bool statistics = HasStatistics(targets.plot);
    if (computed && !statistics)
        return "This plot takes its error bars from worksheet columns. Computed error bars belong to a plot "
               "of column means: make one with the Graph Wizard.";
    if (!computed && statistics)
        return "This plot shows the mean of each column, so its error bars are a statistic of the column: "
               "choose one.";
    return nullptr;
}

DWORD WriteErrorSource(const Targets& targets, const std::string& value) {
    const auto index = static_cast<std::size_t>(std::atoi(value.c_str()));
    if (index == 0 || index >= std::size(kSourceLetters))
        return pagewin::kErrorBadValue;
    DWORD result = pagewin::kResultOk;
    ForEachStatistic(targets.plot, [&](Handle set) {
        if (const DWORD error = pagewin::SetInteger(set, pagewin::kDataStatistic, kSourceLetters[index]))
            result = error;
    });
    return result;
}

// The orientation belongs to the plot that holds the line.
std::string ReadReferenceOrientation(const Targets& targets) {
    return (pagewin::IntegerOr(PlotOfLine(targets.lineSet), pagewin::kPlotReferenceLines, 0) &
            pagewin::kReferenceLinesOfX)
               ? "1"
               : "0";
}

DWORD WriteReferenceOrientation(const Targets& targets, const std::string& value) {
    const Handle plot = PlotOfLine(targets.lineSet);
    const std::int64_t lines =
        pagewin::IntegerOr(plot, pagewin::kPlotReferenceLines, 0) &
        ~static_cast<std::int64_t>(pagewin::kReferenceLinesOfX | pagewin::kReferenceLinesOfY);
    const DWORD orientation = value == "1" ? pagewin::kReferenceLinesOfX : pagewin::kReferenceLinesOfY;
    return pagewin::SetInteger(plot, pagewin::kPlotReferenceLines, lines | orientation);
}

} // namespace

const FieldAccess kErrorSourceAccess{&ReadErrorSource, &CheckErrorSource, &WriteErrorSource};
const FieldAccess kReferenceOrientationAccess{&ReadReferenceOrientation, nullptr, &WriteReferenceOrientation};

} // namespace grafprop
