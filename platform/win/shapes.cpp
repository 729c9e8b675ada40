// Lines, figures, rectangle fills and single pixels.

#include "platform/win/gdi_private.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

using namespace win::gdi;

namespace {

bool Styled(const Pen& pen) {
    return pen.log.lopnStyle >= PS_DASH && pen.log.lopnStyle <= PS_DASHDOTDOT;
}

// Strokes with the context's pen: the gaps of a dashed pen take the background colour
// first when the background mode is opaque.
void Stroke(Dc& dc, Canvas& canvas, const std::function<void(QPainter&)>& figure) {
    const Pen& pen = *dc.state.pen;
    const QPen qp = QtPen(dc, pen);
    if (qp.style() == Qt::NoPen)
        return;
    auto withPaint = [&](const QPen& used) {
        QPainter& p = canvas.painter();
        p.setPen(used);
        p.setBrush(Qt::NoBrush);
        figure(p);
    };
    if (Styled(pen) && dc.state.bkMode == OPAQUE && qp.widthF() <= 1.0) {
        QPen gaps = qp;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(Qcolour(dc, dc.state.bkColor));
        withPaint(gaps);
    }
    withPaint(qp);
}

// Fills with the context's brush.
void Fill(Dc& dc, Canvas& canvas, const std::function<void(QPainter&)>& figure) {
    const QBrush brush = QtBrush(dc, *dc.state.brush);
    if (brush.style() == Qt::NoBrush)
        return;
    QPainter& p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    figure(p);
}

int PenWidth(const Dc& dc) {
    const Pen& pen = *dc.state.pen;
    if (pen.log.lopnStyle == PS_NULL)
        return 0;
    return std::max(1, LengthToDevice(dc.state, pen.log.lopnWidth.x, false));
}

// The outline of a figure for a pen of the given width: one-pixel pens run along the
// figure's inside edge (right and bottom edges are excluded); wider pens are centred on it,
// or kept inside it for PS_INSIDEFRAME.
QRectF Outline(const Dc& dc, const QRect& r, int width) {
    if (width <= 1)
        return QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1);
    if (dc.state.pen->log.lopnStyle == PS_INSIDEFRAME) {
        const double half = width / 2.0;
        return QRectF(r).adjusted(half, half, -half, -half);
    }
    return QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1);
}

