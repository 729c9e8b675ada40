#pragma once
// The page engine's objects and their attribute codes, which every caller of its entries,
// messages and notices exchanges.
//
// Objects. The engine keeps a tree of page objects named by 32-bit handles (0 = none; a
// handle is never reused within a run, so a stale one is detected). Each object has a kind
// (Kind below), a parent and ordered children, and typed attributes named by 16-bit codes
// kind x 256 + number: a code of kind 5 (0x5nn) is an attribute of text objects. The objects
// exist while the engine is initialised; terminating it discards them.
//
// Attribute values travel in a pointer-wide argument. Integer attributes carry their 32-bit
// value (a signed one sign-extended, an unsigned one such as a colour zero-extended); text
// attributes carry a pointer to zero-terminated UTF-8 text when set, and when read the
// index argument points to the caller's buffer of at least the attribute's size in bytes
// (kFaceNameBytes for a face), which receives the text and its terminator.
// Attributes holding a real number or a rectangle travel as a pointer to a double or to a
// Rectangle, both when set and (in the index argument) when read.
//
// The default-attribute object (DefaultObject) is a page object that is never shown. Its
// children carry the attributes new objects start with: for now one text object, whose
// attributes are the default text attributes.

#include "platform/win/wintypes.h"

#include <cstddef>
#include <cstdint>

