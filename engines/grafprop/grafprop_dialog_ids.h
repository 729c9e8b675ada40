#pragma once
// Templates and controls of the graph property pages (resources/cvd32/dialogs_page_engines.rc).

#include "platform/win/wintypes.h"

namespace grafprop {

inline constexpr UINT kAlignDialog = 3504;
inline constexpr UINT kRegressionDialog = 3505;

inline constexpr int kAxisFromEdit = 3512;
inline constexpr int kAxisToEdit = 3513;
inline constexpr int kAxisAutomaticCheck = 3514; // the automatic scale mode
inline constexpr int kAxisStepEdit = 3515;       // the major tick step, 0 for automatic
// Align: two groups of four radio buttons, each starting with "do not move".
inline constexpr int kAlignHorizontalFirst = 3520; // none, left edges, centres, right edges
inline constexpr int kAlignVerticalFirst = 3524;   // none, top edges, middles, bottom edges

inline constexpr int kRegressionShowCheck = 3530;
inline constexpr int kRegressionOrderEdit = 3531; // 1 (a straight line) to kHighestOrder
inline constexpr int kConfidenceCheck = 3532;
inline constexpr int kPredictionCheck = 3533;

// The pages of the graph property sheet, in the order of its tabs, and their controls.
inline constexpr UINT kSheetGraphPage = 3540;
inline constexpr UINT kSheetPlotPage = 3541;
inline constexpr UINT kSheetSymbolPage = 3542;
inline constexpr UINT kSheetLinePage = 3543;
inline constexpr UINT kSheetFillPage = 3544;
inline constexpr UINT kSheetDropLinePage = 3545;
inline constexpr UINT kSheetRangePage = 3546;
inline constexpr UINT kSheetRegressionPage = 3547;
inline constexpr UINT kSheetAxisPage = 3548;
inline constexpr UINT kSheetScalePage = 3549;
inline constexpr UINT kSheetLabelPage = 3550;
inline constexpr UINT kSheetTextPage = 3551;

inline constexpr int kSheetGraphName = 3600;
inline constexpr int kSheetGraphShown = 3601;
inline constexpr int kSheetPlotName = 3605;
inline constexpr int kSheetPlotLine = 3606;
inline constexpr int kSheetPlotSymbols = 3607;
inline constexpr int kSheetPlotLines = 3608;
inline constexpr int kSheetPlotVisible = 3609;
inline constexpr int kSheetSymbolType = 3610;
inline constexpr int kSheetSymbolSize = 3611;
inline constexpr int kSheetSymbolScale = 3612;
inline constexpr int kSheetSymbolColour = 3613;
inline constexpr int kSheetLineType = 3615;
inline constexpr int kSheetLineWidth = 3616;
inline constexpr int kSheetLineColour = 3617;
inline constexpr int kSheetBarWidth = 3620;
inline constexpr int kSheetBarsFilled = 3621;
inline constexpr int kSheetFillPattern = 3622;
inline constexpr int kSheetFillColour = 3623;
inline constexpr int kSheetFillEdge = 3624;
inline constexpr int kSheetDropX = 3625;
inline constexpr int kSheetDropY = 3626;
inline constexpr int kSheetWholeRange = 3630;
inline constexpr int kSheetFirstRow = 3631;
inline constexpr int kSheetLastRow = 3632;
inline constexpr int kSheetRegression = 3635;
inline constexpr int kSheetAxisTitle = 3640;
inline constexpr int kSheetAxisShowLine = 3641;
inline constexpr int kSheetAxisShowTicks = 3642;
inline constexpr int kSheetAxisShowLabels = 3643;
inline constexpr int kSheetAxisShowTitle = 3644;
inline constexpr int kSheetAxisShowGrid = 3645;
inline constexpr int kSheetAxisOffset = 3646;
inline constexpr int kSheetAxisType = 3650;
inline constexpr int kSheetLabelGap = 3655;
inline constexpr int kSheetDateFormat = 3656;
inline constexpr int kSheetTimeFormat = 3657;
inline constexpr int kSheetTextFace = 3660;
inline constexpr int kSheetTextSize = 3661;
inline constexpr int kSheetTextBold = 3662;
inline constexpr int kSheetTextItalic = 3663;
inline constexpr int kSheetTextUnderline = 3664;
inline constexpr int kSheetTextColour = 3665;
inline constexpr int kSheetTextRotation = 3666;

// The Options sheet's page of the defaults of new graphs, and its controls.
inline constexpr UINT kPreferencePage = 3590;
inline constexpr int kPrefFont = 3800;
inline constexpr int kPrefSymbolType = 3801;
inline constexpr int kPrefSymbolColour = 3802;
inline constexpr int kPrefLineType = 3803;
inline constexpr int kPrefLineColour = 3804;
inline constexpr int kPrefBarColour = 3805;
inline constexpr int kPrefBarWidth = 3806;
inline constexpr int kPrefGraphWidth = 3807;
inline constexpr int kPrefGraphHeight = 3808;

// Controls for the finer points of a figure: bar gaps, how styles repeat across curves, the
// axis's side, far-side ticks and minor grid lines, the labels' notation, the 3D planes'
// colours, and a text's alignment, frame and anchor.
inline constexpr int kSheetPlaneXY = 3680;
inline constexpr int kSheetPlaneYZ = 3681;
inline constexpr int kSheetPlaneXZ = 3682;
inline constexpr int kSheetSymbolTypeRepeat = 3683;
inline constexpr int kSheetSymbolColourRepeat = 3684;
inline constexpr int kSheetLineTypeRepeat = 3685;
inline constexpr int kSheetLineColourRepeat = 3686;
inline constexpr int kSheetBarGap = 3687;
inline constexpr int kSheetFillColourRepeat = 3688;
inline constexpr int kSheetAxisFarSide = 3689;
inline constexpr int kSheetTicksOppositeMajor = 3690;
inline constexpr int kSheetTicksOppositeMinor = 3691;
inline constexpr int kSheetAxisMinorGrid = 3692;
inline constexpr int kSheetLabelNotation = 3693;
inline constexpr int kSheetLabelDecimals = 3694;
inline constexpr int kSheetTextAlignment = 3695;
inline constexpr int kSheetTextFrame = 3696;
inline constexpr int kSheetTextAnchor = 3697;
// The far-side axis's offset, and the 3D planes' "None" boxes.
inline constexpr int kSheetAxisFarOffset = 3698;
inline constexpr int kSheetPlaneXYNone = 3790;
inline constexpr int kSheetPlaneYZNone = 3791;
inline constexpr int kSheetPlaneXZNone = 3792;

// The pages of error bars, the legend and reference lines, and their controls.
inline constexpr UINT kSheetErrorBarPage = 3560;
inline constexpr UINT kSheetLegendPage = 3561;
inline constexpr UINT kSheetReferenceLinePage = 3562;

inline constexpr int kSheetErrorSource = 3760;
inline constexpr int kSheetErrorShown = 3761;
inline constexpr int kSheetErrorOfX = 3762;
inline constexpr int kSheetErrorOfY = 3763;
inline constexpr int kSheetErrorDirection = 3764;
inline constexpr int kSheetErrorCap = 3765;
inline constexpr int kSheetErrorWidth = 3766;
inline constexpr int kSheetErrorColour = 3767;
inline constexpr int kSheetLegendShown = 3770;
inline constexpr int kSheetLegendPlace = 3771;
inline constexpr int kSheetLegendLeft = 3772;
inline constexpr int kSheetLegendTop = 3773;
inline constexpr int kSheetLegendFrame = 3774;
inline constexpr int kSheetLegendTexts = 3775;
inline constexpr int kSheetLegendFace = 3776;
inline constexpr int kSheetLegendSize = 3777;
inline constexpr int kSheetLegendBold = 3778;
inline constexpr int kSheetLegendItalic = 3779;
inline constexpr int kSheetReferenceValue = 3780;
inline constexpr int kSheetReferenceOfX = 3781;
inline constexpr int kSheetReferenceShown = 3782;
inline constexpr int kSheetReferenceType = 3783;
inline constexpr int kSheetReferenceWidth = 3784;
inline constexpr int kSheetReferenceColour = 3785;
inline constexpr int kSheetReferenceLabelShown = 3786;
inline constexpr int kSheetReferenceLabel = 3787;
// The curve the error bar page shows and its columns of errors; the line the reference line
// page shows.
inline constexpr int kSheetErrorCurve = 3793;
inline constexpr int kSheetErrorColumnY = 3794;
inline constexpr int kSheetErrorColumnX = 3795;
inline constexpr int kSheetReferenceLine = 3796;
// The axis line and the tick labels repeated on the frame's opposite side.
inline constexpr int kSheetLineOpposite = 3797;
inline constexpr int kSheetLabelsOpposite = 3798;

} // namespace grafprop
