// Transforms/User-Defined...: the transform evaluator's dialog over the grid window.

#include "worksheet/dw_item_view.h"

#include "app/notebook_app.h"
#include "util/error_report.h"
#include "worksheet/transform_runner.h"

#include "platform/classlib/globals.h"

#include <exception>

void ODWItemView::OnTransformsUserDefined() {
    ONotebookApp* app = GetNotebookApp();
    const HWND window = GetWorksheetWindow();
    if (!app || !window)
        return;
    // One runner serves every worksheet of the run; it is made only while the application
    // holds none, so that no runner is ever replaced and lost.
    if (!app->GetTransformRunner()) {
        try {
            app->SetTransformRunner(new OTransformRunner(AfxGetInstanceHandle(), window));
        } catch (const std::exception&) {
            ErrorReport report(kErrorMemory, "DWCITVW", 949);
            return;
        }
    }
    try {
        app->GetTransformRunner()->Run(window, window, kTransformHelpContext);
    } catch (const std::exception&) {
        ErrorReport report(kErrorMemory, "DWCITVW", 964);
    }
}
