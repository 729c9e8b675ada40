// The creation routines of the graph job by style code: each makes the graph with its first
// plot (create), or adds a plot to a graph already on the page (add), and binds the plot to
// the job's columns with the settings of its style (bind).

#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_creation.h"
#include "graph/graph_creation_checks.h"
#include "graph/graph_defaults.h"
#include "graph/graph_job_ids.h"
#include "graph/graph_option.h"
#include "page/page_object.h"
#include "platform/classlib/string.h"
#include "util/error_report.h"

#include <cstdlib>
#include <memory>

namespace {

using pagewin::GraphType;
using pagewin::PlotKind;

constexpr char kSource[] = "OGROBJ";

// The three creation numbers of a graph: engine graph type, plot kind and plot variant.
struct Numbers {
    GraphType graph;
    PlotKind plot;
    int variant;
};

// Which wrapper a routine makes its graph with.
enum class Maker {
    Wizard,   // OWizardGraphObject: named data axes
    New,      // ONewGraphObject: named data axes, three of them in three dimensions
    Plain,    // OGraphObject
    Stacked,  // the job's CreateStandardGraph (stacked bars)
    Square3D, // the job's CreateSquareGraph (3D bars)
};

// What binding a plot of the routine does after the standard bind.
enum class Bind {
    Plain,      // the columns and the plot defaults
    Regression, // and a regression line
    ErrorBars,  // error bars: 0x324 = 66, the statistic letters with computed errors
    ErrorRegression,
    DropLines,     // dot plots: drop lines from the points
    Line,          // a line of the routine's variant, one symbol type
    LineScatter,   // a line of the routine's variant with the symbols
    BarErrors,     // bars with error bars (603, 803)
    GroupedErrors, // grouped bars with error bars (604, 804)
    Box,           // 0x324 = 100
    ThreeD,        // the 3D set-up after binding
    ThreeDLine,    // the 3D set-up, a line and one symbol type
    Mesh,          // one curve, checked for a grid before and missing values after
    Contour,       // as the mesh, without plot defaults and 3D set-up
    ColumnsOnly,   // the columns and the plot defaults, no axis defaults
    Polar,         // the angle axis
    Ternary,       // line and symbol by the style's flag pair; the ternary data check
};

enum Placement : bool { kStandard = false, kSquare = true };

struct Routine {
    int first;
    int last;
    Maker maker;
    Numbers computed; // the numbers with two-way choice 0
    Numbers columns;  // with any other choice (the same for routines without the choice)
    Bind bind;
    int extra; // the line variant or the flag value of the bind
    Placement placement;
};

constexpr Numbers kXY{GraphType::Cartesian, PlotKind::XY, 2};
constexpr Numbers kBar{GraphType::Cartesian, PlotKind::Bar, 2};
constexpr Numbers kHBar{GraphType::Cartesian, PlotKind::Bar, 3};
constexpr Numbers kPoints3D{GraphType::ThreeD, PlotKind::Points3D, 1};
constexpr Numbers kMesh{GraphType::ThreeD, PlotKind::Mesh, 1};

constexpr Routine kRoutines[] = {
    {1, 2, Maker::Wizard, kXY, kXY, Bind::Plain, 0, kStandard},
    {3, 4, Maker::Wizard, kXY, kXY, Bind::Regression, 0, kStandard},
    {5, 6, Maker::Wizard, {GraphType::Cartesian, PlotKind::XY, 5}, kXY, Bind::ErrorBars, 0, kStandard},
    {7, 8, Maker::Wizard, {GraphType::Cartesian, PlotKind::XY, 5}, kXY, Bind::ErrorRegression, 0, kStandard},
    {9, 9, Maker::Wizard, {GraphType::Cartesian, PlotKind::XY, 4}, kXY, Bind::ErrorBars, 0, kStandard},
    {10, 10, Maker::Wizard, {GraphType::Cartesian, PlotKind::XY, 6}, kXY, Bind::ErrorBars, 0, kStandard},
    {11,
     11,
     Maker::Wizard,
     {GraphType::Cartesian, PlotKind::XY, 8},
     {GraphType::Cartesian, PlotKind::XY, 8},
     Bind::Plain,
     0,
     kStandard},
    {12,
     12,
     Maker::Wizard,
     {GraphType::Cartesian, PlotKind::XY, 7},
     {GraphType::Cartesian, PlotKind::XY, 7},
     Bind::Plain,
     0,
     kStandard},
    {13, 13, Maker::Wizard, kXY, kXY, Bind::DropLines, 13, kStandard},
    {14, 14, Maker::Wizard, kXY, kXY, Bind::DropLines, 14, kStandard},
    {201, 202, Maker::Wizard, kXY, kXY, Bind::Line, 1, kStandard},
    {203, 204, Maker::Wizard, kXY, kXY, Bind::Line, 6, kStandard},
    {205, 206, Maker::Wizard, kXY, kXY, Bind::Line, 4, kStandard},
    {207, 208, Maker::Wizard, kXY, kXY, Bind::Line, 5, kStandard},
    {209, 210, Maker::Wizard, kXY, kXY, Bind::Line, 3, kStandard},
    {211, 212, Maker::Wizard, kXY, kXY, Bind::Line, 2, kStandard},
    {401, 402, Maker::Wizard, kXY, kXY, Bind::LineScatter, 1, kStandard},
    {403, 404, Maker::Wizard, kXY, kXY, Bind::LineScatter, 6, kStandard},
    {405, 406, Maker::Wizard, {GraphType::Cartesian, PlotKind::XY, 5}, kXY, Bind::LineScatter, 1, kStandard},
    {407, 408, Maker::Wizard, kXY, kXY, Bind::LineScatter, 4, kStandard},
    {409, 410, Maker::Wizard, kXY, kXY, Bind::LineScatter, 5, kStandard},
    {411, 412, Maker::Wizard, kXY, kXY, Bind::LineScatter, 3, kStandard},
    {413, 414, Maker::Wizard, kXY, kXY, Bind::LineScatter, 2, kStandard},
    {415, 415, Maker::Wizard, {GraphType::Cartesian, PlotKind::XY, 4}, kXY, Bind::LineScatter, 1, kStandard},
    {416, 416, Maker::Wizard, {GraphType::Cartesian, PlotKind::XY, 6}, kXY, Bind::LineScatter, 1, kStandard},
    {601, 602, Maker::Wizard, kBar, kBar, Bind::Plain, 0, kStandard},
    {603, 603, Maker::Wizard, {GraphType::Cartesian, PlotKind::Bar, 5}, kBar, Bind::BarErrors, 2, kStandard},
    {604, 604, Maker::Wizard, kBar, kBar, Bind::GroupedErrors, 2, kStandard},
    {605,
     605,
     Maker::Stacked,
     {GraphType::Cartesian, PlotKind::StackedBar, 2},
     {GraphType::Cartesian, PlotKind::StackedBar, 2},
     Bind::Plain,
     0,
     kStandard},
    {801, 802, Maker::Wizard, kHBar, kHBar, Bind::Plain, 0, kStandard},
    {803, 803, Maker::Wizard, {GraphType::Cartesian, PlotKind::Bar, 4}, kHBar, Bind::BarErrors, 1, kStandard},
    {804, 804, Maker::Wizard, kHBar, kHBar, Bind::GroupedErrors, 1, kStandard},
    {805,
     805,
     Maker::Stacked,
     {GraphType::Cartesian, PlotKind::StackedBar, 3},
     {GraphType::Cartesian, PlotKind::StackedBar, 3},
     Bind::Plain,
     0,
     kStandard},
    {1000, 1000, Maker::New, kPoints3D, kPoints3D, Bind::ThreeD, 0, kSquare},
    {1001, 1002, Maker::New, kMesh, kMesh, Bind::Mesh, 0, kSquare},
    {1003, 1003, Maker::New, kPoints3D, kPoints3D, Bind::ThreeDLine, 0, kSquare},
    {1004,
     1004,
     Maker::Square3D,
     {GraphType::ThreeD, PlotKind::Bar3D, 10},
     {GraphType::ThreeD, PlotKind::Bar3D, 10},
     Bind::ThreeD,
     0,
     kSquare},
    {1200,
     1200,
     Maker::New,
     {GraphType::Contour, PlotKind::Contour, 1},
     {GraphType::Contour, PlotKind::Contour, 1},
     Bind::Contour,
     0,
     kSquare},
    {1400,
     1400,
     Maker::Plain,
     {GraphType::Pie, PlotKind::Pie, 1},
     {GraphType::Pie, PlotKind::Pie, 1},
     Bind::ColumnsOnly,
     0,
     kSquare},
    {1601,
     1601,
     Maker::Plain,
     {GraphType::Cartesian, PlotKind::Box, 5},
     {GraphType::Cartesian, PlotKind::Box, 5},
     Bind::Box,
     0,
     kStandard},
    {1602,
     1602,
     Maker::Plain,
     {GraphType::Cartesian, PlotKind::Box, 4},
     {GraphType::Cartesian, PlotKind::Box, 4},
     Bind::Box,
     0,
     kStandard},
    {1801,
     1803,
     Maker::Plain,
     {GraphType::Polar, PlotKind::PolarRadians, 1},
     {GraphType::Polar, PlotKind::PolarRadians, 1},
     Bind::Polar,
     0,
     kSquare},
    {2401, 2402, Maker::Wizard, kXY, kXY, Bind::Plain, 0, kStandard},
    {2601,
     2603,
     Maker::Plain,
     {GraphType::Ternary, PlotKind::Ternary, 1},
     {GraphType::Ternary, PlotKind::Ternary, 1},
     Bind::Ternary,
     0,
     kSquare},
};

const Routine* RoutineOf(int style) {
    for (const Routine& routine : kRoutines)
        if (style >= routine.first && style <= routine.last)
            return &routine;
    return nullptr;
}

// Whether the plot variant is one whose error values are computed per column (4 X, 5 Y, 6 both).
bool ComputedVariant(int variant) {
    return variant >= 4 && variant <= 6;
}

// The regression line of a scatter plot.
void ShowRegression(OPlotObject& plot, DWORD display) {
    plot.Set031A(display);
    plot.Set0319(1);
    plot.Set0303(pagewin::kStyleRegression | pagewin::kFlagSet);
}

// Polar plots of the paired formats 3 and 4 read their angles in degrees.
PlotKind PolarKindOf(int format) {
    return format == 3 || format == 4 ? PlotKind::PolarDegrees : PlotKind::PolarRadians;
}

constexpr double kPi = 3.14159;

// The tick step of an angle range: a twelfth of it, at least 1 in size.
double AngleTickStep(double from, double to) {
    double step = (to - from) / 12;
    if (step >= 0 && step < 1.0)
        step = 1.0;
    else if (step < 0 && step > -1.0)
        step = -1.0;
    return step;
}

// Sets axes 1 to `count` of the graph's current plot to the scale value, reporting an axis
// that cannot be selected; false when one could not.
bool ScaleAxes(OGraphObject& graph, int count, DWORD scale) {
    bool all = true;
    for (int dimension = 1; dimension <= count; ++dimension) {
        if (graph.SelectPlotAxis(dimension) != pagewin::kResultOk) {
            ErrorReport report(kErrorInternal, kSource, __LINE__);
            all = false;
            continue;
        }
        graph.GetAxisObject().Set0403(scale);
    }
    return all;
}

// The 3D set-up: each axis drawn in three dimensions, the graph in three dimensions with its
// axis planes unfilled.
bool SetUpThreeD(OGraphObject& graph) {
    if (!ScaleAxes(graph, 3, pagewin::kScale3D))
        return false;
    auto* set = pagewin::Entry<pagewin::Ordinal::SetGraphAttribute>();
    graph.SetLong(pagewin::kGraph3D, 1);
    for (const UINT plane :
         {pagewin::kGraphPlaneColourXY, pagewin::kGraphPlaneColourYZ, pagewin::kGraphPlaneColourXZ})
        if (set)
            set(graph.GetHandle(), plane, static_cast<LPARAM>(pagewin::kColourNone));
    return true;
}

} // namespace

