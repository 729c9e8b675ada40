// Cells to text and back.

#include "engines/sheetgrid/cell_text.h"

#include "platform/win/intl_settings.h"
#include "types/civil_date.h"

#include "engines/sheetgrid/entry_text.h"
#include "engines/sheetgrid/fitting_text_api.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace sheetgrid {
namespace {

// Turns cells into text and text back into cells. DisplayText gives what a cell shows: numbers go
// through Number, dates and times through FormatPicture, which fills a picture such as "H:mm" from
// a day number. FittingText starts from that text and, when it is too wide, tries the ShorterForms
// in order. ExchangeText instead aims at text that keeps the value, testing dates and times by
// reading them back with ParseEntry, while ParseField makes a cell from one field. No state is
// kept between calls; whatever depends on the user's choices comes in with the settings.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The low 16 bits of numberFormat are the decimal places, capped at 15, and the three bits above
// them the notation. NaN and infinities are answered first, so the formatting below sees only
// finite values.
std::string Number(double value, const SheetSettings& settings) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    const int places = std::min<int>(settings.numberFormat & 0xFFFF, 15);
    const auto notation = static_cast<Notation>((settings.numberFormat >> 16) & 7);
    char text[400]; // room for any double however it is formatted
    // A fixed number of 1e15 or more falls through to the exponent form of the next branch.
    if (notation == Notation::Fixed && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.*f", places, value);
    } else if (notation == Notation::Scientific || notation == Notation::Fixed) {
        // Zero is kept out because its logarithm is minus infinity, which has no integer exponent.
        if (settings.numberFormat & kEngineeringBit && value != 0) {
            int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
            // Lowers the exponent to a multiple of three; adding 3 before the second remainder
            // makes that work below zero too. 12345 has exponent 4, lowered to 3, and shows as
            // 12.345e+3; 0.05 has -2, lowered to -3, and shows as 50e-3 (decimals aside).
            exponent -= ((exponent % 3) + 3) % 3;
            std::snprintf(text, sizeof text, "%.*fe%+d", places, value / std::pow(10.0, exponent), exponent);
        } else {
            std::snprintf(text, sizeof text, "%.*e", places, value);
        }
    } else if (notation == Notation::General) {
        std::snprintf(text, sizeof text, "%.15g", value);
    } else {
        // Here the places count significant digits, with three added: 2 places give 5 digits, and
        // 0 or 1 give 4.
        std::snprintf(text, sizeof text, "%.*g", std::max(places, 1) + 3, value);
    }
    // Shown in the user's decimal symbol; the edit text stays in the one the cell reads back.
    return win::LocaliseNumberText(text);
}

// The picture without its field `field` ("ms" or "ss") and the separator before it; empty
// when the picture has no such field.
std::string WithoutField(std::string_view picture, std::string_view field) {
    for (std::size_t i = 0; i + field.size() <= picture.size(); ++i) {
        if (picture.substr(i, field.size()) != field)
            continue;
        // "ms" is milliseconds only as a lone m before the s ("mms" is not a field).
        if (field == "ms" && i > 0 && picture[i - 1] == 'm')
            continue;
        std::size_t end = i + field.size();
        if (field == "ss" && end < picture.size() && picture[end] == 's')
            continue;
        // The character before the field goes with it only when it is not a letter: "HH:mm:ss.ms"
        // without "ms" is "HH:mm:ss", and that without "ss" is "HH:mm".
        const std::size_t start =
            i > 0 && !std::isalpha(static_cast<unsigned char>(picture[i - 1])) ? i - 1 : i;
        return std::string(picture.substr(0, start)) + std::string(picture.substr(end));
    }
    return std::string();
}

std::string TwoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

