#include "engines/pagewin/render/axis_scale.h"

#include "engines/pagewin/model/date_units.h"
#include "platform/win/intl_settings.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagewin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kTickCount = 5;
constexpr int kMostTicks = 200;
// Dates are Julian day numbers, as the worksheet keeps them; the fraction is the time of day
// from midnight.
const QDate kDayZero = QDate::fromJulianDay(0);

double Log(const AxisScale& scale, double value) {
    return scale.type == AxisType::Log10 ? std::log10(value) : std::log(value);
}

double Power(const AxisScale& scale, double exponent) {
    return scale.type == AxisType::Log10 ? std::pow(10.0, exponent) : std::exp(exponent);
}

// An exponent without its plus sign and leading zeros: 1.5e+03 as 1.5e3, 2e-05 as 2e-5.
QString TidyExponent(QString text) {
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    const bool negative = text.at(e + 1) == QLatin1Char('-');
    QString digits = text.mid(e + 1).remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + digits;
}

// Enough decimals to tell the value's first digit.
int DecimalsOfMagnitude(double magnitude) {
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(magnitude) - 1e-9)), 0, 10);
}

// As many decimals as the step needs to write each tick exactly, no more: a step of 0.25
// labels -0.25, not -0.3.
int DecimalsOfStep(double step) {
    int decimals = DecimalsOfMagnitude(step);
    for (double scaled = step * std::pow(10.0, decimals);
         decimals < 10 && std::fabs(scaled - std::round(scaled)) > 1e-6 * scaled; scaled *= 10)
        ++decimals;
    return decimals;
}

// The value in a notation the user chose, with that many decimals.
QString NumberText(double value, Notation notation, int decimals) {
    switch (notation) {
    case Notation::Fixed:
        return QString::number(value, 'f', decimals);
    case Notation::Scientific:
        return TidyExponent(QString::number(value, 'e', decimals));
    case Notation::Engineering: {
        // The exponent a multiple of three, taken after rounding so 999.96 at one decimal
        // shows as 1.0e3, not 1000.0.
        int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value)) / 3)) * 3;
        QString mantissa = QString::number(value / std::pow(10.0, exponent), 'f', decimals);
        if (std::fabs(mantissa.toDouble()) >= 1000) {
            exponent += 3;
            mantissa = QString::number(value / std::pow(10.0, exponent), 'f', decimals);
        }
        return exponent == 0 ? mantissa : mantissa + QStringLiteral("e") + QString::number(exponent);
    }
    case Notation::Automatic:
        break;
    }
    return QString::number(value, 'g', 6);
}

// Values from `first` to `last` by `step`, computed by index so errors do not add up.
std::vector<double> Steps(double first, double last, double step) {
    std::vector<double> values;
    if (!(step > 0) || !std::isfinite(first) || !std::isfinite(last) ||
        (last - first) / step > kMostTicks * 10)
        return values;
    const double start = std::ceil(first / step - 1e-9);
    for (int i = 0;; ++i) {
        double value = (start + i) * step;
        if (value > last + step * 1e-9)
            break;
        if (std::fabs(value) < step * 1e-9)
            value = 0.0;
        values.push_back(value);
    }
    return values;
}

} // namespace

namespace {

// Widens the range to take the value, noting whether a new end is a base; a data value at an
// end makes that end a data value.
void Take(ValueRange& range, double value, bool base) {
    if (!std::isfinite(value))
        return;
    if (range.empty) {
        range.low = range.high = value;
        range.lowIsBase = range.highIsBase = base;
        range.empty = false;
        return;
    }
    if (value < range.low || (value == range.low && !base)) {
        range.lowIsBase = value < range.low ? base : false;
        range.low = value;
    }
    if (value > range.high || (value == range.high && !base)) {
        range.highIsBase = value > range.high ? base : false;
        range.high = value;
    }
}

// An automatic range leaves this much of the data's span free at each end.
constexpr double kMargin = 0.05;

// The value of 1, 2 or 5 times a power of ten at or beyond `value` in the direction (-1 down,
// +1 up), for positive values.
double RoundLogEnd(double value, int direction) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    const double leading = value / power;
    constexpr double kLeading[] = {1, 2, 5, 10};
    if (direction < 0) {
        double chosen = 1;
        for (const double each : kLeading)
            if (each <= leading * (1 + 1e-9))
                chosen = each;
        return chosen * power;
    }
    for (const double each : kLeading)
        if (each >= leading * (1 - 1e-9))
            return each * power;
    return 10 * power;
}

