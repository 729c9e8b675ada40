/*
 * Holds one table of attribute rules, in which each row gives a code its value type, limits and
 * starting value, and moves values between caller arguments and stored form under those rules. The
 * table is built on first use, sorted by code and not changed afterwards, so lookups can search it
 * by halves and hand out pointers into it. On a write, ValueFromArgument unpacks the argument
 * without judging its limits, and CheckValue then accepts, normalises or refuses the result. On a
 * read, ArgumentFromValue packs a stored value back, using the row's type to choose the form. Flag
 * words have an extra step, ApplyFlagRule, which has to see the written word before CheckValue
 * strips its operation bits.
 */
#include "engines/pagewin/model/attribute_schema.h"

#include "types/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace pagewin {
namespace {

// A colour: an RGB value, or automatic, or none.
bool IsColour(std::uint32_t value) {
    // Plain colours leave the top byte clear, so a value with that byte set passes only if it
    // equals one of the two named constants.
    return value <= 0x00FFFFFF || value == kColourAutomatic || value == kColourNone;
}

// Limits are kept in 64 bits so that negative minimums and the full unsigned range up to
// 0xFFFFFFFF fit the same fields. The starting value is narrowed to its 32-bit pattern, so -1
// would be held as 0xFFFFFFFF and regain its sign only through a Signed row type.
AttributeSpec Integer(UINT code, ValueType type, std::int64_t minimum, std::int64_t maximum,
                      std::int64_t initial) {
    AttributeSpec row;
    row.code = code;
    row.type = type;
    row.minimum = minimum;
    row.maximum = maximum;
    row.initial = static_cast<std::uint32_t>(initial);
    return row;
}

// The accepts function decides alone: CheckValue returns its answer before reaching the range
// test, so the limits given here have no effect on a colour.
AttributeSpec Colour(UINT code, COLORREF initial) {
    AttributeSpec row = Integer(code, ValueType::Unsigned, 0, 0xFFFFFFFF, initial);
    row.accepts = &IsColour;
    return row;
}

AttributeSpec Flag(UINT code, bool initial) {
    return Integer(code, ValueType::Flag, 0, 1, initial ? 1 : 0);
}

// For texts, minimum is a length in bytes, not a value, so 1 refuses the empty string. maxBytes
// leaves out the terminating zero, which is why a caller with a fixed-size array passes its size
// less one.
AttributeSpec Text(UINT code, std::size_t maxBytes, const char* initial) {
    AttributeSpec row;
    row.code = code;
    row.type = ValueType::Text;
    row.minimum = 1;
    row.maxBytes = maxBytes;
    row.initial = std::string(initial);
    return row;
}

AttributeSpec Signed(UINT code, std::int64_t minimum, std::int64_t maximum, std::int64_t initial) {
    return Integer(code, ValueType::Signed, minimum, maximum, initial);
}

AttributeSpec Unsigned(UINT code, std::int64_t maximum, std::int64_t initial) {
    return Integer(code, ValueType::Unsigned, 0, maximum, initial);
}

// The row accepts any 32-bit value and does not record that it is a handle. NamesObject keeps that
// knowledge in its own list, so a new handle code has to be added there as well.
AttributeSpec Handle32(UINT code) {
    return Integer(code, ValueType::Unsigned, 0, 0xFFFFFFFF, 0);
}

// The starting word goes into the row as given, without passing ApplyFlagRule or CheckValue, so it
// should hold plain flags and no operation bits.
AttributeSpec Flags(UINT code, std::uint32_t initial) {
    return Integer(code, ValueType::FlagWord, 0, 0xFFFFFFFF, initial);
}

// No limits are set because CheckValue asks of a real number only that it be finite.
AttributeSpec Real(UINT code, double initial) {
    AttributeSpec row;
    row.code = code;
    row.type = ValueType::Real;
    row.initial = initial;
    return row;
}

AttributeSpec Rect(UINT code, Rectangle initial) {
    AttributeSpec row;
    row.code = code;
    row.type = ValueType::Rect;
    row.initial = initial;
    return row;
}

// A text that may be empty.
AttributeSpec Label(UINT code, std::size_t maxBytes, const char* initial) {
    AttributeSpec row = Text(code, maxBytes, initial);
    row.minimum = 0;
    return row;
}

// The numeric value of the kind is its bit position, so a kind has to be below 32 for the shift to
// be defined. AttributesOf shifts the mask back by the same number.
constexpr std::uint32_t Bit(Kind kind) {
    return 1u << static_cast<int>(kind);
}

// Lists the kinds that carry a code belonging to no single kind. AttributesOf reads this mask only
// when KindOfCode returns None; on other rows it has no effect there.
AttributeSpec Shared(AttributeSpec row, std::uint32_t kinds) {
    row.kinds = kinds;
    return row;
}

// Columns of a data set, one per dimension: engine-own codes of kind 9 that the selector
// 0x903 maps kDataColumn, kDataSecondColumn, kDataColumnRole and kDataStatistic to.
void AddDimensionRows(std::vector<AttributeSpec>& table) {
    // Each dimension's code is a base plus d, so the bases have to lie at least
    // kDataDimensionsMost apart. Closer bases would give two rows the same code, and a lookup
    // could then find only one of them.
    for (unsigned d = 0; d < kDataDimensionsMost; ++d) {
        table.push_back(Unsigned(kDataColumnOf + d, 0xFFFF, kNoColumn));
        table.push_back(Unsigned(kDataSecondColumnOf + d, 0xFFFF, kNoColumn));
        table.push_back(Signed(kDataRoleOf + d, 0, 255, static_cast<int>(DataRole::RowNumbers)));
        table.push_back(Unsigned(kDataStatisticOf + d, 255, 0));
        table.push_back(Real(kDataRowOriginOf + d, 1.0));
        table.push_back(Real(kDataRowStepOf + d, 0.0));
    }
}

// The grouping below is for the reader, since the sort at the end decides the real order. Each
// code should appear once: std::sort keeps no order among equal codes, so which of two duplicates
// a lookup found would be unspecified.
std::vector<AttributeSpec> MakeTable() {
    const Rectangle graphFrame{-3000, 2500, 3000, -2500};
    std::vector<AttributeSpec> table = {
        // Any object.
        Shared(Colour(kColour, kColourNone), Bit(Kind::Page) | Bit(Kind::Graph)),
        Shared(Rect(kRectangle, graphFrame),
               Bit(Kind::Graph) | Bit(Kind::Text) | Bit(Kind::Line) | Bit(Kind::Fill) | Bit(Kind::Group)),
        // Page.
        Signed(kPageWidth, 1, kLargestPageSide, 8500),
        Signed(kPageHeight, 1, kLargestPageSide, 11000),
        Signed(kPageMarginLeft, 0, kLargestPageSide, 1000),
        Signed(kPageMarginTop, 0, kLargestPageSide, 1000),
        Signed(kPageMarginRight, 0, kLargestPageSide, 1000),
        Signed(kPageMarginBottom, 0, kLargestPageSide, 1000),
        Flags(kPageDisplay, 0),
        Flags(kPageStatus, 0),
        Handle32(kPageCurrentGraph),
        Flag(kPageModified, false),
        Handle32(kPageDataLink),
        Signed(kPageUnit, static_cast<int>(Unit::Inches), static_cast<int>(Unit::Points),
               static_cast<int>(Unit::Inches)),
        Flag(kPageResizeWithGraph, true),
        Flag(kPageKeepAspect, true),
        // Graph.
        Label(kGraphName, kNameBytes, ""),
        Signed(kGraphType, 1, 6, static_cast<int>(GraphType::Cartesian)),
        Flag(kGraphBuilt, true),
        Colour(kGraphPlaneColourXY, kColourNone),
        Colour(kGraphPlaneColourYZ, kColourNone),
        Colour(kGraphPlaneColourXZ, kColourNone),
        Flag(kGraph3D, false),
        Signed(kGraphDimensions, 2, 3, 2),
        Handle32(kGraphCurrentPlot),
        Handle32(kGraphCurrentAxis),
        Flag(kGraphShown, true),
        Unsigned(kGraphLegend, 0xFFFF, 0),
        Signed(kGraphLegendPlace, 0, 5, static_cast<int>(LegendPlace::Automatic)),
        Signed(kGraphLegendLeft, -kLargestPageSide, kLargestPageSide, 0),
        Signed(kGraphLegendTop, -kLargestPageSide, kLargestPageSide, 0),
        Signed(kGraphLegendFrame, 0, 2, static_cast<int>(LegendFrame::Box)),
        Label(kGraphLegendTexts, kTextBytes, ""),
        // Plot.
        Label(kPlotName, kNameBytes, ""),
        Signed(kPlotKind, 1, 12, static_cast<int>(PlotKind::XY)),
        Flags(kPlotStyle, 0),
        Signed(kPlotAxisDimension, 1, 3, 1),
        Unsigned(kPlotAxisLink, 0xFFFF, 0),
        Signed(kPlotLineSet, 0, 10, 0),
        Flag(kPlotWholeRange, true),
        Signed(kPlotFirstRow, 0, 0x7FFFFFFF, 0),
        Signed(kPlotLastRow, 0, 0x7FFFFFFF, 0),
        Signed(kPlotRowStep, 1, 0x7FFFFFFF, 1),
        Signed(kPlotLineVariant, 0, 6, static_cast<int>(LineVariant::None)),
        Flag(kPlotNamed, false),
        Flags(kPlotDisplay, kPlotShowsSymbols),
        Signed(kPlotSymbolScale, 1, 1000, 100),
        Unsigned(kPlotErrorStyle, 0xFFFF, 0x66),
        Flags(kPlotErrorBars, kErrorBarsShown | kErrorBarsOfX | kErrorBarsOfY),
        Signed(kPlotErrorDirection, 0, 2, static_cast<int>(ErrorDirection::Both)),
        Colour(kPlotErrorColour, kColourAutomatic),
        Signed(kPlotErrorWidth, 0, 1000, 0),
        Unsigned(kPlotReferenceLines, 0xFFFF, 0),
        Signed(kPlotDotPlot, 0, 2, 0),
        Flag(kPlotVisible, true),
        Signed(kPlotBarArrangement, 0, 2, static_cast<int>(BarArrangement::Simple)),
        Signed(kPlotBarWidth, 0, 1000, 600),
        Signed(kPlotBarGroupWidth, 0, 1000, 600),
        Flag(kPlotBarFilled, true),
        Signed(kPlotBarGap, 0, 900, 0),
        Signed(kPlotVariant, 0, 255, 1),
        Signed(kPlotDataSetIndex, 0, 0xFFFF, 0),
        Unsigned(kPlotRestyleCursor, 0xFFFF, 0),
        Handle32(kPlotAxisOf),
        Handle32(kPlotAxisOf + 1),
        Handle32(kPlotAxisOf + 2),
        // Axis.
        Label(kAxisTitle, kTextBytes, ""),
        Signed(kAxisType, 4, 8, static_cast<int>(AxisType::Linear)),
        Signed(kAxisDimension, 1, 3, 1),
        Flags(kAxisScale, kAxisAutomatic),
        Real(kAxisFrom, 0.0),
        Real(kAxisTo, 1.0),
        Real(kAxisStep, 0.0),
        Signed(kAxisPart, 1, 8, static_cast<int>(AxisPart::Line)),
        Flags(kAxisShow, kAxisShowsLine | kAxisShowsTicks | kAxisShowsLabels | kAxisShowsTitle),
        Flags(kAxisShowMore, 0),
        Signed(kAxisLowOffset, -kLargestPageSide, kLargestPageSide, 0),
        Signed(kAxisHighOffset, -kLargestPageSide, kLargestPageSide, 0),
        Signed(kAxisLabelGap, 0, 1000, 50),
        Flags(kAxisShowTicks, 0),
        Flags(kAxisShowGrid, 0),
        Signed(kAxisNotation, 0, 3, static_cast<int>(Notation::Automatic)),
        Signed(kAxisDecimals, 0, 15, 2),
        Signed(kAxisAngleUnit, 1, 3, static_cast<int>(AngleUnit::Degrees)),
        Label(kAxisDateFormat, kNameBytes, "yyyy-MM-dd"),
        Label(kAxisTimeFormat, kNameBytes, ""),
        Label(kAxisSecondDateFormat, kNameBytes, ""),
        Label(kAxisSecondTimeFormat, kNameBytes, ""),
        // Text.
        Label(kTextString, kTextBytes, ""),
        Signed(kTextPosition, 0, 8, 0),
        Colour(kTextColour, 0x000000),
        Flag(kTextFrame, false),
        Text(kTextFace, kFaceNameBytes - 1, kDefaultFace),
        Integer(kTextSize, ValueType::Signed, 1, 20000, kTextSize12),
        Integer(kTextWeight, ValueType::Signed, 1, 1000, kWeightNormal),
        Flag(kTextItalic, false),
        Flag(kTextUnderline, false),
        Integer(kTextLineSpacing, ValueType::Signed, 10, 1000, 100),
        Integer(kTextAlignment, ValueType::Signed, kAlignLeft, kAlignRight, kAlignLeft),
        Integer(kTextRotation, ValueType::Signed, 0, 3599, 0),
        // Line.
        Signed(kLineWidth, 0, 1000, 10),
        Signed(kLineType, 0, 6, static_cast<int>(LineType::Solid)),
        Colour(kLineColour, 0x000000),
        Signed(kLineStart, 1, 2, static_cast<int>(LineEnd::Plain)),
        Signed(kLineEnd, 1, 2, static_cast<int>(LineEnd::Plain)),
        Unsigned(kLineTypeRepeat, 0xFFFF, kRepeatNone),
        Unsigned(kLineColourRepeat, 0xFFFF, kRepeatNone),
        // Symbol.
        Signed(kSymbolSize, 1, 1000, 80),
        Signed(kSymbolType, 0, 14, static_cast<int>(SymbolType::FilledCircle)),
        Unsigned(kSymbolSource, 0xFF, 0),
        Unsigned(kSymbolTypeRepeat, 0xFFFF, 0), // kRepeatNone marks a line drawn without symbols
        Unsigned(kSymbolColumn, 0xFFFF, kNoColumn),
        Flags(kSymbolAdornment, 0),
        Colour(kSymbolColour, 0x000000),
        Unsigned(kSymbolColourRepeat, 0xFFFF, kRepeatNone),
        // Fill.
        Colour(kFillColour, 0x808080),
        Colour(kFillEdgeColour, 0x000000),
        Signed(kFillPattern, 0, 3, static_cast<int>(FillPattern::Solid)),
        Unsigned(kFillColourRepeat, 0xFFFF, kRepeatNone),
        Signed(kFillShape, 0, 2, static_cast<int>(FillShape::Box)),
        // Plot data.
        Signed(kDataDimension, 1, kDataDimensionsMost, 1),
        Signed(kDataDimensions, 1, kDataDimensionsMost, 2),
        Signed(kDataRows, 0, 0x7FFFFFFF, 0),
        // Line sets.
        Flags(kLineSetFlags, 0),
        Real(kLineSetValue, 0.0),
        Label(kLineSetLabel, kNameBytes, ""),
        Label(kLineSetName, kNameBytes, ""),
        Signed(kLineSetKind, 0, 10, 0),
        Signed(kLineSetLineType, 0, 6, static_cast<int>(LineType::Dash)),
        Signed(kLineSetLineWidth, 0, 1000, 10),
        Colour(kLineSetLineColour, 0x000000),
        // Group.
        Flags(kGroupFlags, 0),
        Signed(kGroupContent, 1, 2, 1),
        // Source record.
        Unsigned(kSourceDrawArgument, 0xFFFFFFFF, 0),
        Unsigned(kSourceLoadArgument, 0xFFFFFFFF, 0),
        Label(kSourcePath, kTextBytes, ""),
        Label(kSourceItem, kNameBytes, ""),
        Label(kSourceMoniker, kTextBytes, ""),
        Unsigned(kSourceStorageMode, 0xFFFFFFFF, 0),
        // Linked data.
        Signed(kLinkRows, 0, 0x7FFFFFFF, 0),
        Signed(kLinkColumns, 0, 0x7FFFFFFF, 0),
        Integer(kLinkSheet, ValueType::Unsigned, 0, 0xFFFF, 0),
        Integer(kLinkDataSheet, ValueType::Unsigned, 0, 0xFFFF, 0),
        Unsigned(kLinkState, 0xFFFF, 0),
        Unsigned(kLinkRangeStart, 0xFFFFFFFF, 0),
        Unsigned(kLinkRangeEnd, 0xFFFFFFFF, 0),
        Unsigned(kLinkSaveMode, 0xFFFFFFFF, 0),
    };
    // The dimension rows have to be in before the sort; appended after it, they would break the
    // order that the binary search relies on.
    AddDimensionRows(table);
    std::sort(table.begin(), table.end(),
              [](const AttributeSpec& a, const AttributeSpec& b) { return a.code < b.code; });
    return table;
}

// Every attribute, sorted by code (so by kind).
const std::vector<AttributeSpec>& Table() {
    // Initialised once, on the first call, even if several threads arrive together. As the vector
    // is const and never grows, pointers to its rows stay valid until the program's statics are
    // destroyed.
    static const std::vector<AttributeSpec> table = MakeTable();
    return table;
}

} // namespace

