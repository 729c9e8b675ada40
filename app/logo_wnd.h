#pragma once
// The logo window shown over the main frame for a few seconds while the program starts: the
// product's picture for the screen's colour depth with a short text, closing itself on its
// fourth one-second tick (or when a message box is about to show).

#include "platform/classlib/gdi.h"
#include "platform/classlib/wnd.h"

// Bitmap resources of the logo by the screen's colour depth.
inline constexpr UINT IDB_LOGO = 306;            // more than 256 colours
inline constexpr UINT IDB_LOGO_256 = 307;        // 256 colours, carrying its own palette
inline constexpr UINT IDB_LOGO_FEW_COLORS = 139; // fewer colours
inline constexpr UINT_PTR kLogoTimer = 2;
inline constexpr UINT kLogoTickInterval = 1000;        // milliseconds
inline constexpr int kLogoTicksBeforeClose = 3;        // the tick after these closes the window
inline constexpr COLORREF kLogoTransparent = 0x008000; // green

// The logo bitmap for a screen of this colour depth (bits per pixel times planes).
UINT ChooseLogoBitmap(int nColorDepth);

class OLogoWnd : public CWnd {
    DECLARE_DYNAMIC(OLogoWnd)
public:
    OLogoWnd() = default;

    // Makes the caption-less pop-up over the parent, sized to the logo picture, centres it on
    // the parent, shows and paints it. The object belongs to its window and deletes itself
    // when the window is destroyed, also when the creation fails (FALSE: the object is gone).
    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd);

    // The text drawn beside the picture; set before Create.
    void SetText(LPCSTR lpszText) { m_strText = lpszText; }
    UINT GetBitmapId() const { return m_nBitmapId; }
    const CRect& GetTextRect() const { return m_rectText; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
    int m_nColorDepth = 0;
    UINT m_nBitmapId = 0;
    CRect m_rectWindow;
    CRect m_rectText;
    CString m_strText;
    int m_nTicks = 0;
};
