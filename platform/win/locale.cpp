/*
 * Builds the locale settings in force and serves them to the program's own callers and to the
 * Win32-style calls at the end. An override, when set, wins whole; otherwise the WIN.INI [Intl]
 * keys are laid over the system's settings from QLocale. The result is cached per thread and
 * rebuilt when the settings generation moves, so code that changes the shared state bumps the
 * generation afterwards. Month and day names bypass that cache and are read from the shared state
 * under its mutex.
 */
#include "platform/win/locale.h"
#include "platform/win/intl_settings.h"

#include "types/utf8.h"

#include "platform/win/config.h"
#include "platform/win/file_text.h"
#include "platform/win/profile.h"
#include "platform/win/text_encoding.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace win {
namespace {

constexpr const char* kEnglishMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr const char* kEnglishDays[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                         "Friday", "Saturday", "Sunday"};

struct Names {
    std::string months[12];
    std::string days[7];
};

// The mutex guards override and names. It is not recursive, so code that holds it must not call a
// function that locks it again, such as EnsureIntlSettings.
struct State {
    std::mutex mutex;
    std::optional<LocaleSettings> override;
    std::optional<LocaleSettings> system;
    Names names;
};

void SetEnglish(Names& names) {
    for (int i = 0; i < 12; ++i) {
        names.months[i] = kEnglishMonths[i];
    }
    for (int i = 0; i < 7; ++i) {
        names.days[i] = kEnglishDays[i];
    }
}

// The state is created on first use, with the English names in place before a caller can see it.
// It is not deleted, so references into it stay valid even while static objects are destroyed at
// exit.
State& TheState() {
    static State* state = [] {
        auto* s = new State;
        SetEnglish(s->names);
        return s;
    }();
    return *state;
}

std::string ToStd(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The first three characters of a name.
std::string Abbreviation(const std::string& name) {
    // substr counts bytes, so the length of three code points is worked out first; a cut after
    // three bytes could split a letter such as the "ä" in "März".
    return name.substr(0, Utf8CodePointsLength(name, 3));
}

// Order and separator of a date picture: the order of the first d, M and y, and the text
// between the first two fields.
void DeriveDateOrder(const std::string& picture, int& order, std::string& separator) {
    // A field the picture lacks stays at npos and so sorts after the ones found. "dd/MM/yyyy"
    // gives day 0, month 3, year 6 and runs (0,2), (3,5), (6,10): order 1, separator "/".
    std::size_t day = std::string::npos, month = std::string::npos, year = std::string::npos;
    std::vector<std::pair<std::size_t, std::size_t>> runs; // start, end of d/M/y runs
    bool quoted = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        // Letters inside quotes are literal text, not fields. A doubled quote flips the flag twice
        // and leaves it as it was.
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || (c != 'd' && c != 'M' && c != 'y')) {
            continue;
        }
        std::size_t end = i;
        while (end < picture.size() && picture[end] == c) {
            ++end;
        }
        std::size_t& first = c == 'd' ? day : c == 'M' ? month : year;
        // Only the first run of a letter counts for the order, so a later repeat does not move its
        // field.
        first = std::min(first, i);
        runs.emplace_back(i, end);
        // The loop's own increment then lands on the first character after the run.
        i = end - 1;
    }
    // The codes are 0 for month first, 1 for day before month and 2 for year first, the same as
    // the rows in ShortDatePictures.
    if (year < day && year < month) {
        order = 2;
    } else if (day < month) {
        order = 1;
    } else {
        order = 0;
    }
    // With fewer than two runs, or two that touch, separator keeps what the caller put in, so
    // callers must set a default beforehand.
    if (runs.size() >= 2 && runs[1].first > runs[0].second) {
        separator = picture.substr(runs[0].second, runs[1].first - runs[0].second);
    }
}

