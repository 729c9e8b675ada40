// The item view bases: the view and item link, focus and deactivation keeping the notebook's
// current item, closing an item whose write fails, and the data view's answers.

#include "message_log_window.h"
#include "notebook_session.h"
#include "notebook_test_util.h"

#include "notebook/item_view.h"
#include "notebook/notebook_entry.h"
#include "notebook/picking_wizard.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wm_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace nbtest;

namespace {

// A data view that routes the focus to the base's handler, as the concrete views do.
class FocusView : public ODataView {
public:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FocusView, ODataView)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

// A small window in the place of the open wizard, away from the view; it logs what it gets.
class WizardWindow : public testing::MessageLogWindow {
public:
    WizardWindow() : MessageLogWindow("Wizard", RECT{400, 300, 520, 390}) {}
};

class ItemView : public NotebookSession<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NotebookSession::SetUp());
        entry = doc->NewEntry(kEntryWorksheet, "Data 1", doc.get(), doc->AddSection(nullptr));
        entry->Place();
        item = new TestItem(doc.get(), kEntryWorksheet);
        item->CreateIn(entry);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Data 1"));
        frameWindow = frame->GetSafeHwnd();
        CCreateContext context;
        context.m_pCurrentDoc = doc.get();
        view = new FocusView;
        ASSERT_TRUE(
            view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1, &context));
    }
    void TearDown() override {
        SetPickingWizard(nullptr);
        // The frame object dies with its window, so only the handle is asked.
        if (::IsWindow(frameWindow))
            ::DestroyWindow(frameWindow);
        testing::pump();
        doc.reset();
        NotebookSession::TearDown();
    }

    HWND frameWindow = nullptr;
    ONotebookEntry* entry = nullptr;
    TestItem* item = nullptr;
    CFrameWnd* frame = nullptr;
    FocusView* view = nullptr;
};

} // namespace

TEST_F(ItemView, AViewWithoutAnItemIgnoresActivationAndFocus) {
    EXPECT_EQ(view->GetItemInterface(), nullptr);
    EXPECT_EQ(view->GetPlainItem(), nullptr);
    EXPECT_EQ(view->GetDocument(), doc.get());
    view->OnActivateView(FALSE, nullptr, view);
    ::SendMessage(view->GetSafeHwnd(), WM_SETFOCUS, 0, 0);
    EXPECT_EQ(doc->GetActiveItem(), nullptr);
    EXPECT_FALSE(view->IsActiveItemView());
    EXPECT_EQ(::SendMessage(view->GetSafeHwnd(), OVM_ITEMPICK, 0, 0), 1);
    EXPECT_EQ(::SendMessage(view->GetSafeHwnd(), OVM_RANGEPICK, 0, 0), 1);
}

TEST_F(ItemView, FocusMakesTheItemCurrentUnlessTheNotebookClosesItsItems) {
    item->AttachView(view);
    EXPECT_EQ(view->GetItemInterface(), item);
    EXPECT_EQ(item->GetView(), view);

    // While the notebook hides its items, focus changes nothing.
    doc->HideItemFrames(FALSE, FALSE);
    ::SendMessage(view->GetSafeHwnd(), WM_SETFOCUS, 0, 0);
    EXPECT_EQ(doc->GetActiveItem(), nullptr);

    doc->OnBecomeActive();
    ::SendMessage(view->GetSafeHwnd(), WM_SETFOCUS, 0, 0);
    EXPECT_EQ(doc->GetActiveItem(), item);
    EXPECT_EQ(doc->GetCurrentEntry(), entry);
    EXPECT_EQ(doc->GetCurrentDataItem(), item);
}

TEST_F(ItemView, DeactivationRecordsTheItemsChangesInTheNotebook) {
    item->AttachView(view);
    doc->SetModifiedFlag(FALSE);
    item->modified = TRUE;
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_FALSE(entry->GetFlags() & kEntryChanged);
    view->OnActivateView(FALSE, nullptr, view);
    EXPECT_TRUE(entry->GetFlags() & kEntryChanged);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ItemView, ClosingAnItemThatCannotBeWrittenKeepsItAndSaysSo) {
    item->AttachView(view);
    item->modified = TRUE;
    item->failNextSave = true;
    ui.expectMessageBox("An error occured writing the notebook item to storage.", IDOK);
    view->OnFileClose();
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_EQ(view->GetItemInterface(), item);

    // Closing the frame hides the item's entry; the view going tells the item.
    view->CloseFrame();
    EXPECT_FALSE(::IsWindow(frameWindow));
    EXPECT_EQ(item->GetView(), nullptr);
    EXPECT_FALSE(entry->GetFlags() & kEntryShown);
}

TEST_F(ItemView, TheDataViewAnswersForItsOwnData) {
    EXPECT_EQ(view->GetDataView(), view);
    EXPECT_FALSE(view->IsPageView());
    EXPECT_EQ(view->GetDataBlock(), nullptr);
    EXPECT_EQ(view->GetTargetPageItem(), nullptr);
    long first = 5, last = 7;
    EXPECT_EQ(view->GetSelectedRange(first, last), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(view->CarryOutWizardJob(), 1);
    OPickeeView pickee;
    EXPECT_EQ(pickee.GetDataView(), nullptr);
    view->SetPrintPrompt(TRUE);
    EXPECT_TRUE(view->GetPrintPrompt());
}

TEST_F(ItemView, RangePickingIsPassedOnToTheOpenWizard) {
    const HWND viewWindow = view->GetSafeHwnd();
    {
        WizardWindow wizard;
        SetPickingWizard(&wizard);
        ASSERT_EQ(GetPickingWizard(), &wizard);
        EXPECT_EQ(::SendMessage(viewWindow, OVM_RANGEPICK, 0, 0), 1);
        EXPECT_EQ(wizard.count(OVM_RANGEPICK), 1u);
    }
    // A wizard whose window is gone is no longer open.
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(::SendMessage(viewWindow, OVM_RANGEPICK, 0, 0), 1);
}

TEST_F(ItemView, APickOutsideTheWizardGivesItTheFocus) {
    WizardWindow wizard;
    SetPickingWizard(&wizard);
    const HWND viewWindow = view->GetSafeHwnd();

    // The button released over the wizard itself: no pick, the focus stays.
    testing::click(wizard.GetSafeHwnd(), POINT{5, 5});
    ::SetFocus(viewWindow);
    EXPECT_EQ(::SendMessage(viewWindow, OVM_ITEMPICK, 0, 0), 1);
    EXPECT_EQ(::GetFocus(), viewWindow);

    // Released over the view: the wizard takes the focus.
    testing::click(viewWindow, POINT{5, 5});
    EXPECT_EQ(::SendMessage(viewWindow, OVM_ITEMPICK, 0, 0), 1);
    EXPECT_EQ(::GetFocus(), wizard.GetSafeHwnd());
}
