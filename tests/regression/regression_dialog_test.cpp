// The Regression dialog over a fit of the curve-fit engine: the parts of the fit text in their
// panes, edits written back on OK or Run and never on Cancel, the units, the single fit-text
// pane, read-only panes, and the name asked for when the equation has none.

#include "regression/regression_dialog.h"

#include "engines/curvefit/curvefit_api.h"

#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <string>

using curvefit::Ordinal;

namespace {

// Each test starts from this text, and the expected pane contents are its sections without their
// headings. Units = 90 is what checks the degrees button.
const char kText[] =
    "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n"
    "[Parameters]\r\na = 1\r\nb = 2\r\n"
    "[Equations]\r\nf = a*exp(-b*x)\r\nfit f to y\r\n"
    "[Constraints]\r\nb > 0\r\n"
    "[Options]\r\nIterations = 100\r\nStep Size = 100\r\nTolerance = 1e-10\r\nUnits = 90\r\n";

// The length leaves out the terminating null, so the buffer has one character more, and the count
// of characters copied then trims it off. For "100" the length is 3, the buffer 4 and the result 3
// again.
std::string Text(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool Checked(HWND dialog, int id) {
    return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Reads the control's own style bit; IsWindowVisible would also depend on whether the parent
// windows are shown.
bool Visible(HWND dialog, int id) {
    return (GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool ReadOnly(HWND dialog, int id) {
    return (GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & ES_READONLY) != 0;
}

// Gives each test a fit of its own, loaded with kText, and reads results back from the engine, not
// from the dialog, so a test sees what was really written.
class RegressionDialog : public testing::Session {
protected:
    // A fatal failure here skips the test's body, but TearDown still runs.
    void SetUp() override {
        Session::SetUp();
        ASSERT_EQ(curvefit::Entry<Ordinal::Open>()(&fit, nullptr, 0, 1), curvefit::kDone);
        ASSERT_EQ(curvefit::Entry<Ordinal::SetFitText>()(fit, kText), curvefit::kDone);
    }
    // The null entry name removes the whole profile section, so the OneEditWindow setting of one
    // test does not change which panes the next one sees.
    void TearDown() override {
        curvefit::Entry<Ordinal::Close>()(fit, 0);
        AfxGetApp()->WriteProfileString("Nonlinear Regression", nullptr, nullptr);
        Session::TearDown();
    }
    std::string FitText() const {
        std::string text;
        curvefit::Entry<Ordinal::FitTextOf>()(fit, &text);
        return text;
    }
    WORD fit = 0;
    CWinApp app{"Corvida"};
};

// The ordinal picks the engine entry at compile time, so O must name one that takes a handle, a
// string to fill and a third argument. FitTextOf takes only the first two and has its own helper.
template <Ordinal O>
std::string SectionOf(WORD fit) {
    std::string text;
    curvefit::Entry<O>()(fit, &text, 1);
    return text;
}

} // namespace

// The handler is registered before DoModal and runs while the dialog is open: it first checks the
// panes as loaded, then edits them and presses OK. What the engine holds is checked after DoModal
// returns.
TEST_F(RegressionDialog, PanesShowThePartsAndOkWritesThemBack) {
    ui.expectDialog(IDD_REGRESSION, [](HWND dialog) {
        char caption[64] = {};
        GetWindowText(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Regression - Exponential Decay");
        EXPECT_EQ(Text(dialog, IDC_FIT_VARIABLES), "x = col(1)\r\ny = col(2)\r\n");
        EXPECT_EQ(Text(dialog, IDC_FIT_PARAMETERS), "a = 1\r\nb = 2\r\n");
        EXPECT_EQ(Text(dialog, IDC_FIT_EQUATIONS), "f = a*exp(-b*x)\r\nfit f to y\r\n");
        EXPECT_EQ(Text(dialog, IDC_FIT_CONSTRAINTS), "b > 0\r\n");
        EXPECT_EQ(Text(dialog, IDC_FIT_ITERATIONS), "100");
        EXPECT_EQ(Text(dialog, IDC_FIT_STEP_SIZE), "100");
        EXPECT_EQ(Text(dialog, IDC_FIT_TOLERANCE), "1e-10");
        EXPECT_TRUE(Visible(dialog, IDC_FIT_EQUATIONS));
        EXPECT_FALSE(Visible(dialog, IDC_FIT_TEXT)) << "without OneEditWindow the parts are shown";
        EXPECT_TRUE(Checked(dialog, IDC_FIT_DEGREES));
        EXPECT_FALSE(Checked(dialog, IDC_FIT_RADIANS));
        EXPECT_TRUE(ReadOnly(dialog, IDC_FIT_EQUATIONS));
        EXPECT_FALSE(ReadOnly(dialog, IDC_FIT_PARAMETERS));
        // Run is disabled because the dialog is constructed with FALSE as its last argument; the
        // tests that pass TRUE can use it.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIT_RUN)));
        SetWindowText(GetDlgItem(dialog, IDC_FIT_PARAMETERS), "a = 5\r\nb = 0.5\r\n");
        // The second line is there to be dropped: only "250" may reach the engine.
        SetWindowText(GetDlgItem(dialog, IDC_FIT_ITERATIONS), "250\r\nignored");
        SetWindowText(GetDlgItem(dialog, IDC_FIT_TOLERANCE), "");
        SendMessage(GetDlgItem(dialog, IDC_FIT_RADIANS), BM_CLICK, 0, 0);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    CRegressionDialog dialog("Exponential Decay", "", fit, FALSE);
    // Called before DoModal, so there is no pane to change yet; the handler sees the effect when
    // it finds the equations pane read-only and the parameters pane still editable.
    EXPECT_EQ(dialog.SetEquationsReadOnly(TRUE), 1) << "kept until the window exists";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.GetRunFlag());
    EXPECT_EQ(SectionOf<Ordinal::ParametersText>(fit), "a = 5\r\nb = 0.5\r\n");
    EXPECT_EQ(SectionOf<Ordinal::EquationsText>(fit), "f = a*exp(-b*x)\r\nfit f to y\r\n");
    std::string iterations;
    curvefit::Entry<Ordinal::IterationsText>()(fit, &iterations);
    EXPECT_EQ(iterations, "250") << "one line of the option pane";
    std::string tolerance;
    curvefit::Entry<Ordinal::ToleranceText>()(fit, &tolerance);
    EXPECT_EQ(tolerance, "1e-10") << "an empty option pane leaves the option alone";
    // The click on radians has replaced the 90 of kText by 314.
    EXPECT_EQ(curvefit::Entry<Ordinal::Units>()(fit), 314);
}

// The edit is made in a pane that is not read-only, so only the cancel can keep it out. Comparing
// the whole text also shows that no other section or option was touched.
TEST_F(RegressionDialog, CancelWritesNothing) {
    ui.expectDialog(IDD_REGRESSION, [](HWND dialog) {
        SetWindowText(GetDlgItem(dialog, IDC_FIT_EQUATIONS), "f = 0\r\n");
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    CRegressionDialog dialog("Line", "", fit, TRUE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(FitText(), kText);
}

TEST_F(RegressionDialog, TheSingleFitTextPane) {
    // Must be set before the dialog is shown, as it decides whether the single pane or the
    // separate parts are visible.
    AfxGetApp()->WriteProfileInt("Nonlinear Regression", "OneEditWindow", 1);
    const std::string edited = std::string(kText) + "; checked\r\n";
    ui.expectDialog(IDD_REGRESSION, [&edited](HWND dialog) {
        EXPECT_TRUE(Visible(dialog, IDC_FIT_TEXT));
        EXPECT_FALSE(Visible(dialog, IDC_FIT_EQUATIONS));
        EXPECT_EQ(Text(dialog, IDC_FIT_TEXT), kText);
        EXPECT_TRUE(ReadOnly(dialog, IDC_FIT_TEXT));
        // None checked: OK writes degrees.
        for (int id : {IDC_FIT_DEGREES, IDC_FIT_RADIANS, IDC_FIT_GRADS})
            SendDlgItemMessage(dialog, id, BM_SETCHECK, BST_UNCHECKED, 0);
        // The read-only style stops typing by the user, not SetWindowText, so the pane can still
        // be changed here, and the changed text is expected in the engine afterwards.
        SetWindowText(GetDlgItem(dialog, IDC_FIT_TEXT), edited.c_str());
        // Run ends the dialog with IDOK just as OK does; the run flag is what tells a caller the
        // two apart.
        SendMessage(GetDlgItem(dialog, IDC_FIT_RUN), BM_CLICK, 0, 0);
    });
    CRegressionDialog dialog("Line", "", fit, TRUE);
    // Only the variables are made read-only, yet the handler finds the whole fit-text pane
    // read-only, since that one pane holds the variables along with everything else.
    dialog.SetVariablesReadOnly(TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.GetRunFlag());
    std::string text;
    curvefit::Entry<Ordinal::FitTextOf>()(fit, &text);
    EXPECT_NE(text.find("; checked"), std::string::npos);
    EXPECT_EQ(curvefit::Entry<Ordinal::Units>()(fit), 90);
}

// The empty name passed to the constructor makes OK ask for one first. The name dialogs are
// expected from inside the outer handler, each just before the OK that opens it.
TEST_F(RegressionDialog, AnEquationWithoutANameAsksForOne) {
    ui.expectDialog(IDD_REGRESSION, [this](HWND dialog) {
        // Cancelled: the dialog stays and nothing is written.
        ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) { SendMessage(ask, WM_COMMAND, IDCANCEL, 0); });
        SetWindowText(GetDlgItem(dialog, IDC_FIT_CONSTRAINTS), "b > 1\r\n");
        // SendMessage returns only after the name dialog has come and gone, so the next lines see
        // the state the cancel left behind.
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(SectionOf<Ordinal::ConstraintsText>(fit), "b > 0\r\n");
        // A name given: the dialog ends and writes its panes.
        ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) {
            SetWindowText(GetDlgItem(ask, IDC_EQUATION_NAME), "  My decay ");
            SendMessage(ask, WM_COMMAND, IDOK, 0);
        });
        // The constraint typed before the cancelled attempt is still in its pane, and this second
        // OK writes it without another edit.
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    CRegressionDialog dialog("", "", fit, TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The blanks around the typed name are trimmed, while the one inside it stays.
    EXPECT_EQ(std::string(dialog.GetEquationName()), "My decay");
    EXPECT_EQ(SectionOf<Ordinal::ConstraintsText>(fit), "b > 1\r\n");
}
