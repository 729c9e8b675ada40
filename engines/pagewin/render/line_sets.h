#pragma once
// A plot's regression, reference and zero lines.

#include "engines/pagewin/render/plot_renderer.h"

namespace pagewin {

// The straight-line fit of each data set when the plot asks for one, in the colour of the
// set's symbols, and every shown reference or zero line across the frame (upright when the
// plot's lines mark values of X).
void DrawLineSets(PlotContext& context);

// The plot's line set of the kind, or `otherwise` when it has none.
Handle LineSetOf(const ObjectStore& store, Handle plot, LineSetKind kind, Handle otherwise);

// Least squares: slope and intercept of y on x over the finite pairs; false with fewer than
// two distinct x.
bool FitLine(std::span<const double> x, std::span<const double> y, double& slope, double& intercept);

} // namespace pagewin