// The moment of a day number in the format.
QString DateText(double value, const std::string& format) {
    const QDateTime moment = QDateTime(kDayZero, QTime(0, 0)).addMSecs(std::llround(value * 86400000.0));
    return moment.toString(QString::fromStdString(format));
}

} // namespace

void ValueRange::Add(double value) {
    Take(*this, value, false);
}

void ValueRange::AddBase(double value) {
    Take(*this, value, true);
}

void ValueRange::Add(const ValueRange& other) {
    if (other.empty)
        return;
    Take(*this, other.low, other.lowIsBase);
    Take(*this, other.high, other.highIsBase);
}

double NiceStep(double span, int count) {
    if (!(span > 0) || !std::isfinite(span))
        return 1.0;
    const double raw = span / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction < 1.5 ? 1.0 : fraction < 3.0 ? 2.0 : fraction < 7.0 ? 5.0 : 10.0;
    return nice * power;
}

double AxisScale::LogFraction(double value) const {
    if (!std::isfinite(value) || value <= 0)
        return kNaN;
    return (Log(*this, value) - Log(*this, from)) / (Log(*this, to) - Log(*this, from));
}

bool AxisScale::Shows(double value) const {
    return std::isfinite(Fraction(value));
}

std::vector<double> AxisScale::MajorTicks() const {
    if (IsLog()) {
        const double low = Log(*this, from);
        const double high = Log(*this, to);
        std::vector<double> ticks;
        for (const double exponent : Steps(low, high, std::max(1.0, std::ceil((high - low) / 8.0))))
            ticks.push_back(Power(*this, exponent));
        if (ticks.size() >= 2 || type == AxisType::LogE)
            return ticks;
        // Less than a decade: linear ticks serve better.
        return Steps(from, to, NiceStep(to - from, kTickCount));
    }
    if (type == AxisType::Text) {
        std::vector<double> ticks;
        for (std::size_t i = 1; i <= categories.size(); ++i)
            if (i >= from && i <= to)
                ticks.push_back(static_cast<double>(i));
        return ticks;
    }
    if (type == AxisType::Date)
        return CalendarTicks(from, to, step);
    return Steps(from, to, step);
}

std::vector<double> AxisScale::MinorTicks() const {
    std::vector<double> ticks;
    if (type == AxisType::Log10) {
        for (const double decade : Steps(std::floor(std::log10(from)), std::ceil(std::log10(to)), 1.0))
            for (int m = 2; m <= 9; ++m) {
                const double value = m * std::pow(10.0, decade);
                if (value >= from && value <= to)
                    ticks.push_back(value);
            }
        return ticks;
    }
    if (type == AxisType::Date) {
        double major = 0;
        double minor = 0;
        return DateSteps(from, to, major, minor) && major == step ? CalendarTicks(from, to, minor)
                                                                  : std::vector<double>();
    }
    if (type == AxisType::Linear) {
        const double leading = step / std::pow(10.0, std::floor(std::log10(step)));
        return Steps(from, to, step / (std::lround(leading) == 2 ? 4 : 5));
    }
    return ticks;
}

