/*
 * Turns date values (a day number plus a fraction for the time of day) into text by picture
 * strings, and reads such text back by the locale's rules. Formatting splits the value into
 * fields, then walks the picture and writes into a fixed buffer. Parsing looks for the locale's
 * separator, steps back to the start of that word and reads integers from there; the date parser
 * runs the time parser first and adds its fraction to the day number. Names, separators and field
 * order come from a per-thread cache. Functions returning text hand out a per-thread buffer that
 * their next call on the same thread overwrites.
 */
#include "util/date_time_text.h"

#include "platform/win/file_text.h"
#include "platform/win/locale.h"
#include "platform/win/text_encoding.h"
#include "platform/win/wallclock.h"
#include "types/leading_integer.h"
#include "types/utf8.h"
#include "util/day_number.h"

#include <QString>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Includes the terminator, so a formatted picture holds at most 255 bytes.
constexpr std::size_t kPictureBufferSize = 256;
constexpr std::size_t kLongNameSize = 32;
constexpr std::size_t kShortNameSize = 16;
// Counted from the start of the time to the end of the whole text, not just over the time itself.
constexpr std::size_t kLongestTimeText = 255;
// The largest magnitude a date or time field grows to while its digits are read.
constexpr long long kLargestField = 99999999;

// Plain ASCII is converted in place and anything else goes through Unicode rules, which may change
// the length ("ß" becomes "SS"). Positions in the result therefore cannot be carried back to the
// original text.
std::string UpperCase(std::string_view text) {
    bool ascii = true;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass as ASCII.
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return out;
    }
    const QByteArray upper =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toUtf8();
    return std::string(upper.constData(), static_cast<std::size_t>(upper.size()));
}

// The locale values the date routines use, rebuilt when the locale service says they changed.
struct DateLocale {
    unsigned long generation = 0;
    std::string dateSeparator;
    // 0 is month first, 1 day first, 2 year first.
    int dateOrder = 0;
    std::string timeSeparator;
    std::string am;
    std::string pm;
    // The upper-case forms are searched for when parsing; am and pm as the locale spells them are
    // for output.
    std::string amUpper;
    std::string pmUpper;
    std::string months[12];
    std::string monthAbbrevs[12];
    std::string days[7];
    std::string dayAbbrevs[7];
};

// Being per thread, the cache needs no lock. A later call on the same thread may refill it, so the
// reference should not be kept beyond the current operation.
const DateLocale& CurrentDateLocale() {
    thread_local DateLocale cached;
    const unsigned long generation = win::LocaleGeneration();
    if (cached.generation != generation) {
        const win::LocaleSettings s = win::CurrentLocale();
        cached.dateSeparator = s.dateSeparator;
        cached.dateOrder = s.dateOrder;
        cached.timeSeparator = s.timeSeparator;
        cached.am = s.am;
        cached.pm = s.pm;
        cached.amUpper = UpperCase(s.am);
        cached.pmUpper = UpperCase(s.pm);
        for (int i = 0; i < 12; ++i) {
            // win::MonthName counts months from 1, the cached arrays from 0.
            cached.months[i] = win::MonthName(i + 1, false);
            cached.monthAbbrevs[i] = win::MonthName(i + 1, true);
        }
        for (int i = 0; i < 7; ++i) {
            cached.days[i] = win::DayName(i, false);
            cached.dayAbbrevs[i] = win::DayName(i, true);
        }
        cached.generation = win::LocaleGeneration();
    }
    return cached;
}

// Appends to a fixed buffer, cutting on a character boundary when it is full.
class Writer {
public:
    Writer(char* buffer, std::size_t size) : buffer_(buffer), size_(size) {
        // Terminating at once means a null picture still leaves an empty string in the buffer.
        if (size_ > 0) {
            buffer_[0] = '\0';
        }
    }

    void Append(std::string_view text) {
        // Once one piece was cut, later ones are refused even if they would fit, so the buffer
        // always holds an unbroken beginning of the full text.
        if (full_ || size_ == 0) {
            return;
        }
        // One byte stays reserved for the terminator. length_ never exceeds size_ - 1, so the
        // subtraction cannot wrap.
        const std::size_t room = size_ - 1 - length_;
        std::size_t n = text.size();
        if (n > room) {
            n = Utf8PrefixLength(text, room);
            full_ = true;
        }
        std::memcpy(buffer_ + length_, text.data(), n);
        length_ += n;
        buffer_[length_] = '\0';
    }

