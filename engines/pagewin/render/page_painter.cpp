/*
 * Paints a page's tree of objects through one QPainter, on whatever device it has. The public
 * functions gather painter, store, sheet columns and mapping into an ObjectContext, and PaintEach
 * then picks a painting function by each object's kind; groups lead back into PaintChildren, so
 * nesting can go to any depth. PaintPage also lays the paper and its margins and can collect hit
 * parts, while PaintListed and PaintObjects draw objects alone. Positions stay in page coordinates
 * until the mapping turns them into device pixels.
 */
#include "engines/pagewin/render/page_painter.h"

#include "engines/pagewin/model/sheet_links.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/plot_style.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace pagewin {
namespace {

// Holds references only, so it must not outlive the call that builds it. The graphs of one pass
// share its columns; hits stays null when the pass is only for drawing.
struct ObjectContext {
    QPainter& painter;
    const ObjectStore& store;
    SheetColumns& columns;
    const PageMapping& mapping;
    HitMap* hits = nullptr;
};

// The rectangle the text's lines take, held to the anchor's point of the box.
QRectF AnchoredBlock(const QPainter& painter, const QRectF& box, TextAnchor anchor, Qt::Alignment align,
                     const QString& string) {
    // Measures with the painter's current font, so PaintText sets the font first. Only the size is
    // used, which is why the vertical alignment is left out.
    const QSizeF size = QFontMetricsF(painter.font(), painter.device())
                            .boundingRect(box, (align & Qt::AlignHorizontal_Mask) | Qt::TextDontClip, string)
                            .size();
    // Each anchor's place across (0 left, 1 middle, 2 right) and down (0 top, 1 middle, 2 bottom).
    static constexpr std::pair<int, int> kPlaces[] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1},
                                                      {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    // The halves turn 0, 1, 2 into none, half or all of the spare room: entry 3 is (2, 0), so text
    // 60 wide in a box of 200 starts 140 across, at the top. Text larger than the box has negative
    // room and overhangs it.
    const auto [across, down] = kPlaces[static_cast<std::size_t>(anchor)];
    const double x = box.left() + (box.width() - size.width()) * across / 2.0;
    const double y = box.top() + (box.height() - size.height()) * down / 2.0;
    return QRectF(QPointF(x, y), size);
}

void PaintText(ObjectContext& c, Handle text) {
    const QString string = QString::fromStdString(c.store.TextOf(text, kTextString));
    // This leaves before the frame too, so an empty text shows nothing even when it asks for one.
    if (string.isEmpty())
        return;
    const QRectF box = c.mapping.ToDevice(c.store.RectangleOf(text, kRectangle));
    QPainter& painter = c.painter;
    painter.save();
    painter.setFont(FontOf(c.store, text, c.mapping, painter.device()));
    painter.setPen(TextColourOf(c.store, text));
    const int alignment = c.store.SignedOf(text, kTextAlignment);
    const Qt::Alignment align = (alignment == kAlignCentre  ? Qt::AlignHCenter
                                 : alignment == kAlignRight ? Qt::AlignRight
                                                            : Qt::AlignLeft) |
                                Qt::AlignVCenter;
    // The origin moves to the box's centre so that the text turns about it. Rotation is in tenths
    // of a degree, counterclockwise, while QPainter turns clockwise, hence the sign: 900 becomes
    // -90 and the text reads upwards.
    painter.translate(box.center());
    painter.rotate(-c.store.SignedOf(text, kTextRotation) / 10.0);
    const QRectF local(-box.width() / 2, -box.height() / 2, box.width(), box.height());
    const auto anchor = static_cast<TextAnchor>(c.store.SignedOf(text, kTextPosition));
    // Aligned text is centred vertically in the whole box. For the other anchors the block already
    // has its place, so the text starts at its top, and the alignment only sets the lines against
    // each other.
    if (anchor == TextAnchor::Aligned)
        painter.drawText(local, align | Qt::TextDontClip, string);
    else
        painter.drawText(AnchoredBlock(painter, local, anchor, align, string),
                         (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip, string);
    if (c.store.IntegerOf(text, kTextFrame)) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(local);
    }
    painter.restore();
}

// Adds a closed triangle, size long and 0.8 of size wide. For a tip at (100, 0), a line from (0,
// 0) and size 20, the back corners are (80, 8) and (80, -8). A line without length has no
// direction and gets no head.
void AddArrowHead(QPainterPath& path, QPointF tip, QPointF from, double size) {
    const QPointF direction = tip - from;
    const double length = std::hypot(direction.x(), direction.y());
    if (length <= 0)
        return;
    const QPointF unit = direction / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = tip - unit * size;
    path.moveTo(tip);
    path.lineTo(base + normal * size * 0.4);
    path.lineTo(base - normal * size * 0.4);
    path.closeSubpath();
}

void PaintLine(ObjectContext& c, Handle line) {
    // The corners are mapped one by one because the mapping of a whole rectangle normalizes it,
    // which would lose the line's direction.
    const Rectangle r = c.store.RectangleOf(line, kRectangle);
    // A line runs from its rectangle's top-left corner to its bottom-right corner.
    const QPointF from = c.mapping.ToDevice(r.left, r.top);
    const QPointF to = c.mapping.ToDevice(r.right, r.bottom);
    const QPen pen = PenOf(c.store, line, c.mapping);
    c.painter.setPen(pen);
    c.painter.drawLine(from, to);
    QPainterPath heads;
    // Heads grow with the pen but never fall below 80 thousandths of an inch: at 96 dots per inch
    // a pen of 1 pixel gets 7.68 pixels, one of 3 gets 12.
    const double size = std::max(pen.widthF() * 4, c.mapping.Length(80));
    if (c.store.SignedOf(line, kLineEnd) == static_cast<int>(LineEnd::Arrow))
        AddArrowHead(heads, to, from, size);
    if (c.store.SignedOf(line, kLineStart) == static_cast<int>(LineEnd::Arrow))
        AddArrowHead(heads, from, to, size);
    c.painter.fillPath(heads, pen.color());
}

void PaintShape(ObjectContext& c, Handle fill) {
    const QRectF box = c.mapping.ToDevice(c.store.RectangleOf(fill, kRectangle));
    // An edge is 10 thousandths of an inch wide but at least a pixel: 3 pixels at 300 dots per
    // inch, 1 at 96.
    const COLORREF edge = c.store.IntegerOf(fill, kFillEdgeColour);
    c.painter.setPen(edge == kColourNone ? QPen(Qt::NoPen)
                                         : QPen(ColourOf(edge), std::max(1.0, c.mapping.Length(10))));
    c.painter.setBrush(BrushOf(c.store, fill));
    if (c.store.SignedOf(fill, kFillShape) == static_cast<int>(FillShape::Ellipse))
        c.painter.drawEllipse(box);
    else if (c.store.SignedOf(fill, kFillShape) == static_cast<int>(FillShape::Box))
        c.painter.drawRect(box);
    c.painter.setBrush(Qt::NoBrush);
}

// Declared ahead because painting a group calls it, and it reaches PaintGroup again through
// PaintEach.
void PaintChildren(ObjectContext& c, Handle parent);

// A hidden group hides all it holds, nested groups included, since nothing below it is visited.
void PaintGroup(ObjectContext& c, Handle group) {
    if (!(c.store.IntegerOf(group, kGroupFlags) & kGroupHidden))
        PaintChildren(c, group);
}

void PaintGraphObject(ObjectContext& c, Handle graph) {
    GraphContext context{c.painter, c.store, graph, c.columns, c.mapping, c.hits};
    PaintGraph(context);
}

// Objects are painted in list order, so later ones lie on top, and kinds without an entry in the
// table are passed over. Saving and restoring around each object keeps its pen, clip or transform
// from reaching the next.
void PaintEach(ObjectContext& c, const std::vector<Handle>& objects) {
    static constexpr std::pair<Kind, void (*)(ObjectContext&, Handle)> kPainters[] = {
        {Kind::Graph, &PaintGraphObject}, {Kind::Text, &PaintText},   {Kind::Line, &PaintLine},
        {Kind::Fill, &PaintShape},        {Kind::Group, &PaintGroup},
    };
    for (const Handle child : objects)
        for (const auto& [kind, painter] : kPainters)
            if (c.store.KindOf(child) == kind) {
                c.painter.save();
                painter(c, child);
                c.painter.restore();
            }
}

void PaintChildren(ObjectContext& c, Handle parent) {
    if (const PageObject* object = c.store.Find(parent))
        PaintEach(c, object->children);
}

} // namespace

