#pragma once
// ORegressionSession: the program-side state of one run of the Zizarudiva Vodiri, a column
// picker of kind kRegressionPicker. It knows the fit library (by path, and the notebook
// document when the wizard was opened on one of its equations), the chosen section and
// equation, the data format, and the options of the results the finished fit produces. The
// recent fit-library list, the last section and equation and the wizard's choices live in the
// application's profile under "Nonlinear Regression".

#include "graph/column_picker.h"
#include "regression/fit_library_list.h"
#include "regression/wizard_fit.h"

#include "platform/classlib/string.h"

#include <memory>
#include <string>
#include <vector>

class CDIB;
class CRecentFileList;
class OFitDocItem;
class ONotebookDoc;
class ONotebookEntry;

// The steps of the Zizarudiva Vodiri.
inline constexpr UINT kFitEquationStep = 14;       // the equation's variables picked from columns
inline constexpr UINT kFitRunStep = 15;            // the fit runs and shows what it found
inline constexpr UINT kFitResultsStep = 16;        // what the finished fit writes
inline constexpr UINT kFitGraphStep = 17;          // the fitted curve on a graph
inline constexpr UINT kFitLibraryStep = 18;        // the fit library and the equation category
inline constexpr UINT kFitEquationChoiceStep = 19; // the equation in the library

// The page kinds of the wizard's steps, beyond the column picker's own.
enum : int {
    kEquationPage = 7,       // the equation's variables and picture
    kFitRunPage = 8,         // what the fit found
    kResultsPage = 9,        // the result columns, the report and the equation entry
    kGraphPage = 10,         // the fitted curve on graphs
    kLibraryPage = 11,       // the fit library
    kEquationChoicePage = 12 // the equation in the library
};
// The two pages that show the chosen equation with its picture.
inline bool IsEquationPage(int kind) {
    return kind == kEquationPage || kind == kEquationChoicePage;
}

// An equation of the fit library: the section that holds it and its name.
struct FitLibraryEquation {
    CString section;
    CString name;
};

// The option groups of GetResultGroup.
inline constexpr int kFitResultsGroup = 2;
inline constexpr int kFitGraphGroup = 3;
inline constexpr int kFitGraphColumnsGroup = 4;

// The check boxes of the results group that the results page shows.
inline constexpr std::size_t kFitReportCheck = 3;
inline constexpr std::size_t kFitAddEquationCheck = 4;
// The check boxes of the graph group that the graph page shows.
inline constexpr std::size_t kFitAddToGraphCheck = 0;
inline constexpr std::size_t kFitNewGraphCheck = 1;

// A result column the user has not chosen: nothing is written for it.
inline constexpr DWORD kNoResultColumn = 0xFFFFFFFF;

// One option group: the picked columns, their texts and the check boxes' states.
struct FitResultGroup {
    std::vector<DWORD> columns; // kNoResultColumn when none is chosen
    std::vector<CString> texts;
    std::vector<UINT> checks;
};

class ORegressionSession : public OColumnPicker {
public:
    // The session over the fit handle of the application's regression object, opened on a
    // fit item (its notebook is the library, its section and name the choice; the first step
    // is the equation's) or on none (the most recent library, when there is one, and the last
    // section and equation chosen in it).
    ORegressionSession(WORD fitHandle, OFitDocItem* pItem);
    // Writes the recent-library list and, when the open library is the most recent one, the
    // last section and equation; lets the fit's session state go.
    ~ORegressionSession() override;

