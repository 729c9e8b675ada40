#pragma once
// A page written as a picture or printed: PNG at a resolution, SVG and PDF true to the page's
// inches, or on a printer's page. Each draws through PaintPage.

#include "engines/pagewin/model/object_store.h"

#include <QImage>
#include <QString>

class QPrinter;

namespace pagewin {

// The page as an image at the resolution (dots per inch); a null image for no page.
QImage PageImage(const ObjectStore& store, Handle page, double dotsPerInch);

bool WritePagePng(const ObjectStore& store, Handle page, const QString& path, double dotsPerInch);
bool WritePageSvg(const ObjectStore& store, Handle page, const QString& path);
bool WritePagePdf(const ObjectStore& store, Handle page, const QString& path);
// The page on the printer's first page, its size true to the paper, centred on it.
bool PrintPageOn(const ObjectStore& store, Handle page, QPrinter& printer);

// The resolution of vector outputs: dense data are reduced to the pixels of this grid.
inline constexpr double kVectorDotsPerInch = 300.0;

} // namespace pagewin
