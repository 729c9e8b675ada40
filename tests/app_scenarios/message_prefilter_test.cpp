// The application's message pre-filter in the running program: a left-button release inside
// the active notebook's current item window is a range pick for that window, a released
// Delete or Backspace key is range picking passed on to the open wizard, and a click outside
// the open graph-style palette closes it without reaching the window under it.
#include "app_started.h"
#include "message_log_window.h"
#include "routing_items.h"

#include "app/notebook_app.h"
#include "app/open_palette.h"
#include "app/private_messages.h"
#include "notebook/notebook_doc.h"
#include "notebook/picking_wizard.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using routing::Kind;

namespace {

constexpr RECT kDataPlace{40, 40, 240, 200};
constexpr RECT kPagePlace{40, 260, 240, 420};
constexpr RECT kElsewhere{300, 40, 500, 200};
constexpr RECT kPopupPlace{560, 300, 660, 400};
constexpr POINT kInside{10, 10};

// A small top-level window that logs the messages it receives: the open wizard or the open
// palette of these scenarios.
class SmallWindow : public testing::MessageLogWindow {
public:
    SmallWindow() : MessageLogWindow("Small", kPopupPlace) {}
};

class MessagePrefilter : public testing::AppStarted<testing::Session> {
protected:
    // The program ends first, then the hooks it left are cleared.
    void TearDown() override {
        app_.reset();
        SetPickingWizard(nullptr);
        SetOpenGraphStylePalette(nullptr);
        AppStarted::TearDown();
    }
    static testing::RecordingWnd::Options ElsewhereOptions() {
        return testing::RecordingWnd::Options{}.Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE).Rect(kElsewhere);
    }
};

TEST_F(MessagePrefilter, ALeftButtonReleaseInsideTheCurrentItemWindowIsAPick) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    routing::ItemWindow data = routing::OpenItemWindow(notebook, Kind::Worksheet, kDataPlace);
    ASSERT_NE(data.view, nullptr);
    testing::RecordingWnd elsewhere(ElsewhereOptions());

    // A click in the data view: its release is a pick, and is still delivered.
    testing::click(data.view->GetSafeHwnd(), kInside);
    EXPECT_EQ(data.count(OVM_ITEMPICK), 1u);
    EXPECT_EQ(data.count(WM_LBUTTONUP), 1u);
    // A click elsewhere is no pick.
    testing::click(elsewhere.hwnd(), kInside);
    EXPECT_EQ(data.count(OVM_ITEMPICK), 1u);
    EXPECT_EQ(elsewhere.count(WM_LBUTTONUP), 1u);

    // With a wizard open, the pick gives the wizard the focus.
    SmallWindow wizard;
    SetPickingWizard(&wizard);
    testing::click(data.view->GetSafeHwnd(), kInside);
    EXPECT_EQ(data.count(OVM_ITEMPICK), 2u);
    EXPECT_EQ(::GetFocus(), wizard.GetSafeHwnd());

    // A graph page as the current item takes the picks; the data view no longer does.
    routing::ItemWindow page = routing::OpenItemWindow(notebook, Kind::Page, kPagePlace);
    ASSERT_NE(page.view, nullptr);
    testing::click(data.view->GetSafeHwnd(), kInside);
    testing::click(page.view->GetSafeHwnd(), kInside);
    EXPECT_EQ(data.count(OVM_ITEMPICK), 2u);
    EXPECT_EQ(page.count(OVM_ITEMPICK), 1u);

    // The data item current again, but without its window: no pick window at all.
    notebook->SetCurrentItem(data.item, FALSE);
    data.item->CloseView();
    testing::click(page.view->GetSafeHwnd(), kInside);
    EXPECT_EQ(page.count(OVM_ITEMPICK), 1u);
}

TEST_F(MessagePrefilter, ReleasingDeleteOrBackspaceAnywhereIsRangePicking) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    routing::ItemWindow data = routing::OpenItemWindow(notebook, Kind::Worksheet, kDataPlace);
    ASSERT_NE(data.view, nullptr);
    testing::RecordingWnd elsewhere(ElsewhereOptions());
    SmallWindow wizard;
    SetPickingWizard(&wizard);

    struct Case {
        const char* what;
        HWND over;
        int key;
        bool release;
        std::size_t picks; // range picks the view and the wizard receive
    };
    const Case cases[] = {
        {"Delete released elsewhere", elsewhere.hwnd(), VK_DELETE, true, 1},
        {"Backspace released in the view", data.view->GetSafeHwnd(), VK_BACK, true, 1},
        {"Backspace released over the wizard", wizard.GetSafeHwnd(), VK_BACK, true, 1},
        {"Delete pressed", elsewhere.hwnd(), VK_DELETE, false, 0},
        {"another key released", elsewhere.hwnd(), 'A', true, 0},
        {"Escape released", data.view->GetSafeHwnd(), VK_ESCAPE, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t viewBefore = data.count(OVM_RANGEPICK);
        const std::size_t wizardBefore = wizard.count(OVM_RANGEPICK);
        if (c.release)
            testing::key(c.over, c.key, true);
        testing::key(c.over, c.key, !c.release);
        EXPECT_EQ(data.count(OVM_RANGEPICK) - viewBefore, c.picks);
        EXPECT_EQ(wizard.count(OVM_RANGEPICK) - wizardBefore, c.picks);
        if (!c.release)
            testing::key(c.over, c.key, false);
    }

    // Without a current item there is no pick window.
    notebook->ForgetItem(data.item);
    const std::size_t before = wizard.count(OVM_RANGEPICK);
    testing::key(elsewhere.hwnd(), VK_DELETE, true);
    testing::key(elsewhere.hwnd(), VK_DELETE, false);
    EXPECT_EQ(wizard.count(OVM_RANGEPICK), before);
}

TEST_F(MessagePrefilter, AClickOutsideTheOpenPaletteClosesItAndGoesNoFurther) {
    testing::RecordingWnd elsewhere(ElsewhereOptions());
    SmallWindow palette;
    SetOpenGraphStylePalette(&palette);

    // Inside: the palette gets the click.
    testing::click(palette.GetSafeHwnd(), kInside);
    EXPECT_EQ(palette.count(WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(palette.count(WM_LBUTTONUP), 1u);
    ASSERT_EQ(GetOpenGraphStylePalette(), &palette);

    // Outside: the press closes the palette and is kept from the window under it; the
    // release, with no palette open, is the window's.
    testing::click(elsewhere.hwnd(), kInside);
    EXPECT_FALSE(::IsWindow(palette.GetSafeHwnd()));
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);
    EXPECT_EQ(elsewhere.count(WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(elsewhere.count(WM_LBUTTONUP), 1u);

    // With no palette open, clicks go where they are made.
    testing::click(elsewhere.hwnd(), kInside);
    EXPECT_EQ(elsewhere.count(WM_LBUTTONDOWN), 1u);
}

} // namespace
