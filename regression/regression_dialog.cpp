/*
 * Moves the text of one engine fit into edit panes and, after editing, back again. OnInitDialog
 * settles once whether the text shows as separate panes or as a single one, and that choice, kept
 * in m_bOneWindow, steers how the later methods find panes, lock them and pass on the units. OK
 * and Run both go through Finish, which insists on a name, sets the run flag and has Apply write
 * the panes into the fit before the dialog ends. Engine entries are looked up at each use; a
 * missing one leaves a text empty or a setting unwritten.
 */
#include "regression/regression_dialog.h"

#include "engines/curvefit/curvefit_api.h"
#include "util/window_caption.h"

#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CAddEquationDialog, CDialog)
IMPLEMENT_DYNAMIC(CRegressionDialog, CDialog)

BEGIN_MESSAGE_MAP(CRegressionDialog, CDialog)
    ON_BN_CLICKED(IDC_FIT_RUN, OnRun)
    ON_BN_CLICKED(IDC_FIT_ADD_AS, OnAddAs)
    ON_BN_CLICKED(IDC_FIT_DEGREES, OnDegrees)
    ON_BN_CLICKED(IDC_FIT_RADIANS, OnRadians)
    ON_BN_CLICKED(IDC_FIT_GRADS, OnGrads)
END_MESSAGE_MAP()

namespace {

constexpr UINT IDS_UNTITLED = 503; // "(untitled)"
// Profile section and key from which OnInitDialog chooses between the one pane and the separate
// ones.
constexpr char kSection[] = "Nonlinear Regression";
constexpr char kOneEditWindow[] = "OneEditWindow";

// The panes that take read-only requests, by request index.
constexpr int kReadOnlyPanes[] = {IDC_FIT_EQUATIONS, IDC_FIT_CONSTRAINTS, IDC_FIT_VARIABLES};

// The units radio buttons and the engine's codes.
struct UnitsButton {
    int id;
    int code;
};
// The click handlers pass the same codes as literals, so a changed code has to change in both
// places.
constexpr UnitsButton kUnits[] = {{IDC_FIT_DEGREES, 90}, {IDC_FIT_RADIANS, 314}, {IDC_FIT_GRADS, 100}};

using curvefit::Ordinal;

// The section texts, in the order the panes are filled.
template <Ordinal O>
std::string SectionText(WORD fit) {
    std::string text;
    if (auto entry = curvefit::Entry<O>())
        entry(fit, &text, 1);
    return text;
}

template <Ordinal O>
std::string OptionText(WORD fit) {
    std::string text;
    if (auto entry = curvefit::Entry<O>())
        entry(fit, &text);
    return text;
}

template <Ordinal O>
void SetText(WORD fit, const std::string& text) {
    if (auto entry = curvefit::Entry<O>())
        entry(fit, text.c_str());
}

void SetUnits(WORD fit, int code) {
    if (auto entry = curvefit::Entry<Ordinal::SetUnits>())
        entry(fit, code);
}

// Cuts at the first CR or LF, so a pane holding 25 and 50 on two lines gives "25"; text without a
// line break comes back whole, since the search then yields npos.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace

CAddEquationDialog::CAddEquationDialog(const CString& name, const CString& second, CWnd* pParent)
    : CDialog(IDD_ADD_EQUATION_AS, pParent), m_strName(name), m_strSecond(second) {}

BOOL CAddEquationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(IDC_EQUATION_NAME))
        edit->SetWindowText(m_strName);
    return TRUE;
}

void CAddEquationDialog::OnOK() {
    if (CWnd* edit = GetDlgItem(IDC_EQUATION_NAME)) {
        // Room for 255 characters and the terminator; a longer name is cut there.
        char buffer[256] = {};
        edit->GetWindowText(buffer, sizeof buffer);
        CString name = buffer;
        name.TrimLeft();
        name.TrimRight();
        // An equation needs a name: OK with none keeps the dialog up.
        if (name.IsEmpty()) {
            MessageBeep(MB_OK);
            return;
        }
        // Stored only on an accepted OK, so after a cancel the dialog still holds the name it was
        // given.
        m_strName = name;
    }
    CDialog::OnOK();
}

CRegressionDialog::CRegressionDialog(const CString& name, const CString& second, WORD fit, BOOL bRunEnabled,
                                     CWnd* pParent)
    : CDialog(IDD_REGRESSION, pParent), m_strName(name), m_strSecond(second), m_nFit(fit),
      m_bRunEnabled(bRunEnabled) {}

void CRegressionDialog::SetCaptionFromName() {
    // The placeholder goes only into the caption; m_strName stays empty, which is how Finish knows
    // to ask for a name.
    const CString caption = m_strName.IsEmpty() ? CString::Loaded(IDS_UNTITLED) : m_strName;
    ComposeWindowCaption(m_hWnd, caption, kCaptionNoFolder | kCaptionNoDrive);
}

