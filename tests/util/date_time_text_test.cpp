/*
 * Checks how a day number, a double whose whole part is the day and whose fraction is the time of
 * day, turns into text and back. Pictures format dates and times, name tables supply the month and
 * day words, the locale supplies field order and separators, and the parsers read text back into a
 * value. Expected values are built as Day plus Time, through the day-number functions. The name
 * tables, the locale override and the clock are shared settings, so a test that needs other ones
 * sets them before it calls a formatter or parser.
 */
#include "util/date_time_text.h"

#include "platform/win/file_text.h"
#include "text_fixture.h"
#include "types/utf8.h"
#include "util/day_number.h"

#include <cstring>
#include <string>

namespace {

// The result code is dropped, so pass valid dates only: 0 is also the real number of 1 January
// -4713.
double Day(int month, int day, int year) {
    double n = 0;
    DateToDayNumber(month, day, year, &n);
    return n;
}

// A fraction of 24 hours, so 12:00 gives 0.5 and can be added to Day.
double Time(int h, int m, int s, int ms) {
    double f = 0;
    TimeToDayFraction(h, m, s, ms, &f);
    return f;
}

// Tests lean on the fixture's starting state: the locale picture is M/d/yyyy and the clock stands
// in 1997 until a test changes them.
class DateTimeText : public TextTest {};

TEST_F(DateTimeText, PicturesForDates) {
    const double newYear = Day(1, 1, 2000) + 0.5;
    // The length of a run of letters picks the form: d gives 1, dd 01, ddd Sat and dddd Saturday.
    // A single g and the bracketed x are copied as they stand.
    struct Case {
        const char* picture;
        const char* text;
    } cases[] = {
        {"dddd, MMMM d, yyyy", "Saturday, January 1, 2000"},
        {"ddd MMM dd yy", "Sat Jan 01 00"},
        {"d/M/y", "1/1/0"},
        {"yyy|yyyyyy", "2000|2000"},
        {"M-d g", "1-1 g"},
        {"[x] MM.dd", "[x] 01.01"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FormatDate(newYear, c.picture), c.text) << c.picture;
    }
    // Only yy and yyyy pad, to two and four places; y and yyy write the year 5 bare.
    EXPECT_STREQ(FormatDate(Day(3, 7, 5), "y|yy|yyy|yyyy"), "5|05|5|0005");
    // The minus sign takes one of the four places of yyyy, hence -045.
    EXPECT_STREQ(FormatDate(Day(3, 15, -45), "yyyy|yy|yyy|y"), "-045|-45|-45|-45");
    // With gg the era replaces the sign, so the year is padded as a positive number: 0045.
    EXPECT_STREQ(FormatDate(Day(3, 15, -45), "d MMM yyyy gg"), "15 Mar 0045 B.C.");
    EXPECT_STREQ(FormatDate(Day(3, 15, 45), "yy gg"), "45 A.D.");
    // EXPECT_STREQ tells a null pointer from an empty string, so a null picture must still return
    // a real, empty text.
    EXPECT_STREQ(FormatDate(newYear, nullptr), "");
}

TEST_F(DateTimeText, PicturesForTimes) {
    // 0.654321 of 86,400,000 ms is 56,533,334.4, rounded to a whole millisecond.
    const double value = Day(4, 1, 1996) + 0.654321; // 15:42:13.334
    // In a time picture m means minutes, and longer runs add nothing beyond the full form: mmmm is
    // still 42 and tttt still PM. A single t keeps just the first letter.
    struct Case {
        const char* picture;
        const char* text;
    } cases[] = {
        {"HH:mm:ss", "15:42:13"}, {"h:mm tt", "3:42 PM"}, {"hh t", "03 P"}, {"H:m:s.u", "15:42:13.334"},
        {"s.uu", "13.334"},       {"mmmm", "42"},         {"tttt", "PM"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FormatTime(value, c.picture), c.text) << c.picture;
    }
    // Five past midnight is hour 12 on the h clock but 0 on the H clock; uuu pads the 7 ms to
    // three digits.
    EXPECT_STREQ(FormatTime(Day(1, 1, 2000) + Time(0, 5, 0, 7), "h:mm tt H u uuu"), "12:05 AM 0 7 007");
    EXPECT_STREQ(FormatTime(Day(1, 1, 2000) + Time(12, 0, 0, 0), "h tt"), "12 PM");
}

TEST_F(DateTimeText, MidnightRoundingCarriesIntoTheDate) {
    // 0.4 ms before midnight, which rounds up to 24:00:00.000 and so belongs to the next day.
    const double almostMidnight = Day(12, 31, 1999) + 86399999.6 / 86400000.0;
    char out[80];
    // The return value adds the lengths of the two parts without the space between them: 19 here,
    // though the text has 20 characters.
    EXPECT_EQ(FormatDateTime(almostMidnight, "M/d/yyyy", "H:mm:ss.uuu", out, sizeof out), 8 + 11);
    EXPECT_STREQ(out, "1/1/2000 0:00:00.000");
    EXPECT_STREQ(FormatDate(almostMidnight, "M/d/yyyy H:mm"), "1/1/2000 0:00");
    // A date alone keeps its own day.
    EXPECT_STREQ(FormatDate(almostMidnight, "M/d/yyyy"), "12/31/1999");
}

TEST_F(DateTimeText, CombinedTextAndItsOverflow) {
    const double value = Day(1, 1, 2000) + 0.5;
    char out[80];
    // A null or empty picture drops its part and the joining space too, so nothing trails or leads
    // the other part.
    EXPECT_EQ(FormatDateTime(value, "M/d/yyyy", nullptr, out, sizeof out), 8);
    EXPECT_STREQ(out, "1/1/2000");
    EXPECT_EQ(FormatDateTime(value, nullptr, "H:mm", out, sizeof out), 5);
    EXPECT_STREQ(out, "12:00");
    EXPECT_EQ(FormatDateTime(value, "", "H:mm", out, sizeof out), 5);
    EXPECT_STREQ(out, "12:00");

    // Too small for both parts: a row of "#" one shorter than the output.
    char small[12];
    std::memset(small, 'x', sizeof small);
    // The parts are 8 and 5 characters long. The full 13 is returned even though only nine marks
    // and the terminator fit in the 10 bytes.
    EXPECT_EQ(FormatDateTime(value, "M/d/yyyy", "H:mm", small, 10), 13);
    EXPECT_STREQ(small, "#########");
    // Index 10 is the first byte past the stated size and must keep its filler.
    EXPECT_EQ(small[10], 'x');
    // Exactly at the limit: length + 2 equal to the size still overflows.
    EXPECT_EQ(FormatDateTime(value, "M/d/yyyy", "H:mm", small, 11), 13);
    EXPECT_STREQ(small, "##########");
    char none[2] = {'x', 'x'};
    // With size 0 there is no room even for a terminator, so nothing may be written.
    FormatDateTime(value, "M/d/yyyy", "H:mm", none, 0);
    EXPECT_EQ(none[0], 'x');
}

TEST_F(DateTimeText, LocaleDatePictureFollowsOrderAndSeparator) {
    EXPECT_STREQ(BuildLocaleDateFormat(), "M/d/yyyy");
    win::LocaleSettings s = UsLocale();
    // Order 1 puts the day first and order 2, below, the year; the separator goes into both gaps.
    s.dateOrder = 1;
    s.dateSeparator = ".";
    win::SetLocaleOverride(s);
    EXPECT_STREQ(BuildLocaleDateFormat(), "d.M.yyyy");
    s.dateOrder = 2;
    s.dateSeparator = "-";
    win::SetLocaleOverride(s);
    EXPECT_STREQ(BuildLocaleDateFormat(), "yyyy-M-d");
}

TEST_F(DateTimeText, NamesComeFromTheProgramsTables) {
    // Days count from 0 for Monday, months from 1 for January. An index outside the table yields
    // an empty text.
    EXPECT_STREQ(DayName(0), "Monday");
    EXPECT_STREQ(DayNameAbbrev(6), "Sun");
    EXPECT_STREQ(MonthName(12), "December");
    EXPECT_STREQ(MonthNameAbbrev(9), "Sep");
    EXPECT_STREQ(MonthName(0), "");
    EXPECT_STREQ(DayName(7), "");

    win::SetMonthDayNames({"Januar", "Februar", "M\xC3\xA4rz"}, {"Montag"});
    EXPECT_STREQ(MonthName(3), "M\xC3\xA4rz");
    EXPECT_STREQ(MonthNameAbbrev(3), "M\xC3\xA4r"); // three characters, four bytes
    EXPECT_STREQ(MonthName(4), "");                 // missing from the table
    // 2 March 2001 was a Friday, which the one-entry day table lacks, so nothing follows the last
    // bar.
    EXPECT_STREQ(FormatDate(Day(3, 2, 2001), "MMMM|MMM|dddd"), "M\xC3\xA4rz|M\xC3\xA4r|");
}

TEST_F(DateTimeText, LongNamesAndPicturesAreCutOnCharacterBoundaries) {
    std::string longName;
    for (int i = 0; i < 40; ++i) {
        longName += "\xC3\xA4"; // two bytes each
    }
    win::SetMonthDayNames({longName}, {longName});
    // The 80-byte name is cut to 30 bytes, or 15 whole characters; the abbreviation keeps three
    // characters, which take 6 bytes.
    EXPECT_EQ(std::strlen(MonthName(1)), 30u);
    EXPECT_EQ(std::strlen(MonthNameAbbrev(1)), 6u);
    EXPECT_EQ(std::strlen(DayName(0)), 30u);
    EXPECT_TRUE(IsValidUtf8(MonthName(1)));

    // Each round would add a 30-byte name and a space, 6200 bytes in all. Where the cut falls
    // depends on character boundaries, so the length is checked as a range.
    std::string picture;
    for (int i = 0; i < 200; ++i) {
        picture += "MMMM ";
    }
    const char* text = FormatDate(Day(1, 1, 2000), picture.c_str());
    EXPECT_LT(std::strlen(text), 256u);
    EXPECT_GT(std::strlen(text), 240u);
    EXPECT_TRUE(IsValidUtf8(text));

    char out[80];
    // The date part alone passes the 80-byte output, so it becomes 79 marks and a terminator.
    const int length = FormatDateTime(Day(1, 1, 2000), picture.c_str(), "H", out, sizeof out);
    EXPECT_GT(length, 79);
    EXPECT_EQ(std::string(out), std::string(79, '#'));
}

// One parser call: its input, the code it returns and the value it leaves. The loops preset the
// value to -1, so -1 in a failing row means the output was not touched.
struct ParseCase {
    const char* text;
    int result;
    double value;
};

TEST_F(DateTimeText, ParsingTimes) {
    // The am or pm mark may follow without a space and in either case, and words before the time
    // are skipped. A fourth field is milliseconds. Without a separator, as in the last row,
    // nothing is parsed.
    const ParseCase cases[] = {
        {"1:30 PM", 1, Time(13, 30, 0, 0)},
        {"1:30pm", 1, Time(13, 30, 0, 0)},
        {"12:15 am", 1, Time(0, 15, 0, 0)},
        {"12:15", 1, Time(12, 15, 0, 0)},
        {"10:20:30:400", 1, Time(10, 20, 30, 400)},
        {"45:30", 1, Time(0, 45, 30, 0)}, // 24-59 in the first of two fields: minutes
        {"1:500", 1, Time(0, 0, 1, 500)}, // above 60: milliseconds
        {"at 7:05", 1, Time(7, 5, 0, 0)},
        {"7 o'clock", 0, -1},
    };
    for (const ParseCase& c : cases) {
        double value = -1;
        EXPECT_EQ(ParseTime(c.text, &value), c.result) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    // A failure of another kind: these 305 characters are refused as well, but the output is set
    // to 0 instead of keeping its -1.
    std::string longText = "1:30 " + std::string(300, 'x');
    double value = -1;
    EXPECT_EQ(ParseTime(longText.c_str(), &value), 0);
    EXPECT_EQ(value, 0.0);
}

TEST_F(DateTimeText, ParsingDatesByLocaleOrder) {
    // The clock stands at 15 June 1997.
    const ParseCase cases[] = {
        {"3/4", 1, Day(3, 4, 1997)},
        {"3/4/97", 1, Day(3, 4, 1997)},
        {"3/4/1997 13:45", 1, Day(3, 4, 1997) + Time(13, 45, 0, 0)},
        {"13:45 3/4/1997", 1, Day(3, 4, 1997) + Time(13, 45, 0, 0)},
        {"3/4/0097", 1, Day(3, 4, 97)},
        {"3/4/00", 1, Day(3, 4, 1900)},
        {"3/", 1, Day(3, 15, 1997)},
        {"1/1/-4713", 1, 0},
        {"9/2/1752", 1, 2361221},
        {"9/14/1752", 1, 2361222},
        {"12:30", 1, Time(12, 30, 0, 0)},
        {"nothing", 0, -1},
        {"3/4x", 0, -1},
    };
    for (const ParseCase& c : cases) {
        double value = -1;
        EXPECT_EQ(ParseDateTime(c.text, &value), c.result) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    // Month 13 or 32, day 32, month 0 and day 0 must fail; just the return code is checked here.
    for (const char* bad : {"13/1/97", "32/1/97", "1/32/97", "0/5/97", "5/0/97"}) {
        double value = -1;
        EXPECT_EQ(ParseDateTime(bad, &value), 0) << bad;
    }
}

TEST_F(DateTimeText, TwoDigitYearsFollowTheClock) {
    // The century is the clock's own, with no sliding window: in 2005 the text 97 means 2097, not
    // the nearer 1997.
    SetClock(2005, 2, 10, 9, 0, 0);
    double value = 0;
    ParseDateTime("3/4/97", &value);
    EXPECT_EQ(value, Day(3, 4, 2097));
    ParseDateTime("3/4/00", &value);
    EXPECT_EQ(value, Day(3, 4, 2000));
    ParseDateTime("3/4", &value);
    EXPECT_EQ(value, Day(3, 4, 2005));
}

TEST_F(DateTimeText, ParsingInOtherOrders) {
    win::LocaleSettings s = UsLocale();
    s.dateOrder = 1;
    s.dateSeparator = ".";
    // Date and time now share the dot, so the function called decides the meaning: 3.4.97 is 3
    // April, 1.30 is half past one. The dotted pm mark also matches in capitals.
    s.timeSeparator = ".";
    s.am = "a.m.";
    s.pm = "p.m.";
    win::SetLocaleOverride(s);
    double value = 0;
    EXPECT_EQ(ParseDateTime("3.4.97", &value), 1);
    EXPECT_EQ(value, Day(4, 3, 1997));
    EXPECT_EQ(ParseTime("1.30 P.M.", &value), 1);
    EXPECT_DOUBLE_EQ(value, Time(13, 30, 0, 0));

    s.dateOrder = 2;
    s.dateSeparator = "/";
    s.timeSeparator = ":";
    win::SetLocaleOverride(s);
    EXPECT_EQ(ParseDateTime("1997/4/3", &value), 1);
    EXPECT_EQ(value, Day(4, 3, 1997));
    EXPECT_STREQ(FormatDate(value, BuildLocaleDateFormat()), "1997/4/3");
}

TEST_F(DateTimeText, FormattedDatesReadBack) {
    const char* picture = BuildLocaleDateFormat();
    // The samples include day 0, the first day of year 1 and both sides of the 1752 change. The
    // yyyy in the picture matters: year 1 is written 0001, which is not read as a two-digit year.
    for (double n : {0.0, 1721424.0, 2361221.0, 2361222.0, 2415021.0, 2450175.0, 2488129.0}) {
        char out[80];
        FormatDateTime(n, picture, nullptr, out, sizeof out);
        double back = -1;
        ASSERT_EQ(ParseDateTime(out, &back), 1) << out;
        EXPECT_EQ(back, n) << out;
    }
}

} // namespace
