/*
 * Converts, prints and reads lengths with one table, kUnits, which holds how many of each unit
 * make an inch. ConvertUnits goes through inches, so a new unit needs just one row there.
 * FormatLength writes with the same decimal separator that ParseUnit and ReadLength look for, so
 * its text can be read back: ReadLength takes the number, ParseUnit the letter after it.
 */
#include "page/page_units.h"

#include "util/number_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Each unit's length of an inch, its decimals and suffix.
struct UnitForm {
    int unit;
    double perInch;
    int decimals;
    const char* suffix;
};
constexpr std::array<UnitForm, 3> kUnits{{
    {kUnitInches, 1.0, 3, "in"},
    {kUnitMillimetres, 25.4, 1, "mm"},
    {kUnitPoints, 72.0, 1, "pt"},
}};

const UnitForm* FormOf(int unit) {
    for (const UnitForm& form : kUnits)
        if (form.unit == unit)
            return &form;
    return nullptr;
}

std::string DecimalSeparator() {
    char separator[8] = {};
    GetDecimalSeparator(separator, sizeof separator);
    return separator[0] ? separator : ".";
}

} // namespace

// Dividing gives inches and multiplying gives the target unit: 12.7 mm to points is 12.7 / 25.4 *
// 72 = 36.
double ConvertUnits(double value, int fromUnit, int toUnit) {
    const UnitForm* from = FormOf(fromUnit);
    const UnitForm* to = FormOf(toUnit);
    if (!from || !to)
        return 0.0;
    return value / from->perInch * to->perInch;
}

std::string FormatLength(double value, int unit) {
    const UnitForm* form = FormOf(unit);
    // An unknown unit is written as inches; the value itself is not converted.
    if (!form)
        form = &kUnits[0];
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", form->decimals, value);
    std::string text(number);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, DecimalSeparator());
    return text + form->suffix;
}

// The first letter alone decides, in either case: with "." as separator, "12.7MM" skips "12.7" and
// finds 'M', millimetres.
int ParseUnit(const std::string& text, int currentUnit) {
    const std::string separator = DecimalSeparator();
    std::size_t at = 0;
    while (at < text.size()) {
        if (std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
        } else if (text.compare(at, separator.size(), separator) == 0) {
            at += separator.size();
        } else {
            break;
        }
    }
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at >= text.size())
        return currentUnit;
    switch (std::tolower(static_cast<unsigned char>(text[at]))) {
    case 'i':
        return kUnitInches;
    case 'm':
        return kUnitMillimetres;
    case 'p':
        return kUnitPoints;
    default:
        return currentUnit;
    }
}

double ReadLength(const std::string& text) {
    std::string plain = text;
    const std::string separator = DecimalSeparator();
    if (separator != ".")
        if (const std::size_t at = plain.find(separator); at != std::string::npos)
            plain.replace(at, separator.size(), ".");
    // Only a plain decimal number counts (no exponent, hexadecimal or infinity), read the same
    // whatever the process's C locale.
    std::size_t end = 0;
    // std::from_chars accepts a minus sign but no plus sign.
    if (end < plain.size() && plain[end] == '+')
        plain.erase(0, 1);
    while (end < plain.size() && (std::isdigit(static_cast<unsigned char>(plain[end])) || plain[end] == '.' ||
                                  (end == 0 && plain[end] == '-')))
        ++end;
    double value = 0.0;
    const auto [stop, error] =
        std::from_chars(plain.data(), plain.data() + end, value, std::chars_format::fixed);
    return error != std::errc() || !std::isfinite(value) ? 0.0 : value;
}

double UnitStep(int unit) {
    return unit == kUnitInches ? 0.1 : 1.0;
}

double LimitLength(double value, int unit) {
    // Written as a negated comparison so that NaN, too, becomes 0.
    if (!(value > 0.0))
        return 0.0;
    // 8.27 inches become 8.3, while 209.9 millimetres become 209.
    return unit == kUnitInches ? std::round(value * 10.0) / 10.0 : std::trunc(value);
}
