#include "engines/pagewin/render/axis_painter.h"

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/plot_style.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pagewin {
namespace {

constexpr double kMajorTick = 60; // thousandths of an inch
constexpr double kMinorTick = 30;

bool Horizontal(AxisSide side) {
    return side == AxisSide::Bottom || side == AxisSide::Top;
}

// The point at the fraction along the axis standing `offset` out from the frame's side.
QPointF Along(const QRectF& frame, AxisSide side, double fraction, double offset = 0.0) {
    const double x = frame.left() + fraction * frame.width();
    const double y = frame.bottom() - fraction * frame.height();
    switch (side) {
    case AxisSide::Bottom:
        return {x, frame.bottom() + offset};
    case AxisSide::Top:
        return {x, frame.top() - offset};
    case AxisSide::Left:
        return {frame.left() - offset, y};
    case AxisSide::Right:
        return {frame.right() + offset, y};
    }
    return {};
}

QPointF Outward(AxisSide side, double length) {
    switch (side) {
    case AxisSide::Bottom:
        return {0, length};
    case AxisSide::Top:
        return {0, -length};
    case AxisSide::Left:
        return {-length, 0};
    case AxisSide::Right:
        return {length, 0};
    }
    return {};
}

AxisSide Opposite(AxisSide side) {
    switch (side) {
    case AxisSide::Bottom:
        return AxisSide::Top;
    case AxisSide::Top:
        return AxisSide::Bottom;
    case AxisSide::Left:
        return AxisSide::Right;
    case AxisSide::Right:
        return AxisSide::Left;
    }
    return side;
}

bool IsHigh(AxisSide side) {
    return side == AxisSide::Top || side == AxisSide::Right;
}

// How far out from the frame's side the axis stands there: the high sides' offset counts
// outward, the low sides' (stored negative for outward) the other way.
double SideOffset(const ObjectStore& store, Handle axis, AxisSide side, const PageMapping& mapping) {
    return IsHigh(side) ? mapping.Length(store.SignedOf(axis, kAxisHighOffset))
                        : mapping.Length(-store.SignedOf(axis, kAxisLowOffset));
}

// The box of a text of the size beside the point on the axis, `gap` out from it.
QRectF BesideAxis(AxisSide side, QPointF anchor, double gap, double width, double height) {
    switch (side) {
    case AxisSide::Bottom:
        return {anchor.x() - width / 2, anchor.y() + gap, width, height};
    case AxisSide::Top:
        return {anchor.x() - width / 2, anchor.y() - gap - height, width, height};
    case AxisSide::Left:
        return {anchor.x() - gap - width, anchor.y() - height / 2, width, height};
    case AxisSide::Right:
        return {anchor.x() + gap, anchor.y() - height / 2, width, height};
    }
    return {};
}

} // namespace

std::vector<std::size_t> LabelsThatFit(const std::vector<double>& centres, const std::vector<double>& extents,
                                       double gap) {
    std::vector<std::size_t> chosen;
    for (std::size_t stride = 1; stride <= std::max<std::size_t>(centres.size(), 1); ++stride) {
        chosen.clear();
        bool fits = true;
        for (std::size_t i = 0; i < centres.size(); i += stride) {
            if (!chosen.empty()) {
                const std::size_t last = chosen.back();
                const double room = std::fabs(centres[i] - centres[last]) - (extents[i] + extents[last]) / 2;
                if (room < gap) {
                    fits = false;
                    break;
                }
            }
            chosen.push_back(i);
        }
        if (fits)
            return chosen;
    }
    return chosen;
}

// Fractions of a second ("uu") are shown as milliseconds.
std::string LabelFormat(std::string date, std::string time) {
    const auto trim = [](std::string& text) {
        const auto first = text.find_first_not_of(' ');
        text = first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    trim(date);
    trim(time);
    for (std::size_t at = time.find("uu"); at != std::string::npos; at = time.find("uu", at + 3))
        time.replace(at, 2, "zzz");
    if (date.empty() || time.empty())
        return date + time;
    return date + " " + time;
}

AxisPlacement PlacementOf(const ObjectStore& store, Handle axis, const PageMapping& mapping) {
    const bool high = (store.IntegerOf(axis, kAxisShowMore) & kAxisPlacingBits) != 0;
    const bool vertical = store.SignedOf(axis, kAxisDimension) == 2;
    const AxisSide side =
        high ? (vertical ? AxisSide::Right : AxisSide::Top) : (vertical ? AxisSide::Left : AxisSide::Bottom);
    return {side, SideOffset(store, axis, side, mapping)};
}

AxisScale ScaleOfAxis(const ObjectStore& store, Handle axis, const ValueRange& data) {
    const auto type = static_cast<AxisType>(store.SignedOf(axis, kAxisType));
    const bool automatic = (store.IntegerOf(axis, kAxisScale) & kAxisAutomatic) != 0;
    AxisScale scale = MakeScale(type, data, automatic, store.RealOf(axis, kAxisFrom),
                                store.RealOf(axis, kAxisTo), store.RealOf(axis, kAxisStep));
    scale.dateFormat = LabelFormat(store.TextOf(axis, kAxisDateFormat), store.TextOf(axis, kAxisTimeFormat));
    scale.notation = static_cast<Notation>(store.SignedOf(axis, kAxisNotation));
    scale.decimals = store.SignedOf(axis, kAxisDecimals);
    scale.secondFormat =
        LabelFormat(store.TextOf(axis, kAxisSecondDateFormat), store.TextOf(axis, kAxisSecondTimeFormat));
    return scale;
}

void PaintGrid(QPainter& painter, const ObjectStore& store, Handle axis, const AxisScale& scale,
               const QRectF& frame, AxisSide side, const PageMapping& mapping, HitMap* hits) {
    const std::uint32_t grid = store.IntegerOf(axis, kAxisShowGrid);
    const bool major = (store.IntegerOf(axis, kAxisShow) & kAxisShowsGrid) || (grid & kGridMajor);
    const bool minor = (grid & kGridMinor) && scale.type != AxisType::Text;
    const bool horizontal = Horizontal(side);
    const auto across = [&](const std::vector<double>& ticks, AxisHitPart part) {
        QPainterPath lines;
        for (const double tick : ticks) {
            const double f = scale.Fraction(tick);
            if (!(f >= 0 && f <= 1))
                continue;
            const QPointF at = Along(frame, horizontal ? AxisSide::Bottom : AxisSide::Left, f);
            lines.moveTo(at);
            lines.lineTo(horizontal ? QPointF(at.x(), frame.top()) : QPointF(frame.right(), at.y()));
        }
        painter.drawPath(lines);
        if (hits)
            hits->AddStroke(axis, AxisHit(AxisHitGroup::Grid, part), lines);
    };
    painter.setBrush(Qt::NoBrush);
    // The minor lines first and fainter, so the major ones stay on top.
    if (minor) {
        painter.setPen(QPen(QColor(232, 232, 232), std::max(1.0, mapping.Length(5))));
        across(scale.MinorTicks(), AxisHitPart::MinorTicks);
    }
    if (major) {
        painter.setPen(QPen(QColor(210, 210, 210), std::max(1.0, mapping.Length(5))));
        across(scale.MajorTicks(), AxisHitPart::MajorTicks);
    }
}

namespace {

// Where the parts of one side of an axis are recorded: the axis, the run of parts of that
// side, and the bounds of the texts drawn there.
struct SideParts {
    HitMap* hits;
    Handle axis;
    AxisHitGroup group;
    QRectF& texts;

    void Area(int part, const QRectF& box) const {
        texts |= box;
        if (hits)
            hits->AddArea(axis, part, box);
    }
    void Area(AxisHitPart part, const QRectF& box) const { Area(AxisHit(group, part), box); }
    void Stroke(AxisHitPart part, const QPainterPath& path) const {
        if (hits)
            hits->AddStroke(axis, AxisHit(group, part), path);
    }
};

// The labels of the major ticks along the axis standing `offset` out from the frame's side,
// `gap` beyond it, every k-th so that none overlaps the next, and a date axis's second row
// where its text changes. Answers how deep they reach out from the axis.
double PaintLabels(QPainter& painter, const AxisScale& scale, const QFontMetricsF& metrics,
                   const QRectF& frame, AxisSide side, double offset, double gap, const SideParts& parts) {
    const bool horizontal = Horizontal(side);
    std::vector<double> centres;
    std::vector<double> extents;
    std::vector<QString> labels;
    std::vector<QString> seconds; // a date axis's second row, where its text changes
    std::vector<QPointF> anchors;
    QString previous;
    for (const double tick : scale.MajorTicks()) {
        const double f = scale.Fraction(tick);
        if (!(f >= -1e-9 && f <= 1 + 1e-9))
            continue;
        QString label = scale.Label(tick);
        const QString second = scale.SecondLabel(tick);
        const bool changed = !second.isEmpty() && second != previous;
        previous = second;
        // Upright axes name the change on the label's own line.
        if (!horizontal && changed)
            label += QLatin1Char(' ') + second;
        const QPointF anchor = Along(frame, side, f, offset);
        labels.push_back(label);
        seconds.push_back(horizontal && changed ? second : QString());
        anchors.push_back(anchor);
        centres.push_back(horizontal ? anchor.x() : -anchor.y());
        extents.push_back(horizontal ? metrics.horizontalAdvance(label) : metrics.height());
    }
    double depth = 0;
    const double height = metrics.height();
    for (const std::size_t i : LabelsThatFit(centres, extents, metrics.averageCharWidth())) {
        const double width = metrics.horizontalAdvance(labels[i]);
        const QRectF box = BesideAxis(side, anchors[i], gap, width, height);
        painter.drawText(box, Qt::AlignCenter, labels[i]);
        parts.Area(AxisHitPart::MajorLabels, box);
        depth = std::max(depth, horizontal ? height : width);
    }
    // The second row beyond the labels, from each tick where it changes; a change between
    // shown labels is named at the tick where it happens all the same.
    bool secondRow = false;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (seconds[i].isEmpty())
            continue;
        secondRow = true;
        const double width = metrics.horizontalAdvance(seconds[i]);
        const QRectF box = BesideAxis(side, anchors[i], gap + height, width, height);
        painter.drawText(box, Qt::AlignCenter, seconds[i]);
        parts.Area(AxisHitPart::MinorLabels, box);
    }
    return depth + (secondRow ? height : 0);
}

// The ticks along the axis standing `offset` out from the frame's side, pointing outward.
QPainterPath TickMarks(const AxisScale& scale, const std::vector<double>& values, const QRectF& frame,
                       AxisSide side, double offset, double length) {
    QPainterPath path;
    for (const double tick : values) {
        const double f = scale.Fraction(tick);
        if (f >= -1e-9 && f <= 1 + 1e-9) {
            const QPointF at = Along(frame, side, f, offset);
            path.moveTo(at);
            path.lineTo(at + Outward(side, length));
        }
    }
    return path;
}

} // namespace

SideExtents PaintAxis(QPainter& painter, const ObjectStore& store, Handle axis, const AxisScale& scale,
                      const QRectF& frame, const AxisPlacement& placement, const PageMapping& mapping,
                      HitMap* hits) {
    SideExtents texts;
    const AxisSide side = placement.side;
    const AxisSide across = Opposite(side);
    const bool horizontal = Horizontal(side);
    const SideParts near{hits, axis, IsHigh(side) ? AxisHitGroup::High : AxisHitGroup::Low,
                         texts[static_cast<std::size_t>(side)]};
    const SideParts far{hits, axis, AxisHitGroup::Opposite, texts[static_cast<std::size_t>(across)]};
    const std::uint32_t show = store.IntegerOf(axis, IsHigh(side) ? kAxisShowMore : kAxisShow);
    const std::uint32_t opposite = store.IntegerOf(axis, kAxisShowTicks);
    const double farOffset = SideOffset(store, axis, across, mapping);
    const bool labelled =
        ((store.IntegerOf(axis, kAxisShow) | store.IntegerOf(axis, kAxisShowMore)) & kAxisShowsLabels) != 0;
    const Handle text = store.ChildOf(axis, Kind::Text);
    const auto at = [&](double f) { return Along(frame, side, f, placement.offset); };
    const QPen linePen = PenOf(store, AxisPartLine(store, axis, AxisPart::Line), mapping);
    painter.setPen(linePen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath line;
    if (placement.offset != 0 || (opposite & kOppositeLine)) {
        // Standing off the frame the axis needs a line of its own to carry its ticks; one
        // repeated on the opposite side draws that side itself.
        if (show & (kAxisShowsLine | (placement.offset != 0 ? kAxisShowsTicks : 0))) {
            line.moveTo(at(0));
            line.lineTo(at(1));
        }
    } else if (show & kAxisShowsLine) {
        // The frame's two sides of this axis's direction.
        line.moveTo(frame.bottomLeft());
        line.lineTo(horizontal ? frame.bottomRight() : frame.topLeft());
        line.moveTo(horizontal ? frame.topLeft() : frame.bottomRight());
        line.lineTo(frame.topRight());
    }
    painter.drawPath(line);
    QPainterPath farLine;
    if (opposite & kOppositeLine) {
        farLine.moveTo(Along(frame, across, 0, farOffset));
        farLine.lineTo(Along(frame, across, 1, farOffset));
    }
    painter.drawPath(farLine);
    const std::vector<double> majors = scale.MajorTicks();
    const std::vector<double> minorValues =
        scale.type != AxisType::Text ? scale.MinorTicks() : std::vector<double>();
    const double tickLength = mapping.Length(kMajorTick);
    const double minorLength = mapping.Length(kMinorTick);
    const bool ticked = (show & kAxisShowsTicks) != 0;
    const QPainterPath ticks =
        ticked ? TickMarks(scale, majors, frame, side, placement.offset, tickLength) : QPainterPath();
    const QPainterPath minors =
        ticked ? TickMarks(scale, minorValues, frame, side, placement.offset, minorLength) : QPainterPath();
    // The ticks repeated on the frame's opposite side, pointing out of the frame there.
    const QPainterPath farMajors = (opposite & kTicksOppositeMajor)
                                       ? TickMarks(scale, majors, frame, across, farOffset, tickLength)
                                       : QPainterPath();
    const QPainterPath farMinors = (opposite & kTicksOppositeMinor)
                                       ? TickMarks(scale, minorValues, frame, across, farOffset, minorLength)
                                       : QPainterPath();
    painter.setPen(PenOf(store, AxisPartLine(store, axis, AxisPart::Major), mapping));
    painter.drawPath(ticks);
    painter.drawPath(farMajors);
    painter.setPen(PenOf(store, AxisPartLine(store, axis, AxisPart::Minor), mapping));
    painter.drawPath(minors);
    painter.drawPath(farMinors);
    // On the line itself the line is hit, and the major ticks where they stand out from it
    // further than the minor ones; on the opposite side the same with what is repeated there.
    far.Stroke(AxisHitPart::MinorTicks, farMinors);
    far.Stroke(AxisHitPart::MajorTicks, farMajors);
    far.Stroke(AxisHitPart::Line, farLine);
    near.Stroke(AxisHitPart::MinorTicks, minors);
    near.Stroke(AxisHitPart::MajorTicks, ticks);
    near.Stroke(AxisHitPart::Line, line);
    const QFont font = FontOf(store, text, mapping, painter.device());
    painter.setFont(font);
    painter.setPen(TextColourOf(store, text));
    const QFontMetricsF metrics(font, painter.device());
    const double gap = mapping.Length(store.SignedOf(axis, kAxisLabelGap)) + tickLength;
    const double labelDepth =
        labelled ? PaintLabels(painter, scale, metrics, frame, side, placement.offset, gap, near) : 0;
    if (opposite & kOppositeLabels)
        PaintLabels(painter, scale, metrics, frame, across, farOffset, gap, far);
    const QString title = QString::fromStdString(store.TextOf(axis, kAxisTitle));
    if (!(show & kAxisShowsTitle) || title.isEmpty())
        return texts;
    const double offset = placement.offset + gap + labelDepth + metrics.height() * 0.4;
    const double depth = metrics.height() * 1.2;
    // A framed title has a box in its colour around its extent.
    const bool framed = store.IntegerOf(text, kTextFrame) != 0;
    painter.setBrush(Qt::NoBrush);
    // The title's own extent along the axis: a click beside it hits nothing.
    const double length =
        std::min(metrics.horizontalAdvance(title), horizontal ? frame.width() : frame.height());
    QRectF extent;
    switch (side) {
    case AxisSide::Bottom:
    case AxisSide::Top: {
        const bool bottom = side == AxisSide::Bottom;
        const QRectF box(frame.left(), bottom ? frame.bottom() + offset : frame.top() - offset - depth,
                         frame.width(), depth);
        painter.drawText(box, Qt::AlignHCenter | (bottom ? Qt::AlignTop : Qt::AlignBottom), title);
        extent = QRectF(box.center().x() - length / 2, box.top(), length, depth);
        break;
    }
    case AxisSide::Left:
    case AxisSide::Right: {
        // Read upwards on either side, its foot towards the frame.
        const bool left = side == AxisSide::Left;
        const double outAt = left ? frame.left() - offset : frame.right() + offset;
        painter.save();
        painter.translate(outAt, frame.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-frame.height() / 2, left ? -depth : 0, frame.height(), depth),
                         Qt::AlignHCenter | (left ? Qt::AlignBottom : Qt::AlignTop), title);
        painter.restore();
        extent = QRectF(left ? outAt - depth : outAt, frame.center().y() - length / 2, depth, length);
        break;
    }
    }
    if (framed)
        painter.drawRect(extent);
    near.Area(kHitAxisTitle, extent);
    return texts;
}

} // namespace pagewin
