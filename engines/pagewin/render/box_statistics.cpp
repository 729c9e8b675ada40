/*
 * Sorts a copy of the finite values once, then reads each percentile from it by linear
 * interpolation.
 */
#include "engines/pagewin/render/box_statistics.h"

#include <algorithm>
#include <cmath>

namespace pagewin {

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    // Ranks count from 0: for 10, 20, 30, 40 and p = 0.25 the rank is 0.75, which gives 10 + 0.75
    // * 10 = 17.5.
    const double rank = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At p = 1 below is already the last index, so above must stop there.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (rank - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

BoxStatistics BoxOf(std::span<const double> values) {
    std::vector<double> sorted;
    // A NaN would break the ordering std::sort relies on.
    for (const double v : values)
        if (std::isfinite(v))
            sorted.push_back(v);
    BoxStatistics box;
    if (sorted.empty())
        return box;
    std::sort(sorted.begin(), sorted.end());
    box.valid = true;
    box.minimum = sorted.front();
    box.maximum = sorted.back();
    box.p10 = Percentile(sorted, 0.10);
    box.q1 = Percentile(sorted, 0.25);
    box.median = Percentile(sorted, 0.50);
    box.q3 = Percentile(sorted, 0.75);
    box.p90 = Percentile(sorted, 0.90);
    return box;
}

} // namespace pagewin
