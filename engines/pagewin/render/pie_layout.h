#pragma once
// The slices of a pie: each positive finite value takes its share of the full turn.

#include <cstddef>
#include <span>
#include <vector>

namespace pagewin {

struct PieSlice {
    std::size_t row; // the value's row
    double start;    // degrees clockwise from twelve o'clock
    double sweep;    // degrees
};

std::vector<PieSlice> LayOutPie(std::span<const double> values);

} // namespace pagewin