    void Number(long value, int minDigits) {
        char digits[24];
        // Subtracting in unsigned arithmetic also gives the magnitude of the smallest long, which
        // has no positive counterpart.
        const unsigned long magnitude =
            value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
        (void)ec;
        const int count = static_cast<int>(end - digits);
        // Holds a sign, the padding and up to 20 digits; the callers here ask for at most 4
        // digits.
        char text[32];
        std::size_t n = 0;
        // "%0Nld": the width counts the sign.
        if (value < 0) {
            text[n++] = '-';
        }
        // With a minimum of 4, 44 becomes "0044" and -44 becomes "-044".
        for (int pad = minDigits - count - (value < 0 ? 1 : 0); pad > 0; --pad) {
            text[n++] = '0';
        }
        std::memcpy(text + n, digits, static_cast<std::size_t>(count));
        n += static_cast<std::size_t>(count);
        Append(std::string_view(text, n));
    }

    std::size_t Length() const { return length_; }

private:
    char* buffer_;
    std::size_t size_;
    std::size_t length_ = 0;
    bool full_ = false;
};

// Counts a whole UTF-8 character rather than a byte. The view points into the argument, which must
// outlive it.
std::string_view FirstCharacter(const std::string& text) {
    return std::string_view(text).substr(0, Utf8CodePointsLength(text, 1));
}

bool IsDateLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'g';
}
bool IsTimeLetter(char c) {
    return c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't' || c == 'u';
}

// Letters count wherever they stand, since pictures have no quoting: "d.M.yyyy HH:mm" shows both,
// "HH:mm" only a time. A null picture shows neither.
bool ShowsDateAndTime(const char* picture) {
    bool date = false, time = false;
    for (const char* p = picture; p != nullptr && *p != '\0'; ++p) {
        date = date || IsDateLetter(*p);
        time = time || IsTimeLetter(*p);
    }
    return date && time;
}

// The fields of a value; with carry, a time rounding up to 24:00 moves the date on.
DateTimeFields FieldsOf(double value, bool carry) {
    if (carry) {
        return SplitDateTime(value);
    }
    DateTimeFields f;
    DayNumberToDate(value, &f.month, &f.day, &f.year);
    f.dayOfWeek = DayOfWeek(value);
    SplitTimeOfDay(value, &f.hour, &f.minute, &f.second, &f.millisecond);
    return f;
}

// Works in runs of one repeated character: the letter picks the field and the length of the run
// its form, while other characters are copied as they are. Returns the bytes written, without the
// terminator.
std::size_t FormatPicture(const DateTimeFields& f, const char* picture, char* buffer, std::size_t size) {
    Writer out(buffer, size);
    if (picture == nullptr) {
        return 0;
    }
    const DateLocale& locale = CurrentDateLocale();
    // "gg" anywhere in the picture takes the sign off a negative year, because the era then
    // expresses it: -44 with "yyyy gg" gives "0044 B.C.", and with "yyyy" alone "-044".
    const bool era = std::strstr(picture, "gg") != nullptr;
    const long year = era && f.year < 0 ? -static_cast<long>(f.year) : f.year;
    for (const char* p = picture; *p != '\0';) {
        const char c = *p;
        int run = 1;
        // The terminator always ends a run, as c is never zero here.
        while (p[run] == c) {
            ++run;
        }
        switch (c) {
        case 'd':
            if (run <= 2) {
                out.Number(f.day, run);
            } else {
                // Indexes the seven names directly, so the fields must carry a day from 0 to 6.
                const int d = f.dayOfWeek;
                out.Append(run == 3 ? locale.dayAbbrevs[d] : locale.days[d]);
            }
            break;
        case 'M':
            if (run <= 2) {
                out.Number(f.month, run);
            } else if (f.month >= 1 && f.month <= 12) {
                out.Append(run == 3 ? locale.monthAbbrevs[f.month - 1] : locale.months[f.month - 1]);
            }
            break;
        // For 2007, "y" gives "7", "yy" gives "07", and three or more letters give "2007".
        case 'y':
            if (run <= 2) {
                out.Number(year % 100, run);
            } else {
                out.Number(year, run == 3 ? 1 : 4);
            }
            break;
        case 'g':
            // A single "g" is copied as a plain letter. Year 0 counts as "B.C.".
            out.Append(run == 1 ? "g" : f.year > 0 ? "A.D." : "B.C.");
            break;
        case 'H':
            out.Number(f.hour, run >= 2 ? 2 : 1);
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            out.Number(f.hour % 12 == 0 ? 12 : f.hour % 12, run >= 2 ? 2 : 1);
            break;
        case 'm':
            out.Number(f.minute, run >= 2 ? 2 : 1);
            break;
        case 's':
            out.Number(f.second, run >= 2 ? 2 : 1);
            break;
        case 't': {
            const std::string& designator = f.hour < 12 ? locale.am : locale.pm;
            out.Append(run == 1 ? FirstCharacter(designator) : std::string_view(designator));
            break;
        }
        case 'u':
            // 7 milliseconds show as "7" for "u" and as "007" for longer runs.
            out.Number(f.millisecond, run >= 2 ? 3 : 1);
            break;
        default:
            out.Append(std::string_view(p, static_cast<std::size_t>(run)));
            break;
        }
        p += run;
    }
    return out.Length();
}

