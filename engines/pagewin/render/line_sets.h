#pragma once
// A plot's regression, reference and zero lines.

#include "engines/pagewin/render/plot_renderer.h"

namespace pagewin {

// The regression line of each data set when the plot asks for one (a polynomial of the order
// its regression line set gives), in the colour of the set's symbols, the 95 % confidence and
// prediction bands the set asks for, and every shown reference or zero line across the frame
// (upright when the plot's lines mark values of X); each marked in the context's coverage
// when it has one.
void DrawLineSets(PlotContext& context);

// Widens the Y range by the regression lines and bands the plot draws across the X scale, as
// they are drawn; on a log Y axis only by what it can show.
void AddRegressionExtent(const ObjectStore& store, const PlotValues& values, const AxisScale& x, bool logY,
                         ValueRange& y);

// The plot's line set of the kind, or `otherwise` when it has none.
Handle LineSetOf(const ObjectStore& store, Handle plot, LineSetKind kind, Handle otherwise);

} // namespace pagewin
