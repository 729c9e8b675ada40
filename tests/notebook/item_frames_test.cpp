// Hiding a notebook's item windows when another notebook becomes active and showing them
// again when it comes back: the minimised state is kept, a second activation shows nothing
// twice, a notebook without its browser only keeps the flag, and closing deletes the items.

#include "notebook_test_util.h"

#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_entry.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nbtest;
using ::testing::ElementsAre;

namespace {

// Checks how a notebook hides the windows of its items, brings them back and closes them. The
// fixture gives a notebook two entries, each with an item, a frame window and a view. ShowingItem
// appends its name and show command to this shared list, so the tests can see which windows were
// shown, how and in what order. HideItemFrames and OnBecomeActive are the pair under test, and
// they touch the windows only when a browser view is set.
std::vector<std::string> shown;

// An item that writes down each show command its window gets.
class ShowingItem : public TestItem {
public:
    using TestItem::TestItem;
    void ShowFrame(int nCmdShow) override {
        shown.push_back(GetName().str() + ":" + std::to_string(nCmdShow));
        TestItem::ShowFrame(nCmdShow);
    }
};

class ItemFrames : public testing::Session {
protected:
    // For each name the entry is placed before the item is created in it, and the view needs its
    // frame and the document in the context before it can be attached.
    void SetUp() override {
        Session::SetUp();
        shown.clear();
        doc = std::make_unique<TestNotebook>();
        ASSERT_TRUE(doc->OnNewDocument());
        ONotebookEntry* section = doc->AddSection(nullptr);
        for (const char* name : {"Data 1", "Graph Page 1"}) {
            ONotebookEntry* entry = doc->NewEntry(kEntryGraphPage, name, doc.get(), section);
            entry->Place();
            auto* item = new ShowingItem(doc.get(), kEntryGraphPage, name);
            item->CreateIn(entry);
            auto* frame = new CFrameWnd;
            ASSERT_TRUE(frame->Create(nullptr, name));
            frames.push_back(frame->GetSafeHwnd());
            CCreateContext context;
            context.m_pCurrentDoc = doc.get();
            auto* view = new ODataView;
            ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1,
                                     &context));
            item->AttachView(view);
            frame->ShowWindow(SW_SHOW);
            items.push_back(item);
        }
    }
    void TearDown() override {
        // The browser is a local of the test body and is already destroyed here, so the notebook
        // must drop its pointer before the windows go.
        doc->SetBrowserView(nullptr);
        // Handles are kept because closing the items may have destroyed the windows already.
        for (HWND frame : frames)
            if (::IsWindow(frame))
                ::DestroyWindow(frame);
        // Lets messages still queued run while the notebook exists.
        testing::pump();
        doc.reset();
        Session::TearDown();
    }

    std::unique_ptr<TestNotebook> doc;
    std::vector<HWND> frames;
    // Not owned by the fixture; after a test has closed the items these pointers must not be used.
    std::vector<ShowingItem*> items;
};

} // namespace

TEST_F(ItemFrames, HiddenWindowsComeBackOnceAndAMinimisedOneComesBackMinimised) {
    ONBKBrowser browser;
    doc->SetBrowserView(&browser);
    ::ShowWindow(frames[0], SW_MINIMIZE);
    items[1]->modified = TRUE;
    // Cleared after the item was marked as changed, so the flag found later can only have come
    // from hiding.
    doc->SetModifiedFlag(FALSE);

    EXPECT_EQ(doc->HideItemFrames(FALSE, FALSE), kItemDeleted);
    EXPECT_FALSE(doc->CanActivateItems());
    EXPECT_FALSE(::IsWindowVisible(frames[0]));
    EXPECT_FALSE(::IsWindowVisible(frames[1]));
    EXPECT_TRUE(doc->FindEntry("Data 1")->GetFlags() & kEntryMinimized);
    EXPECT_FALSE(doc->FindEntry("Graph Page 1")->GetFlags() & kEntryMinimized);
    EXPECT_TRUE(doc->IsModified()) << "an item with changes marks its notebook";

    shown.clear();
    doc->OnBecomeActive();
    // The minimised window returns with a command that keeps it minimised; neither command
    // activates a window.
    EXPECT_THAT(shown, ElementsAre("Data 1:" + std::to_string(SW_SHOWMINNOACTIVE),
                                   "Graph Page 1:" + std::to_string(SW_SHOWNOACTIVATE)));
    EXPECT_TRUE(doc->CanActivateItems());
    EXPECT_TRUE(::IsWindowVisible(frames[1]));
    EXPECT_TRUE(::IsIconic(frames[0]));
    doc->OnBecomeActive();
    EXPECT_EQ(shown.size(), 2u) << "a second activation shows nothing again";
}

TEST_F(ItemFrames, WithoutItsBrowserANotebookOnlyKeepsTheFlag) {
    // No browser was set in this test, so the flag changes while both windows stay visible.
    doc->HideItemFrames(FALSE, FALSE);
    EXPECT_FALSE(doc->CanActivateItems());
    doc->OnBecomeActive();
    EXPECT_TRUE(doc->CanActivateItems());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(::IsWindowVisible(frames[0]));
    EXPECT_TRUE(::IsWindowVisible(frames[1]));
}

TEST_F(ItemFrames, ClosingDeletesEveryItemWrittenFirst) {
    items[0]->modified = TRUE;
    items[0]->contents = "changed";
    doc->HideItemFrames(TRUE, TRUE);
    EXPECT_FALSE(doc->FindNotebookItem("Data 1", nullptr));
    EXPECT_FALSE(doc->FindNotebookItem("Graph Page 1", nullptr));
    EXPECT_TRUE(doc->CanActivateItems()) << "closing the items leaves the flag";
    // A fresh item reads the entry back, proving that the changed contents were written before the
    // item was deleted.
    auto* reader = new TestItem(doc.get(), kEntryGraphPage);
    ASSERT_TRUE(reader->LoadFrom(doc->FindEntry("Data 1")));
    EXPECT_EQ(reader->contents, "changed");
    reader->Delete(FALSE);
}
