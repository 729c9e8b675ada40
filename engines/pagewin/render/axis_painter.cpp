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

constexpr DWORD kPlacingBits = kAxisShowsLine | kAxisShowsTicks | kAxisShowsTitle;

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
    const bool high = (store.IntegerOf(axis, kAxisShowMore) & kPlacingBits) != 0;
    const bool vertical = store.SignedOf(axis, kAxisDimension) == 2;
    AxisPlacement placement;
    if (high) {
        placement.side = vertical ? AxisSide::Right : AxisSide::Top;
        placement.offset = mapping.Length(store.SignedOf(axis, kAxisHighOffset));
    } else {
        placement.side = vertical ? AxisSide::Left : AxisSide::Bottom;
        placement.offset = mapping.Length(-store.SignedOf(axis, kAxisLowOffset));
    }
    return placement;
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

void PaintAxis(QPainter& painter, const ObjectStore& store, Handle axis, const AxisScale& scale,
               const QRectF& frame, const AxisPlacement& placement, const PageMapping& mapping,
               HitMap* hits) {
    const AxisSide side = placement.side;
    const bool horizontal = Horizontal(side);
    const bool high = side == AxisSide::Top || side == AxisSide::Right;
    const AxisHitGroup group = high ? AxisHitGroup::High : AxisHitGroup::Low;
    const auto area = [&](AxisHitPart part, const QRectF& box) {
        if (hits)
            hits->AddArea(axis, AxisHit(group, part), box);
    };
    const std::uint32_t show = store.IntegerOf(axis, high ? kAxisShowMore : kAxisShow);
    const bool labelled =
        ((store.IntegerOf(axis, kAxisShow) | store.IntegerOf(axis, kAxisShowMore)) & kAxisShowsLabels) != 0;
    const Handle text = store.ChildOf(axis, Kind::Text);
    const auto at = [&](double f) { return Along(frame, side, f, placement.offset); };
    painter.setPen(PenOf(store, AxisPartLine(store, axis, AxisPart::Line), mapping));
    painter.setBrush(Qt::NoBrush);
    QPainterPath line;
    if (placement.offset != 0) {
        // Standing off the frame, the axis needs a line of its own to carry its ticks.
        if (show & (kAxisShowsLine | kAxisShowsTicks)) {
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
    const std::vector<double> majors = scale.MajorTicks();
    const double tickLength = mapping.Length(kMajorTick);
    QPainterPath ticks;
    QPainterPath minors;
    if (show & kAxisShowsTicks) {
        painter.setPen(PenOf(store, AxisPartLine(store, axis, AxisPart::Major), mapping));
        for (const double tick : majors) {
            const double f = scale.Fraction(tick);
            if (f >= -1e-9 && f <= 1 + 1e-9) {
                ticks.moveTo(at(f));
                ticks.lineTo(at(f) + Outward(side, tickLength));
            }
        }
        painter.drawPath(ticks);
        painter.setPen(PenOf(store, AxisPartLine(store, axis, AxisPart::Minor), mapping));
        if (scale.type != AxisType::Text)
            for (const double tick : scale.MinorTicks()) {
                const double f = scale.Fraction(tick);
                if (f >= 0 && f <= 1) {
                    minors.moveTo(at(f));
                    minors.lineTo(at(f) + Outward(side, mapping.Length(kMinorTick)));
                }
            }
        painter.drawPath(minors);
    }
    // The ticks repeated on the frame's opposite side, pointing out of the frame there.
    const std::uint32_t opposite = store.IntegerOf(axis, kAxisShowTicks);
    QPainterPath mirroredMajors;
    QPainterPath mirroredMinors;
    const auto mirror = [&](QPainterPath& path, const std::vector<double>& values, double length) {
        const AxisSide across = Opposite(side);
        for (const double tick : values) {
            const double f = scale.Fraction(tick);
            if (f >= -1e-9 && f <= 1 + 1e-9) {
                path.moveTo(Along(frame, across, f));
                path.lineTo(Along(frame, across, f) + Outward(across, length));
            }
        }
    };
    if (opposite & kTicksOppositeMajor)
        mirror(mirroredMajors, majors, tickLength);
    if ((opposite & kTicksOppositeMinor) && scale.type != AxisType::Text)
        mirror(mirroredMinors, scale.MinorTicks(), mapping.Length(kMinorTick));
    painter.setPen(PenOf(store, AxisPartLine(store, axis, AxisPart::Major), mapping));
    painter.drawPath(mirroredMajors);
    painter.setPen(PenOf(store, AxisPartLine(store, axis, AxisPart::Minor), mapping));
    painter.drawPath(mirroredMinors);
    // On the line itself the line is hit, and the major ticks where they stand out from it
    // further than the minor ones; on the far side the same with the repeated ticks.
    if (hits) {
        hits->AddStroke(axis, AxisHit(AxisHitGroup::Opposite, AxisHitPart::MinorTicks), mirroredMinors);
        hits->AddStroke(axis, AxisHit(AxisHitGroup::Opposite, AxisHitPart::MajorTicks), mirroredMajors);
        hits->AddStroke(axis, AxisHit(group, AxisHitPart::MinorTicks), minors);
        hits->AddStroke(axis, AxisHit(group, AxisHitPart::MajorTicks), ticks);
        hits->AddStroke(axis, AxisHit(group, AxisHitPart::Line), line);
    }
    const QFont font = FontOf(store, text, mapping, painter.device());
    painter.setFont(font);
    painter.setPen(TextColourOf(store, text));
    const QFontMetricsF metrics(font, painter.device());
    const double gap = mapping.Length(store.SignedOf(axis, kAxisLabelGap)) + tickLength;
    double labelDepth = 0;
    if (labelled) {
        std::vector<double> centres;
        std::vector<double> extents;
        std::vector<QString> labels;
        std::vector<QString> seconds; // a date axis's second row, where its text changes
        std::vector<QPointF> anchors;
        QString previous;
        for (const double tick : majors) {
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
            const QPointF anchor = at(f);
            labels.push_back(label);
            seconds.push_back(horizontal && changed ? second : QString());
            anchors.push_back(anchor);
            centres.push_back(horizontal ? anchor.x() : -anchor.y());
            extents.push_back(horizontal ? metrics.horizontalAdvance(label) : metrics.height());
        }
        const bool secondRow =
            std::any_of(seconds.begin(), seconds.end(), [](const QString& text) { return !text.isEmpty(); });
        for (const std::size_t i : LabelsThatFit(centres, extents, metrics.averageCharWidth())) {
            const double width = metrics.horizontalAdvance(labels[i]);
            const double height = metrics.height();
            const QPointF& anchor = anchors[i];
            QRectF box;
            switch (side) {
            case AxisSide::Bottom:
                box = QRectF(anchor.x() - width / 2, anchor.y() + gap, width, height);
                break;
            case AxisSide::Top:
                box = QRectF(anchor.x() - width / 2, anchor.y() - gap - height, width, height);
                break;
            case AxisSide::Left:
                box = QRectF(anchor.x() - gap - width, anchor.y() - height / 2, width, height);
                break;
            case AxisSide::Right:
                box = QRectF(anchor.x() + gap, anchor.y() - height / 2, width, height);
                break;
            }
            painter.drawText(box, Qt::AlignCenter, labels[i]);
            area(AxisHitPart::MajorLabels, box);
            labelDepth = std::max(labelDepth, horizontal ? height : width);
        }
        // The second row under (or over) the labels, from each tick where it changes; a change
        // between shown labels is named at the tick where it happens all the same.
        for (std::size_t i = 0; secondRow && i < seconds.size(); ++i) {
            if (seconds[i].isEmpty())
                continue;
            const double width = metrics.horizontalAdvance(seconds[i]);
            const double height = metrics.height();
            const QPointF& anchor = anchors[i];
            const double y =
                side == AxisSide::Bottom ? anchor.y() + gap + height : anchor.y() - gap - 2 * height;
            const QRectF box(anchor.x() - width / 2, y, width, height);
            painter.drawText(box, Qt::AlignCenter, seconds[i]);
            area(AxisHitPart::MinorLabels, box);
        }
        if (secondRow)
            labelDepth += metrics.height();
    }
    const QString title = QString::fromStdString(store.TextOf(axis, kAxisTitle));
    if (!(show & kAxisShowsTitle) || title.isEmpty())
        return;
    const double offset = placement.offset + gap + labelDepth + metrics.height() * 0.4;
    const double depth = metrics.height() * 1.2;
    // A framed title has a box in its colour around its extent.
    const bool framed = store.IntegerOf(text, kTextFrame) != 0;
    painter.setBrush(Qt::NoBrush);
    // The title's own extent along the axis: a click beside it hits nothing.
    const double length =
        std::min(metrics.horizontalAdvance(title), horizontal ? frame.width() : frame.height());
    switch (side) {
    case AxisSide::Bottom:
    case AxisSide::Top: {
        const bool bottom = side == AxisSide::Bottom;
        const QRectF box(frame.left(), bottom ? frame.bottom() + offset : frame.top() - offset - depth,
                         frame.width(), depth);
        painter.drawText(box, Qt::AlignHCenter | (bottom ? Qt::AlignTop : Qt::AlignBottom), title);
        const QRectF extent(box.center().x() - length / 2, box.top(), length, depth);
        if (framed)
            painter.drawRect(extent);
        area(AxisHitPart::Line, extent);
        return;
    }
    case AxisSide::Left:
    case AxisSide::Right: {
        // Read upwards on either side, its foot towards the frame.
        const bool left = side == AxisSide::Left;
        const double across = left ? frame.left() - offset : frame.right() + offset;
        painter.save();
        painter.translate(across, frame.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-frame.height() / 2, left ? -depth : 0, frame.height(), depth),
                         Qt::AlignHCenter | (left ? Qt::AlignBottom : Qt::AlignTop), title);
        painter.restore();
        const QRectF extent(left ? across - depth : across, frame.center().y() - length / 2, depth, length);
        if (framed)
            painter.drawRect(extent);
        area(AxisHitPart::Line, extent);
        return;
    }
    }
}

} // namespace pagewin