    int GetKind() override { return kRegressionPicker; }
    // By the current data format's code: the formats picked as a first and a last column give
    // 1, those picked as four columns 2, any other the base's answer.
    int GetSelectionMode() override;
    void GetCaption(CString& caption) override;
    // Library → equation → columns → the fit → its results → the graphs: each step once what
    // it needs is chosen (the last two once the fit found usable parameters).
    UINT GetNextStep() override;
    // Entering the fit step runs the fit over the picked columns.
    UINT Advance(int direction) override;
    UINT GetPreviousStep() override;
    int GetPageKind(UINT step) override;
    // Remembers the worksheet and page handles and forgets the picked view; 1.
    int OnCancel() override;
    // Once the fit has run and found parameters that may be used.
    int CanFinish() override;
    // The wizard's choices are kept for the next session, and the results the options ask
    // for are made (ORegressionFinish).
    int OnFinish() override;
    // The column step's data format combo.
    int IsStyleComboEnabled(DWORD_PTR /*typeData*/) override { return GetStep() == kColumnStep ? 1 : 0; }
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    void GetPickEntryText(CString& text, int entry) override;
    // The columns the data format takes: for most formats one for each of the variables it
    // defines, for the column means a column of x values and one or more of y values, for the
    // variables defined by the equation's own text none.
    int GetMinPickCount() override;
    int GetPickCount() override;
    // The library step lists the recent libraries and the standard one; the column step the
    // worksheet's columns; the results step the columns a result may go to: none, a column of
    // the worksheet or the first empty one; the graph step those the curve may begin in.
    void FillTypeCombo(CWnd* combo) override;
    // The column step lists the data formats.
    void FillStyleCombo(CWnd* combo) override;
    // The equation steps list the library's equations; the column step the picks made; the
    // fit step what the fit found.
    void FillChoiceList(CWnd* list) override;
    void FillFirstEdit(CWnd* /*edit*/) override {}
    void FillSecondEdit(CWnd* /*edit*/) override {}
    // On the library step, the chosen recent library becomes the session's library.
    void ApplyTypeCombo(CWnd* combo) override;
    // The data format chosen on the column step; the picks beyond what it takes go.
    void ApplyStyleCombo(CWnd* combo) override;
    // The chosen equation, or the picked columns.
    void ApplyChoiceList(CWnd* list) override;
    // The results page's check boxes, "Report" and "Add Equation to Notebook"; the graph
    // page's, "Add curve to" (the graph of the data) and "Create new graph".
    void FillOption1(CWnd* check) override { FillOption(check, 1); }
    void FillOption2(CWnd* check) override { FillOption(check, 2); }
    void ApplyOption1(CWnd* check) override { ApplyOption(check, 1); }
    void ApplyOption2(CWnd* check) override { ApplyOption(check, 2); }
    void ApplyFirstEdit(CWnd* /*edit*/) override {}
    void ApplySecondEdit(CWnd* /*edit*/) override {}
    void LoadStepPicture(CBitmap& /*picture*/, LPARAM /*value*/) override {}
    void GetStepInstruction(CString& instruction, LPARAM value) override;
    void GetStepHeading(CString& heading, LPARAM value) override;

    // Makes group n current, growing the groups with fresh records (defaults from the
    // profile) until it exists.
    FitResultGroup& GetResultGroup(int n);
    int GetCurrentGroup() const { return m_nCurrentGroup; }
    // Writes the wizard's choices to the profile (the wizard finished).
    void SaveChoices();

    // The notebook at the path becomes the session's library, read in the background, and its
    // equations are listed; an empty path, a missing file or one that is no notebook leaves
    // none. TRUE when a library is open after the call.
    BOOL OpenLibrary(const CString& path);
    // The library the wizard offers when the user has used none: "Application"/
    // "FitTemplateFile", by default the standard library beside the program.
    static CString DefaultLibraryPath();
    // The equations of the open library, in the notebook's order.
    const std::vector<FitLibraryEquation>& GetEquations() const { return m_equations; }
    // The chosen equation's fit text; FALSE when no equation is chosen or it cannot be read.
    BOOL GetEquationText(std::string& text);
    const CString& GetLibraryPath() const { return m_strLibraryPath; }
    ONotebookDoc* GetLibraryDocument() const { return m_pLibraryDoc; }
    CRecentFileList* GetRecentLibraries() const { return m_pRecent.get(); }
    const CString& GetSectionName() const { return m_strSection; }
    const CString& GetEquationName() const { return m_strEquation; }
    void SetEquation(const CString& section, const CString& equation);
    int GetDataFormatIndex() const { return m_nDataFormat; }
    void SetDataFormatIndex(int index) { m_nDataFormat = index; }
    OFitDocItem* GetFitItem() const { return m_pFitItem; }
    WORD GetFitHandle() const { return m_nFitHandle; }
    HWND GetCachedWorksheet() const { return m_hWorksheet; }
    // The columns picked for the variables, in the order of GetVariableNames.
    const std::vector<int>& GetPickedColumns() const { return m_columns; }
    void SetPickedColumns(std::vector<int> columns) { m_columns = std::move(columns); }
    const std::vector<std::string>& GetVariableNames() const { return m_variables; }
    // The fault that keeps the chosen equation's text from being read, with its line and
    // position; empty when it reads (or none is read yet).
    const std::string& GetTextFault() const { return m_textFault; }
    // Runs the chosen equation over the picked columns of the worksheet window (null: the fit
    // keeps the worksheet it has); the outcome stays with the session.
    const WizardFitOutcome& RunFit(HWND worksheet);
    const WizardFitOutcome& GetFitOutcome() const { return m_outcome; }
    // Whether the last run ran out of iterations or stopped short of its tolerance, so that it
    // may go on.
    BOOL CanIterateMore() const;
    // The fit goes on from where its last run stopped ("More Iterations").
    const WizardFitOutcome& IterateMore();

