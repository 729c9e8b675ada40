// Metafiles as recorded pictures: a recording context over a QPicture, playback through a
// context's painter with the frame placed on the viewport, and SVG output.
#include "platform/win/gdi_private.h"

#include <QPicture>
#include <QSvgGenerator>

#include <map>
#include <memory>
#include <optional>

using namespace win::gdi;

namespace win::gdi {

// A finished picture as the handle table keeps it. The frame stays empty when the context was
// closed without a scaling map mode or with a zero window extent, and playback, SVG output and
// GetMetaFileFrame each test for that.
struct MetaFile : Object {
    MetaFile() : Object(Kind::MetaFile) {}

    QPicture picture;
    std::optional<QRect> frame; // in the picture's units
};

} // namespace win::gdi

namespace {

// A picture being recorded, by the number of its context.
struct Recording {
    // The picture is declared before the painter that draws on it, so it is destroyed after it.
    // Swapping the two would leave a still active painter on a dead device.
    QPicture picture;
    QPainter painter;
};

// Each recording sits behind a unique_ptr because the painter keeps the address of its picture and
// the context that of the painter, so neither may move when the map changes.
std::map<DWORD, std::unique_ptr<Recording>>& Recordings() {
    static std::map<DWORD, std::unique_ptr<Recording>> recordings;
    return recordings;
}

// A picture plays scaled by the resolution of the device it is played on over the default
// one it was recorded at; the metafile's units are the same on every device, so the player
// takes that scale back out.
void PlayInOwnUnits(QPainter& painter, const QPicture& picture) {
    const QPaintDevice* device = painter.device();
    // For a picture at 96 dpi on a 192 dpi device, Qt would enlarge by 2, and the 0.5 applied here
    // brings it back to 1. Without a usable resolution the picture plays unscaled, which also
    // avoids dividing by zero.
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
}

bool Scaled(int mapMode) {
    return mapMode == MM_ANISOTROPIC || mapMode == MM_ISOTROPIC;
}

// The transform from logical units of the state to its device units.
QTransform LogicalToDevice(const DcState& s) {
    // With window origin 10 and extent 100, viewport origin 5 and extent 200, logical 60 becomes
    // (60 - 10) * 2 + 5 = 105. A zero window extent counts as scale 1.
    const double sx = s.windowExt.cx ? static_cast<double>(s.viewportExt.cx) / s.windowExt.cx : 1.0;
    const double sy = s.windowExt.cy ? static_cast<double>(s.viewportExt.cy) / s.windowExt.cy : 1.0;
    return QTransform::fromTranslate(-s.windowOrg.x, -s.windowOrg.y) * QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(s.viewportOrg.x, s.viewportOrg.y);
}

} // namespace

HDC CreateMetaFile(LPCSTR file) {
    if (file)
        return nullptr;
    // Only recording in memory is supported, so a file name has been refused. Until the map takes
    // it over, the recording is freed on every early return.
    auto recording = std::make_unique<Recording>();
    if (!recording->painter.begin(&recording->picture))
        return nullptr;
    HDC hdc = win::CreatePainterDC(&recording->painter);
    if (!hdc)
        return nullptr;
    Recordings()[HandleNumber(hdc)] = std::move(recording);
    return hdc;
}

HMETAFILE CloseMetaFile(HDC hdc) {
    auto it = Recordings().find(HandleNumber(hdc));
    Dc* dc = FindDc(hdc);
    if (it == Recordings().end() || !dc)
        return nullptr;
    auto metafile = std::make_shared<MetaFile>();
    // The state lives in the context, so the frame must be worked out before the context is
    // released below.
    const DcState& s = dc->state;
    if (Scaled(s.mapMode) && s.windowExt.cx && s.windowExt.cy)
        metafile->frame = DeviceRect(s, s.windowOrg.x, s.windowOrg.y, s.windowOrg.x + s.windowExt.cx,
                                     s.windowOrg.y + s.windowExt.cy);
    win::ReleasePainterDC(hdc);
    std::unique_ptr<Recording> recording = std::move(it->second);
    Recordings().erase(it);
    // The painter must end before the picture is copied, as ending completes the recorded data.
    recording->painter.end();
    metafile->picture = recording->picture;
    return reinterpret_cast<HMETAFILE>(RegisterObject(metafile));
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE handle) {
    Dc* dc = FindDc(hdc);
    auto metafile = FindAs<MetaFile>(handle, Kind::MetaFile);
    if (!dc || !metafile)
        return FALSE;
    Canvas canvas(*dc);
    if (!canvas.ok())
        return FALSE;
    const DcState& s = dc->state;
    QTransform placement;
    // A framed picture fills the viewport whatever window the target has set. With frame left 50
    // and width 200, viewport origin 10 and extent 100, x = 150 lands at (150 - 50) * 0.5 + 10 =
    // 60. Without a usable frame the target's own logical mapping applies.
    if (metafile->frame && Scaled(s.mapMode) && metafile->frame->width() > 0 &&
        metafile->frame->height() > 0) {
        const QRect& frame = *metafile->frame;
        placement = QTransform::fromTranslate(-frame.left(), -frame.top()) *
                    QTransform::fromScale(static_cast<double>(s.viewportExt.cx) / frame.width(),
                                          static_cast<double>(s.viewportExt.cy) / frame.height()) *
                    QTransform::fromTranslate(s.viewportOrg.x, s.viewportOrg.y);
    } else {
        placement = LogicalToDevice(s);
    }
    QPainter& painter = canvas.painter();
    painter.save();
    // The placement is combined with the painter's present transform instead of replacing it. The
    // save and restore around it also undo the resolution scale and the picture's own state
    // changes.
    painter.setWorldTransform(placement, true);
    PlayInOwnUnits(painter, metafile->picture);
    painter.restore();
    return TRUE;
}

BOOL DeleteMetaFile(HMETAFILE handle) {
    auto metafile = FindAs<MetaFile>(handle, Kind::MetaFile);
    if (!metafile)
        return FALSE;
    RemoveObject(metafile->number);
    return TRUE;
}

namespace win {

BOOL SaveMetaFileAsSvg(HMETAFILE handle, LPCSTR path) {
    auto metafile = gdi::FindAs<gdi::MetaFile>(handle, gdi::Kind::MetaFile);
    if (!metafile || !path || !*path)
        return FALSE;
    // With the view box equal to this rectangle, picture coordinates go into the SVG unshifted. A
    // picture without a frame is cut to the bounds of what was drawn.
    const QRect box = metafile->frame ? *metafile->frame : metafile->picture.boundingRect();
    QSvgGenerator svg;
    svg.setFileName(QString::fromUtf8(path));
    svg.setSize(box.size());
    svg.setViewBox(box);
    QPainter painter;
    if (!painter.begin(&svg))
        return FALSE;
    PlayInOwnUnits(painter, metafile->picture);
    return painter.end() ? TRUE : FALSE;
}

// QRect's right and bottom are the last cells inside, while RECT's are one past them: left 0 and
// width 100 give right() = 99 and an answer of 100.
BOOL GetMetaFileFrame(HMETAFILE handle, LPRECT frame) {
    auto metafile = gdi::FindAs<gdi::MetaFile>(handle, gdi::Kind::MetaFile);
    if (!metafile || !metafile->frame || !frame)
        return FALSE;
    *frame = RECT{metafile->frame->left(), metafile->frame->top(), metafile->frame->right() + 1,
                  metafile->frame->bottom() + 1};
    return TRUE;
}

} // namespace win
