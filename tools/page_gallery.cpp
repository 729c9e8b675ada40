// The page engine's gallery: one page per kind of graph, built from small sheets through the
// engine's entries as the program builds them, each written as PNG, SVG and PDF.
//
//     page_gallery [folder]      (default: the current folder)

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/modules.h"
#include "types/cell_value.h"

#include <QDir>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using pagewin::Handle;
using pagewin::Kind;

// A cell given as a number, or as a text when the text is not empty.
struct Cell {
    // A NaN number with no text marks an empty cell: MakeSheet then leaves the CellValue as it was
    // constructed.
    double number = std::nan("");
    std::string text;
};
using Column = std::vector<Cell>;

// The text of each cell stays empty, which is what makes MakeSheet read the number.
Column Numbers(std::initializer_list<double> values) {
    Column column;
    for (const double v : values)
        column.push_back({v, {}});
    return column;
}

// The number is NaN and only the text counts. A null pointer must not be in the list, because each
// entry is turned into a std::string.
Column Texts(std::initializer_list<const char*> values) {
    Column column;
    for (const char* v : values)
        column.push_back({std::nan(""), v});
    return column;
}

// The position of a column in the list becomes its column number in the sheet, and Bind later
// names columns by that number, so reordering a list means changing the bindings too. Columns may
// differ in length, since each is written with its own count.
WORD MakeSheet(const std::vector<std::pair<std::string, Column>>& columns) {
    const WORD sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    auto write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    auto title = sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        title(sheet, static_cast<int>(c), columns[c].first.c_str());
        // A fresh buffer for each column, so a skipped cell can't carry over a value from the
        // column before.
        std::vector<CellValue> cells(columns[c].second.size());
        for (std::size_t r = 0; r < cells.size(); ++r) {
            const Cell& cell = columns[c].second[r];
            // Text wins over a number. NaN and infinity are never written as numbers; such a cell
            // keeps its constructed state.
            if (!cell.text.empty())
                cells[r].SetText(cell.text.c_str());
            else if (std::isfinite(cell.number))
                cells[r].SetDouble(cell.number);
        }
        write(sheet, cells.data(), static_cast<int>(c), 0, static_cast<int>(cells.size()));
    }
    return sheet;
}

// These hold the lookup function itself, not the entry it returns. That is why the calls below
// read set()(...) and get()(...): the first pair of parentheses fetches the entry, when it is used
// and not at static initialisation, and the second calls it.
auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>;
auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>;

// A refused attribute is reported on stderr and the build goes on. It does not reach the failure
// count in main, so a page can be listed as written although one of its settings was refused.
void Set(Handle object, UINT code, LPARAM value) {
    if (const DWORD result = set()(object, code, value); result != pagewin::kResultOk)
        std::fprintf(stderr, "page_gallery: attribute %#x of %u refused (%#x)\n", code, object, result);
}

// The pointer travels as an LPARAM, so it must be valid at least for the call. The callers here
// pass string literals, which live for the whole run.
void SetText(Handle object, UINT code, const char* text) {
    Set(object, code, reinterpret_cast<LPARAM>(text));
}

// Whatever the attribute returns comes back as a Handle, even when it is a count, as in AddSet.
Handle Get(Handle object, UINT code, LPARAM index = 0) {
    return static_cast<Handle>(get()(object, code, index));
}

// A page of 5 by 4 inches drawing from the sheet.
Handle NewPage(WORD sheet) {
    // Pages and their data records are made directly in the engine's store, whereas graphs, plots,
    // further data sets and captions are made through the entries.
    pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    const Handle page = store.Create(Kind::Page, 0);
    const Handle record = store.Create(Kind::LinkedData, page);
    // Sizes are in thousandths of an inch, so 5000 by 4000 is the 5 by 4 inch page.
    Set(page, pagewin::kPageWidth, 5000);
    Set(page, pagewin::kPageHeight, 4000);
    // The page reaches its data in two steps: it points to the record, and the record names the
    // sheet. The column numbers given to Bind refer to that sheet.
    Set(page, pagewin::kPageDataLink, record);
    Set(record, pagewin::kLinkSheet, sheet);
    Set(record, pagewin::kLinkDataSheet, sheet);
    return page;
}

