/*
 * Draws a whole page, or a chosen few of its objects, into images, SVG, PDF or a printer's page.
 * The whole-page functions check the page, size the target from its inches and pass a matching
 * PageMapping to PaintPage. Those for listed objects first get from ListedArea what the objects
 * cover, found by a trial painting on a transparent image, then paint them again with that area's
 * corner at the origin. Failure comes back as a null image, empty bytes or false.
 */
#include "engines/pagewin/render/page_output.h"

#include "engines/pagewin/render/page_painter.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace pagewin {
namespace {

QSizeF InchesOf(const ObjectStore& store, Handle page) {
    return {store.SignedOf(page, kPageWidth) / 1000.0, store.SignedOf(page, kPageHeight) / 1000.0};
}

// A zero or negative side fails as well as another kind of object, since the drawing below needs a
// size to work with.
bool IsPage(const ObjectStore& store, Handle page) {
    const QSizeF inches = InchesOf(store, page);
    return store.KindOf(page) == Kind::Page && inches.width() > 0 && inches.height() > 0;
}

// An image of the size at the resolution, filled; null when a side passes what is drawn.
QImage BlankImage(QSize pixels, double dotsPerInch, const QColor& fill) {
    // The limit holds for each side alone: 11 inches pass at 1800 dots per inch (19800 pixels) but
    // not at 1900 (20900).
    if (pixels.width() > 20000 || pixels.height() > 20000)
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The image must carry its resolution because text is laid out for the painter's device; 100
    // dots per inch become 3937 dots per metre.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    image.fill(fill);
    return image;
}

// The resolution at which the drawn extent of objects is measured.
constexpr double kAreaDotsPerInch = 100.0;
constexpr double kAreaMargin = 50.0; // thousandths of an inch around what is drawn

// The area's rectangle in device units at the resolution, the page's top-left corner at 0.
QRectF AreaOnDevice(const QRectF& area, double dotsPerInch) {
    return {area.topLeft() * (dotsPerInch / 1000.0), area.size() * (dotsPerInch / 1000.0)};
}

// The objects drawn at the resolution with the area's top-left corner at the painter's origin.
void PaintArea(QPainter& painter, const ObjectStore& store, Handle page, const std::vector<Handle>& objects,
               const QRectF& area, double dotsPerInch) {
    const QSizeF inches = InchesOf(store, page);
    // The mapping puts the page's corner at 0, so an area starting 2000 thousandths across is
    // moved back 200 pixels at 100 dots per inch. ListedArea passes an empty area, whose corner is
    // 0, to keep page positions.
    painter.translate(-AreaOnDevice(area, dotsPerInch).topLeft());
    PaintListed(painter, store, page, objects,
                MappingForPage(inches.width() * 1000, inches.height() * 1000, dotsPerInch));
}

} // namespace

// Going through the page's children on the outside gives the page's order, and the break keeps a
// child with several selected parts from being added twice.
std::vector<Handle> SelectedPageObjects(const ObjectStore& store, Handle page,
                                        const std::vector<Handle>& selection) {
    std::vector<Handle> objects;
    const PageObject* node = store.Find(page);
    if (!node)
        return objects;
    for (const Handle child : node->children)
        for (const Handle selected : selection) {
            // Climbs until the parent is the page, so an axis ends at the graph that holds it. A
            // handle not below this page ends at 0 or at one the store does not hold, and matches
            // no child.
            Handle up = selected;
            while (up && store.Find(up) && store.Find(up)->parent != page)
                up = store.Find(up)->parent;
            if (up == child) {
                objects.push_back(child);
                break;
            }
        }
    return objects;
}

// The stored rectangles miss labels outside them, and the trial painting is no finer than its
// pixels of 10 thousandths, so the two are joined. With a side over 200 inches the trial image is
// null and the rectangles alone decide.
QRectF ListedArea(const ObjectStore& store, Handle page, const std::vector<Handle>& objects) {
    if (!IsPage(store, page) || objects.empty())
        return {};
    const QSizeF inches = InchesOf(store, page);
    const QRectF paper(0, 0, inches.width() * 1000, inches.height() * 1000);
    // The objects' own rectangles, and every pixel their drawing covers.
    const PageMapping unit = MappingForPage(paper.width(), paper.height(), 1000.0);
    QRectF area;
    for (const Handle object : objects)
        area |= unit.ToDevice(store.RectangleOf(object, kRectangle)).normalized();
    const QSize pixels(static_cast<int>(std::ceil(inches.width() * kAreaDotsPerInch)),
                       static_cast<int>(std::ceil(inches.height() * kAreaDotsPerInch)));
    if (QImage image = BlankImage(pixels, kAreaDotsPerInch, Qt::transparent); !image.isNull()) {
        {
            QPainter painter(&image);
            PaintArea(painter, store, page, objects, QRectF(), kAreaDotsPerInch);
        }
        // The bounds start inverted so that the first marked pixel sets all four; right stays -1
        // when nothing was drawn, and the rectangles then stand unchanged.
        int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                if (qAlpha(line[x])) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
        // Where the drawing passes the rectangles by more than a pixel's antialiasing (labels,
        // titles), a margin beyond it for what is drawn a little larger at another resolution
        // (text is laid out for each device) or left faint by antialiasing; where it passes
        // them by less (the half of a frame's line outside the rectangle), that pixel, so the
        // line stays whole at a finer resolution.
        const double pixel = 1000.0 / kAreaDotsPerInch;
        if (right >= 0) {
            const QRectF drawn(QPointF(left * pixel, top * pixel),
                               QPointF((right + 1) * pixel, (bottom + 1) * pixel));
            // A rectangle without width or height, such as a level line's, gives way to the drawn
            // extent, and the steps below then add no margin.
            if (area.isEmpty())
                area = drawn;
            // Each side is judged alone. With the area's left at 1000, drawing from 950 lies
            // beyond 990 and gives 950 - 50 = 900, while drawing from 990 just gives 990.
            area.setLeft(drawn.left() < area.left() - pixel ? drawn.left() - kAreaMargin
                                                            : std::min(area.left(), drawn.left()));
            area.setTop(drawn.top() < area.top() - pixel ? drawn.top() - kAreaMargin
                                                         : std::min(area.top(), drawn.top()));
            area.setRight(drawn.right() > area.right() + pixel ? drawn.right() + kAreaMargin
                                                               : std::max(area.right(), drawn.right()));
            area.setBottom(drawn.bottom() > area.bottom() + pixel ? drawn.bottom() + kAreaMargin
                                                                  : std::max(area.bottom(), drawn.bottom()));
        }
    }
    // Margins and objects may pass the paper's edge; objects wholly off the page leave an empty
    // area, which callers take as nothing to show.
    return area & paper;
}