// A Qt time pattern in the letters of our pictures: hours are 12-hour (h) only with a
// morning/afternoon marker, the marker is "tt", milliseconds are "u", the time zone goes.
std::string ConvertTimePattern(const QString& qtPattern) {
    const std::string in = ToStd(qtPattern);
    // The marker usually follows the hours, so the whole pattern is searched for it before the
    // first hour letter can be converted. "h:mm AP t" becomes "h:mm tt", while "h:mm" without a
    // marker becomes "H:mm".
    bool ampm = false;
    bool quoted = false;
    for (char c : in) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted && (c == 'A' || c == 'a')) {
            ampm = true;
        }
    }
    std::string out;
    quoted = false;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted) {
            out += c;
            continue;
        }
        if (c == 'h') {
            out += ampm ? 'h' : 'H';
        } else if (c == 'A' || c == 'a') {
            out += "tt";
            // "AP" and "ap" are one marker of two letters; skipping the second keeps a stray P out
            // of the picture.
            if (i + 1 < in.size() && (in[i + 1] == 'P' || in[i + 1] == 'p')) {
                ++i;
            }
        } else if (c == 't') {
            // The time zone has no place in our pictures.
        } else if (c == 'z') {
            std::size_t end = i;
            while (end < in.size() && in[end] == 'z') {
                ++end;
            }
            // Three or more z ask for all three digits of the milliseconds and become "uuu"; a
            // shorter run becomes a single "u".
            out += end - i >= 3 ? "uuu" : "u";
            i = end - 1;
        } else {
            out += c;
        }
    }
    // Blanks left by a removed zone.
    std::string tidy;
    // Drops leading blanks and folds runs of blanks into one, so a zone taken from the middle
    // leaves no gap; the loop after it trims the end.
    for (char c : out) {
        if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) {
            continue;
        }
        tidy += c;
    }
    while (!tidy.empty() && tidy.back() == ' ') {
        tidy.pop_back();
    }
    return tidy;
}

// The text between the first hour run and the minute run.
std::string DeriveTimeSeparator(const std::string& picture) {
    // For "HH.mm" the hours end at 2 and the minutes start at 3, which gives ".". A picture
    // without hours, without later minutes, or with the two touching falls back to ":".
    const std::size_t hour = picture.find_first_of("Hh");
    if (hour == std::string::npos) {
        return ":";
    }
    std::size_t end = hour;
    while (end < picture.size() && (picture[end] == 'H' || picture[end] == 'h')) {
        ++end;
    }
    const std::size_t minute = picture.find('m', end);
    if (minute == std::string::npos || minute == end) {
        return ":";
    }
    return picture.substr(end, minute - end);
}

// A short time picture with seconds added after the minutes when it has none.
std::string WithSeconds(std::string picture, const std::string& separator) {
    // A picture that has seconds already, or has no minutes to put them after, comes back
    // unchanged. "h:mm tt" with ":" becomes "h:mm:ss tt", as the insertion point is the end of the
    // minute run and not of the picture.
    if (picture.find('s') != std::string::npos) {
        return picture;
    }
    const std::size_t minute = picture.find('m');
    if (minute == std::string::npos) {
        return picture;
    }
    std::size_t end = minute;
    while (end < picture.size() && picture[end] == 'm') {
        ++end;
    }
    picture.insert(end, separator + "ss");
    return picture;
}

// An LCID holds the primary language in its low ten bits and the sublanguage above them. English
// gives (1 << 10) | 0x09 = 0x0409, and with the United Kingdom as territory 0x0809. Other
// territories are not told apart, and a language outside the table gets LOCALE_USER_DEFAULT.
LCID LcidOf(const QLocale& locale) {
    struct Entry {
        QLocale::Language language;
        unsigned primary;
    };
    static const Entry table[] = {
        {QLocale::Arabic, 0x01},     {QLocale::Chinese, 0x04},         {QLocale::Czech, 0x05},
        {QLocale::Danish, 0x06},     {QLocale::German, 0x07},          {QLocale::Greek, 0x08},
        {QLocale::English, 0x09},    {QLocale::Spanish, 0x0A},         {QLocale::Finnish, 0x0B},
        {QLocale::French, 0x0C},     {QLocale::Hebrew, 0x0D},          {QLocale::Hungarian, 0x0E},
        {QLocale::Italian, 0x10},    {QLocale::Japanese, 0x11},        {QLocale::Korean, 0x12},
        {QLocale::Dutch, 0x13},      {QLocale::NorwegianBokmal, 0x14}, {QLocale::Polish, 0x15},
        {QLocale::Portuguese, 0x16}, {QLocale::Russian, 0x19},         {QLocale::Swedish, 0x1D},
        {QLocale::Turkish, 0x1F},
    };
    for (const Entry& e : table) {
        if (e.language == locale.language()) {
            unsigned sub = 1;
            if (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedKingdom) {
                sub = 2;
            }
            return (sub << 10) | e.primary;
        }
    }
    return LOCALE_USER_DEFAULT;
}