// Paints what is below the parent, not the parent itself, and sets no render hints, so the
// caller's painter decides on smoothing.
void PaintObjects(QPainter& painter, const ObjectStore& store, Handle parent, const PageMapping& mapping) {
    SheetColumns columns(LinkedSheetOf(store, store.AncestorOf(parent, Kind::Page)));
    ObjectContext context{painter, store, columns, mapping};
    PaintChildren(context, parent);
}

void PaintListed(QPainter& painter, const ObjectStore& store, Handle page, const std::vector<Handle>& objects,
                 const PageMapping& mapping) {
    SheetColumns columns(LinkedSheetOf(store, page));
    PaintListed(painter, store, page, objects, mapping, columns);
}

// Lays no background, so on a transparent image only the objects leave marks; ListedArea measures
// by this.
void PaintListed(QPainter& painter, const ObjectStore& store, Handle page, const std::vector<Handle>& objects,
                 const PageMapping& mapping, SheetColumns& columns) {
    ObjectContext context{painter, store, columns, mapping};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintEach(context, objects);
    painter.restore();
}

void PaintPage(QPainter& painter, const ObjectStore& store, Handle page, const PageMapping& mapping) {
    SheetColumns columns(LinkedSheetOf(store, page));
    PaintPage(painter, store, page, mapping, columns);
}

