/*
 * Runs the histogram job as a wizard of three steps: choosing a source and an output column, a bin
 * count, and a drawing style. The step methods fill and read the controls for the current step,
 * and Advance holds the user on the bin step until the count is usable. The choices gather in the
 * column set, m_nBins and the style inherited from OGraphOption. CanFinish takes the data block
 * from the wizard, which CreateGraph needs to compute the counts. CreateGraph then writes the
 * frequencies to the output column and draws that column in an ordinary bar or line style,
 * adjusted to look like the chosen histogram.
 */
#include "graph/histogram_picker.h"

#include "graph/column_picks.h"
#include "graph/picker_ids.h"
#include "graph/wizard_dialog.h"
#include "page/graph_object.h"

#include "platform/classlib/gdi.h"
#include "platform/classlib/string.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"

#include <climits>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kHistogramSourceFormat = 40;
constexpr int kCountsFormat = 14;           // the counts drawn up the value axis
constexpr int kHorizontalCountsFormat = 13; // the counts drawn along it
// Used at the start and again whenever Advance turns down a typed count.
constexpr WORD kDefaultBins = 10;
constexpr int kFewestBins = 1;
constexpr int kMostBins = 1000;
constexpr LONG kFullBarWidth = 1000;
constexpr LONG kNeedleWidth = 0;
constexpr DWORD kNeedleColour = 0x808080;

// The style list, in its order.
constexpr int kStyleOrder[] = {kHistogramVerticalBar,   kHistogramVerticalNeedle,   kHistogramVerticalStep,
                               kHistogramHorizontalBar, kHistogramHorizontalNeedle, kHistogramHorizontalStep,
                               kHistogramNoGraph};

// How each style is drawn: the graph style it is made as and, for line styles, the line
// variant; whether its bins run up the vertical axis; whether it is a needle style.
struct StyleDrawing {
    // The ordinary graph style handed to CreateUnderStyle, not the job's own histogram style.
    int graphStyle;
    LONG lineVariant; // 0: bars
    bool horizontal;
    bool needles;
};
// CreateGraph indexes this table by style code, so the rows must follow the codes and not the list
// order in kStyleOrder. The list has one entry more than this table; a style without a row makes
// no graph.
constexpr StyleDrawing kDrawings[] = {
    {601, 0, false, false}, // vertical bar
    {801, 0, true, false},  // horizontal bar
    {601, 0, false, true},  // vertical needle
    {801, 0, true, true},   // horizontal needle
    {209, 3, false, false}, // vertical step
    {211, 2, true, false},  // horizontal step
};

// Accepts 1 and 1000 but not 0 or 1001. GetNextStep and Advance both ask here, so they agree on
// what is usable.
bool CountsTheBins(int bins) {
    return bins >= kFewestBins && bins <= kMostBins;
}

CString Loaded(UINT id) {
    return CString::Loaded(id);
}

void TitleAxis(OGraphObject& graph, LONG dimension, UINT title) {
    // The axis has to be selected first, because GetAxisObject takes no dimension. An axis that
    // cannot be selected stays untitled.
    if (graph.SelectPlotAxis(dimension) != pagewin::kResultOk)
        return;
    graph.GetAxisObject().SetName(Loaded(title));
}

} // namespace

// Starts with a usable count and style, so a user who changes neither can still go through to the
// end.
OHistogramPicker::OHistogramPicker() : OGraphOption(FALSE) {
    SetGraphType(kHistogramStyle);
    SetStyle(kHistogramVerticalBar);
    SetDataFormat(kHistogramSourceFormat);
    m_bAdjustableBins = TRUE;
    m_nBins = kDefaultBins;
    SetStep(kColumnStep);
}

void OHistogramPicker::GetCaption(CString& caption) {
    caption = Loaded(IDS_HISTOGRAM);
}

// 0 means there is no step to go to: the column step gives it while the column set is short, the
// style step because it is the last. A count out of range makes the bin step its own successor.
UINT OHistogramPicker::GetNextStep() {
    switch (GetStep()) {
    case kColumnStep:
        return CurrentSetIsShort() ? 0 : static_cast<UINT>(kBinStep);
    case kBinStep:
        return CountsTheBins(m_nBins) ? kStyleStep : kBinStep;
    case kStyleStep:
        return 0;
    default:
        return GetStep();
    }
}

UINT OHistogramPicker::GetPreviousStep() {
    switch (GetStep()) {
    case kColumnStep:
        return 0;
    case kBinStep:
        return kColumnStep;
    case kStyleStep:
        return kBinStep;
    default:
        return GetStep();
    }
}

