// The main tool bar's zoom box in step with the active graph page view: after the zoom
// commands, Ctrl+Space and a typed level, the box shows the view's zoom, a typed level as it
// is drawn; a level still being typed is left alone.
#include "app/cvd_notebook_app.h"
#include "app/main_frame.h"
#include "app/zoom_box.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

class ZoomBox : public testing::Session {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_.started());
        frame_ = dynamic_cast<OMainFrame*>(app_.mainWindow());
        ASSERT_NE(frame_, nullptr);
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(notebook, nullptr);
        page_ = notebook->NewGraphPage(nullptr, nullptr);
        ASSERT_NE(page_, nullptr);
        view_ = dynamic_cast<OCVDPageClientItemView*>(page_->GetPageView());
        ASSERT_NE(view_, nullptr);
        testing::pump();
    }
    void TearDown() override { ui.expectMessageBox(HasSubstr("Save changes"), IDNO); }

    ZoomComboBox& Box() { return frame_->GetMainToolBar()->m_wndZoom; }
    std::string EntryText(int entry) {
        char text[32] = {};
        Box().SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text));
        return text;
    }
    std::string BoxText() {
        CString text;
        Box().GetWindowText(text);
        return std::string(text);
    }
    // A level typed into the box, committed as when the box loses the focus.
    void Type(const char* level) {
        Box().SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        Box().SetWindowText(level);
        frame_->GetMainToolBar()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ZOOM_CONTROL, CBN_KILLFOCUS),
                                              reinterpret_cast<LPARAM>(Box().GetSafeHwnd()));
        testing::pump();
    }
    // Ctrl+Space typed on the page: the keys reach the page window, which has the keyboard,
    // and it hands the keys it has no use for to the view.
    void ControlSpace() {
        const HWND page = view_->GetPageWindow();
        ::SendMessage(page, WM_KEYDOWN, VK_CONTROL, 0);
        ::SendMessage(page, WM_KEYDOWN, VK_SPACE, 0);
        ::SendMessage(page, WM_KEYUP, VK_CONTROL, 0);
        testing::pump();
    }
    LRESULT PageZoom() { return page_->SendPageMessage(pagewin::message::kGetZoom, 0, 0); }

    testing::AppSession app_;
    OMainFrame* frame_ = nullptr;
    OPageClientItem* page_ = nullptr;
    OCVDPageClientItemView* view_ = nullptr;
};

TEST_F(ZoomBox, FollowsTheZoomCommands) {
    ASSERT_EQ(Box().GetCurSel(), kZoomEntry50);
    const struct {
        UINT command;
        int entry;
    } cases[] = {{ID_ZOOM_FIT, kZoomEntryFit},
                 {ID_ZOOM_200, kZoomEntry200},
                 {ID_ZOOM_100, kZoomEntry100},
                 {ID_ZOOM_400, kZoomEntry400},
                 {ID_ZOOM_50, kZoomEntry50}};
    for (const auto& c : cases) {
        EXPECT_TRUE(testing::runCommand(frame_, c.command)) << c.command;
        testing::pump();
        EXPECT_EQ(Box().GetCurSel(), c.entry) << c.command;
        EXPECT_EQ(Box().GetCount(), kZoomFixedEntries) << c.command;
    }
}

TEST_F(ZoomBox, FollowsControlSpaceThroughTheLevels) {
    // Each Ctrl+Space steps 50 %, 100 %, 200 %, 400 %, fit and round again.
    const int steps[] = {kZoomEntry100, kZoomEntry200, kZoomEntry400, kZoomEntryFit, kZoomEntry50};
    for (int entry : steps) {
        ControlSpace();
        EXPECT_EQ(Box().GetCurSel(), entry);
    }
    EXPECT_EQ(view_->GetZoomIndex(), kZoom50);
}

TEST_F(ZoomBox, ShowsTheZoomDrawnForATypedLevel) {
    // 75 % is applied to the page window in tens: the box shows the 70 % it is drawn at.
    Type("75");
    EXPECT_EQ(view_->GetZoomIndex(), kZoomCustom);
    EXPECT_EQ(PageZoom(), 7);
    ASSERT_EQ(Box().GetCount(), kZoomFixedEntries + 1);
    EXPECT_EQ(Box().GetCurSel(), kZoomEntryCustom);
    EXPECT_EQ(EntryText(kZoomEntryCustom), "70");
    EXPECT_EQ(view_->GetZoomPercent(), 70);

    // A level outside 10 % to 2500 % is refused with the range's message and keeps the zoom,
    // and the box shows it again.
    ui.expectMessageBox("Custom zoom percentage has to be between 10 and 2500.", IDOK);
    Type("5000");
    EXPECT_EQ(PageZoom(), 7);
    EXPECT_EQ(Box().GetCurSel(), kZoomEntryCustom);
    EXPECT_EQ(EntryText(kZoomEntryCustom), "70");

    // A level being typed is not overwritten while the zoom stays as it is.
    Box().SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Box().SetWindowText("12");
    testing::pump();
    EXPECT_EQ(BoxText(), "12");
    EXPECT_EQ(Box().GetCurSel(), CB_ERR);

    // Ctrl+Space leaves the custom level for 50 %; Ctrl+F then fits.
    ControlSpace();
    EXPECT_EQ(view_->GetZoomIndex(), kZoom50);
    EXPECT_EQ(Box().GetCount(), kZoomFixedEntries);
    EXPECT_EQ(Box().GetCurSel(), kZoomEntry50);
    EXPECT_TRUE(testing::runCommand(frame_, ID_ZOOM_FIT));
    testing::pump();
    EXPECT_EQ(Box().GetCurSel(), kZoomEntryFit);

    // A new custom level after another zoom shows that level.
    Type("250");
    EXPECT_EQ(PageZoom(), 25);
    EXPECT_EQ(Box().GetCurSel(), kZoomEntryCustom);
    EXPECT_EQ(EntryText(kZoomEntryCustom), "250");
}

} // namespace
