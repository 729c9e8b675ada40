#include "page/zoom_area.h"

#include <cstdlib>
#include <utility>

namespace {

// One side of the area grown to length around its centre, pushed back inside [low, high]
// from the far side first.
void PlaceSide(LONG& first, LONG& second, long long centre, long long length, LONG low, LONG high) {
    long long from = centre - length / 2;
    long long to = centre + length / 2;
    if (to > high) {
        to = high;
        from = to - length;
    }
    if (from < low) {
        from = low;
        to = from + length;
    }
    first = static_cast<LONG>(from);
    second = static_cast<LONG>(to);
}

} // namespace

RECT MatchZoomArea(const RECT& drawn, const RECT& client) {
    const long long cw = static_cast<long long>(client.right) - client.left;
    const long long ch = static_cast<long long>(client.bottom) - client.top;
    const long long w = static_cast<long long>(drawn.right) - drawn.left;
    const long long h = static_cast<long long>(drawn.bottom) - drawn.top;
    RECT area = drawn;
    if (area.left > area.right)
        std::swap(area.left, area.right);
    if (area.top > area.bottom)
        std::swap(area.top, area.bottom);
    if (cw == 0 || ch == 0)
        return area;
    const long long cx = area.left + (static_cast<long long>(area.right) - area.left) / 2;
    const long long cy = area.top + (static_cast<long long>(area.bottom) - area.top) / 2;
    // The window relatively taller than the area: the area grows in height, else in width.
    if (w != 0 && std::llabs(ch) * 100 / std::llabs(cw) > std::llabs(h) * 100 / std::llabs(w))
        PlaceSide(area.top, area.bottom, cy, std::llabs(w * ch / cw), client.top, client.bottom);
    else
        PlaceSide(area.left, area.right, cx, std::llabs(h * cw / ch), client.left, client.right);
    return area;
}
