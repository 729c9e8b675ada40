// The axis range and tick step chosen from the data range.

#include "page/axis_range.h"

#include "util/number_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Range spans by leading digit, against which NiceStepIndex measures ten times the digit.
constexpr int kSpanTable[] = {2, 5, 10, 20, 50, 100};
// Step factors by NiceStepIndex (1..4): the finer table A, the usual B and the coarser C are
// the same row shifted by one place.
constexpr double kStepFactors[] = {0.05, 0.1, 0.2, 0.5, 1.0, 2.0};
constexpr int kFinerRow = -1;  // A[i] = kStepFactors[i - 1]
constexpr int kUsualRow = 0;   // B[i] = kStepFactors[i]
constexpr int kCoarserRow = 1; // C[i] = kStepFactors[i + 1]

constexpr int kFewestSteps = 3;
constexpr int kMostSteps = 9;
constexpr double kWidening = 0.05;
// Widening a small range by half a unit a side needs at most two rounds; more would only
// repeat a widening that the ends' magnitude swallows.
constexpr int kMostHalfUnitRounds = 4;

double StepFactor(int index, int row) {
    return kStepFactors[index + row];
}

// A step of the given row for the range's power of ten, snapped to an integer it nearly is.
double ScaledStep(int index, int row, double power) {
    double step = StepFactor(index, row) * power;
    SnapToNearInteger(&step);
    return step;
}

bool UsableStep(double step) {
    return std::isfinite(step) && step > 0;
}

} // namespace

int NiceStepIndex(int m) {
    int i = 4;
    while (i > 1 && m * 10 <= kSpanTable[i])
        --i;
    return i;
}

int CountAxisSteps(double minimum, double maximum, double step) {
    const double count = std::trunc((maximum - minimum) * 1.000000000001 / step);
    if (std::isnan(count))
        return 0;
    if (count <= INT_MIN)
        return INT_MIN;
    if (count >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(count);
}

void RoundRangeToStep(double& minimum, double& maximum, double& step) {
    double r = std::fmod(minimum, step);
    minimum = minimum < 0 ? minimum - (r + step) : minimum - r;
    r = std::fmod(maximum, step);
    maximum = maximum < 0 ? maximum - r : maximum + (step - r);
}

bool ComputeAxisStep(double& minimum, double& maximum, double& step) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return false;
    // Ends given the wrong way round still describe the same data.
    const double lo0 = std::min(minimum, maximum);
    const double hi0 = std::max(minimum, maximum);
    const bool startsAtOrAboveZero = lo0 >= 0;
    const bool endsAtOrBelowZero = hi0 <= 0;

    double lo1 = lo0;
    double hi1 = hi0;
    if (NearlyEqual(lo0, hi0)) {
        hi1 += 1;
        lo1 -= 1;
    } else {
        const double d = (hi0 - lo0) * kWidening;
        hi1 += d;
        lo1 -= d;
    }
    const double range = std::fabs(hi1 - lo1);
    if (!std::isfinite(range) || !(range > 0))
        return false;
    const double power = std::pow(10.0, std::floor(std::log10(range)));
    const int index = NiceStepIndex(static_cast<int>(range / power));

    double lo = lo1;
    double hi = hi1;
    double s = 1.0;
    if (range < 1.0 || range >= 10.0) {
        s = ScaledStep(index, kUsualRow, power);
    } else {
        for (int round = 0; round < kMostHalfUnitRounds && CountAxisSteps(lo, hi, 1.0) <= 2; ++round) {
            lo -= 0.5;
            hi += 0.5;
        }
    }
    if (!UsableStep(s))
        return false;
    RoundRangeToStep(lo, hi, s);
    const int n = CountAxisSteps(lo, hi, s);
    if (n < kFewestSteps || n > kMostSteps) {
        const double other = ScaledStep(index, n < kFewestSteps ? kFinerRow : kCoarserRow, power);
        if (!UsableStep(other))
            return false;
        lo = lo1;
        hi = hi1;
        s = other;
        RoundRangeToStep(lo, hi, s);
    }
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return false;

    if (startsAtOrAboveZero && lo < 0) {
        lo = lo0 > (hi - lo) * kWidening ? 0.0 : lo + s * 0.1;
    } else if (endsAtOrBelowZero && hi > 0) {
        if (hi0 < -(hi - lo) * kWidening)
            hi = 0.0;
        hi -= s * 0.1;
    }
    minimum = lo;
    maximum = hi;
    step = s;
    return true;
}
