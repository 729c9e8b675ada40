/*
 * Finds the renderer for a kind of plot by a linear search of one constant table. Bar and
 * StackedBar share a renderer, and a kind without an entry yields null.
 */
#include "engines/pagewin/render/plot_renderer.h"

#include <utility>

namespace pagewin {
namespace {

constexpr std::pair<PlotKind, const PlotRenderer*> kRenderers[] = {
    {PlotKind::XY, &kXYRenderer},           {PlotKind::Bar, &kBarRenderer},
    {PlotKind::StackedBar, &kBarRenderer},  {PlotKind::Box, &kBoxRenderer},
    {PlotKind::Contour, &kContourRenderer},
};

} // namespace

const PlotRenderer* CartesianRendererOf(PlotKind kind) {
    for (const auto& [each, renderer] : kRenderers)
        if (each == kind)
            return renderer;
    return nullptr;
}

} // namespace pagewin