// Returns null for a code without a row. The result points into the shared table, so the caller
// must not free it.
const AttributeSpec* FindAttribute(UINT code) {
    const auto& table = Table();
    const auto it = std::lower_bound(table.begin(), table.end(), code,
                                     [](const AttributeSpec& row, UINT c) { return row.code < c; });
    // lower_bound stops at the first code not less than the wanted one, which may be a larger code
    // or the end, hence both tests.
    return it != table.end() && it->code == code ? &*it : nullptr;
}

// Gives copies of the rows in code order: those whose code belongs to the kind, and the shared
// ones whose mask names it. Asking for Kind::None returns every row whose code has no kind of its
// own, whatever its mask.
std::vector<AttributeSpec> AttributesOf(Kind kind) {
    std::vector<AttributeSpec> rows;
    for (const AttributeSpec& row : Table()) {
        const Kind owner = KindOfCode(row.code);
        // For a kind numbered 2 and a mask of binary 0110, the shift leaves 01 and the low bit is
        // set, so the row is taken; a kind numbered 3 leaves 0 and the row is skipped.
        if (owner == kind || (owner == Kind::None && (row.kinds >> static_cast<int>(kind)) & 1u))
            rows.push_back(row);
    }
    return rows;
}

// Combines a written flag word with the stored one. With 0101 stored, a set of 0010 gives 0111, a
// clear of 0001 gives 0100, and a word with neither operation replaces everything. It must get the
// word before CheckValue does, because that strips the operation bits and a set or clear would
// then become a replacement.
std::uint32_t ApplyFlagRule(std::uint32_t old, std::uint32_t written) {
    const std::uint32_t bits = written & ~kFlagOperation;
    switch (written & kFlagOperation) {
    case kFlagSet:
        return old | bits;
    case kFlagClear:
        return old & ~bits;
    default:
        return bits;
    }
}