const char* CopyName(const std::string& name, char* buffer, std::size_t size) {
    win::CopyTextCut(name, buffer, size);
    return buffer;
}

bool IsBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Reads an integer as atoi does (blanks, a sign, digits), kept within range; digits tells
// whether any digit was read.
long ReadInteger(const char*& p, bool& digits) {
    // The limit of 99999999 fits a 32-bit long, so later casts to int and the 12 hours added for
    // the afternoon cannot overflow.
    return static_cast<long>(ReadLeadingInteger(p, kLargestField, digits));
}

bool StartsWith(const char* p, const std::string& prefix) {
    // An empty prefix never matches; a loop that advances by the prefix's length would otherwise
    // stand still.
    return !prefix.empty() && std::strncmp(p, prefix.c_str(), prefix.size()) == 0;
}

} // namespace

const char* BuildLocaleDateFormat() {
    thread_local char buffer[kPictureBufferSize];
    const DateLocale& locale = CurrentDateLocale();
    static const char* const kOrders[3][3] = {{"M", "d", "yyyy"}, {"d", "M", "yyyy"}, {"yyyy", "M", "d"}};
    // An order outside 0 to 2 falls back to month first, as ParseDateTime does. Order 1 with "."
    // gives "d.M.yyyy".
    const char* const* parts = kOrders[locale.dateOrder >= 0 && locale.dateOrder <= 2 ? locale.dateOrder : 0];
    Writer out(buffer, sizeof buffer);
    out.Append(parts[0]);
    out.Append(locale.dateSeparator);
    out.Append(parts[1]);
    out.Append(locale.dateSeparator);
    out.Append(parts[2]);
    return buffer;
}

const char* FormatDate(double value, const char* picture) {
    // FormatTime has a buffer of its own, so one date and one time can be used in the same
    // expression, but not two dates.
    thread_local char buffer[kPictureBufferSize];
    FormatPicture(FieldsOf(value, ShowsDateAndTime(picture)), picture, buffer, sizeof buffer);
    return buffer;
}

const char* FormatTime(double value, const char* picture) {
    thread_local char buffer[kPictureBufferSize];
    FormatPicture(FieldsOf(value, ShowsDateAndTime(picture)), picture, buffer, sizeof buffer);
    return buffer;
}

int FormatDateTime(double value, const char* datePicture, const char* timePicture, char* out, int outSize) {
    // Both pictures are filled from one set of fields. When date and time are both shown, a time
    // rounding up to midnight must also move the date on, or the old day would stand beside the
    // new day's hour.
    const bool together = (datePicture != nullptr && timePicture != nullptr) ||
                          ShowsDateAndTime(datePicture) || ShowsDateAndTime(timePicture);
    const DateTimeFields fields = FieldsOf(value, together);
    char date[kPictureBufferSize];
    char time[kPictureBufferSize];
    const std::size_t dateLength =
        datePicture != nullptr ? FormatPicture(fields, datePicture, date, sizeof date) : 0;
    const std::size_t timeLength =
        timePicture != nullptr ? FormatPicture(fields, timePicture, time, sizeof time) : 0;
    date[dateLength] = '\0';
    time[timeLength] = '\0';
    // The joining space is not counted: "1.2.2007" and "10:30" answer 13, though the joined text
    // has 14 bytes.
    const int combined = static_cast<int>(dateLength + timeLength);
    // Without a buffer the call only reports the length.
    if (out == nullptr || outSize <= 0) {
        return combined;
    }
    // The 2 stands for the space and the terminator; a length of 13 is written out from an outSize
    // of 16 upwards. Below that the buffer is filled with '#' instead of a cut date that could be
    // misread, and the answer is still the length.
    if (combined + 2 >= outSize) {
        std::memset(out, '#', static_cast<std::size_t>(outSize) - 1);
        out[outSize - 1] = '\0';
        return combined;
    }
    std::size_t n = 0;
    std::memcpy(out, date, dateLength);
    n += dateLength;
    if (dateLength > 0 && timeLength > 0) {
        out[n++] = ' ';
    }
    std::memcpy(out + n, time, timeLength);
    n += timeLength;
    out[n] = '\0';
    return combined;
}

