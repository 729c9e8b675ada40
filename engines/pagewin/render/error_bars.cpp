/*
 * Reads a plot's error bar attributes into one style in device units, which then serves both to
 * widen the axis ranges and to draw the bars, so the room made matches what is drawn. Errors count
 * by magnitude in both uses, and the style's direction shortens the side left out to nothing. The
 * bars of a data set are gathered in one path, which is stroked once and recorded as it stands for
 * hits.
 */
#include "engines/pagewin/render/error_bars.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/plot_style.h"

#include <algorithm>
#include <cmath>

namespace pagewin {

namespace {

// The widest caps drawn: an inch.
constexpr double kWidestCaps = 1000;

} // namespace

ErrorBarStyle ErrorBarStyleOf(const ObjectStore& store, Handle plot, const PageMapping& mapping) {
    ErrorBarStyle style;
    const std::uint32_t bars = store.IntegerOf(plot, kPlotErrorBars);
    const bool shown = (bars & kErrorBarsShown) != 0;
    style.ofX = shown && (bars & kErrorBarsOfX);
    style.ofY = shown && (bars & kErrorBarsOfY);
    style.direction = static_cast<ErrorDirection>(store.SignedOf(plot, kPlotErrorDirection));
    // Halved because the caps are drawn this far to either side of a bar's end; a stored 1500 is
    // first cut to 1000, which leaves the length of 500 each side.
    style.cap = mapping.Length(std::min<double>(store.IntegerOf(plot, kPlotErrorStyle), kWidestCaps)) / 2;
    style.colour = store.IntegerOf(plot, kPlotErrorColour);
    const int width = store.SignedOf(plot, kPlotErrorWidth);
    // A positive width never falls below one device unit, however small the page is shown; zero or
    // less becomes 0, which ErrorBarPen takes as leaving the pen's width alone.
    style.width = width > 0 ? std::max(1.0, mapping.Length(width)) : 0;
    return style;
}

QPen ErrorBarPen(const ErrorBarStyle& style, QPen pen, const QColor& points) {
    // The bars stay solid even where the plot's line is dashed.
    pen.setStyle(Qt::SolidLine);
    pen.setColor(style.colour == kColourAutomatic ? points : ColourOf(style.colour));
    if (style.width > 0)
        pen.setWidthF(style.width);
    return pen;
}

void AddErrorExtent(const DataSetValues& set, const ErrorBarStyle& style, ValueRange& x, ValueRange& y) {
    const auto widen = [&style](const ColumnValues& values, const ColumnValues& errors, ValueRange& range) {
        for (std::size_t i = 0; i < values.size() && i < errors.size(); ++i) {
            if (!std::isfinite(values[i]) || !std::isfinite(errors[i]))
                continue;
            // With direction Plus, a value of 10 and an error of -2 add 12 and 10: the side not
            // drawn adds the value itself.
            range.Add(values[i] + style.High(std::fabs(errors[i])));
            range.Add(values[i] - style.Low(std::fabs(errors[i])));
        }
    };
    if (style.ofX)
        widen(set.x, set.xErrors, x);
    if (style.ofY)
        widen(set.y, set.yErrors, y);
}

void AddErrorBar(QPainterPath& path, const PlotFrame& frame, double place, double value, double extent,
                 bool alongX, const ErrorBarStyle& style) {
    if (!std::isfinite(extent) || !std::isfinite(value))
        return;
    const double high = value + style.High(std::fabs(extent));
    const double low = value - style.Low(std::fabs(extent));
    const QPointF a = alongX ? frame.ToDevice(low, place) : frame.ToDevice(place, low);
    const QPointF b = alongX ? frame.ToDevice(high, place) : frame.ToDevice(place, high);
    // The place has not been tested before this; one coordinate that is not finite spoils the sum,
    // so a single test covers all four.
    if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
        return;
    path.moveTo(a);
    path.lineTo(b);
    if (style.cap <= 0)
        return;
    for (const double end : {low, high}) {
        // A side left out ends at the value: with Plus, 10 and an error of 2, only the end at 12
        // gets a cap.
        if (end == value)
            continue;
        const QPointF at = end == low ? a : b;
        if (alongX) {
            path.moveTo(at.x(), at.y() - style.cap);
            path.lineTo(at.x(), at.y() + style.cap);
        } else {
            path.moveTo(at.x() - style.cap, at.y());
            path.lineTo(at.x() + style.cap, at.y());
        }
    }
}

void DrawErrorBars(PlotContext& c, const DataSetValues& set, const QPen& pen, const ErrorBarStyle& style) {
    QPainterPath path;
    for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i) {
        if (style.ofY && i < set.yErrors.size())
            AddErrorBar(path, c.frame, set.x[i], set.y[i], set.yErrors[i], false, style);
        // X and Y trade roles here: the bar lies across at the height of Y and extends from X.
        if (style.ofX && i < set.xErrors.size())
            AddErrorBar(path, c.frame, set.y[i], set.x[i], set.xErrors[i], true, style);
    }
    if (path.isEmpty())
        return;
    c.painter.strokePath(path, pen);
    if (c.hits)
        c.hits->AddStroke(set.set, kHitDataErrorBars, path);
}

} // namespace pagewin
