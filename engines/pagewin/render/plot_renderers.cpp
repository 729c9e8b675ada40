#include "engines/pagewin/render/plot_renderer.h"

#include <utility>

namespace pagewin {
namespace {

constexpr std::pair<PlotKind, const PlotRenderer*> kRenderers[] = {
    {PlotKind::XY, &kXYRenderer},          {PlotKind::Bar, &kBarRenderer},
    {PlotKind::StackedBar, &kBarRenderer}, {PlotKind::Histogram, &kBarRenderer},
    {PlotKind::Box, &kBoxRenderer},
};

} // namespace

const PlotRenderer* CartesianRendererOf(PlotKind kind) {
    for (const auto& [each, renderer] : kRenderers)
        if (each == kind)
            return renderer;
    return nullptr;
}

} // namespace pagewin
