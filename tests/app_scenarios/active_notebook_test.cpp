// The active notebook in the running program: a new notebook takes over from an untouched one,
// which closes, while a changed one stays open with its item windows hidden until it is
// active again; a notebook that refuses to step back keeps its place.
#include "app_started.h"
#include "notebook/notebook_doc.h"

#include "app/notebook_app.h"
#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_item.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"
#include "worksheet/dw_doc_item.h"

#include <gtest/gtest.h>

namespace {

// A notebook that will not step back, as a notebook busy with a request would.
class RefusingNotebook : public ONotebookDoc {
public:
    RefusingNotebook() { m_bAutoDelete = FALSE; }
    int CloseIfIdle(BOOL) override {
        ++asked;
        return 0;
    }
    void OnBecomeActive() override { ++activations; }
    int asked = 0;
    int activations = 0;
};

class ActiveNotebook : public testing::AppStarted<testing::Session> {
protected:
    // The window of the notebook's first worksheet.
    static HWND FirstWorksheetFrame(ONotebookDoc* notebook) {
        POSITION pos = notebook->GetStartPosition();
        ODWDocItem* item = notebook->GetNextDWDocItem(pos);
        OItemView* view = item ? item->GetView() : nullptr;
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        return frame ? frame->GetSafeHwnd() : nullptr;
    }
};

TEST_F(ActiveNotebook, AnUntouchedNotebookClosesForTheNextOneAndAChangedOneWaitsHidden) {
    ONotebookApp* application = GetNotebookApp();
    ASSERT_NE(application->GetActiveNotebook(), nullptr);
    ASSERT_EQ(application->GetOpenDocumentCount(), 1);

    // The start-up notebook was never touched: the new one replaces it.
    application->NewNotebook();
    testing::pump();
    ONotebookDoc* changed = application->GetActiveNotebook();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(application->GetOpenDocumentCount(), 1);

    // A changed notebook stays open behind the next one, its worksheet window hidden.
    const HWND changedFrame = FirstWorksheetFrame(changed);
    ASSERT_NE(changedFrame, nullptr);
    EXPECT_TRUE(::IsWindowVisible(changedFrame));
    changed->SetModifiedFlag(TRUE);
    application->NewNotebook();
    testing::pump();
    ONotebookDoc* next = application->GetActiveNotebook();
    ASSERT_NE(next, changed);
    EXPECT_EQ(application->GetOpenDocumentCount(), 2);
    EXPECT_FALSE(::IsWindowVisible(changedFrame));
    EXPECT_FALSE(changed->CanActivateItems());

    // Back to the changed notebook: the untouched one closes and the window comes back.
    EXPECT_TRUE(application->SetActiveNotebook(changed));
    testing::pump();
    EXPECT_EQ(application->GetActiveNotebook(), changed);
    EXPECT_EQ(application->GetOpenDocumentCount(), 1);
    EXPECT_TRUE(::IsWindowVisible(changedFrame));
    EXPECT_TRUE(changed->CanActivateItems());

    // Making the active notebook active again asks nothing of it.
    EXPECT_TRUE(application->SetActiveNotebook(changed));
    EXPECT_TRUE(changed->CanActivateItems());
    changed->SetModifiedFlag(FALSE);
}

TEST_F(ActiveNotebook, ARefusingNotebookKeepsItsPlace) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* startup = application->GetActiveNotebook();
    ASSERT_NE(startup, nullptr);

    RefusingNotebook refusing;
    application->SetActiveNotebookPtr(&refusing);
    EXPECT_FALSE(application->SetActiveNotebook(startup));
    EXPECT_EQ(application->GetActiveNotebook(), &refusing);
    EXPECT_TRUE(startup->CanActivateItems());

    // File/New and File/Open make nothing while the active notebook refuses.
    application->NewNotebook();
    EXPECT_EQ(application->OpenDocumentFile("/nonexistent/Other.ONB"), nullptr);
    EXPECT_EQ(application->GetActiveNotebook(), &refusing);
    EXPECT_EQ(application->GetOpenDocumentCount(), 1);
    EXPECT_EQ(refusing.asked, 3);
    EXPECT_EQ(refusing.activations, 0);

    // Letting the notebook go with null asks it too, and its refusal answers FALSE.
    EXPECT_FALSE(application->SetActiveNotebook(nullptr));
    EXPECT_EQ(refusing.asked, 4);
    application->SetActiveNotebookPtr(startup);
}

} // namespace
