#include "engines/pagewin/model/date_units.h"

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

bool DateSteps(double low, double high, double& major, double& minor) {
    const double span = high - low;
    if (!std::isfinite(span) || !(span > 0))
        return false;
    std::size_t pick = kLadder.size() - 1;
    for (std::size_t i = 0; i < kLadder.size(); ++i)
        if (span / kLadder[i] <= 8) {
            pick = i;
            break;
        }
    major = kLadder[pick];
    minor = kLadder[pick == 0 ? 0 : pick - 1];
    return true;
}

bool WidenDateRange(double minimum, double maximum, double& low, double& high) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return false;
    if (maximum < minimum)
        std::swap(minimum, maximum);
    if (maximum == minimum) {
        low = std::floor(minimum);
        high = low + 1;
        return true;
    }
    double major = 0, minor = 0;
    DateSteps(minimum, maximum, major, minor);
    low = std::floor(minimum / major) * major;
    high = std::ceil(maximum / major) * major;
    return true;
}

int DateUnitOf(double step) {
    struct Unit {
        double from;
        int code;
    };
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

} // namespace pagewin
