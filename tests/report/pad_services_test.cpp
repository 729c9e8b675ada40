// The report editor's services: measurements typed and shown in every unit, the options kept
// in the profile, the services object every part of the editor reaches, and the windows told
// of a printer change.
#include "report/pad_services.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/locale.h"
#include "platform/win/modules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Common ground for tests that start the services under a chosen locale. The one application
// object holds the profile, so what one services object saves, or a test writes there directly, is
// what the next one reads in Initialize.
class PadServicesTest : public testing::Session {
protected:
    // Sets the locale's measurement system: 1 leads to inches and 0 to centimetres. It has to run
    // before Initialize, which picks the unit from it.
    void UseMeasure(int measure) {
        win::LocaleSettings settings = win::LocaleSettingsFor("en_US");
        settings.measure = measure;
        win::SetLocaleOverride(settings);
    }
    // The override is not tied to a services object, so it is taken back here lest the next test
    // inherit it.
    ~PadServicesTest() override { win::ClearLocaleOverride(); }

    CWinApp app_;
};

TEST_F(PadServicesTest, MeasurementsParseInEveryUnitAndRefuseWhatIsNone) {
    UseMeasure(1);
    CPadServices services;
    ASSERT_TRUE(services.Initialize(&app_));
    ASSERT_EQ(services.GetUnits(), kUnitInches);
    struct Case {
        const char* text;
        BOOL ok;
        int twips;
    };
    // The factors can be read off the rows: 1440 twips to the inch, 20 to the point, 240 to the
    // pica and 568 to the centimetre, so 2 cm is 1136. Results are whole twips: 1.0001 inches is
    // 1440.144 and gives 1440. Unit names may be in capitals or plural, but words after the unit
    // make the text invalid.
    for (const Case& c : {Case{"1", TRUE, 1440}, Case{"2 cm", TRUE, 1136}, Case{"72pt", TRUE, 1440},
                          Case{"1 inch", TRUE, 1440}, Case{"3 Inches", TRUE, 4320}, Case{"6 pi", TRUE, 1440},
                          Case{"-.5in", TRUE, -720}, Case{"0.25\"", TRUE, 360}, Case{"1.0001", TRUE, 1440},
                          Case{"", FALSE, 0}, Case{"cm", FALSE, 0}, Case{"3 furlongs", FALSE, 0},
                          Case{"2 cm wide", FALSE, 0}}) {
        // A value no row expects. A refused text must leave the caller's number alone, so -99 has
        // to be there afterwards.
        int twips = -99;
        EXPECT_EQ(services.ParseMeasurement(c.text, twips), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(twips, c.twips) << c.text;
        else
            EXPECT_EQ(twips, -99) << c.text;
    }
    // A bare number is in the current unit.
    services.SetUnits(kUnitCentimeters);
    int twips = 0;
    EXPECT_TRUE(services.ParseMeasurement("1.5", twips));
    // 1.5 times 568 twips to the centimetre; read as inches it would have been 2160.
    EXPECT_EQ(twips, 852);
}

TEST_F(PadServicesTest, MeasurementsShowRoundedWithoutTrailingZeros) {
    UseMeasure(1);
    CPadServices services;
    ASSERT_TRUE(services.Initialize(&app_));
    struct Case {
        int units;
        int twips;
        int decimals;
        const char* text;
    };
    // Rounding comes before the zeros are cut: 1439 twips are 0.9993 inches, which is 1.00 at two
    // decimals and is shown as 1. The inch sign follows the number directly, while the other units
    // have a space before them.
    for (const Case& c : {Case{kUnitInches, 1440, 2, "1\""}, Case{kUnitInches, 2160, 2, "1.5\""},
                          Case{kUnitInches, 1439, 2, "1\""}, Case{kUnitInches, -720, 2, "-0.5\""},
                          Case{kUnitInches, 1800, 2, "1.25\""}, Case{kUnitCentimeters, 284, 2, "0.5 cm"},
                          Case{kUnitPoints, 240, 1, "12 pt"}, Case{kUnitPicas, 360, 2, "1.5 pi"}}) {
        services.SetUnits(c.units);
        EXPECT_EQ(services.FormatMeasurement(c.twips, c.decimals).str(), c.text) << c.twips;
    }
    // Only the four units a user chooses can be made current.
    services.SetUnits(5);
    // Picas were set by the last row of the loop, so finding them here shows that the number 5 was
    // ignored and did not reset the unit.
    EXPECT_EQ(services.GetUnits(), kUnitPicas);
}

TEST_F(PadServicesTest, TheUnitFollowsTheLocaleUntilOneIsStored) {
    // The metric locale comes last on purpose: it stays in force for the rest of the test, and the
    // final check relies on it.
    for (const auto& [measure, units] : {std::pair{1, kUnitInches}, std::pair{0, kUnitCentimeters}}) {
        UseMeasure(measure);
        CPadServices services;
        ASSERT_TRUE(services.Initialize(&app_));
        EXPECT_EQ(services.GetUnits(), units) << measure;
    }
    // A stored unit wins over the locale, which would still give centimetres here.
    app_.WriteProfileInt("Pad Options", "Units", kUnitPoints);
    CPadServices stored;
    ASSERT_TRUE(stored.Initialize(&app_));
    EXPECT_EQ(stored.GetUnits(), kUnitPoints);
    // A number outside the table keeps the locale's unit.
    app_.WriteProfileInt("Pad Options", "Units", 9);
    CPadServices wrong;
    ASSERT_TRUE(wrong.Initialize(&app_));
    EXPECT_EQ(wrong.GetUnits(), kUnitCentimeters);
}

TEST_F(PadServicesTest, OptionsGoToTheProfileAndComeBack) {
    UseMeasure(1);
    {
        // The first services object lives in a block of its own, so it is gone before the second
        // one reads the profile.
        CPadServices services;
        ASSERT_TRUE(services.Initialize(&app_));
        // Defaults of an empty profile.
        EXPECT_TRUE(services.GetWordSel());
        EXPECT_FALSE(services.IsMaximized());
        // In twips: one and a quarter inches at the left and right, one inch at the top and
        // bottom.
        EXPECT_EQ(services.GetPageMargins(), CRect(1800, 1440, 1800, 1440));
        EXPECT_TRUE(services.GetFrameRect().IsRectEmpty());
        EXPECT_EQ(services.GetDocOptions(0).m_nWordWrap, CPadDocOptions::kWrapToRuler);
        // One option record serves text and rich documents alike.
        EXPECT_EQ(&services.GetDocOptions(5), &services.GetDocOptions(2));
        // A dock state is a part of the option record and not a copy, so a change made through
        // either way is seen through the other. TRUE picks the primary state and FALSE the
        // auxiliary one.
        EXPECT_EQ(&services.GetDockState(4, TRUE), &services.GetDocOptions(4).m_dockStatePrimary);
        EXPECT_EQ(&services.GetDockState(4, FALSE), &services.GetDocOptions(4).m_dockStateAux);

        services.SetWordSel(FALSE);
        services.SetMaximized(TRUE);
        services.SetUnits(kUnitPicas);
        // Four different numbers, so that a swapped side would show, and a negative one to prove
        // the sign survives. 720 is 0x2D0 and is stored lowest byte first as D0020000; -5 is
        // stored as FBFFFFFF.
        services.SetPageMargins(CRect(720, 360, 1080, -5));
        services.SetFrameRect(CRect(10, 20, 400, 300));
        // Set through type 2 and read back below through type 4, which works because the two share
        // a record. The 255 checks that a byte with its top bit set comes back unchanged.
        services.GetDocOptions(2).m_dockStatePrimary.m_state = {1, 2, 255};
        services.GetDocOptions(2).m_nWordWrap = 1;
        services.SaveOptions();
    }
    // Four little-endian 32-bit numbers, as hexadecimal text.
    EXPECT_EQ(app_.GetProfileString("Pad Options", "PageMargin").str(), "D00200006801000038040000FBFFFFFF");
    CPadServices again;
    ASSERT_TRUE(again.Initialize(&app_));
    EXPECT_FALSE(again.GetWordSel());
    EXPECT_TRUE(again.IsMaximized());
    EXPECT_EQ(again.GetUnits(), kUnitPicas);
    EXPECT_EQ(again.GetPageMargins(), CRect(720, 360, 1080, -5));
    EXPECT_EQ(again.GetFrameRect(), CRect(10, 20, 400, 300));
    EXPECT_THAT(again.GetDocOptions(4).m_dockStatePrimary.m_state, ElementsAre(1, 2, 255));
    EXPECT_EQ(again.GetDocOptions(4).m_nWordWrap, 1);
}

TEST_F(PadServicesTest, AFrameRectangleOffTheScreenIsDropped) {
    UseMeasure(1);
    // The screen is measured at run time, so the rows built on its edges hold for different screen
    // sizes.
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        CRect saved;
        CRect loaded;
    };
    // A saved rectangle is cut to the screen when it is loaded. The first row lies wholly outside.
    // The second would leave a strip 5 pixels wide and is dropped as well, while the last leaves
    // 30 pixels of height and is kept. The third loses the 100 pixels left of the screen, so its
    // left edge becomes 0.
    for (const Case& c :
         {Case{CRect(5000, 5000, 5100, 5100), CRect(0, 0, 0, 0)},
          Case{CRect(width - 5, 10, width + 300, 300), CRect(0, 0, 0, 0)},
          Case{CRect(-100, 20, 300, 200), CRect(0, 20, 300, 200)},
          Case{CRect(50, height - 30, 400, height + 100), CRect(50, height - 30, 400, height)}}) {
        {
            // Saved and destroyed before the loading object starts, so the rectangle can come only
            // from the profile.
            CPadServices services;
            ASSERT_TRUE(services.Initialize(&app_));
            services.SetFrameRect(c.saved);
            services.SaveOptions();
        }
        CPadServices loaded;
        ASSERT_TRUE(loaded.Initialize(&app_));
        EXPECT_EQ(loaded.GetFrameRect(), c.loaded) << c.saved.left << "," << c.saved.top;
    }
    // A value that is not four numbers is no rectangle.
    app_.WriteProfileString("Pad Options", "FrameRect", "0A00");
    // The damaged frame rectangle has two bytes where sixteen are needed, and this one is not
    // hexadecimal at all. Neither stops Initialize: the frame comes back empty and the margins
    // take their defaults.
    app_.WriteProfileString("Pad Options", "PageMargin", "not hex");
    CPadServices damaged;
    ASSERT_TRUE(damaged.Initialize(&app_));
    EXPECT_TRUE(damaged.GetFrameRect().IsRectEmpty());
    EXPECT_EQ(damaged.GetPageMargins(), CRect(1800, 1440, 1800, 1440));
}

