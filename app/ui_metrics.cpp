/*
 * Holds one shared object with the Windows version flags, the screen resolution, and the system
 * colours with brushes and pens made from them. CreateUIMetrics must run before GetUIMetrics gives
 * anything but null, and DestroyUIMetrics makes it null again. The object owns its GDI handles, so
 * callers borrow them and must not delete them.
 */
#include "app/ui_metrics.h"

#include <memory>

namespace {

constexpr COLORREF kLightGray = 0xC0C0C0;
constexpr COLORREF kDarkGray = 0x808080;
constexpr DWORD kNewShellMajorVersion = 4;
// The high bit of the version word: a system outside the NT family.
constexpr DWORD kNotNTBit = 0x80000000;

std::unique_ptr<OUIMetrics>& TheMetrics() {
    static std::unique_ptr<OUIMetrics> metrics;
    return metrics;
}

// Takes the handle by reference to null it, so a second call does nothing. The first RefreshColors
// deletes before anything is made, so the handles must start as null.
template <typename H>
void DeleteHandle(H& handle) {
    if (handle)
        ::DeleteObject(handle);
    handle = nullptr;
}

} // namespace

OUIMetrics::OUIMetrics() {
    const DWORD version = ::GetVersion();
    const DWORD major = LOBYTE(LOWORD(version));
    const DWORD minor = HIBYTE(LOWORD(version));
    // Puts major and minor in one comparable number: 3.51 gives 819, 4.0 gives 1024.
    m_nWinVersion = major * 256 + minor;
    m_bNotNT = (version & kNotNTBit) != 0;
    m_bNewShell = major >= kNewShellMajorVersion;
    m_bNotNewShell = !m_bNewShell;
    m_bSmallCaption = m_bNewShell;
    m_bOldWin32 = m_bNotNT && !m_bNewShell;
    m_cxBorder = m_cyBorder = m_bNewShell ? 2 : 1;

    UpdateDeviceMetrics();
    m_hbrLightGray = ::CreateSolidBrush(kLightGray);
    m_hbrDarkGray = ::CreateSolidBrush(kDarkGray);
    RefreshColors();
}

OUIMetrics::~OUIMetrics() {
    DeleteHandle(m_hbrLightGray);
    DeleteHandle(m_hbrDarkGray);
    DeleteColorObjects();
}

void OUIMetrics::UpdateDeviceMetrics() {
    const HDC screen = ::GetDC(nullptr);
    m_nLogPixelsX = ::GetDeviceCaps(screen, LOGPIXELSX);
    m_nLogPixelsY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
}

void OUIMetrics::RefreshColors() {
    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);

    // Old objects go before new ones are made, so repeated calls do not pile up GDI objects. A
    // handle fetched before this call is dead afterwards and must be fetched again.
    DeleteColorObjects();
    m_hbrBtnHighlight = ::CreateSolidBrush(m_clrBtnHighlight);
    m_hbrBtnFace = ::CreateSolidBrush(m_clrBtnFace);
    m_hbrBtnShadow = ::CreateSolidBrush(m_clrBtnShadow);
    m_hbrWindowFrame = ::CreateSolidBrush(m_clrWindowFrame);
    // Width 0 gives a pen one pixel wide whatever the mapping mode.
    m_hpenBtnHighlight = ::CreatePen(PS_SOLID, 0, m_clrBtnHighlight);
    m_hpenBtnShadow = ::CreatePen(PS_SOLID, 0, m_clrBtnShadow);
    m_hpenBtnText = ::CreatePen(PS_SOLID, 0, m_clrBtnText);
}

void OUIMetrics::DeleteColorObjects() {
    DeleteHandle(m_hbrBtnHighlight);
    DeleteHandle(m_hbrBtnFace);
    DeleteHandle(m_hbrBtnShadow);
    DeleteHandle(m_hbrWindowFrame);
    DeleteHandle(m_hpenBtnHighlight);
    DeleteHandle(m_hpenBtnShadow);
    DeleteHandle(m_hpenBtnText);
}

OUIMetrics* GetUIMetrics() {
    return TheMetrics().get();
}

void CreateUIMetrics() {
    // Replaces and destroys an existing object, which ends pointers taken earlier from
    // GetUIMetrics.
    TheMetrics() = std::make_unique<OUIMetrics>();
}

void DestroyUIMetrics() {
    TheMetrics().reset();
}