OGraphObject* OGraphOption::CreateForStyle(OPageObject& page) {
    if (GetStyle() == kHistogramStyle)
        return CreateHistogramGraph(page);
    if (GetStyle() >= kFirstResultStyle && GetStyle() <= kLastResultStyle)
        return CreateResultGraph(page);
    const Routine* routine = RoutineOf(GetStyle());
    if (!routine || !CheckBeforeMaking())
        return nullptr;
    const bool computed = GetTwoWayChoice() == 0;
    Numbers numbers = computed ? routine->computed : routine->columns;
    if (routine->bind == Bind::Polar)
        numbers.plot = PolarKindOf(GetDataFormat());
    const int graphType = static_cast<int>(numbers.graph);
    const int plotKind = static_cast<int>(numbers.plot);
    std::unique_ptr<OGraphObject> graph;
    switch (routine->maker) {
    case Maker::Wizard:
        graph = std::make_unique<OWizardGraphObject>(page, graphType, plotKind, numbers.variant);
        break;
    case Maker::New:
        graph = std::make_unique<ONewGraphObject>(page, graphType, plotKind, numbers.variant);
        break;
    case Maker::Plain:
        graph = std::make_unique<OGraphObject>(page, graphType, plotKind, numbers.variant);
        break;
    case Maker::Stacked:
        graph.reset(CreateStandardGraph(page, numbers.variant));
        break;
    case Maker::Square3D:
        graph.reset(CreateSquareGraph(page));
        break;
    }
    if (!graph || !graph->IsValid())
        return nullptr;
    OGraphObject* named = graph.get();
    OPlotObject* plot = nullptr;
    if (!GetNamedCurrentPlot(named, &plot) || !plot)
        return nullptr;
    if (routine->bind == Bind::Polar || routine->bind == Bind::Ternary) {
        CString name;
        name.LoadString(routine->bind == Bind::Polar ? IDS_POLAR_PLOT : IDS_TERNARY_PLOT);
        graph->SetName(name);
        ScaleAxes(*graph, routine->bind == Bind::Polar ? 2 : 3, pagewin::kScalePolar);
        ScaleAxes(*graph, routine->bind == Bind::Polar ? 2 : 3, pagewin::kScaleTernary);
    }
    graph->Set0207(1);
    if (!BindForStyle(*graph, *plot, false))
        return nullptr;
    if (routine->placement == kSquare)
        PlaceSquareGraph(*graph);
    else
        PlaceGraph(*graph);
    ApplyDefaultFont(*graph);
    if (routine->bind != Bind::ColumnsOnly && routine->bind != Bind::Polar)
        ApplyAxisDefaults(*graph, graph->AttachCurrentPlot());
    if ((routine->bind == Bind::ThreeD || routine->bind == Bind::ThreeDLine || routine->bind == Bind::Mesh) &&
        !SetUpThreeD(*graph))
        return nullptr;
    // The caller hands the graph to the page and deletes the wrapper.
    return graph.release();
}

