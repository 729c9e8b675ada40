/*
 * Works out date axis steps in days, from a tenth of a second to a hundred years, and places ticks
 * on the calendar. WidenDateRange takes its step from DateSteps. The label functions form a chain:
 * DateUnitOf classes a step, DateLabelUnit reduces that class to what a tick names, and
 * DateSecondRowUnit picks the larger unit from that result. CalendarTicks needs only a range and a
 * step. The functions share constants but no changing state, so they can be called in any order.
 */
#include "engines/pagewin/model/date_units.h"

#include <QDate>

#include <array>
#include <cmath>

namespace pagewin {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kMinute = 60 * kSecond;
constexpr double kHour = 60 * kMinute;
constexpr double kYear = 365.25;
constexpr double kMonth = kYear / 12;

// Steps in days, smallest first.
constexpr std::array<double, 24> kLadder = {
    kSecond / 10, kSecond, 5 * kSecond, 15 * kSecond, 30 * kSecond, kMinute,   5 * kMinute, 15 * kMinute,
    30 * kMinute, kHour,   3 * kHour,   6 * kHour,    12 * kHour,   1.0,       2.0,         7.0,
    14.0,         kMonth,  3 * kMonth,  6 * kMonth,   kYear,        5 * kYear, 10 * kYear,  100 * kYear,
};

} // namespace

// Takes the smallest rung that cuts the span into at most 8 steps. For 30 days, 2-day steps would
// give 15, so the major step is 7 (about 4.3 steps) and the minor step is the rung below, 2.
bool DateSteps(double low, double high, double& major, double& minor) {
    const double span = high - low;
    if (!std::isfinite(span) || !(span > 0))
        return false;
    // Spans beyond 800 years match no rung and keep this last one, so they get more than 8 steps.
    std::size_t pick = kLadder.size() - 1;
    for (std::size_t i = 0; i < kLadder.size(); ++i)
        if (span / kLadder[i] <= 8) {
            pick = i;
            break;
        }
    major = kLadder[pick];
    // The lowest rung has nothing below it, so there the minor step equals the major one.
    minor = kLadder[pick == 0 ? 0 : pick - 1];
    return true;
}

bool WidenDateRange(double minimum, double maximum, double& low, double& high) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return false;
    if (maximum < minimum)
        std::swap(minimum, maximum);
    // A single date has no span to choose a step from, so it gets the whole day around it: 5.5
    // becomes 5 to 6.
    if (maximum == minimum) {
        low = std::floor(minimum);
        high = low + 1;
        return true;
    }
    double major = 0, minor = 0;
    DateSteps(minimum, maximum, major, minor);
    // The ends are multiples of the major step counted from day 0: 10 to 40 has a major step of 7
    // and widens to 7 and 42.
    low = std::floor(minimum / major) * major;
    high = std::ceil(maximum / major) * major;
    return true;
}

int DateUnitOf(double step) {
    struct Unit {
        double from;
        int code;
    };
    // The first match wins, so thresholds must run from largest to smallest. The day taken off the
    // month-based ones admits real calendar lengths: 365 still counts as a year and 30 as a month.
    constexpr Unit kUnits[] = {
        {kYear - 1, 1}, {6 * kMonth - 1, 2}, {3 * kMonth - 1, 3}, {kMonth - 1, 4}, {14, 5}, {7, 6}, {2, 7},
        {1, 12},        {kHour, 13},         {kMinute, 14},       {kSecond, 15}};
    if (!std::isfinite(step) || !(step > 0))
        return 0;
    for (const Unit& unit : kUnits)
        if (step >= unit.from * (1 - 1e-9))
            return unit.code;
    return 16;
}

namespace {

// Unit codes (the header's list).
constexpr int kYears = 1;
constexpr int kMonths = 4;
constexpr int kDaysInTwos = 7;
constexpr int kDayNumbers = 12;
// As a label unit this code stands for one-day steps, while DateUnitOf answers the same number for
// fortnights; the two results must not be mixed.
constexpr int kNamedDays = 5;
constexpr int kHours = 13;
constexpr int kMinutes = 14;
constexpr int kSeconds = 15;
constexpr int kPartsOfSeconds = 16;

// The day number of a date's midnight (day numbers are Julian days from midnight).
double DayOf(const QDate& date) {
    return static_cast<double>(date.toJulianDay());
}

} // namespace

int DateLabelUnit(double step) {
    const int unit = DateUnitOf(step);
    if (unit == kYears)
        return kYears;
    if (unit > kYears && unit <= kMonths)
        return kMonths;
    // Fortnights, weeks and two-day steps become 12 here and return at once, so the next test sees
    // only a 12 that came from one-day steps.
    if (unit > kMonths && unit <= kDaysInTwos)
        return kDayNumbers;
    if (unit == kDayNumbers)
        return kNamedDays;
    return unit;
}

int DateSecondRowUnit(double step) {
    switch (DateLabelUnit(step)) {
    case kMonths:
        return kYears;
    case kDayNumbers:
    case kNamedDays:
        return kMonths;
    case kHours:
        return kNamedDays;
    case kMinutes:
        return kHours;
    case kSeconds:
        return kMinutes;
    case kPartsOfSeconds:
        return kSeconds;
    default:
        return 0;
    }
}

std::vector<double> CalendarTicks(double from, double to, double step) {
    std::vector<double> ticks;
    // More than 1000 steps gives no ticks at all, which bounds the loops below.
    if (!std::isfinite(from) || !std::isfinite(to) || !(step > 0) || to < from || (to - from) / step > 1000)
        return ticks;
    const QDate first = QDate::fromJulianDay(static_cast<qint64>(std::floor(from)));
    if (step >= kMonth * (1 - 1e-3)) {
        // Whole months or years, on the first day of a month whose number the step divides.
        const int months = std::max(1, static_cast<int>(std::lround(step / kMonth)));
        const int years = months / 12;
        // Starting in January keeps quarters on January, April, July and October. Steps of several
        // years start at a multiple of their length: with 5 years, 2023 starts at 2020, and the
        // loop skips ticks before the range.
        QDate date(years > 1 ? first.year() - first.year() % years : first.year(), 1, 1);
        for (; DayOf(date) <= to + 1e-9; date = date.addMonths(months))
            if (DayOf(date) >= from - 1e-9)
                ticks.push_back(DayOf(date));
        return ticks;
    }
    if (step >= 1 - 1e-9) {
        // Whole days; weeks start on Mondays, which are the day numbers that 7 divides.
        const double days = std::round(step);
        for (double day = std::ceil(from / days - 1e-9) * days; day <= to + 1e-9; day += days)
            ticks.push_back(day);
        return ticks;
    }
    // Parts of a day divide it: steps from each midnight.
    const double start = std::floor(from);
    // Each tick is computed from the midnight, not by repeated adding, so rounding errors do not
    // build up. From 10.3 with a step of 0.25, k starts at 2 and the first tick is 10.5.
    for (double k = std::ceil((from - start) / step - 1e-9);; ++k) {
        const double tick = start + k * step;
        if (tick > to + step * 1e-6)
            break;
        ticks.push_back(tick);
    }
    return ticks;
}

} // namespace pagewin