QImage ListedImage(const ObjectStore& store, Handle page, const std::vector<Handle>& objects,
                   double dotsPerInch) {
    const QRectF area = ListedArea(store, page, objects);
    if (area.isEmpty() || !(dotsPerInch > 0))
        return {};
    QImage image = BlankImage(AreaOnDevice(area, dotsPerInch).toAlignedRect().size(), dotsPerInch, Qt::white);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    PaintArea(painter, store, page, objects, area, dotsPerInch);
    return image;
}

QByteArray ListedSvg(const ObjectStore& store, Handle page, const std::vector<Handle>& objects) {
    const QRectF area = ListedArea(store, page, objects);
    if (area.isEmpty())
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(static_cast<int>(kVectorDotsPerInch));
    const QSize pixels = AreaOnDevice(area, kVectorDotsPerInch).toAlignedRect().size();
    // The view box equals the size, so drawing units are pixels of the 300 grid, while the
    // resolution gives the picture its real size: 600 units make 2 inches.
    svg.setSize(pixels);
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    QPainter painter;
    if (!painter.begin(&svg))
        return {};
    // PaintListed draws no paper, so the white ground is laid here.
    painter.fillRect(QRect(QPoint(0, 0), pixels), Qt::white);
    PaintArea(painter, store, page, objects, area, kVectorDotsPerInch);
    // The generator writes its output to the buffer when painting ends, so the data are read only
    // after this.
    if (!painter.end())
        return {};
    return buffer.data();
}

QImage PageImage(const ObjectStore& store, Handle page, double dotsPerInch) {
    if (!IsPage(store, page) || !(dotsPerInch > 0))
        return {};
    const QSizeF inches = InchesOf(store, page);
    // Rounded up so that a last part of a pixel is kept: 8.27 inches at 96 are 793.92 and become
    // 794.
    QImage image = BlankImage(QSize(static_cast<int>(std::ceil(inches.width() * dotsPerInch)),
                                    static_cast<int>(std::ceil(inches.height() * dotsPerInch))),
                              dotsPerInch, Qt::white);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    PaintPage(painter, store, page,
              MappingForPage(inches.width() * 1000, inches.height() * 1000, dotsPerInch));
    return image;
}

bool WritePagePng(const ObjectStore& store, Handle page, const QString& path, double dotsPerInch) {
    const QImage image = PageImage(store, page, dotsPerInch);
    return !image.isNull() && image.save(path, "PNG");
}

bool WritePageSvg(const ObjectStore& store, Handle page, const QString& path) {
    if (!IsPage(store, page))
        return false;
    const QSizeF inches = InchesOf(store, page);
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setResolution(static_cast<int>(kVectorDotsPerInch));
    const QSize pixels(static_cast<int>(std::ceil(inches.width() * kVectorDotsPerInch)),
                       static_cast<int>(std::ceil(inches.height() * kVectorDotsPerInch)));
    svg.setSize(pixels);
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    PaintPage(painter, store, page,
              MappingForPage(inches.width() * 1000, inches.height() * 1000, kVectorDotsPerInch));
    return painter.end();
}

bool WritePagePdf(const ObjectStore& store, Handle page, const QString& path) {
    if (!IsPage(store, page))
        return false;
    const QSizeF inches = InchesOf(store, page);
    QPdfWriter pdf(path);
    pdf.setResolution(static_cast<int>(kVectorDotsPerInch));
    // Size and margins are set before the painter begins so that they hold for the first page.
    // Without margins the painter's origin is the paper's corner, as MappingForPage expects.
    pdf.setPageSize(QPageSize(inches, QPageSize::Inch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    PaintPage(painter, store, page,
              MappingForPage(inches.width() * 1000, inches.height() * 1000, kVectorDotsPerInch));
    return painter.end();
}

bool PrintPageOn(const ObjectStore& store, Handle page, QPrinter& printer) {
    if (!IsPage(store, page))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dpi = printer.resolution();
    // Both rectangles count printer pixels from the paper's corner. On paper of 5100 by 6600 with
    // a printable area starting at 150, 150, the centre 2550, 3300 becomes 2400, 3150 for the
    // painter. Nothing is scaled to fit.
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // The page's centre on the paper's centre, in the painter's coordinates (the printable area's).
    PageMapping mapping{dpi, paper.center() - printable.topLeft()};
    PaintPage(painter, store, page, mapping);
    return painter.end();
}

} // namespace pagewin
