#pragma once
// The statistics a column statistics window offers, and where one window shows them.
//
// Each statistic has a fixed id (its row in the table) and a name. A window shows its
// statistics as rows in the order of their positions 0-31; a statistic without a position is
// hidden. Positions are unique within a window: moving a statistic onto a taken position
// gives the statistic that held it the mover's old position (or hides it, when the mover
// was hidden), so a caller that sets every position in turn gets exactly what it set.

#include "platform/win/wintypes.h"

#include <array>
#include <cstddef>
#include <span>

namespace colmetrics {

// The most statistics a window has, and the positions 0 to kMaxStatistics - 1.
inline constexpr int kMaxStatistics = 32;
// The position of a hidden statistic.
inline constexpr WORD kHidden = 0xFFFF;

struct Statistic {
    const char* name;
    WORD defaultPosition; // where a new window shows it, or kHidden
};

// Every statistic, indexed by id.
std::span<const Statistic> Statistics();

class StatisticsLayout {
public:
    // Each statistic at its default position.
    StatisticsLayout();

    // The statistic's position, or kHidden; kHidden for an id outside the table too.
    WORD Position(int id) const;
    // The statistic shown at the position, or kHidden when none is.
    WORD IdAt(int position) const;
    // Moves the statistic to the position (0-31) or hides it (kHidden); false, and nothing
    // changed, for an id outside the table or any other position.
    bool SetPosition(int id, int position);

private:
    std::array<WORD, kMaxStatistics> positions_{};
};

} // namespace colmetrics
