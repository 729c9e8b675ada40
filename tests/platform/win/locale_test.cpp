/*
 * Checks where the answers about the user's number, date and time formats come from. An override
 * set by the program comes first, then the [Intl] section of WIN.INI, then the system locale. The
 * tests set up one of these sources and read it back through Info(), which goes by way of
 * GetLocaleInfoA. Enumerated pictures arrive through callbacks into a global list, which has to be
 * cleared before each enumeration. Month and day names are set apart from the other settings and
 * are put back by the test that changes them.
 */
#include "platform/win/locale.h"

#include "platform/win/profile.h"
#include "services_fixture.h"

#include <string>
#include <vector>

namespace {

class Locale : public ServicesTest {
protected:
    static std::string Info(LCTYPE type) {
        char buffer[128];
        return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer) > 0 ? buffer : "<none>";
    }
};

// Global because the enumeration callbacks get only the picture and no pointer of the caller's.
std::vector<std::string> g_pictures;
BOOL CALLBACK Collect(LPSTR picture) {
    g_pictures.emplace_back(picture);
    return TRUE;
}
// Ends the enumeration early: after the first picture the size is 1 and it goes on, after the
// second it returns FALSE.
BOOL CALLBACK CollectTwo(LPSTR picture) {
    g_pictures.emplace_back(picture);
    return g_pictures.size() < 2 ? TRUE : FALSE;
}

TEST_F(Locale, SettingsOfKnownLocales) {
    const win::LocaleSettings de = win::LocaleSettingsFor("de_DE");
    EXPECT_EQ(de.decimal, ",");
    EXPECT_EQ(de.list, ";");
    EXPECT_EQ(de.dateSeparator, ".");
    // The order is 0 for month first, 1 for day first and 2 for year first.
    EXPECT_EQ(de.dateOrder, 1);
    EXPECT_EQ(de.timeSeparator, ":");
    EXPECT_EQ(de.time24, 1);
    EXPECT_EQ(de.timeFormat, "HH:mm:ss");
    EXPECT_EQ(de.measure, 0);
    EXPECT_EQ(de.lcid, 0x0407u);

    const win::LocaleSettings us = win::LocaleSettingsFor("en_US");
    EXPECT_EQ(us.decimal, ".");
    EXPECT_EQ(us.list, ",");
    EXPECT_EQ(us.dateSeparator, "/");
    EXPECT_EQ(us.dateOrder, 0);
    EXPECT_EQ(us.timeFormat, "h:mm:ss tt");
    EXPECT_EQ(us.time24, 0);
    EXPECT_EQ(us.am, "AM");
    EXPECT_EQ(us.measure, 1);

    EXPECT_EQ(win::LocaleSettingsFor("ja_JP").dateOrder, 2);
    EXPECT_EQ(win::LocaleSettingsFor("fi_FI").timeSeparator, ".");
    EXPECT_EQ(win::LocaleSettingsFor("en_GB").lcid, 0x0809u);
    // The bare C locale stands for U.S. English.
    EXPECT_EQ(win::LocaleSettingsFor("C").shortDate, us.shortDate);
}

TEST_F(Locale, OverrideAnswersEveryQuery) {
    win::LocaleSettings s = win::LocaleSettingsFor("de_DE");
    win::SetLocaleOverride(s);
    EXPECT_EQ(Info(LOCALE_SDECIMAL), ",");
    EXPECT_EQ(Info(LOCALE_SLIST), ";");
    EXPECT_EQ(Info(LOCALE_SDATE), ".");
    EXPECT_EQ(Info(LOCALE_IDATE), "1");
    // The flag is combined with the type and must not hide it; the override answers even so.
    EXPECT_EQ(Info(LOCALE_STIME | LOCALE_NOUSEROVERRIDE), ":");
    EXPECT_EQ(Info(LOCALE_SSHORTDATE), s.shortDate);
    EXPECT_EQ(Info(LOCALE_STIMEFORMAT), "HH:mm:ss");
    EXPECT_EQ(Info(LOCALE_ITIME), "1");
    EXPECT_EQ(Info(LOCALE_ILZERO), "1");
    EXPECT_EQ(Info(LOCALE_IMEASURE), "0");
    EXPECT_EQ(Info(LOCALE_S1159), s.am);
    EXPECT_EQ(Info(0x7777), "<none>");
    EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);

    // Sizes: 0 asks for the size, a short buffer gets nothing.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, nullptr, 0), 9);
    // Filled beforehand, so that a partial write by the failing call would show.
    char small[4] = "xyz";
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, small, sizeof small), 0);
    EXPECT_STREQ(small, "xyz");
    char fits[9];
    EXPECT_EQ(GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_STIMEFORMAT, fits, sizeof fits), 9);
    EXPECT_STREQ(fits, "HH:mm:ss");
    // The override stands for WIN.INI [Intl] too.
    EXPECT_EQ(win::IntlValue("sDecimal", "."), ",");
    EXPECT_EQ(win::IntlValue("iDate", "0"), "1");
    EXPECT_EQ(win::IntlValue("sUnknown", "dflt"), "dflt");
}

