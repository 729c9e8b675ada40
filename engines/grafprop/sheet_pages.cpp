// The pages of the graph property sheet and the attributes each one edits.

#include "engines/grafprop/attribute_names.h"
#include "engines/grafprop/field_page.h"
#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/grafprop/part_pages.h"
#include "engines/grafprop/sheet_fields.h"

#include <iterator>

namespace grafprop {
namespace {

using pagewin::AxisType;
using pagewin::LineType;
using pagewin::LineVariant;

// The upper limit shared by the symbol size and scale, the line and bar widths and the label gap.
constexpr long kLongestNumber = 1000;

// Names in the order of the engine's values.
constexpr const char* kLineVariantNames[] = {"None (points only)",
                                             "Straight",
                                             "Steps, vertical first",
                                             "Steps, horizontal first",
                                             "Steps, centred",
                                             "Needles",
                                             "Spline"};
// A Choice field writes its low value plus the index chosen. With a low of 0, "Solid" writes 2, so
// a new name belongs where its value falls and the field's high limit has to grow with the list.
constexpr const char* kFillPatternNames[] = {"None", "Hollow", "Solid", "Hatched"};
// Counted from AxisType::Linear, so "Text" writes that value plus 3. The names must keep the order
// of the enumeration from Linear to Date.
constexpr const char* kAxisTypeNames[] = {"Linear", "Log (base 10)", "Log (base e)", "Text", "Date"};

// How a style repeats across the curves of a plot, as names and the codes they stand for; the
// first entry, one style for every curve, also stands for the other codes that mean so.
constexpr const char* kColourRepeatNames[] = {"Same colour for every curve", "Next colour for each curve",
                                              "Next grey for each curve"};
// Paired with the names above by index: the third name, the next grey, writes kRepeatColoursGrey.
// Both arrays have to change together, or a name would write another entry's code. The symbol,
// line and fill pages all use this pair.
constexpr DWORD kColourRepeats[] = {pagewin::kRepeatNone, pagewin::kRepeatColours,
                                    pagewin::kRepeatColoursGrey};
constexpr const char* kSymbolRepeatNames[] = {"Same symbol for every curve", "Next symbol for each curve"};
// (kRepeatNone on a symbol type also marks a line plot drawn without symbols; the page writes
// the new graphs' own code for one symbol instead.)
constexpr DWORD kOneSymbolForEveryCurve = 2;
// The first name writes 2 and the second kRepeatSymbols. The list is Coded rather than a Choice
// because the value written is looked up here instead of being computed from the index.
constexpr DWORD kSymbolRepeats[] = {kOneSymbolForEveryCurve, pagewin::kRepeatSymbols};
constexpr const char* kLineRepeatNames[] = {"Same style for every curve", "Next style for each curve"};
// Here kRepeatNone can serve as the first entry, as it does for colours; only the symbol list
// needs a different code for one style.
constexpr DWORD kLineRepeats[] = {pagewin::kRepeatNone, pagewin::kRepeatLineTypes};
constexpr const char* kNotationNames[] = {"Automatic", "Fixed", "Scientific", "Engineering"};
// Used with kAlignLeft as the low value, so "Centre" writes kAlignLeft + 1.
constexpr const char* kAlignmentNames[] = {"Left", "Centre", "Right"};
// Nine names for the values 0 to 8. After the first, they go clockwise round the text from the top
// left corner, so "Right" is 4 and "Left" is 8.
constexpr const char* kAnchorNames[] = {"As aligned, middle", "Top left", "Top",         "Top right", "Right",
                                        "Bottom right",       "Bottom",   "Bottom left", "Left"};

// The initialisers are positional. The zeros and empty entries in the three plane colours only
// fill the places up to the last member, the check box that stands for no colour; dropping one
// would shift that id into another member.
constexpr Field kGraphFields[] = {
    {kSheetGraphName, Role::Graph, pagewin::kGraphName, Control::Text},
    {kSheetGraphShown, Role::Graph, pagewin::kGraphShown, Control::Check},
    {kSheetPlaneXY,
     Role::Graph,
     pagewin::kGraphPlaneColourXY,
     Control::Colour,
     0,
     0,
     0,
     {},
     nullptr,
     {},
     kSheetPlaneXYNone},
    {kSheetPlaneYZ,
     Role::Graph,
     pagewin::kGraphPlaneColourYZ,
     Control::Colour,
     0,
     0,
     0,
     {},
     nullptr,
     {},
     kSheetPlaneYZNone},
    {kSheetPlaneXZ,
     Role::Graph,
     pagewin::kGraphPlaneColourXZ,
     Control::Colour,
     0,
     0,
     0,
     {},
     nullptr,
     {},
     kSheetPlaneXZNone},
};

// Seven line variants give the range 0 to 6. The symbols and lines boxes share one display word,
// each owning only the bit named in its row, so a plot can show both, either or neither.
constexpr Field kPlotFields[] = {
    {kSheetPlotName, Role::Plot, pagewin::kPlotName, Control::Text},
    {kSheetPlotLine, Role::Plot, pagewin::kPlotLineVariant, Control::Choice, 0, 6, 0, kLineVariantNames},
    {kSheetPlotSymbols, Role::Plot, pagewin::kPlotDisplay, Control::Bit, 0, 0, pagewin::kPlotShowsSymbols},
    {kSheetPlotLines, Role::Plot, pagewin::kPlotDisplay, Control::Bit, 0, 0, pagewin::kPlotShowsLines},
    {kSheetPlotVisible, Role::Plot, pagewin::kPlotVisible, Control::Check},
};

// The symbol list runs from 0 to 14 and so needs fifteen names in kSymbolNames. Size and scale
// start at 1, so a 0 is refused here, while the line page accepts a width of 0.
constexpr Field kSymbolFields[] = {
    {kSheetSymbolType, Role::Plot, pagewin::kSymbolType, Control::Choice, 0, 14, 0, kSymbolNames},
    {kSheetSymbolSize, Role::Plot, pagewin::kSymbolSize, Control::Integer, 1, kLongestNumber},
    {kSheetSymbolScale, Role::Plot, pagewin::kPlotSymbolScale, Control::Integer, 1, kLongestNumber},
    {kSheetSymbolColour, Role::Plot, pagewin::kSymbolColour, Control::Colour},
    {kSheetSymbolTypeRepeat, Role::Plot, pagewin::kSymbolTypeRepeat, Control::Coded, 0, 0, 0,
     kSymbolRepeatNames, nullptr, kSymbolRepeats},
    {kSheetSymbolColourRepeat, Role::Plot, pagewin::kSymbolColourRepeat, Control::Coded, 0, 0, 0,
     kColourRepeatNames, nullptr, kColourRepeats},
};

// Type, width and colour set the line's style; the two repeat lists set how that style varies from
// curve to curve. The type is a Choice over 0 to 6, while the repeats go through code tables.
constexpr Field kLineFields[] = {
    {kSheetLineType, Role::Plot, pagewin::kLineType, Control::Choice, 0, 6, 0, kLineTypeNames},
    {kSheetLineWidth, Role::Plot, pagewin::kLineWidth, Control::Integer, 0, kLongestNumber},
    {kSheetLineColour, Role::Plot, pagewin::kLineColour, Control::Colour},
    {kSheetLineTypeRepeat, Role::Plot, pagewin::kLineTypeRepeat, Control::Coded, 0, 0, 0, kLineRepeatNames,
     nullptr, kLineRepeats},
    {kSheetLineColourRepeat, Role::Plot, pagewin::kLineColourRepeat, Control::Coded, 0, 0, 0,
     kColourRepeatNames, nullptr, kColourRepeats},
};

// Bars and fills share one page, opened by the bar width code. The gap has a limit of its own,
// 900, instead of the common one, and the four fill patterns give the range 0 to 3.
constexpr Field kFillFields[] = {
    {kSheetBarWidth, Role::Plot, pagewin::kPlotBarWidth, Control::Integer, 0, kLongestNumber},
    {kSheetBarsFilled, Role::Plot, pagewin::kPlotBarFilled, Control::Check},
    {kSheetFillPattern, Role::Plot, pagewin::kFillPattern, Control::Choice, 0, 3, 0, kFillPatternNames},
    {kSheetFillColour, Role::Plot, pagewin::kFillColour, Control::Colour},
    {kSheetFillEdge, Role::Plot, pagewin::kFillEdgeColour, Control::Colour},
    {kSheetBarGap, Role::Plot, pagewin::kPlotBarGap, Control::Integer, 0, 900},
    {kSheetFillColourRepeat, Role::Plot, pagewin::kFillColourRepeat, Control::Coded, 0, 0, 0,
     kColourRepeatNames, nullptr, kColourRepeats},
};

// Both boxes are bits of the plot's style word, which also holds the regression bit edited on
// another page, so a write from here must leave the rest of the word alone.
constexpr Field kDropLineFields[] = {
    {kSheetDropX, Role::Plot, pagewin::kPlotStyle, Control::Bit, 0, 0, pagewin::kStyleDropLinesX},
    {kSheetDropY, Role::Plot, pagewin::kPlotStyle, Control::Bit, 0, 0, pagewin::kStyleDropLinesY},
};

// Rows count from 0. The upper limit is the largest number a 32-bit signed long can hold, so in
// practice the edits are bounded only from below.
constexpr Field kRangeFields[] = {
    {kSheetWholeRange, Role::Plot, pagewin::kPlotWholeRange, Control::Check},
    {kSheetFirstRow, Role::Plot, pagewin::kPlotFirstRow, Control::Integer, 0, 0x7FFFFFFF},
    {kSheetLastRow, Role::Plot, pagewin::kPlotLastRow, Control::Integer, 0, 0x7FFFFFFF},
};

// The same style bit that ShowRegressionLines sets or clears, so the page and that dialog show one
// state. The order and the bands are left to the dialog.
constexpr Field kRegressionFields[] = {
    {kSheetRegression, Role::Plot, pagewin::kPlotStyle, Control::Bit, 0, 0, pagewin::kStyleRegression},
};

// Each row has the text role, so the page edits whichever text TargetsOf settled on, be it a label
// or an axis title. The rotation stops at 3599, so 3600 is refused rather than wrapped to 0.
// Alignment is the one list here that does not count from a literal 0 but from kAlignLeft.
constexpr Field kTextFields[] = {
    {kSheetTextFace, Role::Text, pagewin::kTextFace, Control::Text},
    {kSheetTextSize, Role::Text, pagewin::kTextSize, Control::Integer, 1, 20000},
    {kSheetTextBold, Role::Text, pagewin::kTextWeight, Control::Bold},
    {kSheetTextItalic, Role::Text, pagewin::kTextItalic, Control::Check},
    {kSheetTextUnderline, Role::Text, pagewin::kTextUnderline, Control::Check},
    {kSheetTextColour, Role::Text, pagewin::kTextColour, Control::Colour},
    {kSheetTextRotation, Role::Text, pagewin::kTextRotation, Control::Integer, 0, 3599},
    {kSheetTextAlignment, Role::Text, pagewin::kTextAlignment, Control::Choice, pagewin::kAlignLeft,
     pagewin::kAlignRight, 0, kAlignmentNames},
    {kSheetTextFrame, Role::Text, pagewin::kTextFrame, Control::Check},
    {kSheetTextAnchor, Role::Text, pagewin::kTextPosition, Control::Choice, 0, 8, 0, kAnchorNames},
};

// The side comes first: the display bits after it are those of the side it leaves the axis on.
constexpr Field kAxisFields[] = {
    {kSheetAxisTitle, Role::Axis, pagewin::kAxisTitle, Control::Text},
    {kSheetAxisFarSide, Role::Axis, pagewin::kAxisShowMore, Control::Side},
    {kSheetAxisShowLine, Role::Axis, pagewin::kAxisShow, Control::OnSide, 0, 0, pagewin::kAxisShowsLine},
    {kSheetAxisShowTicks, Role::Axis, pagewin::kAxisShow, Control::OnSide, 0, 0, pagewin::kAxisShowsTicks},
    {kSheetAxisShowLabels, Role::Axis, pagewin::kAxisShow, Control::OnSide, 0, 0, pagewin::kAxisShowsLabels},
    {kSheetAxisShowTitle, Role::Axis, pagewin::kAxisShow, Control::OnSide, 0, 0, pagewin::kAxisShowsTitle},
    {kSheetAxisShowGrid, Role::Axis, pagewin::kAxisShow, Control::Bit, 0, 0, pagewin::kAxisShowsGrid},
    {kSheetAxisOffset, Role::Axis, pagewin::kAxisLowOffset, Control::Integer, -pagewin::kLargestPageSide,
     pagewin::kLargestPageSide},
    {kSheetAxisFarOffset, Role::Axis, pagewin::kAxisHighOffset, Control::Integer, -pagewin::kLargestPageSide,
     pagewin::kLargestPageSide},
    {kSheetAxisMinorGrid, Role::Axis, pagewin::kAxisShowGrid, Control::Bit, 0, 0, pagewin::kGridMinor},
    {kSheetTicksOppositeMajor, Role::Axis, pagewin::kAxisShowTicks, Control::Bit, 0, 0,
     pagewin::kTicksOppositeMajor},
    {kSheetTicksOppositeMinor, Role::Axis, pagewin::kAxisShowTicks, Control::Bit, 0, 0,
     pagewin::kTicksOppositeMinor},
    {kSheetLineOpposite, Role::Axis, pagewin::kAxisShowTicks, Control::Bit, 0, 0, pagewin::kOppositeLine},
    {kSheetLabelsOpposite, Role::Axis, pagewin::kAxisShowTicks, Control::Bit, 0, 0, pagewin::kOppositeLabels},
};

// The ids of the first three edits are also read by CheckScale, so replacing one of these controls
// means changing both places. The type list takes its limits from AxisType, which keeps them in
// step with the enumeration's first and last values.
constexpr Field kScaleFields[] = {
    {kAxisFromEdit, Role::Axis, pagewin::kAxisFrom, Control::Real},
    {kAxisToEdit, Role::Axis, pagewin::kAxisTo, Control::Real},
    {kAxisStepEdit, Role::Axis, pagewin::kAxisStep, Control::Real},
    {kAxisAutomaticCheck, Role::Axis, pagewin::kAxisScale, Control::Scale},
    {kSheetAxisType, Role::Axis, pagewin::kAxisType, Control::Choice, static_cast<long>(AxisType::Linear),
     static_cast<long>(AxisType::Date), 0, kAxisTypeNames},
};

// Four notations give the range 0 to 3, and up to 15 decimals are accepted. The date and time
// formats are plain text fields and carry no limits in this table.
constexpr Field kLabelFields[] = {
    {kSheetLabelGap, Role::Axis, pagewin::kAxisLabelGap, Control::Integer, 0, kLongestNumber},
    {kSheetDateFormat, Role::Axis, pagewin::kAxisDateFormat, Control::Text},
    {kSheetTimeFormat, Role::Axis, pagewin::kAxisTimeFormat, Control::Text},
    {kSheetLabelNotation, Role::Axis, pagewin::kAxisNotation, Control::Choice, 0, 3, 0, kNotationNames},
    {kSheetLabelDecimals, Role::Axis, pagewin::kAxisDecimals, Control::Integer, 0, 15},
};

// Tests the three numbers against each other, which the fields' own checks cannot do because each
// sees a single value. It reads the edits rather than the axis, so it judges what is about to be
// written.
const char* CheckScale(HWND page) {
    double from = 0;
    double to = 0;
    double step = 0;
    ReadReal(page, kAxisFromEdit, from);
    ReadReal(page, kAxisToEdit, to);
    ReadReal(page, kAxisStepEdit, step);
    // Written as a negation so that NaN is refused too, since a comparison with it is false. Equal
    // ends fail as well: an axis from 5 to 5 has no length.
    if (!(from < to))
        return "The axis must end above the value it starts at.";
    // Comes after the test of the ends, so the length is known to be positive. On an axis from 0
    // to 10, a step of 0 or 10 passes, while -1 and 10.5 are refused.
    if (!(step >= 0 && step <= to - from))
        return "The tick step must lie between 0 (automatic) and the axis's length.";
    return nullptr;
}

// Each row ties a page code to its template, the object it needs and its fields. The order of rows
// is the order of tabs, and a row whose object is missing gets no tab. The legend page asks only
// for the graph, so it appears for each graph, whereas the reference line page needs a line to
// exist. Only the scale page has a joint check.
constexpr SheetPage kPages[] = {
    {kGraphPage, kSheetGraphPage, Role::Graph, kGraphFields},
    {kPlotPage, kSheetPlotPage, Role::Plot, kPlotFields},
    {kSymbolPage, kSheetSymbolPage, Role::Plot, kSymbolFields},
    {kLinePage, kSheetLinePage, Role::Plot, kLineFields},
    {kBarWidthPage, kSheetFillPage, Role::Plot, kFillFields},
    {kDropLinePage, kSheetDropLinePage, Role::Plot, kDropLineFields},
    {kDataRangePage, kSheetRangePage, Role::Plot, kRangeFields},
    {kRegressionPage, kSheetRegressionPage, Role::Plot, kRegressionFields},
    // The parts a double-click reaches besides the plot's data.
    {kErrorBarPage, kSheetErrorBarPage, Role::Plot, kErrorBarFields},
    {kReferenceLinePage, kSheetReferenceLinePage, Role::LineSet, kReferenceLineFields},
    {kLegendPage, kSheetLegendPage, Role::Graph, kLegendFields},
    {kAxisPage, kSheetAxisPage, Role::Axis, kAxisFields},
    {kAxisScalePage, kSheetScalePage, Role::Axis, kScaleFields, &CheckScale},
    {kTickLabelPage, kSheetLabelPage, Role::Axis, kLabelFields},
    {kTextPage, kSheetTextPage, Role::Text, kTextFields},
};

} // namespace

// The span looks at a constant array that lives as long as the program, so pointers to its rows
// stay valid and can be compared, as GraphSheet does to find its start page.
std::span<const SheetPage> SheetPages() {
    return kPages;
}

// The two codes translated here have no row of their own, so the translation must come before the
// search; without it they would end in null. Callers take null as a page that does not exist.
const SheetPage* FindPage(UINT code) {
    // The axis's own page answers the axis's context menu too, and the lines page a
    // double-click on a line drawn through the data.
    if (code == kAxisContextPage)
        code = kAxisPage;
    if (code == kDataLinePage)
        code = kLinePage;
    // Iterates by reference because the address of the row is returned; a copy would be gone after
    // the loop.
    for (const SheetPage& page : kPages)
        if (page.code == code)
            return &page;
    return nullptr;
}

} // namespace grafprop