void CRegressionDialog::SetPaneText(int id, const std::string& text) {
    if (CWnd* pane = GetDlgItem(id))
        pane->SetWindowText(text.c_str());
}

CString CRegressionDialog::PaneText(int id) const {
    CWnd* pane = GetDlgItem(id);
    if (!pane)
        return CString();
    // One more than the text length, for the terminator GetWindowText writes; an empty pane still
    // gets a buffer of one char.
    std::vector<char> buffer(static_cast<std::size_t>(pane->GetWindowTextLength()) + 1);
    pane->GetWindowText(buffer.data(), static_cast<int>(buffer.size()));
    return CString(buffer.data());
}

void CRegressionDialog::ShowPane(int id, int label) {
    if (CWnd* pane = GetDlgItem(id))
        pane->ShowWindow(SW_SHOW);
    if (CWnd* caption = label ? GetDlgItem(label) : nullptr)
        caption->ShowWindow(SW_SHOW);
}

BOOL CRegressionDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetCaptionFromName();
    // Cleared at each opening, so GetRunFlag cannot report the run of an earlier showing.
    m_bRun = FALSE;
    CWinApp* app = AfxGetApp();
    // Without a stored setting the default 0 gives the separate panes. The flag has to be set
    // before the ApplyReadOnly calls below, which pick their pane by it.
    m_bOneWindow = app && app->GetProfileInt(kSection, kOneEditWindow, 0) != 0;
    if (!m_bOneWindow) {
        SetPaneText(IDC_FIT_VARIABLES, SectionText<Ordinal::VariablesText>(m_nFit));
        ShowPane(IDC_FIT_VARIABLES, IDC_FIT_VARIABLES_LABEL);
        SetPaneText(IDC_FIT_PARAMETERS, SectionText<Ordinal::ParametersText>(m_nFit));
        ShowPane(IDC_FIT_PARAMETERS, IDC_FIT_PARAMETERS_LABEL);
        SetPaneText(IDC_FIT_EQUATIONS, SectionText<Ordinal::EquationsText>(m_nFit));
        ShowPane(IDC_FIT_EQUATIONS, IDC_FIT_EQUATIONS_LABEL);
        SetPaneText(IDC_FIT_CONSTRAINTS, SectionText<Ordinal::ConstraintsText>(m_nFit));
        ShowPane(IDC_FIT_CONSTRAINTS, IDC_FIT_CONSTRAINTS_LABEL);
        SetPaneText(IDC_FIT_ITERATIONS, OptionText<Ordinal::IterationsText>(m_nFit));
        // ShowPane takes one label per call, so this pane is shown twice: once for the heading of
        // the options, once for its own label.
        ShowPane(IDC_FIT_ITERATIONS, IDC_FIT_OPTIONS_LABEL);
        ShowPane(IDC_FIT_ITERATIONS, IDC_FIT_ITERATIONS_LABEL);
        SetPaneText(IDC_FIT_STEP_SIZE, OptionText<Ordinal::StepSizeText>(m_nFit));
        ShowPane(IDC_FIT_STEP_SIZE, IDC_FIT_STEP_SIZE_LABEL);
        SetPaneText(IDC_FIT_TOLERANCE, OptionText<Ordinal::ToleranceText>(m_nFit));
        ShowPane(IDC_FIT_TOLERANCE, IDC_FIT_TOLERANCE_LABEL);
    } else {
        std::string text;
        if (auto whole = curvefit::Entry<Ordinal::FitTextOf>())
            whole(m_nFit, &text);
        SetPaneText(IDC_FIT_TEXT, text);
        ShowPane(IDC_FIT_TEXT, IDC_FIT_TEXT_LABEL);
    }
    // Requests made before the window existed were only stored; here they reach the panes.
    for (int i = 0; i < 3; ++i)
        ApplyReadOnly(i);
    // Without the engine entry the code is 0, which matches no button, and all three end up
    // unchecked.
    const auto units = curvefit::Entry<Ordinal::Units>();
    const int code = units ? units(m_nFit) : 0;
    for (const UnitsButton& button : kUnits)
        if (CWnd* radio = GetDlgItem(button.id))
            radio->SendMessage(BM_SETCHECK, button.code == code ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* run = GetDlgItem(IDC_FIT_RUN))
        run->EnableWindow(m_bRunEnabled);
    if (CWnd* first = GetDlgItem(m_bOneWindow ? IDC_FIT_TEXT : IDC_FIT_VARIABLES))
        first->SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // default control.
    return FALSE;
}

