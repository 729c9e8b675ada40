// Pages of paged devices (printers, PDF files) under a painter context.
#include "platform/win/gdi_private.h"

#include <QPagedPaintDevice>

int StartPage(HDC hdc) {
    win::gdi::Dc* dc = win::gdi::FindDc(hdc);
    if (!dc)
        return 0;
    // The new page is begun here and not in EndPage, so a document that closes after its last
    // EndPage gets no blank page behind it.
    if (dc->pageEnded && dc->dcKind == win::gdi::DcKind::Painter && dc->painter) {
        if (auto* paged = dynamic_cast<QPagedPaintDevice*>(dc->painter->device()))
            paged->newPage();
    }
    dc->pageEnded = false;
    return 1;
}

int EndPage(HDC hdc) {
    win::gdi::Dc* dc = win::gdi::FindDc(hdc);
    if (!dc)
        return 0;
    dc->pageEnded = true;
    return 1;
}
