#pragma once
// The user's locale: separators, date order, date and time pictures, morning and afternoon
// designators, month and day names.
//
// Where the values come from, first match first:
//   1. the locale override, when one is set (tests set their own: win::SetLocaleOverride);
//   2. WIN.INI [Intl] ("sDecimal", "sList", "iLzero", "sDate", "iDate", "sTime", "sShortDate",
//      "sLongDate", "sTimeFormat", "s1159", "s2359", "iTime"), which stands for the control
//      panel's regional settings;
//   3. the system locale (QLocale::system(); the bare "C" locale counts as U.S. English).
// On the first read of the international settings, WIN.INI gets an [Intl] section written from
// the override or the system locale when it has none, as the system kept it (EnsureIntlSettings).
//
// Month and day names are not the locale's: the program sets them from its own string table at
// start-up (SetMonthDayNames); until then they are the English names.

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

using LCID = DWORD;
using LCTYPE = DWORD;
using DATEFMT_ENUMPROCA = BOOL (*)(LPSTR);
using TIMEFMT_ENUMPROCA = BOOL (*)(LPSTR);
using DATEFMT_ENUMPROC = DATEFMT_ENUMPROCA;
using TIMEFMT_ENUMPROC = TIMEFMT_ENUMPROCA;

// Locale ids. Every id names the one current locale; these two are the ones callers pass.
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// Values of GetLocaleInfo. A flag that may be or-ed into the type and changes nothing here:
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr LCTYPE LOCALE_SLIST = 0x0C;      // list separator
constexpr LCTYPE LOCALE_IMEASURE = 0x0D;   // "0" metric, "1" U.S.
constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;   // decimal separator
constexpr LCTYPE LOCALE_ILZERO = 0x12;     // "1" when a fraction shows a leading zero
constexpr LCTYPE LOCALE_SDATE = 0x1D;      // date separator
constexpr LCTYPE LOCALE_STIME = 0x1E;      // time separator
constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F; // short date picture
constexpr LCTYPE LOCALE_SLONGDATE = 0x20;  // long date picture
constexpr LCTYPE LOCALE_IDATE = 0x21;      // "0" month-day-year, "1" day-month-year, "2" year-month-day
constexpr LCTYPE LOCALE_ITIME = 0x23;      // "0" 12-hour, "1" 24-hour
constexpr LCTYPE LOCALE_S1159 = 0x28;      // morning designator
constexpr LCTYPE LOCALE_S2359 = 0x29;      // afternoon designator
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A;  // Monday; +1 for each following day up to Sunday
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38; // January; +1 for each following month
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003; // time picture

// Flags of EnumDateFormats.
constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;

// Copies the value as text (WIN.INI is checked on disk first, so an edit from outside shows). With size 0
// returns the size needed (terminator included); when the buffer is too small copies nothing and returns 0;
// otherwise returns the number of bytes copied, terminator included. An unknown type returns 0.
int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR buffer, int size);
inline int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size) {
    return GetLocaleInfo(locale, type, buffer, size);
}

// The current locale's id (a language id with its default sub-language, or LOCALE_USER_DEFAULT
// for a language without one here).
LCID GetUserDefaultLCID();

// Calls the procedure with each picture until it returns FALSE: the short date pictures
// (DATE_SHORTDATE, also for flags 0) or the long ones (DATE_LONGDATE); the time pictures.
// The current picture comes first. FALSE for a null procedure.
BOOL EnumDateFormats(DATEFMT_ENUMPROCA procedure, LCID locale, DWORD flags);
BOOL EnumTimeFormats(TIMEFMT_ENUMPROCA procedure, LCID locale, DWORD flags);
inline BOOL EnumDateFormatsA(DATEFMT_ENUMPROCA procedure, LCID locale, DWORD flags) {
    return EnumDateFormats(procedure, locale, flags);
}
inline BOOL EnumTimeFormatsA(TIMEFMT_ENUMPROCA procedure, LCID locale, DWORD flags) {
    return EnumTimeFormats(procedure, locale, flags);
}

namespace win {

// A complete set of locale values. Pictures use the letters of the date and time pictures
// (d, M, y, g, H, h, m, s, t, u).
struct LocaleSettings {
    std::string decimal = ".";                   // sDecimal
    std::string list = ",";                      // sList
    int leadingZero = 1;                         // iLzero
    std::string dateSeparator = "/";             // sDate
    int dateOrder = 0;                           // iDate
    std::string timeSeparator = ":";             // sTime
    std::string shortDate = "M/d/yyyy";          // sShortDate
    std::string longDate = "dddd, MMMM d, yyyy"; // sLongDate
    std::string timeFormat = "h:mm:ss tt";       // sTimeFormat
    std::string am = "AM";                       // s1159
    std::string pm = "PM";                       // s2359
    int time24 = 0;                              // iTime
    int measure = 1;                             // iMeasure
    LCID lcid = 0x0409;
    // Pictures offered by EnumDateFormats and EnumTimeFormats; empty lists are derived from
    // the pictures, separators and order above.
    std::vector<std::string> shortDates;
    std::vector<std::string> longDates;
    std::vector<std::string> times;
};

// The values of a locale Qt knows, by its name ("de_DE", "en_US"); an empty name gives the
// system locale. Names follow the system's conventions where Qt has none (the list separator
// is ";" where the decimal separator is ",", else ",").
LocaleSettings LocaleSettingsFor(const std::string& name);

// Replaces the locale (settings and WIN.INI [Intl] alike) until cleared.
void SetLocaleOverride(const LocaleSettings& settings);
void ClearLocaleOverride();

// Month names January..December and day names Monday..Sunday, as start-up reads them from the
// string table. Missing entries are empty names. Abbreviations are the first three characters.
void SetMonthDayNames(const std::vector<std::string>& months, const std::vector<std::string>& days);
// Back to the English names.
void ResetMonthDayNames();

// The effective values: the override, else WIN.INI [Intl] over the system locale.
LocaleSettings CurrentLocale();

// Month 1-12, day 0-6 (0 Monday); empty outside the range.
std::string MonthName(int month, bool abbreviated);
std::string DayName(int day, bool abbreviated);

// A counter that moves whenever the locale values or names may have changed (override, names,
// WIN.INI, configuration folder). Cheap enough to ask per call; about once a second it also
// checks WIN.INI on disk, so edits from outside are seen.
unsigned long LocaleGeneration();

// An international setting under its WIN.INI [Intl] key: the override's value when one is set,
// else the value in WIN.INI (after EnsureIntlSettings), else the default.
std::string IntlValue(const char* key, const char* defaultValue);

// Writes WIN.INI [Intl] from the override or the system locale when WIN.INI has no such
// section. Reads of [Intl] through this service and GetProfileString/GetProfileInt call it;
// start-up may call it too. Returns false when WIN.INI could not be written.
bool EnsureIntlSettings();

} // namespace win
