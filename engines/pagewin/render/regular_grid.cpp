/*
 * Arranges XYZ rows, given in any order, into a dense grid whose cells are found by the rank of X
 * and Y among their distinct values. An early return leaves valid false, though the vectors may be
 * partly filled by then.
 */
#include "engines/pagewin/render/regular_grid.h"

#include <algorithm>
#include <cmath>

namespace pagewin {
namespace {

std::vector<double> Distinct(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace

RegularGrid GridOf(const ColumnValues& x, const ColumnValues& y, const ColumnValues& z) {
    RegularGrid grid;
    std::vector<double> xs, ys;
    std::size_t rows = 0;
    for (std::size_t r = 0; r < x.size() && r < y.size() && r < z.size(); ++r) {
        if (!std::isfinite(x[r]) || !std::isfinite(y[r]) || !std::isfinite(z[r]))
            return grid;
        xs.push_back(x[r]);
        ys.push_back(y[r]);
        ++rows;
    }
    grid.xs = Distinct(xs);
    grid.ys = Distinct(ys);
    // When the counts match, a missing pair implies a repeated one, so the duplicate test below
    // settles both: 3 X by 2 Y values need 6 rows.
    if (grid.xs.size() < 2 || grid.ys.size() < 2 || grid.xs.size() * grid.ys.size() != rows)
        return grid;
    grid.z.assign(rows, std::nan(""));
    for (std::size_t r = 0; r < rows; ++r) {
        const auto i = static_cast<std::size_t>(std::lower_bound(grid.xs.begin(), grid.xs.end(), x[r]) -
                                                grid.xs.begin());
        const auto j = static_cast<std::size_t>(std::lower_bound(grid.ys.begin(), grid.ys.end(), y[r]) -
                                                grid.ys.begin());
        double& cell = grid.z[j * grid.xs.size() + i];
        // NaN marks a cell not yet written, which works because every z was found finite above.
        if (!std::isnan(cell))
            return grid; // a pair given twice
        cell = z[r];
    }
    grid.valid = true;
    return grid;
}

} // namespace pagewin
