#pragma once
// The scale of an axis: its type, its range in data units, where a value lies along it and
// the values its ticks mark. Ranges follow the data unless the axis holds a fixed range: an
// automatic range keeps a margin around the data, so that no point lies on the frame, and
// ends on a round value (a minor tick); a bar's base may lie on the frame.

#include "engines/pagewin/attributes_api.h"

#include <QString>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pagewin {

struct AxisScale {
    AxisType type = AxisType::Linear;
    double from = 0.0;
    double to = 1.0;
    double step = 0.0;                   // major step (linear, date and text axes); decades for log
    std::vector<std::string> categories; // the labels of a text axis, at 1, 2, ...
    std::string dateFormat;
    std::string secondFormat;                // a date axis's second row of labels; empty for none
    Notation notation = Notation::Automatic; // of the numbers of linear and log axes
    int decimals = 2;                        // with a notation other than automatic

    // Where the value lies from the range's start (0) to its end (1); NaN for a value the
    // axis cannot show (not finite, or not positive on a log axis). Not clamped.
    // Inline for the linear axes, since every point drawn asks it twice.
    double Fraction(double value) const {
        if (IsLog())
            return LogFraction(value);
        return std::isfinite(value) ? (value - from) / (to - from) : std::numeric_limits<double>::quiet_NaN();
    }
    // Whether the scale can place the value at all.
    bool Shows(double value) const;
    std::vector<double> MajorTicks() const;
    std::vector<double> MinorTicks() const;
    QString Label(double value) const;
    // The second row's label of a date tick; empty without a second row.
    QString SecondLabel(double value) const;
    bool IsLog() const { return type == AxisType::Log10 || type == AxisType::LogE; }

private:
    double LogFraction(double value) const;
};

// The smallest and largest value the data hold, and whether each end is only a base the
// data stand on (a bar's zero), which an automatic range may put on the frame.
struct ValueRange {
    double low = 0.0;
    double high = 0.0;
    bool empty = true;
    bool lowIsBase = false;
    bool highIsBase = false;
    void Add(double value);
    void AddBase(double value);
    void Add(const ValueRange& other);
};

// The nice step (1, 2 or 5 times a power of ten) that cuts the span into about `count` parts.
double NiceStep(double span, int count);

// A scale of the type over the data: an automatic range with its margin, or the fixed range
// with a nice step (or the given step when it cuts the range into at most 200 parts).
AxisScale MakeScale(AxisType type, const ValueRange& data, bool automatic, double from, double to,
                    double step);

} // namespace pagewin
