// The notebook tells its pages which one is current whenever an item becomes current: only the
// current page shows its selection, as windows that are not active do not.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

class PageCurrentTitle : public testing::AppStarted<testing::PageScenario> {
protected:
    // Whether the page's window counts its page as the current one (asked, then put back).
    static bool Current(OPageClientItem* page) {
        const LRESULT was = page->SendPageMessage(pagewin::message::kCurrentPage, 1, 0);
        page->SendPageMessage(pagewin::message::kCurrentPage, static_cast<WPARAM>(was), 0);
        return was != 0;
    }
    static void Activate(OPageClientItem* page) {
        ViewOf(page)->GetParentFrame()->ActivateFrame();
        testing::pump();
    }
};

TEST_F(PageCurrentTitle, OnlyTheCurrentPageCountsAsCurrent) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at));
    ASSERT_EQ(NewPage(app_->mainWindow(), at.notebook), at.page);
    OPageClientItem* second = OpenPage(at.notebook, "Graph Page 2");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, at.page);

    Activate(at.page);
    EXPECT_TRUE(Current(at.page));
    EXPECT_FALSE(Current(second));
    Activate(second);
    EXPECT_FALSE(Current(at.page));
    EXPECT_TRUE(Current(second));
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

} // namespace
