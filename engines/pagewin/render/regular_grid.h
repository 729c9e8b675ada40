#pragma once
// A regular grid of Z values from XYZ rows: the distinct X and Y values, sorted, and the Z
// of each pair. Valid only when every pair occurs exactly once with a finite Z.

#include "engines/pagewin/render/column_values.h"

#include <cstddef>
#include <vector>

namespace pagewin {

struct RegularGrid {
    bool valid = false;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> z; // row by row: z[j * xs.size() + i]

    double At(std::size_t i, std::size_t j) const { return z[j * xs.size() + i]; }
};

RegularGrid GridOf(const ColumnValues& x, const ColumnValues& y, const ColumnValues& z);

} // namespace pagewin