QString AxisScale::Label(double value) const {
    if (type == AxisType::Text) {
        const auto index = static_cast<std::size_t>(std::llround(value));
        return index >= 1 && index <= categories.size() ? QString::fromStdString(categories[index - 1])
                                                        : QString();
    }
    if (type == AxisType::Date)
        return DateText(value, dateFormat.empty() ? "yyyy-MM-dd" : dateFormat);
    // Numbers are written in the user's decimal symbol.
    const auto localised = [](const QString& text) {
        return QString::fromStdString(win::LocaliseNumberText(text.toStdString()));
    };
    if (notation != Notation::Automatic)
        return localised(NumberText(value, notation, decimals));
    if (value == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e6 || magnitude < 1e-4)
        return localised(TidyExponent(QString::number(value, 'g', 6)));
    return localised(
        QString::number(value, 'f', IsLog() ? DecimalsOfMagnitude(magnitude) : DecimalsOfStep(step)));
}

QString AxisScale::SecondLabel(double value) const {
    return type == AxisType::Date && !secondFormat.empty() ? DateText(value, secondFormat) : QString();
}

AxisScale MakeScale(AxisType type, const ValueRange& data, bool automatic, double from, double to,
                    double step) {
    AxisScale scale;
    scale.type = type;
    const bool log = scale.IsLog();
    if (!automatic && std::isfinite(from) && std::isfinite(to) && from != to &&
        (!log || (from > 0 && to > 0))) {
        scale.from = std::min(from, to);
        scale.to = std::max(from, to);
        const double span = scale.to - scale.from;
        scale.step = step > 0 && span / step <= kMostTicks ? step : NiceStep(span, kTickCount);
        if (to < from)
            std::swap(scale.from, scale.to);
        return scale;
    }
    if (type == AxisType::Text) {
        // Categories sit at 1, 2, ... with half a category to spare at each end.
        scale.from = 0.5;
        scale.to = (data.empty ? 1.0 : std::max(1.0, std::round(data.high - 0.5))) + 0.5;
        scale.step = 1.0;
        return scale;
    }
    double low = data.empty ? (log ? 1.0 : 0.0) : data.low;
    double high = data.empty ? (log ? 10.0 : 1.0) : data.high;
    const bool lowFree = data.empty || !data.lowIsBase;
    const bool highFree = data.empty || !data.highIsBase;
    if (log) {
        // The margin in decades; the ends at 1, 2 or 5 times a power.
        const double lowExponent = Log(scale, low);
        const double highExponent = Log(scale, high);
        const double margin = std::max(highExponent - lowExponent, 1.0) * kMargin;
        scale.from = Power(scale, lowExponent - (lowFree ? margin : 0));
        scale.to = Power(scale, highExponent + (highFree ? margin : 0));
        if (type == AxisType::Log10) {
            scale.from = RoundLogEnd(scale.from, -1);
            scale.to = RoundLogEnd(scale.to, +1);
        }
        scale.step = 1.0;
        return scale;
    }
    if (low == high) {
        const double half = low == 0 ? 1.0 : std::fabs(low) * 0.1;
        low -= half;
        high += half;
    }
    const double margin = (high - low) * kMargin;
    low -= lowFree ? margin : 0;
    high += highFree ? margin : 0;
    double minor = 0;
    if (type == AxisType::Date && DateSteps(low, high, scale.step, minor)) {
        // Dates end at a whole minor step (a day, an hour) or at the data's margin.
        scale.from = minor >= 1 ? std::floor(low) : low;
        scale.to = minor >= 1 ? std::ceil(high) : high;
        return scale;
    }
    scale.step = NiceStep(high - low, kTickCount);
    // The ends are round: whole minor steps beyond the margin.
    const double leading = scale.step / std::pow(10.0, std::floor(std::log10(scale.step)));
    const double round = scale.step / (std::lround(leading) == 2 ? 4 : 5);
    scale.from = std::floor(low / round + 1e-9) * round;
    scale.to = std::ceil(high / round - 1e-9) * round;
    if (scale.to <= scale.from)
        scale.to = scale.from + scale.step;
    return scale;
}

} // namespace pagewin