DWORD OGraphOption::AddForStyle(OPageObject&, OGraphObject& graph) {
    const Routine* routine = RoutineOf(GetStyle());
    if (!routine)
        return 0;
    if (!CheckBeforeMaking())
        return routine->bind == Bind::Mesh || routine->bind == Bind::Contour ? pagewin::kErrorBadValue : 0;
    const bool computed = GetTwoWayChoice() == 0;
    Numbers numbers = computed ? routine->computed : routine->columns;
    if (routine->bind == Bind::Polar)
        numbers.plot = PolarKindOf(GetDataFormat());
    const bool kindFirst =
        routine->bind == Bind::ThreeD || routine->bind == Bind::ThreeDLine || routine->bind == Bind::Mesh;
    const DWORD added = AddPlotOfKind(graph, static_cast<int>(numbers.plot), numbers.variant,
                                      kindFirst ? PlotKindOrder::KindFirst : PlotKindOrder::ClearFirst);
    if (added != pagewin::kResultOk)
        return added;
    OPlotObject& plot = graph.GetPlotObject();
    if (!BindForStyle(graph, plot, true))
        return pagewin::kErrorBadValue;
    return 0;
}

BOOL OGraphOption::CheckBeforeMaking() {
    const Routine* routine = RoutineOf(GetStyle());
    if (!routine)
        return FALSE;
    const CategoryOrientation orientation = CategoryOrientationOf(GetStyle());
    if (orientation != CategoryOrientation::None && (routine->bind == Bind::Box || GetTwoWayChoice() == 0)) {
        std::vector<int> removed;
        GraphJobColumnSet& set = GetColumnSet();
        if (!CheckCategoryColumns(set.picks, GetDataFormat(), orientation, GetDataBlock(), RoleTable::Job,
                                  &removed))
            return FALSE;
        for (const int at : removed)
            set.titles.erase(set.titles.begin() + at);
        UseColumnSet();
    }
    if (routine->bind == Bind::Mesh || routine->bind == Bind::Contour) {
        const BindColumns& picks = GetColumnSet().picks;
        int cursor = 0;
        PlotColumnRoles roles(picks.columns, picks.firstRows, picks.lastRows, GetDataBlock());
        if (AssignColumnRoles(GetDataFormat(), cursor, roles, RoleTable::Job) && !CheckXYZGrid(roles))
            return FALSE;
    }
    if (routine->bind == Bind::Ternary && GetDataFormat() == kTernaryFormat &&
        !CheckTernaryColumns(GetColumnSet().picks, GetDataBlock()))
        return FALSE;
    return TRUE;
}