// The axis handles of a plot occupy consecutive codes, one per dimension, so they are tested as a
// half-open range.
bool NamesObject(UINT code) {
    return code == kPageDataLink || code == kPageCurrentGraph || code == kGraphCurrentPlot ||
           code == kGraphCurrentAxis || (code >= kPlotAxisOf && code < kPlotAxisOf + kPlotAxisDimensions);
}

bool operator==(const Rectangle& a, const Rectangle& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Judges a value against its row and may rewrite it: flags become 0 or 1 and flag words lose their
// operation bits, so the caller should store the value as it stands after the call. A variant
// holding another alternative than the row's type needs is refused, not converted.
DWORD CheckValue(const AttributeSpec& row, AttributeValue& value) {
    if (row.type == ValueType::Text) {
        const std::string* text = std::get_if<std::string>(&value);
        // Lengths are counted in bytes, so characters beyond ASCII use up more of the limit. An
        // embedded zero is refused because a reader of the copied-out C string would see the text
        // end there.
        if (!text || text->size() > row.maxBytes || std::int64_t(text->size()) < row.minimum ||
            !IsValidUtf8(*text) || text->find('\0') != std::string::npos)
            return kErrorBadValue;
        return kResultOk;
    }
    if (row.type == ValueType::Real) {
        const double* number = std::get_if<double>(&value);
        // NaN and both infinities are refused; any finite number passes.
        return number && std::isfinite(*number) ? kResultOk : kErrorBadValue;
    }
    if (row.type == ValueType::Rect) {
        const Rectangle* frame = std::get_if<Rectangle>(&value);
        // Vertical coordinates grow upwards, so top must not be below bottom. Equal edges are
        // allowed, which lets a frame have no width or no height.
        return frame && frame->left <= frame->right && frame->bottom <= frame->top ? kResultOk
                                                                                   : kErrorBadValue;
    }
    // The remaining types all share the 32-bit alternative and differ only in how its bits are
    // read.
    std::uint32_t* bits = std::get_if<std::uint32_t>(&value);
    if (!bits)
        return kErrorBadValue;
    // Any nonzero value counts as true, so 5 is stored as 1 and not refused against the row's
    // limit of 1.
    if (row.type == ValueType::Flag) {
        *bits = *bits != 0 ? 1 : 0;
        return kResultOk;
    }
    if (row.type == ValueType::FlagWord) {
        *bits &= ~kFlagOperation;
        return kResultOk;
    }
    // A row's own test replaces the range comparison; it does not add to it.
    if (row.accepts)
        return row.accepts(*bits) ? kResultOk : kErrorBadValue;
    // The same bits mean different numbers by type: 0xFFFFFFFF is -1 in a Signed row and
    // 4294967295 in an Unsigned one. Thus -1 passes for kAxisLowOffset, whose minimum is negative,
    // but fails for kLineWidth, whose minimum is 0.
    const std::int64_t number =
        row.type == ValueType::Signed ? std::int64_t{static_cast<std::int32_t>(*bits)} : std::int64_t{*bits};
    return number >= row.minimum && number <= row.maximum ? kResultOk : kErrorBadValue;
}

// Turns a raw argument into the variant alternative the row's type calls for. Texts, reals and
// rectangles arrive as pointers, which are tested for null only and must otherwise point to
// readable data of that type; the data is copied. Success here does not mean the value is within
// limits, which is left to CheckValue.
DWORD ValueFromArgument(const AttributeSpec& row, LPARAM argument, AttributeValue& value) {
    if (row.type == ValueType::Text) {
        const char* text = reinterpret_cast<const char*>(argument);
        if (!text)
            return kErrorBadValue;
        // Reads at most one byte past the limit, so that an overlong text stays recognisable. With
        // a limit of 31, a text of 40 bytes is copied as 32 and CheckValue refuses it; stopping at
        // 31 would silently cut it short and let it through.
        value = std::string(text, strnlen(text, row.maxBytes + 1));
        return kResultOk;
    }
    if (row.type == ValueType::Real) {
        const double* number = reinterpret_cast<const double*>(argument);
        if (!number)
            return kErrorBadValue;
        value = *number;
        return kResultOk;
    }
    if (row.type == ValueType::Rect) {
        const Rectangle* frame = reinterpret_cast<const Rectangle*>(argument);
        if (!frame)
            return kErrorBadValue;
        value = *frame;
        return kResultOk;
    }
    // A 32-bit value arrives zero-extended (an unsigned type) or sign-extended (a signed one).
    const std::int64_t wide = argument;
    // Accepts whatever fits in 32 bits under either reading, from -2147483648 to 4294967295. Both
    // -1 and 0xFFFFFFFF end up as the same bits, while 0x100000000 is refused because narrowing
    // would turn it into 0.
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::uint32_t>::max())
        return kErrorBadValue;
    value = static_cast<std::uint32_t>(wide);
    return kResultOk;
}

