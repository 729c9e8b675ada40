// File/Page Setup's Graph Layout page in the running program: a graph hidden and the page
// coloured in one step that Undo takes back and Redo brings again, kept through Save As and a
// reopen.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "page/page_setup_sheet.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A COLORREF keeps its bytes as 0x00BBGGRR, so this value is red 255, green 255, blue 0.
constexpr COLORREF kYellow = 0x00FFFF;

class GraphLayoutRoad : public testing::AppStarted<testing::PageScenario> {
protected:
    // The index counts from 0. The handle is asked of the page at each call, so none is held
    // across an undo, a redo or a reopen.
    static pagewin::Handle GraphOf(OPageClientItem* page, LPARAM index) {
        return static_cast<pagewin::Handle>(
            page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageGraph, index));
    }
    // The state a check expects: 1 for a graph that is shown, 0 for a hidden one, and the page's
    // colour.
    struct Layout {
        LPARAM firstShown, secondShown;
        COLORREF colour;
    };
    // Compares the page's attributes first, then the picture drawn from them. It is also handed to
    // ExpectUndoRedoAndReopen as the check to run, so its signature must suit that call; the last
    // argument labels a failure with the step it belongs to.
    static void ExpectLayout(OPageClientItem* page, Layout expected, const char* when) {
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
        EXPECT_EQ(get(GraphOf(page, 0), pagewin::kGraphShown, 0), expected.firstShown) << when;
        EXPECT_EQ(get(GraphOf(page, 1), pagewin::kGraphShown, 0), expected.secondShown) << when;
        EXPECT_EQ(static_cast<COLORREF>(
                      page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kColour, 0)),
                  expected.colour)
            << when;
        // The page is drawn in its colour: a corner, outside every graph.
        const QImage picture = Picture(page);
        // A fatal assertion leaves only this function: the pixel below is not read from a null
        // picture, but the calling test runs on.
        ASSERT_FALSE(picture.isNull()) << when;
        const QRgb corner = picture.pixel(2, 2);
        // QRgb has red in the high colour byte and COLORREF has it in the low one, so the channels
        // are repacked: 0xFFFFFF00 becomes 0x00FFFF.
        const COLORREF drawn = RGB(qRed(corner), qGreen(corner), qBlue(corner));
        // For another colour the picture is only required not to be yellow; the exact value is
        // compared through the attribute above.
        if (expected.colour == kYellow)
            EXPECT_EQ(drawn, kYellow) << when;
        else
            EXPECT_NE(drawn, kYellow) << when;
    }
};

TEST_F(GraphLayoutRoad, AHiddenGraphAndThePageColourAreOneUndoableStepKeptInTheFile) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at, 2));
    ASSERT_NE(GraphOf(at.page, 1), 0u);
    OCVDPageClientItemView* view = ViewOf(at.page);
    ASSERT_NE(view, nullptr);
    const COLORREF before = static_cast<COLORREF>(
        at.page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kColour, 0));
    // On a page already yellow, neither the change nor its undo could be told apart.
    ASSERT_NE(before, kYellow);
    const Layout shown{1, 1, before};
    ExpectLayout(at.page, shown, "a new page");

    // The script must be in place before the command below opens the sheet.
    ui.expectDialog(IDD_MARGINS, [](HWND sheet) {
        ShowSheetTab(sheet, 2);
        const HWND layout = SheetPageWith(sheet, IDC_LAYOUT_SHOWN);
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(SendDlgItemMessage(layout, IDC_LAYOUT_SHOWN, LB_GETCOUNT, 0, 0), 2);
        // LB_SETSEL takes the on/off flag first and the entry second: entry 1 is the second graph.
        SendDlgItemMessage(layout, IDC_LAYOUT_SHOWN, LB_SETSEL, TRUE, 1);
        SendMessage(layout, WM_COMMAND, MAKEWPARAM(IDC_LAYOUT_HIDE, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(layout, IDC_LAYOUT_HIDE)));
        // Yellow, the sixth entry, chosen from the picker.
        SendDlgItemMessage(layout, IDC_LAYOUT_COLOR, CB_SETCURSEL, 5, 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the notification a user's choice would
        // cause is sent by hand.
        SendMessage(layout, WM_COMMAND, MAKEWPARAM(IDC_LAYOUT_COLOR, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(layout, IDC_LAYOUT_COLOR)));
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(view, ID_FILE_PAGE_SETUP));
    testing::pump();
    ui.verifyAllUsed();
    const Layout laidOut{1, 0, kYellow};

    PageAt again;
    ASSERT_NO_FATAL_FAILURE(ExpectUndoRedoAndReopen(app_->mainWindow(), view, at, "Page Setup\tCtrl+Z",
                                                    "Layout.ONB", ExpectLayout, shown, laidOut, &again));
    CloseNotebook(app_->mainWindow(), again.notebook);
}

} // namespace
