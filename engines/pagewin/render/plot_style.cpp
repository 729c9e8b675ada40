/*
 * Turns the stored settings of line, fill, symbol and text objects into Qt pens, brushes, paths
 * and fonts. PenOf and BrushOf read an object's fields from the store, settle the colour for the
 * data set's index through RepeatedColour, and treat a missing colour or type as nothing to draw.
 * Lengths pass through the page mapping, so sizes come out in device pixels. The functions keep no
 * state; the index alone decides how far a repeating colour, line type or symbol has stepped.
 */
#include "engines/pagewin/render/plot_style.h"

#include <QPaintDevice>

#include <array>
#include <cmath>

namespace pagewin {
namespace {

// The sequence automatic and repeating colours step through: clear on white paper and apart
// from one another.
constexpr std::array<QRgb, 10> kSequence = {0x000000, 0xD62728, 0x1F77B4, 0x2CA02C, 0xFF7F0E,
                                            0x9467BD, 0x8C564B, 0xE377C2, 0x17BECF, 0x7F7F7F};

// A COLORREF keeps red in its lowest byte, while the QRgb values of kSequence keep it in the
// third, so neither can stand in for the other: 0x0000FF is red here.
QColor FromColourRef(COLORREF colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Qt::PenStyle StyleOf(LineType type) {
    switch (type) {
    case LineType::None:
        return Qt::NoPen;
    case LineType::Dash:
    case LineType::LongDash:
        return Qt::DashLine;
    case LineType::Dot:
        return Qt::DotLine;
    case LineType::DashDot:
        return Qt::DashDotLine;
    case LineType::DashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

QColor ColourOf(COLORREF colour, int index) {
    if (colour == kColourNone)
        return Qt::transparent;
    if (colour == kColourAutomatic)
        return QColor::fromRgb(kSequence[static_cast<std::size_t>(index) % kSequence.size()]);
    return FromColourRef(colour);
}

// Index 0 keeps the object's own colour, so only later sets step.
QColor RepeatedColour(COLORREF colour, std::uint32_t repeat, int index) {
    if (index == 0 || (repeat != kRepeatColours && repeat != kRepeatColoursGrey))
        return ColourOf(colour, index);
    if (repeat == kRepeatColoursGrey) {
        // Indexes 1 to 4 give 60, 120, 180 and 40; the remainder keeps every grey below 200, apart
        // from white paper.
        const int grey = (index * 60) % 200;
        return QColor(grey, grey, grey);
    }
    // The sequence from the first set's colour on (black when it is not one of the sequence).
    std::size_t start = 0;
    // With the third sequence colour as the first set's, start is 2, and index 9 wraps to (2 + 9)
    // % 10 = 1.
    for (std::size_t i = 0; i < kSequence.size(); ++i)
        if (QColor::fromRgb(kSequence[i]) == ColourOf(colour))
            start = i;
    return QColor::fromRgb(kSequence[(start + static_cast<std::size_t>(index)) % kSequence.size()]);
}

QPen PenOf(const ObjectStore& store, Handle line, const PageMapping& mapping, int index) {
    auto type = static_cast<LineType>(store.SignedOf(line, kLineType));
    // Types are stepped within 1 to 6: type 5 at index 3 gives 1 + (4 + 3) % 6 = 2. None is kept
    // out, or later sets would gain a line.
    if (store.IntegerOf(line, kLineTypeRepeat) == kRepeatLineTypes && type != LineType::None)
        type = static_cast<LineType>(1 + (static_cast<int>(type) - 1 + index) % 6);
    // The stored colour is tested before repeating, because RepeatedColour would give a later set
    // an opaque sequence colour in place of none.
    if (type == LineType::None || store.IntegerOf(line, kLineColour) == kColourNone)
        return Qt::NoPen;
    return StyledPen(
        type,
        RepeatedColour(store.IntegerOf(line, kLineColour), store.IntegerOf(line, kLineColourRepeat), index),
        store.SignedOf(line, kLineWidth), mapping);
}

QPen StyledPen(LineType type, const QColor& colour, int width, const PageMapping& mapping) {
    if (type == LineType::None || colour.alpha() == 0)
        return Qt::NoPen;
    QPen pen(colour);
    // Width 0 is the thinnest line the device draws; others are true to the page.
    pen.setWidthF(std::max(mapping.Length(width), 1.0));
    pen.setStyle(StyleOf(type));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush BrushOf(const ObjectStore& store, Handle fill, int index) {
    const auto pattern = static_cast<FillPattern>(store.SignedOf(fill, kFillPattern));
    const COLORREF colour = store.IntegerOf(fill, kFillColour);
    // Hollow gives no brush even when a colour is stored. Of the remaining patterns only Hatched
    // is not painted solid.
    if (pattern == FillPattern::None || pattern == FillPattern::Hollow || colour == kColourNone)
        return Qt::NoBrush;
    const QColor shade = RepeatedColour(colour, store.IntegerOf(fill, kFillColourRepeat), index);
    return QBrush(shade, pattern == FillPattern::Hatched ? Qt::BDiagPattern : Qt::SolidPattern);
}

std::uint32_t ShownParts(const ObjectStore& store, Handle plot) {
    std::uint32_t parts = store.IntegerOf(plot, kPlotDisplay);
    // Without a line variant the display flags pass unchanged, so a lines flag already set there
    // still counts.
    if (store.SignedOf(plot, kPlotLineVariant) == static_cast<int>(LineVariant::None))
        return parts;
    parts |= kPlotShowsLines;
    // Line plots on XY and polar axes mark their lines plain by one symbol type for every
    // data set; points in three dimensions and ternary points keep their symbols with a line.
    const auto kind = static_cast<PlotKind>(store.SignedOf(plot, kPlotKind));
    const bool linePlot =
        kind == PlotKind::XY || kind == PlotKind::PolarDegrees || kind == PlotKind::PolarRadians;
    if (linePlot && store.IntegerOf(store.ChildOf(plot, Kind::Symbol), kSymbolTypeRepeat) == kRepeatNone)
        parts &= ~kPlotShowsSymbols;
    return parts;
}

// The plot's scale is a percentage: a symbol 8 pixels across at 150 is drawn 12 across.
double SymbolSizeOf(const ObjectStore& store, Handle plot, const PageMapping& mapping) {
    return mapping.Length(store.SignedOf(store.ChildOf(plot, Kind::Symbol), kSymbolSize)) *
           store.SignedOf(plot, kPlotSymbolScale) / 100.0;
}

SymbolType RepeatedSymbol(SymbolType type, std::uint32_t repeat, int index) {
    if (repeat != kRepeatSymbols || type == SymbolType::None)
        return type;
    // Steps within 1 to 14, so None is never reached: type 13 at index 3 gives 1 + (12 + 3) % 14 =
    // 2.
    return static_cast<SymbolType>(1 + (static_cast<int>(type) - 1 + index) % 14);
}

QPainterPath SymbolPath(SymbolType type, double size, bool& filled) {
    const double r = size / 2.0;
    QPainterPath path;
    // Relies on the order of the enumeration: Dot and the types after it count as filled. An
    // outline and its filled twin share one path below and differ only in this flag.
    filled = static_cast<int>(type) >= static_cast<int>(SymbolType::Dot);
    auto polygon = [&path](std::initializer_list<QPointF> points) {
        path.addPolygon(QPolygonF(points));
        // addPolygon leaves the outline open; without closing it a stroked symbol would lack its
        // last side.
        path.closeSubpath();
    };
    switch (type) {
    case SymbolType::None:
        break;
    case SymbolType::Circle:
    case SymbolType::FilledCircle:
        path.addEllipse(QPointF(0, 0), r, r);
        break;
    case SymbolType::Square:
    case SymbolType::FilledSquare:
        path.addRect(QRectF(-r, -r, size, size));
        break;
    case SymbolType::TriangleUp:
    case SymbolType::FilledTriangleUp:
        // Device y grows downwards, so -r is the top. With r = 5 the tip lies at -5 and the base
        // at 4.
        polygon({{0, -r}, {r, r * 0.8}, {-r, r * 0.8}});
        break;
    case SymbolType::TriangleDown:
    case SymbolType::FilledTriangleDown:
        polygon({{0, r}, {r, -r * 0.8}, {-r, -r * 0.8}});
        break;
    case SymbolType::Diamond:
    case SymbolType::FilledDiamond:
        polygon({{0, -r}, {r, 0}, {0, r}, {-r, 0}});
        break;
    case SymbolType::Plus:
        path.moveTo(-r, 0);
        path.lineTo(r, 0);
        path.moveTo(0, -r);
        path.lineTo(0, r);
        break;
    case SymbolType::Cross:
        path.moveTo(-r, -r);
        path.lineTo(r, r);
        path.moveTo(-r, r);
        path.lineTo(r, -r);
        break;
    case SymbolType::Star:
        // Three strokes through the centre, at 0, 60 and 120 degrees, make six arms.
        for (int i = 0; i < 3; ++i) {
            const double angle = i * M_PI / 3.0;
            path.moveTo(-r * std::cos(angle), -r * std::sin(angle));
            path.lineTo(r * std::cos(angle), r * std::sin(angle));
        }
        break;
    case SymbolType::Dot:
        path.addEllipse(QPointF(0, 0), r / 3.0, r / 3.0);
        break;
    }
    return path;
}

QFont FontOf(const ObjectStore& store, Handle text, const PageMapping& mapping, const QPaintDevice* device) {
    QFont font(QString::fromStdString(store.TextOf(text, kTextFace)));
    // A size in thousandths of an inch is that many pixels at the mapping's scale; a font's
    // point size is drawn at the device's logical resolution.
    const double pixels = std::max(mapping.Length(store.SignedOf(text, kTextSize)), 1.0);
    const double deviceDpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // At 96 dots per inch 20 pixels become 15 points. The floor of one pixel above keeps the size
    // positive, as Qt requires.
    font.setPointSizeF(pixels * 72.0 / deviceDpi);
    // Qt 6 takes weights from 1 to 1000, so a stored 0 becomes 1.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(store.SignedOf(text, kTextWeight), 1, 1000)));
    font.setItalic(store.IntegerOf(text, kTextItalic) != 0);
    font.setUnderline(store.IntegerOf(text, kTextUnderline) != 0);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QColor TextColourOf(const ObjectStore& store, Handle text) {
    return ColourOf(store.IntegerOf(text, kTextColour));
}

} // namespace pagewin
