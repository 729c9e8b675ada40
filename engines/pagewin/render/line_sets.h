#pragma once
// A plot's regression, reference and zero lines, and its error bars.

#include "engines/pagewin/render/plot_renderer.h"

namespace pagewin {

// The straight-line fit of the plot's first data set when the plot asks for one, and every
// shown reference or zero line across the frame.
void DrawLineSets(PlotContext& context);

// The plot's line set of the kind, or `otherwise` when it has none.
Handle LineSetOf(const ObjectStore& store, Handle plot, LineSetKind kind, Handle otherwise);

// Least squares: slope and intercept of y on x over the finite pairs; false with fewer than
// two distinct x.
bool FitLine(const std::vector<double>& x, const std::vector<double>& y, double& slope, double& intercept);

} // namespace pagewin
