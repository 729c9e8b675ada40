// The page view's zoom in the running program: Zoom Window over a graph with the mouse on
// the page window (the drag zooms and selects nothing; Escape ends it), the zoom dialog at
// 150 %, and Full Screen closed by a key, the zoom box following each.
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "app/main_frame.h"
#include "app/zoom_box.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "page/zoom_dialog.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/controls/messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

class PageZoomRoad : public testing::PageScenario {
protected:
    void SetUp() override {
        testing::PageScenario::SetUp();
        ASSERT_TRUE(app_.started());
        frame_ = dynamic_cast<OMainFrame*>(app_.mainWindow());
        ASSERT_NE(frame_, nullptr);
        page_ = NewPage(frame_, GetNotebookApp()->GetActiveNotebook());
        ASSERT_NE(page_, nullptr);
        ASSERT_TRUE(AddGraph(page_));
        view_ = ViewOf(page_);
        ASSERT_NE(view_, nullptr);
        pageWindow_ = view_->GetPageWindow();
        testing::pump();
    }
    // The notebook is closed unsaved when the application ends with the fixture.
    void TearDown() override { ui.expectMessageBox(HasSubstr("Save changes"), IDNO); }

    LRESULT PageZoom() { return page_->SendPageMessage(pagewin::message::kGetZoom, 0, 0); }
    LRESULT Selected() {
        return page_->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageSelectedCount, 0);
    }
    void Mouse(UINT message, int x, int y) {
        ::SendMessage(pageWindow_, message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
        testing::pump();
    }
    std::string ZoomBoxEntry() {
        ZoomComboBox& box = frame_->GetMainToolBar()->m_wndZoom;
        const int entry = box.GetCurSel();
        char text[32] = {};
        box.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text));
        return text;
    }

    testing::AppSession app_;
    OMainFrame* frame_ = nullptr;
    OPageClientItem* page_ = nullptr;
    OCVDPageClientItemView* view_ = nullptr;
    HWND pageWindow_ = nullptr;
};

TEST_F(PageZoomRoad, ZoomWindowZoomsOntoTheDraggedAreaAndEscapeEndsIt) {
    ASSERT_EQ(PageZoom(), 5);
    RECT client{};
    ::GetClientRect(pageWindow_, &client);
    ASSERT_GT(client.right, 100);
    ASSERT_GT(client.bottom, 100);
    const int cx = client.right / 2;
    const int cy = client.bottom / 2;

    // A drag over the graph in the middle of the page, a quarter of the window wide.
    EXPECT_TRUE(testing::runCommand(frame_, ID_ZOOM_WINDOW));
    Mouse(WM_LBUTTONDOWN, cx - client.right / 8, cy - client.bottom / 8);
    Mouse(WM_MOUSEMOVE, cx, cy);
    Mouse(WM_MOUSEMOVE, cx + client.right / 8, cy + client.bottom / 8);
    Mouse(WM_LBUTTONUP, cx + client.right / 8, cy + client.bottom / 8);
    EXPECT_EQ(view_->GetMode(), OCVDPageClientItemView::kModeNormal);
    EXPECT_EQ(view_->GetZoomIndex(), kZoomCustom);
    // A quarter of the window grows four times: 50 % becomes about 200 %.
    EXPECT_NEAR(static_cast<double>(PageZoom()), 20.0, 2.0);
    EXPECT_EQ(view_->GetZoomPercent(), PageZoom() * 10);
    EXPECT_EQ(Selected(), 0) << "the page window took the drag for nothing of its own";
    EXPECT_EQ(ZoomBoxEntry(), std::to_string(view_->GetZoomPercent()));

    // Escape during a drag ends the tracking; the zoom stays and the mouse is the page's again.
    const LRESULT zoom = PageZoom();
    EXPECT_TRUE(testing::runCommand(frame_, ID_ZOOM_WINDOW));
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_MOUSEMOVE, 80, 60);
    ::SendMessage(pageWindow_, WM_KEYDOWN, VK_ESCAPE, 0);
    testing::pump();
    EXPECT_EQ(view_->GetMode(), OCVDPageClientItemView::kModeNormal);
    Mouse(WM_LBUTTONUP, 80, 60);
    EXPECT_EQ(PageZoom(), zoom);
    Mouse(WM_LBUTTONDOWN, cx, cy);
    Mouse(WM_LBUTTONUP, cx, cy);
    EXPECT_EQ(Selected(), 1) << "a click on the graph selects it again";
}

TEST_F(PageZoomRoad, TheZoomDialogSetsACustomZoomAndTheBoxShowsIt) {
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        ::SetWindowText(::GetDlgItem(dialog, IDC_ZOOM_PERCENT), "150");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(frame_, ID_VIEW_ZOOM));
    testing::pump();
    EXPECT_EQ(PageZoom(), 15);
    EXPECT_EQ(view_->GetZoomIndex(), kZoomCustom);
    EXPECT_EQ(ZoomBoxEntry(), "150");

    // Page Width fits the page, as Ctrl+F does.
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        ::SendMessage(::GetDlgItem(dialog, IDC_ZOOM_PAGE_WIDTH), BM_CLICK, 0, 0);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(frame_, ID_VIEW_ZOOM));
    testing::pump();
    EXPECT_EQ(PageZoom(), pagewin::kZoomFit);
    EXPECT_EQ(frame_->GetMainToolBar()->m_wndZoom.GetCurSel(), kZoomEntryFit);
}

TEST_F(PageZoomRoad, FullScreenShowsThePageUntilAKeyIsPressed) {
    EXPECT_TRUE(testing::runCommand(frame_, ID_VIEW_FULL_SCREEN));
    testing::pump();
    HWND enlarged = nullptr;
    for (HWND each = ::GetWindow(frame_->GetSafeHwnd(), GW_HWNDFIRST); each;
         each = ::GetWindow(each, GW_HWNDNEXT)) {
        RECT client{};
        ::GetClientRect(each, &client);
        if (::IsWindowVisible(each) && client.right == ::GetSystemMetrics(SM_CXSCREEN) &&
            client.bottom == ::GetSystemMetrics(SM_CYSCREEN) && ::GetParent(each) == nullptr &&
            each != frame_->GetSafeHwnd())
            enlarged = each;
    }
    ASSERT_NE(enlarged, nullptr);
    ::SendMessage(enlarged, WM_KEYDOWN, VK_ESCAPE, 0);
    testing::pump();
    EXPECT_FALSE(::IsWindow(enlarged));
    EXPECT_EQ(PageZoom(), 5) << "the page keeps its zoom";
}

} // namespace
