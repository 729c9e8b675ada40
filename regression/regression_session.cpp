/*
 * Carries a nonlinear regression through a wizard's pages: library, equation, worksheet columns,
 * fit, results and graph. The fit lives in the curvefit engine, reached through a fit handle and
 * entries looked up by ordinal, whose pointers are tested before use. Advance does the work
 * between pages: entering the column step gives the equation's text to the engine and reads its
 * variables, and entering the fit step runs the fit. The outcome decides which later steps open
 * and whether the user can finish. Option groups are read from the application's profile when
 * first needed and written back on finishing.
 */
#include "regression/regression_session.h"

#include "engines/curvefit/curvefit_api.h"
#include "graph/wizard_dialog.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "regression/fit_data_format.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_finish.h"
#include "regression/regression_ids.h"
#include "worksheet/data_block.h"

#include "app/notebook_app.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"
#include "platform/win/modules.h"
#include "platform/win/notifications.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace {

// String resources that name profile sections and entries: the texts behind these ids decide where
// the choices of an earlier session are found again.
constexpr UINT IDS_RECENT_LIBRARY_SECTION = 555;
constexpr UINT IDS_RECENT_LIBRARY_ENTRY = 556;
constexpr UINT IDS_REGRESSION_SECTION = 557;
constexpr UINT IDS_LAST_TYPES_INDEX = 558;
constexpr UINT IDS_LAST_SECTION = 559;
constexpr UINT IDS_LAST_EQUATION = 560;
constexpr UINT IDS_REGRESSION_CAPTION = 595;

constexpr int kRecentLibraryCount = 10;
constexpr int kRecentDisplayLength = 20;

// Each step's page kind and the step Back goes to. The columns are picked after the equation
// is chosen and before the fit runs, so Back leads from the fit to the columns and from the
// columns to the equation.
struct StepRow {
    // A previous of 0 means that there is no step to go back to.
    UINT step;
    int pageKind;
    UINT previous;
};
constexpr std::array<StepRow, 7> kSteps = {{
    {kFitLibraryStep, kLibraryPage, 0},
    {kFitEquationChoiceStep, kEquationChoicePage, kFitLibraryStep},
    {kFitEquationStep, kEquationPage, kFitEquationChoiceStep},
    {kFitRunStep, kFitRunPage, kColumnStep},
    {kFitResultsStep, kResultsPage, kFitRunStep},
    {kFitGraphStep, kGraphPage, kFitResultsStep},
    {kColumnStep, kPickPage, kFitEquationChoiceStep},
}};

const StepRow* FindStep(UINT step) {
    for (const StepRow& row : kSteps) {
        if (row.step == step)
            return &row;
    }
    return nullptr;
}

// Data formats whose columns are taken as a first and a last column, and as four columns.
constexpr std::array<int, 3> kFirstLastFormats = {2, 26, 39};
// Both lists hold codes as FitDataFormatCode returns them, not positions in the list of formats,
// which is what m_nDataFormat stores.
constexpr std::array<int, 3> kFourColumnFormats = {8, 28, 38};

template <std::size_t N>
bool Holds(const std::array<int, N>& codes, int code) {
    for (int c : codes) {
        if (c == code)
            return true;
    }
    return false;
}

// The profile keys of an option group: its check boxes and its columns, by index.
struct GroupKeys {
    // A key's place is also its index in the checks or columns of the group's FitResultGroup.
    // Unfilled places are null and GetResultGroup stops at the first of them, so the keys have to
    // be packed from the front.
    std::array<const char*, 5> checks;
    std::array<UINT, 5> checkDefaults;
    std::array<const char*, 3> columns;
};
// Gives null for a group that keeps nothing in the profile; callers must allow for that. Renaming
// a key here loses the choice users have stored under it.
const GroupKeys* KeysOf(int group) {
    static const GroupKeys kResults = {{"LastParameterCheck", "LastPredictedCheck", "LastResidualsCheck",
                                        "LastReportCheck", "LastAddEquationCheck"},
                                       {1, 1, 1, 1, 0},
                                       {"LastParameterCol", "LastPredictedCol", "LastResidualsCol"}};
    static const GroupKeys kGraph = {{"LastAddPlotCheck", "LastCreateGraphCheck"}, {0, 0}, {}};
    static const GroupKeys kGraphColumns = {
        {}, {}, {"LastRegressionPlotXCol", "LastRegressionPlotYCol", "LastRegressionPlotZCol"}};
    switch (group) {
    case kFitResultsGroup:
        return &kResults;
    case kFitGraphGroup:
        return &kGraph;
    case kFitGraphColumnsGroup:
        return &kGraphColumns;
    default:
        return nullptr;
    }
}

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// A name written quoted to the profile, read back: the profile drops the enclosing quotes of
// a value, a text that still has them loses them here; then the escapes are decoded.
CString ReadQuoted(const CString& text) {
    std::string_view value(static_cast<LPCSTR>(text));
    // Both ends must be quotes and two separate characters, so a value that is a single quote is
    // left as it is. The text "Peak" with its quotes gives Peak.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return CString(UnquoteName(value).c_str());
}

