/*
 * Sums the usable values first, then lays them end to end in row order as arcs of that sum.
 */
#include "engines/pagewin/render/pie_layout.h"

#include <cmath>

namespace pagewin {

std::vector<PieSlice> LayOutPie(std::span<const double> values) {
    double total = 0;
    for (const double v : values)
        if (std::isfinite(v) && v > 0)
            total += v;
    std::vector<PieSlice> slices;
    // A sum that overflows gives no slices either.
    if (!(total > 0) || !std::isfinite(total))
        return slices;
    double start = 0;
    for (std::size_t row = 0; row < values.size(); ++row) {
        const double v = values[row];
        if (!std::isfinite(v) || v <= 0)
            continue;
        // Values 1, -2 and 3 give row 0 90 degrees, row 2 270.
        const double sweep = 360.0 * v / total;
        slices.push_back({row, start, sweep});
        start += sweep;
    }
    return slices;
}

} // namespace pagewin