Handle NewGraph(Handle page, pagewin::GraphType type, pagewin::PlotKind kind) {
    // One value carries both choices: the plot kind above bit 16 and the graph type in the low 16
    // bits. A kind of 3 with a type of 1 would give 0x30001. The type has to fit in 16 bits or it
    // would spill into the kind.
    Set(page, pagewin::kPageCreateGraph, static_cast<LPARAM>(kind) << 16 | static_cast<LPARAM>(type));
    // Creating a graph by setting an attribute returns no handle, so the new graph is read back as
    // the page's current one. This has to follow the creation before anything else can change the
    // current graph.
    const Handle graph = Get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex);
    // The numbers fit a page measured from its centre, with edges at 2500 and 2000. That leaves
    // 700 on the left and 750 below for axis labels and titles, against 300 on the right. The
    // rectangle is a local passed by address, so the pointer is good only until this function
    // returns.
    const pagewin::Rectangle frame{-1800, 1600, 2200, -1250};
    Set(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
    return graph;
}

// Graphs without axes below and beside them take the page's width and height.
void Centred(Handle graph) {
    // This replaces the frame set by NewGraph, so it is called after the graph exists. The top
    // edge at 1650 stays just under the caption box, which ends at 1700.
    const pagewin::Rectangle frame{-2300, 1650, 2300, -1900};
    Set(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
}

// Index 0 is the X axis and 1 the Y axis, as Title uses them; a ternary graph has a third at index
// 2.
Handle Axis(Handle graph, int index) {
    return Get(graph, pagewin::kGraphAxis, index);
}

void Title(Handle graph, const char* x, const char* y) {
    SetText(Axis(graph, 0), pagewin::kAxisTitle, x);
    SetText(Axis(graph, 1), pagewin::kAxisTitle, y);
}

// The plot's selected data set takes the columns, one per dimension from the first (-1: none).
void Bind(Handle plot, std::initializer_list<int> columns) {
    // Dimensions count from 1 but columns from 0. Bind(plot, {0, 2}) gives dimension 1 column 0
    // and dimension 2 column 2, while {-1, 2} leaves dimension 1 without a column.
    int dimension = 1;
    for (const int column : columns) {
        // The dimension is selected first because the column set next applies to the selected one.
        // The last dimension bound stays selected after the return, and the error_bars page builds
        // on that.
        Set(plot, pagewin::kDataDimension, dimension++);
        Set(plot, pagewin::kDataColumn, column < 0 ? static_cast<LPARAM>(pagewin::kNoColumn) : column);
    }
}

// A further data set of the graph's current plot, selected.
void AddSet(Handle page, Handle plot) {
    // The call names the page and not the plot, so the plot passed in must be the current one, or
    // the count read below would not include the new set.
    pagewin::Entry<pagewin::Ordinal::CreateObject>()(page, static_cast<int>(Kind::PlotData));
    // Set indexes start at 0, so the newest is count - 1: with two sets, index 1. Later Bind calls
    // then act on this set and leave the earlier ones alone.
    Set(plot, pagewin::kPlotDataSetIndex, static_cast<LPARAM>(Get(plot, pagewin::kPlotDataSetCount)) - 1);
}

// Index 0 is the plot made together with the graph; plots added through kGraphAddPlot follow from
// 1.
Handle PlotOf(Handle graph, int index = 0) {
    return Get(graph, pagewin::kGraphPlot, index);
}

void Caption(Handle page, const char* text) {
    const Handle caption =
        pagewin::Entry<pagewin::Ordinal::CreateObject>()(page, static_cast<int>(Kind::Text));
    // A strip across the top of the page, above both graph frames, whose tops are at 1600 and
    // 1650.
    const pagewin::Rectangle box{-2400, 1950, 2400, 1700};
    Set(caption, pagewin::kRectangle, reinterpret_cast<LPARAM>(&box));
    SetText(caption, pagewin::kTextString, text);
    Set(caption, pagewin::kTextAlignment, pagewin::kAlignCentre);
    Set(caption, pagewin::kTextWeight, pagewin::kWeightBold);
    Set(caption, pagewin::kTextSize, pagewin::kTextSize12);
}

// One set for each of the columns first to last, with the X column (-1: none), each set
// then given what `each` sets on the plot.
void BindEach(Handle page, Handle plot, int x, int first, int last,
              const std::function<void(Handle)>& each = {}) {
    // With x = -1, first = 0 and last = 2 this binds {-1, 0}, {-1, 1} and {-1, 2}. When first is
    // greater than last, nothing is bound.
    for (int column = first; column <= last; ++column) {
        // A plot already has one data set, so the first column uses it and only the later ones add
        // their own. Three columns call AddSet twice.
        if (column > first)
            AddSet(page, plot);
        Bind(plot, {x, column});
        // An empty function tests false, so callers may leave it out. It runs while the set just
        // bound is still selected, so settings that belong to a data set reach that one.
        if (each)
            each(plot);
    }
}

// X, Y and Z columns of a square grid: u and v run from -offset in steps of 1 / divisor
// over last + 1 points each, X faster, and Z is height(u, v).
WORD GridSheet(int last, double divisor, double offset, const std::function<double(double, double)>& height) {
    // The sheet gets (last + 1) squared rows: 961 for last = 30 and 441 for last = 20.
    Column x, y, z;
    for (int j = 0; j <= last; ++j)
        for (int i = 0; i <= last; ++i) {
            // The divisor is a double, so this is no integer division. With last = 30, divisor 5
            // and offset 3, i = 0 gives -3, i = 1 gives -2.8 and i = 30 gives 3.
            const double u = i / divisor - offset, v = j / divisor - offset;
            x.push_back({u, {}});
            y.push_back({v, {}});
            z.push_back({height(u, v), {}});
        }
    // X, Y and Z become columns 0, 1 and 2, the order the grid pages bind them in.
    return MakeSheet({{"X", x}, {"Y", y}, {"Z", z}});
}

// The builders unpack this with structured bindings, which go by position: changing the order of
// the fields would silently swap the handles, since all three have the same type.
struct GraphPage {
    Handle page;
    Handle graph;
    Handle plot;
};

// A page drawing from the sheet, with its caption and a graph of the type and plot kind.
GraphPage NewGraphPage(WORD sheet, const char* caption, pagewin::GraphType type, pagewin::PlotKind kind) {
    // The page comes first because the caption and the graph are created on it. The plot returned
    // is the one made with the graph, still without columns, so each builder has to bind it.
    const Handle page = NewPage(sheet);
    Caption(page, caption);
    const Handle graph = NewGraph(page, type, kind);
    return {page, graph, PlotOf(graph)};
}

// The name serves as the file name without extension and as the label in the printed report, so it
// must be unique or one page would overwrite another's files.
struct Page {
    const char* name;
    std::function<Handle()> build;
};

// Columns are 0 Dose, 1 Response, 2 Control and 3 Error. Each call makes a new sheet, so the pages
// that use it share no data.
WORD DoseSheet() {
    return MakeSheet({{"Dose", Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
                      {"Response", Numbers({2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1, 18.3, 19.9})},
                      {"Control", Numbers({1.0, 1.8, 2.5, 3.9, 4.4, 5.1, 6.3, 6.8, 7.7, 8.1})},
                      {"Error", Numbers({0.4, 0.5, 0.6, 0.5, 0.8, 0.7, 0.9, 1.0, 0.8, 1.1})}});
}

// Building the list touches no engine; sheets and pages come into being only when a build function
// is called. The engines must be running by then.
std::vector<Page> Pages() {
    return {
        {"scatter",
         [] {
             const auto [page, graph, plot] =
                 NewGraphPage(DoseSheet(), "Scatter", pagewin::GraphType::Cartesian, pagewin::PlotKind::XY);
             Title(graph, "Dose (mg)", "Response");
             Bind(plot, {0, 1});
             // Both sets use column 0 for X. The symbol settings below are made once on the plot,
             // and the repeat settings let the two sets differ.
             AddSet(page, plot);
             Bind(plot, {0, 2});
             Set(plot, pagewin::kSymbolType, static_cast<LPARAM>(pagewin::SymbolType::Circle));
             Set(plot, pagewin::kSymbolColour, 0x000000);
             Set(plot, pagewin::kSymbolTypeRepeat, pagewin::kRepeatSymbols);
             Set(plot, pagewin::kSymbolColourRepeat, pagewin::kRepeatColours);
             Set(graph, pagewin::kGraphLegend, pagewin::kLegendAutomatic);
             return page;
         }},
        {"lines",
         [] {
             const auto [page, graph, plot] = NewGraphPage(
                 DoseSheet(), "Spline and step lines", pagewin::GraphType::Cartesian, pagewin::PlotKind::XY);
             Title(graph, "Dose (mg)", "Response");
             Bind(plot, {0, 1});
             Set(plot, pagewin::kPlotDisplay, pagewin::kPlotShowsLines | pagewin::kPlotShowsSymbols);
             Set(plot, pagewin::kPlotLineVariant, static_cast<LPARAM>(pagewin::LineVariant::Spline));
             Set(plot, pagewin::kLineColour, 0xB4771F);
             Set(plot, pagewin::kSymbolColour, 0xB4771F);
             // Like a new graph, the added plot comes back without a handle, so it is fetched by
             // its index. It brings its own first data set, so Bind needs no AddSet before it.
             Set(graph, pagewin::kGraphAddPlot, static_cast<LPARAM>(pagewin::PlotKind::XY));
             const Handle steps = PlotOf(graph, 1);
             Bind(steps, {0, 2});
             Set(steps, pagewin::kPlotDisplay, pagewin::kPlotShowsLines);
             Set(steps, pagewin::kPlotLineVariant, static_cast<LPARAM>(pagewin::LineVariant::StepCentred));
             Set(steps, pagewin::kLineColour, 0x2827D6);
             Set(steps, pagewin::kLineWidth, 15);
             Set(graph, pagewin::kGraphLegend, pagewin::kLegendAutomatic);
             return page;
         }},
        {"error_bars",
         [] {
             const auto [page, graph, plot] =
                 NewGraphPage(DoseSheet(), "Error bars from a column, and a fitted line",
                              pagewin::GraphType::Cartesian, pagewin::PlotKind::XY);
             Title(graph, "Dose (mg)", "Response");
             Bind(plot, {0, 1});
             // Bind has left dimension 2 selected, so the role and the second column apply to Y:
             // column 3 supplies the error for the responses in column 1. These lines must stay
             // after Bind.
             Set(plot, pagewin::kDataColumnRole, static_cast<LPARAM>(pagewin::DataRole::Column));
             Set(plot, pagewin::kDataSecondColumn, 3);
             Set(plot, pagewin::kSymbolType, static_cast<LPARAM>(pagewin::SymbolType::FilledSquare));
             // kFlagSet accompanies the single flag here, as with the grid in the log_axis page,
             // whereas kPlotDisplay is given a plain mask of what to show.
             Set(plot, pagewin::kPlotStyle, pagewin::kStyleRegression | pagewin::kFlagSet);
             Set(plot, pagewin::kLineColour, 0x2CA02C);
             return page;
         }},
        {"column_statistics",
         [] {
             const WORD sheet = MakeSheet({{"Wild type", Numbers({4.1, 5.2, 4.8, 5.9, 5.1, 4.4})},
                                           {"Mutant A", Numbers({6.3, 7.1, 6.8, 7.9, 7.4, 6.6})},
                                           {"Mutant B", Numbers({3.2, 2.9, 3.8, 3.5, 2.7, 3.1})}});
             const auto [page, graph, plot] =
                 NewGraphPage(sheet, "Column means with 95% confidence intervals",
                              pagewin::GraphType::Cartesian, pagewin::PlotKind::Bar);
             Title(graph, "Strain", "Growth rate");
             // There is no X column; each strain is a set of its own, reduced to one bar. For Wild
             // type the six values add up to 29.5, a mean of about 4.92. The lambda's parameter
             // hides the file's own `set`, so inside it that name is a handle.
             BindEach(page, plot, -1, 0, 2, [](Handle set) {
                 // Dimension 2 is chosen again explicitly, so the statistic falls on the values
                 // whatever was selected before.
                 Set(set, pagewin::kDataDimension, 2);
                 Set(set, pagewin::kDataColumnRole, static_cast<LPARAM>(pagewin::DataRole::Statistic));
                 Set(set, pagewin::kDataStatistic, pagewin::kStatisticCI95);
             });
             Set(plot, pagewin::kFillColour, 0xC0C0C0);
             return page;
         }},
        {"grouped_bars",
         [] {
             const WORD sheet = MakeSheet({{"Quarter", Texts({"Q1", "Q2", "Q3", "Q4"})},
                                           {"North", Numbers({12, 15, 11, 18})},
                                           {"South", Numbers({9, 11, 14, 13})},
                                           {"West", Numbers({5, 7, 6, 9})}});
             const auto [page, graph, plot] = NewGraphPage(
                 sheet, "Grouped bars on a text axis", pagewin::GraphType::Cartesian, pagewin::PlotKind::Bar);
             // Column 0 holds texts and not numbers, so the X axis is switched to the text type.
             Set(Axis(graph, 0), pagewin::kAxisType, static_cast<LPARAM>(pagewin::AxisType::Text));
             Title(graph, "Quarter", "Sales");
             Set(plot, pagewin::kPlotBarArrangement, static_cast<LPARAM>(pagewin::BarArrangement::Grouped));
             Set(plot, pagewin::kPlotBarWidth, 800);
             Set(plot, pagewin::kFillColour, pagewin::kColourAutomatic);
             Set(plot, pagewin::kFillColourRepeat, pagewin::kRepeatColours);
             // The three regions share the quarters in column 0 as X and become three sets, which
             // the repeated fill colour above tells apart.
             BindEach(page, plot, 0, 1, 3);
             Set(graph, pagewin::kGraphLegend, pagewin::kLegendAutomatic);
             return page;
         }},
        {"stacked_bars",
         [] {
             const WORD sheet = MakeSheet({{"Year", Numbers({2019, 2020, 2021, 2022, 2023})},
                                           {"Coal", Numbers({40, 36, 33, 28, 22})},
                                           {"Gas", Numbers({30, 31, 29, 30, 27})},
                                           {"Wind", Numbers({10, 14, 19, 24, 31})}});
             const auto [page, graph, plot] = NewGraphPage(
                 sheet, "Stacked bars", pagewin::GraphType::Cartesian, pagewin::PlotKind::StackedBar);
             Title(graph, "Year", "Energy (TWh)");
             Set(plot, pagewin::kFillColour, 0x7F7F7F);
             Set(plot, pagewin::kFillColourRepeat, pagewin::kRepeatColours);
             // One set for each fuel, in column order. The stack for 2019 reaches 40 + 30 + 10 =
             // 80, and the one for 2023 reaches 22 + 27 + 31 = 80.
             BindEach(page, plot, 0, 1, 3);
             Set(graph, pagewin::kGraphLegend, pagewin::kLegendAutomatic);
             return page;
         }},
        {"horizontal_bars",
         [] {
             const WORD sheet =
                 MakeSheet({{"Rank", Numbers({1, 2, 3, 4, 5})}, {"Score", Numbers({88, 74, 69, 52, 31})}});
             const auto [page, graph, plot] = NewGraphPage(
                 sheet, "Horizontal bars", pagewin::GraphType::Cartesian, pagewin::PlotKind::Bar);
             // The titles go by axis and not by column: with the bars lying down, the scores run
             // along axis 0, although Bind still gives the ranks first and the scores second.
             Title(graph, "Score", "Rank");
             Set(plot, pagewin::kPlotVariant, pagewin::kBarVariantHorizontal);
             Set(plot, pagewin::kFillColour, 0xB4771F);
             Bind(plot, {0, 1});
             return page;
         }},
        {"histogram",
         [] {
             // The counts are ready made and add up to 87. Nothing is binned here; the page is a
             // bar plot of counts against bins spaced 1 apart.
             const WORD sheet = MakeSheet({{"Bin", Numbers({0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5})},
                                           {"Count", Numbers({2, 7, 15, 24, 21, 12, 5, 1})}});
             const auto [page, graph, plot] =
                 NewGraphPage(sheet, "Histogram", pagewin::GraphType::Cartesian, pagewin::PlotKind::Bar);
             Title(graph, "Length (cm)", "Count");
             Set(plot, pagewin::kPlotBarWidth, 1000);
             Set(plot, pagewin::kFillColour, 0xE8C8A0);
             Bind(plot, {0, 1});
             return page;
         }},
        {"box",
         [] {
             const WORD sheet = MakeSheet({{"A", Numbers({3, 4, 4.5, 5, 5.2, 5.5, 6, 6.1, 7, 9.5})},
                                           {"B", Numbers({5, 5.5, 6, 6.5, 7, 7.2, 8, 8.5, 9, 10})},
                                           {"C", Numbers({1, 2, 2.5, 3, 3.1, 3.3, 4, 4.2, 5, 5.5})}});
             const auto [page, graph, plot] =
                 NewGraphPage(sheet, "Box plots", pagewin::GraphType::Cartesian, pagewin::PlotKind::Box);
             Title(graph, "Group", "Value");
             Set(plot, pagewin::kFillColour, 0xF0E0D0);
             // Each group is a set of ten raw values with no X column. No quartiles are worked out
             // here; that is left to the box plot.
             BindEach(page, plot, -1, 0, 2);
             return page;
         }},
        {"log_axis",
         [] {
             const WORD sheet =
                 MakeSheet({{"Frequency", Numbers({1, 3, 10, 30, 100, 300, 1000, 3000, 10000})},
                            {"Gain", Numbers({20, 19.8, 19, 17, 12, 6, 0.5, -4, -10})}});
             const auto [page, graph, plot] = NewGraphPage(
                 sheet, "Logarithmic axis", pagewin::GraphType::Cartesian, pagewin::PlotKind::XY);
             // A logarithmic axis needs positive values, which the frequencies are: 1 to 10000
             // covers four decades. The gain goes below zero, so its axis stays linear.
             Set(Axis(graph, 0), pagewin::kAxisType, static_cast<LPARAM>(pagewin::AxisType::Log10));
             Set(Axis(graph, 0), pagewin::kAxisShow, pagewin::kAxisShowsGrid | pagewin::kFlagSet);
             Title(graph, "Frequency (Hz)", "Gain (dB)");
             Set(plot, pagewin::kPlotDisplay, pagewin::kPlotShowsLines | pagewin::kPlotShowsSymbols);
             Bind(plot, {0, 1});
             return page;
         }},
        {"date_axis",
         [] {
             Column days, price;
             for (int month = 0; month < 24; ++month) {
                 // Dates are day numbers, stepped by the mean length of a month (365.25 / 12 is
                 // about 30.44), so the points are evenly spaced and not on the first of each
                 // month. The second is 44957.44, still on 31 January, and the last is 45627.12,
                 // on 1 December 2024.
                 days.push_back({44927.0 + month * 30.44, {}}); // from January 2023
                 // A sine wave of height 12, with a period of about 19 months, on a line that
                 // rises by 1 a month from 100.
                 price.push_back({100 + 12 * std::sin(month / 3.0) + month, {}});
             }
             const auto [page, graph, plot] =
                 NewGraphPage(MakeSheet({{"Date", days}, {"Price", price}}), "Dates on the X axis",
                              pagewin::GraphType::Cartesian, pagewin::PlotKind::XY);
             Set(Axis(graph, 0), pagewin::kAxisType, static_cast<LPARAM>(pagewin::AxisType::Date));
             SetText(Axis(graph, 0), pagewin::kAxisDateFormat, "MMM yy");
             Title(graph, "Month", "Price");
             Set(plot, pagewin::kPlotDisplay, pagewin::kPlotShowsLines);
             Set(plot, pagewin::kLineColour, 0xB4771F);
             Bind(plot, {0, 1});
             return page;
         }},
        {"contour",
         [] {
             // A 31 by 31 grid from -3 to 3 in steps of 0.2. The surface has a hill of about 0.98
             // at the origin and a dip of about -0.40 near (1.5, -1), so the contours cover both
             // signs.
             const WORD sheet = GridSheet(30, 5.0, 3, [](double u, double v) {
                 return std::exp(-(u * u + v * v) / 2) -
                        0.6 * std::exp(-((u - 1.5) * (u - 1.5) + (v + 1) * (v + 1)));
             });
             const auto [page, graph, plot] =
                 NewGraphPage(sheet, "Contours of a regular grid", pagewin::GraphType::Contour,
                              pagewin::PlotKind::Contour);
             Title(graph, "X", "Y");
             Bind(plot, {0, 1, 2});
             return page;
         }},
        {"helix_3d",
         [] {
             Column x, y, z;
             for (int i = 0; i <= 120; ++i) {
                 // Taking t from the counter avoids piling up rounding errors. The 121 points run
                 // from 0 to 12, a little under two turns, and Z rises with t.
                 const double t = i / 10.0;
                 x.push_back({std::cos(t), {}});
                 y.push_back({std::sin(t), {}});
                 z.push_back({t, {}});
             }
             const auto [page, graph, plot] = NewGraphPage(
                 MakeSheet({{"X", x}, {"Y", y}, {"Z", z}}), "Points and lines in three dimensions",
                 pagewin::GraphType::ThreeD, pagewin::PlotKind::Points3D);
             Centred(graph);
             Set(plot, pagewin::kPlotDisplay, pagewin::kPlotShowsLines | pagewin::kPlotShowsSymbols);
             Set(plot, pagewin::kSymbolSize, 40);
             Set(plot, pagewin::kLineColour, 0xB4771F);
             Bind(plot, {0, 1, 2});
             return page;
         }},
        {"mesh_3d",
         [] {
             // A 21 by 21 grid from -2.5 to 2.5 in steps of 0.25; the heights stay between -1 and
             // 1.
             const WORD sheet =
                 GridSheet(20, 4.0, 2.5, [](double u, double v) { return std::sin(u) * std::cos(v); });
             const auto [page, graph, plot] =
                 NewGraphPage(sheet, "Mesh", pagewin::GraphType::ThreeD, pagewin::PlotKind::Mesh);
             Centred(graph);
             Set(plot, pagewin::kLineColour, 0x2827D6);
             Bind(plot, {0, 1, 2});
             return page;
         }},
        {"bars_3d",
         [] {
             Column x, y, z;
             for (int j = 1; j <= 4; ++j)
                 for (int i = 1; i <= 5; ++i) {
                     x.push_back({static_cast<double>(i), {}});
                     y.push_back({static_cast<double>(j), {}});
                     // Odd i adds 3 to the product, so heights alternate along a row: for j = 1
                     // they are 4, 2, 6, 4 and 8. The tallest of the 20 bars is 23, at i = 5 and j
                     // = 4.
                     z.push_back({i * j + 3.0 * (i % 2), {}});
                 }
             const auto [page, graph, plot] =
                 NewGraphPage(MakeSheet({{"X", x}, {"Y", y}, {"Z", z}}), "Bars in three dimensions",
                              pagewin::GraphType::ThreeD, pagewin::PlotKind::Bar3D);
             Centred(graph);
             Set(plot, pagewin::kFillColour, 0xB4771F);
             Bind(plot, {0, 1, 2});
             return page;
         }},
        {"pie",
         [] {
             // The seats add up to 100, so each number is also its share in percent: 45 takes 162
             // of the 360 degrees.
             const WORD sheet = MakeSheet(
                 {{"Party", Texts({"Red", "Blue", "Green", "Other"})}, {"Seats", Numbers({45, 30, 15, 10})}});
             const auto [page, graph, plot] =
                 NewGraphPage(sheet, "Pie", pagewin::GraphType::Pie, pagewin::PlotKind::Pie);
             Centred(graph);
             Bind(plot, {0, 1});
             return page;
         }},
        {"polar",
         [] {
             Column angle, radius;
             // Both 0 and 360 are included, so the 37 points end where they began and the line
             // closes.
             for (int a = 0; a <= 360; a += 10) {
                 angle.push_back({static_cast<double>(a), {}});
                 // Only the cosine needs radians; the sheet keeps degrees to match PolarDegrees.
                 // The radius reaches 2 at 0, 120 and 240 degrees and falls to 0 at 60, 180 and
                 // 300, which gives three petals.
                 radius.push_back({1 + std::cos(a * M_PI / 180.0 * 3), {}});
             }
             const auto [page, graph, plot] =
                 NewGraphPage(MakeSheet({{"Angle", angle}, {"Radius", radius}}), "Polar (degrees)",
                              pagewin::GraphType::Polar, pagewin::PlotKind::PolarDegrees);
             Centred(graph);
             Set(plot, pagewin::kPlotDisplay, pagewin::kPlotShowsLines | pagewin::kPlotShowsSymbols);
             Set(plot, pagewin::kSymbolSize, 50);
             Bind(plot, {0, 1});
             return page;
         }},
        {"ternary",
         [] {
             // Each row is one sample whose three shares add up to 1, as in 0.33 + 0.33 + 0.34.
             // Keep this when changing the data, because a point in a ternary graph stands for
             // parts of a whole.
             const WORD sheet = MakeSheet({{"Sand", Numbers({0.7, 0.2, 0.1, 0.4, 0.33})},
                                           {"Silt", Numbers({0.2, 0.7, 0.1, 0.4, 0.33})},
                                           {"Clay", Numbers({0.1, 0.1, 0.8, 0.2, 0.34})}});
             const auto [page, graph, plot] =
                 NewGraphPage(sheet, "Ternary", pagewin::GraphType::Ternary, pagewin::PlotKind::Ternary);
             Centred(graph);
             // Title sets only two axes, so the three are named here, in the order of the columns.
             for (int d = 0; d < 3; ++d)
                 SetText(Axis(graph, d), pagewin::kAxisTitle, d == 0 ? "Sand" : d == 1 ? "Silt" : "Clay");
             Bind(plot, {0, 1, 2});
             return page;
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before fonts and text can be used, so it comes before the
    // engines and the drawing.
    QGuiApplication application(argc, argv);
    // The folder is not created here; it has to exist for the files to be written.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // The sheet engine starts first, and if it fails the page engine is not started.
    if (!sheetgrid::Entry<sheetgrid::Ordinal::Initialise>()(win::ProgramModule()) ||
        !pagewin::Entry<pagewin::Ordinal::Initialise>()(win::ProgramModule())) {
        std::fprintf(stderr, "page_gallery: the engines did not start\n");
        return 1;
    }
    int failures = 0;
    const pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    for (const Page& page : Pages()) {
        // Pages are not deleted after writing; each stays in the store until the engines are shut
        // down.
        const Handle handle = page.build();
        const QString base = folder.filePath(QString::fromLatin1(page.name));
        // The formats are tried in turn and stop at the first failure: if the PNG can't be
        // written, the SVG and PDF are not attempted. The page counts as one failure however many
        // formats are missing.
        const bool written = pagewin::WritePagePng(store, handle, base + ".png", 150) &&
                             pagewin::WritePageSvg(store, handle, base + ".svg") &&
                             pagewin::WritePagePdf(store, handle, base + ".pdf");
        std::printf("%-20s %s\n", page.name, written ? "written" : "FAILED");
        failures += written ? 0 : 1;
    }
    // The engines stop in the reverse order of their start. The store must not be used from here
    // on.
    pagewin::Entry<pagewin::Ordinal::Terminate>()(win::ProgramModule());
    sheetgrid::Entry<sheetgrid::Ordinal::Terminate>()(win::ProgramModule());
    // The exit status says only whether some page failed; the printed list tells which.
    return failures ? 1 : 0;
}
