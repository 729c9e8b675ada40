#pragma once
// The graph property engine: the entries the program calls by ordinal through the module
// table, and their types. Reach an entry with grafprop::Entry<grafprop::Ordinal::...>(),
// which answers null when the module registered under kModuleName lacks it.

#include "engines/entry.h"
#include "engines/lifetime.h"
#include "platform/win/wintypes.h"

class CPropertyPage;

namespace grafprop {

inline constexpr char kModuleName[] = "GRAFPROP";

enum class Ordinal : WORD {
    AlignObjects = 5,
    ShowPropertyPage = 6,
    IsPropertyPageAvailable = 7,
    ShowRegressionLines = 8,
    InsertGraphicCells = 9,
    Initialise = 10,
    Terminate = 11,
    CreatePreferencePage = 13,
};

// The pages of the graph property sheet, by the code the view asks for. The sheet shows every
// page the selection reaches (the graph's always; a plot's when the graph has a current plot;
// an axis's when an axis is selected or the plot has one; the text page for a selected text or
// the axis's title; the reference line's when one is selected) and opens on the page asked
// for.
constexpr UINT kGraphPage = 0x8000;    // the graph: name, shown
constexpr UINT kLinePage = 0x8002;     // the plot's line: style, width, colour
constexpr UINT kBarWidthPage = 0x8003; // bars and fills: bar width, filled, pattern, colour, edge
constexpr UINT kPlotPage = 0x8004;     // the plot: name, line shape, symbols and line shown, visible
constexpr UINT kSymbolPage = 0x8005;   // symbols: type, size, scale, colour
constexpr UINT kTextPage = 0x800C;     // text: face, size, bold, italic, underline, colour, rotation
// The pages of the parts a double-click reaches: error bars, drop lines, a reference line and
// the legend; and the rows plotted.
constexpr UINT kReferenceLinePage = 0x8008; // a reference line: value, orientation, shown, style, label
constexpr UINT kErrorBarPage = 0x800A;      // error bars: source, shown, X and Y, direction, caps, pen
constexpr UINT kLegendPage = 0x800B;        // the legend: shown, place, frame, entries' texts, font
constexpr UINT kDataRangePage = 0x800D;     // the rows plotted
constexpr UINT kDropLinePage = 0x800E;      // drop lines to the X and Y axes
constexpr UINT kRegressionPage = 0x800F;    // the regression line shown
constexpr UINT kAxisPage = 0x8100;          // the axis: title, parts shown, grid, position
constexpr UINT kAxisScalePage = 0x8101;     // the axis's range, step, automatic scale and type
constexpr UINT kTickLabelPage = 0x8103;     // tick labels: gap, date and time formats
constexpr UINT kAxisContextPage = 0x8104;   // the axis page, from the axis's context menu
constexpr UINT kDataLinePage = 0x8006;      // the lines page, from a double-click on a data or contour line

// Answers of ShowPropertyPage.
constexpr int kPropertiesUnchanged = 0; // cancelled, or no such page or object
constexpr int kPropertiesChanged = 1;   // the user's values were written
constexpr int kRestyleRequested = 100;  // the graph should be restyled (never answered yet)

// (view, page window, page code, object): runs the graph property sheet on the page window's
// selection, opened at the page of that code, and writes what the user chose through the page
// engine's typed attributes; each write marks the page for redrawing and the page window is
// repainted when the sheet's values are taken. The object is the part to edit (an axis, a
// plot, a text, a graph, or any object below a graph; the page window passes the part that was
// hit); 0 edits the page's selection, or its current graph when nothing is selected.
// kPropertiesChanged, or kPropertiesUnchanged when the user cancelled or changed nothing, the
// code is not one of the pages above, or the selection does not reach the page's object.
using ShowPropertyPageFn = int(HWND view, HWND pageWindow, UINT page, LPARAM extra);
// (page window): the Align dialog for the page's selected objects, which lines their edges or
// centres up: with one object selected, on the page; with several, on the rectangle around
// them all. Non-zero when objects were moved; 0 when the user cancelled, nothing with a
// rectangle is selected, or the page engine refused a move (the others then go back).
using AlignObjectsFn = BOOL(HWND pageWindow);
// (view, page window, variant): the Regression Lines dialog on the regression line set of the
// page's current plot: whether the line shows, the fit's order, and the confidence and
// prediction bands. Variant 1 opens it from the line, 2 from the bands (the same dialog);
// other variants open nothing. Non-zero when the values were written; 0 when the user
// cancelled, there is no current plot, or the page engine refused a value. The plot's choice
// of line set is left as it was.
using ShowRegressionLinesFn = BOOL(HWND view, HWND pageWindow, int variant);
// (view, page window, page code, 0): non-zero when ShowPropertyPage would open that page on
// the page window's selection now.
using IsPropertyPageAvailableFn = BOOL(HWND view, HWND pageWindow, UINT page, LPARAM reserved);

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Terminate; the engine runs while any is unmatched.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end, 0 (and no change) otherwise.
using TerminateFn = BOOL(HINSTANCE instance);
// The Insert Graphic Cells dialog over a worksheet grid window: the chosen symbol, line or
// fill pattern names written down from the window's insertion cell. 1 when cells were
// written, 0 when cancelled or when the window has no sheet.
using InsertGraphicCellsFn = int(HWND worksheet, int);

// (page window or null): the Options sheet's page of the defaults of new graphs (the face of
// their texts, a single curve's symbol, line and bar fill, the bar width and the graph's size),
// made with new for the caller to own; it keeps them in "OSTREL.INI" [Graph Defaults]
// (graph_defaults_api.h) when the sheet's OK or Apply takes its values.
using CreatePreferencePageFn = CPropertyPage*(HWND pageWindow);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

// The engine's own initialised state (not an entry: for diagnostics and tests).
engines::LifetimeState EngineState();

} // namespace grafprop

template <>
struct engines::EntryType<grafprop::Ordinal::AlignObjects> {
    using Type = grafprop::AlignObjectsFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::ShowPropertyPage> {
    using Type = grafprop::ShowPropertyPageFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::IsPropertyPageAvailable> {
    using Type = grafprop::IsPropertyPageAvailableFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::ShowRegressionLines> {
    using Type = grafprop::ShowRegressionLinesFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::InsertGraphicCells> {
    using Type = grafprop::InsertGraphicCellsFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::CreatePreferencePage> {
    using Type = grafprop::CreatePreferencePageFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::Initialise> {
    using Type = grafprop::InitialiseFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::Terminate> {
    using Type = grafprop::TerminateFn;
};
