// Figures, rectangle fills and single pixels.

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

bool FillWithBrush(Dc& dc, const QRect& area, const Brush& brush) {
    Canvas canvas(dc);
    if (!canvas.ok())
        return false;
    const QBrush paint = QtBrush(dc, brush);
    if (paint.style() != Qt::NoBrush && !area.isEmpty())
        canvas.painter().fillRect(area, paint);
    return true;
}

// A shape in the box of the logical corners, drawn by `draw` (the context, its canvas and the
// device box) when the box is at least `smallest` pixels each way. FALSE for an unknown
// context or one that cannot draw.
template <class Draw>
BOOL DrawShape(HDC hdc, int left, int top, int right, int bottom, int smallest, Draw draw) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    const QRect r = DeviceRect(dc->state, left, top, right, bottom);
    Canvas canvas(*dc);
    if (!canvas.ok())
        return FALSE;
    if (r.width() >= smallest && r.height() >= smallest)
        draw(*dc, canvas, r);
    return TRUE;
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return DrawShape(hdc, left, top, right, bottom, 1, [](Dc& dc, Canvas& canvas, const QRect& r) {
        const int width = PenWidth(dc);
        // The interior: inside a one-pixel outline; without a pen the right and bottom edges
        // are still left out.
        QRect inside = width == 0 ? QRect(r.x(), r.y(), r.width() - 1, r.height() - 1)
                                  : (width == 1 ? r.adjusted(1, 1, -1, -1) : r);
        if (!inside.isEmpty())
            Fill(dc, canvas, [&](QPainter& p) { p.drawRect(inside); });
        if (width > 0) {
            const QRectF box = Outline(dc, r, width);
            Stroke(dc, canvas, [&](QPainter& p) { p.drawRect(box); });
        }
    });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return DrawShape(hdc, left, top, right, bottom, 2, [](Dc& dc, Canvas& canvas, const QRect& r) {
        const int width = PenWidth(dc);
        const QRectF box = Outline(dc, r, width);
        Fill(dc, canvas, [&](QPainter& p) { p.drawEllipse(box); });
        if (width > 0)
            Stroke(dc, canvas, [&](QPainter& p) { p.drawEllipse(box); });
    });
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