// The dash and gap lengths of a styled one-pixel pen, in pixels along the line.
std::vector<int> DashesOf(UINT style) {
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Adds a pixel to a list of runs, joining it to the last run when it continues its row.
void AddPixel(std::vector<QRect>& runs, QPoint p) {
    if (!runs.empty() && runs.back().top() == p.y() && runs.back().right() + 1 == p.x())
        runs.back().setRight(p.x());
    else
        runs.emplace_back(p, QSize(1, 1));
}

// A one-pixel line through the vertices: each segment runs from its start up to, but not
// including, its end, stepping one pixel along the longer axis at a time; a styled pen
// counts its dashes pixel by pixel, and its gaps take the background colour when the
// background mode is opaque.
void ThinLine(Dc& dc, Canvas& canvas, const std::vector<QPoint>& vertices) {
    const Pen& pen = *dc.state.pen;
    const std::vector<int> dashes = DashesOf(pen.log.lopnStyle);
    int period = 0;
    for (const int d : dashes)
        period += d;
    std::vector<QRect> on;
    std::vector<QRect> off;
    long long index = 0;
    for (std::size_t v = 0; v + 1 < vertices.size(); ++v) {
        const QPoint a = vertices[v];
        const QPoint b = vertices[v + 1];
        const int dx = std::abs(b.x() - a.x());
        const int dy = std::abs(b.y() - a.y());
        const int sx = b.x() >= a.x() ? 1 : -1;
        const int sy = b.y() >= a.y() ? 1 : -1;
        const int steps = std::max(dx, dy);
        int x = a.x();
        int y = a.y();
        int error = (dx >= dy ? dx : dy) / 2;
        for (int i = 0; i < steps; ++i, ++index) {
            bool dash = true;
            if (period > 0) {
                int position = static_cast<int>(index % period);
                std::size_t k = 0;
                while (position >= dashes[k]) {
                    position -= dashes[k];
                    ++k;
                }
                dash = k % 2 == 0;
            }
            AddPixel(dash ? on : off, QPoint(x, y));
            if (dx >= dy) {
                x += sx;
                error -= dy;
                if (error < 0) {
                    y += sy;
                    error += dx;
                }
            } else {
                y += sy;
                error -= dx;
                if (error < 0) {
                    x += sx;
                    error += dy;
                }
            }
        }
    }
    auto paintRuns = [&](const std::vector<QRect>& runs, COLORREF colour) {
        if (runs.empty())
            return;
        const QBrush paint(Qcolour(dc, colour));
        for (const QRect& run : runs)
            canvas.painter().fillRect(run, paint);
    };
    paintRuns(on, pen.log.lopnColor);
    if (dc.state.bkMode == OPAQUE)
        paintRuns(off, dc.state.bkColor);
}

bool FillWithBrush(Dc& dc, const QRect& area, const Brush& brush) {
    Canvas canvas(dc);
    if (!canvas.ok())
        return false;
    const QBrush paint = QtBrush(dc, brush);
    if (paint.style() != Qt::NoBrush && !area.isEmpty())
        canvas.painter().fillRect(area, paint);
    return true;
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    const POINT from = ToDevice(dc->state, dc->state.position);
    const POINT to = ToDevice(dc->state, POINT{x, y});
    dc->state.position = POINT{x, y};
    Canvas canvas(*dc);
    if (!canvas.ok())
        return FALSE;
    if (dc->state.pen->log.lopnStyle == PS_NULL)
        return TRUE;
    if (PenWidth(*dc) <= 1)
        ThinLine(*dc, canvas, {QPoint(from.x, from.y), QPoint(to.x, to.y)});
    else
        Stroke(*dc, canvas, [&](QPainter& p) { p.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y)); });
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    const QRect r = DeviceRect(dc->state, left, top, right, bottom);
    Canvas canvas(*dc);
    if (!canvas.ok())
        return FALSE;
    if (r.width() < 1 || r.height() < 1)
        return TRUE;
    const int width = PenWidth(*dc);
    // The interior: inside a one-pixel outline; without a pen the right and bottom edges
    // are still left out.
    QRect inside = width == 0 ? QRect(r.x(), r.y(), r.width() - 1, r.height() - 1)
                              : (width == 1 ? r.adjusted(1, 1, -1, -1) : r);
    if (!inside.isEmpty())
        Fill(*dc, canvas, [&](QPainter& p) { p.drawRect(inside); });
    if (width > 0) {
        const QRectF box = Outline(*dc, r, width);
        Stroke(*dc, canvas, [&](QPainter& p) { p.drawRect(box); });
    }
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    const QRect r = DeviceRect(dc->state, left, top, right, bottom);
    Canvas canvas(*dc);
    if (!canvas.ok())
        return FALSE;
    if (r.width() < 2 || r.height() < 2)
        return TRUE;
    const int width = PenWidth(*dc);
    const QRectF box = Outline(*dc, r, width);
    Fill(*dc, canvas, [&](QPainter& p) { p.drawEllipse(box); });
    if (width > 0)
        Stroke(*dc, canvas, [&](QPainter& p) { p.drawEllipse(box); });
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc = FindDc(hdc);
    auto b = FindAs<Brush>(brush, Kind::Brush);
    if (!dc || !rect || !b)
        return 0;
    return FillWithBrush(*dc, DeviceRect(dc->state, rect->left, rect->top, rect->right, rect->bottom), *b)
               ? 1
               : 0;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc = FindDc(hdc);
    auto b = FindAs<Brush>(brush, Kind::Brush);
    if (!dc || !rect || !b)
        return 0;
    const QRect r = DeviceRect(dc->state, rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return 1;
    // One logical unit thick.
    const int tx = std::max(1, LengthToDevice(dc->state, 1, false));
    const int ty = std::max(1, LengthToDevice(dc->state, 1, true));
    Canvas canvas(*dc);
    if (!canvas.ok())
        return 0;
    const QBrush paint = QtBrush(*dc, *b);
    if (paint.style() == Qt::NoBrush)
        return 1;
    QRegion frame(r);
    frame -= r.adjusted(tx, ty, -tx, -ty);
    for (const QRect& part : frame)
        canvas.painter().fillRect(part, paint);
    return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = ToDevice(dc->state, POINT{x, y});
    const QPoint point(p.x, p.y);
    if (!dc->visibleRegion().contains(point))
        return CLR_INVALID;
    Source source;
    if (!ReadSource(*dc, QRect(point, QSize(1, 1)), source))
        return CLR_INVALID;
    return ColorrefOf(OverWhite(source.image.pixel(0, 0)));
}
