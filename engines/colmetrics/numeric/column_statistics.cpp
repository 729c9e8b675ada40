// The statistics of a column's numbers.

#include "engines/colmetrics/numeric/column_statistics.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace colmetrics {
namespace {

// Turns one column's numbers into a vector indexed by StatisticId. Every slot starts as NaN and is
// filled only once there are enough numbers for it: counts and sums for any input, means and
// quantiles from one number, spreads from two, skewness from three, kurtosis from four. The early
// returns therefore leave the remaining slots undefined on purpose.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The quantile at p of ordered numbers, between neighbours.
double Quantile(const std::vector<double>& ordered, double p) {
    // Needs at least one number, as size() - 1 would wrap round for none. For 1, 2, 3, 4 and p =
    // 0.25, at is 0.75, so the result is 1 + 0.75 * (2 - 1) = 1.75.
    const double at = p * static_cast<double>(ordered.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At p = 1, or with a single number, there is no neighbour above, so the last number stands in
    // for it.
    const std::size_t above = std::min(below + 1, ordered.size() - 1);
    return ordered[below] + (at - static_cast<double>(below)) * (ordered[above] - ordered[below]);
}

double ConfidenceHalfWidth(double level, double n, double standardError) {
    // Needs n of at least 2, since the distribution takes only positive degrees of freedom. A
    // level of 0.95 leaves 0.025 in the upper tail; for n = 4 that gives t of about 3.18.
    const boost::math::students_t t(n - 1);
    return boost::math::quantile(boost::math::complement(t, (1 - level) / 2)) * standardError;
}

} // namespace

std::vector<double> ComputeColumnStatistics(std::span<const double> numbers, int missing) {
    std::vector<double> result(kStatisticIdCount, kNaN);
    const auto n = static_cast<double>(numbers.size());
    result[kCount] = n;
    result[kMissing] = missing;
    double sum = 0, squares = 0;
    for (double x : numbers) {
        sum += x;
        squares += x * x;
    }
    result[kSum] = sum;
    result[kSumOfSquares] = squares;
    if (numbers.empty())
        return result;

    const double mean = sum / n;
    double m2 = 0, m3 = 0, m4 = 0;
    for (double x : numbers) {
        const double d = x - mean;
        m2 += d * d;
        m3 += d * d * d;
        m4 += d * d * d * d;
    }
    result[kMean] = mean;
    std::vector<double> ordered(numbers.begin(), numbers.end());
    // Sorting relies on the numbers holding no NaN; StatisticsWindow::Current passes finite ones
    // only.
    std::sort(ordered.begin(), ordered.end());
    result[kMinimum] = ordered.front();
    result[kMaximum] = ordered.back();
    result[kRange] = ordered.back() - ordered.front();
    result[kMedian] = Quantile(ordered, 0.5);
    result[kLowerQuartile] = Quantile(ordered, 0.25);
    result[kUpperQuartile] = Quantile(ordered, 0.75);
    // The smallest number being above zero proves that all are, which the logarithms and inverses
    // need. For 1, 2, 4 the geometric mean is 2 and the harmonic mean 3 / 1.75.
    if (ordered.front() > 0) {
        double logs = 0, inverses = 0;
        for (double x : numbers) {
            logs += std::log(x);
            inverses += 1 / x;
        }
        result[kGeometricMean] = std::exp(logs / n);
        result[kHarmonicMean] = n / inverses;
    }
    if (numbers.size() < 2)
        return result;

    const double variance = m2 / (n - 1);
    const double deviation = std::sqrt(variance);
    const double error = deviation / std::sqrt(n);
    result[kVariance] = variance;
    result[kStandardDeviation] = deviation;
    result[kStandardError] = error;
    result[kConfidence95] = ConfidenceHalfWidth(0.95, n, error);
    result[kConfidence99] = ConfidenceHalfWidth(0.99, n, error);
    // Skewness and kurtosis from the moments about the mean, corrected for the sample's size;
    // numbers that are all equal have neither.
    const double c2 = m2 / n;
    if (numbers.size() >= 3 && c2 > 0)
        result[kSkewness] = std::sqrt(n * (n - 1)) / (n - 2) * (m3 / n) / std::pow(c2, 1.5);
    // The divisor (n - 2)(n - 3) is zero for three numbers. For 1, 2, 3, 4, g2 is -1.36 and the
    // result -1.2.
    if (numbers.size() >= 4 && c2 > 0) {
        const double g2 = (m4 / n) / (c2 * c2) - 3;
        result[kKurtosis] = ((n + 1) * g2 + 6) * (n - 1) / ((n - 2) * (n - 3));
    }
    return result;
}

} // namespace colmetrics
