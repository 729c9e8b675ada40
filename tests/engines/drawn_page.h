#pragma once
// A 4 x 4 inch page drawn as a 100 dots-per-inch image is, from its sheet's columns, keeping
// where each part of its graphs was drawn.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/hit_map.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/page_painter.h"
#include "engines/pagewin/render/sheet_columns.h"

#include <QImage>
#include <QPainter>

namespace engines_test {

inline constexpr double kDrawnDpi = 100.0;

// A pixel of the pure red the drawing tests give the parts they look for.
inline bool IsRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

inline QImage DrawPageKeepingHits(const pagewin::ObjectStore& store, pagewin::Handle page, WORD sheet,
                                  pagewin::HitMap& hits) {
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(static_cast<int>(kDrawnDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(kDrawnDpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    pagewin::SheetColumns columns(sheet);
    hits.Clear();
    pagewin::PaintPage(painter, store, page, pagewin::MappingForPage(4000, 4000, kDrawnDpi), columns, &hits);
    return image;
}

} // namespace engines_test