// Filled from QLocale on the first call and kept from then on, so a later change of the system's
// locale does not show here.
const LocaleSettings& SystemSettings(State& state) {
    if (!state.system) {
        state.system = LocaleSettingsFor(std::string());
    }
    return *state.system;
}

// Keeps the first of equal entries in its place and drops empty ones, so the preferred picture
// that callers put first stays first.
std::vector<std::string> Deduplicated(std::vector<std::string> list) {
    std::vector<std::string> out;
    for (std::string& s : list) {
        bool seen = false;
        for (const std::string& o : out) {
            seen = seen || o == s;
        }
        if (!seen && !s.empty()) {
            out.push_back(std::move(s));
        }
    }
    return out;
}

// The replacement is a string because a separator may be longer than one character, such as ". ".
std::string Replaced(std::string picture, char from, const std::string& to) {
    std::string out;
    for (char c : picture) {
        if (c == from) {
            out += to;
        } else {
            out += c;
        }
    }
    return out;
}

// A list supplied with the settings is used as it is. Otherwise the list starts with the current
// picture, followed by the usual ones for its date order. With "dd.MM.yyyy", order 1 and ".", it
// continues "d.M.yy", "d.M.yyyy", "dd.MM.yy"; the second "dd.MM.yyyy" is dropped as a duplicate.
std::vector<std::string> ShortDatePictures(const LocaleSettings& s) {
    if (!s.shortDates.empty()) {
        return Deduplicated(s.shortDates);
    }
    static const char* const byOrder[3][4] = {
        {"M/d/yy", "M/d/yyyy", "MM/dd/yy", "MM/dd/yyyy"},
        {"d/M/yy", "d/M/yyyy", "dd/MM/yy", "dd/MM/yyyy"},
        {"yy/M/d", "yyyy/M/d", "yy/MM/dd", "yyyy/MM/dd"},
    };
    // An override can carry any number here, so a value outside 0 to 2 is turned into row 0 before
    // it indexes the table.
    const int order = s.dateOrder >= 0 && s.dateOrder <= 2 ? s.dateOrder : 0;
    std::vector<std::string> list{s.shortDate};
    for (const char* picture : byOrder[order]) {
        list.push_back(Replaced(picture, '/', s.dateSeparator));
    }
    list.emplace_back("yyyy-MM-dd");
    list.emplace_back("dd-MMM-yy");
    return Deduplicated(std::move(list));
}

// Works like ShortDatePictures: a supplied list wins, else the current picture comes first, then
// the 12-hour and 24-hour forms with the locale's separator.
std::vector<std::string> TimePictures(const LocaleSettings& s) {
    if (!s.times.empty()) {
        return Deduplicated(s.times);
    }
    std::vector<std::string> list{s.timeFormat};
    for (const char* picture : {"h:mm:ss tt", "hh:mm:ss tt", "H:mm:ss", "HH:mm:ss"}) {
        list.push_back(Replaced(picture, ':', s.timeSeparator));
    }
    return Deduplicated(std::move(list));
}