void CRegressionDialog::ApplyReadOnly(int index) {
    // The single fit-text pane carries the strictest request of the three.
    const int id = m_bOneWindow ? IDC_FIT_TEXT : kReadOnlyPanes[index];
    CWnd* pane = GetDlgItem(id);
    if (!pane)
        return;
    // With requests {FALSE, TRUE, FALSE} the single pane becomes read-only as a whole, while of
    // the separate panes only the constraints are locked.
    const BOOL readOnly = m_bOneWindow ? (m_readOnly[0] || m_readOnly[1] || m_readOnly[2])
                                       : m_readOnly[static_cast<std::size_t>(index)];
    pane->SendMessage(EM_SETREADONLY, readOnly);
    pane->Invalidate();
}

int CRegressionDialog::SetPaneReadOnly(int index, BOOL bReadOnly) {
    if (!m_hWnd) {
        m_readOnly[static_cast<std::size_t>(index)] = bReadOnly;
        return 1;
    }
    // The refusal returns before m_readOnly changes, so the stored requests keep matching what the
    // pane shows.
    if (m_bOneWindow && !bReadOnly) {
        CWnd* pane = GetDlgItem(IDC_FIT_TEXT);
        if (pane && (GetWindowLong(pane->m_hWnd, GWL_STYLE) & ES_READONLY))
            return 0;
    }
    m_readOnly[static_cast<std::size_t>(index)] = bReadOnly;
    ApplyReadOnly(index);
    return 1;
}

// With separate panes a click on a units button reaches the engine at once and not at OK; with the
// single pane the click does nothing here and Apply reads the buttons instead.
void CRegressionDialog::OnDegrees() {
    if (!m_bOneWindow)
        SetUnits(m_nFit, 90);
}

void CRegressionDialog::OnRadians() {
    if (!m_bOneWindow)
        SetUnits(m_nFit, 314);
}

void CRegressionDialog::OnGrads() {
    if (!m_bOneWindow)
        SetUnits(m_nFit, 100);
}

void CRegressionDialog::Apply() {
    if (!m_bOneWindow) {
        SetText<Ordinal::SetVariablesText>(m_nFit, std::string(PaneText(IDC_FIT_VARIABLES)));
        SetText<Ordinal::SetParametersText>(m_nFit, std::string(PaneText(IDC_FIT_PARAMETERS)));
        SetText<Ordinal::SetEquationsText>(m_nFit, std::string(PaneText(IDC_FIT_EQUATIONS)));
        SetText<Ordinal::SetConstraintsText>(m_nFit, std::string(PaneText(IDC_FIT_CONSTRAINTS)));
        // Pairs each one-line pane with its setter; the SetText instances share one signature, so
        // a plain function pointer holds any of them.
        const struct {
            int id;
            void (*set)(WORD, const std::string&);
        } options[] = {{IDC_FIT_ITERATIONS, &SetText<Ordinal::SetIterations>},
                       {IDC_FIT_STEP_SIZE, &SetText<Ordinal::SetStepSize>},
                       {IDC_FIT_TOLERANCE, &SetText<Ordinal::SetTolerance>}};
        for (const auto& option : options) {
            const std::string line = FirstLine(std::string(PaneText(option.id)));
            // An empty first line is not written, so the engine keeps the value it had for that
            // option.
            if (!line.empty())
                option.set(m_nFit, line);
        }
        return;
    }
    SetText<Ordinal::SetFitText>(m_nFit, std::string(PaneText(IDC_FIT_TEXT)));
    // Degrees stand when no button is checked.
    int code = 90;
    for (const UnitsButton& button : kUnits)
        if (CWnd* radio = GetDlgItem(button.id); radio && radio->SendMessage(BM_GETCHECK) == BST_CHECKED)
            code = button.code;
    SetUnits(m_nFit, code);
}

void CRegressionDialog::Finish(BOOL bRun) {
    if (m_strName.IsEmpty()) {
        // Backing out of the name dialog returns before anything is written and leaves this dialog
        // open.
        CAddEquationDialog ask(m_strName, m_strSecond, this);
        if (ask.DoModal() != IDOK)
            return;
        m_strName = ask.m_strName;
        SetCaptionFromName();
    }
    m_bRun = bRun;
    Apply();
    EndDialog(IDOK);
}

void CRegressionDialog::OnOK() {
    Finish(FALSE);
}

void CRegressionDialog::OnRun() {
    Finish(TRUE);
}

void CRegressionDialog::OnAddAs() {
    // Unlike Finish, this asks even when there is a name, and the dialog stays open afterwards.
    CAddEquationDialog ask(m_strName, m_strSecond, this);
    if (ask.DoModal() != IDOK)
        return;
    m_strName = ask.m_strName;
    SetCaptionFromName();
    // The array is written directly because SetPaneReadOnly refuses to unlock a read-only single
    // pane. In that view the pane opens once the last TRUE is gone: from {TRUE, TRUE, FALSE} it is
    // still locked after the first pass and writable after the second.
    for (int i = 0; i < 3; ++i) {
        m_readOnly[static_cast<std::size_t>(i)] = FALSE;
        ApplyReadOnly(i);
    }
}