const char* DayName(int day) {
    thread_local char buffer[kLongNameSize];
    // Days run from 0 to 6 and index the cache directly; any other number gives an empty string.
    return CopyName(day >= 0 && day <= 6 ? CurrentDateLocale().days[day] : std::string(), buffer,
                    sizeof buffer);
}

const char* DayNameAbbrev(int day) {
    thread_local char buffer[kShortNameSize];
    return CopyName(day >= 0 && day <= 6 ? CurrentDateLocale().dayAbbrevs[day] : std::string(), buffer,
                    sizeof buffer);
}

const char* MonthName(int month) {
    thread_local char buffer[kLongNameSize];
    // Months run from 1 to 12; any other number gives an empty string.
    return CopyName(month >= 1 && month <= 12 ? CurrentDateLocale().months[month - 1] : std::string(), buffer,
                    sizeof buffer);
}

const char* MonthNameAbbrev(int month) {
    thread_local char buffer[kShortNameSize];
    return CopyName(month >= 1 && month <= 12 ? CurrentDateLocale().monthAbbrevs[month - 1] : std::string(),
                    buffer, sizeof buffer);
}

namespace {

// ParseTime, telling where the time's text begins.
int ParseTimeFrom(const char* text, double* out, const char** begin) {
    // Here and when no separator is found, neither *out nor *begin is written, so begin counts
    // only after a result of 1.
    if (text == nullptr) {
        return 0;
    }
    const DateLocale& locale = CurrentDateLocale();
    // The conditional makes a temporary string, which the reference keeps alive until the function
    // ends.
    const std::string& separator = locale.timeSeparator.empty() ? std::string(":") : locale.timeSeparator;
    const char* found = std::strstr(text, separator.c_str());
    if (found == nullptr) {
        return 0;
    }
    const char* start = found;
    // Backs up from the first separator to the start of its word: in "at 10:30" the time begins at
    // "10".
    while (start > text && !IsBreak(start[-1])) {
        --start;
    }
    *begin = start;
    const std::string_view rest(start);
    if (rest.size() > kLongestTimeText) {
        if (out != nullptr) {
            *out = 0;
        }
        return 0;
    }
    const std::string upper = UpperCase(rest);
    // The designator may stand anywhere after the start of the time. An empty one is ruled out
    // first, because a search for it would always succeed.
    const bool afternoon = !locale.pmUpper.empty() && upper.find(locale.pmUpper) != std::string::npos;
    const bool morning = !locale.amUpper.empty() && upper.find(locale.amUpper) != std::string::npos;

    // -1 marks a field that was not read; what is still negative after the shift below becomes 0.
    long fields[4] = {-1, -1, -1, -1};
    int count = 0;
    const char* p = upper.c_str();
    // Reads hours, minutes, seconds and milliseconds, as in "10:30:15:250", and stops after the
    // first field that no separator follows.
    while (count < 4) {
        bool digits = false;
        fields[count++] = ReadInteger(p, digits);
        if (!StartsWith(p, separator)) {
            break;
        }
        p += separator.size();
    }

    if (count < 3) {
        // A lone field above 60 is milliseconds, one from 24 to 59 minutes: move the fields so
        // that it lands in its place.
        int from = -1, target = -1;
        for (int i = 0; i < count; ++i) {
            if (fields[i] > 60) {
                from = i;
                target = 3;
            }
        }
        // "45:20" moves by one place to 0:45:20. In "10:30" the 30 already stands in the minutes,
        // so nothing moves. "5:250" was caught above and moves by two, to 5 seconds and 250
        // milliseconds.
        if (from < 0) {
            for (int i = 0; i < count && i < 2; ++i) {
                if (fields[i] >= 24 && fields[i] <= 59) {
                    from = i;
                    target = 1;
                    break;
                }
            }
        }
        if (from >= 0 && target > from) {
            const int shift = target - from;
            // Goes from the last field down, so each value is read before it is overwritten.
            for (int i = 3; i >= 0; --i) {
                fields[i] = i - shift >= 0 ? fields[i - shift] : -1;
            }
        }
    }
    for (long& f : fields) {
        if (f < 0) {
            f = 0;
        }
    }
    // 1 PM becomes 13 while 12 PM stays 12; below, 12 AM becomes 0.
    if (afternoon && fields[0] < 12) {
        fields[0] += 12;
    }
    if (morning && fields[0] == 12) {
        fields[0] = 0;
    }
    double fraction = 0;
    TimeToDayFraction(static_cast<int>(fields[0]), static_cast<int>(fields[1]), static_cast<int>(fields[2]),
                      static_cast<int>(fields[3]), &fraction);
    if (out != nullptr) {
        *out = fraction;
    }
    return 1;
}

} // namespace

