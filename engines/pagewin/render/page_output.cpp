#include "engines/pagewin/render/page_output.h"

#include "engines/pagewin/render/page_painter.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <cmath>

namespace pagewin {
namespace {

QSizeF InchesOf(const ObjectStore& store, Handle page) {
    return {store.SignedOf(page, kPageWidth) / 1000.0, store.SignedOf(page, kPageHeight) / 1000.0};
}

bool IsPage(const ObjectStore& store, Handle page) {
    const QSizeF inches = InchesOf(store, page);
    return store.KindOf(page) == Kind::Page && inches.width() > 0 && inches.height() > 0;
}

} // namespace

QImage PageImage(const ObjectStore& store, Handle page, double dotsPerInch) {
    if (!IsPage(store, page) || !(dotsPerInch > 0))
        return {};
    const QSizeF inches = InchesOf(store, page);
    const QSize pixels(static_cast<int>(std::ceil(inches.width() * dotsPerInch)),
                       static_cast<int>(std::ceil(inches.height() * dotsPerInch)));
    if (pixels.width() > 20000 || pixels.height() > 20000)
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    image.fill(Qt::white);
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
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // The page's centre on the paper's centre, in the painter's coordinates (the printable area's).
    PageMapping mapping{dpi, paper.center() - printable.topLeft()};
    PaintPage(painter, store, page, mapping);
    return painter.end();
}

} // namespace pagewin