// The date of a day number in the sheet's order of day, month and year, the year whole (at
// least four digits) so that reading it back needs no century; empty for a year before 1.
std::string WholeDate(long long day, const SheetSettings& settings) {
    // Whoever adds a time to this date must compute the time first, since its rounding can move
    // the day.
    const CivilDate date = CivilOf(day);
    if (date.year < 1)
        return std::string();
    char year[24];
    std::snprintf(year, sizeof year, "%04lld", date.year);
    std::string out;
    for (char part : DateOrder(settings.dateFormat)) {
        if (!out.empty())
            out += '/';
        out += part == 'y' ? std::string(year) : std::to_string(part == 'M' ? date.month : date.day);
    }
    return out;
}

// A fraction of a day as H:mm:ss, with `digits` decimals of the second when digits > 0; the
// carry when it rounds up to a whole day goes to *day.
std::string TimeOfDay(double fraction, int digits, long long* day) {
    long long unit = 1;
    for (int i = 0; i < digits; ++i)
        unit *= 10;
    // Counts the whole time in units of the last decimal, so that seconds and decimals come from
    // one rounding and cannot disagree. With no decimals, 0.999999 of a day is 86399.91 seconds,
    // rounds to 86400 and becomes 0:00:00 of the next day.
    long long ticks = std::llround(fraction * 86400.0 * static_cast<double>(unit));
    if (ticks >= 86400 * unit) {
        ticks -= 86400 * unit;
        ++*day;
    }
    const long long seconds = ticks / unit;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    std::string out = text;
    if (digits > 0) {
        const std::string decimals = std::to_string(ticks % unit);
        // Pads the decimals on the left: 5 ticks at three digits are ".005", not ".5".
        out += '.' + std::string(static_cast<std::size_t>(digits) - decimals.size(), '0') + decimals;
    }
    return out;
}

// A date or time as text that reads back (ParseEntry) as the same value with the same display:
// the date with its whole year, the time when it is not midnight or the cell shows one, the
// seconds with as many decimals as the value needs. Empty when no such text exists.
std::string WholeDateTime(const CellValue& cell, const SheetSettings& settings) {
    const double value = cell.GetDouble();
    // The bound also keeps the conversions to whole days and ticks well inside long long.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return std::string();
    const auto show = reinterpret_cast<const unsigned char*>(&cell)[10];
    const double sinceZero = value - settings.zeroDate;
    // A time is written without a date only when it falls within the first day from zeroDate; any
    // other value needs its date to be read back.
    const bool timeOnly = show == kShowTime && sinceZero >= 0 && sinceZero < 1;
    const double whole = std::floor(value);
    const bool withTime = show == kShowDateTime || show == kShowTime || value != whole;
    std::string best;
    // Tries the fewest decimals first and stops at the first text that ParseEntry turns back into
    // exactly the same double, marked as a date or time.
    for (int digits : {0, 3, 6, 9}) {
        std::string text;
        if (timeOnly) {
            long long carry = 0;
            text = TimeOfDay(sinceZero, digits, &carry);
            // A bare time has no date to take the carry, so a rounding up to midnight would lose a
            // day; more decimals may avoid it.
            if (carry)
                continue;
        } else {
            long long day = static_cast<long long>(whole);
            // Must come before WholeDate: a time that rounds up to midnight advances day, and the
            // date has to show it.
            const std::string time = withTime ? TimeOfDay(value - whole, digits, &day) : std::string();
            text = WholeDate(day, settings);
            if (text.empty())
                return text;
            if (withTime)
                text += " " + time;
        }
        const CellValue back = ParseEntry(text, settings);
        if (back.GetType() == CellValue::kTagDouble && back.GetDouble() == value && back.IsDateTime())
            return text;
        // Without a time, more decimals would only give the same text again.
        if (!withTime)
            return std::string();
        // If no try reads back exactly, the last one, with nine decimals, is the answer.
        best = text;
    }
    return best;
}

} // namespace