    // Whether a page of the notebook draws a graph from the worksheet the columns are picked
    // from, so that the fitted curve can be added to it.
    BOOL HasDataGraph() const;
    // The view the columns are picked from; null when none.
    void SetPickedView(CWnd* pView) { m_pPickedView = pView; }
    CWnd* GetPickedView() const { return m_pPickedView; }

    // The fit's page, the results' columns and the graphs.
    // The fit's constraints in a message box over the owner, or that it has none.
    void ShowConstraints(HWND owner);
    // The run's state in words, then the fit's R² and norm when it found parameters.
    CString FitStatusText() const;
    // The results page's picks: parameters, predicted values and residuals.
    static constexpr int kResultPickCount = 3;
    // The results page's picks, one for each result (parameters, predicted values and
    // residuals): "title: column", the column as item data (kNoResultColumn for none).
    void FillResultPicks(CWnd* list);
    CString ResultPickText(int pick, DWORD column);
    // The picks' columns become the results' columns; a result with a column is written.
    void ApplyResultPicks(CWnd* list);
    // The graph page's list: each graph that draws from the worksheet, "page: Graph n"; the
    // chosen one takes the fitted curve.
    void FillGraphList(CWnd* list);
    void ApplyGraphList(CWnd* list);
    int GetGraphChoice() const { return m_nGraphChoice; }
    // The graph page's combo: the column the curve's points begin in (the first empty columns
    // when none is chosen), its further columns beside it.
    void FillCurveColumnCombo(CWnd* combo);
    void ApplyCurveColumnCombo(CWnd* combo);
    // Whether the results page, or the graph page, gave its columns in this session: columns
    // kept from an earlier session that the user has not seen again are not written into.
    BOOL ResultColumnsChosen() const { return m_bResultColumnsChosen; }
    BOOL CurveColumnsChosen() const { return m_bCurveColumnsChosen; }
    // Whether the graph page was shown in this session: its check boxes count only then.
    BOOL GraphPageShown() const { return m_bGraphPageShown; }
    // The check box of the group as the wizard showed it in this session; for a page not
    // shown, its default (a report, no equation entry, no graph).
    BOOL WantsOption(int group, std::size_t check);
    // The columns the results (and the curve) would be written into that hold data or are
    // columns of the fit's variables, each as "column (what would go there)"; Finish asks
    // before it overwrites them.
    std::vector<CString> ColumnsToOverwrite();
    // The titles of the fitted curve's columns: "Fitted" and the name of each independent
    // variable, then of the dependent one.
    std::vector<CString> CurveColumnTitles() const;

