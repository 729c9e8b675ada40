#include "engines/pagewin/render/axis_painter.h"

#include "engines/pagewin/render/plot_style.h"

#include <QFontMetricsF>

#include <cmath>

namespace pagewin {
namespace {

constexpr double kMajorTick = 60; // thousandths of an inch
constexpr double kMinorTick = 30;

QPointF Along(const QRectF& frame, AxisSide side, double fraction) {
    return side == AxisSide::Bottom ? QPointF(frame.left() + fraction * frame.width(), frame.bottom())
                                    : QPointF(frame.left(), frame.bottom() - fraction * frame.height());
}

QPointF Outward(AxisSide side, double length) {
    return side == AxisSide::Bottom ? QPointF(0, length) : QPointF(-length, 0);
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

AxisScale ScaleOfAxis(const ObjectStore& store, Handle axis, const ValueRange& data) {
    const auto type = static_cast<AxisType>(store.SignedOf(axis, kAxisType));
    const bool automatic = (store.IntegerOf(axis, kAxisScale) & kAxisAutomatic) != 0;
    AxisScale scale = MakeScale(type, data, automatic, store.RealOf(axis, kAxisFrom),
                                store.RealOf(axis, kAxisTo), store.RealOf(axis, kAxisStep));
    scale.dateFormat = LabelFormat(store.TextOf(axis, kAxisDateFormat), store.TextOf(axis, kAxisTimeFormat));
    return scale;
}

void PaintGrid(QPainter& painter, const ObjectStore& store, Handle axis, const AxisScale& scale,
               const QRectF& frame, AxisSide side, const PageMapping& mapping) {
    if (!(store.IntegerOf(axis, kAxisShow) & kAxisShowsGrid))
        return;
    painter.setPen(QPen(QColor(210, 210, 210), std::max(1.0, mapping.Length(5))));
    for (const double tick : scale.MajorTicks()) {
        const double f = scale.Fraction(tick);
        if (!(f >= 0 && f <= 1))
            continue;
        const QPointF at = Along(frame, side, f);
        painter.drawLine(at, side == AxisSide::Bottom ? QPointF(at.x(), frame.top())
                                                      : QPointF(frame.right(), at.y()));
    }
}

void PaintAxis(QPainter& painter, const ObjectStore& store, Handle axis, const AxisScale& scale,
               const QRectF& frame, AxisSide side, const PageMapping& mapping) {
    const std::uint32_t show = store.IntegerOf(axis, kAxisShow);
    const Handle line = store.ChildOf(axis, Kind::Line);
    const Handle text = store.ChildOf(axis, Kind::Text);
    QPen pen = PenOf(store, line, mapping);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (show & kAxisShowsLine) {
        // The frame's two sides of this axis.
        if (side == AxisSide::Bottom) {
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topLeft(), frame.topRight());
        } else {
            painter.drawLine(frame.bottomLeft(), frame.topLeft());
            painter.drawLine(frame.bottomRight(), frame.topRight());
        }
    }
    const std::vector<double> majors = scale.MajorTicks();
    const double tickLength = mapping.Length(kMajorTick);
    if (show & kAxisShowsTicks) {
        for (const double tick : majors) {
            const double f = scale.Fraction(tick);
            if (f >= -1e-9 && f <= 1 + 1e-9)
                painter.drawLine(Along(frame, side, f), Along(frame, side, f) + Outward(side, tickLength));
        }
        if (scale.type != AxisType::Text)
            for (const double tick : scale.MinorTicks()) {
                const double f = scale.Fraction(tick);
                if (f >= 0 && f <= 1)
                    painter.drawLine(Along(frame, side, f),
                                     Along(frame, side, f) + Outward(side, mapping.Length(kMinorTick)));
            }
    }
    const QFont font = FontOf(store, text, mapping, painter.device());
    painter.setFont(font);
    painter.setPen(TextColourOf(store, text));
    const QFontMetricsF metrics(font, painter.device());
    const double gap = mapping.Length(store.SignedOf(axis, kAxisLabelGap)) + tickLength;
    double labelDepth = 0;
    if (show & kAxisShowsLabels) {
        std::vector<double> centres;
        std::vector<double> extents;
        std::vector<QString> labels;
        std::vector<QPointF> anchors;
        for (const double tick : majors) {
            const double f = scale.Fraction(tick);
            if (!(f >= -1e-9 && f <= 1 + 1e-9))
                continue;
            const QString label = scale.Label(tick);
            const QPointF at = Along(frame, side, f);
            labels.push_back(label);
            anchors.push_back(at);
            centres.push_back(side == AxisSide::Bottom ? at.x() : -at.y());
            extents.push_back(side == AxisSide::Bottom ? metrics.horizontalAdvance(label) : metrics.height());
        }
        for (const std::size_t i : LabelsThatFit(centres, extents, metrics.averageCharWidth())) {
            const double width = metrics.horizontalAdvance(labels[i]);
            QRectF box;
            if (side == AxisSide::Bottom)
                box = QRectF(anchors[i].x() - width / 2, anchors[i].y() + gap, width, metrics.height());
            else
                box = QRectF(anchors[i].x() - gap - width, anchors[i].y() - metrics.height() / 2, width,
                             metrics.height());
            painter.drawText(box, Qt::AlignCenter, labels[i]);
            labelDepth = std::max(labelDepth, side == AxisSide::Bottom ? metrics.height() : width);
        }
    }
    const QString title = QString::fromStdString(store.TextOf(axis, kAxisTitle));
    if (!(show & kAxisShowsTitle) || title.isEmpty())
        return;
    QFont titleFont = font;
    painter.setFont(titleFont);
    const double offset = gap + labelDepth + metrics.height() * 0.4;
    if (side == AxisSide::Bottom) {
        painter.drawText(QRectF(frame.left(), frame.bottom() + offset, frame.width(), metrics.height() * 1.2),
                         Qt::AlignHCenter | Qt::AlignTop, title);
        return;
    }
    painter.save();
    painter.translate(frame.left() - offset, frame.center().y());
    painter.rotate(-90);
    painter.drawText(
        QRectF(-frame.height() / 2, -metrics.height() * 1.2, frame.height(), metrics.height() * 1.2),
        Qt::AlignHCenter | Qt::AlignBottom, title);
    painter.restore();
}

} // namespace pagewin
