// Typed entries by the sheet's pictures.

#include "engines/sheetgrid/entry_text.h"

#include "engines/sheetgrid/cell_text.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace sheetgrid {
namespace {

// Turns a typed entry into a cell value. ParseEntry lets ParseField take numbers and missing
// values first, then tries the trimmed text as a date, as a time, and as a date and a time parted
// by a blank; what none of them accepts stays as ParseField gave it. A date is split into runs of
// digits and letters, which are matched to day, month and year in the order DateOrder draws from
// the sheet's date picture. Both parsers answer nullopt at the first thing they cannot read, so a
// half-read entry does not become a date.
constexpr std::array<const char*, 12> kMonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};

// For a number, digits tells 24 from 0024, which the century rule in ParseDate needs; a month name
// has number false and digits 0.
struct Part {
    bool number = false;
    long long value = 0;
    int digits = 0;
};

// The runs of digits and letters of a text (a month name becomes its number).
std::optional<std::vector<Part>> Parts(std::string_view text) {
    std::vector<Part> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            Part part{true, 0, 0};
            // Nine digits keep the value within the int ParseDate casts it to. A longer run is not
            // refused but goes on as another part, so ten digits count as two parts.
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && part.digits < 9) {
                part.value = part.value * 10 + (text[i] - '0');
                ++part.digits;
                ++i;
            }
            parts.push_back(part);
        } else if (std::isalpha(c)) {
            std::string word;
            while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
            int month = 0;
            // Only the first three letters count, so Mar and MARCH both give 3.
            for (std::size_t m = 0; m < kMonthNames.size(); ++m)
                if (word.size() >= 3 && word.compare(0, 3, kMonthNames[m]) == 0)
                    month = static_cast<int>(m) + 1;
            if (!month)
                return std::nullopt;
            parts.push_back(Part{false, month, 0});
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ') {
            // Separators only end a run and may repeat or be absent: 5mar24 gives the parts 5, 3
            // and 24.
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return parts;
}

std::optional<double> ParseDate(std::string_view text, const SheetSettings& settings) {
    const auto parts = Parts(text);
    if (!parts || parts->size() != 3)
        return std::nullopt;
    const std::string order = DateOrder(settings.dateFormat);
    long long year = 0;
    int month = 0, day = 0;
    // With the order Mdy, 3/15/24 gives month 3, day 15, year 2024. A month name is accepted only
    // at the month's place, since the other two places need a number.
    for (std::size_t i = 0; i < 3; ++i) {
        const Part& part = (*parts)[i];
        if (order[i] == 'M') {
            month = static_cast<int>(part.value);
        } else if (!part.number) {
            return std::nullopt;
        } else if (order[i] == 'd') {
            day = static_cast<int>(part.value);
        } else {
            year = part.value;
            // One or two digits get a century: 29 becomes 2029 and 30 becomes 1930. With more
            // digits the year is taken as written.
            if (part.digits <= 2)
                year += year < 30 ? 2000 : 1900;
        }
    }
    if (!IsValidCivilDate(year, month, day))
        return std::nullopt;
    return static_cast<double>(DayNumberOf(year, month, day));
}

// h:mm[:ss[:ms]] with ":" or "." between the fields; AM/PM after it. A fourth field after ":"
// counts milliseconds (0-999); after "." it is the decimal fraction of the second, of up to
// nine digits, so that a time written to the millionth of a second reads back as written.
std::optional<double> ParseTime(std::string_view text) {
    std::string_view rest = text;
    bool pm = false, am = false;
    // A match also cuts the suffix and the blanks before it from rest, so the field loop sees only
    // the time itself. The suffix must be given in lower case.
    auto endsWith = [&](std::string_view suffix) {
        if (rest.size() < suffix.size())
            return false;
        for (std::size_t i = 0; i < suffix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(rest[rest.size() - suffix.size() + i])) != suffix[i])
                return false;
        rest.remove_suffix(suffix.size());
        while (!rest.empty() && rest.back() == ' ')
            rest.remove_suffix(1);
        return true;
    };
    pm = endsWith("pm");
    if (!pm)
        am = endsWith("am");
    if (rest.find(':') == std::string_view::npos)
        return std::nullopt;
    struct Field {
        long long value = 0;
        int digits = 0;
        char separator = 0; // the one before the field
    };
    std::vector<Field> fields(1);
    for (char c : rest) {
        Field& field = fields.back();
        // A tenth digit fails this test and the next one, so it refuses the text. A separator
        // needs a digit before it, which rules out a leading or doubled one.
        if (std::isdigit(static_cast<unsigned char>(c)) && field.digits < 9) {
            field.value = field.value * 10 + (c - '0');
            ++field.digits;
        } else if ((c == ':' || c == '.') && field.digits > 0) {
            fields.push_back(Field{0, 0, c});
        } else {
            return std::nullopt;
        }
    }
    if (!fields.back().digits || fields.size() < 2 || fields.size() > 4)
        return std::nullopt;
    long long hour = fields[0].value;
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 am is 0, 12 pm is 12, 3
        // pm is 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const long long minute = fields[1].value;
    const long long second = fields.size() > 2 ? fields[2].value : 0;
    double fraction = 0;
    if (fields.size() > 3) {
        const Field& last = fields[3];
        if (last.separator == ':' && last.value > 999)
            return std::nullopt;
        // 1:02:03:25 adds 25 / 1000 = 0.025 s, while 1:02:03.25 adds 25 / 100 = 0.25 s.
        fraction = last.separator == ':' ? last.value / 1000.0 : last.value / std::pow(10.0, last.digits);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The result is a fraction of a day, ready to add to a day number: 6:00 gives 0.25.
    return ((hour * 60 + minute) * 60 + second + fraction) / 86400.0;
}

CellValue DateValue(double dayNumber, std::uint8_t show) {
    CellValue cell;
    cell.SetDouble(dayNumber);
    cell.SetDateMarks(CellValue::kDateTime, show);
    return cell;
}

} // namespace

std::string DateOrder(std::string_view picture) {
    std::string order;
    // Each letter counts at its first appearance, so dd.MM.yyyy gives dMy. The result has exactly
    // three letters, which ParseDate relies on when it indexes it.
    for (char c : picture)
        if ((c == 'd' || c == 'M' || c == 'y') && order.find(c) == std::string::npos)
            order += c;
    return order.size() == 3 ? order : "Mdy";
}

CellValue ParseEntry(std::string_view text, const SheetSettings& settings) {
    CellValue cell = ParseField(text);
    if (cell.GetType() != CellValue::kTagEmpty && !cell.IsText())
        return cell;
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.front() == ' ')
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.remove_suffix(1);
    if (trimmed.empty())
        return cell;
    if (auto day = ParseDate(trimmed, settings))
        return DateValue(*day, kShowDate);
    // A time alone is set on the sheet's zero date, so the cell still holds a full day number.
    if (auto time = ParseTime(trimmed))
        return DateValue(settings.zeroDate + *time, kShowTime);
    // A date and a time: the time is the last blank-separated part with a colon.
    if (const std::size_t blank = trimmed.rfind(' '); blank != std::string_view::npos) {
        auto day = ParseDate(trimmed.substr(0, blank), settings);
        auto time = ParseTime(trimmed.substr(blank + 1));
        if (day && time)
            return DateValue(*day + *time, kShowDateTime);
    }
    return cell;
}

} // namespace sheetgrid