int ParseTime(const char* text, double* out) {
    const char* begin = nullptr;
    return ParseTimeFrom(text, out, &begin);
}

int ParseDateTime(const char* text, double* out) {
    if (text == nullptr) {
        return 0;
    }
    double time = 0;
    const char* timeBegins = nullptr;
    int timeResult = ParseTimeFrom(text, &time, &timeBegins);
    // Stored right away, so that text with a time and no date yields the bare fraction.
    if (out != nullptr && timeResult != 0) {
        *out = time;
    }
    const DateLocale& locale = CurrentDateLocale();
    const std::string& separator = locale.dateSeparator.empty() ? std::string("/") : locale.dateSeparator;
    const char* found = std::strstr(text, separator.c_str());
    if (found == nullptr) {
        return timeResult;
    }
    const char* start = found;
    while (start > text && !IsBreak(start[-1])) {
        --start;
    }
    const char* end = start;
    // The word may hold only digits, "-" and separators. Otherwise it is no date and the time's
    // answer stands: with "." as date separator, the "a.m." in "10:30 a.m." ends here.
    while (*end != '\0' && !IsBreak(*end)) {
        if (StartsWith(end, separator)) {
            end += separator.size();
        } else if ((*end >= '0' && *end <= '9') || *end == '-') {
            ++end;
        } else {
            return timeResult;
        }
    }
    // With "." as both separators, "1.2.2007" was first taken for a time starting at this same
    // word. Dropping that result keeps its fraction from being added to the day.
    if (timeResult != 0 && timeBegins >= start && timeBegins < end) {
        // Where the time separator is also the date separator, the date was read as a time.
        timeResult = 0;
    }

    long fields[3] = {0, 0, 0};
    bool given[3] = {false, false, false};
    bool twoZeros[3] = {false, false, false};
    const char* p = start;
    for (int i = 0; i < 3; ++i) {
        // "0" and "00" both read as 0, so the spelling is noted here to let "00" mean a century
        // year. The second character is looked at only when the first is '0', so the read stays
        // within the text.
        twoZeros[i] = p[0] == '0' && p[1] == '0';
        bool digits = false;
        fields[i] = ReadInteger(p, digits);
        given[i] = digits;
        if (!StartsWith(p, separator)) {
            break;
        }
        p += separator.size();
    }

    // Month, day, year is also the order for an unknown setting. With day first, "3.4." gives day
    // 3 and month 4 and leaves the year as not given.
    int monthField = 0, dayField = 1, yearField = 2;
    if (locale.dateOrder == 1) {
        dayField = 0;
        monthField = 1;
    } else if (locale.dateOrder == 2) {
        yearField = 0;
        monthField = 1;
        dayField = 2;
    }
    long month = given[monthField] ? fields[monthField] : 0;
    long day = given[dayField] ? fields[dayField] : 0;
    long year = given[yearField] ? fields[yearField] : 0;
    const bool yearTwoZeros = given[yearField] && twoZeros[yearField];

    SYSTEMTIME today{};
    // The clock is read only when a part is missing or the year needs a century; every later use
    // of today falls under one of these conditions.
    const bool needToday =
        !given[monthField] || !given[dayField] || year == 0 || (year >= 1 && year <= 99 && !yearTwoZeros);
    if (needToday) {
        today = win::WallClockNow();
    }
    // A missing year is the current one, and "00" is 2000 once the current year is past 2000, else
    // 1900. A single "0" stays year 0.
    if (year == 0) {
        if (!given[yearField]) {
            year = today.wYear;
        } else if (yearTwoZeros) {
            year = today.wYear > 2000 ? 2000 : 1900;
        }
    }
    if (!given[monthField]) {
        month = today.wMonth;
    }
    if (!given[dayField]) {
        day = today.wDay;
    }
    // Missing parts have been filled in by now, so a 0 here was typed. The answer is 0 even when a
    // time was read.
    if (day > 31 || month > 12 || day < 1 || month < 1) {
        return 0;
    }
    // 7 becomes 2007 from the year 2000 on and 1907 before. A year written with two leading zeros,
    // such as "0007", is taken as it stands.
    if (year >= 1 && year <= 99 && !yearTwoZeros) {
        year += today.wYear < 2000 ? 1900 : 2000;
    }
    double dayNumber = 0;
    DateToDayNumber(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year), &dayNumber);
    if (out != nullptr) {
        *out = dayNumber + (timeResult != 0 ? time : 0.0);
    }
    return 1;
}