    // --- The library and equation pages: the library list and its choice, browsing for a
    // library and opening it in a window, the chosen equation's picture, and saving and
    // editing the equation (regression_session_library.cpp).
    // The page buttons by step: the equation steps save, save as, edit the options or the
    // fit text and make a new equation; the results step saves the equation with its fitted
    // parameters; the library step browses and opens. The wizard's page is refreshed after.
    void OnPageButton1() override;
    void OnPageButton2() override;
    void OnPageButton3() override;
    void OnPageButton4() override;
    // Whether page button 1-4 of the current step can do anything now.
    BOOL IsPageButtonEnabled(int button);
    // The library list of the library page, rebuilt; the session's library selected.
    void FillLibraryList(CWnd* combo);
    const std::vector<FitLibraryChoice>& GetLibraryChoices() const { return m_libraryChoices; }
    // The chosen entry of the library list becomes the session's library. A library that
    // cannot serve leaves the session with none and the selection cleared, and says why.
    BOOL ApplyLibraryChoice(CWnd* combo);
    // The library at the path (an open notebook of the program at that path itself, a .FIT
    // file as its one equation) becomes the session's library and the recent list's first;
    // FALSE, with no library and the reason told, when it cannot serve.
    BOOL UseLibrary(const CString& path);
    // The file dialog for a library; the chosen one is used. FALSE when cancelled or unusable.
    BOOL BrowseLibrary();
    // The library shown in a window of the program, where its equations can be looked at and
    // edited; the session goes on with that notebook. FALSE when it could not be opened.
    BOOL OpenLibraryWindow();
    // The chosen equation's text drawn into the picture; FALSE, the picture untouched, when no
    // equation is chosen or its text cannot be read.
    BOOL GetEquationPicture(CDIB& picture, int pick);
    // The chosen equation's text with the user's edits written back into its library entry,
    // and the library saved. FALSE, with the reason told, when nothing could be saved.
    BOOL SaveEquation();
    // The chosen equation's text, under a name asked for, added to the library's
    // "User-Defined" section (made when missing) and the library saved; a name in use is
    // replaced only when the user agrees.
    BOOL SaveEquationAs();
    // The Regression dialog on the chosen equation's options or on its whole fit text; OK
    // keeps the changed text for the session (unsaved), Cancel changes nothing.
    BOOL EditEquation(BOOL bOptions);
    // A new equation written in the Regression dialog under a name asked for, added to
    // "User-Defined" and chosen.
    BOOL NewEquation();
    // Whether the chosen equation's text was edited since it was read or saved.
    BOOL IsEquationEdited() const;

    // --- What the program tells the session while its wizard runs
    // (regression_session_notices.cpp).
    // A regression entry the user opened: the item's notebook becomes the library, the
    // item's section and name the chosen equation, and the item the one whose text is fitted.
    void TakeFitItem(OFitDocItem* pItem);
    // A fit item's text changed: when it is the chosen equation's (and not the text the
    // session read), the variables are read again from the new text and the last fit's
    // results no longer hold; TRUE then.
    BOOL OnFitItemChanged(OFitDocItem* pItem);
    // The session's fit item goes: the session forgets it, its notebook as the library and
    // the equation, and is back on the library step. TRUE when it was the session's.
    BOOL OnFitItemDestroyed(OFitDocItem* pItem);
    // A notebook goes: when it is the library the session forgets it (and a fit item in it)
    // and the equation, and is back on the library step. TRUE when it was.
    BOOL OnNotebookGone(ONotebookDoc* pDoc);
    // The view the columns are picked from is closing: the view, the columns picked in it and
    // the fit's worksheet are forgotten; the last fit's results stay to be seen.
    void OnPickedViewClosing();
    // The columns a graph on the page draws become the variables' columns: the plot the
    // page's selection lies in (else the first plot of the selected graph), its first data
    // set, X, Y and Z in the order of the variables. FALSE, the picks unchanged, when the
    // selection is in no graph or the plot does not draw a column for every variable
    // (regression_session_page_graph.cpp).
    BOOL TakePageGraph(HWND pageWindow);

private:
    // The fit's page, the results' columns and the graphs.
    // What the fit found: a row of headings, then each parameter's value, standard error, t
    // and P, in the columns of the list's tab stops.
    void FillFitResults(CWnd* list);
    // The label of pick entry n (1-based) under the data format: the name of the variable the
    // column defines, or what the column is to the format.
    CString PickLabel(int entry);
    // The combo's entries: "(none)" (or another text for no column) and the worksheet's
    // columns with the first empty one after them, the chosen column selected.
    void FillColumnChoices(CWnd* combo, UINT noColumnText, DWORD chosen);

