// The regression session's library read through the application, which holds it for the
// regression without a window.
#include "regression/regression_session.h"

#include "notebook/notebook_doc.h"

#include "app/notebook_app.h"

namespace {

// The held library goes with the session unless the user has opened it in a window; then it
// stays as one of the user's notebooks.
void ReleaseHeldLibrary(ONotebookDoc* pDoc) {
    if (pDoc->GetBrowserView()) {
        pDoc->SetSuppressFlag(FALSE);
        return;
    }
    pDoc->OnCloseDocument();
}

// A notebook the user has open already is only borrowed.
void LeaveUsersNotebook(ONotebookDoc*) {}

} // namespace

std::unique_ptr<ONotebookDoc, void (*)(ONotebookDoc*)>
ORegressionSession::OpenHeldLibrary(const CString& path) {
    ONotebookApp* app = GetNotebookApp();
    if (!app || !app->OpenRegressionLibrary(path, FALSE))
        return {nullptr, ReleaseHeldLibrary};
    auto* library = dynamic_cast<ONotebookDoc*>(app->GetRegressionLibrary());
    if (library && library->GetBrowserView())
        return {library, LeaveUsersNotebook};
    return {library, ReleaseHeldLibrary};
}
