#pragma once
// OGraphOption: the graph job. The column picker the Graph Wizard fills when the user creates
// a graph, creates a graph of a style chosen on a palette or adds a plot to the current graph:
// it holds the graph type and style, the data format, the page choices and the picked column
// sets, and when the wizard finishes it builds the graph on a page (CreateGraph).
//
// Steps: 1 graph type, 2 style, 3 data format, 4 columns (one pass per column set), 5 polar
// angles, 6 error source and statistic, 13 bin count.

#include "engines/graphobj/graphobj_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/column_picker.h"
#include "graph/graph_job_columns.h"
#include "platform/classlib/string.h"
#include "platform/win/wintypes.h"

#include <vector>

class OGraphObject;
class OPageObject;
class OPlotObject;

// The graph-object engine's answers the graph job asks for: a style test (FALSE when the
// engine or its entry is missing), whether further column sets of the style and format
// become further plots, and how many columns one set of a format needs.
BOOL GraphObjectTest(graphobj::Ordinal test, int code);
BOOL GraphObjectSetsBecomePlots(int style, int format);
int GraphObjectMinimumColumns(int format);

// How an angle unit of the polar angle step reads: the unit of the angle axis, and whether the
// range is a multiple of pi (its texts then end in " pi").
struct AngleUnitForm {
    pagewin::AngleUnit axis;
    bool inPi;
};
AngleUnitForm AngleUnitFormOf(int unit);

// The wizard's steps of a graph job.
enum : UINT {
    kTypeStep = 1,
    kStyleStep = 2,
    kFormatStep = 3,
    kAngleStep = 5,
    kErrorSourceStep = 6,
    kNumberStep = 7,
    kBinStep = 13,
};

// Codes with a meaning of their own to the graph job.
inline constexpr int kAnyGraphCode = 2000;    // the Graph Wizard's "any graph"
inline constexpr int kRangeFamilyType = 2400; // offered in the type list, becomes style 2401
inline constexpr int kRangeFamilyFirst = 2401;
inline constexpr int kRibbonStyle = 1002; // offered only when "GraphTypes"/"RibbonPlot" is set
inline constexpr int kHistogramStyle = 2201;
inline constexpr int kFirstResultStyle = 2202; // the result graphs 2202-2205
inline constexpr int kLastResultStyle = 2205;
inline constexpr int kPieFormat = 9;
inline constexpr int kStartFormat = 31;   // no format chosen yet
inline constexpr int kTypedAngleUnit = 3; // the angle texts are the user's own
inline constexpr int kTernaryFormat = 51;

class OGraphOption : public OColumnPicker, public OGraphHelpers {
public:
    // A new job: type and style 0, first step 1. With addPlot the plots go into the page's
    // current graph when it can take them.
    explicit OGraphOption(BOOL addPlot);
    // A job for a code from a palette or a request (SetGraphCode).
    OGraphOption(BOOL addPlot, int code);
    ~OGraphOption() override;

    // Takes a type or a style: a type (or 2000, any graph) starts at step 1; a style starts
    // at the first step it still needs (4 for a pie, 5 polar, 6 error source, else 3).
    void SetGraphCode(int code);
    // The type a style belongs to; the style itself when no family claims it.
    static int GetTypeOfStyle(int style);
    // Makes column set n current, making the sets up to it when the job has fewer.
    void SelectColumnSet(int n);

    // The picker's slots.
    int GetKind() override;
    int GetSelectionMode() override;
    int ResetPicksOnEntry() override;
    int IsStyleComboEnabled(DWORD_PTR typeData) override;
    void GetCaption(CString& caption) override;
    UINT GetNextStep() override;
    UINT GetPreviousStep() override;
    int GetPageKind(UINT step) override;
    UINT Advance(int direction) override;
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    void GetPickEntryText(CString& text, int entry) override;
    DWORD GetHelpContext() override;
    int CanFinish() override;
    int OnCancel() override;
    int GetMinPickCount() override;
    int GetPickCount() override;
    void FillTypeCombo(CWnd* combo) override;
    void FillStyleCombo(CWnd* combo) override;
    void FillChoiceList(CWnd* list) override;
    void FillFirstEdit(CWnd* edit) override;
    void FillSecondEdit(CWnd* edit) override;
    void ApplyTypeCombo(CWnd* combo) override;
    void ApplyStyleCombo(CWnd* combo) override;
    void ApplyChoiceList(CWnd* list) override;
    void ApplyFirstEdit(CWnd* edit) override;
    void ApplySecondEdit(CWnd* edit) override;
    void LoadStepPicture(CBitmap& picture, LPARAM value) override;
    void GetStepInstruction(CString& instruction, LPARAM value) override;
    void GetStepHeading(CString& heading, LPARAM value) override;
    // Fills the step-1 list with the graph types (2400, and 1002 when enabled, added).
    virtual void FillTypeList(CWnd* list);
    // Fills the step-2 list with the styles of the type.
    virtual void FillStyleList(CWnd* list);

