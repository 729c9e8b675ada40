// The wizard's steps and the engine's texts.

#include "engines/graphobj/wizard_texts.h"

#include "engines/graphobj/style_table.h"

#include <iterator>

namespace graphobj {
namespace {

// Text identifiers, grouped by use.
enum TextId : int {
    // No row of kTexts has this identifier, so TextOf(kNoText) is null and a step without a second
    // label needs no special case.
    kNoText = 0,
    // Each group starts at a fixed number and counts up from there, so kHeadingBins is 108. A new
    // identifier belongs at the end of its group: put in the middle, it would renumber those after
    // it. A group must also stop short of the next group's start.
    kHeadingType = 101,
    kHeadingStyle,
    kHeadingFormat,
    kHeadingColumns,
    kHeadingAngles,
    kHeadingErrors,
    kHeadingValue,
    kHeadingBins,
    // The general instruction for the style step is not in this group; it starts the group at 161,
    // next to its variant for bars.
    kInstructType = 121,
    kInstructFormat,
    kInstructColumns,
    kInstructAngles,
    kInstructErrors,
    kInstructValue,
    kInstructBins,
    kLabelTypes = 141,
    kLabelStyles,
    kLabelFormats,
    kLabelColumn,
    kLabelAngleUnit,
    kLabelStartAngle,
    kLabelEndAngle,
    kLabelErrorSource,
    kLabelStatistic,
    kLabelValue,
    kLabelBins,
    kInstructStyle = 161,
    kInstructStyleBars,
    kInstructFormatErrors = 171,
    kInstructColumnsPie = 181,
    kInstructColumnsThreeD,
    kInstructColumnsPolar,
    kInstructColumnsTernary,
};

struct Text {
    int id;
    const char* text;
};
// Rows are found by identifier, so their order is free. An identifier without a row gives null
// from TextOf.
constexpr Text kTexts[] = {
    {kHeadingType, "Graph Type"},
    {kHeadingStyle, "Graph Style"},
    {kHeadingFormat, "Data Format"},
    {kHeadingColumns, "Select Data"},
    {kHeadingAngles, "Angular Axis"},
    {kHeadingErrors, "Error Bars"},
    {kHeadingValue, "Value"},
    {kHeadingBins, "Histogram Bins"},
    {kInstructType, "Choose the type of graph you want to create, then click Next."},
    {kInstructFormat, "Choose how your data is arranged in the worksheet, then click Next."},
    {kInstructColumns, "Pick the worksheet columns for each entry of the list, then click Finish."},
    {kInstructAngles, "Choose the unit and the range of the angular axis, then click Next."},
    {kInstructErrors, "Choose where the error values come from and what they show, then click Next."},
    {kInstructValue, "Type a value, then click Next."},
    {kInstructBins, "Type the number of bins the histogram divides the data into, then click Next."},
    {kLabelTypes, "Graph types:"},
    {kLabelStyles, "Styles:"},
    {kLabelFormats, "Data formats:"},
    {kLabelColumn, "Select the column for "},
    {kLabelAngleUnit, "Angular unit:"},
    {kLabelStartAngle, "Start angle:"},
    {kLabelEndAngle, "End angle:"},
    {kLabelErrorSource, "Error values:"},
    {kLabelStatistic, "Error bars show:"},
    {kLabelValue, "Value:"},
    {kLabelBins, "Number of bins:"},
    {kInstructStyle, "Choose the style of the graph, then click Next."},
    {kInstructStyleBars, "Choose how the bars are arranged, then click Next."},
    {kInstructFormatErrors, "Choose how your data and its error values are arranged, then click Next."},
    {kInstructColumnsPie, "Pick the column whose values make the slices, then click Finish."},
    {kInstructColumnsThreeD, "Pick the X, Y and Z columns, then click Finish."},
    {kInstructColumnsPolar, "Pick the angle and radius columns, then click Finish."},
    {kInstructColumnsTernary, "Pick the three columns of each point, then click Finish."},
};

// A step: its page kind and the texts of its heading, instruction and three labels.
struct Step {
    // The number callers pass, not a position in the table: the steps run from 1 to 7 and then 13.
    int step;
    // Several steps may share a kind: 7 and 13 are both kind 4 and differ only in their texts.
    int pageKind;
    // This and the fields below hold TextId values, not strings; TextOf turns them into text.
    int heading;
    int instruction;
    int firstLabel;
    int secondLabel;
    int thirdLabel;
};
constexpr Step kSteps[] = {
    {1, 0, kHeadingType, kInstructType, kLabelTypes, kNoText, kNoText},
    {2, 0, kHeadingStyle, kInstructStyle, kLabelStyles, kNoText, kNoText},
    {3, 0, kHeadingFormat, kInstructFormat, kLabelFormats, kNoText, kNoText},
    {4, 2, kHeadingColumns, kInstructColumns, kLabelColumn, kNoText, kNoText},
    {5, 5, kHeadingAngles, kInstructAngles, kLabelAngleUnit, kLabelStartAngle, kLabelEndAngle},
    {6, 3, kHeadingErrors, kInstructErrors, kLabelErrorSource, kLabelStatistic, kNoText},
    {7, 4, kHeadingValue, kInstructValue, kLabelValue, kNoText, kNoText},
    {13, 4, kHeadingBins, kInstructBins, kLabelBins, kNoText, kNoText},
};

// The one lookup behind PageKindOf and StepTextId; null marks a step that has no row, such as 8.
const Step* StepOf(int step) {
    for (const Step& row : kSteps)
        if (row.step == step)
            return &row;
    return nullptr;
}

constexpr const char* kAngleUnits[] = {
    "Degrees (0 to 360)", "Radians (0 to 2 pi)", "Grads (0 to 400)", "Custom",
    "Degrees (0 to 180)", "Degrees (0 to 90)",   "Grads (0 to 200)", "Grads (0 to 100)",
    "Radians (0 to pi)",
};
// The range ends of the angle units, in the order of kAngleUnits (unit 3 is typed).
constexpr DWORD kAngleEnds[] = {360, 2, 400, 0, 180, 90, 200, 100, 1};
// Index 3, "Custom", has no fixed range. Its 0 in kAngleEnds only keeps the two lists in step, and
// AngleRange refuses the unit before that 0 could be read.
constexpr int kTypedAngleUnit = 3;

// The position is the entry number callers pass, so reordering the names would change what a
// number means: entry 2 is "No Error Bars".
constexpr const char* kStatistics[] = {
    "Standard Deviation",      "Standard Error",          "No Error Bars",
    "95% Confidence Interval", "99% Confidence Interval",
};
constexpr const char* kErrorSources[] = {
    "Compute error bars from the data",
    "Take error values from worksheet columns",
};

// N is deduced from the array, so the bound follows each list when entries are added. For the two
// error sources, entries 0 and 1 give text, and -1 or 2 gives null.
template <std::size_t N>
const char* EntryOf(const char* const (&list)[N], int entry) {
    return entry >= 0 && static_cast<std::size_t>(entry) < N ? list[entry] : nullptr;
}

} // namespace

int PageKindOf(int step) {
    const Step* row = StepOf(step);
    // Kind 0 is also the real kind of steps 1 to 3, so this answer alone does not show that a step
    // is unknown.
    return row ? row->pageKind : 0;
}

int StepTextId(Ordinal which, int step) {
    const Step* row = StepOf(step);
    if (!row)
        return kNoText;
    switch (which) {
    case Ordinal::StepHeading:
        return row->heading;
    case Ordinal::StepInstruction:
        return row->instruction;
    case Ordinal::StepFirstLabel:
        return row->firstLabel;
    case Ordinal::StepSecondLabel:
        return row->secondLabel;
    case Ordinal::StepThirdLabel:
        return row->thirdLabel;
    default:
        return kNoText;
    }
}

// Chooses the instruction by the style's classes, where StepTextId goes by the step alone. Style
// 602 gets the bar wording for its style step, and style 201 gets the general one.
int StyleTextId(Ordinal which, int style) {
    const unsigned classes = ClassesOf(style);
    // Without this test an unknown style would fall through to the general instructions, as none
    // of its class bits is set.
    if (!classes)
        return kNoText;
    switch (which) {
    case Ordinal::StyleStepInstruction:
        return classes & kClassBarChart ? kInstructStyleBars : kInstructStyle;
    case Ordinal::FormatStepInstruction:
        // Style 405 has an error source step and gets kInstructFormatErrors (171); style 401 has
        // none and gets kInstructFormat (122).
        return classes & kClassErrorSourceStep ? kInstructFormatErrors : kInstructFormat;
    case Ordinal::ColumnStepInstruction:
        // No code in the style table has more than one of the classes tested here, so the order of
        // the tests does not affect the result.
        if (classes & kClassPie)
            return kInstructColumnsPie;
        // Contour plots share the three-dimensional wording, which asks for X, Y and Z columns.
        if (classes & (kClassThreeD | kClassContour))
            return kInstructColumnsThreeD;
        if (classes & kClassPolar)
            return kInstructColumnsPolar;
        if (classes & kClassTernary)
            return kInstructColumnsTernary;
        return kInstructColumns;
    default:
        return kNoText;
    }
}

const char* TextOf(int id) {
    for (const Text& row : kTexts)
        if (row.id == id)
            return row.text;
    return nullptr;
}

// The ordinal picks the list and EntryOf checks the entry against that list's own length, so an
// entry valid for one list may be null in another: 4 is a statistic but no error source.
const char* ListEntryText(Ordinal list, int entry) {
    switch (list) {
    case Ordinal::AngleUnitText:
        return EntryOf(kAngleUnits, entry);
    case Ordinal::StatisticText:
        return EntryOf(kStatistics, entry);
    case Ordinal::ErrorSourceText:
        return EntryOf(kErrorSources, entry);
    default:
        return nullptr;
    }
}

bool AngleRange(int unit, DWORD& start, DWORD& end) {
    // The range test must come before kAngleEnds is indexed. On false, start and end keep what the
    // caller had in them.
    if (unit < 0 || unit >= static_cast<int>(std::size(kAngleEnds)) || unit == kTypedAngleUnit)
        return false;
    start = 0;
    // Radian ends are counted in units of pi: unit 1 gives 2 for "0 to 2 pi" and unit 8 gives 1.
    // Unit 4 gives 180 degrees.
    end = kAngleEnds[unit];
    return true;
}

} // namespace graphobj
