#pragma once
// The credits window: a tall credits picture scrolled up through a window of fixed height,
// one pixel per tick, closing at the end or at a click.

#include "platform/classlib/gdi.h"
#include "platform/classlib/wnd.h"

inline constexpr UINT IDB_CREDITS = 304;
inline constexpr UINT_PTR kCreditsTimer = 2;
inline constexpr UINT kCreditsTickInterval = 100; // milliseconds per pixel
inline constexpr int kCreditsWindowHeight = 350;
inline constexpr COLORREF kCreditsTransparent = 0x008000; // green

class OCreditsWnd : public CWnd {
    DECLARE_DYNAMIC(OCreditsWnd)
public:
    OCreditsWnd() = default;

    // As the logo: a pop-up over the parent, centred, shown and painted; the object deletes
    // itself with its window, also when the creation fails (FALSE).
    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd);

    int GetPictureHeight() const { return m_nPictureHeight; }
    int GetScrollPosition() const { return m_nScroll; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnDestroy();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
    HDC m_hWindowDC = nullptr;
    // The whole picture, drawn once.
    HDC m_hPictureDC = nullptr;
    CRect m_rectPicture;
    int m_nPictureHeight = 0;
    // The picture's row shown at the window's top.
    int m_nScroll = 0;
};
