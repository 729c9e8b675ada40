#pragma once
// The page engine: the entries the program calls by ordinal through the module table, their
// types, and the numbers they exchange. Reach an entry with
// pagewin::Entry<pagewin::Ordinal::...>(), which answers null when the module registered
// under kModuleName lacks it.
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
//
// Enumeration. NewEnumerator (object) makes an enumerator over every object below that
// object: its children, each followed by its own descendants (depth first, in child order;
// the object itself is not visited). The enumerator is driven with SetEnumerator:
//     SetEnumerator(enumerator, kEnumContext, context)   stores the caller's context value;
//     SetEnumerator(enumerator, kEnumCallback, callback) runs the enumeration: the callback
//         (EnumCallbackFn, passed as LPARAM) is called with (object, position, context),
//         position counting visits from 0, until it returns non-zero or the objects run out.
// Running spends the enumerator: its handle names nothing afterwards. An object that
// disappears during the run, before its turn, is skipped. The callback may call the engine.

#include "engines/entry.h"
#include "engines/lifetime.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <cstdint>

namespace pagewin {

inline constexpr char kModuleName[] = "PAGEWIN";

using Handle = DWORD;

enum class Ordinal : WORD {
    DestroyPageWindow = 5,
    Initialise = 8,
    Terminate = 9,
    CreateObject = 25,
    DeleteObject = 29,
    SetEnumerator = 35,
    SetGraphAttribute = 36,
    SetPlotAttribute = 37,
    SetAttribute = 39,
    GetGraphAttribute = 45,
    GetGraphValue = 46,
    GetPlotAttribute = 47,
    GetAxisAttribute = 48,
    GetAttribute = 49,
    DefaultObject = 60,
    NewEnumerator = 61,
    GetKind = 67,
    BeginPageLoad = 69,
    SheetCellsChanged = 71,
    SheetTitlesChanged = 72,
    SheetChanged = 73,
    SheetWindowGone = 74,
    CreatePageWindow = 120,
    SetLinkAttribute = 130,
    GetLinkAttribute = 131,
    EndPageLoad = 132,
    DrawPage = 154,
    UndoDefault = 159,
    SetUndoDefault = 160,
    IsUndone = 163,
    Idle = 165,
    DateRange = 170,
    DateMajorUnit = 171,
    DateMinorUnit = 172,
    DateSteps = 173,
};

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
constexpr UINT kGraphLegend = 0x255;         // write kLegendAutomatic: make the legend
constexpr UINT kGraphHideGroup = 0x260;      // write 0: hide

constexpr DWORD kLegendAutomatic = 0x3005;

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
constexpr UINT kPlotErrorStyle = 0x327;     // error bar caps: 0x65, 0x66, 104
constexpr UINT kPlotReferenceLines = 0x329; // 16-bit flag word of shown reference lines
constexpr UINT kPlotDotPlot = 0x32E;        // DotPlot
constexpr UINT kPlotVisible = 0x333;        // 0 hides
constexpr UINT kPlotBarArrangement = 0x337; // BarArrangement
constexpr UINT kPlotBarWidth = 0x338;       // thousandths of the category width (0: needles)
constexpr UINT kPlotBarGroupWidth = 0x339;
constexpr UINT kPlotBarFilled = 0x33C;    // 1: bars filled
constexpr UINT kPlotVariant = 0x340;      // the creation variant (orientation, statistics)
constexpr UINT kPlotDataSet = 0x341;      // read: the selected data set's handle
constexpr UINT kPlotNewAxis = 0x347;      // write an axis type: a new axis for the plot
constexpr UINT kPlotDataSetIndex = 0x34B; // selects a data set by index; read: the selected one
constexpr UINT kPlotDataSetCount = 0x34C; // read: how many data sets

// Bar variants (kPlotVariant): 3 and 4 lay the bars along the vertical axis.
constexpr LONG kBarVariantVertical = 2;
constexpr LONG kBarVariantHorizontal = 3;
constexpr LONG kBarVariantHorizontalGrouped = 4;
constexpr LONG kBarVariantVerticalGrouped = 5;

// kPlotStyle bits.
constexpr DWORD kStyleRegression = 0x20;
constexpr DWORD kStyleDropLinesX = 0x2000; // from each point across to the Y axis
constexpr DWORD kStyleDropLinesY = 0x4000; // from each point down to the X axis
constexpr DWORD kStyleFromColumns = 0x80000;
constexpr DWORD kStyleRibbon = 0x400000;
constexpr DWORD kStylePlain = 32;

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
constexpr UINT kAxisUnused = 0x451; // write 0: answers 0 only when no plot uses the axis
constexpr UINT kAxisShowTicks = 0x46A;
constexpr UINT kAxisShowGrid = 0x46B;
constexpr UINT kAxisAngleUnit = 0x46F;  // AngleUnit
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

enum class AngleUnit : int {
    Degrees = 1,
    Radians = 2,
    Grads = 3,
};

// Hit parts (kHitPart): numbers, not codes. An axis's parts come in one run of five per
// side it shows on (AxisHitGroup), each run in AxisHitPart order; a plot data set's symbols
// and line; a plot's line sets, by LineSetKind after kHitLineSets.
enum class AxisHitGroup : int {
    Low = 0,  // bottom or left, shown by kAxisShow
    High = 1, // top or right, shown by kAxisShowMore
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
constexpr int kHitDataSymbols = 0x901;
constexpr int kHitDataLine = 0x902;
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
// the sequence for each (the values the graph defaults hold pass through unchanged).
constexpr DWORD kRepeatNone = 1;
constexpr DWORD kRepeatColours = 0xF100;
constexpr DWORD kRepeatColoursGrey = 0xF101;
constexpr DWORD kRepeatTypes = 0xF200;
constexpr DWORD kRepeatSymbols = 0xF400;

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

constexpr DWORD kLineSetShown = 0x4;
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

// ---------------------------------------------------------------------------------------
// Page-window messages (wParam, lParam -> result), sent to the window ordinal 120 made.

namespace message {
// Attributes of the page, its current graph and its selection.
constexpr UINT kSetPageAttribute = 0x501;      // (code, value) -> result
constexpr UINT kGetPageAttribute = 0x503;      // (code, index) -> value
constexpr UINT kFillUnitText = 0x50A;          // (code, control window): the value with the unit
constexpr UINT kSetGraphAttribute = 0x601;     // (code, value) on the current graph
constexpr UINT kGetGraphAttribute = 0x603;     // (code, index) on the current graph
constexpr UINT kGetCurrentGraphPlot = 0x703;   // (code, index): as 0x603
constexpr UINT kGetSelectionAttribute = 0x403; // (code, 0) of the selected object
constexpr UINT kObjectKind = 0x1516;           // (object, 0) -> kind

// Identity, storage and embedding.
constexpr UINT kPage = 0x140E;          // -> the page's handle
constexpr UINT kSourceRecord = 0x1437;  // -> the source (and undo) record
constexpr UINT kSetSetting = 0x1435;    // (setting, value)
constexpr UINT kGetSetting = 0x1436;    // (setting, value) -> value
constexpr UINT kLoaded = 0x1433;        // after a load
constexpr UINT kLinkWorksheet = 0x1403; // (1, worksheet window), or (1, 0) when it is gone
constexpr UINT kImporting = 0x1423;     // (1, 1) before an import, (0, 1) after

// Drawing, zoom and printing.
constexpr UINT kDraw = 0x1517;             // (window, device context)
constexpr UINT kPrint = 0x1405;            // (0, printer device context)
constexpr UINT kPicture = 0x1528;          // (1 selection / 0 page, 0) -> a picture
constexpr UINT kSetZoom = 0x140A;          // (zoom in tens of percent, kZoomFit: fit; ...)
constexpr UINT kGetZoom = 0x140B;          // -> zoom in tens of percent
constexpr UINT kZoomAbout = 0x1525;        // (zoom in thousandths, packed point)
constexpr UINT kBeginZoomArea = 0x1428;    // (2, screen rectangle)
constexpr UINT kEndZoomArea = 0x1429;      // (0, same rectangle)
constexpr UINT kConvertRectangle = 0x143B; // (2, rectangle): page to screen
constexpr UINT kSelectionBounds = 0x151E;  // -> the selection's bounding rectangle
constexpr UINT kViewCreated = 0x1529;      // (0, 3) once after the view made the window
constexpr UINT kOpened = 0x1527;           // (1, 3) opened, (0, 3) shown in place
constexpr UINT kSuspendRedraw = 0x152A;    // (flag): 1 suspends, 0 resumes

// Undo.
constexpr UINT kRecordUndo = 0x141E;    // (0, label or 0) -> non-zero when it failed
constexpr UINT kUndoLabel = 0x141F;     // (buffer size, buffer) -> a label exists
constexpr UINT kUndoRedo = 0x1420;      // swap the page with the recorded step
constexpr UINT kUndoRecording = 0x1524; // (1, flag) -> the previous switch

// Tools, arrangement, clipboard and embedded objects.
constexpr UINT kSetTool = 0x1410;        // (Tool)
constexpr UINT kGetTool = 0x140F;        // -> Tool
constexpr UINT kGetLineToolEnd = 0x1413; // (kLineStart or kLineEnd, 0) -> LineEnd
constexpr UINT kSetLineToolEnd = 0x1414; // (kLineStart or kLineEnd, LineEnd)
constexpr UINT kGroup = 0x1415;
constexpr UINT kUngroup = 0x1416;
constexpr UINT kSendToBack = 0x1417;
constexpr UINT kBringToFront = 0x1418;
constexpr UINT kCut = 0x1419;
constexpr UINT kCopy = 0x141A;
constexpr UINT kPaste = 0x141B;
constexpr UINT kClear = 0x141C;
constexpr UINT kCanPaste = 0x141D;
constexpr UINT kPasteSpecial = 0x1431;
constexpr UINT kInsertObject = 0x142F;
constexpr UINT kEditLinks = 0x1434;
constexpr UINT kFirstVerb = 0x142D; // (0, 0xE210)
constexpr UINT kVerbCount = 0x142E; // (0, 0x10)

// Registration and settings.
constexpr UINT kRegisterNotify = 0x1510;  // (0, NotifyRegistration*)
constexpr UINT kUnit = 0x1400;            // (0, 0) -> Unit; (1, unit) sets it
constexpr UINT kSetUnit = 0x151F;         // (unit, 0) -> the unit now
constexpr UINT kResizeWithGraph = 0x142B; // (0, flag) -> the previous flag
constexpr UINT kKeepAspect = 0x143A;      // (0, flag) -> the previous flag
} // namespace message

// Page settings (message::kSetSetting, message::kGetSetting).
constexpr UINT kSettingClassId = 0x195; // a pointer to a GUID
constexpr UINT kSettingOleObject = 0xD11;
constexpr UINT kSettingViewValue = 0xD13;
constexpr UINT kSettingSaveFormat = 0xD16;
constexpr UINT kSettingPrepareOlder = 0xD17;
constexpr UINT kSettingLoaded = 0xD18;
constexpr UINT kSettingFeatures = 0x25; // read with 1: the low 3 bits 0 when savable in the format
constexpr UINT kSettingFormat = 0x26;

constexpr LPARAM kZoomFit = -10;

// Where new page windows find the unit and resize rules the user chose as defaults.
inline constexpr char kDefaultsFile[] = "OSTREL.INI";
inline constexpr char kDefaultsSection[] = "PageW";
inline constexpr char kDefaultUnitKey[] = "DefaultMeasurementUnit";
inline constexpr char kResizeElementsKey[] = "ResizeGraphicElements";
inline constexpr char kResizeAspectKey[] = "ResizeAspectRatio";

enum class Tool : int {
    Select = 1,
    Line = 2,
    Box = 3,
    Ellipse = 4,
    Text = 5,
};

enum class Unit : int {
    Inches = 1,
    Millimetres = 2,
    Points = 3,
};

// ---------------------------------------------------------------------------------------
// Notifications to the view. The page window calls the registered entry with
// (window, message word, code, object, packed point or window message); 0 lets the engine
// go on, 1 cancels (or says the view handled it).

using NotifyFn = LRESULT(HWND window, UINT message, UINT code, Handle object, LPARAM detail);

struct NotifyRegistration {
    HWND view = nullptr;
    UINT message = 17; // the message word handed back in each call
    NotifyFn* entry = nullptr;
    LPARAM reserved = 0;
};

enum class Notification : UINT {
    UpdateStart = 0xE0B,
    UpdateProgress = 0xE0C,
    UpdateEnd = 0xE0D,
    DoubleClick = 0xE21,
    Created = 0xE24,
    DragStart = 0xE28,
    DragEnd = 0xE29,
    DeleteRequest = 0xE2A,
    ButtonDown = 0xE32,
    ButtonUp = 0xE33,
    MouseAction1 = 0xE34,
    MouseAction2 = 0xE35,
    MouseAction3 = 0xE36,
    MouseAction4 = 0xE37,
    KeyAction = 0xE38,
    ButtonReleased = 0xE39,
    ToolAction = 0xE3A,
    MouseMove = 0xE3B,
};

// The two private clipboard formats of a page's objects.
inline constexpr char kClipboardFormat[] = "Ostrel Internal Data Stream";
inline constexpr char kClipboardFormat2[] = "Ostrel Internal Data Stream.2";
// The stream a page writes into its storage; its presence marks a page storage.
inline constexpr char kContentsStream[] = "GPDoc Contents";

// ---------------------------------------------------------------------------------------
// Entry types

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Terminate; the engine runs while any is unmatched.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end, 0 (and no change) otherwise.
// The last one discards every object.
using TerminateFn = BOOL(HINSTANCE instance);
// The default-attribute object, shared by every caller; 0 while the engine is not running.
using DefaultObjectFn = Handle(HINSTANCE instance);
// A new object of the kind (2-14) on the page; 0 when refused.
using CreateObjectFn = Handle(Handle page, int kind);
// Deletes the object and everything below it; kResultOk or kErrorNoObject.
using DeleteObjectFn = DWORD(Handle object);
// A new enumerator over the objects below the object; 0 when the handle names no object.
using NewEnumeratorFn = Handle(Handle object);
// Sets the context of an enumerator or runs it (see above); kResultOk or an error: no
// enumerator, a code other than the two, a null callback. A refused call changes nothing.
using SetEnumeratorFn = DWORD(Handle enumerator, UINT code, LPARAM value);
// Called once per object; non-zero stops the enumeration.
using EnumCallbackFn = BOOL(Handle object, LPARAM position, LPARAM context);
// The object's kind as a number (Kind); 0 when the handle names no object.
using GetKindFn = int(Handle object);
// Sets an attribute; kResultOk, or an error with the attribute left as it was. The set
// entries of graphs, plots and linked-data records (36, 37, 130) have the same type and
// refuse an object of another kind.
using SetAttributeFn = DWORD(Handle object, UINT code, LPARAM value);
// Reads an attribute: the value (a text attribute answers its length in bytes and fills the
// buffer the index points to). Sets the last error to kResultOk, or to an error and answers 0.
// The get entries 45-48 and 131 have the same type and refuse an object of another kind.
using GetAttributeFn = LPARAM(Handle object, UINT code, LPARAM index);
// Before and after a page's contents are loaded from a template.
using BeginPageLoadFn = DWORD(Handle page);
using EndPageLoadFn = DWORD(LPARAM loadArgument);
// A page window as a child of the view window; null when it cannot be made.
using CreatePageWindowFn = HWND(HWND view, LPCSTR title, int left, int top, int width, int height,
                                HWND worksheetWindow, DWORD style);
// Destroys a page window before its parent goes; FALSE for no page window.
using DestroyPageWindowFn = BOOL(HWND pageWindow);
// Draws the page of the source record on the output context, sized by the attribute context.
using DrawPageFn = BOOL(Handle sourceRecord, LPARAM drawArgument, HWND pageWindow, HDC output, HDC attributes,
                        LPARAM, LPARAM, LPARAM, LPARAM);
// The default of undo recording for new pages, and setting it (answers the previous).
using UndoDefaultFn = BOOL(int reserved);
using SetUndoDefaultFn = BOOL(int reserved, BOOL record);
// Non-zero when the recorded step of the record's page is undone (so Redo applies).
using IsUndoneFn = BOOL(Handle sourceRecord);
// Change notices from the worksheet engine's windows, which are handed these entries (by
// their addresses) and call them when something a page may draw changes. Each marks every page
// linked to the sheet (see the data links above) for redrawing and answers how many it marked;
// with no page linked nothing changes and the answer is 0. All four have one type, so a grid
// window keeps them in one table.
// Cells of the sheet were written or cleared.
using SheetCellsChangedFn = int(WORD sheet);
// Column titles of the sheet changed.
using SheetTitlesChangedFn = int(WORD sheet);
// The sheet changed as a whole: loaded, cleared, rows or columns inserted or deleted, formats.
using SheetChangedFn = int(WORD sheet);
// The window showing the sheet goes, and the sheet with it: the linked pages keep the sheet
// their data came from but no longer draw from it (their kLinkSheet becomes 0).
using SheetWindowGoneFn = int(WORD sheet);
// Deferred work, done when the program is idle: the page windows whose pages a sheet change
// marked are repainted. Non-zero when more remains; nothing ever does.
using IdleFn = BOOL();
// Date axes: the range widened to whole units (170), the major and minor steps of a range
// (173), and the unit codes of those steps for axis parts 2 (171) and 3 (172), each with
// a spare output. Dates are days as the worksheet keeps them.
using DateRangeFn = int(double* low, double* high, double minimum, double maximum);
using DateStepsFn = int(double low, double high, double* major, double* minor);
using DateUnitFn = int(double major, double minor, double* spare);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

inline LPARAM CallbackValue(EnumCallbackFn* callback) {
    return reinterpret_cast<LPARAM>(callback);
}

// The engine's own initialised state (not an entry: for diagnostics and tests).
engines::LifetimeState EngineState();

} // namespace pagewin

template <>
struct engines::EntryType<pagewin::Ordinal::Initialise> {
    using Type = pagewin::InitialiseFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::Terminate> {
    using Type = pagewin::TerminateFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetEnumerator> {
    using Type = pagewin::SetEnumeratorFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DefaultObject> {
    using Type = pagewin::DefaultObjectFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::NewEnumerator> {
    using Type = pagewin::NewEnumeratorFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetKind> {
    using Type = pagewin::GetKindFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetCellsChanged> {
    using Type = pagewin::SheetCellsChangedFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetTitlesChanged> {
    using Type = pagewin::SheetTitlesChangedFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetChanged> {
    using Type = pagewin::SheetChangedFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetWindowGone> {
    using Type = pagewin::SheetWindowGoneFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::Idle> {
    using Type = pagewin::IdleFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DestroyPageWindow> {
    using Type = pagewin::DestroyPageWindowFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::CreateObject> {
    using Type = pagewin::CreateObjectFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DeleteObject> {
    using Type = pagewin::DeleteObjectFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetGraphAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetPlotAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetGraphAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetGraphValue> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetPlotAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetAxisAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::BeginPageLoad> {
    using Type = pagewin::BeginPageLoadFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::CreatePageWindow> {
    using Type = pagewin::CreatePageWindowFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetLinkAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetLinkAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::EndPageLoad> {
    using Type = pagewin::EndPageLoadFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DrawPage> {
    using Type = pagewin::DrawPageFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::UndoDefault> {
    using Type = pagewin::UndoDefaultFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetUndoDefault> {
    using Type = pagewin::SetUndoDefaultFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::IsUndone> {
    using Type = pagewin::IsUndoneFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateRange> {
    using Type = pagewin::DateRangeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateMajorUnit> {
    using Type = pagewin::DateUnitFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateMinorUnit> {
    using Type = pagewin::DateUnitFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateSteps> {
    using Type = pagewin::DateStepsFn;
};
