#pragma once
// OAddAxisPicker: Graph/Add Axis. Four list steps of the wizard choose a plot of a graph,
// whether the plot is rescaled, an X or a Y axis and the side it goes on; Finish gives the
// plot a new axis of that dimension through the page engine, removes the axes no plot draws
// against any more, gives the new axis its range (rescaled: from the plot's own data; not
// rescaled: the range the plot had on the axis it leaves), places it on its side beyond the
// axes already there and titles and styles it. It picks no worksheet columns, and the view
// that started it has nothing left to do once it finishes.
//
// GraphCanAddAxis tells whether a graph can take another axis at all: a Cartesian graph with
// at least two plots.

#include "graph/column_picker.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/string.h"

#include <vector>

class DataBlock;

// The steps of the picker.
enum : UINT {
    kAddAxisPlotStep = 9,
    kAddAxisRescaleStep = 10,
    kAddAxisDimensionStep = 11,
    kAddAxisSideStep = 12,
};

// The sides a new axis goes on (the item data of the side list). The offset sides lie
// outside the axes already on that side.
enum : int {
    kAxisSideRight = 0,
    kAxisSideRightOffset = 1,
    kAxisSideTop = 2,
    kAxisSideTopOffset = 3,
    kAxisSideLeft = 4,
    kAxisSideLeftOffset = 5,
    kAxisSideBottom = 6,
    kAxisSideBottomOffset = 7,
};

// "Sorry, this graph cannot take any additional axes."
inline constexpr UINT IDS_NO_MORE_AXES = 40253;

// True for a Cartesian graph with at least two plots; false for a null handle.
bool GraphCanAddAxis(pagewin::Handle graph);

class OAddAxisPicker : public OColumnPicker {
public:
    // Over the plot: its graph and the graph's plots with their names are read now; the plot
    // is the one chosen at first.
    explicit OAddAxisPicker(pagewin::Handle plot);

    BOOL CanAddAxis() const { return GraphCanAddAxis(m_hGraph); }
    // The page window that records Finish as an undoable step; without one no step is kept.
    void SetPageWindow(HWND pageWindow) { m_hPageWindow = pageWindow; }
    // The worksheet data the graph draws from, read for the new axis's range; without it an
    // automatic range stands in for the one the data would give.
    void SetDataBlock(DataBlock* data) { m_data = data; }

    pagewin::Handle GetGraph() const { return m_hGraph; }
    pagewin::Handle GetChosenPlot() const { return m_hPlot; }
    const std::vector<pagewin::Handle>& GetPlots() const { return m_plots; }
    const std::vector<CString>& GetPlotNames() const { return m_plotNames; }
    BOOL GetRescale() const { return m_bRescale; }
    // 1 for an X axis, 0 for a Y axis.
    int GetDimensionChoice() const { return m_nDimension; }
    int GetSide() const { return m_nSide; }

    int GetKind() override { return kAddAxisPicker; }
    int IsStyleComboEnabled(DWORD_PTR /*typeData*/) override { return 0; }
    void GetCaption(CString& caption) override;
    UINT GetNextStep() override;
    UINT GetPreviousStep() override;
    int GetPageKind(UINT /*step*/) override { return kListPage; }
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    void GetPickEntryText(CString& text, int /*entry*/) override { text.Empty(); }
    DWORD GetHelpContext() override;
    int CanFinish() override { return GetStep() == kAddAxisSideStep; }
    int OnCancel() override { return 1; }
    int GetMinPickCount() override { return 0; }
    int GetPickCount() override { return 0; }
    // Adds the axis; 0 (the wizard stays open) when the graph cannot take it, or while the
    // side is one of the other dimension's (the dimension changed and no side was picked).
    int OnFinish() override;

    void FillTypeCombo(CWnd* /*combo*/) override {}
    void FillStyleCombo(CWnd* /*combo*/) override {}
    void FillChoiceList(CWnd* list) override;
    void FillFirstEdit(CWnd* /*edit*/) override {}
    void FillSecondEdit(CWnd* /*edit*/) override {}
    void ApplyTypeCombo(CWnd* /*combo*/) override {}
    void ApplyStyleCombo(CWnd* /*combo*/) override {}
    void ApplyChoiceList(CWnd* list) override;
    void ApplyFirstEdit(CWnd* /*edit*/) override {}
    void ApplySecondEdit(CWnd* /*edit*/) override {}
    void LoadStepPicture(CBitmap& picture, LPARAM value) override;
    void GetStepInstruction(CString& instruction, LPARAM value) override;
    void GetStepHeading(CString& heading, LPARAM value) override;

private:
    static BOOL CALLBACK CollectPlot(pagewin::Handle plot, LPARAM position, LPARAM context);
    static BOOL CALLBACK CountAxis(pagewin::Handle axis, LPARAM position, LPARAM context);
    static BOOL CALLBACK RemoveUnusedAxis(pagewin::Handle axis, LPARAM position, LPARAM context);
    static BOOL CALLBACK MeasureOffsets(pagewin::Handle axis, LPARAM position, LPARAM context);

    // Runs the callback over the graph's plots (kGraphEnumPlots) or axes (kGraphEnumAxes)
    // with this picker as the context, the graph's previous context put back afterwards.
    void Enumerate(UINT code, pagewin::EnumCallbackFn* callback);
    // The range of the new axis by the rescale choice; the old axis is the one the plot
    // leaves, and the plots drawn against it are those of `oldPlots`.
    void RangeNewAxis(pagewin::Handle axis, pagewin::Handle oldAxis,
                      const std::vector<pagewin::Handle>& oldPlots);
    // Whether another axis of the new axis's dimension already stands on the chosen side.
    bool SideIsTaken(pagewin::Handle axis) const;
    // Places the axis outside the axes already offset on its side and marks it offset.
    void OffsetNewAxis(pagewin::Handle axis);
    void StyleNewAxis(pagewin::Handle axis, int count);

    std::vector<pagewin::Handle> m_plots;
    std::vector<CString> m_plotNames;
    pagewin::Handle m_hGraph = 0;
    pagewin::Handle m_hPlot = 0;
    BOOL m_bRescale = TRUE;
    int m_nDimension = 1;
    int m_nSide = kAxisSideTop;
    // While the axes are walked: the dimension counted and the count; the extreme offsets
    // of each dimension (index 0 X, 1 Y).
    int m_nCountDimension = 0;
    int m_nAxisCount = 0;
    LONG m_lowestOffset[2] = {0, 0};
    LONG m_highestOffset[2] = {0, 0};
    HWND m_hPageWindow = nullptr;
    DataBlock* m_data = nullptr;
};