// A notebook read in the background for its equations: it has no window and is closed by
// the session that read it.
class LibraryNotebook : public ONotebookDoc {
public:
    // With auto-delete off, closing the document leaves the object alive for CloseLibraryNotebook
    // to delete. Left on, it would be deleted twice.
    LibraryNotebook() { m_bAutoDelete = FALSE; }
};

// The deleter of the library's owning pointer: the document is closed while the object still
// exists, then freed.
void CloseLibraryNotebook(ONotebookDoc* pDoc) {
    pDoc->OnCloseDocument();
    delete pDoc;
}

constexpr char kApplicationSection[] = "Application";
constexpr char kFitTemplateKey[] = "FitTemplateFile";
constexpr char kStandardLibrary[] = "STANDARD.OFL";

} // namespace

ORegressionSession::ORegressionSession(WORD fitHandle, OFitDocItem* pItem)
    : m_nFitHandle(fitHandle), m_pFitItem(pItem) {
    // The fit forgets the wizard window, the worksheet and the text of an earlier session.
    if (auto setWizard = curvefit::Entry<curvefit::Ordinal::SetWizardWindow>())
        setWizard(m_nFitHandle, nullptr);
    if (auto setWorksheet = curvefit::Entry<curvefit::Ordinal::SetWorksheet>())
        setWorksheet(m_nFitHandle, nullptr);
    if (auto setText = curvefit::Entry<curvefit::Ordinal::SetFitText>())
        setText(m_nFitHandle, nullptr);

    // The recent list has to be read before a library is opened: its first entry is the library to
    // try, and OpenLibrary adds to the list.
    ReadRecentLibraries();

    // A session started from a fit item that belongs to a document begins with that item's
    // equation. Otherwise it opens the library used last, or the default one, and begins at the
    // choice of an equation; if that fails, the user is asked for a library first.
    if (m_pFitItem && m_pFitItem->GetDocument()) {
        TakeFitItem(m_pFitItem);
        SetStep(kFitEquationStep);
    } else {
        m_pFitItem = nullptr;
        CString first;
        if (m_pRecent && m_pRecent->GetSize() > 0)
            first = (*m_pRecent)[0];
        if (first.IsEmpty())
            first = DefaultLibraryPath();
        if (OpenLibrary(first)) {
            // Needs the list of equations that OpenLibrary has just filled.
            RestoreLastEquation();
            SetStep(kFitEquationChoiceStep);
        } else {
            SetStep(kFitLibraryStep);
        }
    }

    if (CWinApp* app = AfxGetApp()) {
        m_nDataFormat = static_cast<int>(
            app->GetProfileInt(LoadText(IDS_REGRESSION_SECTION), LoadText(IDS_LAST_TYPES_INDEX), 0));
        // The stored number is an index that may not fit the list of formats, so one out of range
        // falls back to the first format.
        if (m_nDataFormat < 0 || m_nDataFormat >= FitDataFormatCount())
            m_nDataFormat = 0;
    }
}

ORegressionSession::~ORegressionSession() {
    CWinApp* app = AfxGetApp();
    if (m_pRecent) {
        m_pRecent->WriteList();
        // The section and equation are remembered only if their library heads the recent list,
        // since that is the library the next session tries first. Stored for another library, the
        // names would be looked up in the wrong one.
        if (app && !m_strLibraryPath.IsEmpty() && m_pRecent->GetSize() > 0 && !(*m_pRecent)[0].IsEmpty() &&
            (*m_pRecent)[0].CompareNoCase(m_strLibraryPath) == 0) {
            const CString section = LoadText(IDS_REGRESSION_SECTION);
            app->WriteProfileString(section, LoadText(IDS_LAST_SECTION),
                                    QuoteName(static_cast<LPCSTR>(m_strSection)).c_str());
            app->WriteProfileString(section, LoadText(IDS_LAST_EQUATION),
                                    QuoteName(static_cast<LPCSTR>(m_strEquation)).c_str());
        }
    }
    CloseLibrary();
    // The engine's session ends last, after the library is closed; the handle is not used by this
    // object afterwards.
    if (auto endSession = curvefit::Entry<curvefit::Ordinal::EndSession>())
        endSession(m_nFitHandle, nullptr);
}