TEST_F(PadServicesTest, TheCurrentServicesAreTheLastLiveOnes) {
    UseMeasure(1);
    EXPECT_EQ(GetPadServices(), nullptr);
    // Held by pointers so that the test can end the two lives in an order of its choosing.
    auto first = std::make_unique<CPadServices>();
    auto second = std::make_unique<CPadServices>();
    ASSERT_TRUE(first->Initialize(&app_));
    ASSERT_TRUE(second->Initialize(&app_));
    EXPECT_EQ(GetPadServices(), second.get());
    // The last one closing leaves the other one current, never a dead one.
    second.reset();
    EXPECT_EQ(GetPadServices(), first.get());
    first.reset();
    EXPECT_EQ(GetPadServices(), nullptr);
}

TEST_F(PadServicesTest, APrinterChangeIsToldToEachWindowInTurn) {
    UseMeasure(1);
    CPadServices services;
    ASSERT_TRUE(services.Initialize(&app_));
    std::vector<testing::LoggedMessage> journal;
    // The three windows write into one journal, which makes the order between different windows
    // visible.
    testing::RecordingWnd a(testing::RecordingWnd::Options{}.Journal(&journal));
    testing::RecordingWnd b(testing::RecordingWnd::Options{}.Journal(&journal));
    testing::RecordingWnd gone(testing::RecordingWnd::Options{}.Journal(&journal));
    services.AddPrinterChangedWindow(b.hwnd());
    services.AddPrinterChangedWindow(a.hwnd());
    services.AddPrinterChangedWindow(gone.hwnd());
    // Adding a window that is already there neither repeats it nor moves it: b was added first and
    // stays ahead of a, and two messages arrive in all.
    services.AddPrinterChangedWindow(b.hwnd());
    services.RemovePrinterChangedWindow(gone.hwnd());
    // Drops whatever the windows logged before the change is announced, so the count below covers
    // the announcement alone.
    journal.clear();
    services.NotifyPrinterChanged();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].hwnd, b.hwnd());
    EXPECT_EQ(journal[1].hwnd, a.hwnd());
    for (const auto& message : journal) {
        EXPECT_EQ(message.message, g_nReportPadPrinterChangedMsg);
        // The message is sent, not posted, so a window has handled it by the time
        // NotifyPrinterChanged returns.
        EXPECT_FALSE(message.posted);
    }
    EXPECT_NE(g_nReportPadOpenMsg, g_nReportPadPrinterChangedMsg);
    // Windows gives the same number to the same registered string, so these two strings are what
    // other code must use to reach the messages. Changing one breaks that link.
    EXPECT_EQ(::RegisterWindowMessage("ReportPadPrinterChanged"), g_nReportPadPrinterChangedMsg);
    EXPECT_EQ(::RegisterWindowMessage("ReportPadOpenMessage"), g_nReportPadOpenMsg);
}

TEST_F(PadServicesTest, WithoutTheRichEditLibraryTheEditorRefusesToStart) {
    UseMeasure(1);
    ASSERT_TRUE(win::UnregisterModule(::GetModuleHandle("RICHED32")));
    // The expectation has to be set before Initialize, because the box appears during that call.
    ui.expectMessageBox(HasSubstr("RICHED32.DLL may be missing or corrupt"), IDOK);
    CPadServices services;
    EXPECT_FALSE(services.Initialize(&app_));
}

} // namespace
