#pragma once
// The statistics of one column, by the ids of the statistics table (statistics.h).
//
// Count is the numbers in the column, Missing the rows down to its last cell that hold no
// number (missing values, blanks and texts). The standard deviation, its error and the
// variance are those of a sample (n - 1); a confidence is the half width of the interval
// about the mean from Student's t with n - 1 degrees of freedom. Sum of Squares is the sum of
// the squared numbers. The median and the quartiles interpolate between the ordered numbers
// (the quantile at p lies at position p(n - 1) from the smallest). Skewness and kurtosis are
// the sample estimates corrected for bias (kurtosis as the excess over the normal's 3).
// A statistic the numbers do not define (too few numbers; a geometric or harmonic mean over
// numbers that are not all positive) is NaN.

#include <span>
#include <vector>

namespace colmetrics {

// The ids of the statistics table.
enum StatisticId {
    kMean,
    kStandardDeviation,
    kStandardError,
    kConfidence95,
    kConfidence99,
    kCount,
    kSum,
    kMinimum,
    kMaximum,
    kMissing,
    kMedian,
    kRange,
    kVariance,
    kSumOfSquares,
    kSkewness,
    kKurtosis,
    kLowerQuartile,
    kUpperQuartile,
    kGeometricMean,
    kHarmonicMean,
    kStatisticIdCount
};

// One value per statistic id.
std::vector<double> ComputeColumnStatistics(std::span<const double> numbers, int missing);

} // namespace colmetrics