BOOL OGraphOption::BindForStyle(OGraphObject& graph, OPlotObject& plot, bool added) {
    const Routine* routine = RoutineOf(GetStyle());
    const BOOL hasData =
        routine->bind == Bind::Contour ? BindPlotData(&plot, TRUE) : BindPlotAndApplyDefaults(&plot);
    if (!hasData) {
        // The user has been told the data set is empty: the plot is not kept (an empty new
        // graph goes with its wrapper).
        if (added)
            graph.SetDword(pagewin::kGraphDeletePlot, plot.GetHandle());
        return FALSE;
    }
    if ((routine->bind == Bind::Mesh || routine->bind == Bind::Contour) && !CheckNoMissingValues(plot)) {
        // The plot is not kept: a graph made for it goes with its wrapper, an added plot is
        // taken out of the graph here.
        if (added)
            graph.SetDword(pagewin::kGraphDeletePlot, plot.GetHandle());
        return FALSE;
    }
    ApplyStyleSettings(graph, plot, true);
    return TRUE;
}

void OGraphOption::ApplyStyleSettings(OGraphObject& graph, OPlotObject& plot, bool newPlot) {
    const Routine* routine = RoutineOf(GetStyle());
    const bool computed = GetTwoWayChoice() == 0;
    const int variant = computed ? routine->computed.variant : routine->columns.variant;
    const int style = GetStyle();
    switch (routine->bind) {
    case Bind::Regression:
        ShowRegression(plot, 0x13014);
        break;
    case Bind::ErrorBars:
    case Bind::ErrorRegression:
        plot.SetLong(pagewin::kPlotSymbolScale, 66);
        if (computed && ComputedVariant(variant))
            SetStatisticLetters(plot, StatisticLetter(GetSecondChoice()), variant != 5, variant != 4);
        if (routine->bind == Bind::ErrorRegression)
            ShowRegression(plot, computed ? 0x13018 : 0x13014);
        break;
    case Bind::DropLines:
        plot.Set0303((routine->extra == 13 ? pagewin::kStyleDropLinesY : pagewin::kStyleDropLinesX) |
                     pagewin::kFlagSet);
        plot.Set032E(routine->extra == 13 ? 2 : 1);
        plot.GetLineObject().Set0602(static_cast<LONG>(pagewin::LineType::LongDash));
        break;
    case Bind::Line:
        SetLineVariant(&plot, static_cast<WORD>(routine->extra));
        SetPlainSymbolRepeat(&plot);
        break;
    case Bind::LineScatter:
        SetLineVariant(&plot, static_cast<WORD>(routine->extra));
        if (computed && ComputedVariant(variant))
            SetStatisticLetters(plot, StatisticLetter(GetSecondChoice()), variant != 5, variant != 4);
        break;
    case Bind::BarErrors:
        if (computed)
            SetStatisticLetters(plot, StatisticLetter(GetSecondChoice()), routine->extra == 1,
                                routine->extra == 2);
        plot.SetLong(pagewin::kPlotSymbolScale, 100);
        plot.SetAxisLinks(18, 0);
        break;
    case Bind::GroupedErrors:
        plot.SetLong(pagewin::kPlotSymbolScale, 100);
        if (computed) {
            // Computed error bars of grouped bars are those of each column, as for simple bars.
            SetStatisticLetters(plot, StatisticLetter(GetSecondChoice()), routine->extra == 1,
                                routine->extra == 2);
            plot.SetAxisLinks(65, 0);
            plot.SetAxisLinks(9, 0);
        }
        plot.SetAxisLinks(18, 0);
        break;
    case Bind::Box:
        plot.SetLong(pagewin::kPlotSymbolScale, 100);
        break;
    case Bind::ThreeDLine:
        SetLineVariant(&plot, static_cast<WORD>(pagewin::LineVariant::Straight));
        SetPlainSymbolRepeat(&plot);
        break;
    case Bind::Mesh:
        if (style == kRibbonStyle)
            plot.Set0303(pagewin::kStyleRibbon | pagewin::kFlagSet);
        break;
    case Bind::Ternary:
        // 2601 shows symbols, 2602 a line, 2603 both.
        if (style != 2601)
            SetLineVariant(&plot, static_cast<WORD>(pagewin::LineVariant::Straight));
        if (style != 2602)
            SetPlainSymbolRepeat(&plot);
        else
            plot.Set031A(pagewin::kPlotShowsSymbols | pagewin::kFlagClear);
        break;
    case Bind::Polar:
        // A restyled plot keeps the angle axis its graph has.
        if (newPlot)
            SetUpAngleAxis(graph, plot);
        if (style != 1801)
            SetLineVariant(&plot, static_cast<WORD>(pagewin::LineVariant::Straight));
        if (style == 1802)
            SetPlainSymbolRepeat(&plot);
        break;
    default:
        break;
    }
}