UINT OHistogramPicker::Advance(int direction) {
    // With 1001 typed, Next puts the count back to 10 and stays on the bin step. Going back is not
    // checked, so an unusable count does not trap the user here.
    if (GetStep() == kBinStep && direction > 0 && !CountsTheBins(m_nBins)) {
        m_nBins = kDefaultBins;
        return GetStep();
    }
    return OColumnPicker::Advance(direction);
}

void OHistogramPicker::GetChoiceTexts(CString& first, CString& second, CString& third, int choice) {
    // Emptied first, so a step that sets just one text does not keep those of the step before.
    first.Empty();
    second.Empty();
    third.Empty();
    switch (GetStep()) {
    case kColumnStep:
        // The choice counts from 0 here, while GetPickEntryText counts its entries from 1: choice
        // 0 and entry 1 both mean the source column.
        second = Loaded(choice <= 0 ? IDS_HISTOGRAM_SOURCE_LABEL : IDS_HISTOGRAM_OUTPUT_LABEL);
        third = Loaded(IDS_HISTOGRAM_SELECTED);
        break;
    case kBinStep:
        third = Loaded(IDS_HISTOGRAM_BUCKETS);
        break;
    case kStyleStep:
        second = Loaded(IDS_HISTOGRAM_STYLES);
        break;
    default:
        break;
    }
}

void OHistogramPicker::GetPickEntryText(CString& text, int entry) {
    // The wizard finds a picked column's title after the label's ": ".
    text = Loaded(entry == 1 ? IDS_HISTOGRAM_SOURCE : IDS_HISTOGRAM_OUTPUT);
    // The space completes the ": " that TitleOf searches for when the picks are read back. If it
    // finds none, the label is kept as part of the column's title.
    text += " ";
}

int OHistogramPicker::CanFinish() {
    if (GetStep() != kStyleStep)
        return 0;
    // Asking whether the job can finish also stores the data block. Without one CreateGraph skips
    // the counts, so this has to run before it.
    if (auto* wizard = GetWizard())
        SetDataBlock(wizard->GetDataBlock());
    return 1;
}

void OHistogramPicker::FillChoiceList(CWnd* list) {
    if (GetStep() != kStyleStep) {
        OGraphOption::FillChoiceList(list);
        return;
    }
    if (!list)
        return;
    list->SendMessage(LB_RESETCONTENT);
    // The texts follow the list's order.
    for (std::size_t n = 0; n < std::size(kStyleOrder); ++n) {
        // The text resources must be numbered in kStyleOrder's order: the entry at n = 3 takes the
        // fourth text and kHistogramHorizontalBar.
        const CString text = Loaded(IDS_HISTOGRAM_FIRST_STYLE + static_cast<UINT>(n));
        const LRESULT index = list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        // The style code is stored at the index the list returned, and a negative index means the
        // text was not added.
        if (index >= 0)
            list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), kStyleOrder[n]);
    }
    list->SendMessage(LB_SETCURSEL, 0);
}

void OHistogramPicker::ApplyChoiceList(CWnd* list) {
    if (GetStep() != kStyleStep) {
        OGraphOption::ApplyChoiceList(list);
        return;
    }
    const int index = CurrentListIndex(list);
    // Reads the code from the item data because list positions differ from style codes: the second
    // entry is the vertical needle, whose drawing is the third row. With nothing selected the
    // style stays as it was.
    if (index >= 0)
        SetStyle(static_cast<int>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))));
}

void OHistogramPicker::ApplyFirstEdit(CWnd* edit) {
    if (GetStep() != kBinStep || !edit) {
        OGraphOption::ApplyFirstEdit(edit);
        return;
    }
    // Kept as typed, so Next can tell a count it cannot take; one that does not fit the count
    // at all is none.
    CString text;
    edit->GetWindowText(text);
    const long bins = std::strtol(text, nullptr, 10);
    // 1001 is stored and later turned down by Advance, while 70000, -5 and "abc" become 0. Without
    // the upper limit 70000 would wrap to 4464 in a WORD. The base class differs: it keeps the old
    // count when the typed one is out of range.
    m_nBins = bins > 0 && bins <= USHRT_MAX ? static_cast<WORD>(bins) : 0;
}

void OHistogramPicker::LoadStepPicture(CBitmap& picture, LPARAM value) {
    switch (GetStep()) {
    case kColumnStep: {
        // The engine's picture of the column step.
        picture.DeleteObject();
        auto* id = graphobj::Entry<graphobj::Ordinal::StepPicture>();
        auto* load = graphobj::Entry<graphobj::Ordinal::LoadPicture>();
        HBITMAP bitmap = nullptr;
        if (id && load && load(&bitmap, id(kColumnStep)))
            picture.Attach(bitmap);
        break;
    }
    case kBinStep:
        LoadButtonPicture(picture, IDB_HISTOGRAM_BINS);
        break;
    case kStyleStep:
        // A value outside the picture table leaves the present picture in place.
        if (value >= 0 && value < static_cast<LPARAM>(std::size(IDB_HISTOGRAM_STYLES)))
            LoadButtonPicture(picture, IDB_HISTOGRAM_STYLES[value]);
        break;
    default:
        picture.DeleteObject();
        break;
    }
}