// The [Intl] keys and the fields they stand for.
struct IntlKey {
    // Exactly one of text and number is set in each row; FieldText and BuildCurrent test text and
    // use number when it is null.
    const char* key;
    std::string LocaleSettings::*text;
    int LocaleSettings::*number;
};
// Reading, writing and lookup all run over this table, so a new row takes part in all three.
constexpr IntlKey kIntlKeys[] = {
    {"sDecimal", &LocaleSettings::decimal, nullptr},
    {"sList", &LocaleSettings::list, nullptr},
    {"iLzero", nullptr, &LocaleSettings::leadingZero},
    {"sDate", &LocaleSettings::dateSeparator, nullptr},
    {"iDate", nullptr, &LocaleSettings::dateOrder},
    {"sTime", &LocaleSettings::timeSeparator, nullptr},
    {"sShortDate", &LocaleSettings::shortDate, nullptr},
    {"sLongDate", &LocaleSettings::longDate, nullptr},
    {"sTimeFormat", &LocaleSettings::timeFormat, nullptr},
    {"s1159", &LocaleSettings::am, nullptr},
    {"s2359", &LocaleSettings::pm, nullptr},
    {"iTime", nullptr, &LocaleSettings::time24},
};
// The keys written on the first run.
constexpr const char* kFirstRunKeys[] = {"sDecimal", "sList",      "iLzero", "sDate", "iDate",
                                         "sTime",    "sShortDate", "s1159",  "s2359", "iTime"};

std::string FieldText(const LocaleSettings& s, const IntlKey& k) {
    return k.text != nullptr ? s.*(k.text) : std::to_string(s.*(k.number));
}

// Compares with case folded on both sides, so "SDECIMAL" finds sDecimal. Returns null for a key
// outside the table.
const IntlKey* FindIntlKey(const char* key) {
    const std::string folded = FoldCase(key);
    for (const IntlKey& k : kIntlKeys) {
        if (FoldCase(k.key) == folded) {
            return &k;
        }
    }
    return nullptr;
}

// False means the key is absent and value is left untouched. A key that is present but empty
// counts as read.
bool ReadWinIni(const char* key, std::string& value) {
    // A value that cannot occur marks an absent key.
    static constexpr const char* kAbsent = "\x01";
    char buffer[512];
    GetPrivateProfileString("Intl", key, kAbsent, buffer, sizeof buffer, "WIN.INI");
    if (std::strcmp(buffer, kAbsent) == 0) {
        return false;
    }
    value = buffer;
    return true;
}

// Starts from the system's settings and replaces each field whose key WIN.INI has. With an
// override set, WIN.INI is neither read nor created.
LocaleSettings BuildCurrent() {
    State& state = TheState();
    LocaleSettings settings;
    {
        std::lock_guard lock(state.mutex);
        if (state.override) {
            return *state.override;
        }
        settings = SystemSettings(state);
    }
    // Called after the lock is released, since it takes the same mutex itself.
    EnsureIntlSettings();
    for (const IntlKey& k : kIntlKeys) {
        std::string value;
        if (!ReadWinIni(k.key, value)) {
            continue;
        }
        if (k.text != nullptr) {
            settings.*(k.text) = value;
        } else {
            const UINT number = GetPrivateProfileInt("Intl", k.key, settings.*(k.number), "WIN.INI");
            settings.*(k.number) = static_cast<int>(number);
        }
    }
    // WIN.INI can be edited by hand; iDate=7, for example, falls back to the system's order.
    if (settings.dateOrder < 0 || settings.dateOrder > 2) {
        settings.dateOrder = SystemSettings(state).dateOrder;
    }
    // Lists derived from the system's pictures would not follow WIN.INI's.
    settings.shortDates.clear();
    settings.longDates.clear();
    settings.times.clear();
    return settings;
}

// Monotonic, so setting the wall clock does not upset the interval. The coarse clock is cheap to
// read and precise enough for a check measured in seconds.
std::int64_t MonotonicCoarseNanoseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The locale as last built for this thread.
struct Snapshot {
    unsigned long generation = 0;
    LocaleSettings settings;
};

// The reference points into this thread's snapshot. It stays valid, but a later call on the same
// thread may replace the contents, so callers that run foreign code in between must take a copy.
const LocaleSettings& CachedCurrent() {
    thread_local Snapshot snapshot;
    const unsigned long generation = LocaleGeneration();
    if (snapshot.generation != generation) {
        snapshot.settings = BuildCurrent();
        // Building may have written WIN.INI, which moves the generation once more.
        snapshot.generation = SettingsGeneration();
    }
    return snapshot.settings;
}

