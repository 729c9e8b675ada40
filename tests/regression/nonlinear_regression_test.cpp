// The application's regression object: the engine's fit opened on the first regression command
// and kept, the question asked when no data worksheet is behind the view (Cancel lets the
// object and its fit go, and the next command opens a new one), the wizard opened over a
// regression session, a wizard that runs already starting nothing, and the object released
// when the program ends.

#include "regression/nonlinear_regression.h"

#include "app/notebook_app.h"
#include "engines/curvefit/curvefit_api.h"
#include "graph/column_picker.h"
#include "notebook/item_view.h"
#include "notebook/picking_wizard.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

namespace {

const char kNoWorksheet[] =
    "There is no data worksheet associated with the current notebook view.\n\n"
    "You will be able to view curve fit results but not to save them.  Hit Cancel and "
    "select or create a data worksheet if you wish to save results.";

class RegressionEntry : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        app.m_hInstance = AfxGetInstanceHandle();
        ASSERT_NE(app.m_hInstance, nullptr);
    }
    void TearDown() override {
        delete app.GetRegression();
        app.SetRegression(nullptr);
        Session::TearDown();
    }
    // The wizard's window goes and the picking job ends, as the view's cancel does.
    static void CloseWizard() {
        if (CWnd* wizard = GetPickingWizard())
            wizard->DestroyWindow();
        EndPicking();
        testing::pump();
    }

    ONotebookApp app;
    ODataView worksheetView;
    OPickeeView pageView;
};

} // namespace

TEST_F(RegressionEntry, TheFitIsOpenedOnceAndKept) {
    // The wizard opens over the (empty) worksheet and says so.
    ui.expectMessageBox("There is no data in your worksheet.", IDOK);
    EXPECT_TRUE(app.RunNonlinearRegression(&worksheetView, nullptr));
    CWnd* wizard = GetPickingWizard();
    ASSERT_NE(wizard, nullptr);
    OColumnPicker* session = GetActivePicker();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetKind(), kRegressionPicker);
    ONonlinearRegression* regression = app.GetRegression();
    ASSERT_NE(regression, nullptr);
    ASSERT_TRUE(regression->IsOpen());
    const WORD fit = regression->GetFitHandle();
    EXPECT_NE(curvefit::FindFit(fit), nullptr);
    // A second command while the wizard runs starts nothing and keeps the fit.
    EXPECT_TRUE(app.RunNonlinearRegression(&worksheetView, nullptr));
    EXPECT_EQ(GetPickingWizard(), wizard);
    EXPECT_EQ(GetActivePicker(), session);
    EXPECT_EQ(app.GetRegression(), regression);
    EXPECT_EQ(regression->GetFitHandle(), fit);
    EXPECT_EQ(ui.questions().size(), 1u)
        << "a worksheet view asks nothing beyond the empty worksheet's notice";
    CloseWizard();

    // The program's end closes the fit.
    app.ExitInstance();
    EXPECT_EQ(app.GetRegression(), nullptr);
    EXPECT_EQ(curvefit::FindFit(fit), nullptr);
}

TEST_F(RegressionEntry, CancelWithoutAWorksheetLetsTheFitGo) {
    ui.expectMessageBox("There is no data in your worksheet.", IDOK);
    app.RunNonlinearRegression(&worksheetView, nullptr);
    CloseWizard();
    const WORD fit = app.GetRegression()->GetFitHandle();
    for (OPickeeView* view : {static_cast<OPickeeView*>(nullptr), &pageView}) {
        ui.expectMessageBox(kNoWorksheet, IDCANCEL);
        EXPECT_FALSE(app.RunNonlinearRegression(view, nullptr));
        EXPECT_EQ(app.GetRegression(), nullptr);
        EXPECT_EQ(curvefit::FindFit(fit), nullptr);
        // OK goes on with a newly opened fit, in a wizard that picks from no worksheet.
        ui.expectMessageBox(kNoWorksheet, IDOK);
        EXPECT_TRUE(app.RunNonlinearRegression(view, nullptr));
        ASSERT_NE(app.GetRegression(), nullptr);
        EXPECT_TRUE(app.GetRegression()->IsOpen());
        CloseWizard();
    }
}

TEST_F(RegressionEntry, AnEngineThatDoesNotOpenLeavesNoObject) {
    // A program module without an instance is a fault of the program, reported as such.
    ui.expectMessageBox("Internal error", IDOK);
    ONonlinearRegression orphan(nullptr, 0);
    EXPECT_FALSE(orphan.IsOpen());

    app.m_hInstance = nullptr;
    ui.expectMessageBox("Internal error", IDOK);
    EXPECT_FALSE(app.RunNonlinearRegression(&worksheetView, nullptr));
    EXPECT_EQ(app.GetRegression(), nullptr);
}