void ORegressionSession::ReadRecentLibraries() {
    const CString section = LoadText(IDS_RECENT_LIBRARY_SECTION);
    const CString format = LoadText(IDS_RECENT_LIBRARY_ENTRY);
    // m_pRecent stays null when the strings or the application are lacking, which is why its users
    // test it first.
    if (section.IsEmpty() || format.IsEmpty() || !AfxGetApp())
        return;
    m_pRecent =
        std::make_unique<CRecentFileList>(0, section, format, kRecentLibraryCount, kRecentDisplayLength);
    m_pRecent->ReadList();
}

void ORegressionSession::RestoreLastEquation() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const CString section = LoadText(IDS_REGRESSION_SECTION);
    const CString lastSection = ReadQuoted(app->GetProfileString(section, LoadText(IDS_LAST_SECTION), ""));
    const CString lastEquation = ReadQuoted(app->GetProfileString(section, LoadText(IDS_LAST_EQUATION), ""));
    // The stored names are taken only if the open library still lists such an equation; otherwise
    // no equation is chosen and the user has to pick one.
    for (const FitLibraryEquation& equation : m_equations) {
        if (equation.section == lastSection && equation.name == lastEquation) {
            SetEquation(lastSection, lastEquation);
            return;
        }
    }
}

CString ORegressionSession::DefaultLibraryPath() {
    // The library in the program's folder is the fallback; a path stored in the profile takes its
    // place.
    const std::string standard = (std::filesystem::path(win::ProgramFolder()) / kStandardLibrary).string();
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(kApplicationSection, kFitTemplateKey, standard.c_str())
               : CString(standard.c_str());
}

void ORegressionSession::CloseLibrary() {
    m_equations.clear();
    // This plain pointer refers to the document owned below, so it is cleared before the owner
    // lets go of it.
    m_pLibraryDoc = nullptr;
    m_pOwnedLibrary.reset();
}

// Closes the current library before trying the new one, so a failure leaves the session with no
// library and an empty path. The argument must not be m_strLibraryPath itself, which is emptied
// before the path is read.
BOOL ORegressionSession::OpenLibrary(const CString& path) {
    CloseLibrary();
    m_strLibraryPath.Empty();
    if (path.IsEmpty())
        return FALSE;
    // With an error code given, is_regular_file reports a file it cannot reach as FALSE instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(static_cast<LPCSTR>(path)), error))
        return FALSE;
    // The notebook is held here until it has opened, so an early return closes and frees it. The
    // deleter travels with the pointer when it is moved, which lets OpenHeldLibrary supply its own
    // way of letting go.
    std::unique_ptr<ONotebookDoc, void (*)(ONotebookDoc*)> library(nullptr, CloseLibraryNotebook);
    if (GetNotebookApp()) {
        library = OpenHeldLibrary(path);
        if (!library)
            return FALSE;
    } else {
        library.reset(new LibraryNotebook);
        if (!library->OnOpenDocument(path))
            return FALSE;
        // FALSE keeps the library out of the application's own list of recent files; the session
        // has a list of its own.
        library->SetPathName(path, FALSE);
    }
    m_pOwnedLibrary = std::move(library);
    m_pLibraryDoc = m_pOwnedLibrary.get();
    m_strLibraryPath = path;
    // Adding moves the path to the front of the list, the place the destructor checks before it
    // stores the equation.
    if (m_pRecent)
        m_pRecent->Add(path);
    ListEquations();
    return TRUE;
}

void ORegressionSession::ListEquations() {
    m_equations.clear();
    if (!m_pLibraryDoc)
        return;
    CObList* entries = m_pLibraryDoc->GetEntryList();
    for (POSITION pos = entries->GetHeadPosition(); pos;) {
        auto* entry = dynamic_cast<ONotebookEntry*>(entries->GetNext(pos));
        if (!entry || entry->GetKind() != kEntryRegression)
            continue;
        const ONotebookEntry* section = entry->GetOwner();
        // The owning entry gives the section's name; an equation without an owner is listed under
        // an empty one. Positions in this list serve as item data in the equation list box, so a
        // box filled earlier has to be refilled after a new listing.
        m_equations.push_back({section ? section->GetName() : CString(), entry->GetName()});
    }
}

