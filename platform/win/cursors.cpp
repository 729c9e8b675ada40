// Cursors: the system cursors, the current cursor and the show count.
//
// The wait cursor (and a hidden cursor) is the application's override cursor, so it shows
// over every window until another cursor is set; any other cursor is set on the widget under
// the mouse, which is where WM_SETCURSOR asks for it.
#include "platform/win/window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>

#include <optional>

using namespace win;

namespace {

struct SystemCursor {
    WORD id;
    Qt::CursorShape shape;
};

constexpr SystemCursor kCursors[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},      {32651, Qt::WhatsThisCursor},
};

// A system cursor's handle is its number.
HCURSOR CursorHandle(WORD id) {
    return HandleFromNumber<HCURSOR>(id);
}

std::optional<Qt::CursorShape> ShapeOf(HCURSOR cursor) {
    for (const SystemCursor& each : kCursors)
        if (CursorHandle(each.id) == cursor)
            return each.shape;
    return std::nullopt;
}

HCURSOR current = CursorHandle(32512);
int showCount = 0;
bool overrideInstalled = false;
QPointer<QWidget> cursorWidget;

void Apply() {
    if (!QGuiApplication::instance())
        return;
    const std::optional<Qt::CursorShape> shape = current ? ShapeOf(current) : Qt::BlankCursor;
    std::optional<Qt::CursorShape> wanted;
    if (showCount < 0 || !current)
        wanted = Qt::BlankCursor;
    else if (shape == Qt::WaitCursor)
        wanted = Qt::WaitCursor;
    if (wanted) {
        if (overrideInstalled)
            QGuiApplication::changeOverrideCursor(QCursor(*wanted));
        else
            QGuiApplication::setOverrideCursor(QCursor(*wanted));
        overrideInstalled = true;
        return;
    }
    if (overrideInstalled) {
        QGuiApplication::restoreOverrideCursor();
        overrideInstalled = false;
    }
    if (shape && cursorWidget)
        cursorWidget->setCursor(*shape);
}

} // namespace

void win::SetCursorWidget(QWidget* widget) {
    cursorWidget = widget;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // Only the system's cursors exist: no module carries cursor resources.
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance || id >= 0x10000)
        return nullptr;
    return ShapeOf(CursorHandle(static_cast<WORD>(id))) ? CursorHandle(static_cast<WORD>(id)) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = current;
    current = cursor;
    Apply();
    return previous;
}

int ShowCursor(BOOL show) {
    showCount += show ? 1 : -1;
    Apply();
    return showCount;
}
