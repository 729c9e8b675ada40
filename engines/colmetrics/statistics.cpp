// The statistics table and one window's layout of it.

#include "engines/colmetrics/statistics.h"

#include <algorithm>

namespace colmetrics {
namespace {

// The ids are the rows; names fit a 32-byte buffer with their terminator.
constexpr Statistic kStatistics[] = {
    {"Mean", 0},
    {"Standard Deviation", 1},
    {"Standard Error", 2},
    {"95% Confidence", 3},
    {"99% Confidence", 4},
    {"Count", 5},
    {"Sum", 6},
    {"Minimum", 7},
    {"Maximum", 8},
    {"Missing", 9},
    {"Median", kHidden},
    {"Range", kHidden},
    {"Variance", kHidden},
    {"Sum of Squares", kHidden},
    {"Skewness", kHidden},
    {"Kurtosis", kHidden},
    {"Lower Quartile", kHidden},
    {"Upper Quartile", kHidden},
    {"Geometric Mean", kHidden},
    {"Harmonic Mean", kHidden},
};
// StatisticsLayout keeps its positions in an array of kMaxStatistics, so a longer table would be
// written past its end.
static_assert(std::size(kStatistics) <= kMaxStatistics);

// The number of rows, 20, and not the id kCount of column_statistics.h; including that header here
// would make the name ambiguous in the methods below.
constexpr int kCount = static_cast<int>(std::size(kStatistics));

} // namespace

std::span<const Statistic> Statistics() {
    return kStatistics;
}

StatisticsLayout::StatisticsLayout() {
    positions_.fill(kHidden);
    for (int id = 0; id < kCount; ++id)
        positions_[id] = kStatistics[id].defaultPosition;
}

WORD StatisticsLayout::Position(int id) const {
    return id >= 0 && id < kCount ? positions_[id] : kHidden;
}

WORD StatisticsLayout::IdAt(int position) const {
    if (position < 0 || position >= kMaxStatistics)
        return kHidden;
    // Only the slots of real statistics are searched; those past the table stay kHidden.
    const auto it = std::find(positions_.begin(), positions_.begin() + kCount, position);
    return it == positions_.begin() + kCount ? kHidden : static_cast<WORD>(it - positions_.begin());
}

// A hidden position is 0xFFFF exactly; -1 is refused.
bool StatisticsLayout::SetPosition(int id, int position) {
    if (id < 0 || id >= kCount || (position != kHidden && (position < 0 || position >= kMaxStatistics)))
        return false;
    if (position != kHidden) {
        // The holder takes the mover's old position before the mover leaves it. Moving Count (5)
        // to 0 in a new layout sends Mean to 5. When the mover already holds the position, this
        // changes nothing.
        const WORD holder = IdAt(position);
        if (holder != kHidden)
            positions_[holder] = positions_[id];
    }
    positions_[id] = static_cast<WORD>(position);
    return true;
}

} // namespace colmetrics