// Looks for the chosen equation's text in three places: an edit made in this session, then the fit
// item the session was started from, then the library. The first that has it wins, so an edit
// hides the stored text. On FALSE the caller's text is left as it was.
BOOL ORegressionSession::GetEquationText(std::string& text) {
    if (!m_pLibraryDoc || m_strEquation.IsEmpty())
        return FALSE;
    if (m_edit.section == m_strSection && m_edit.name == m_strEquation && !m_edit.text.empty()) {
        text = m_edit.text;
        return TRUE;
    }
    if (m_pFitItem && m_pFitItem->GetName() == m_strEquation) {
        text = m_pFitItem->GetFitText();
        return TRUE;
    }
    ONotebookItem* loaded = nullptr;
    ONotebookEntry* entry = m_pLibraryDoc->FindEntry(m_strEquation);
    if (!entry || entry->GetKind() != kEntryRegression || !m_pLibraryDoc->OpenEntry(entry, &loaded, FALSE))
        return FALSE;
    // An entry of the right kind may still load as another class, so the item is checked before
    // its text is read.
    auto* item = dynamic_cast<OFitDocItem*>(loaded);
    if (!item)
        return FALSE;
    text = item->GetFitText();
    return TRUE;
}

void ORegressionSession::SetEquation(const CString& section, const CString& equation) {
    // Choosing the same equation again keeps its variables and results, so walking back through
    // the pages and confirming the choice loses nothing here.
    if (m_strSection == section && m_strEquation == equation)
        return;
    m_strSection = section;
    m_strEquation = equation;
    // Another equation has its own variables and no results yet.
    m_equationText.clear();
    // Without variables the column step cannot be left; ReadVariables fills them again when that
    // step is entered.
    m_variables.clear();
    m_outcome = WizardFitOutcome();
}

// Answers 1 when columns are picked as a first and a last, 2 when they are picked as four, and
// leaves the rest to OColumnPicker. The stored format is an index and has to be turned into its
// code first.
int ORegressionSession::GetSelectionMode() {
    const int code = FitDataFormatCode(m_nDataFormat);
    if (Holds(kFirstLastFormats, code))
        return 1;
    if (Holds(kFourColumnFormats, code))
        return 2;
    return OColumnPicker::GetSelectionMode();
}

void ORegressionSession::GetCaption(CString& caption) {
    caption.LoadString(IDS_REGRESSION_CAPTION);
}

UINT ORegressionSession::GetPreviousStep() {
    const StepRow* row = FindStep(GetStep());
    return row ? row->previous : kColumnStep;
}

// Answers 0 when the current page is not complete enough to go on. For example, the column step
// needs variables as well as enough picks, so an equation whose text has a fault, and thus no
// variables, holds the user there.
UINT ORegressionSession::GetNextStep() {
    switch (GetStep()) {
    case kFitLibraryStep:
        return m_pLibraryDoc ? kFitEquationChoiceStep : 0;
    case kFitEquationChoiceStep:
    case kFitEquationStep:
        return m_strEquation.IsEmpty() ? 0 : kColumnStep;
    case kColumnStep:
        return !m_variables.empty() && static_cast<int>(m_columns.size()) >= GetMinPickCount() ? kFitRunStep
                                                                                               : 0;
    case kFitRunStep:
        return m_outcome.usable ? kFitResultsStep : 0;
    case kFitResultsStep:
        return m_outcome.usable ? kFitGraphStep : 0;
    default:
        return 0;
    }
}

// The base class moves to the new step first, and the work follows only when the step really
// changed. It is done in both directions: going Back from the results to the fit runs the fit
// afresh, just as coming from the columns does.
UINT ORegressionSession::Advance(int direction) {
    const UINT from = GetStep();
    const UINT step = OColumnPicker::Advance(direction);
    if (step == kColumnStep && from != kColumnStep)
        ReadVariables();
    if (step == kFitRunStep && from != kFitRunStep)
        RunFit(PickedWorksheet());
    return step;
}

int ORegressionSession::GetPageKind(UINT step) {
    const StepRow* row = FindStep(step);
    return row ? row->pageKind : kPickPage;
}

int ORegressionSession::OnCancel() {
    // The worksheet window is fetched from the engine before the picked view is dropped. Without
    // that view CanFinish answers 0.
    if (auto worksheet = curvefit::Entry<curvefit::Ordinal::Worksheet>())
        m_hWorksheet = worksheet(m_nFitHandle);
    m_pPickedView = nullptr;
    return 1;
}