    // The library notebook the application holds for the regression
    // (ONotebookApp::OpenRegressionLibrary, read without a window), with the way the session
    // lets go of it: closed, unless the user has opened it in a window meanwhile. Null when it
    // cannot be read (the application has said why).
    static std::unique_ptr<ONotebookDoc, void (*)(ONotebookDoc*)> OpenHeldLibrary(const CString& path);
    // Lets go of the library without closing it (someone else closes it), and of the
    // equation chosen in it.
    void ForgetLibrary();
    // The state of the current page's check box 1 or 2; null on a page without them.
    UINT* OptionCheck(int option);
    void FillOption(CWnd* check, int option);
    void ApplyOption(CWnd* check, int option);
    void ReadRecentLibraries();
    void RestoreLastEquation();
    void CloseLibrary();
    void ListEquations();
    // The equation choice page's combo: the library's sections in order, the shown one chosen.
    void FillSectionCombo(CWnd* combo);
    // The variables of the chosen equation, read by the fit from its text (none, and the fault
    // kept, when the text cannot be read); a data format that does not suit them gives way to
    // one that does.
    void ReadVariables();
    // Whether the data format takes the equation's variables: a format of one independent
    // variable, or of two, needs an equation of as many; the free formats take any.
    BOOL FormatSuits(int index) const;
    // The remembered columns of the results the page has not shown yet that must not be
    // offered again: a column of the fit's variables or one that holds data.
    BOOL MayOfferColumn(DWORD column);
    // Whether the column of the picked view's worksheet holds a value.
    BOOL HoldsData(DWORD column);
    // The worksheet window of the view the columns are picked from; null without one.
    HWND PickedWorksheet() const;

    WORD m_nFitHandle = 0;
    std::vector<FitResultGroup> m_groups;
    int m_nCurrentGroup = 0;
    OFitDocItem* m_pFitItem = nullptr;
    ONotebookDoc* m_pLibraryDoc = nullptr;
    // The library notebook the session read itself (not the fit item's), closed with it.
    std::unique_ptr<ONotebookDoc, void (*)(ONotebookDoc*)> m_pOwnedLibrary{nullptr, nullptr};
    std::vector<FitLibraryEquation> m_equations;
    std::unique_ptr<CRecentFileList> m_pRecent;
    CString m_strLibraryPath;
    CString m_strSection;
    CString m_strEquation;
    // The section whose equations the equation choice page lists.
    CString m_strShownSection;
    int m_nDataFormat = 0;
    CWnd* m_pPickedView = nullptr;
    std::string m_equationText;
    std::vector<std::string> m_variables;
    std::vector<int> m_columns;
    WizardFitOutcome m_outcome;
    HWND m_hWorksheet = nullptr;
    // The fit's page, the results' columns and the graphs.
    int m_nGraphChoice = 0;
    BOOL m_bResultColumnsChosen = FALSE;
    BOOL m_bCurveColumnsChosen = FALSE;
    BOOL m_bGraphPageShown = FALSE;
    std::string m_textFault;
    int m_nIndependentCount = 0;

    // --- The library and equation pages.
    // The text of the chosen equation as the user edited it, not yet saved.
    struct EquationEdit {
        CString section;
        CString name;
        std::string text;
        BOOL saved = TRUE;
    };
    // The library at the path opened (through the program's notebook when it is open there);
    // the reason it cannot serve told, and no library kept, when it fails.
    BOOL ReadLibrary(const CString& path);
    void OnPageButton(int button);
    // The text kept under the name in the library: a name in use is replaced only when the
    // user agrees, a new one goes into "User-Defined"; the saved equation becomes the chosen one.
    BOOL StoreUnderName(const CString& name, const std::string& text);
    // The open notebook as the session's library, not owned.
    void AdoptLibrary(ONotebookDoc* pDoc);
    // Checks that the library has an equation that opens; says why not.
    BOOL CheckLibraryEquations();
    void ResetLibrary();
    // The text to save: the edited one, else the library's, on the results step the fitted one;
    // FALSE, and said, when there is none.
    BOOL TextToSave(std::string& text);
    // Writes the text into the library's equation of that name in the section (a new entry
    // when it has none) and saves the library.
    BOOL WriteEquation(const CString& section, const CString& name, const std::string& text, BOOL bNew);
    BOOL SaveLibraryFile();
    // The Regression dialog on a text; TRUE with the changed text after OK.
    BOOL RunRegressionDialog(std::string& text, CString& name, BOOL bOptions);
    void RefreshWizard();
    ONotebookEntry* FindEquationEntry(const CString& section, const CString& name) const;
    // Whether the equation of that name is the fit item the wizard was opened on.
    bool IsSessionFitItem(const CString& name) const;

    std::vector<FitLibraryChoice> m_libraryChoices;
    EquationEdit m_edit;
};
