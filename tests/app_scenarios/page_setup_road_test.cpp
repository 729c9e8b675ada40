// File/Page Setup on a graph page in the running program: the page turned to landscape with
// new margins, Undo and Redo of the whole set-up, the settings kept through Save As and a
// reopen, and File/Print to a PDF file on landscape paper.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "page/page_setup_sheet.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using ::testing::HasSubstr;

class PageSetupRoad : public testing::AppStarted<testing::PageScenario> {
protected:
    static LRESULT Attribute(OPageClientItem* page, UINT code) {
        return page->SendPageMessage(pagewin::message::kGetPageAttribute, code, 0);
    }
    struct Layout {
        LRESULT width, height, top, left;
    };
    static Layout LayoutOf(OPageClientItem* page) {
        return {Attribute(page, pagewin::kPageWidth), Attribute(page, pagewin::kPageHeight),
                Attribute(page, pagewin::kPageMarginTop), Attribute(page, pagewin::kPageMarginLeft)};
    }
    static void ExpectLayout(OPageClientItem* page, Layout expected, const char* when) {
        const Layout got = LayoutOf(page);
        EXPECT_EQ(got.width, expected.width) << when;
        EXPECT_EQ(got.height, expected.height) << when;
        EXPECT_EQ(got.top, expected.top) << when;
        EXPECT_EQ(got.left, expected.left) << when;
    }
    // The first page's size in points from the file's media box.
    static std::string PdfPageSize(const std::string& path) {
        const nbtest::Bytes bytes = nbtest::ReadFile(path);
        const std::string text(bytes.begin(), bytes.end());
        const std::size_t box = text.find("/MediaBox");
        double left = 0, top = 0, right = 0, bottom = 0;
        if (box == std::string::npos ||
            std::sscanf(text.c_str() + box, "/MediaBox [%lf %lf %lf %lf]", &left, &top, &right, &bottom) != 4)
            return {};
        return std::to_string(std::lround(right - left)) + " x " + std::to_string(std::lround(bottom - top));
    }
};

TEST_F(PageSetupRoad, LandscapeWithMarginsIsUndoableKeptAndPrinted) {
    // The papers offered come from the profile, whatever printers the machine has.
    ASSERT_TRUE(WritePrivateProfileString("Paper Names and Sizes", "Letter", "2159,2794", "OSTREL.INI"));
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at, 1));
    OCVDPageClientItemView* view = ViewOf(at.page);
    ASSERT_NE(view, nullptr);
    const Layout portrait{8500, 11000, 1000, 1000};
    ExpectLayout(at.page, portrait, "a new page");

    ui.expectDialog(IDD_MARGINS, [](HWND sheet) {
        const HWND margins = SheetPageWith(sheet, IDC_MARGIN_TOP);
        ASSERT_NE(margins, nullptr);
        SetDlgItemText(margins, IDC_MARGIN_TOP, "0.5");
        SetDlgItemText(margins, IDC_MARGIN_LEFT, "0.75");
        SendMessage(margins, WM_COMMAND, MAKEWPARAM(IDC_MARGIN_LEFT, EN_KILLFOCUS),
                    reinterpret_cast<LPARAM>(GetDlgItem(margins, IDC_MARGIN_LEFT)));
        EXPECT_EQ(GetWindowTextLength(GetDlgItem(margins, IDC_MARGIN_LEFT)), 7) << "0.800in";
        // The Page Size tab, then Landscape.
        ShowSheetTab(sheet, 1);
        const HWND size = SheetPageWith(sheet, IDC_LANDSCAPE);
        ASSERT_NE(size, nullptr);
        SendMessage(GetDlgItem(size, IDC_LANDSCAPE), BM_CLICK, 0, 0);
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(view, ID_FILE_PAGE_SETUP));
    testing::pump();
    const Layout landscape{11000, 8500, 500, 800};

    // The set-up shows; one step takes the whole of it back and brings it again; the file keeps it.
    PageAt again;
    ASSERT_NO_FATAL_FAILURE(ExpectUndoRedoAndReopen(app_->mainWindow(), view, at, "Page Setup\tCtrl+Z",
                                                    "Setup.ONB", ExpectLayout, portrait, landscape, &again));

    const std::string pdf = folder_.File("landscape.pdf");
    testing::PrintChoice choice;
    choice.outputFile = pdf;
    ui.expectPrint(choice);
    EXPECT_TRUE(testing::runCommand(ViewOf(again.page), kFilePrintPromptCommand));
    testing::pump();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfPageSize(pdf), "792 x 612");
    EXPECT_TRUE(ViewOf(again.page)->IsLandscape());
    CloseNotebook(app_->mainWindow(), again.notebook);
}

} // namespace
