#pragma once
// What the wizard tests over a regression session share: the fit engine open in a test
// session, the profile naming the test's fit library with no recent libraries and no kept
// choices, and a wizard the test leaves open destroyed before the engine closes.

#include "engines/curvefit/curvefit_api.h"
#include "notebook/picking_wizard.h"
#include "regression/regression_session.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <string>

namespace regression_testing {

constexpr const char* kProfile = "CVD32.INI";

class WizardTestSession : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        const std::string library = Library();
        ASSERT_FALSE(library.empty());
        ForgetChoices();
        WritePrivateProfileString("Application", "FitTemplateFile", library.c_str(), kProfile);
        ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::Open>()(&fit, AfxGetInstanceHandle(), 0, 1),
                  curvefit::kDone);
    }
    void TearDown() override {
        if (GetPickingWizard())
            GetPickingWizard()->DestroyWindow();
        testing::pump();
        curvefit::Entry<curvefit::Ordinal::Close>()(fit, 0);
        ForgetChoices();
        WritePrivateProfileString("Application", "FitTemplateFile", nullptr, kProfile);
        Session::TearDown();
    }
    // The fit library the profile names: by default a file that is not there.
    virtual std::string Library() { return "/nonexistent/STANDARD.OFL"; }

    CWinApp app;
    WORD fit = 0;
    ORegressionSession* session = nullptr;

private:
    static void ForgetChoices() {
        WritePrivateProfileString("Recent Fit Library List", nullptr, nullptr, kProfile);
        WritePrivateProfileString("Nonlinear Regression", nullptr, nullptr, kProfile);
    }
};

} // namespace regression_testing