namespace pagewin {

using Handle = DWORD;

// Object kinds: the high byte of their attribute codes.
enum class Kind : int {
    None = 0, // no object: what GetKind answers for a handle that names none
    Page = 1,
    Graph = 2,
    Plot = 3,
    Axis = 4,
    Text = 5,
    Line = 6,
    Symbol = 7,
    Fill = 8,
    PlotData = 9,
    LineSet = 10,      // a plot's regression, reference and zero lines
    Embedded = 11,     // an embedded or linked foreign object (never made by this engine)
    Group = 12,        // grouped drawing objects
    SourceRecord = 13, // the page's source and undo record
    LinkedData = 14,
};

constexpr UINT AttributeCode(Kind kind, unsigned number) {
    return (static_cast<UINT>(kind) << 8) | (number & 0xFF);
}
constexpr Kind KindOfCode(UINT code) {
    return static_cast<Kind>((code >> 8) & 0xFF);
}

// Results of the entries that change something (SetAttribute, SetEnumerator); GetAttribute
// answers the value and leaves its result in the thread's last error (GetLastError).
constexpr DWORD kResultOk = 0;
constexpr DWORD kErrorNoObject = 0x8E000001;    // the handle names no object (or enumerator)
constexpr DWORD kErrorUnknownCode = 0x8E000002; // the code is no attribute of the object
constexpr DWORD kErrorBadValue = 0x8E000004;    // a value, range, index or combination refused;
                                                // also the end of a walk over data sets
constexpr DWORD kErrorNoMemory = 0x8E000005;
constexpr DWORD kErrorNoPlot = 0x8E000006; // a plot attribute asked of a graph without plots

// Flag words. Writing a flag attribute with the low two bits 01 sets the other bits given,
// 10 clears them, 00 replaces the whole word; flag bits therefore never use bits 0 and 1.
constexpr DWORD kFlagSet = 0x1;
constexpr DWORD kFlagClear = 0x2;
constexpr DWORD kFlagOperation = 0x3;

// ---------------------------------------------------------------------------------------
// Attributes any object has (kind 0)

constexpr UINT kColour = 0x04;       // the object's colour; on a page its background (kColourNone: none)
constexpr UINT kRectangle = 0x0B;    // a pointer to Rectangle (read: filled; write: copied)
constexpr UINT kObjectType = 0x11;   // the kind, read-only
constexpr UINT kObjectState = 0x16;  // read-only: bit 1 selected, bit 2 hidden
constexpr UINT kEnumContext = 0x1D;  // the context value the next enumeration hands its callback
constexpr UINT kHitPart = 0x24;      // read: the part last hit, in the third word (HitPart)
constexpr UINT kName = 0x27;         // an object's name (a plot's 0x300, a graph's 0x200)
constexpr UINT kParent = 0x29;       // read: the parent's handle, 0 for a root
constexpr UINT kLayoutGraph = 0x9E;  // write 0: lay the graph out again after building it
constexpr UINT kRescaleGraph = 0x9F; // write 0: scale the graph's axes to its data again

// Codes of SetEnumerator.
constexpr UINT kEnumCallback = 0x125;

// A rectangle in thousandths of an inch, origin at the page's centre, y upwards.
struct Rectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// ---------------------------------------------------------------------------------------
// Page (kind 1). Sizes and margins in thousandths of an inch.

constexpr UINT kPageWidth = 0x101;  // 1 to kLargestPageSide
constexpr UINT kPageHeight = 0x102; // 1 to kLargestPageSide
constexpr UINT kPageMarginLeft = 0x103;
constexpr UINT kPageMarginTop = 0x104;
constexpr UINT kPageMarginRight = 0x105;
constexpr UINT kPageMarginBottom = 0x106;
constexpr UINT kPageDisplay = 0x109;       // flag word: kDisplay...
constexpr UINT kPageAcceptGraph = 0x10B;   // write a graph's handle: 0 when the page takes it
constexpr UINT kPageStatus = 0x111;        // flag word: kStatus..., cleared when an update starts
constexpr UINT kPageCurrentObject = 0x112; // read with kCurrentGraphIndex: the current graph
constexpr UINT kPageColumnUpdated = 0x114; // write a column index: its cells changed
constexpr UINT kPageCreateGraph = 0x115;   // write plot kind << 16 | graph type: a new graph
constexpr UINT kPageEnumObjects = 0x116;   // write a callback: every object of the page
constexpr UINT kPageEnumSelection = 0x117; // write a callback: every selected object
constexpr UINT kPageSelection = 0x11A;     // read: the selected object; write: select (0 clears)
constexpr UINT kPageGraph = 0x11B;         // read with an index: that graph or 0; write k: graph k current
constexpr UINT kPageCurrentGraph = 0x128;  // write a graph's handle: make it current
constexpr UINT kPageSelectedCount = 0x12F; // read: how many objects are selected
constexpr UINT kPageModified = 0x130;      // 0 or 1
constexpr UINT kPageSelectAll = 0x134;     // write 0: select every object
constexpr UINT kPageRedraw = 0x135;        // write 0: draw the page again
constexpr UINT kPageDataLink = 0x139;      // the page's linked-data record (kind 14)
constexpr UINT kPageGraphCount = 0x13E;    // read: how many graphs
constexpr UINT kPageCanCopy = 0x13F;       // read: something is selected that can be copied
constexpr UINT kPageHasUncopyable = 0x140; // read: the selection holds objects no clipboard takes
// What the page shows sizes in and how its elements follow a resize; new pages take the
// stored defaults (kDefaults...).
constexpr UINT kPageUnit = 0x141;            // Unit: the unit sizes are shown in
constexpr UINT kPageResizeWithGraph = 0x142; // flag: a graph's elements scale with the graph
constexpr UINT kPageKeepAspect = 0x143;      // flag: stretching keeps the aspect ratio

// The units a page shows its sizes in (kPageUnit).
enum class Unit : int {
    Inches = 1,
    Millimetres = 2,
    Points = 3,
};

constexpr LONG kLargestPageSide = 1000000; // a thousand inches
constexpr LPARAM kCurrentGraphIndex = 2;

// kPageDisplay bits.
constexpr DWORD kDisplayMargins = 0x10;
constexpr DWORD kDisplayEnlarged = 0x40;
constexpr DWORD kDisplayFrames = 0x800;
constexpr DWORD kDisplayLoading = 0x200000;
constexpr DWORD kDisplayBeforeLoad = 0x200042; // what the program writes before a load or open
constexpr DWORD kDisplayContainerZoom = 0x200001;

// kPageStatus bits.
constexpr DWORD kStatusFewPoints = 0x40; // too few points for a regression
constexpr DWORD kStatusMeshError = 0x80; // with the reason in kStatusMeshReason
constexpr DWORD kStatusIntervalOverflow = 0x100;
constexpr DWORD kStatusRedrawCancelled = 0x200;
constexpr DWORD kStatusRegressionError = 0x400;
constexpr DWORD kStatusMeshReason = 0x70000; // 1 pattern, 2 missing, 3 sizes, 4 not monotonic
constexpr DWORD kMeshPattern = 0x10000;
constexpr DWORD kMeshMissing = 0x20000;
constexpr DWORD kMeshSizes = 0x30000;
constexpr DWORD kMeshNotMonotonic = 0x40000;

// ---------------------------------------------------------------------------------------
// Graph (kind 2)

constexpr UINT kGraphName = 0x200;
constexpr UINT kGraphType = 0x201;               // GraphType, read-only
constexpr UINT kGraphAppendPlot = 0x202;         // write a plot: append it to the plot list
constexpr UINT kGraphDeletePlot = 0x203;         // write a plot: delete it
constexpr UINT kGraphBuilt = 0x207;              // 0 while the graph is being built, 1 after
constexpr UINT kGraphEnumPlots = 0x20C;          // write a callback: every plot
constexpr UINT kGraphEnumAxes = 0x20D;           // write a callback: every axis
constexpr UINT kGraphRemoveAxis = 0x20F;         // write an axis: remove it
constexpr UINT kGraphRemovePlotFromList = 0x251; // write a plot: take it out of the graph
constexpr UINT kGraphPlaneColourXY = 0x210;      // 3D axis planes' colours
constexpr UINT kGraphPlaneColourYZ = 0x212;
constexpr UINT kGraphPlaneColourXZ = 0x214;
constexpr UINT kGraph3D = 0x243;             // 1: drawn in three dimensions
constexpr UINT kGraphDimensions = 0x244;     // read: how many data dimensions
constexpr UINT kGraphAddPlot = 0x246;        // write a plot kind: add a plot of that kind
constexpr UINT kGraphPlot = 0x247;           // read with a 0-based index: that plot or 0
constexpr UINT kGraphAxis = 0x248;           // read with a 0-based index: that axis or 0
constexpr UINT kGraphCurrentPlot = 0x24B;    // read: the current plot; write a 16-bit index
constexpr UINT kGraphCurrentAxis = 0x24C;    // write an axis: make it current
constexpr UINT kGraphShown = 0x24D;          // 0 or 1
constexpr UINT kGraphPlotNumber = 0x24E;     // read with a plot: its 0-based position
constexpr UINT kGraphTextAttributes = 0x252; // read: the graph's default text object
constexpr UINT kGraphText = 0x254;           // read with an index: that text object or 0
constexpr UINT kGraphLegend = 0x255;         // non-zero: the legend shows (kLegendAutomatic makes it)
constexpr UINT kGraphHideGroup = 0x260;      // write 0: hide

constexpr DWORD kLegendAutomatic = 0x3005;

// The legend's look. Its entries are the listed data sets in order; its font is the graph's
// text object (kGraphTextAttributes).
constexpr UINT kGraphLegendPlace = 0x27A; // LegendPlace
constexpr UINT kGraphLegendLeft =
    0x27B; // LegendPlace::Free: the box's left edge right of the frame's, 0.001 in
constexpr UINT kGraphLegendTop = 0x27C;   // LegendPlace::Free: the box's top edge below the frame's, 0.001 in
constexpr UINT kGraphLegendFrame = 0x27D; // LegendFrame
constexpr UINT kGraphLegendTexts = 0x27E; // text: one line per entry; a blank line keeps the data set's name

enum class LegendPlace : int {
    Automatic = 0, // the first corner or side inside the frame where it covers nothing drawn
    TopRight = 1,
    TopLeft = 2,
    BottomRight = 3,
    BottomLeft = 4,
    Free = 5,
};

enum class LegendFrame : int {
    None = 0,
    Box = 1,
    Shadow = 2, // a box with a shadow below and to the right
};

enum class GraphType : int {
    Cartesian = 1,
    ThreeD = 2,
    Pie = 3,
    Contour = 4,
    Polar = 5,
    Ternary = 6,
};

// ---------------------------------------------------------------------------------------
// Plot (kind 3). Codes of kinds 6-10 written to a plot reach its line, symbol, fill, the data
// set chosen by kPlotDataSetIndex and the line set chosen by kPlotLineSet.

constexpr UINT kPlotName = 0x300;
constexpr UINT kPlotKind = 0x301;          // PlotKind
constexpr UINT kPlotStyle = 0x303;         // flag word: kStyle...
constexpr UINT kPlotResetData = 0x306;     // write 0: forget the data sets
constexpr UINT kPlotRestyle = 0x307;       // write 0: restyle the next data set; refused past the last
constexpr UINT kPlotAxisDimension = 0x308; // selects the dimension kPlotAxis reads (1 X, 2 Y, 3 Z)
constexpr UINT kPlotAxis = 0x309;          // the axis of the selected dimension; write one of the graph's
constexpr UINT kPlotAxes = 0x30A;          // read: how many axes the plot uses
constexpr UINT kPlotAxisLink = 0x30E;      // how the plot's axes are linked (18, 65, 9)
constexpr UINT kPlotLineSet = 0x312;       // selects a line set (LineSetKind; 0: none)
constexpr UINT kPlotWholeRange = 0x314;    // 1: every row
constexpr UINT kPlotFirstRow = 0x315;
constexpr UINT kPlotLastRow = 0x316;
constexpr UINT kPlotRowStep = 0x317;
constexpr UINT kPlotLineVariant = 0x318;    // LineVariant
constexpr UINT kPlotNamed = 0x319;          // 1: the plot has its own name
constexpr UINT kPlotDisplay = 0x31A;        // flag word: kPlotShows...
constexpr UINT kPlotSymbolScale = 0x324;    // percent of the symbol size (66, 100)
constexpr UINT kPlotErrorStyle = 0x327;     // error bar caps' width, 0.001 in (0: none)
constexpr UINT kPlotReferenceLines = 0x329; // 16-bit flag word of shown reference lines: kReferenceLines...
constexpr UINT kPlotDotPlot = 0x32E;        // DotPlot
constexpr UINT kPlotVisible = 0x333;        // 0 hides
constexpr UINT kPlotBarArrangement = 0x337; // BarArrangement
constexpr UINT kPlotBarWidth = 0x338;       // thousandths of the category width (0: needles)
constexpr UINT kPlotBarGroupWidth = 0x339;
constexpr UINT kPlotBarFilled = 0x33C;    // 1: bars filled
constexpr UINT kPlotBarGap = 0x33A;       // thousandths of a grouped bar's slot left empty beside it
constexpr UINT kPlotVariant = 0x340;      // the creation variant (orientation, statistics)
constexpr UINT kPlotDataSet = 0x341;      // read: the selected data set's handle
constexpr UINT kPlotNewAxis = 0x347;      // write an axis type: a new axis for the plot
constexpr UINT kPlotDataSetIndex = 0x34B; // selects a data set by index; read: the selected one
constexpr UINT kPlotDataSetCount = 0x34C; // read: how many data sets
// Read with a LineSetKind: the plot's line set of that kind, or 0 when it has none (a read
// never makes one; kPlotLineSet and a line-set code do).
constexpr UINT kPlotLineSetOfKind = 0x3E0;

// How the plot draws the error bars of its data sets (their extents come from each data set:
// a second column or a statistic).
constexpr UINT kPlotErrorBars = 0x35A;      // flag word: kErrorBars...
constexpr UINT kPlotErrorDirection = 0x35B; // ErrorDirection
constexpr UINT kPlotErrorColour = 0x35C;    // kColourAutomatic: the colour of the points
constexpr UINT kPlotErrorWidth = 0x35D;     // 0.001 in; 0: the width of the plot's line

// kPlotErrorBars bits.
constexpr DWORD kErrorBarsShown = 0x4;
constexpr DWORD kErrorBarsOfX = 0x8;  // the extents of X, drawn across
constexpr DWORD kErrorBarsOfY = 0x10; // the extents of Y, drawn upright

// Which side of each value an error bar reaches to.
enum class ErrorDirection : int {
    Both = 0,
    Plus = 1,  // above the value (or right of it)
    Minus = 2, // below the value (or left of it)
};

// Bar variants (kPlotVariant): 3 and 4 lay the bars along the vertical axis.
constexpr LONG kBarVariantVertical = 2;
constexpr LONG kBarVariantHorizontal = 3;
constexpr LONG kBarVariantHorizontalGrouped = 4;
constexpr LONG kBarVariantVerticalGrouped = 5;
// XY variants (kPlotVariant) of point plots: each data set's values in a row of their own, at
// the set's number along X (vertical) or Y (horizontal).
constexpr LONG kPointVariantHorizontal = 7;
constexpr LONG kPointVariantVertical = 8;

// kPlotStyle bits.
constexpr DWORD kStyleRegression = 0x20;
constexpr DWORD kStyleDropLinesX = 0x2000; // from each point across to the Y axis
constexpr DWORD kStyleDropLinesY = 0x4000; // from each point down to the X axis
constexpr DWORD kStyleFromColumns = 0x80000;
constexpr DWORD kStyleRibbon = 0x400000;
constexpr DWORD kStylePlain = 32;

// kPlotReferenceLines bits: the plot's reference and zero lines mark values of X (drawn
// upright) or of Y (drawn across, as when neither is set).
constexpr DWORD kReferenceLinesOfX = 0x8;
constexpr DWORD kReferenceLinesOfY = 0x4;

// kPlotDisplay bits.
constexpr DWORD kPlotShowsSymbols = 0x10;
constexpr DWORD kPlotShowsLines = 0x20;
constexpr DWORD kPlotShowsFill = 0x40;

enum class PlotKind : int {
    XY = 1,
    Bar = 2,
    StackedBar = 3,
    Box = 4,
    Points3D = 5, // points and lines in three dimensions
    Mesh = 6,
    Pie = 7,
    Contour = 8,
    PolarRadians = 9,
    PolarDegrees = 10,
    Bar3D = 11,
    Ternary = 12,
};

// How a line joins the points.
enum class LineVariant : int {
    None = 0, // no line: a scatter
    Straight = 1,
    StepVertical = 2,   // vertical then horizontal: each value held along Y to the next row
    StepHorizontal = 3, // horizontal then vertical: each value held along X to the next row
    StepCentred = 4,    // changes half-way between points
    Needles = 5,        // from each point to zero
    Spline = 6,
};

// A scatter drawn as a dot plot: one dot per value, with drop lines (kStyleDropLinesX or
// kStyleDropLinesY) to the axis the values stand on.
enum class DotPlot : int {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
};

enum class BarArrangement : int {
    Simple = 0,
    Grouped = 1,
    Stacked = 2,
};

// Line sets (kPlotLineSet).
enum class LineSetKind : int {
    None = 0,
    Regression = 1,
    Reference1 = 6,
    Reference2 = 7,
    Zero = 8,
    Reference4 = 9,
    Reference5 = 10,
};

// ---------------------------------------------------------------------------------------
// Axis (kind 4)

constexpr UINT kAxisTitle = 0x400;
constexpr UINT kAxisType = 0x401;      // AxisType
constexpr UINT kAxisDimension = 0x402; // read: 1 X, 2 Y, 3 Z
constexpr UINT kAxisScale = 0x403;     // flag word: a scale mode (kScale...) and kAxis... bits
constexpr UINT kAxisFrom = 0x406;      // a pointer to a double
constexpr UINT kAxisTo = 0x407;        // a pointer to a double
constexpr UINT kAxisStep = 0x409;      // a pointer to a double (0: automatic)
constexpr UINT kAxisPart = 0x40A; // selects the part kAxisTextObject and kAxisLine name (1-3; 4, 5, 7, 8)
constexpr UINT kAxisLine = 0x40B; // read: the line object of the selected part
constexpr UINT kAxisShow = 0x410; // flag word: kAxisShows...
constexpr UINT kAxisShowMore = 0x411;
constexpr UINT kAxisLowOffset = 0x418; // thousandths of an inch
constexpr UINT kAxisHighOffset = 0x419;
constexpr UINT kAxisTextObject = 0x421; // read: the text object of the selected part
constexpr UINT kAxisLabelGap = 0x42E;
constexpr UINT kAxisUnused = 0x451;    // write 0: answers 0 only when no plot uses the axis
constexpr UINT kAxisShowTicks = 0x46A; // flag word: kOpposite... and kTicksOpposite...
constexpr UINT kAxisShowGrid = 0x46B;  // flag word: kGrid...
constexpr UINT kAxisNotation = 0x475;  // Notation of the number labels
constexpr UINT kAxisDecimals = 0x476;  // decimals of fixed, scientific and engineering labels
constexpr UINT kAxisAngleUnit = 0x46F; // AngleUnit
// The date and time parts of a date axis's labels (Qt's date and time formats; a blank part
// is left out). With part kAxisPart Minor selected they are the formats of the labels' second
// row, which names the larger unit (the year under months) where it changes.
constexpr UINT kAxisDateFormat = 0x473; // text
constexpr UINT kAxisTimeFormat = 0x474; // text

enum class AxisType : int {
    Linear = 4,
    Log10 = 5,
    LogE = 6,
    Text = 7,
    Date = 8,
};

// kAxisScale bits. The program writes them by the flag rule: kScaleAutomatic (9) sets
// kAxisAutomatic, kScaleFixed (10) clears it; kScalePolar (17) sets kAxisPolar; kScale3D
// (0xA2) and kScaleTernary (226) clear display bits.
constexpr DWORD kAxisAutomatic = 0x8; // the range follows the data; else kAxisFrom to kAxisTo
constexpr DWORD kAxisPolar = 0x10;
constexpr DWORD kScaleAutomatic = 9;
constexpr DWORD kScaleFixed = 10;
constexpr DWORD kScalePolar = 17;
constexpr DWORD kScale3D = 0xA2;
constexpr DWORD kScaleTernary = 226;
constexpr DWORD kAxisOffsetLow = 0x100;
constexpr DWORD kAxisOffsetHigh = 0x200;
constexpr DWORD kAxisDate = 0x200000;

// kAxisShow bits.
constexpr DWORD kAxisShowsLine = 0x4;
constexpr DWORD kAxisShowsTicks = 0x10;
constexpr DWORD kAxisShowsLabels = 0x20;
constexpr DWORD kAxisShowsTitle = 0x40;
constexpr DWORD kAxisShowsGrid = 0x80;
constexpr DWORD kAxisShowsDates = 0x800;
// The show bits that place an axis: it stands on its high side (top, right) when its
// kAxisShowMore word has one of them, else on its low side (bottom, left).
constexpr DWORD kAxisPlacingBits = kAxisShowsLine | kAxisShowsTicks | kAxisShowsTitle;

// kAxisShowTicks bits: what the axis repeats on the frame's opposite side (the far side of an
// axis on its low side, the low side of one on its high side), standing at the offset of that
// side: its line, its ticks and its tick labels.
constexpr DWORD kOppositeLine = 0x4;
constexpr DWORD kTicksOppositeMajor = 0x10;
constexpr DWORD kTicksOppositeMinor = 0x20;
constexpr DWORD kOppositeLabels = 0x40;
// kAxisShowGrid bits: grid lines across the frame at the ticks (the major ones also by
// kAxisShowsGrid).
constexpr DWORD kGridMajor = 0x10;
constexpr DWORD kGridMinor = 0x20;

// How the labels of a linear or log axis write their numbers: automatic (fixed with the
// decimals the step needs, scientific for very large and small values), or always fixed,
// scientific or engineering (an exponent that is a multiple of 3) with kAxisDecimals decimals.
enum class Notation : int {
    Automatic = 0,
    Fixed = 1,
    Scientific = 2,
    Engineering = 3,
};

enum class AngleUnit : int {
    Degrees = 1,
    Radians = 2,
    Grads = 3,
};

// Hit parts (kHitPart): numbers, not codes. An axis's parts come in runs of five
// (AxisHitGroup), each run in AxisHitPart order: one per side the axis shows on, one for its
// ticks repeated on the frame's far side and one for its grid lines (their major and minor
// lines as the run's major and minor ticks); a plot data set's symbols and line; a plot's line
// sets, by LineSetKind after kHitLineSets.
enum class AxisHitGroup : int {
    Low = 0,      // bottom or left, shown by kAxisShow
    High = 1,     // top or right, shown by kAxisShowMore
    Opposite = 2, // the frame's opposite side, shown by kAxisShowTicks
    Grid = 3,     // across the frame, shown by kAxisShowGrid
};
enum class AxisHitPart : int {
    Line = 0, // also the axis's title
    MajorTicks = 1,
    MinorTicks = 2,
    MajorLabels = 3,
    MinorLabels = 4,
};
constexpr int kHitAxisFirst = 0x401;
constexpr int kHitAxisGroupSize = 5;
constexpr int AxisHit(AxisHitGroup group, AxisHitPart part) {
    return kHitAxisFirst + static_cast<int>(group) * kHitAxisGroupSize + static_cast<int>(part);
}
// An axis's title, on whichever side the axis stands: the part after the four runs.
constexpr int kHitAxisTitle = kHitAxisFirst + 4 * kHitAxisGroupSize;
// The parts of a plot data set, each drawn by the plot kinds that have it.
constexpr int kHitDataSymbols = 0x901;   // symbols (XY, polar, ternary and 3D points)
constexpr int kHitDataLine = 0x902;      // the line through the points
constexpr int kHitDataBars = 0x903;      // bars, flat or in three dimensions
constexpr int kHitDataDropLines = 0x904; // lines from the points to the axes
constexpr int kHitDataErrorBars = 0x905; // error bars
constexpr int kHitDataContour = 0x906;   // a contour line
constexpr int kHitDataBoxes = 0x907;     // a box plot's boxes, whiskers and outliers
constexpr int kHitDataSlices = 0x908;    // a pie's slices
constexpr int kHitDataSurface = 0x909;   // a mesh's wires
constexpr int kHitGraphLegend = 0x201;   // a graph's legend
constexpr int kHitLineSets = 0xA00;
constexpr int LineSetHit(LineSetKind kind) {
    return kHitLineSets + static_cast<int>(kind);
}

// Parts of an axis (kAxisPart): numbers, not codes. Each part has a line of its own.
enum class AxisPart : int {
    Line = 1, // the frame
    Major = 2,
    Minor = 3,
    MajorTicks = 4,
    MinorTicks = 5,
    MajorLabels = 7,
    MinorLabels = 8,
};
inline constexpr AxisPart kAxisParts[] = {AxisPart::Line,       AxisPart::Major,      AxisPart::Minor,
                                          AxisPart::MajorTicks, AxisPart::MinorTicks, AxisPart::MajorLabels,
                                          AxisPart::MinorLabels};

// ---------------------------------------------------------------------------------------
// Text (kind 5)

constexpr UINT kTextString = 0x502;      // the text shown, UTF-8
constexpr UINT kTextPosition = 0x503;    // TextAnchor
constexpr UINT kTextColour = 0x506;      // COLORREF 0x00BBGGRR, or kColourAutomatic / kColourNone
constexpr UINT kTextFrame = 0x50D;       // 0 no frame, 1 a box around the text
constexpr UINT kTextFace = 0x510;        // face name, 1 to kFaceNameBytes - 1 bytes of UTF-8
constexpr UINT kTextSize = 0x511;        // character height in thousandths of an inch, 1 to 20000
constexpr UINT kTextWeight = 0x512;      // 1 to 1000: kWeightNormal, kWeightBold...
constexpr UINT kTextItalic = 0x513;      // 0 or 1 (any non-zero value sets 1)
constexpr UINT kTextUnderline = 0x514;   // 0 or 1 (any non-zero value sets 1)
constexpr UINT kTextLineSpacing = 0x515; // percent of the face's line height, 10 to 1000
constexpr UINT kTextAlignment = 0x516;   // kAlignLeft, kAlignCentre or kAlignRight
constexpr UINT kTextRotation = 0x517;    // anticlockwise, tenths of a degree, 0 to 3599

// Where a text stands in its box: beside the side its alignment names and half-way down
// (Aligned), or held to one of the box's corners or the middle of one of its sides. Its lines
// are aligned among themselves by kTextAlignment.
enum class TextAnchor : int {
    Aligned = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Right = 4,
    BottomRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    Left = 8,
};

constexpr std::size_t kFaceNameBytes = 32; // buffer for a face: the name and its terminator
constexpr std::size_t kTextBytes = 4096;   // longest text of a text object
constexpr std::size_t kNameBytes = 255;    // longest name of a graph, plot or line set
constexpr COLORREF kColourAutomatic = 0xFFFF0000;
constexpr COLORREF kColourNone = 0xFF000000;
constexpr LONG kWeightNormal = 400;
constexpr LONG kWeightBold = 700;
constexpr LONG kAlignLeft = 0;
constexpr LONG kAlignCentre = 1;
constexpr LONG kAlignRight = 2;

// Text sizes the program passes: 12, 10 and 14 points.
constexpr LONG kTextSize12 = 166;
constexpr LONG kTextSize10 = 139;
constexpr LONG kTextSize14 = 194;

// ---------------------------------------------------------------------------------------
// Line (kind 6)

constexpr UINT kLineWidth = 0x601; // thousandths of an inch (0: the thinnest the device draws)
constexpr UINT kLineType = 0x602;  // LineType
constexpr UINT kLineColour = 0x606;
constexpr UINT kLineStart = 0x607;        // LineEnd
constexpr UINT kLineEnd = 0x608;          // LineEnd
constexpr UINT kLineTypeRepeat = 0x612;   // Repeat
constexpr UINT kLineColourRepeat = 0x613; // Repeat

enum class LineType : int {
    None = 0,
    Solid = 1,
    Dash = 2,
    Dot = 3,
    DashDot = 4,
    DashDotDot = 5,
    LongDash = 6,
};

enum class LineEnd : int {
    Plain = 1,
    Arrow = 2,
};

// How a style repeats across the data sets of a plot: the same for all, or the next in
// the sequence for each (the values the graph defaults hold pass through unchanged). Each
// code has one meaning whatever attribute holds it: colours step through colours or greys,
// symbol types through the symbols, line types through the dash patterns; a repeat code of
// another facet (symbols for a line type) leaves the value the same for every data set.
constexpr DWORD kRepeatNone = 1;
constexpr DWORD kRepeatColours = 0xF100;
constexpr DWORD kRepeatColoursGrey = 0xF101;
constexpr DWORD kRepeatSymbols = 0xF200;
constexpr DWORD kRepeatLineTypes = 0xF400;

// ---------------------------------------------------------------------------------------
// Symbol (kind 7)

constexpr UINT kSymbolSize = 0x701;   // thousandths of an inch
constexpr UINT kSymbolType = 0x702;   // SymbolType
constexpr UINT kSymbolSource = 0x703; // kSymbolFromColumn: the type comes from kSymbolColumn
constexpr UINT kSymbolTypeRepeat = 0x704;
constexpr UINT kSymbolColumn = 0x705;
constexpr UINT kSymbolAdornment = 0x707; // flag word
constexpr UINT kSymbolColour = 0x70A;
constexpr UINT kSymbolColourRepeat = 0x70D;

constexpr DWORD kSymbolFromColumn = 4;

enum class SymbolType : int {
    None = 0,
    Circle = 1,
    Square = 2,
    TriangleUp = 3,
    TriangleDown = 4,
    Diamond = 5,
    Plus = 6,
    Cross = 7,
    Star = 8,
    Dot = 9,
    FilledCircle = 10,
    FilledSquare = 11,
    FilledTriangleUp = 12,
    FilledTriangleDown = 13,
    FilledDiamond = 14,
};

// ---------------------------------------------------------------------------------------
// Fill (kind 8)

constexpr UINT kFillColour = 0x803;
constexpr UINT kFillEdgeColour = 0x805;
constexpr UINT kFillPattern = 0x807; // FillPattern
constexpr UINT kFillColourRepeat = 0x808;
constexpr UINT kFillShape = 0x80A; // FillShape of a drawing object on the page

enum class FillShape : int {
    None = 0,
    Box = 1,
    Ellipse = 2,
};

enum class FillPattern : int {
    None = 0,
    Hollow = 1,
    Solid = 2,
    Hatched = 3,
};

// ---------------------------------------------------------------------------------------
// Plot data (kind 9): one data set of a plot, its columns per dimension.

constexpr UINT kDataDimension = 0x903;    // selects the dimension the column codes name; answers the previous
constexpr UINT kDataDimensions = 0x905;   // how many dimensions (3, 4, 6)
constexpr UINT kDataColumn = 0x908;       // the selected dimension's column (kNoColumn: none)
constexpr UINT kDataSecondColumn = 0x909; // a second column of the dimension (error bars)
constexpr UINT kDataRows = 0x90B;
constexpr UINT kDataColumnRole = 0x915; // DataRole
constexpr UINT kDataStatistic = 0x917;  // the statistic's letter: kStatistic...
// Values of a dimension without a column (DataRole::RowNumbers) in data units: row r of the
// plot's rows (from 0) stands at origin + r x step; a step of 0 gives the row numbers 1, 2, ...
// Both travel as a pointer to a double.
constexpr UINT kDataRowOrigin = 0x918;
constexpr UINT kDataRowStep = 0x919;

constexpr DWORD kNoColumn = 0xFFFF;

// Where a dimension's values come from.
enum class DataRole : int {
    RowNumbers = 2,    // no column: the row numbers 1, 2, ...
    ColumnNumbers = 5, // no column: the positions of the columns of a run of columns
    Statistic = 7,     // the column's statistic that kDataStatistic names
    Column = 8,        // the cells of the dimension's column (and of its second column)
};

// Per-column statistics drawn as error bars, by letter.
constexpr char kStatisticSD = 'f';
constexpr char kStatisticSE = 'g';
constexpr char kStatisticNone = '_';
constexpr char kStatisticCI95 = 'c';
constexpr char kStatisticCI99 = 'e';

// ---------------------------------------------------------------------------------------
// Line sets (kind 10), reached through a plot after choosing one with kPlotLineSet

constexpr UINT kLineSetFlags = 0xA01; // flag word: kLineSet...
constexpr UINT kLineSetValue = 0xA06; // a pointer to a double: a reference line's value or a fit's order
constexpr UINT kLineSetLabel = 0xA12; // text
constexpr UINT kLineSetName = 0xA13;  // text

// How a reference line is drawn.
constexpr UINT kLineSetLineType = 0xA1A;   // LineType
constexpr UINT kLineSetLineWidth = 0xA1B;  // 0.001 in (0: the thinnest the device draws)
constexpr UINT kLineSetLineColour = 0xA1C; // COLORREF

constexpr DWORD kLineSetShown = 0x4;
constexpr DWORD kLineSetLabelShown = 0x8; // a reference line's label at its end
constexpr DWORD kLineSetConfidence = 0x1000;
constexpr DWORD kLineSetPrediction = 0x2000;

// ---------------------------------------------------------------------------------------
// Embedded objects (kind 11): never made by this engine

constexpr UINT kEmbeddedState = 0xB08; // 5 embedded, 6 linked; 0 here
constexpr UINT kEmbeddedObject = 0xB17;

// ---------------------------------------------------------------------------------------
// Group (kind 12)

constexpr UINT kGroupFlags = 0xC01;        // flag word: kGroupHidden
constexpr UINT kGroupEnumChildren = 0xC09; // write a callback: every child
constexpr UINT kGroupContent = 0xC0E;      // 1 graphic, 2 text

constexpr DWORD kGroupHidden = 0x4;

// ---------------------------------------------------------------------------------------
// Source record (kind 13), the page's 0x1437

constexpr UINT kSourceDrawArgument = 0xD03;
constexpr UINT kSourceLoadArgument = 0xD04;
constexpr UINT kSourceArgument = 0xD08;    // read with kSourceDrawIndex or kSourceLoadIndex
constexpr UINT kSourcePath = 0xD0C;        // text: the notebook's path
constexpr UINT kSourceItem = 0xD0D;        // text: the item's name
constexpr UINT kSourceMoniker = 0xD0E;     // text
constexpr UINT kSourceStorageMode = 0xD12; // 6 around a load or save

constexpr LPARAM kSourceDrawIndex = 1;
constexpr LPARAM kSourceLoadIndex = 14;

// ---------------------------------------------------------------------------------------
// Data links (kind 14). A page's kPageDataLink names its linked-data record, whose
// kLinkSheet is the worksheet engine's sheet the page draws from (0: none), and
// kLinkDataSheet the sheet its data was first taken from.

constexpr UINT kLinkRows = 0xE04;
constexpr UINT kLinkColumns = 0xE05;
constexpr UINT kLinkSheet = 0xE06;
constexpr UINT kLinkDataSheet = 0xE07;
constexpr UINT kLinkState = 0xE08;      // 2: the data sheet is gone
constexpr UINT kLinkRangeStart = 0xE0A; // column << 16 | row
constexpr UINT kLinkRangeEnd = 0xE0B;   // column << 16 | row
constexpr UINT kLinkSaveMode = 0xE0C;   // 0x10000001 for an embedded save
constexpr UINT kLinkCells = 0xE10;      // write a pointer to the range's CellValue array

constexpr DWORD kLinkUnlinked = 2;
constexpr DWORD kLinkEmbeddedSave = 0x10000001;

} // namespace pagewin