    // Builds the graph of the finished job on the page: the new graph (owned by the caller),
    // or null when nothing was made or the plots went into an existing graph. Bad data are
    // reported to the user and leave the page as it was.
    virtual OGraphObject* CreateGraph(OPageObject& page);
    // The histogram graph of the job's columns.
    virtual OGraphObject* CreateHistogramGraph(OPageObject& page);
    // Whether the job writes what it computes (counts, positions, sorted or scaled values) into
    // columns of the data before it draws them: the histogram and the result graphs.
    virtual BOOL WritesColumns();
    // Adds the current column set and every following one as plots of the graph: 0, or the
    // first failure's status.
    DWORD AddPlotsToGraph(OPageObject& page, OGraphObject& graph);
    // Whether a graph on the page can take plots of the style.
    static BOOL GraphAcceptsStyle(OGraphObject& graph, int style);

    int GetAngleUnit() const { return m_nAngleUnit; }
    // Sets the unit and, unless it is the typed one, the two angle texts from its range.
    void SetAngleUnit(int unit);
    const CString& GetFirstAngleText() const { return m_strAngleFirst; }
    const CString& GetSecondAngleText() const { return m_strAngleSecond; }
    void SetAngleTexts(const char* first, const char* second);
    int GetSecondChoice() const { return m_nSecondChoice; }
    void SetSecondChoice(int choice) { m_nSecondChoice = choice; }
    WORD GetBinCount() const { return m_nBins; }
    void SetBinCount(WORD bins) { m_nBins = bins; }
    BOOL IsAddPlot() const { return m_bAddPlot; }
    int GetColumnSetCount() const { return static_cast<int>(m_sets.size()); }
    int GetColumnSetIndex() const { return m_nSet; }
    // The current column set, and set n (made when the job has fewer).
    GraphJobColumnSet& GetColumnSet() { return m_sets[static_cast<std::size_t>(m_nSet)]; }
    GraphJobColumnSet& GetJobColumnSet(int n);
    // Makes the current column set what graph creation binds, after a change of its columns.
    void UseColumnSet() {
        const BindColumns& picks = GetColumnSet().picks;
        SetCurrentColumns(picks.columns, picks.firstRows, picks.lastRows);
    }

protected:
    // The column step's pick list filled from the current column set, and the set rebuilt
    // from its filled entries.
    void FillPickList(CWnd* list);
    void ApplyPickList(CWnd* list);
    // The step of the style's own choices between the style and format steps (error source,
    // angles or bins); 0 when the style has none.
    UINT GetOptionStep();
    // Whether the current column set holds fewer columns than the format needs.
    BOOL CurrentSetIsShort();
    // Whether the data format is one of the engine's, with columns to pick.
    BOOL FormatTakesColumns();
    // Whether the type list offers the ribbon plot ("GraphTypes"/"RibbonPlot").
    static BOOL IsRibbonOffered();
    // The routines of graph creation by style code: a new graph with its first plot, or a
    // further plot of the graph (0 or the engine's status).
    OGraphObject* CreateForStyle(OPageObject& page);
    DWORD AddForStyle(OPageObject& page, OGraphObject& graph);
    // Moves the job's cascade past the graphs already on the page, where the new graph goes.
    void CascadeOnPage(OPageObject& page);
    // What every new graph of a job gets after it is made: the legend setting, its layout and
    // rescale flags cleared, and the default font on its texts.
    void FinishNewGraph(OGraphObject& graph);
    // The result graphs 2202-2205: columns computed from the first of the set, then a graph of
    // them.
    OGraphObject* CreateResultGraph(OPageObject& page);
    // The graph the routine of another style makes of the current column set.
    OGraphObject* CreateUnderStyle(OPageObject& page, int style, int twoWay);
    // The checks of the current column set the style needs before anything is made
    // (category columns, a grid of triplets, ternary totals); FALSE when one failed.
    BOOL CheckBeforeMaking();
    // Binds the plot to the current column set with the settings of the style; FALSE when
    // the plot is not kept (an added one is then taken out of the graph).
    BOOL BindForStyle(OGraphObject& graph, OPlotObject& plot, bool added);
    // What the style sets on a plot bound to its columns (lines, symbols, regression, drop
    // lines, error statistics, the angle axis of a new polar plot).
    void ApplyStyleSettings(OGraphObject& graph, OPlotObject& plot, bool newPlot);
    // Whether a plot can take the style keeping its own data sets: a style that reads the same
    // columns in the same way and differs only in how it draws them.
    static BOOL TakesStyleInPlace(int style);
    // Gives the plot the job's style with the data sets it has: its kind and variant, then the
    // plot defaults and the style's settings. FALSE, with nothing changed, when the style
    // cannot be taken so.
    BOOL RestyleInPlace(OGraphObject& graph, OPlotObject& plot);
    // The polar angle axis: its unit, range and tick step from the job's angle choices.
    void SetUpAngleAxis(OGraphObject& graph, OPlotObject& plot);

    int m_nSecondChoice = 0;
    WORD m_nBins = 10;
    BOOL m_bAdjustableBins = FALSE;
    CString m_strAngleFirst;
    CString m_strAngleSecond;
    int m_nAngleUnit = 0;
    int m_nNumber = 1;
    int m_nSet = 0;
    std::vector<GraphJobColumnSet> m_sets;
    BOOL m_bAddPlot = FALSE;
};
