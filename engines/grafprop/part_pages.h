#pragma once
// The fields of the pages of a graph's parts: its error bars, its legend and a reference line.

#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/grafprop/sheet_fields.h"
#include "engines/pagewin/attributes_api.h"

#include <vector>

namespace grafprop {

// Where the error bars' extents come from: the choice's index.
extern const FieldAccess kErrorSourceAccess;
// The plot's curve (data set) the error bar page shows, and the worksheet column of its errors
// of Y and of X ("(none)" first, then the worksheet's columns).
extern const FieldAccess kCurveChooser;
extern const FieldAccess kErrorColumnOfY;
extern const FieldAccess kErrorColumnOfX;
// Whether the reference line's plot has its reference lines mark values of X (1) or of Y (0).
extern const FieldAccess kReferenceOrientationAccess;
// The graph's reference lines, shown and hidden, and whether the one chosen is shown.
extern const FieldAccess kReferenceLineChooser;
extern const FieldAccess kReferenceShownAccess;

// Each data set of the plot, in order; the plot's choice of data set is left as it was.
std::vector<pagewin::Handle> DataSetsOf(pagewin::Handle plot);
// The plot that holds the line set, 0 for none.
pagewin::Handle PlotOfLine(pagewin::Handle lineSet);
// The first reference line of the plot, else of the graph, shown or hidden; 0 when none.
pagewin::Handle FirstReferenceLine(pagewin::Handle graph, pagewin::Handle plot);

inline constexpr const char* kErrorSourceNames[] = {"Worksheet columns", "Standard deviation",
                                                    "Standard error", "95% confidence", "99% confidence"};
inline constexpr const char* kErrorDirectionNames[] = {"Both", "Plus", "Minus"};
inline constexpr const char* kLegendPlaceNames[] = {"Automatic",    "Top right",   "Top left",
                                                    "Bottom right", "Bottom left", "Free"};
inline constexpr const char* kLegendFrameNames[] = {"None", "Box", "Shadow"};
inline constexpr const char* kReferenceOrientationNames[] = {"Y (a line across)", "X (an upright line)"};
inline constexpr const char* kReferenceLineTypeNames[] = {"None",     "Solid",        "Dash",     "Dot",
                                                          "Dash Dot", "Dash Dot Dot", "Long Dash"};

inline constexpr long kWidestPart = 1000; // caps, pens: an inch

inline constexpr Field kErrorBarFields[] = {
    // The curve first: the columns after it are those of the curve it shows.
    {kSheetErrorCurve, Role::DataSet, 0, Control::Chooser, 0, 0, 0, {}, &kCurveChooser},
    {kSheetErrorColumnY, Role::DataSet, 0, Control::Choice, 0, 0, 0, {}, &kErrorColumnOfY},
    {kSheetErrorColumnX, Role::DataSet, 0, Control::Choice, 0, 0, 0, {}, &kErrorColumnOfX},
    {kSheetErrorSource, Role::Plot, 0, Control::Choice, 0, 4, 0, kErrorSourceNames, &kErrorSourceAccess},
    {kSheetErrorShown, Role::Plot, pagewin::kPlotErrorBars, Control::Bit, 0, 0, pagewin::kErrorBarsShown},
    {kSheetErrorOfX, Role::Plot, pagewin::kPlotErrorBars, Control::Bit, 0, 0, pagewin::kErrorBarsOfX},
    {kSheetErrorOfY, Role::Plot, pagewin::kPlotErrorBars, Control::Bit, 0, 0, pagewin::kErrorBarsOfY},
    {kSheetErrorDirection, Role::Plot, pagewin::kPlotErrorDirection, Control::Choice, 0, 2, 0,
     kErrorDirectionNames},
    {kSheetErrorCap, Role::Plot, pagewin::kPlotErrorStyle, Control::Integer, 0, kWidestPart},
    {kSheetErrorWidth, Role::Plot, pagewin::kPlotErrorWidth, Control::Integer, 0, kWidestPart},
    {kSheetErrorColour, Role::Plot, pagewin::kPlotErrorColour, Control::Colour},
};

inline constexpr Field kLegendFields[] = {
    {kSheetLegendShown, Role::Graph, pagewin::kGraphLegend, Control::Check},
    {kSheetLegendPlace, Role::Graph, pagewin::kGraphLegendPlace, Control::Choice, 0, 5, 0, kLegendPlaceNames},
    {kSheetLegendLeft, Role::Graph, pagewin::kGraphLegendLeft, Control::Integer, -pagewin::kLargestPageSide,
     pagewin::kLargestPageSide},
    {kSheetLegendTop, Role::Graph, pagewin::kGraphLegendTop, Control::Integer, -pagewin::kLargestPageSide,
     pagewin::kLargestPageSide},
    {kSheetLegendFrame, Role::Graph, pagewin::kGraphLegendFrame, Control::Choice, 0, 2, 0, kLegendFrameNames},
    {kSheetLegendTexts, Role::Graph, pagewin::kGraphLegendTexts, Control::Text},
    {kSheetLegendFace, Role::GraphText, pagewin::kTextFace, Control::Text},
    {kSheetLegendSize, Role::GraphText, pagewin::kTextSize, Control::Integer, 1, 20000},
    {kSheetLegendBold, Role::GraphText, pagewin::kTextWeight, Control::Bold},
    {kSheetLegendItalic, Role::GraphText, pagewin::kTextItalic, Control::Check},
};

inline constexpr Field kReferenceLineFields[] = {
    // The line first: the fields after it are those of the line it shows.
    {kSheetReferenceLine, Role::LineSet, 0, Control::Chooser, 0, 0, 0, {}, &kReferenceLineChooser},
    {kSheetReferenceValue, Role::LineSet, pagewin::kLineSetValue, Control::Real},
    {kSheetReferenceOfX, Role::LineSet, 0, Control::Choice, 0, 1, 0, kReferenceOrientationNames,
     &kReferenceOrientationAccess},
    {kSheetReferenceShown, Role::LineSet, 0, Control::Check, 0, 0, 0, {}, &kReferenceShownAccess},
    {kSheetReferenceType, Role::LineSet, pagewin::kLineSetLineType, Control::Choice, 0, 6, 0,
     kReferenceLineTypeNames},
    {kSheetReferenceWidth, Role::LineSet, pagewin::kLineSetLineWidth, Control::Integer, 0, kWidestPart},
    {kSheetReferenceColour, Role::LineSet, pagewin::kLineSetLineColour, Control::Colour},
    {kSheetReferenceLabelShown, Role::LineSet, pagewin::kLineSetFlags, Control::Bit, 0, 0,
     pagewin::kLineSetLabelShown},
    {kSheetReferenceLabel, Role::LineSet, pagewin::kLineSetLabel, Control::Text},
};

} // namespace grafprop
