// Styles read back from plots, and the groups of styles a plot may change between.

#include "engines/graphobj/plot_styles.h"

#include "engines/graphobj/style_table.h"

#include <iterator>

namespace graphobj {
namespace {

// What graph creation writes, as the style inference reads it.
struct PlotState {
    int graphType;
    int kind;
    int variant;
    int lineVariant;
    int symbolRepeat;
    DWORD style;
    bool many; // more than one data set
};

constexpr int kPlainSymbols = 1; // symbol type repeat of a line without varying symbols
constexpr DWORD kRibbon = pagewin::kStyleRibbon;

int ScatterStyle(const PlotState& s) {
    // Variants of the scatter creation: 4 X errors, 5 Y errors, 6 both, 7 and 8 points.
    switch (s.variant) {
    case 4:
        return 9;
    case 5:
        return s.many ? 6 : 5;
    case 6:
        return 10;
    case 7:
        return 12;
    case 8:
        return 11;
    default:
        break;
    }
    if (s.style & pagewin::kStyleDropLinesY)
        return 13;
    if (s.style & pagewin::kStyleDropLinesX)
        return 14;
    if (s.style & pagewin::kStyleRegression)
        return s.many ? 4 : 3;
    return s.many ? 2 : 1;
}

// The first style of the pair a line variant gives, for lines alone (2xx) or with symbols (4xx).
int LineStyle(const PlotState& s) {
    struct Pair {
        int lineVariant;
        int line;
        int lineAndSymbols;
    };
    constexpr Pair kPairs[] = {{1, 201, 401}, {6, 203, 403}, {4, 205, 407},
                               {5, 207, 409}, {3, 209, 411}, {2, 211, 413}};
    for (const Pair& pair : kPairs) {
        if (pair.lineVariant != s.lineVariant)
            continue;
        const bool symbols = s.symbolRepeat != kPlainSymbols;
        if (symbols && pair.lineVariant == 1 && (s.variant == 5 || s.variant == 4 || s.variant == 6))
            return s.variant == 5 ? (s.many ? 406 : 405) : (s.variant == 4 ? 415 : 416);
        return (symbols ? pair.lineAndSymbols : pair.line) + (s.many ? 1 : 0);
    }
    return ScatterStyle(s);
}

int BarStyle(const PlotState& s, bool stacked) {
    // Bar variants: 2 and 5 stand, 3 and 4 lie; 5 and 4 carry computed error bars.
    const bool horizontal = s.variant == 3 || s.variant == 4;
    const int base = horizontal ? 800 : 600;
    if (stacked)
        return base + 5;
    if (s.variant == 4 || s.variant == 5)
        return base + (s.many ? 4 : 3);
    return base + (s.many ? 2 : 1);
}

// Scatter (1), line (2) or both (3) of the polar and ternary families: both draw points
// without a line variant; the plain symbol repeat marks polar lines alone but ternary lines
// with points.
int PointsAndLines(const PlotState& s, int family, bool plainMeansLineAlone) {
    if (s.lineVariant == 0)
        return family + 1;
    const bool plain = s.symbolRepeat == kPlainSymbols;
    return family + (plain == plainMeansLineAlone ? 2 : 3);
}

int StyleOf(const PlotState& s) {
    switch (static_cast<pagewin::GraphType>(s.graphType)) {
    case pagewin::GraphType::Pie:
        return 1400;
    case pagewin::GraphType::Contour:
        return 1200;
    case pagewin::GraphType::Polar:
        return PointsAndLines(s, 1800, true);
    case pagewin::GraphType::Ternary:
        return PointsAndLines(s, 2600, false);
    case pagewin::GraphType::ThreeD:
        if (s.kind == static_cast<int>(pagewin::PlotKind::Mesh))
            return s.style & kRibbon ? 1002 : 1001;
        if (s.kind == static_cast<int>(pagewin::PlotKind::Bar3D))
            return 1004;
        return s.lineVariant ? 1003 : 1000;
    case pagewin::GraphType::Cartesian:
        break;
    default:
        return -1;
    }
    switch (static_cast<pagewin::PlotKind>(s.kind)) {
    case pagewin::PlotKind::Box:
        return s.variant == 4 ? 1602 : 1601;
    case pagewin::PlotKind::Bar:
        return BarStyle(s, false);
    case pagewin::PlotKind::StackedBar:
        return BarStyle(s, true);
    default:
        return s.lineVariant ? LineStyle(s) : ScatterStyle(s);
    }
}

// Groups of styles a plot may change between.
enum class Group { None, Flat, Polar, Ternary, ThreeD, Contour, Pie };

Group GroupOf(int code) {
    const unsigned classes = ClassesOf(code);
    if (classes & kClassPie)
        return Group::Pie;
    if (classes & kClassContour)
        return Group::Contour;
    if (classes & kClassPolar)
        return Group::Polar;
    if (classes & kClassTernary)
        return Group::Ternary;
    if (classes & kClassThreeD)
        return Group::ThreeD;
    constexpr unsigned kFlat = kClassScatter | kClassLine | kClassLineScatter | kClassVerticalBar |
                               kClassHorizontalBar | kClassBox | kClassRangeFamily;
    return classes & kFlat ? Group::Flat : Group::None;
}

constexpr int kMesh = 1001;
constexpr int kRibbonCode = 1002;

} // namespace

int StyleOfPlot(pagewin::Handle object) {
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!get || !kind)
        return -1;
    pagewin::Handle plot = object;
    if (kind(plot) == static_cast<int>(pagewin::Kind::Graph))
        plot = static_cast<pagewin::Handle>(get(plot, pagewin::kGraphCurrentPlot, 0));
    if (!plot || kind(plot) != static_cast<int>(pagewin::Kind::Plot))
        return -1;
    const auto graph = static_cast<pagewin::Handle>(get(plot, pagewin::kParent, 0));
    const auto read = [&](pagewin::Handle h, UINT code) { return static_cast<int>(get(h, code, 0)); };
    const PlotState state{
        read(graph, pagewin::kGraphType),          read(plot, pagewin::kPlotKind),
        read(plot, pagewin::kPlotVariant),         read(plot, pagewin::kPlotLineVariant),
        read(plot, pagewin::kSymbolTypeRepeat),    static_cast<DWORD>(get(plot, pagewin::kPlotStyle, 0)),
        read(plot, pagewin::kPlotDataSetCount) > 1};
    return StyleOf(state);
}

BOOL MayTakeStyle(int code, int current) {
    const Group group = GroupOf(code);
    if (group == Group::None || group != GroupOf(current))
        return FALSE;
    if (group == Group::ThreeD) {
        // A mesh's surface needs a grid: only a mesh becomes one; the ribbon stays itself.
        if (code == kMesh || code == kRibbonCode || current == kRibbonCode)
            return code == current;
    }
    return TRUE;
}

} // namespace graphobj
