// The page, or its selection, as a recorded picture for a graphic export: drawn through the
// page's one painting path at the metafile resolution of the [PageW] profile section, framed
// by the page (or by the selection's bounds) and sized in hundredths of a millimetre.

#include "engines/pagewin/io/page_picture.h"

#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/model/sheet_links.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/pagewin/render/page_painter.h"
#include "engines/pagewin/window/page_window.h"
#include "platform/ole/data_object.h"
#include "platform/win/gdi.h"
#include "platform/win/profile.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace pagewin {
namespace {

constexpr char kProfile[] = "OSTREL.INI";
constexpr char kSection[] = "PageW";
constexpr int kDefaultResolution = 300;
constexpr int kMinResolution = 72;
constexpr int kMaxResolution = 2000;
constexpr double kHundredthsOfMillimetrePerThousandth = 2.54;
// The largest side of a picture in its units, as 16-bit metafile coordinates hold it.
constexpr double kMaxSide = 32000;

} // namespace

HMETAFILE RecordPagePicture(const ObjectStore& store, Handle page, const std::vector<Handle>* objects,
                            int resolution, LONG& width, LONG& height, SheetColumns* columns) {
    const double pageWidth = store.SignedOf(page, kPageWidth);
    const double pageHeight = store.SignedOf(page, kPageHeight);
    if (store.KindOf(page) != Kind::Page || !(pageWidth > 0) || !(pageHeight > 0))
        return nullptr;
    // The page in thousandths of an inch, origin at its top-left corner, y down.
    QRectF area(0, 0, pageWidth, pageHeight);
    if (objects) {
        // The objects with all that is drawn around them: labels, titles, legends, symbols.
        area = ListedArea(store, page, *objects);
        if (area.isEmpty())
            return nullptr;
    }
    resolution = std::clamp(resolution, kMinResolution, kMaxResolution);
    const double largest = std::max(area.width(), area.height()) / 1000.0;
    const double dotsPerInch = std::min<double>(resolution, kMaxSide / largest);
    const PageMapping mapping = MappingForPage(pageWidth, pageHeight, dotsPerInch);
    const QRect frame =
        QRectF(area.topLeft() * (dotsPerInch / 1000.0), area.size() * (dotsPerInch / 1000.0)).toAlignedRect();
    HDC dc = CreateMetaFile(nullptr);
    if (!dc)
        return nullptr;
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, frame.left(), frame.top(), nullptr);
    SetWindowExtEx(dc, frame.width(), frame.height(), nullptr);
    SetViewportOrgEx(dc, frame.left(), frame.top(), nullptr);
    SetViewportExtEx(dc, frame.width(), frame.height(), nullptr);
    if (QPainter* painter = win::PainterOf(dc)) {
        std::optional<SheetColumns> read;
        SheetColumns& from = columns ? *columns : read.emplace(LinkedSheetOf(store, page));
        if (objects)
            PaintListed(*painter, store, page, *objects, mapping, from);
        else
            PaintPage(*painter, store, page, mapping, from);
    }
    HMETAFILE metafile = CloseMetaFile(dc);
    width = static_cast<LONG>(std::lround(area.width() * kHundredthsOfMillimetrePerThousandth));
    height = static_cast<LONG>(std::lround(area.height() * kHundredthsOfMillimetrePerThousandth));
    return metafile;
}

LRESULT PageWindow::Picture(WPARAM selectionOnly, LPARAM) {
    PageEngine& engine = PageEngine::Instance();
    // A part of a graph selected stands for its graph.
    const std::vector<Handle> selection =
        selectionOnly ? SelectedPageObjects(engine.Store(), page_, engine.Selection(page_))
                      : std::vector<Handle>{};
    const int resolution =
        static_cast<int>(GetPrivateProfileInt(kSection, "hmetares", kDefaultResolution, kProfile));
    LONG width = 0, height = 0;
    // The picture draws from the columns the window keeps, as its repaints do.
    HMETAFILE metafile = RecordPagePicture(engine.Store(), page_, selectionOnly ? &selection : nullptr,
                                           resolution, width, height, &columns_.Of(engine, page_));
    if (!metafile)
        return 0;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(METAFILEPICT));
    auto* picture = memory ? static_cast<METAFILEPICT*>(GlobalLock(memory)) : nullptr;
    if (!picture) {
        if (memory)
            GlobalFree(memory);
        DeleteMetaFile(metafile);
        return 0;
    }
    picture->mm = MM_ANISOTROPIC;
    picture->xExt = width;
    picture->yExt = height;
    picture->hMF = metafile;
    GlobalUnlock(memory);
    return reinterpret_cast<LRESULT>(memory);
}

} // namespace pagewin
