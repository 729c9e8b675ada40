#pragma once
// Error bars: how a plot draws them (shown, which extents, to which side, caps, colour and
// width) and the bars themselves.

#include "engines/pagewin/render/plot_renderer.h"

#include <QColor>
#include <QPen>

namespace pagewin {

struct ErrorBarStyle {
    bool ofX = true; // the extents of X are drawn (across)
    bool ofY = true; // the extents of Y are drawn (upright)
    ErrorDirection direction = ErrorDirection::Both;
    double cap = 0;      // half the caps' width, device units
    COLORREF colour = 0; // kColourAutomatic: the colour of the points
    double width = 0;    // device units; 0 keeps the width of the pen given

    // The part of the bar drawn below the value and above it, for an extent.
    double Low(double extent) const { return direction == ErrorDirection::Plus ? 0 : extent; }
    double High(double extent) const { return direction == ErrorDirection::Minus ? 0 : extent; }
};

// The plot's error bar style on the device: nothing of X or Y when it hides its error bars.
ErrorBarStyle ErrorBarStyleOf(const ObjectStore& store, Handle plot, const PageMapping& mapping);

// The pen of the error bars, from the pen of the plot's line and the colour of its points.
QPen ErrorBarPen(const ErrorBarStyle& style, QPen pen, const QColor& points);

// The error bars of a data set's points: its Y errors upright, its X errors across.
void DrawErrorBars(PlotContext& context, const DataSetValues& set, const QPen& pen,
                   const ErrorBarStyle& style);
// Widens the ranges by the extents of the error bars drawn.
void AddErrorExtent(const DataSetValues& set, const ErrorBarStyle& style, ValueRange& x, ValueRange& y);
// One error bar with its caps at `place` across, from value - low to value + high along X
// (alongX) or along Y; a side of length 0 has no cap.
void AddErrorBar(QPainterPath& path, const PlotFrame& frame, double place, double value, double extent,
                 bool alongX, const ErrorBarStyle& style);

} // namespace pagewin
