#include "regression/nonlinear_regression.h"

#include "engines/curvefit/curvefit_api.h"
#include "notebook/item_view.h"
#include "notebook/picking_wizard.h"
#include "regression/regression_session.h"
#include "regression/regression_wizard_dialog.h"
#include "util/error_report.h"

namespace {

constexpr char kSource[] = "nonlinr";
constexpr LONG kInstanceLine = 17;

} // namespace

ONonlinearRegression::ONonlinearRegression(HINSTANCE hInstance, int engineArgument) {
    if (!hInstance) {
        ErrorReport report(kErrorInternal, kSource, kInstanceLine);
        return;
    }
    auto open = curvefit::Entry<curvefit::Ordinal::Open>();
    if (open && open(&m_nFitHandle, hInstance, engineArgument, 1) == curvefit::kDone)
        m_hInstance = hInstance;
    else
        m_nFitHandle = 0;
}

ONonlinearRegression::~ONonlinearRegression() {
    if (!m_nFitHandle)
        return;
    if (auto close = curvefit::Entry<curvefit::Ordinal::Close>())
        close(m_nFitHandle, 0);
}

BOOL ONonlinearRegression::RunRegressionWizard(OPickeeView* pView, OFitDocItem* pItem) {
    // A picker that runs already (any column picker or wizard) keeps the stage; the session
    // and its wizard dialog are made here only when none runs.
    if (!GetActivePicker() && !GetPickingWizard()) {
        auto* session = new ORegressionSession(m_nFitHandle, pItem);
        // The wizard picks from the worksheet behind the view; without one it owns the session.
        CView* pickee = pView ? pView->GetDataView() : nullptr;
        auto* wizard = new CRegressionWizardDialog(pickee, session);
        if (wizard->IsOpen()) {
            SetActivePicker(session, pickee);
            SetPickingWizard(wizard);
            // A graph page is the wizard's second view, whose graph the fit may go on.
            if (pView && pView->IsPageView())
                wizard->SetSecondView(pView);
        } else {
            delete wizard;
            if (pickee)
                delete session;
        }
    }
    return GetPickingWizard() != nullptr;
}