// The outcome is in result; the return value is true in every case. Size 0 asks for the length
// needed, terminator included, so "," answers 2. A null buffer or one too small gives 0 and
// nothing is written.
bool CopyResult(const std::string& value, LPSTR buffer, int size, int& result) {
    const int needed = static_cast<int>(value.size()) + 1;
    if (size == 0) {
        result = needed;
    } else if (buffer == nullptr || size < needed) {
        result = 0;
    } else {
        std::memcpy(buffer, value.c_str(), value.size() + 1);
        result = needed;
    }
    return true;
}

} // namespace

LocaleSettings LocaleSettingsFor(const std::string& name) {
    // An empty name means the system's locale. The C locale is replaced by US English, so its own
    // formats do not reach the settings.
    QLocale locale = name.empty() ? QLocale::system() : QLocale(QString::fromStdString(name));
    if (locale.language() == QLocale::C) {
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }
    LocaleSettings s;
    s.decimal = ToStd(locale.decimalPoint());
    // Where the comma is the decimal symbol, lists use ";" so that "1,5;2,5" still reads as two
    // numbers.
    s.list = s.decimal == "," ? ";" : ",";
    s.leadingZero = 1;
    s.shortDate = ToStd(locale.dateFormat(QLocale::ShortFormat));
    s.longDate = ToStd(locale.dateFormat(QLocale::LongFormat));
    // The default that DeriveDateOrder leaves in place when the picture yields no separator.
    s.dateSeparator = "/";
    DeriveDateOrder(s.shortDate, s.dateOrder, s.dateSeparator);
    const std::string shortTime = ConvertTimePattern(locale.timeFormat(QLocale::ShortFormat));
    // The separator is taken from the short picture first, because WithSeconds needs it to add the
    // seconds; time24 is then read from the finished picture.
    s.timeSeparator = DeriveTimeSeparator(shortTime);
    s.timeFormat = WithSeconds(shortTime, s.timeSeparator);
    s.time24 = s.timeFormat.find('t') == std::string::npos ? 1 : 0;
    s.am = ToStd(locale.amText());
    s.pm = ToStd(locale.pmText());
    // Only the US system gives 1; the UK's imperial system counts as 0 here.
    s.measure = locale.measurementSystem() == QLocale::ImperialUSSystem ? 1 : 0;
    s.lcid = LcidOf(locale);
    return s;
}

void SetLocaleOverride(const LocaleSettings& settings) {
    State& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        state.override = settings;
    }
    // Bumped after the new value is in place, so a thread that sees the new generation also builds
    // from the new override.
    BumpSettingsGeneration();
}

void ClearLocaleOverride() {
    State& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        state.override.reset();
    }
    BumpSettingsGeneration();
}

// Months start with January and days with Monday. Missing entries become empty names instead of
// keeping the old ones, and surplus entries are ignored.
void SetMonthDayNames(const std::vector<std::string>& months, const std::vector<std::string>& days) {
    State& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        for (std::size_t i = 0; i < 12; ++i) {
            state.names.months[i] = i < months.size() ? months[i] : std::string();
        }
        for (std::size_t i = 0; i < 7; ++i) {
            state.names.days[i] = i < days.size() ? days[i] : std::string();
        }
    }
    BumpSettingsGeneration();
}

void ResetMonthDayNames() {
    State& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        SetEnglish(state.names);
    }
    BumpSettingsGeneration();
}

LocaleSettings CurrentLocale() {
    return CachedCurrent();
}

// Months count from 1, unlike the days in DayName; a number out of range gives an empty name.
std::string MonthName(int month, bool abbreviated) {
    if (month < 1 || month > 12) {
        return std::string();
    }
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const std::string& name = state.names.months[month - 1];
    // The returned string is built before the lock is released, so another thread cannot change
    // the name halfway through the copy.
    return abbreviated ? Abbreviation(name) : name;
}

