/*
 * Stores a graph's new rectangle and, if the page asks for it, scales the size of every text below
 * the graph. The argument is decoded and stored first, and an error from either step returns
 * before any text is touched.
 */
#include "engines/pagewin/model/graph_resize.h"

#include "engines/pagewin/model/attribute_schema.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pagewin {
namespace {

constexpr std::int64_t kSmallestText = 1;
constexpr std::int64_t kLargestText = 20000;

// Converting to double before subtracting keeps extreme coordinates from overflowing.
double Area(const Rectangle& r) {
    return std::abs(static_cast<double>(r.right) - r.left) * std::abs(static_cast<double>(r.top) - r.bottom);
}

} // namespace

DWORD ResizeGraph(PageEngine& engine, Handle graph, LPARAM rectangle) {
    ObjectStore& store = engine.Store();
    AttributeValue decoded;
    if (const DWORD error = ValueFromArgument(*FindAttribute(kRectangle), rectangle, decoded))
        return error;
    // The old area must be read before SetAttribute replaces the rectangle.
    const double before = Area(store.RectangleOf(graph, kRectangle));
    const double after = Area(std::get<Rectangle>(decoded));
    if (const DWORD error = store.SetAttribute(graph, kRectangle, std::move(decoded)))
        return error;
    const Handle page = store.AncestorOf(graph, Kind::Page);
    // A flat frame has no size to scale from or to: the texts keep theirs.
    if (!page || !store.IntegerOf(page, kPageResizeWithGraph) || before <= 0 || after <= 0)
        return kResultOk;
    // Text size is a length, so it follows the square root of the area: 200 by 100 becoming 400 by
    // 200 gives a ratio of 4 and a factor of 2.
    const double factor = std::sqrt(after / before);
    for (const Handle object : store.Descendants(graph)) {
        if (store.KindOf(object) != Kind::Text)
            continue;
        const auto scaled =
            static_cast<std::int64_t>(std::lround(store.SignedOf(object, kTextSize) * factor));
        // The clamp keeps a text from shrinking to size 0, from which no later factor could
        // enlarge it.
        store.SetAttribute(object, kTextSize,
                           static_cast<std::uint32_t>(std::clamp(scaled, kSmallestText, kLargestText)));
    }
    engine.MarkForRedraw(page);
    return kResultOk;
}

} // namespace pagewin