void OHistogramPicker::GetStepInstruction(CString& instruction, LPARAM value) {
    switch (GetStep()) {
    case kColumnStep:
        // Both 0 and 1 in the low word ask for the source instruction; higher values ask for the
        // output one.
        instruction =
            Loaded(LOWORD(value) <= 1 ? IDS_HISTOGRAM_SOURCE_INSTRUCTION : IDS_HISTOGRAM_OUTPUT_INSTRUCTION);
        break;
    case kBinStep:
        instruction = Loaded(IDS_HISTOGRAM_BIN_INSTRUCTION);
        break;
    case kStyleStep:
        instruction = Loaded(IDS_HISTOGRAM_STYLE_INSTRUCTION);
        break;
    default:
        instruction.Empty();
        break;
    }
}

void OHistogramPicker::GetStepHeading(CString& heading, LPARAM) {
    heading.Empty();
}

OGraphObject* OHistogramPicker::CreateGraph(OPageObject& page) {
    // The frequencies first: the source's counts go into the output column, which the graph
    // then draws alone.
    SelectColumnSet(0);
    CascadeOnPage(page);
    // Kept aside because the graph is made under another style code; the job's own is put back
    // afterwards.
    const int style = GetStyle();
    // Counting needs both the source and the output column, as well as the data block.
    if (GetDataBlock() && GetColumnSet().Count() >= 2)
        ComputeHistogramCounts(m_nBins);
    GraphJobColumnSet& set = GetColumnSet();
    // Drops the source, so the output column moves to index 0, where the row limits below are set.
    if (set.Count() > 0)
        set.RemoveAt(0);
    // The graph draws the bins alone, not older numbers further down the output column.
    if (set.Count() > 0 && m_nBins > 0) {
        set.picks.firstRows[0] = 0;
        // Rows count from 0, so 10 bins cover rows 0 to 9. The test for a count above 0 matters: 0
        // - 1u would wrap to the largest unsigned value.
        set.picks.lastRows[0] = m_nBins - 1u;
    }
    UseColumnSet();
    // Comes after the counting, so a style without a drawing still fills the output column and
    // just makes no graph.
    if (style < 0 || style >= static_cast<int>(std::size(kDrawings)))
        return nullptr;
    const StyleDrawing& drawing = kDrawings[style];
    SetDataFormat(drawing.horizontal ? kHorizontalCountsFormat : kCountsFormat);
    OGraphObject* graph = CreateUnderStyle(page, drawing.graphStyle, GetTwoWayChoice());
    // Restored before the null test, so the job keeps its histogram style and type even when no
    // graph could be made.
    SetStyle(style);
    SetGraphType(kHistogramStyle);
    if (!graph)
        return nullptr;
    OPlotObject& plot = graph->AttachCurrentPlot();
    // Steps differ from plain lines by their line variant. Needles use the same bar styles as full
    // bars and differ in width, 0 against 1000, and in colour.
    if (drawing.lineVariant != 0)
        plot.SetLong(pagewin::kPlotLineVariant, drawing.lineVariant);
    else
        plot.SetLong(pagewin::kPlotBarWidth, drawing.needles ? kNeedleWidth : kFullBarWidth);
    graph->SetName(Loaded(IDS_HISTOGRAM));
    if (drawing.needles) {
        plot.GetFillObject().SetDword(pagewin::kFillColour, kNeedleColour);
        plot.GetFillObject().SetDword(pagewin::kFillEdgeColour, kNeedleColour);
    }
    // The bins run along one axis, at their values, and their frequencies along the other.
    const LONG binAxis = drawing.horizontal ? 2 : 1;
    PlaceHistogramBins(plot, binAxis);
    TitleAxis(*graph, binAxis, IDS_HISTOGRAM_BIN);
    TitleAxis(*graph, 3 - binAxis, IDS_HISTOGRAM_FREQUENCY);
    // The bin axis is selected again because titling the frequency axis moved the selection;
    // otherwise the scale mode could land on the wrong axis.
    if (graph->SelectPlotAxis(binAxis) == pagewin::kResultOk)
        graph->GetAxisObject().SetScaleMode(TRUE);
    FinishNewGraph(*graph);
    return graph;
}
