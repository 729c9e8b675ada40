#pragma once
// A page written as a picture or printed: PNG at a resolution, SVG and PDF true to the page's
// inches, or on a printer's page. Each draws through PaintPage.

#include "engines/pagewin/model/object_store.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPrinter;

namespace pagewin {

// The page as an image at the resolution (dots per inch); a null image for no page.
QImage PageImage(const ObjectStore& store, Handle page, double dotsPerInch);

bool WritePagePng(const ObjectStore& store, Handle page, const QString& path, double dotsPerInch);
bool WritePageSvg(const ObjectStore& store, Handle page, const QString& path);
bool WritePagePdf(const ObjectStore& store, Handle page, const QString& path);
// The page on the printer's first page, its size true to the paper, centred on it.
bool PrintPageOn(const ObjectStore& store, Handle page, QPrinter& printer);

// The page's objects a selection stands for: each selected object's object on the page (a
// graph for its axes and plots), once, in the page's order.
std::vector<Handle> SelectedPageObjects(const ObjectStore& store, Handle page,
                                        const std::vector<Handle>& selection);
// The area the objects cover as drawn, in thousandths of an inch from the page's top-left
// corner: their rectangles and all that is drawn around them (tick labels, axis titles,
// legends, whole symbols at the edges), within the page; empty when nothing is.
QRectF ListedArea(const ObjectStore& store, Handle page, const std::vector<Handle>& objects);
// The objects alone, framed by their area, on white: an image at the resolution, or SVG
// true to their size. Null or empty when there is nothing to show.
QImage ListedImage(const ObjectStore& store, Handle page, const std::vector<Handle>& objects,
                   double dotsPerInch);
QByteArray ListedSvg(const ObjectStore& store, Handle page, const std::vector<Handle>& objects);

// The resolution of vector outputs: dense data are reduced to the pixels of this grid.
inline constexpr double kVectorDotsPerInch = 300.0;

} // namespace pagewin
