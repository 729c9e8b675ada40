/*
 * Walks from the running application down to the text editor of a freshly made report, each lookup
 * resting on the pointer found just before it. The first one missing ends Start with a fatal
 * assertion and leaves the later members null. Leave uses the notebook and report that Start
 * stored, so it needs a Start that got that far.
 */
#include "report_scenario.h"
#include "notebook_parts.h"

#include "app/cvd_notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/testing/app_session.h"
#include "report/pad_doc_item.h"
#include "report/pad_frame.h"
#include "report/pad_item_view.h"

#include <gtest/gtest.h>

namespace testing {

void ReportScenario::Start(AppSession& app) {
    ASSERT_TRUE(app.started());
    main_ = app.mainWindow();
    notebook_ = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook_, nullptr);
    ASSERT_TRUE(notebook_->NewReport());
    report_ = ReportOf(notebook_);
    ASSERT_NE(report_, nullptr);
    view_ = report_->GetPadView();
    ASSERT_NE(view_, nullptr);
    frame_ = dynamic_cast<CMainFrame*>(view_->GetParentFrame());
    ASSERT_NE(frame_, nullptr);
    edit_ = view_->GetTextEdit();
    ASSERT_NE(edit_, nullptr);
}

OPadDocItem* ReportScenario::ReportOf(ONotebookDoc* notebook) {
    for (POSITION pos = notebook->GetStartPosition(); pos;)
        if (auto* item = dynamic_cast<OPadDocItem*>(notebook->GetNextItem(pos)))
            return item;
    return nullptr;
}

void ReportScenario::Leave() {
    // The report has a modified flag besides the notebook's, so both are cleared.
    notebook_->SetModifiedFlag(FALSE);
    report_->SetModified(FALSE);
}

} // namespace testing
