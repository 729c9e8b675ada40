// The engine's statistics windows by handle.

#include "engines/colmetrics/statistics_windows.h"

#include <map>

namespace colmetrics {
namespace {

// Finding, adding and removing share one map from window handle to layout, built on first use.
std::map<HWND, StatisticsLayout>& Windows() {
    static std::map<HWND, StatisticsLayout> windows;
    return windows;
}

} // namespace

StatisticsLayout* FindStatisticsWindow(HWND window) {
    const auto it = Windows().find(window);
    // Map nodes do not move, so this pointer outlasts other windows' additions and removals, until
    // its own entry is erased.
    return it == Windows().end() ? nullptr : &it->second;
}

StatisticsLayout& AddStatisticsWindow(HWND window) {
    return Windows()[window];
}

void RemoveStatisticsWindow(HWND window) {
    Windows().erase(window);
}

} // namespace colmetrics
