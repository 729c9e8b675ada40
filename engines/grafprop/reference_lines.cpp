// The reference lines of a graph as the reference line page lists them: every reference and
// zero line of every plot, hidden ones too, so that a line hidden (which no click can select
// any more) can be shown again from the page.

#include "engines/grafprop/part_pages.h"
#include "engines/pagewin/typed_attributes_api.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace grafprop {
namespace {

using pagewin::Handle;
using pagewin::LineSetKind;

// The kinds of line set that mark a value, in the order the list shows them.
constexpr LineSetKind kReferenceKinds[] = {LineSetKind::Reference1, LineSetKind::Reference2,
                                           LineSetKind::Zero, LineSetKind::Reference4,
                                           LineSetKind::Reference5};
constexpr const char* kReferenceKindNames[] = {"Reference line 1", "Reference line 2", "Zero line",
                                               "Reference line 4", "Reference line 5"};
static_assert(std::size(kReferenceKinds) == std::size(kReferenceKindNames));

// The bit of a plot's word of shown reference lines that goes with a line of each kind, the
// first kind's the lowest.
constexpr DWORD kFirstShownBit = 0x100;

struct Line {
    Handle plot;
    Handle set;
    std::size_t kind; // index into kReferenceKinds
};

Handle Read(Handle object, UINT code, LPARAM index = 0) {
    LPARAM answer = 0;
    return object && pagewin::GetRaw(object, code, index, answer) ? static_cast<Handle>(answer) : 0;
}

std::vector<Line> LinesOfPlot(Handle plot) {
    std::vector<Line> lines;
    for (std::size_t k = 0; k < std::size(kReferenceKinds); ++k)
        if (const Handle set =
                Read(plot, pagewin::kPlotLineSetOfKind, static_cast<LPARAM>(kReferenceKinds[k])))
            lines.push_back({plot, set, k});
    return lines;
}

// Every plot's lines, plot by plot.
std::vector<Line> LinesOfGraph(Handle graph) {
    std::vector<Line> lines;
    for (LPARAM p = 0;; ++p) {
        const Handle plot = Read(graph, pagewin::kGraphPlot, p);
        if (!plot)
            break;
        const std::vector<Line> own = LinesOfPlot(plot);
        lines.insert(lines.end(), own.begin(), own.end());
    }
    return lines;
}

bool IsShown(Handle set) {
    return (pagewin::IntegerOr(set, pagewin::kLineSetFlags, 0) & pagewin::kLineSetShown) != 0;
}

std::string NameOf(const Line& line, bool manyPlots) {
    std::string name;
    pagewin::GetText(line.set, pagewin::kLineSetName, name);
    if (name.empty())
        name = kReferenceKindNames[line.kind];
    double value = 0;
    pagewin::GetReal(line.set, pagewin::kLineSetValue, value);
    name += " at " + QString::number(value, 'g', 6).toStdString();
    if (manyPlots) {
        std::string plot;
        pagewin::GetText(line.plot, pagewin::kPlotName, plot);
        if (!plot.empty())
            name += " (" + plot + ")";
    }
    if (!IsShown(line.set))
        name += ", hidden";
    return name;
}

std::vector<std::string> LineNames(const Targets& targets) {
    const std::vector<Line> lines = LinesOfGraph(targets.graph);
    const bool manyPlots = !lines.empty() && std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.plot != lines.front().plot;
    });
    std::vector<std::string> names;
    for (const Line& line : lines)
        names.push_back(NameOf(line, manyPlots));
    return names;
}

std::string ReadLine(const Targets& targets) {
    const std::vector<Line> lines = LinesOfGraph(targets.graph);
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const Line& line) { return line.set == targets.lineSet; });
    return at == lines.end() ? "-1" : std::to_string(at - lines.begin());
}

bool ChooseLine(Targets& targets, std::size_t index) {
    const std::vector<Line> lines = LinesOfGraph(targets.graph);
    if (index >= lines.size())
        return false;
    targets.lineSet = lines[index].set;
    return true;
}

std::string ReadShown(const Targets& targets) {
    return IsShown(targets.lineSet) ? "1" : "0";
}

// Shown or hidden, the line's flag and its bit in its plot's word of shown lines go together,
// as a Hide clears both.
DWORD WriteShown(const Targets& targets, const std::string& value) {
    const Handle plot = PlotOfLine(targets.lineSet);
    const std::vector<Line> lines = LinesOfPlot(plot);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const Line& each) { return each.set == targets.lineSet; });
    if (line == lines.end())
        return pagewin::kErrorNoObject;
    const bool shown = value == "1";
    const DWORD operation = shown ? pagewin::kFlagSet : pagewin::kFlagClear;
    if (const DWORD result =
            pagewin::SetInteger(line->set, pagewin::kLineSetFlags, pagewin::kLineSetShown | operation))
        return result;
    const std::int64_t bit = static_cast<std::int64_t>(kFirstShownBit) << line->kind;
    const std::int64_t word = pagewin::IntegerOr(plot, pagewin::kPlotReferenceLines, 0);
    return pagewin::SetInteger(plot, pagewin::kPlotReferenceLines, shown ? word | bit : word & ~bit);
}

} // namespace

Handle FirstReferenceLine(Handle graph, Handle plot) {
    const std::vector<Line> own = LinesOfPlot(plot);
    if (!own.empty())
        return own.front().set;
    const std::vector<Line> all = LinesOfGraph(graph);
    return all.empty() ? 0 : all.front().set;
}

const FieldAccess kReferenceLineChooser{&ReadLine, nullptr, nullptr, &LineNames, &ChooseLine};
const FieldAccess kReferenceShownAccess{&ReadShown, nullptr, &WriteShown};

} // namespace grafprop
