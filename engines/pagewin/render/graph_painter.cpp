/*
 * Draws a graph by looking up its stored type in a table and calling the painter found there. A
 * hidden graph, or one whose type the table lacks, draws nothing.
 */
#include "engines/pagewin/render/graph_painter.h"

#include <utility>

namespace pagewin {
namespace {

constexpr std::pair<GraphType, void (*)(GraphContext&)> kPainters[] = {
    {GraphType::Cartesian, &PaintCartesianGraph},
    {GraphType::Contour, &PaintCartesianGraph},
    {GraphType::Pie, &PaintPieGraph},
    {GraphType::Polar, &PaintPolarGraph},
    {GraphType::Ternary, &PaintTernaryGraph},
    {GraphType::ThreeD, &PaintGraph3D},
};

} // namespace

void PaintGraph(GraphContext& context) {
    if (!context.store.IntegerOf(context.graph, kGraphShown))
        return;
    const auto type = static_cast<GraphType>(context.store.SignedOf(context.graph, kGraphType));
    for (const auto& [each, painter] : kPainters)
        if (each == type) {
            // Painters such as PaintGraph3D leave their own pen and font set, which must not carry
            // over to what is drawn next.
            context.painter.save();
            painter(context);
            context.painter.restore();
            return;
        }
}

} // namespace pagewin
