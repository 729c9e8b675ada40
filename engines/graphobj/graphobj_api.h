#pragma once
// The graph object engine: what it knows of the graph kinds (the style and type codes, what
// each needs and the texts and lists shown for them). Its entries are plain functions called
// by ordinal through the module table; reach one with graphobj::Entry<graphobj::Ordinal::...>(),
// which answers null when the module registered under kModuleName lacks it.
//
// Codes. A graph type (0 scatter, 200 line, 400 line and scatter, 600 vertical bar, 800
// horizontal bar, 1600 box, 1800 polar, 2400, 2600 ternary; 2000 any graph) names a family of
// styles (1-14, 201-212, 401-416, 601-605, 801-805, 1601-1602, 1801-1803, 2401-2402,
// 2601-2603). The three-dimensional kinds 1000-1004, contour 1200, pie 1400 and the result
// graphs 2201-2205 are their own types. A data format (0-54) says how picked worksheet
// columns are read; a wizard step (1-13) is one page of the graph wizard.
//
// Texts are the engine's own, named by text identifiers that CopyText copies; 0 means none.

#include "engines/entry.h"
#include "platform/win/wintypes.h"

namespace graphobj {

inline constexpr char kModuleName[] = "GRAPHOBJ";

enum class Ordinal : WORD {
    AddComboEntry = 4,
    AddListEntry = 5,
    AngleUnitText = 6,
    ColumnStepPicture = 7,
    ColumnStepInstruction = 8,
    StatisticText = 10,
    ErrorSourceText = 11,
    FormatStepInstruction = 12,
    FillStyleList = 14,
    FillTypeList = 15,
    PickEntryText = 16,
    StyleStepPicture = 17,
    FormatStepPicture = 18,
    StyleStepInstruction = 19,
    AngleEnd = 21,
    AngleStart = 22,
    PickCount = 23,
    MinimumColumns = 24,
    StepPicture = 25,
    StepThirdLabel = 26,
    StepPageKind = 27,
    StepSecondLabel = 28,
    StepInstruction = 29,
    StepHeading = 30,
    StepFirstLabel = 31,
    LoadPicture = 32,
    CopyText = 33,
    SelectComboEntry = 34,
    SelectListEntry = 35,
    StylePicture = 37,
    FocusedStylePicture = 38,
    FillFormatList = 47,
    IsGraphType = 54,
    IsSingleSymbol = 56,
    IsVerticalBar = 57,
    IsHorizontalBar = 58,
    IsBarChart = 59,
    IsScatter = 60,
    IsLine = 61,
    IsLineScatter = 62,
    IsThreeD = 63,
    IsPolar = 64,
    IsContour = 65,
    IsPie = 66,
    IsBox = 67,
    IsRangeFamily = 68,
    IsTernary = 69,
    HasErrorSourceStep = 70,
    OffersComputedErrors = 73,
    IsOwnType = 75,
    HasStyleStep = 76,
    HasErrorColumns = 80,
    MayTakeStyle = 82,
    SetsBecomePlots = 83,
};

// The style tests: non-zero when the code (a style or a type) belongs to the class the
// ordinal names. A class holds its type code and every style of the type.
//   54 the code is a graph type (or 2000), not a style; 75 the code is its own type;
//   60 scatter, 61 line, 62 line and scatter, 57 vertical bar, 58 horizontal bar, 59 any bar
//   chart, 67 box, 68 the 2400 family, 64 polar, 69 ternary, 63 three-dimensional,
//   65 contour, 66 pie; 56 drawn with a single symbol kind;
//   70 the wizard has the error-source step (6) for the style; 73 the style can compute its
//   error values from the data (entry 0 of the error-source list); 76 the type has a style
//   step (2).
using StyleTestFn = BOOL(int code);
// Non-zero when, for the style and data format, further column sets become further plots of
// the graph.
using SetsBecomePlotsFn = BOOL(int style, int format);

// (code, current style): non-zero when a plot of the current style may take the code's style.
using MayTakeStyleFn = BOOL(int code, int current);

// Non-zero when the data format takes its error values from worksheet columns (the graph's
// alternative form, error source 1) rather than computing them from the data.
using HasErrorColumnsFn = BOOL(int format);
// Columns one set of the format needs at least (0 for a format that makes no curve).
using MinimumColumnsFn = WORD(int format);
// Columns the column step may pick for the format: the fixed number of a fixed-size format,
// kManyColumns for one that repeats.
using PickCountFn = int(int format);
constexpr int kManyColumns = 256;
// The kind of wizard page a step shows (0 list, 2 columns, 3 two lists, 4 edit, 5 angles).
using StepPageKindFn = int(int step);

// Text identifiers (0: none) of a step's heading, instruction and three labels, and of the
// instruction a style gives on the style (19), data format (12) and column (8) steps.
using StepTextFn = int(int step);
using StyleTextFn = int(int style);
// Pictures (0: none), named by picture identifiers: of a step (25), of a style on the format
// (18) and column (7) steps, of a style or else its type on the style step (17), and a
// style's normal (37) and focused (38) palette picture.
using StepPictureFn = int(int step);
using StylePictureFn = int(int style);
using StyleTypePictureFn = int(int style, int type);
// Puts a new bitmap with the picture into *bitmap (the caller deletes it with DeleteObject):
// non-zero on success; 0, with *bitmap unchanged, for an unknown identifier or a null
// pointer. Pictures are 64 x 48 pixels on a magenta (0xFF00FF) background.
using LoadPictureFn = BOOL(HBITMAP* bitmap, int id);
// Copies the text of the identifier into the buffer, cut on a character boundary to size - 1
// bytes; an unknown identifier (0 included) gives an empty text. Answers the bytes copied.
using CopyTextFn = int(LPSTR buffer, int size, int id);

// Texts of the fixed lists, copied like CopyText; an entry outside the list gives an empty
// text and answers -1. AngleUnitText: the polar angle units 0-8 (3: typed by the user);
// StatisticText: the statistics 0-4 of computed error values ("f", "g", "_", "c", "e");
// ErrorSourceText: 0 computed from the data, 1 taken from worksheet columns.
using ListTextFn = int(int entry, LPSTR buffer, int size);
// (type, step, entry, buffer, size, data format): the label of pick entry `entry` (0 = the
// first picked column) of the column step, naming the role the column takes in the format
// (the format is passed as well as the type, since the roles depend on it); it ends in ": ".
// Copied like CopyText; an entry of another step, a format that makes no curve or an entry
// below 0 gives an empty text and answers -1.
using PickEntryTextFn = int(int type, int step, int entry, LPSTR buffer, int size, int format);
// The start (22) and end (21) numbers of an angle unit's range (0 for unit 3 and unknown units).
using AngleNumberFn = DWORD(int unit);

// Lists and combo boxes (controls of the platform's "LISTBOX" and "COMBOBOX" classes). Each
// entry's item data is its code. Non-zero on success, 0 for a window that does not exist
// or a code the engine does not know (nothing is then added).
// Appends the text with the value as item data to a combo box.
using AddComboEntryFn = BOOL(HWND combo, LPCSTR text, LPARAM value);
// Selects the combo box entry whose item data is the value; 0 when there is none.
using SelectComboEntryFn = BOOL(HWND combo, LPARAM value);
// Appends the name of a type or style to a list.
using AddListEntryFn = BOOL(HWND list, int code);
// Selects the list entry whose item data is the value; 0 when there is none.
using SelectListEntryFn = BOOL(HWND list, LPARAM value);
// Fills a list with the graph types and selects the given one.
using FillTypeListFn = BOOL(HWND list, int type);
// Fills a list with the styles of the type and selects the given style.
using FillStyleListFn = BOOL(HWND list, int type, int style);
// Fills a list with the data formats offered for the style and error source (0 computed,
// 1 from columns; ignored for styles without that choice).
using FillFormatListFn = BOOL(HWND list, int style, int errorSource);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

// The ordinals of the style tests, which share one entry type.
inline constexpr Ordinal kStyleTests[] = {
    Ordinal::IsGraphType,
    Ordinal::IsSingleSymbol,
    Ordinal::IsVerticalBar,
    Ordinal::IsHorizontalBar,
    Ordinal::IsBarChart,
    Ordinal::IsScatter,
    Ordinal::IsLine,
    Ordinal::IsLineScatter,
    Ordinal::IsThreeD,
    Ordinal::IsPolar,
    Ordinal::IsContour,
    Ordinal::IsPie,
    Ordinal::IsBox,
    Ordinal::IsRangeFamily,
    Ordinal::IsTernary,
    Ordinal::HasErrorSourceStep,
    Ordinal::OffersComputedErrors,
    Ordinal::IsOwnType,
    Ordinal::HasStyleStep,
};
constexpr bool IsStyleTest(Ordinal o) {
    for (Ordinal test : kStyleTests)
        if (test == o)
            return true;
    return false;
}
constexpr bool IsStepText(Ordinal o) {
    return o == Ordinal::StepHeading || o == Ordinal::StepInstruction || o == Ordinal::StepFirstLabel ||
           o == Ordinal::StepSecondLabel || o == Ordinal::StepThirdLabel;
}
constexpr bool IsStyleText(Ordinal o) {
    return o == Ordinal::StyleStepInstruction || o == Ordinal::FormatStepInstruction ||
           o == Ordinal::ColumnStepInstruction;
}
constexpr bool IsStylePicture(Ordinal o) {
    return o == Ordinal::ColumnStepPicture || o == Ordinal::FormatStepPicture || o == Ordinal::StylePicture ||
           o == Ordinal::FocusedStylePicture;
}
constexpr bool IsListText(Ordinal o) {
    return o == Ordinal::AngleUnitText || o == Ordinal::StatisticText || o == Ordinal::ErrorSourceText;
}

} // namespace graphobj

