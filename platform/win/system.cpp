// System information and sounds: metrics and colours from Qt's style and palette, the
// version, the process id, MessageBeep.
#include "platform/win/registry.h"
#include "platform/win/session.h"
#include "platform/win/window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include <cstdlib>
#include <deque>
#include <unistd.h>

namespace {

// Built on first use and shared by MessageBeep, RecentBeeps and ClearBeeps. It has no lock, so
// calls from several threads at once would race.
std::deque<UINT>& Beeps() {
    static std::deque<UINT> beeps;
    return beeps;
}

constexpr std::size_t kBeepsKept = 16;

// Asks the application's style for a size in pixels. The fallback serves callers that run before
// an application object exists, when there is no style to ask.
int StyleMetric(QStyle::PixelMetric metric, int fallback) {
    QStyle* style = QApplication::instance() ? QApplication::style() : nullptr;
    return style ? style->pixelMetric(metric) : fallback;
}

// The primary screen, either whole or without the areas the desktop reserves, such as task bars.
// Without an application or a screen it answers 1024 by 768, so sizes derived from it stay usable.
QRect Screen(bool available) {
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return QRect(0, 0, 1024, 768);
    return available ? screen->availableGeometry() : screen->geometry();
}

// Drops the alpha channel, since a COLORREF has room only for red, green and blue.
COLORREF FromQt(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace

// Returns a copy, so later beeps or ClearBeeps do not disturb a caller's list.
std::vector<UINT> win::RecentBeeps() {
    return {Beeps().begin(), Beeps().end()};
}

void win::ClearBeeps() {
    Beeps().clear();
}

// Records the sound before playing it, so the history also works without an application. The
// seventeenth beep pushes out the first. The type is only recorded: Qt's beep is the same for each
// one.
BOOL MessageBeep(UINT type) {
    Beeps().push_back(type);
    if (Beeps().size() > kBeepsKept)
        Beeps().pop_front();
    if (QApplication::instance())
        QApplication::beep();
    return TRUE;
}

// The system has a mouse and single-byte text; sizes come from the screen and Qt's style.
int GetSystemMetrics(int index) {
    // Style-dependent sizes can change with the application's style, so they are asked for afresh
    // on each call rather than kept. An index not listed answers 0.
    switch (index) {
    case SM_CXSCREEN:
        return Screen(false).width();
    case SM_CYSCREEN:
        return Screen(false).height();
    case SM_CXFULLSCREEN:
        return Screen(true).width();
    case SM_CYFULLSCREEN:
        // The available height less one caption, the room left for a maximized window's client
        // area. Without an application this gives 768 - 18 = 750.
        return Screen(true).height() - StyleMetric(QStyle::PM_TitleBarHeight, 18);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return StyleMetric(QStyle::PM_ScrollBarExtent, 16);
    case SM_CYCAPTION:
        return StyleMetric(QStyle::PM_TitleBarHeight, 18);
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return StyleMetric(QStyle::PM_DefaultFrameWidth, 3);
    case SM_CXFRAME:
    case SM_CYFRAME:
        return StyleMetric(QStyle::PM_MdiSubWindowFrameWidth, 4);
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return StyleMetric(QStyle::PM_SmallIconSize, 16);
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_SWAPBUTTON:
    case SM_DBCSENABLED:
        return 0;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return QApplication::instance() ? QApplication::startDragDistance() : 4;
    default:
        return 0;
    }
}

DWORD GetSysColor(int index) {
    // Read on each call, so a changed application palette shows at the next query. Several system
    // colours share one palette role, and an unknown index answers 0, which is also the value of
    // black.
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case COLOR_WINDOW:
        return FromQt(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
        return FromQt(palette.color(QPalette::WindowText));
    case COLOR_MENU:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
        return FromQt(palette.color(QPalette::Window));
    case COLOR_BTNFACE:
        return FromQt(palette.color(QPalette::Button));
    case COLOR_BTNTEXT:
        return FromQt(palette.color(QPalette::ButtonText));
    case COLOR_BTNSHADOW:
        return FromQt(palette.color(QPalette::Dark));
    case COLOR_BTNHIGHLIGHT:
        return FromQt(palette.color(QPalette::Light));
    case COLOR_3DDKSHADOW:
    case COLOR_WINDOWFRAME:
        return FromQt(palette.color(QPalette::Shadow));
    case COLOR_3DLIGHT:
        return FromQt(palette.color(QPalette::Midlight));
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION:
        return FromQt(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT:
        return FromQt(palette.color(QPalette::HighlightedText));
    case COLOR_GRAYTEXT:
    case COLOR_INACTIVECAPTIONTEXT:
        // Taken from the disabled colour group, while the other cases use the palette's current
        // group.
        return FromQt(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_INACTIVECAPTION:
    case COLOR_SCROLLBAR:
        return FromQt(palette.color(QPalette::Mid));
    case COLOR_APPWORKSPACE:
    case COLOR_BACKGROUND:
        return FromQt(palette.color(QPalette::Dark));
    case COLOR_INFOTEXT:
        return FromQt(palette.color(QPalette::ToolTipText));
    case COLOR_INFOBK:
        return FromQt(palette.color(QPalette::ToolTipBase));
    default:
        return 0;
    }
}

// Version 4.0 of the NT family: major version in the low byte, minor in the next, and the
// high bit clear.
DWORD GetVersion() {
    return MAKEWORD(4, 0);
}

BOOL SystemParametersInfo(UINT action, UINT param, void* pvParam, UINT) {
    auto* contrast = static_cast<HIGHCONTRAST*>(pvParam);
    // Only the high contrast query is answered. The null test must come before cbSize is read, and
    // both the parameter and cbSize must match the structure's size, or nothing is written.
    if (action != SPI_GETHIGHCONTRAST || !contrast || param != sizeof(HIGHCONTRAST) ||
        contrast->cbSize != sizeof(HIGHCONTRAST))
        return FALSE;
    // Kept as decimal text, as the system's own control panel writes it.
    contrast->dwFlags = 0;
    // Flags and scheme are cleared first, so a missing key or value still succeeds and reports no
    // flags set.
    contrast->lpszDefaultScheme = nullptr;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Accessibility\\HighContrast", 0, KEY_READ, &key) ==
        ERROR_SUCCESS) {
        char text[16] = {};
        // One byte less than the zeroed array, so the text stays terminated even when the stored
        // value has no terminator of its own. Up to 15 bytes fit.
        DWORD size = sizeof(text) - 1;
        DWORD type = 0;
        if (RegQueryValueEx(key, "Flags", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ)
            contrast->dwFlags = static_cast<DWORD>(std::strtoul(text, nullptr, 10));
        // Closed whether or not the value was read, but only when the key was opened.
        RegCloseKey(key);
    }
    return TRUE;
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
