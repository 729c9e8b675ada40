// The application's road from a regression command to a running Zizarudiva Vodiri.
#include "app/notebook_app.h"

#include "notebook/item_view.h"
#include "regression/nonlinear_regression.h"
#include "regression/regression_ids.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "util/error_report.h"

#include <new>

BOOL ONotebookApp::RunNonlinearRegression(OPickeeView* pView, OFitDocItem* pItem) {
    if (!m_pRegression) {
        ONonlinearRegression* made = nullptr;
        try {
            made = new ONonlinearRegression(m_hInstance, 0);
        } catch (const std::bad_alloc&) {
            ErrorReport report(kErrorMemory, "NBAPP", __LINE__);
        } catch (CMemoryException* e) {
            e->Delete();
            ErrorReport report(kErrorMemory, "NBAPP", __LINE__);
        }
        if (made && !made->IsOpen()) {
            delete made;
            made = nullptr;
        }
        m_pRegression = made;
    }
    if (!m_pRegression)
        return FALSE;
    // Without a data worksheet the fit can be seen but its results cannot be kept.
    if (!pView || !pView->GetDataView()) {
        if (AfxMessageBox(IDS_NO_DATA_WORKSHEET, MB_OKCANCEL) == IDCANCEL) {
            delete m_pRegression;
            m_pRegression = nullptr;
            return FALSE;
        }
    }
    return m_pRegression->RunRegressionWizard(pView, pItem);
}