int ORegressionSession::CanFinish() {
    // The results go into the worksheet of the view the columns are picked from.
    if (!m_pPickedView)
        return 0;
    const UINT step = GetStep();
    const bool afterFit = step == kFitRunStep || step == kFitResultsStep || step == kFitGraphStep;
    return afterFit && m_outcome.usable ? 1 : 0;
}

BOOL ORegressionSession::WantsOption(int group, std::size_t check) {
    const BOOL shown = group == kFitResultsGroup ? m_bResultColumnsChosen : m_bGraphPageShown;
    // Until its page has been shown, a group answers with the built-in defaults, not with what the
    // profile remembers. Finishing straight from the fit page thus turns on the first four results
    // options, leaves the fifth off and turns on neither graph option.
    if (!shown) {
        const GroupKeys* keys = KeysOf(group);
        return keys && check < keys->checkDefaults.size() && keys->checkDefaults[check] != 0;
    }
    const FitResultGroup& record = GetResultGroup(group);
    return check < record.checks.size() && record.checks[check] != 0;
}

int ORegressionSession::OnFinish() {
    // Called for its effect: the record of the results group is loaded, and made current, before
    // the columns are checked for data.
    GetResultGroup(kFitResultsGroup);
    // Data in the columns the results go to is overwritten only when the user agrees.
    const std::vector<CString> overwritten = ColumnsToOverwrite();
    if (!overwritten.empty()) {
        CString columns;
        for (const CString& column : overwritten) {
            if (!columns.IsEmpty())
                columns += "\n";
            columns += column;
        }
        CString text;
        text.Format(CString::Loaded(IDS_FIT_OVERWRITE), columns.GetString());
        // Refusing ends here with 0, before choices are saved or anything is written, so the
        // wizard's state is untouched and other columns can be chosen.
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    SaveChoices();
    // The cast gives null when the picked view is not a data view; the finish accepts that and
    // then saves nothing into a worksheet. The object lives just for the call below, which drives
    // it.
    ORegressionFinish finish(*this, dynamic_cast<ODataView*>(m_pPickedView));
    FinishRegression(finish);
    return 1;
}

// Further iterations make sense only for a fit that ended without converging; after any other
// ending IterateMore hands back the outcome it already has.
BOOL ORegressionSession::CanIterateMore() const {
    return m_outcome.state == static_cast<int>(curvefit::FitState::NotConverged) ||
           m_outcome.state == static_cast<int>(curvefit::FitState::Stopped);
}

const WizardFitOutcome& ORegressionSession::IterateMore() {
    if (CanIterateMore())
        m_outcome = RunWizardFit(m_nFitHandle, TRUE);
    return m_outcome;
}

// Finds the stored state behind one of the two check boxes of the results or graph page: option 1
// is the first box, any other number the second. FillOption and ApplyOption share it, so showing
// and storing cannot disagree about the place. It is null on other pages.
UINT* ORegressionSession::OptionCheck(int option) {
    const UINT step = GetStep();
    if (step != kFitResultsStep && step != kFitGraphStep)
        return nullptr;
    const bool graph = step == kFitGraphStep;
    FitResultGroup& group = GetResultGroup(graph ? kFitGraphGroup : kFitResultsGroup);
    const std::size_t index = graph ? (option == 1 ? kFitAddToGraphCheck : kFitNewGraphCheck)
                                    : (option == 1 ? kFitReportCheck : kFitAddEquationCheck);
    return index < group.checks.size() ? &group.checks[index] : nullptr;
}

void ORegressionSession::FillOption(CWnd* check, int option) {
    if (UINT* state = check ? OptionCheck(option) : nullptr)
        check->SendMessage(BM_SETCHECK, *state ? 1 : 0);
}

void ORegressionSession::ApplyOption(CWnd* check, int option) {
    if (UINT* state = check ? OptionCheck(option) : nullptr)
        *state = check->SendMessage(BM_GETCHECK) != 0 ? 1 : 0;
}

BOOL ORegressionSession::HasDataGraph() const {
    return FindFitDataGraph(dynamic_cast<ODataView*>(m_pPickedView), m_nGraphChoice).graph != 0;
}

HWND ORegressionSession::PickedWorksheet() const {
    auto* view = dynamic_cast<OItemView*>(m_pPickedView);
    return view ? view->GetItemWindow() : nullptr;
}

// Hands the chosen equation's text to the engine and asks it back for the variables. All earlier
// findings are cleared first, so a return halfway leaves no variables behind, and GetNextStep then
// keeps the user on the column step.
void ORegressionSession::ReadVariables() {
    m_variables.clear();
    m_equationText.clear();
    m_textFault.clear();
    m_nIndependentCount = 0;
    if (!GetEquationText(m_equationText))
        return;
    auto setText = curvefit::Entry<curvefit::Ordinal::SetFitText>();
    if (!setText || setText(m_nFitHandle, m_equationText.c_str()) != curvefit::kDone)
        return;
    // A text that cannot be read has no variables to pick: its fault is told instead.
    if (auto fault = curvefit::Entry<curvefit::Ordinal::TextFault>();
        fault && fault(m_nFitHandle, &m_textFault)) {
        m_columns.clear();
        return;
    }
    bool independent = true;
    // Independent variables are read first and dependent ones after them, and m_nIndependentCount
    // marks the border. One independent x and one dependent y give the list x, y with a count of
    // 1.
    for (const auto& [countOf, nameOf] : {std::pair{curvefit::Entry<curvefit::Ordinal::IndependentCount>(),
                                                    curvefit::Entry<curvefit::Ordinal::IndependentName>()},
                                          std::pair{curvefit::Entry<curvefit::Ordinal::DependentCount>(),
                                                    curvefit::Entry<curvefit::Ordinal::DependentName>()}}) {
        const int count = countOf ? countOf(m_nFitHandle) : 0;
        for (int i = 0; nameOf && i < count; ++i) {
            char name[256] = {};
            nameOf(m_nFitHandle, i, name, sizeof name);
            m_variables.emplace_back(name);
        }
        if (independent)
            m_nIndependentCount = count;
        independent = false;
    }
    // A format remembered from another equation may not take these variables: the first that
    // does (XY Pair for one independent variable, XYZ for two, else X many Independent).
    if (!FormatSuits(m_nDataFormat)) {
        for (int index = 0; index < FitDataFormatCount(); ++index) {
            if (FormatSuits(index)) {
                m_nDataFormat = index;
                break;
            }
        }
    }
    // Columns picked earlier are kept as far as the format still has a use for them; the surplus
    // at the end is dropped.
    if (static_cast<int>(m_columns.size()) > GetPickCount())
        m_columns.resize(static_cast<std::size_t>(GetPickCount()));
}

const WizardFitOutcome& ORegressionSession::RunFit(HWND worksheet) {
    // The old outcome goes first, so a fit that cannot be prepared does not leave earlier results
    // on show.
    m_outcome = WizardFitOutcome();
    if (m_equationText.empty())
        ReadVariables();
    std::string message;
    // The engine needs the format's code, not the index kept here. If the preparation fails, its
    // message becomes the outcome's message and the fit is not run.
    if (!PrepareWizardFit(m_nFitHandle, m_equationText, FitDataFormatCode(m_nDataFormat), m_columns,
                          &message)) {
        m_outcome.message = message;
        return m_outcome;
    }
    if (worksheet) {
        if (auto setWorksheet = curvefit::Entry<curvefit::Ordinal::SetWorksheet>())
            setWorksheet(m_nFitHandle, worksheet);
    }
    m_outcome = RunWizardFit(m_nFitHandle, FALSE);
    return m_outcome;
}

void ORegressionSession::GetChoiceTexts(CString& first, CString& second, CString& third, int /*choice*/) {
    first.Empty();
    second.Empty();
    third.Empty();
    if (GetStep() == kColumnStep)
        third.LoadString(IDS_FIT_DATA_FORMAT_LABEL);
    else if (GetStep() == kFitResultsStep)
        second.LoadString(IDS_FIT_RESULT_COLUMNS_LABEL);
    else if (GetStep() == kFitGraphStep)
        second.LoadString(IDS_FIT_CURVE_COLUMNS_LABEL);
}

// Entries count from 1: FillChoiceList passes the column's index plus one.
void ORegressionSession::GetPickEntryText(CString& text, int entry) {
    text = PickLabel(entry);
}

void ORegressionSession::GetStepInstruction(CString& instruction, LPARAM /*value*/) {
    instruction.Empty();
    switch (GetStep()) {
    case kFitLibraryStep:
        instruction = "Choose the notebook that holds the equations.";
        break;
    case kFitEquationChoiceStep:
    case kFitEquationStep:
        instruction = "Choose the equation to fit.";
        break;
    case kColumnStep:
        if (m_textFault.empty())
            instruction.LoadString(IDS_FIT_COLUMNS_TEXT);
        else
            instruction.Format(CString::Loaded(IDS_FIT_TEXT_FAULT), m_textFault.c_str());
        break;
    case kFitRunStep:
        instruction = FitStatusText();
        break;
    case kFitResultsStep:
        instruction.LoadString(IDS_FIT_RESULTS_TEXT);
        break;
    case kFitGraphStep:
        instruction.LoadString(IDS_FIT_GRAPH_TEXT);
        break;
    default:
        break;
    }
}

void ORegressionSession::GetStepHeading(CString& heading, LPARAM /*value*/) {
    heading.Empty();
    switch (GetStep()) {
    case kFitLibraryStep:
        heading = "Fit library";
        break;
    case kFitEquationChoiceStep:
    case kFitEquationStep:
        heading = "Equation";
        break;
    case kColumnStep:
        heading.LoadString(IDS_FIT_COLUMNS_HEADING);
        break;
    case kFitRunStep:
        heading.LoadString(IDS_FIT_RUN_HEADING);
        break;
    case kFitResultsStep:
        heading.LoadString(IDS_FIT_RESULTS_HEADING);
        break;
    case kFitGraphStep:
        heading.LoadString(IDS_FIT_GRAPH_HEADING);
        break;
    default:
        break;
    }
}

// One combo control serves several pages, so the current step decides what it lists. The result
// picks start with "(none)", and the column step leaves the filling to the wizard dialog.
void ORegressionSession::FillTypeCombo(CWnd* combo) {
    if (!combo)
        return;
    if (GetStep() == kColumnStep) {
        if (OWizardDialog* wizard = GetWizard())
            wizard->FillColumnCombo();
        return;
    }
    if (GetStep() == kFitResultsStep) {
        FillColumnChoices(combo, IDS_FIT_NO_COLUMN, GetResultGroup(kFitResultsGroup).columns[0]);
        return;
    }
    if (GetStep() == kFitGraphStep) {
        FillCurveColumnCombo(combo);
        return;
    }
    if (GetStep() == kFitLibraryStep)
        FillLibraryList(combo);
    if (GetStep() == kFitEquationChoiceStep)
        FillSectionCombo(combo);
}

void ORegressionSession::ApplyTypeCombo(CWnd* combo) {
    if (combo && GetStep() == kFitLibraryStep)
        ApplyLibraryChoice(combo);
    if (combo && GetStep() == kFitEquationChoiceStep) {
        const auto index = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
        // Without a selection the length is -1 and the section shown stays as it was. The extra
        // character in the buffer takes the terminating null that CB_GETLBTEXT writes.
        const auto length = index >= 0 ? combo->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)) : -1;
        if (length >= 0) {
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(text.data()));
            // Only the section on show changes; the chosen equation stays until one is picked from
            // the list.
            m_strShownSection = text.c_str();
        }
    }
}