TEST_F(Locale, WinIniComesBeforeTheSystemLocale) {
    ASSERT_TRUE(WriteProfileString("Intl", "sDate", "-"));
    ASSERT_TRUE(WriteProfileString("Intl", "iDate", "2"));
    ASSERT_TRUE(WriteProfileString("Intl", "s2359", "nachm."));
    EXPECT_EQ(Info(LOCALE_SDATE), "-");
    EXPECT_EQ(Info(LOCALE_IDATE), "2");
    EXPECT_EQ(Info(LOCALE_S2359), "nachm.");
    const win::LocaleSettings system = win::LocaleSettingsFor("");
    EXPECT_EQ(Info(LOCALE_SDECIMAL), system.decimal); // not in WIN.INI

    // A change through the profile functions and an edit from outside are seen at once.
    ASSERT_TRUE(WriteProfileString("Intl", "sDate", "/"));
    EXPECT_EQ(Info(LOCALE_SDATE), "/");
    // Goes round the profile functions, so a copy of WIN.INI kept in memory would still answer
    // "/".
    WriteFile("WIN.INI", "[Intl]\nsDate=..\niDate=2\n");
    EXPECT_EQ(Info(LOCALE_SDATE), "..");
    ASSERT_TRUE(WriteProfileString("Intl", "iDate", "7")); // out of range: the system's order
    EXPECT_EQ(Info(LOCALE_IDATE), std::to_string(system.dateOrder));
}

TEST_F(Locale, FirstReadWritesTheInternationalSection) {
    EXPECT_FALSE(std::filesystem::exists(PathOf("WIN.INI")));
    const win::LocaleSettings system = win::LocaleSettingsFor("");
    EXPECT_EQ(Info(LOCALE_SSHORTDATE), system.shortDate);
    char value[64];
    // The default is empty, so a length above 0 proves that the earlier read wrote the key into
    // the file.
    EXPECT_GT(GetPrivateProfileString("Intl", "sShortDate", "", value, sizeof value, "WIN.INI"), 0u);
    EXPECT_EQ(std::string(value), system.shortDate);
    // The default of -1 can't be confused with either real value, 0 or 1.
    EXPECT_EQ(GetPrivateProfileInt("Intl", "iTime", -1, "WIN.INI"), static_cast<UINT>(system.time24));
}

TEST_F(Locale, DateAndTimePictures) {
    win::LocaleSettings s = win::LocaleSettingsFor("en_US");
    // Fixed here so that the expected list doesn't depend on the locale data installed.
    s.shortDate = "M/d/yyyy";
    win::SetLocaleOverride(s);
    g_pictures.clear();
    EXPECT_TRUE(EnumDateFormatsA(Collect, LOCALE_USER_DEFAULT, DATE_SHORTDATE));
    // The user's own picture comes first and isn't repeated among the common ones after it.
    EXPECT_EQ(g_pictures, (std::vector<std::string>{"M/d/yyyy", "M/d/yy", "MM/dd/yy", "MM/dd/yyyy",
                                                    "yyyy-MM-dd", "dd-MMM-yy"}));
    g_pictures.clear();
    EXPECT_TRUE(EnumTimeFormatsA(Collect, LOCALE_USER_DEFAULT, 0));
    EXPECT_EQ(g_pictures, (std::vector<std::string>{"h:mm:ss tt", "hh:mm:ss tt", "H:mm:ss", "HH:mm:ss"}));
    g_pictures.clear();
    EXPECT_TRUE(EnumDateFormats(CollectTwo, LOCALE_USER_DEFAULT, DATE_SHORTDATE));
    EXPECT_EQ(g_pictures.size(), 2u);
    g_pictures.clear();
    EnumDateFormats(Collect, LOCALE_USER_DEFAULT, DATE_LONGDATE);
    EXPECT_EQ(g_pictures, std::vector<std::string>{s.longDate});
    EXPECT_FALSE(EnumTimeFormats(nullptr, LOCALE_USER_DEFAULT, 0));

    // Time pictures given in the settings replace the built list altogether.
    s.times = {"HH.mm"};
    win::SetLocaleOverride(s);
    g_pictures.clear();
    EnumTimeFormats(Collect, LOCALE_USER_DEFAULT, 0);
    EXPECT_EQ(g_pictures, std::vector<std::string>{"HH.mm"});
}

TEST_F(Locale, MonthAndDayNamesFromTheProgram) {
    EXPECT_EQ(Info(LOCALE_SMONTHNAME1), "January");
    EXPECT_EQ(Info(LOCALE_SMONTHNAME1 + 11), "December");
    EXPECT_EQ(Info(LOCALE_SABBREVMONTHNAME1 + 8), "Sep");
    EXPECT_EQ(Info(LOCALE_SDAYNAME1), "Monday");
    EXPECT_EQ(Info(LOCALE_SABBREVDAYNAME1 + 6), "Sun");

    // Two months and one day only, to see what the missing ones give: an empty name, not the
    // English one.
    win::SetMonthDayNames({"janvier", "f\xC3\xA9vrier"}, {"lundi"});
    EXPECT_EQ(Info(LOCALE_SMONTHNAME1 + 1), "f\xC3\xA9vrier");
    // Shortened to three characters, not three bytes: the é takes two bytes, so the result has
    // four.
    EXPECT_EQ(Info(LOCALE_SABBREVMONTHNAME1 + 1), "f\xC3\xA9v");
    EXPECT_EQ(Info(LOCALE_SMONTHNAME1 + 2), "");
    EXPECT_EQ(win::DayName(0, false), "lundi");
    EXPECT_EQ(win::DayName(7, false), "");
    // The names hold for the whole process, and later tests expect the English ones.
    win::ResetMonthDayNames();
    // Months count from 1 here, while DayName above counts from 0 for Monday.
    EXPECT_EQ(win::MonthName(2, false), "February");
}

} // namespace
