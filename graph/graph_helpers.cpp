// The graph helpers: placement, font, plot defaults, binding, legend, axes, zero line and the
// empty-data check of a new graph.

#include "graph/graph_helpers.h"

#include "engines/graphobj/graphobj_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_defaults.h"
#include "graph/graph_helper_ids.h"
#include "graph/graph_option.h"
#include "page/graph_object.h"
#include "platform/classlib/string.h"
#include "platform/ui/message_box.h"
#include "platform/win/winapi.h"
#include "worksheet/data_block.h"

#include <algorithm>
#include <string>

namespace {

using graphobj::Ordinal;

// Values a new plot and its axes start with.
constexpr LONG kSymbolSize = 100;
constexpr LONG kThinLine = 10;
constexpr LONG kSolidLine = 1;
// Written as the symbol type repeat by SetPlainSymbolRepeat, in place of the repeat that
// ApplySymbolDefaults took from the defaults.
constexpr DWORD kSameForEverySet = 1;
constexpr COLORREF kBarGrey = 0xC0C0C0;
constexpr LONG kSolidFill = 2;
constexpr LONG kBarGroupWidth = 600;
constexpr LONG kBarsFilled = 1;
// Graph types compared with m_graphType in ApplyBarDefaults, which have no GraphObjectTest query
// there.
constexpr int kThreeDBarType = 1004;
constexpr int kMeshType = 1001;
constexpr DWORD kMeshSeparateColours = 0x200001;
constexpr COLORREF kTickGrey = 0xC0C0C0;
constexpr LONG kTickDash = 2;
constexpr LONG kTitleGap = 30;
constexpr LONG kDataDimensionsOfPie = 6;
constexpr WORD kZeroLineShown = 0x400;
// The shown-lines bits of a zero line across the X and the Y values.
constexpr WORD kZeroLineOfX = 8;
// Combined with kZeroLineShown: a zero line for dimension 1 gives 0x408, one for dimension 2 gives
// 0x404.
constexpr WORD kZeroLineOfY = 4;
constexpr LONG kThreeDBarVariant = 10;
constexpr LONG kZeroLineCaps = 104;
// The tick parts of an axis whose lines new graphs draw grey and dashed.
constexpr pagewin::AxisPart kTickParts[] = {pagewin::AxisPart::MajorTicks, pagewin::AxisPart::MinorTicks,
                                            pagewin::AxisPart::MajorLabels, pagewin::AxisPart::MinorLabels};
// Formats whose curves each take one column of a run of columns.
constexpr int kRunFormats[] = {38, 39};

// Sets a text attribute through the page engine on a text object known by its handle.
void SetTextAttribute(pagewin::Handle text, UINT code, LPARAM value) {
    // The entry is looked up on each call; when the lookup gives null the attribute is skipped
    // without a report.
    if (auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>())
        set(text, code, value);
}

// The default face cut to what the engine holds.
std::string DefaultFace() {
    // The buffer takes the smaller of the two limits, so a face read here also fits the engine's
    // limit. It starts zeroed, and its size is passed on to bound the read.
    char face[std::min<int>(kNewGraphFaceBytes, static_cast<int>(pagewin::kFaceNameBytes))] = {};
    GetDefaultFontName(face, sizeof face);
    return face;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Placement and font

void OGraphHelpers::SetGraphRect(OGraphObject& graph, LONG left, LONG top, LONG width, LONG height) {
    // The engine gets the address of this local, so the rectangle has to stay in scope until the
    // call below returns.
    pagewin::Rectangle place = NewGraphRectangle(left, top, width, height, m_cascade);
    graph.Set000B(reinterpret_cast<LPARAM>(&place));
}

void OGraphHelpers::PlaceGraph(OGraphObject& graph) {
    SetGraphRect(graph, static_cast<LONG>(GetDefaultGraphPositionLeftInMilliInches()),
                 static_cast<LONG>(GetDefaultGraphPositionTopInMilliInches()),
                 static_cast<LONG>(GetDefaultGraphWidthInMilliInches()),
                 static_cast<LONG>(GetDefaultGraphHeightInMilliInches()));
}

// The default width serves for both sides; the default height is not consulted.
void OGraphHelpers::PlaceSquareGraph(OGraphObject& graph) {
    const auto width = static_cast<LONG>(GetDefaultGraphWidthInMilliInches());
    SetGraphRect(graph, static_cast<LONG>(GetDefaultGraphPositionLeftInMilliInches()),
                 static_cast<LONG>(GetDefaultGraphPositionTopInMilliInches()), width, width);
}

void OGraphHelpers::ApplyDefaultFont(OGraphObject& graph) {
    // The graph hands out its text attributes as a handle. A zero handle means there is nothing to
    // set, and the graph keeps its font.
    const auto text = static_cast<pagewin::Handle>(graph.GetAttr(pagewin::kGraphTextAttributes, 0));
    if (!text)
        return;
    // Held in a local because the face is passed as a raw pointer inside an LPARAM; a temporary
    // would have to outlive that call.
    const std::string face = DefaultFace();
    SetTextAttribute(text, pagewin::kTextColour, static_cast<LPARAM>(pagewin::kColourAutomatic));
    SetTextAttribute(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(face.c_str()));
    SetTextAttribute(text, pagewin::kTextSize, pagewin::kTextSize14);
    SetTextAttribute(text, pagewin::kTextFrame, 0);
}

// ---------------------------------------------------------------------------------------
// Plot defaults

bool OGraphHelpers::TakesMultiCurveSymbols() const {
    // Any count other than 1 passes the first test, including 0 when nothing has been bound. A
    // type that offers computed errors takes the single-curve symbols even with three curves,
    // unless m_alternativeForm is set. Box and single-symbol types take the single-curve defaults
    // whatever the count.
    return m_curveCount != 1 &&
           (!GraphObjectTest(Ordinal::OffersComputedErrors, m_graphType) || m_alternativeForm) &&
           !GraphObjectTest(Ordinal::IsBox, m_graphType) &&
           !GraphObjectTest(Ordinal::IsSingleSymbol, m_graphType);
}

bool OGraphHelpers::TakesMultiCurveLines() const {
    // Looser than the symbol test: m_alternativeForm, box and single-symbol types play no part
    // here. One plot can therefore get multi-curve lines together with single-curve symbols.
    return m_curveCount != 1 && !GraphObjectTest(Ordinal::OffersComputedErrors, m_graphType);
}

// Relies on m_curveCount to choose between single-curve and multi-curve defaults, and on the bound
// data sets for the zero line of a bar chart. The columns must be bound first, as
// BindPlotAndApplyDefaults does.
void OGraphHelpers::ApplyPlotDefaults(OPlotObject* plot) {
    if (!plot)
        return;
    ApplySymbolDefaults(*plot);
    ApplyLineColourDefaults(*plot);
    ApplyBarDefaults(*plot);
}

void OGraphHelpers::ApplySymbolDefaults(OPlotObject& plot) {
    // Decided once, so that type, adornment, colour and both repeats come from the same family of
    // defaults.
    const bool multi = TakesMultiCurveSymbols();
    OSymbolObject& symbol = plot.GetSymbolObject();
    symbol.SetLong(pagewin::kSymbolSize, kSymbolSize);
    symbol.SetType(
        static_cast<LONG>(multi ? GetDefaultMultiCurveSymbolType() : GetDefaultSingleCurveSymbolType()));
    symbol.Set0707(multi ? GetDefaultMultiCurveSymbolTypeAdornment()
                         : GetDefaultSingleCurveSymbolTypeAdornment());
    symbol.Set070A(multi ? GetDefaultMultiSymbolColor() : GetDefaultSingleCurveSymbolColor());
    symbol.Set070D(multi ? GetDefaultMultiSymbolColorRepeat() : GetDefaultSingleCurveSymbolColorRepeat());
    symbol.Set0704(multi ? GetDefaultMultiCurveSymbolTypeRepeat() : GetDefaultSingleCurveSymbolTypeRepeat());
}

void OGraphHelpers::ApplyLineColourDefaults(OPlotObject& plot) {
    const bool multi = TakesMultiCurveLines();
    // SetUpZeroLine leaves attribute 0312 on the zero line set; it is cleared here before the line
    // attributes of the plot are written.
    plot.Clear032EAnd0312();
    OLineObject& line = plot.GetLineObject();
    line.SetLong(pagewin::kLineWidth, kThinLine);
    line.SetDword(pagewin::kLineColour,
                  multi ? GetDefaultMultiCurveLineColor() : GetDefaultSingleCurveLineColor());
    line.SetDword(pagewin::kLineColourRepeat,
                  multi ? GetDefaultMultiCurveLineColorRepeat() : GetDefaultSingleCurveLineColorRepeat());
    // Colours come from the user's defaults but the line type does not: it is solid until
    // SetLineVariant replaces it.
    ShowPlainLine(&plot);
}

void OGraphHelpers::ShowPlainLine(OPlotObject* plot) {
    if (!plot)
        return;
    plot->Clear032EAnd0312();
    // Attribute 0602 holds the line type and 0612 its repeat, as SetLineVariant shows, so the
    // constant 1 serves here as both.
    plot->GetLineObject().Set0602(kSolidLine);
    plot->GetLineObject().Set0612(kSolidLine);
}

// Replaces the solid line with the user's default line type and its repeat. Call it after
// ApplyPlotDefaults, which ends its line step in ShowPlainLine and would put the solid line back.
// The curve count must be settled too, since it picks the family of defaults.
void OGraphHelpers::SetLineVariant(OPlotObject* plot, WORD variant) {
    if (!plot)
        return;
    const bool multi = TakesMultiCurveLines();
    plot->Clear032EAnd0312();
    plot->SetWord(pagewin::kPlotLineVariant, variant);
    plot->GetLineObject().Set0602(
        static_cast<LONG>(multi ? GetDefaultMultiCurveLineType() : GetDefaultSingleCurveLineType()));
    plot->GetLineObject().Set0612(static_cast<LONG>(multi ? GetDefaultMultiCurveLineTypeRepeat()
                                                          : GetDefaultSingleCurveLineTypeRepeat()));
}

// Has to follow ApplySymbolDefaults, which writes the same attribute 0704 from the user's
// defaults.
void OGraphHelpers::SetPlainSymbolRepeat(OPlotObject* plot) {
    if (plot)
        plot->GetSymbolObject().Set0704(kSameForEverySet);
}

// Fills start grey and solid, and the branches below replace the colour for the types that take
// one from the defaults. A type that matches no branch keeps the grey. Width, grouping and
// arrangement are written for all types, and a bar chart also gets its zero line.
void OGraphHelpers::ApplyBarDefaults(OPlotObject& plot) {
    const int type = m_graphType;
    const bool computed = GraphObjectTest(Ordinal::OffersComputedErrors, type);
    const bool box = GraphObjectTest(Ordinal::IsBox, type);
    const bool barChart = GraphObjectTest(Ordinal::IsBarChart, type);
    OFillObject& fill = plot.GetFillObject();
    fill.SetColor(kBarGrey);
    fill.Set0807(kSolidFill);
    const auto single = [&] {
        fill.SetColor(GetDefaultSingleCurveBarColor());
        fill.SetColorRepeat(GetDefaultSingleCurveBarColorRepeat());
    };
    const auto multi = [&] {
        fill.SetColor(GetDefaultMultiCurveBarColor());
        fill.SetColorRepeat(GetDefaultMultiCurveBarColorRepeat());
    };
    // With three curves a bar chart or type 1004 takes the multi-curve colours; with one curve the
    // same types take the single-curve ones. Box plots, and bar charts with computed errors, fall
    // through to the single-curve branch at any count.
    if (m_curveCount != 1 && !computed && !box) {
        if (barChart || type == kThreeDBarType)
            multi();
    } else if (barChart || box || type == kThreeDBarType) {
        single();
    } else if (type == kMeshType || GraphObjectTest(Ordinal::IsPie, type)) {
        // A mesh or a pie reaches this with a single curve yet takes the multi-curve colours.
        multi();
        const DWORD repeat = GetDefaultMultiCurveBarColorRepeat();
        if (type == kMeshType && repeat != 1 && repeat != 2)
            plot.Set0303(kMeshSeparateColours);
    }
    plot.SetLong(pagewin::kPlotBarWidth, static_cast<LONG>(GetDefaultBarWidth()));
    plot.SetLong(pagewin::kPlotBarGroupWidth, kBarGroupWidth);
    plot.SetLong(pagewin::kPlotBarFilled, kBarsFilled);
    // Several curves of one bar plot stand side by side; stacked bars are a plot kind of
    // their own.
    plot.SetLong(pagewin::kPlotBarArrangement, static_cast<LONG>(pagewin::BarArrangement::Grouped));
    // Vertical bars have their values in dimension 2, other bar charts in dimension 1.
    // SetUpZeroLine adds the line only when those values lie on both sides of zero.
    if (barChart)
        SetUpZeroLine(plot, GraphObjectTest(Ordinal::IsVerticalBar, type) ? 2 : 1);
}

// ---------------------------------------------------------------------------------------
// Binding

DWORD OGraphHelpers::StartDataSet(OPlotObject& plot) {
    // m_replaceData is a one-shot flag: the first data set after it is raised resets the plot's
    // data, and later ones are added. Binding three curves thus gives one ResetData and two
    // AddDataSet calls. Without the flag the new curves would be added to whatever data the plot
    // held before.
    if (!m_replaceData)
        return plot.AddDataSet();
    m_replaceData = false;
    return plot.ResetData();
}

// Binds one XY pair directly, replacing the plot's data. It leaves m_curveCount, m_rowRange and
// m_replaceData untouched, so it is no part of the BindPlotData pass.
void OGraphHelpers::SetXYColumns(OPlotObject* plot, WORD x, WORD y) {
    if (!plot)
        return;
    plot->ResetData();
    OPlotDataObject& data = plot->GetDataObject();
    const WORD columns[] = {x, y};
    for (LONG d = 1; d <= 2; ++d) {
        const WORD column = columns[d - 1];
        if (column == kNoRoleColumn)
            continue;
        // Attribute 0903 selects the dimension that the following role and column calls apply to,
        // so it must come first.
        data.Set0903(d);
        data.Set0915(static_cast<LONG>(pagewin::DataRole::Column));
        data.SetColumn(column);
    }
    // The binding code leaves dimension 1 selected when it is done, so later calls start from a
    // known dimension.
    data.Set0903(1);
}

// Adds one curve of a run: X and Y are the same for each member and only the third column changes.
// The fourth column is left unassigned.
void OGraphHelpers::BindColumnRunMember(OPlotObject* plot, WORD x, WORD y, WORD column, LONG rows) {
    if (!plot || StartDataSet(*plot) != pagewin::kResultOk)
        return;
    plot->FillDataColumns(x, y, column, kNoRoleColumn);
    OPlotDataObject& data = plot->GetDataObject();
    // The row count belongs to the third dimension, so that one is selected before the write and
    // dimension 1 again after it.
    data.Set0903(3);
    SetObjectAttribute2315(data, rows);
    data.Set0903(1);
}

// Binds the next curve, or a whole run of curves, from the picked columns, starting at the cursor.
// TRUE means that something was bound and the cursor has moved on; FALSE ends the loop of
// BindPlotData. Each curve adds to m_curveCount, and the rows of its columns are merged into
// m_rowRange.
BOOL OGraphHelpers::BindColumnSet(OPlotObject* plot, int& cursor, BOOL firstSet) {
    if (!plot)
        return FALSE;
    // Lets a caller that steps through the sets itself start with a replacement. BindPlotData
    // passes FALSE because it raises the flag on its own.
    if (firstSet && cursor == 0)
        m_replaceData = true;
    const int picks = static_cast<int>(m_columns.columns.size());
    OPlotDataObject& data = plot->GetDataObject();
    PlotColumnRoles roles(m_columns.columns, m_columns.firstRows, m_columns.lastRows, m_data);
    using R = PlotColumnRoles;
    if (m_dataFormat == kPieFormat) {
        // A pie draws the one column of its set.
        if (picks == 0)
            return FALSE;
        // The first picked column is used. Further picks are ignored, because the cursor is moved
        // to the end below.
        roles.Assign(R::X, 0);
        // The pie resets the data itself instead of going through StartDataSet, so it must also
        // lower the flag.
        plot->ResetData();
        m_replaceData = false;
        plot->SelectDataSet(0);
        ++m_curveCount;
        data.Set0903(1);
        data.Set0905(kDataDimensionsOfPie);
        data.Set0915(static_cast<LONG>(pagewin::DataRole::Column));
        data.SetColumn(roles.Column(R::X));
        m_rowRange.Merge(roles.FirstRow(R::X), roles.LastRow(R::X), static_cast<DWORD>(roles.Length(R::X)));
        cursor = picks;
        return TRUE;
    }
    // The cursor goes in by reference, and the roles are assigned from it by the data format. A
    // refusal, for example when too few columns are left, binds nothing.
    if (!AssignColumnRoles(m_dataFormat, cursor, roles, RoleTable::Job))
        return FALSE;
    const bool run =
        std::find(std::begin(kRunFormats), std::end(kRunFormats), m_dataFormat) != std::end(kRunFormats);
    if (roles.IsThreeD() && run && roles.Has(R::W)) {
        // Z and W are here the two ends of a run and not two roles. Both ends are included and the
        // run may go downwards: Z = 5 and W = 3 bind columns 5, 4 and 3 as three curves.
        const int from = roles.Column(R::Z);
        const int to = roles.Column(R::W);
        const int step = from <= to ? 1 : -1;
        // The end is tested after binding, so a run with equal ends still binds one curve. The
        // counter is an int, which lets a downward run stop at its end column without wrapping.
        for (int column = from;; column += step) {
            BindColumnRunMember(plot, roles.Column(R::X), roles.Column(R::Y), static_cast<WORD>(column), 1);
            ++m_curveCount;
            if (column == to)
                break;
        }
    } else {
        // On a refusal neither the curve count nor the row range has changed yet.
        if (StartDataSet(*plot) != pagewin::kResultOk)
            return FALSE;
        ++m_curveCount;
        // The 3D call takes all four columns at once, while the XY branch selects each dimension
        // in turn and skips an unassigned one.
        if (roles.IsThreeD()) {
            plot->FillDataColumns(roles.Column(R::X), roles.Column(R::Y), roles.Column(R::Z),
                                  roles.Column(R::W));
        } else {
            const WORD columns[] = {roles.Column(R::X), roles.Column(R::Y)};
            for (LONG d = 1; d <= 2; ++d) {
                if (columns[d - 1] == kNoRoleColumn)
                    continue;
                data.Set0903(d);
                data.Set0915(static_cast<LONG>(pagewin::DataRole::Column));
                data.SetColumn(columns[d - 1]);
            }
        }
        // Error columns of X and Y, and a column of symbol types.
        const R::Slot seconds[] = {R::XSecond, R::YSecond};
        for (LONG d = 1; d <= 2; ++d)
            if (roles.Has(seconds[d - 1])) {
                // The second column joins the dimension whose main column was bound above, so that
                // dimension is selected again first.
                data.Set0903(d);
                data.Set0915And0909(roles.Column(seconds[d - 1]));
            }
        data.Set0903(1);
        if (roles.Has(R::Symbol)) {
            // Two writes are needed: one makes a column the source of the symbols, the other says
            // which column.
            plot->GetSymbolObject().SetDword(pagewin::kSymbolSource, pagewin::kSymbolFromColumn);
            plot->GetSymbolObject().SetDword(pagewin::kSymbolColumn, roles.Column(R::Symbol));
        }
    }
    // Only the four main slots widen the row range; error columns and the symbol column do not
    // affect which rows are drawn.
    for (const R::Slot slot : {R::X, R::Y, R::Z, R::W})
        if (roles.Has(slot))
            m_rowRange.Merge(roles.FirstRow(slot), roles.LastRow(slot),
                             static_cast<DWORD>(roles.Length(slot)));
    return TRUE;
}

// Binds the curves of the current columns, then sets the style flag and the row range from what
// was bound, and last checks for data. With firstSet the count restarts at 0 and the old data are
// replaced; without it the curves are added and counted on from the earlier ones.
BOOL OGraphHelpers::BindPlotData(OPlotObject* plot, BOOL firstSet) {
    if (!plot)
        return FALSE;
    m_rowRange.Reset();
    if (firstSet)
        m_curveCount = 0;
    const int picks = static_cast<int>(m_columns.columns.size());
    int cursor = 0;
    m_replaceData = firstSet != FALSE;
    // The body is empty because BindColumnSet advances the cursor itself. The loop ends when the
    // picks are used up or no further set can be made of them.
    while (cursor < picks && BindColumnSet(plot, cursor, FALSE)) {
    }
    const DWORD style = static_cast<DWORD>(plot->Get0303());
    // Requires exactly one curve in total. For a style that offers computed errors, m_twoWayChoice
    // must also be non-zero.
    const bool fromColumns = m_curveCount == 1 && (!GraphObjectTest(Ordinal::OffersComputedErrors, m_style) ||
                                                   m_twoWayChoice != 0);
    // Changes this one flag and keeps the other style bits just read.
    plot->Set0303(fromColumns ? style | pagewin::kStyleFromColumns : style & ~pagewin::kStyleFromColumns);
    // Must come before the check below: DimensionHasData reads these attributes back from the plot
    // to know which rows to look at.
    if (!m_rowRange.IsWhole()) {
        // The plot draws the rows of the range instead of every row.
        plot->SetLong(pagewin::kPlotWholeRange, 0);
        plot->SetDword(pagewin::kPlotFirstRow, m_rowRange.First());
        plot->SetDword(pagewin::kPlotLastRow, m_rowRange.Last());
        plot->SetLong(pagewin::kPlotRowStep, 1);
    }
    return CheckPlotHasData(*plot);
}

// Binding comes first because the defaults depend on the curve count and on the bound data. The
// defaults are applied even when the check found no data; the answer is that of the binding.
BOOL OGraphHelpers::BindPlotAndApplyDefaults(OPlotObject* plot) {
    const BOOL bound = BindPlotData(plot, TRUE);
    ApplyPlotDefaults(plot);
    return bound;
}

// ---------------------------------------------------------------------------------------
// Graph makers, legend and axes

OGraphObject* OGraphHelpers::CreateSquareGraph(OPageObject& page) {
    // The wrapper exists even if the graph could not be made, so its validity is tested, and a
    // failed one is deleted here. A valid one passes to the caller, who must delete it.
    auto* graph = new ONewGraphObject(page, static_cast<int>(pagewin::GraphType::ThreeD),
                                      static_cast<int>(pagewin::PlotKind::Bar3D), kThreeDBarVariant);
    if (graph->IsValid())
        return graph;
    delete graph;
    return nullptr;
}

OGraphObject* OGraphHelpers::CreateStandardGraph(OPageObject& page, int variant) {
    // Same ownership as in CreateSquareGraph: the caller owns the result, and null means no graph
    // was made.
    auto* graph = new OWizardGraphObject(page, static_cast<int>(pagewin::GraphType::Cartesian),
                                         static_cast<int>(pagewin::PlotKind::StackedBar), variant);
    if (graph->IsValid())
        return graph;
    delete graph;
    return nullptr;
}

void OGraphHelpers::ApplyLegendSetting(OGraphObject& graph) {
    // Any other value leaves the legend attribute of the graph alone.
    if (m_autoLegends == 1)
        graph.SetDword(pagewin::kGraphLegend, pagewin::kLegendAutomatic);
}

// The two tests for a third dimension differ: a contour gets its third axis styled but no
// date-time step for it, while a pie gets the date-time step without the styling. 3D and ternary
// styles get both.
void OGraphHelpers::ApplyAxisDefaults(OGraphObject& graph, OPlotObject& plot) {
    if (GraphObjectTest(Ordinal::IsThreeD, m_style) || GraphObjectTest(Ordinal::IsContour, m_style) ||
        GraphObjectTest(Ordinal::IsTernary, m_style))
        SetUpAxis(graph, plot, 3);
    SetUpAxis(graph, plot, 1);
    SetUpAxis(graph, plot, 2);
    if (GraphObjectTest(Ordinal::IsPie, m_style) || GraphObjectTest(Ordinal::IsTernary, m_style) ||
        GraphObjectTest(Ordinal::IsThreeD, m_style))
        SetUpDateTimeAxis(graph, plot, 3);
    SetUpDateTimeAxis(graph, plot, 1);
    SetUpDateTimeAxis(graph, plot, 2);
}

void OGraphHelpers::SetUpAxis(OGraphObject& graph, OPlotObject& plot, int dimension) {
    // The plot is asked for its axis in this dimension, and the graph makes that axis current. The
    // axis object used below then stands for it, so these two calls must come before any axis
    // write.
    plot.SetAxisIndex(dimension);
    graph.SelectAxis(plot.GetAxis());
    OAxisObject& axis = graph.GetAxisObject();
    for (const pagewin::AxisPart part : kTickParts) {
        // Selects the part of the axis that the colour, type and width below are written to; it
        // has to be set anew for each part.
        axis.SetLong(pagewin::kAxisPart, static_cast<LONG>(part));
        axis.SetDword(pagewin::kLineColour, kTickGrey);
        axis.SetLong(pagewin::kLineType, kTickDash);
        axis.SetLong(pagewin::kLineWidth, kThinLine);
    }
    const bool polar = GraphObjectTest(Ordinal::IsPolar, m_style);
    // Dimension 3 keeps this title, for polar styles too. In a polar graph dimension 1 is the
    // radial one and dimension 2 the angular one.
    UINT title = IDS_AXIS_Z_TITLE;
    if (dimension == 1)
        title = polar ? IDS_AXIS_RADIAL_DATA : IDS_AXIS_X_TITLE;
    else if (dimension == 2)
        title = polar ? IDS_AXIS_ANGULAR_DATA : IDS_AXIS_Y_TITLE;
    CString name;
    name.LoadString(title);
    axis.SetName(name);
    const std::string face = DefaultFace();
    axis.SetDword(pagewin::kTextColour, pagewin::kColourAutomatic);
    axis.SetText(pagewin::kTextFace, face.c_str());
    axis.SetLong(pagewin::kTextSize, pagewin::kTextSize12);
    axis.SetLong(pagewin::kAxisLabelGap, kTitleGap);
}

// Adds a labelled line at zero when the values of the dimension lie on both sides of it. Without a
// data source, or when a column cannot be read, the plot is left as it is.
void OGraphHelpers::SetUpZeroLine(OPlotObject& plot, int dimension) {
    if (!m_data)
        return;
    // Both flags carry over from column to column, so -1 in one curve and 4 in another are enough.
    bool above = false;
    bool below = false;
    const bool read = VisitDataSetColumns(plot, dimension, [&](DWORD, const CellValue* cells, int length) {
        for (int r = 0; r < length && !(above && below); ++r) {
            // Cells that hold no double say nothing about the sign and are passed over.
            if (cells[r].GetType() != CellValue::kTagDouble)
                continue;
            // The comparisons are strict, so zero counts for neither side: 0, 3, 7 gives no line,
            // while -2, 5 does.
            above = above || cells[r].GetDouble() > 0.0;
            below = below || cells[r].GetDouble() < 0.0;
        }
        // Once both signs are seen the remaining columns need not be read.
        return above && below;
    });
    if (!read)
        return;
    if (!(above && below))
        return;
    const double zero = 0.0;
    CString name;
    name.LoadString(IDS_ZERO_LINE);
    const WORD shown =
        kZeroLineShown | (dimension == 1 ? kZeroLineOfX : 0) | (dimension == 2 ? kZeroLineOfY : 0);
    // Selects the zero line set first, so that the value, label, name and flags below go to it.
    plot.Set0312(static_cast<LONG>(pagewin::LineSetKind::Zero));
    plot.SetLong(pagewin::kPlotErrorStyle, kZeroLineCaps);
    plot.SetWord(pagewin::kPlotReferenceLines, shown);
    plot.SetReal(pagewin::kLineSetValue, zero);
    plot.SetText(pagewin::kLineSetLabel, name.GetString());
    plot.SetText(pagewin::kLineSetName, name.GetString());
    // The engine draws the line sets flagged as shown.
    plot.SetDword(pagewin::kLineSetFlags, pagewin::kLineSetShown | pagewin::kFlagSet);
}

// ---------------------------------------------------------------------------------------
// The empty-data check

bool OGraphHelpers::VisitDataSetColumns(OPlotObject& plot, int dimension, const ColumnVisit& visit) {
    // Calls the visitor with the cells of each data set's column in one dimension, until it
    // answers true or the sets run out. The answer is false only when a column could not be read;
    // stopping early still counts as read. m_data is dereferenced without a test, so callers check
    // it first, as SetUpZeroLine and CheckPlotHasData do.
    OPlotDataObject& data = plot.GetDataObject();
    bool read = true;
    // There is no count of sets to ask for: the loop runs until the plot refuses to select the
    // next number.
    for (LPARAM set = 0; plot.SelectDataSet(set) == pagewin::kResultOk; ++set) {
        data.Set0903(dimension);
        const auto column = static_cast<DWORD>(data.GetAttr(pagewin::kDataColumn, 0));
        // A set need not have a column in this dimension; such a set is skipped and the walk goes
        // on.
        if (column == pagewin::kNoColumn)
            continue;
        int length = 0;
        const auto cells = ReadColumnCells(*m_data, static_cast<int>(column), length);
        if (!cells) {
            read = false;
            break;
        }
        if (visit(column, cells.get(), length))
            break;
    }
    // Reached however the loop ended, so the plot is left on its first data set and dimension 1,
    // not where the walk stopped.
    data.Set0903(1);
    plot.SelectDataSet(0);
    return read;
}

// Looks for a cell that is not empty among the rows the plot draws, in any data set of the
// dimension.
bool OGraphHelpers::DimensionHasData(OPlotObject& plot, int dimension) {
    const bool whole = plot.GetAttr(pagewin::kPlotWholeRange, 0) != 0;
    const auto first = static_cast<long>(plot.GetAttr(pagewin::kPlotFirstRow, 0));
    const auto last = static_cast<long>(plot.GetAttr(pagewin::kPlotLastRow, 0));
    bool found = false;
    const bool read = VisitDataSetColumns(plot, dimension, [&](DWORD, const CellValue* cells, int length) {
        const long from = whole ? 0 : first;
        // The last row is cut to the column's length. Five cells with the whole range give rows 0
        // to 4; a range starting at row 10 gives 10 to 4, which is no row, and the column counts
        // as having no data.
        const long to = std::min<long>(length - 1L, whole ? length - 1L : last);
        // Overwritten for each column, but a true result ends the walk, so the value left at the
        // end tells whether any column had data.
        found = from <= to && !AllCellsEmpty(cells, static_cast<int>(from), static_cast<int>(to));
        return found;
    });
    // Cells that cannot be read are not called empty.
    return found || !read;
}

// Without a data source there is nothing to examine, and the plot passes.
BOOL OGraphHelpers::CheckPlotHasData(OPlotObject& plot) {
    if (!m_data)
        return TRUE;
    const int dimensions =
        GraphObjectTest(Ordinal::IsThreeD, m_style) || GraphObjectTest(Ordinal::IsContour, m_style) ? 3 : 2;
    // One dimension with data is enough; the user is told only when all of them are empty.
    for (int d = 1; d <= dimensions; ++d)
        if (DimensionHasData(plot, d))
            return TRUE;
    CString text;
    text.LoadString(IDS_DATASET_EMPTY);
    CString caption;
    caption.LoadString(IDS_NO_DATA_CAPTION);
    ::MessageBox(GetActiveWindow(), text, caption, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

DWORD SetObjectAttribute2315(OPageObject& object, LONG value) {
    return object.SetLong(pagewin::kDataRows, value);
}