void ORegressionSession::FillSectionCombo(CWnd* combo) {
    combo->SendMessage(CB_RESETCONTENT);
    std::vector<CString> sections;
    for (const FitLibraryEquation& equation : m_equations) {
        // Sections are listed once, in the order in which their first equations stand in the
        // notebook.
        if (std::find(sections.begin(), sections.end(), equation.section) == sections.end())
            sections.push_back(equation.section);
    }
    // The chosen equation's section, else the section shown last while the library holds it,
    // else the first.
    const auto holds = [&](const CString& section) {
        return !section.IsEmpty() && std::find(sections.begin(), sections.end(), section) != sections.end();
    };
    if (holds(m_strSection))
        m_strShownSection = m_strSection;
    else if (!holds(m_strShownSection))
        m_strShownSection = sections.empty() ? CString() : sections.front();
    for (const CString& section : sections) {
        // The selection uses the index the combo returns, since a sorting combo may put the text
        // elsewhere than at the end.
        const auto index = combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(section.GetString()));
        if (index >= 0 && section == m_strShownSection)
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    }
}

void ORegressionSession::FillChoiceList(CWnd* list) {
    if (!list)
        return;
    switch (GetStep()) {
    case kFitLibraryStep:
        break;
    case kFitEquationChoiceStep:
    case kFitEquationStep:
        // The equation step lists every equation as "section: name"; the choice step the
        // equations of the section shown in its combo, by name.
        list->SendMessage(LB_RESETCONTENT);
        for (std::size_t i = 0; i < m_equations.size(); ++i) {
            const FitLibraryEquation& equation = m_equations[i];
            CString text = equation.name;
            if (GetStep() == kFitEquationChoiceStep) {
                if (equation.section != m_strShownSection)
                    continue;
            } else
                text.Format("%s: %s", equation.section.GetString(), equation.name.GetString());
            const auto index = list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
            if (index < 0)
                continue;
            // The item data carries the index into m_equations, because the position in the list
            // differs from it once other sections are left out. ApplyChoiceList reads it back.
            list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(i));
            if (equation.section == m_strSection && equation.name == m_strEquation)
                list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
        }
        break;
    case kColumnStep:
        list->SendMessage(LB_RESETCONTENT);
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            CString text;
            GetPickEntryText(text, static_cast<int>(i) + 1);
            CString title;
            if (OWizardDialog* wizard = GetWizard())
                wizard->GetColumnTitle(title, m_columns[i]);
            text += title;
            const auto index = list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
            if (index >= 0)
                list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), m_columns[i]);
        }
        break;
    case kFitRunStep:
        FillFitResults(list);
        break;
    default:
        break;
    }
}

