// Encapsulated PostScript through Poppler's PostScript output: the PDF that Qt draws the
// picture into is converted page for page, so lines, shapes and text stay vectors and the
// bounding box is the page's.

#include "filters/grafexp/picture_writer.h"

#include <QIODevice>

#include <poppler-qt6.h>

#include <cmath>
#include <memory>

namespace grafexp {

bool WriteEpsFromPdf(const QByteArray& pdf, QIODevice& device) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked() || document->numPages() != 1)
        return false;
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return false;
    const QSizeF points = page->pageSizeF();
    std::unique_ptr<Poppler::PSConverter> converter = document->psConverter();
    converter->setOutputDevice(&device);
    converter->setPageList({1});
    converter->setPaperWidth(static_cast<int>(std::ceil(points.width())));
    converter->setPaperHeight(static_cast<int>(std::ceil(points.height())));
    converter->setPSOptions(Poppler::PSConverter::PrintToEPS | Poppler::PSConverter::HideAnnotations);
    return converter->convert();
}

} // namespace grafexp