// Fills each run of one letter in the picture with its field, the run's length choosing the form;
// other characters are copied. Values that are not finite or lie beyond 1e9 days give "#".
std::string FormatPicture(double dayNumber, std::string_view picture) {
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e9)
        return "#";
    const double whole = std::floor(dayNumber);
    long long ms = std::llround((dayNumber - whole) * 86400000.0);
    long long day = static_cast<long long>(whole);
    // Rounding to the millisecond is done once, before the fields are split, so 23:59:59.9996
    // shows as midnight of the next day in date and time alike.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++day;
    }
    const CivilDate date = CivilOf(day);
    const long long hour = ms / 3600000, minute = ms / 60000 % 60, second = ms / 1000 % 60, milli = ms % 1000;
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        // Tested before the switch, which would take the m for minutes. It consumes both letters;
        // in "mms" the run is two long, so that stays minutes and then seconds.
        if (c == 'm' && run == 1 && i + 1 < picture.size() && picture[i + 1] == 's') {
            char text[24];
            std::snprintf(text, sizeof text, "%03lld", milli);
            out += text;
            i += 2;
            continue;
        }
        switch (c) {
        case 'd':
            out += run == 1 ? std::to_string(date.day) : TwoDigits(date.day);
            break;
        case 'M':
            // Three or more letters give the month's name; the table starts at 0 and the months at
            // 1.
            out += run == 1   ? std::to_string(date.month)
                   : run == 2 ? TwoDigits(date.month)
                              : kMonths[date.month - 1];
            break;
        case 'y':
            // The second remainder keeps the two digits positive for a negative year: -5 gives 95.
            out += run <= 2 ? TwoDigits(((date.year % 100) + 100) % 100) : std::to_string(date.year);
            break;
        case 'h':
        case 'H':
            out += run == 1 ? std::to_string(hour) : TwoDigits(hour);
            break;
        case 'm':
            out += run == 1 ? std::to_string(minute) : TwoDigits(minute);
            break;
        case 's':
            out += run == 1 ? std::to_string(second) : TwoDigits(second);
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

std::string DisplayText(const CellValue& cell, const SheetSettings& settings) {
    const int tag = cell.GetType();
    if (tag == CellValue::kTagMissing)
        return "--";
    if (cell.IsText()) {
        // The first call serves to get the length. The second passes one more, for the terminating
        // null, which std::string has room for after its characters.
        std::string text(static_cast<std::size_t>(cell.GetText(nullptr, 0)), '\0');
        cell.GetText(text.data(), static_cast<int>(text.size()) + 1);
        return text;
    }
    switch (tag) {
    case CellValue::kTagShort:
        return std::to_string(cell.GetShort());
    case CellValue::kTagLong:
        return std::to_string(cell.GetLong());
    case CellValue::kTagDouble:
        if (cell.IsDateTime()) {
            const auto show = reinterpret_cast<const unsigned char*>(&cell)[10];
            const double value = cell.GetDouble();
            if (show == kShowTime)
                return FormatPicture(value, settings.timeFormat);
            if (show == kShowDateTime)
                return FormatPicture(value, settings.dateFormat) + " " +
                       FormatPicture(value, settings.timeFormat);
            return FormatPicture(value, settings.dateFormat);
        }
        return Number(cell.GetDouble(), settings);
    case CellValue::kTagError:
        return "#ERR";
    default:
        return "";
    }
}

// The forms run from longest to shortest, as FittingText takes the first that fits. Fixed and
// scientific numbers have none, nor do integers, text and plain dates.
std::vector<std::string> ShorterForms(const CellValue& cell, const SheetSettings& settings) {
    std::vector<std::string> forms;
    if (cell.GetType() != CellValue::kTagDouble)
        return forms;
    const double value = cell.GetDouble();
    if (!std::isfinite(value))
        return forms;
    if (!cell.IsDateTime()) {
        const auto notation = static_cast<Notation>((settings.numberFormat >> 16) & 7);
        if (notation == Notation::Scientific || notation == Notation::Fixed)
            return forms;
        // General shows up to 15 digits: its shorter forms start below that.
        const int digits = notation == Notation::General
                               ? 15
                               : std::max(static_cast<int>(settings.numberFormat & 0xFFFF), 1) + 3;
        char text[400];
        // 1234.5678 gives itself, then 1234.568, 1234.57, 1234.6, 1235, 1.23e+03 and so on;
        // precisions that change nothing repeat the last form and are skipped.
        for (int precision = std::min(digits, 17) - 1; precision >= 1; --precision) {
            std::snprintf(text, sizeof text, "%.*g", precision, value);
            std::string form = win::LocaliseNumberText(text);
            if (forms.empty() || forms.back() != form)
                forms.push_back(std::move(form));
        }
        return forms;
    }
    const auto show = reinterpret_cast<const unsigned char*>(&cell)[10];
    if (show != kShowTime && show != kShowDateTime)
        return forms;
    // Milliseconds and seconds are left out only where they are zero, as shown.
    const long long ms = std::llround((value - std::floor(value)) * 86400000.0) % 86400000;
    std::string picture = settings.timeFormat;
    for (const auto& [field, zero] : {std::pair<const char*, bool>{"ms", ms % 1000 == 0},
                                      std::pair<const char*, bool>{"ss", ms % 60000 == 0}}) {
        // Seconds may go only once the milliseconds are known to be zero: 10:30:00.000 can shrink
        // to 10:30:00 and then 10:30, but 10:30:15.000 only to 10:30:15.
        if (!zero)
            break;
        std::string shorter = WithoutField(picture, field);
        if (shorter.empty())
            continue;
        // The shortened picture is kept, so the next round removes the seconds from a picture
        // already without milliseconds.
        picture = std::move(shorter);
        std::string time = FormatPicture(value, picture);
        forms.push_back(show == kShowTime ? time : FormatPicture(value, settings.dateFormat) + " " + time);
    }
    return forms;
}

// The room and the result of widthOf must be in the same unit. The fill mark is returned
// unmeasured when nothing fits.
std::string FittingText(const CellValue& cell, const SheetSettings& settings, int room,
                        const std::function<int(const std::string&)>& widthOf) {
    std::string text = DisplayText(cell, settings);
    if (widthOf(text) <= room)
        return text;
    for (std::string& form : ShorterForms(cell, settings))
        if (widthOf(form) <= room)
            return std::move(form);
    return kFillMark;
}

std::string ExchangeText(const CellValue& cell, const SheetSettings& settings) {
    if (cell.GetType() == CellValue::kTagDouble) {
        const double value = cell.GetDouble();
        if (cell.IsDateTime()) {
            // An empty answer, as for a year before 1, lets the date go out as its plain day
            // number below.
            if (std::string text = WholeDateTime(cell, settings); !text.empty())
                return text;
        }
        if (std::isfinite(value)) {
            char text[32];
            // Called without a precision, to_chars writes the shortest text that reads back as the
            // same double, with a point whatever the locale; 32 characters are enough for it.
            auto end = std::to_chars(text, text + sizeof text, value).ptr;
            return std::string(text, end);
        }
    }
    return DisplayText(cell, settings);
}

// Unlike ParseEntry it takes no settings and knows no dates: "3/7/2024" stays text, because the
// number must use up the whole field.
CellValue ParseField(std::string_view field) {
    CellValue cell;
    if (auto nul = field.find('\0'); nul != std::string_view::npos)
        field = field.substr(0, nul);
    // Trimming serves the tests for empty, missing and number; a text cell is set from the
    // untrimmed field and keeps its outer spaces.
    std::string_view trimmed = field;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\r'))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\r'))
        trimmed.remove_suffix(1);
    if (trimmed.empty())
        return cell;
    if (trimmed == "--") {
        cell.SetMissing();
        return cell;
    }
    // from_chars does not accept a leading plus, so it is stepped over.
    const char* first = trimmed.data() + (trimmed.front() == '+' ? 1 : 0);
    double value = 0;
    auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
    // Both tests are needed: "12abc" parses without error but stops early, and "1e999" is out of
    // range; each becomes text.
    if (error == std::errc() && end == trimmed.data() + trimmed.size()) {
        cell.SetDouble(value);
        return cell;
    }
    cell.SetText(std::string(field).c_str());
    return cell;
}

} // namespace sheetgrid