void PaintPage(QPainter& painter, const ObjectStore& store, Handle page, const PageMapping& mapping,
               SheetColumns& columns, HitMap* hits) {
    if (store.KindOf(page) != Kind::Page)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double width = store.SignedOf(page, kPageWidth);
    const double height = store.SignedOf(page, kPageHeight);
    // Page coordinates have their origin at the centre with y up, so the top is +height / 2: a
    // page of 8500 by 11000 runs from (-4250, 5500) to (4250, -5500).
    const QRectF paper = mapping.ToDevice(
        Rectangle{static_cast<std::int32_t>(-width / 2), static_cast<std::int32_t>(height / 2),
                  static_cast<std::int32_t>(width / 2), static_cast<std::int32_t>(-height / 2)});
    const COLORREF background = store.IntegerOf(page, kColour);
    painter.fillRect(paper, background == kColourNone ? QColor(Qt::white) : ColourOf(background));
    // Drawn after the paper and before the objects, so that these lie over the margin lines. The
    // right and bottom margins are negated because adjusted() adds its values to the edges.
    if (store.IntegerOf(page, kPageDisplay) & kDisplayMargins) {
        painter.setPen(QPen(QColor(160, 160, 160), 1.0, Qt::DotLine));
        painter.drawRect(paper.adjusted(mapping.Length(store.SignedOf(page, kPageMarginLeft)),
                                        mapping.Length(store.SignedOf(page, kPageMarginTop)),
                                        -mapping.Length(store.SignedOf(page, kPageMarginRight)),
                                        -mapping.Length(store.SignedOf(page, kPageMarginBottom))));
    }
    ObjectContext context{painter, store, columns, mapping, hits};
    PaintChildren(context, page);
    painter.restore();
}

} // namespace pagewin
