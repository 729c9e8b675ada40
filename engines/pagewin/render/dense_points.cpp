/*
 * One pass groups consecutive points whose X has the same floor and keeps at most four of each
 * group, in their original order.
 */
#include "engines/pagewin/render/dense_points.h"

#include <cmath>

namespace pagewin {

std::vector<QPointF> ReduceLine(const std::vector<QPointF>& points) {
    std::vector<QPointF> result;
    result.reserve(points.size());
    std::size_t i = 0;
    while (i < points.size()) {
        const QPointF& start = points[i];
        if (!std::isfinite(start.x()) || !std::isfinite(start.y())) {
            result.push_back(start);
            ++i;
            continue;
        }
        // The run of finite points in the same pixel column.
        const double column = std::floor(start.x());
        std::size_t end = i + 1;
        std::size_t low = i;
        std::size_t high = i;
        // X needs no finite test of its own, as the floor of a NaN or infinite X never equals the
        // finite column.
        while (end < points.size() && std::isfinite(points[end].y()) &&
               std::floor(points[end].x()) == column) {
            if (points[end].y() < points[low].y())
                low = end;
            if (points[end].y() > points[high].y())
                high = end;
            ++end;
        }
        result.push_back(start);
        // The extremes in the order they come, then the last.
        const std::size_t first = std::min(low, high);
        const std::size_t second = std::max(low, high);
        // Comparing indices keeps a point with several roles from being added twice: Y values 1,
        // 2, 3 leave only the first and last, while 5, 9, 2, 4 all stay.
        if (first != i)
            result.push_back(points[first]);
        if (second != i && second != first)
            result.push_back(points[second]);
        if (end - 1 != second && end - 1 != i)
            result.push_back(points[end - 1]);
        i = end;
    }
    return result;
}

} // namespace pagewin
