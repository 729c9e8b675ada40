// The Options sheet's graph page in the running program: it shows the defaults of new graphs,
// refuses a value no graph can take, keeps what the user chose in the profile, and the next
// graph is made with it.
#include "graph_wizard_scenario.h"

#include "app/preferences_worksheet_dlg.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/grafprop/graph_defaults_api.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/messages.h"
#include "platform/win/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace graph_wizard_testing;
namespace defaults = grafprop::defaults;

constexpr UINT kToolsOptions = 32776;
constexpr int kSheetTabs = 12320;

std::string Text(HWND dialog, int id) {
    char text[300] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string Kept(const char* key) {
    char value[300] = {};
    GetPrivateProfileString(defaults::kSection, key, "<absent>", value, sizeof value, defaults::kFile);
    return value;
}

LRESULT Selected(HWND page, int id) {
    return SendDlgItemMessage(page, id, CB_GETCURSEL, 0, 0);
}

void Choose(HWND page, int id, WPARAM index) {
    SendDlgItemMessage(page, id, CB_SETCURSEL, index, 0);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

class GraphDefaultsOptions : public GraphWizardScenario {
protected:
    // Tools/Options with the script run on its graph page, the last tab.
    void OnGraphPage(std::function<void(HWND sheet, HWND page)> script) {
        ui.expectDialog(IDD_PREFERENCES_WORKSHEET, [&](HWND sheet) {
            const int tabs =
                static_cast<int>(SendMessage(GetDlgItem(sheet, kSheetTabs), TCM_GETITEMCOUNT, 0, 0));
            ShowSheetTab(sheet, tabs - 1);
            const HWND page = SheetPageWith(sheet, grafprop::kPrefFont);
            ASSERT_NE(page, nullptr);
            script(sheet, page);
        });
        EXPECT_TRUE(testing::runCommand(main_, kToolsOptions));
        testing::pump();
        ui.verifyAllUsed();
    }
};

} // namespace

TEST_F(GraphDefaultsOptions, TheNextGraphIsMadeWithTheDefaultsChosenAndThePageShowsThemAgain) {
    Start();
    OnGraphPage([&](HWND sheet, HWND page) {
        // The built-in defaults: a square symbol, a solid line, bars 60 % of their category.
        EXPECT_EQ(Text(page, grafprop::kPrefFont), "Arial");
        EXPECT_EQ(Selected(page, grafprop::kPrefSymbolType), 2);
        EXPECT_EQ(Selected(page, grafprop::kPrefLineType), 1);
        EXPECT_EQ(Text(page, grafprop::kPrefBarWidth), "60");
        EXPECT_EQ(Text(page, grafprop::kPrefGraphWidth), "5000");
        EXPECT_EQ(Text(page, grafprop::kPrefGraphHeight), "3500");

        Choose(page, grafprop::kPrefSymbolType, 3); // Triangle Up
        Choose(page, grafprop::kPrefLineType, 2);   // Dash
        ui.expectColor(RGB(255, 0, 0));
        SendMessage(page, WM_COMMAND, MAKEWPARAM(grafprop::kPrefSymbolColour, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(page, grafprop::kPrefSymbolColour)));
        SetDlgItemText(page, grafprop::kPrefFont, "Courier New");
        SetDlgItemText(page, grafprop::kPrefGraphWidth, "4000");
        // A bar wider than its category is refused, and nothing of the page is kept.
        SetDlgItemText(page, grafprop::kPrefBarWidth, "150");
        ui.expectMessageBox(testing::HasSubstr("Enter a whole number from 0 to 100."), IDOK);
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
        testing::pump();
        EXPECT_EQ(Kept(defaults::kSymbolTypeKey), "<absent>");
        ASSERT_TRUE(IsWindow(sheet));
        SetDlgItemText(page, grafprop::kPrefBarWidth, "80");
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Kept(defaults::kSymbolTypeKey), "3");
    EXPECT_EQ(Kept(defaults::kLineTypeKey), "2");
    EXPECT_EQ(Kept(defaults::kSymbolColourKey), std::to_string(RGB(255, 0, 0)));
    EXPECT_EQ(Kept(defaults::kFontKey), "Courier New");
    EXPECT_EQ(Kept(defaults::kBarWidthKey), "800");
    EXPECT_EQ(Kept(defaults::kGraphWidthKey), "4000");

    // The next graph is made with them.
    TypeColumn(0, {"1", "2", "3", "4"});
    TypeColumn(1, {"2", "4", "3", "8"});
    ScatterOfFirstTwoColumns();
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto pageHandle =
        static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
    const auto graph = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageGraph, 0));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
    ASSERT_NE(plot, 0u);
    EXPECT_EQ(get(plot, pagewin::kSymbolType, 0), 3);
    EXPECT_EQ(static_cast<COLORREF>(get(plot, pagewin::kSymbolColour, 0)), RGB(255, 0, 0));
    // Drawn so: its four symbols are red (nothing else of a new graph is).
    const QImage picture = Picture(page);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
        }
    EXPECT_GT(red, 4 * 10);
    pagewin::Rectangle place;
    get(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&place));
    EXPECT_EQ(place.right - place.left, 4000);

    // The page opened again reads what was kept from the profile file on disk, as a new start
    // of the program does.
    OnGraphPage([&](HWND sheet, HWND page) {
        EXPECT_EQ(Text(page, grafprop::kPrefFont), "Courier New");
        EXPECT_EQ(Selected(page, grafprop::kPrefSymbolType), 3);
        EXPECT_EQ(Selected(page, grafprop::kPrefLineType), 2);
        EXPECT_EQ(Text(page, grafprop::kPrefBarWidth), "80");
        EXPECT_EQ(Text(page, grafprop::kPrefGraphWidth), "4000");
        SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    WritePrivateProfileString(defaults::kSection, nullptr, nullptr, defaults::kFile);
}
