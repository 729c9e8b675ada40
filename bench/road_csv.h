#pragma once
// The CSV file of the user's road: a title line, then 16 column pairs of points (x1, y1 to
// x16, y16), each pair a noisy ring of its own around the origin, so that the middle of the
// cloud is dense. A million points are 62 500 rows.

#include "bench/bench_support.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRoadPairs = 16;

// The file of `points` points in the folder, written on the first call.
inline std::string RoadCsv(const std::string& folder, int points) {
    const std::string path = folder + "/points-" + std::to_string(points) + ".csv";
    if (std::filesystem::exists(path))
        return path;
    const int rows = points / kRoadPairs;
    std::string text;
    for (int pair = 0; pair < kRoadPairs; ++pair)
        text += (pair ? ",x" : "x") + std::to_string(pair + 1) + ",y" + std::to_string(pair + 1);
    text += '\n';
    char field[40];
    unsigned state = 12345;
    const auto uniform = [&state] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    };
    for (int row = 0; row < rows; ++row) {
        for (int pair = 0; pair < kRoadPairs; ++pair) {
            const double angle = 6.283185307179586 * uniform();
            const double radius = 1.0 + pair * 0.05 + 0.3 * (uniform() - 0.5);
            const int n = std::snprintf(field, sizeof field, "%s%.6f,%.6f", pair ? "," : "",
                                        radius * std::cos(angle), radius * std::sin(angle));
            text.append(field, static_cast<std::size_t>(n));
        }
        text += '\n';
    }
    WriteFlushedFile(path, std::vector<char>(text.begin(), text.end()));
    return path;
}

} // namespace bench