BOOL OGraphOption::TakesStyleInPlace(int style) {
    const Routine* routine = RoutineOf(style);
    if (!routine || GraphObjectTest(graphobj::Ordinal::IsRangeFamily, style))
        return FALSE;
    // Styles that draw the same columns the same way as far as the data go: what they make of
    // the data (error values, categories, grids) does not change with the two-way choice.
    const Numbers& a = routine->computed;
    const Numbers& b = routine->columns;
    if (a.graph != b.graph || a.plot != b.plot || a.variant != b.variant)
        return FALSE;
    switch (routine->bind) {
    case Bind::Plain:
    case Bind::Regression:
    case Bind::DropLines:
    case Bind::Line:
    case Bind::LineScatter:
    case Bind::Polar:
    case Bind::Ternary:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL OGraphOption::RestyleInPlace(OGraphObject& graph, OPlotObject& plot) {
    const Routine* routine = RoutineOf(GetStyle());
    if (!routine || !TakesStyleInPlace(GetStyle()))
        return FALSE;
    Numbers numbers = routine->columns;
    // A polar plot reads its angles as its data format says; the format stays.
    if (routine->bind == Bind::Polar)
        numbers.plot = static_cast<PlotKind>(plot.GetAttr(pagewin::kPlotKind, 0));
    if (plot.Set0301And0340(static_cast<LONG>(numbers.plot), numbers.variant) != pagewin::kResultOk)
        return FALSE;
    // Every data set of the plot takes the new kind; the engine refuses once past the last.
    const auto sets = static_cast<int>(plot.GetAttr(pagewin::kPlotDataSetCount, 0));
    for (int set = 0; set <= sets && plot.Reset0307() == pagewin::kResultOk; ++set) {
    }
    // What the previous style drew beyond the data goes; the data's own flag stays.
    const auto style = static_cast<DWORD>(plot.Get0303());
    plot.Set0303(style & pagewin::kStyleFromColumns);
    plot.Set031A(pagewin::kPlotShowsSymbols);
    plot.SetWord(pagewin::kPlotLineVariant, static_cast<WORD>(pagewin::LineVariant::None));
    plot.SetLong(pagewin::kPlotSymbolScale, 100);
    SetCurveCount(sets);
    ApplyPlotDefaults(&plot);
    ApplyStyleSettings(graph, plot, false);
    return TRUE;
}

void OGraphOption::SetUpAngleAxis(OGraphObject& graph, OPlotObject& plot) {
    constexpr LONG kAngleAxis = 2;
    graph.SelectPlotAxis(kAngleAxis);
    OAxisObject& axis = graph.GetAxisObject();
    const AngleUnitForm unit = AngleUnitFormOf(GetAngleUnit());
    axis.SetLong(pagewin::kAxisAngleUnit, static_cast<LONG>(unit.axis));
    double from = std::strtod(GetFirstAngleText(), nullptr);
    double to = std::strtod(GetSecondAngleText(), nullptr);
    if (unit.inPi) {
        from *= kPi;
        to *= kPi;
    }
    double step = AngleTickStep(from, to);
    axis.SetRange(from, to, FALSE);
    axis.SetReal(pagewin::kAxisStep, step);
    ApplyAxisDefaults(graph, plot);
    graph.SelectPlotAxis(kAngleAxis);
}
