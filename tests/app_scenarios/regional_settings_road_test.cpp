// Regional Settings from the Options sheet's Worksheet page in the running program: the dialog
// shows the desktop's settings, starts from a region's, refuses settings numbers cannot be
// written in, and keeps the user's choice in WIN.INI, where the worksheet's cells and the
// graphs' tick labels take it from.
#include "graph_wizard_scenario.h"

#include "app/preferences_worksheet_dlg.h"
#include "app/regional_settings_dlg.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/render/page_output.h"
#include "platform/win/controls/messages.h"
#include "platform/win/intl_settings.h"
#include "platform/win/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <string>

namespace {

using namespace graph_wizard_testing;

constexpr UINT kToolsOptions = 32776;
constexpr int kGermany = 2; // the regions' list: the United States, the United Kingdom, Germany, ...

std::string Text(HWND dialog, int id) {
    char text[300] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string Intl(const char* key) {
    char value[100] = {};
    GetProfileString("Intl", key, "<absent>", value, sizeof value);
    return value;
}

class RegionalSettings : public GraphWizardScenario {
protected:
    void SetUp() override {
        GraphWizardScenario::SetUp();
        // The desktop's settings are WIN.INI's here, United States English to start with.
        win::ClearLocaleOverride();
        ASSERT_TRUE(win::SetIntlSettings(win::LocaleSettings{}));
    }
    // The worksheet window's text of the number, as its cells show it.
    std::string Shown(double number) {
        CellValue value(number);
        char text[grid::kPictureBuffer] = {};
        grid::ShownText request{&value, text, sizeof text};
        Ask(grid::kShownText, reinterpret_cast<LPARAM>(&request));
        return text;
    }
    // Tools/Options, the Worksheet page's date and time group, Regional Settings with the
    // script run on the dialog; the sheet is then cancelled.
    void RunRegionalSettings(std::function<void(HWND dialog)> script) {
        ui.expectDialog(IDD_PREFERENCES_WORKSHEET, [&](HWND sheet) {
            const HWND page = SheetPageWith(sheet, IDC_PREF_SETTINGS_FOR);
            ASSERT_NE(page, nullptr);
            SendDlgItemMessage(page, IDC_PREF_SETTINGS_FOR, CB_SETCURSEL, kDateTimeGroup, 0);
            SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_PREF_SETTINGS_FOR, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PREF_SETTINGS_FOR)));
            const HWND button = GetDlgItem(page, IDC_PREF_REGIONAL);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(IsWindowVisible(button));
            ui.expectDialog(IDD_REGIONAL_SETTINGS, [&](HWND dialog) { script(dialog); });
            SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_PREF_REGIONAL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button));
            SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(testing::runCommand(main_, kToolsOptions));
        testing::pump();
        ui.verifyAllUsed();
    }
};

} // namespace

TEST_F(RegionalSettings, ARegionsDecimalCommaIsKeptAndCellsAndTickLabelsShowIt) {
    Start();
    EXPECT_EQ(Shown(2.5), "2.5");
    RunRegionalSettings([&](HWND dialog) {
        // The desktop's settings shown; Germany's taken from the list, its leading zero dropped.
        EXPECT_EQ(Text(dialog, IDC_REGION_DECIMAL), ".");
        EXPECT_EQ(Text(dialog, IDC_REGION_LIST), ",");
        SendDlgItemMessage(dialog, IDC_REGION, CB_SETCURSEL, kGermany, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_REGION, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_REGION)));
        EXPECT_EQ(Text(dialog, IDC_REGION_DECIMAL), ",");
        EXPECT_EQ(Text(dialog, IDC_REGION_LIST), ";");
        EXPECT_EQ(Text(dialog, IDC_REGION_SHORT_DATE), "dd.MM.yy");
        CheckDlgButton(dialog, IDC_REGION_LEADING_ZERO, BST_UNCHECKED);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_REGION_LEADING_ZERO, BN_CLICKED), 0);
        EXPECT_EQ(Text(dialog, IDC_REGION_SAMPLE), "1234,5; ,25");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Intl("sDecimal"), ",");
    EXPECT_EQ(Intl("sList"), ";");
    EXPECT_EQ(Intl("iLzero"), "0");
    EXPECT_EQ(Intl("sShortDate"), "dd.MM.yy");
    EXPECT_EQ(Intl("sDate"), ".");
    EXPECT_EQ(Intl("iDate"), "1");
    EXPECT_EQ(Shown(2.5), "2,5");
    EXPECT_EQ(Shown(0.25), ",25");

    // A graph of fractions labels its ticks the same way.
    TypeColumn(0, {"0.5", "1", "1.5", "2"});
    TypeColumn(1, {"1", "2", "3", "4"});
    ScatterOfFirstTwoColumns();
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    const auto pageHandle =
        static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
    const QString svg = QString::fromStdString(folder_.File("ticks.svg"));
    ASSERT_TRUE(pagewin::WritePageSvg(pagewin::PageEngine::Instance().Store(), pageHandle, svg));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString drawn = QString::fromUtf8(file.readAll());
    // Some tick between the whole numbers is labelled with a comma, none with a point.
    const QRegularExpression comma(QStringLiteral(">\\s*-?\\d*,\\d+\\s*<"));
    const QRegularExpression point(QStringLiteral(">\\s*-?\\d*\\.\\d+\\s*<"));
    EXPECT_TRUE(drawn.contains(comma));
    EXPECT_FALSE(drawn.contains(point));
}

TEST_F(RegionalSettings, SettingsNumbersCannotBeWrittenInAreRefusedAndCancelKeepsWinIni) {
    Start();
    RunRegionalSettings([&](HWND dialog) {
        struct Case {
            int id;
            const char* text;
            const char* message;
        };
        const Case cases[] = {
            {IDC_REGION_DECIMAL, "", "The decimal symbol must be"},
            {IDC_REGION_DECIMAL, "5", "The decimal symbol must be"},
            {IDC_REGION_LIST, ".", "The list separator must be"},
            {IDC_REGION_SHORT_DATE, "--", "The short date must show"},
            {IDC_REGION_TIME, "mm:ss", "The time must show the hour"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const std::string before = Text(dialog, c.id);
            SetDlgItemText(dialog, c.id, c.text);
            ui.expectMessageBox(testing::HasSubstr(c.message), IDOK);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(IsWindow(dialog));
            SetDlgItemText(dialog, c.id, before.c_str());
        }
        SetDlgItemText(dialog, IDC_REGION_DECIMAL, ",");
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Intl("sDecimal"), ".");
    EXPECT_EQ(Shown(2.5), "2.5");
}