// Days count from 0 for Monday to 6 for Sunday.
std::string DayName(int day, bool abbreviated) {
    if (day < 0 || day > 6) {
        return std::string();
    }
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const std::string& name = state.names.days[day];
    return abbreviated ? Abbreviation(name) : name;
}

unsigned long LocaleGeneration() {
    // About once a second (checked every 256 calls) look at WIN.INI on disk.
    thread_local unsigned calls = 0;
    static std::atomic<std::int64_t> lastCheck{0};
    // The counter is per thread and starts at 0, so a thread's first call looks at the clock, and
    // after that every 256th does.
    if ((calls++ & 255u) == 0) {
        const std::int64_t now = MonotonicCoarseNanoseconds();
        std::int64_t last = lastCheck.load(std::memory_order_relaxed);
        // lastCheck is shared by the threads; when several find the second over at once, the
        // exchange lets just one of them go on to the file.
        if (now - last >= 1'000'000'000 && lastCheck.compare_exchange_strong(last, now)) {
            RevalidateProfile("WIN.INI");
        }
    }
    // Read after the check, so a change found there already counts for this call.
    return SettingsGeneration();
}

// A null key gives the default, and a null default counts as empty text. With an override, only
// keys from kIntlKeys have a value; without one, any key in [Intl] can be read.
std::string IntlValue(const char* key, const char* defaultValue) {
    const std::string fallback = defaultValue != nullptr ? defaultValue : "";
    if (key == nullptr) {
        return fallback;
    }
    State& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        if (state.override) {
            const IntlKey* k = FindIntlKey(key);
            return k != nullptr ? FieldText(*state.override, *k) : fallback;
        }
    }
    EnsureIntlSettings();
    std::string value;
    return ReadWinIni(key, value) ? value : fallback;
}

// An existing section is left alone, even if keys are missing from it. Returns false only when the
// section had to be written and could not be.
bool EnsureIntlSettings() {
    if (ProfileHasSection("WIN.INI", "Intl")) {
        return true;
    }
    LocaleSettings source;
    State& state = TheState();
    {
        // The source is copied out under the lock, so the file is written without holding it.
        std::lock_guard lock(state.mutex);
        source = state.override ? *state.override : SystemSettings(state);
    }
    std::vector<std::pair<std::string, std::string>> values;
    for (const char* key : kFirstRunKeys) {
        values.emplace_back(key, FieldText(source, *FindIntlKey(key)));
    }
    return WriteProfileValues("WIN.INI", "Intl", values);
}

std::string LocaliseNumberText(std::string text) {
    // With "," as the symbol and no leading zero, "-0.5" has its point at 2, becomes "-0,5" and
    // then "-,5". "10.5" keeps its zero, as a digit stands before it.
    const LocaleSettings& settings = CachedCurrent();
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    // A fraction below one: "0.5" and "-0.5" lose their zero where the locale writes ".5".
    const bool bareZero = point >= 1 && text[point - 1] == '0' &&
                          (point == 1 || text[point - 2] == '-' || text[point - 2] == '+');
    const std::string decimal = settings.decimal.empty() ? std::string(".") : settings.decimal;
    // The symbol is replaced first: the zero sits before it, so its position point - 1 holds
    // whatever the symbol's length.
    text.replace(point, 1, decimal);
    if (bareZero && !settings.leadingZero) {
        text.erase(point - 1, 1);
    }
    return text;
}

bool SetIntlSettings(LocaleSettings settings) {
    // The pictures decide: "yyyy-MM-dd" sets iDate to 2 and sDate to "-", whatever the caller had
    // in those fields. The caller's separator survives only when the picture yields none.
    DeriveDateOrder(settings.shortDate, settings.dateOrder, settings.dateSeparator);
    settings.timeSeparator = DeriveTimeSeparator(settings.timeFormat);
    settings.time24 = settings.timeFormat.find('t') == std::string::npos ? 1 : 0;
    std::vector<std::pair<std::string, std::string>> values;
    // Fields without a row in the table, such as measure and lcid, are not written and go on
    // coming from the system.
    for (const IntlKey& k : kIntlKeys) {
        values.emplace_back(k.key, FieldText(settings, k));
    }
    return WriteProfileValues("WIN.INI", "Intl", values);
}

} // namespace win

