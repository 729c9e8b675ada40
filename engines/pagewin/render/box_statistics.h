#pragma once
// The percentiles a box plot draws.

#include <span>
#include <vector>

namespace pagewin {

struct BoxStatistics {
    bool valid = false; // false without finite values
    double minimum = 0, p10 = 0, q1 = 0, median = 0, q3 = 0, p90 = 0, maximum = 0;
};

// Percentiles of the finite values, interpolated between neighbouring ranks.
BoxStatistics BoxOf(std::span<const double> values);
// The p-th percentile (0 to 1) of sorted values.
double Percentile(const std::vector<double>& sorted, double p);

} // namespace pagewin