void ORegressionSession::ApplyChoiceList(CWnd* list) {
    if (!list)
        return;
    switch (GetStep()) {
    case kFitEquationChoiceStep:
    case kFitEquationStep: {
        const auto index = static_cast<int>(list->SendMessage(LB_GETCURSEL));
        // With nothing selected, the size of the list stands for "none" and fails the test below.
        // An error value of -1 becomes a huge unsigned number and fails it too.
        const auto listed =
            index >= 0
                ? static_cast<std::size_t>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)))
                : m_equations.size();
        if (listed < m_equations.size()) {
            const FitLibraryEquation& equation = m_equations[listed];
            SetEquation(equation.section, equation.name);
        }
        break;
    }
    case kColumnStep: {
        m_columns.clear();
        const auto count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
        for (int index = 0; index < count; ++index) {
            const auto data =
                static_cast<DWORD_PTR>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
            // Places still waiting for a pick are skipped. The order of the rest is the order of
            // the picks, which decides the variable a column stands for.
            if (data != kWaitingPickEntry)
                m_columns.push_back(static_cast<int>(data));
        }
        break;
    }
    default:
        break;
    }
}

// Loads records up to n on demand: a first call with 2 creates groups 0, 1 and 2, so that a
// group's number remains its index. n must not be negative. The reference returned is good until a
// later call adds records, which may move them.
FitResultGroup& ORegressionSession::GetResultGroup(int n) {
    CWinApp* app = AfxGetApp();
    const CString section = LoadText(IDS_REGRESSION_SECTION);
    while (static_cast<int>(m_groups.size()) <= n) {
        const int group = static_cast<int>(m_groups.size());
        FitResultGroup record;
        if (const GroupKeys* keys = KeysOf(group)) {
            for (std::size_t i = 0; i < keys->checks.size() && keys->checks[i]; ++i) {
                const auto fallback = static_cast<int>(keys->checkDefaults[i]);
                record.checks.push_back(app ? app->GetProfileInt(section, keys->checks[i], fallback)
                                            : static_cast<UINT>(fallback));
            }
            for (const char* key : keys->columns) {
                if (!key)
                    break;
                record.columns.push_back(app ? app->GetProfileInt(section, key, -1) : kNoResultColumn);
                // The texts run parallel to the columns, one for each, and start empty.
                record.texts.emplace_back();
            }
        }
        m_groups.push_back(std::move(record));
    }
    // Asking for a group also makes it the current one, even if the caller just wants to read an
    // option.
    m_nCurrentGroup = n;
    return m_groups[static_cast<std::size_t>(n)];
}

void ORegressionSession::SaveChoices() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const CString section = LoadText(IDS_REGRESSION_SECTION);
    app->WriteProfileInt(section, LoadText(IDS_LAST_TYPES_INDEX), m_nDataFormat);
    // Only groups loaded in this session are written; the stored values of the others remain as
    // they were in the profile.
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        const GroupKeys* keys = KeysOf(static_cast<int>(group));
        if (!keys)
            continue;
        const FitResultGroup& record = m_groups[group];
        for (std::size_t i = 0; i < record.checks.size() && i < keys->checks.size(); ++i)
            app->WriteProfileInt(section, keys->checks[i], static_cast<int>(record.checks[i]));
        for (std::size_t i = 0; i < record.columns.size() && i < keys->columns.size(); ++i)
            app->WriteProfileInt(section, keys->columns[i], static_cast<int>(record.columns[i]));
    }
}
