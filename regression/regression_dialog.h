#pragma once
// The Regression dialog: the text of one fit of the curve-fit engine, read and edited as its
// separate parts (variables, initial parameters, equations, constraints and the three options)
// or as one fit text, with the trigonometric units. It reads from and writes back into the fit
// the caller owns; "Run" closes it with a run request the caller carries out. The "Add As"
// dialog asks for the equation's name.

#include "platform/classlib/dialog.h"
#include "platform/classlib/string.h"

#include <array>

inline constexpr UINT IDD_REGRESSION = 501;
inline constexpr UINT IDD_ADD_EQUATION_AS = 502;

// The panes: four of several lines, three of one line, and the single fit-text pane.
inline constexpr int IDC_FIT_EQUATIONS = 2155;
inline constexpr int IDC_FIT_ITERATIONS = 2156;
inline constexpr int IDC_FIT_STEP_SIZE = 2157;
inline constexpr int IDC_FIT_CONSTRAINTS = 2158;
inline constexpr int IDC_FIT_TOLERANCE = 2159;
inline constexpr int IDC_FIT_VARIABLES = 2160;
inline constexpr int IDC_FIT_PARAMETERS = 2161;
inline constexpr int IDC_FIT_TEXT = 2176;
inline constexpr int IDC_FIT_DEGREES = 2162;
inline constexpr int IDC_FIT_RADIANS = 2163;
inline constexpr int IDC_FIT_GRADS = 2164;
inline constexpr int IDC_FIT_ADD_AS = 2166;
inline constexpr int IDC_FIT_RUN = 2167;
inline constexpr int IDC_EQUATION_NAME = 2168;
// The labels of the panes.
inline constexpr int IDC_FIT_EQUATIONS_LABEL = 2180;
inline constexpr int IDC_FIT_CONSTRAINTS_LABEL = 2181;
inline constexpr int IDC_FIT_VARIABLES_LABEL = 2182;
inline constexpr int IDC_FIT_PARAMETERS_LABEL = 2183;
inline constexpr int IDC_FIT_OPTIONS_LABEL = 2184;
inline constexpr int IDC_FIT_TEXT_LABEL = 2185;
inline constexpr int IDC_FIT_ITERATIONS_LABEL = 2186;
inline constexpr int IDC_FIT_STEP_SIZE_LABEL = 2187;
inline constexpr int IDC_FIT_TOLERANCE_LABEL = 2188;

class CAddEquationDialog : public CDialog {
    DECLARE_DYNAMIC(CAddEquationDialog)
public:
    CAddEquationDialog(const CString& name, const CString& second, CWnd* pParent = nullptr);

    CString m_strName;
    CString m_strSecond; // passed through for the caller

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CRegressionDialog : public CDialog {
    DECLARE_DYNAMIC(CRegressionDialog)
public:
    CRegressionDialog(const CString& name, const CString& second, WORD fit, BOOL bRunEnabled,
                      CWnd* pParent = nullptr);

    // 1 when the dialog ended with Run, 0 after OK.
    BOOL GetRunFlag() const { return m_bRun; }
    const CString& GetEquationName() const { return m_strName; }

    // Read-only requests of the equations, constraints and variables panes: kept until the
    // window exists. In the single-pane view a read-only pane is not made writable (0).
    int SetEquationsReadOnly(BOOL bReadOnly) { return SetPaneReadOnly(0, bReadOnly); }
    int SetConstraintsReadOnly(BOOL bReadOnly) { return SetPaneReadOnly(1, bReadOnly); }
    int SetVariablesReadOnly(BOOL bReadOnly) { return SetPaneReadOnly(2, bReadOnly); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnRun();
    void OnAddAs();
    void OnDegrees();
    void OnRadians();
    void OnGrads();

    DECLARE_MESSAGE_MAP()

private:
    int SetPaneReadOnly(int index, BOOL bReadOnly);
    void ApplyReadOnly(int index);
    void SetCaptionFromName();
    // OK and Run: a name first (asked for when there is none), then the panes written back.
    void Finish(BOOL bRun);
    void Apply();
    CString PaneText(int id) const;
    void SetPaneText(int id, const std::string& text);
    void ShowPane(int id, int label);

    CString m_strName;
    CString m_strSecond;
    WORD m_nFit = 0;
    BOOL m_bRun = FALSE;
    BOOL m_bRunEnabled = FALSE;
    BOOL m_bOneWindow = FALSE;
    std::array<BOOL, 3> m_readOnly{};
};