template <graphobj::Ordinal O>
requires(graphobj::IsStyleTest(O)) struct engines::EntryType<O> {
    using Type = graphobj::StyleTestFn;
};
template <graphobj::Ordinal O>
requires(graphobj::IsStepText(O)) struct engines::EntryType<O> {
    using Type = graphobj::StepTextFn;
};
template <graphobj::Ordinal O>
requires(graphobj::IsStyleText(O)) struct engines::EntryType<O> {
    using Type = graphobj::StyleTextFn;
};
template <graphobj::Ordinal O>
requires(graphobj::IsStylePicture(O)) struct engines::EntryType<O> {
    using Type = graphobj::StylePictureFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::StepPicture> {
    using Type = graphobj::StepPictureFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::StyleStepPicture> {
    using Type = graphobj::StyleTypePictureFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::LoadPicture> {
    using Type = graphobj::LoadPictureFn;
};
template <graphobj::Ordinal O>
requires(graphobj::IsListText(O)) struct engines::EntryType<O> {
    using Type = graphobj::ListTextFn;
};
template <graphobj::Ordinal O>
requires(O == graphobj::Ordinal::AngleStart ||
         O == graphobj::Ordinal::AngleEnd) struct engines::EntryType<O> {
    using Type = graphobj::AngleNumberFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::PickEntryText> {
    using Type = graphobj::PickEntryTextFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::HasErrorColumns> {
    using Type = graphobj::HasErrorColumnsFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::MayTakeStyle> {
    using Type = graphobj::MayTakeStyleFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::SetsBecomePlots> {
    using Type = graphobj::SetsBecomePlotsFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::MinimumColumns> {
    using Type = graphobj::MinimumColumnsFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::PickCount> {
    using Type = graphobj::PickCountFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::StepPageKind> {
    using Type = graphobj::StepPageKindFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::CopyText> {
    using Type = graphobj::CopyTextFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::AddComboEntry> {
    using Type = graphobj::AddComboEntryFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::SelectComboEntry> {
    using Type = graphobj::SelectComboEntryFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::AddListEntry> {
    using Type = graphobj::AddListEntryFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::SelectListEntry> {
    using Type = graphobj::SelectListEntryFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::FillTypeList> {
    using Type = graphobj::FillTypeListFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::FillStyleList> {
    using Type = graphobj::FillStyleListFn;
};
template <>
struct engines::EntryType<graphobj::Ordinal::FillFormatList> {
    using Type = graphobj::FillFormatListFn;
};