int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR buffer, int size) {
    if (size < 0) {
        return 0;
    }
    // The flag is cleared so that the switch matches the plain type; the answer is the same with
    // or without it.
    type &= ~LOCALE_NOUSEROVERRIDE;
    // Checks the file on each call instead of waiting for the periodic check in LocaleGeneration,
    // so an outside edit can show at once.
    win::RevalidateProfile("WIN.INI");
    const win::LocaleSettings& s = win::CachedCurrent();
    std::string value;
    switch (type) {
    case LOCALE_SLIST:
        value = s.list;
        break;
    case LOCALE_IMEASURE:
        value = std::to_string(s.measure);
        break;
    case LOCALE_SDECIMAL:
        value = s.decimal;
        break;
    case LOCALE_ILZERO:
        value = std::to_string(s.leadingZero);
        break;
    case LOCALE_SDATE:
        value = s.dateSeparator;
        break;
    case LOCALE_STIME:
        value = s.timeSeparator;
        break;
    case LOCALE_SSHORTDATE:
        value = s.shortDate;
        break;
    case LOCALE_SLONGDATE:
        value = s.longDate;
        break;
    case LOCALE_IDATE:
        value = std::to_string(s.dateOrder);
        break;
    case LOCALE_ITIME:
        value = std::to_string(s.time24);
        break;
    case LOCALE_S1159:
        value = s.am;
        break;
    case LOCALE_S2359:
        value = s.pm;
        break;
    case LOCALE_STIMEFORMAT:
        value = s.timeFormat;
        break;
    default:
        // Name types are consecutive numbers, so the distance from the first is the index. Days
        // use it as it is, months add 1 because MonthName counts from 1. An unknown type ends with
        // 0.
        if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7) {
            value = win::DayName(static_cast<int>(type - LOCALE_SDAYNAME1), false);
        } else if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7) {
            value = win::DayName(static_cast<int>(type - LOCALE_SABBREVDAYNAME1), true);
        } else if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12) {
            value = win::MonthName(static_cast<int>(type - LOCALE_SMONTHNAME1) + 1, false);
        } else if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12) {
            value = win::MonthName(static_cast<int>(type - LOCALE_SABBREVMONTHNAME1) + 1, true);
        } else {
            return 0;
        }
    }
    int result = 0;
    win::CopyResult(value, buffer, size, result);
    return result;
}

LCID GetUserDefaultLCID() {
    win::RevalidateProfile("WIN.INI");
    return win::CachedCurrent().lcid;
}

BOOL EnumDateFormats(DATEFMT_ENUMPROCA procedure, LCID locale, DWORD flags) {
    if (procedure == nullptr) {
        return FALSE;
    }
    win::RevalidateProfile("WIN.INI");
    // A copy, because the callback may call back into the locale functions and have this thread's
    // snapshot rebuilt during the loop.
    const win::LocaleSettings s = win::CachedCurrent();
    std::vector<std::string> pictures;
    if (flags & DATE_LONGDATE) {
        pictures =
            s.longDates.empty() ? std::vector<std::string>{s.longDate} : win::Deduplicated(s.longDates);
    } else {
        pictures = win::ShortDatePictures(s);
    }
    for (std::string& picture : pictures) {
        // The callback ends the enumeration by returning FALSE; the function still answers TRUE,
        // as only a null callback counts as failure.
        if (!procedure(picture.data())) {
            break;
        }
    }
    return TRUE;
}

BOOL EnumTimeFormats(TIMEFMT_ENUMPROCA procedure, LCID locale, DWORD flags) {
    if (procedure == nullptr) {
        return FALSE;
    }
    win::RevalidateProfile("WIN.INI");
    const win::LocaleSettings s = win::CachedCurrent();
    // The temporary list lives until the loop ends, so each pointer is valid while its callback
    // runs.
    for (std::string& picture : win::TimePictures(s)) {
        if (!procedure(picture.data())) {
            break;
        }
    }
    return TRUE;
}