// For texts, reals and rectangles, index is the address of the caller's output, and answer carries
// only a length or 1. The value must already match the row's type, since std::get throws on
// another alternative. A text buffer needs room for the row's maxBytes plus the terminator.
DWORD ArgumentFromValue(const AttributeSpec& row, const AttributeValue& value, LPARAM index, LPARAM& answer) {
    if (row.type == ValueType::Text) {
        const std::string& text = std::get<std::string>(value);
        char* buffer = reinterpret_cast<char*>(index);
        if (!buffer)
            return kErrorBadValue;
        // The extra byte copies the terminating zero, which the length given in answer leaves out:
        // "abc" writes 4 bytes and answers 3.
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        answer = static_cast<LPARAM>(text.size());
        return kResultOk;
    }
    if (row.type == ValueType::Real) {
        double* number = reinterpret_cast<double*>(index);
        if (!number)
            return kErrorBadValue;
        *number = std::get<double>(value);
        answer = 1;
        return kResultOk;
    }
    if (row.type == ValueType::Rect) {
        Rectangle* frame = reinterpret_cast<Rectangle*>(index);
        if (!frame)
            return kErrorBadValue;
        *frame = std::get<Rectangle>(value);
        answer = 1;
        return kResultOk;
    }
    const std::uint32_t bits = std::get<std::uint32_t>(value);
    // Going through int32_t extends the sign where LPARAM is 64 bits wide. A stored -5 then reads
    // back as -5; converted straight from the unsigned bits it would come out as 4294967291.
    answer = row.type == ValueType::Signed ? static_cast<LPARAM>(static_cast<std::int32_t>(bits))
                                           : static_cast<LPARAM>(bits);
    return kResultOk;
}

} // namespace pagewin
