#pragma once
// The frame of a graph page edited in place inside another program's document: the resize
// handles, the drop target, and the settings of the bars it puts into the container's frame,
// kept under "General (In Place)".

#include "platform/classlib/ipframe.h"

// Bits of OInPlaceFrame::m_nBarFlags.
inline constexpr DWORD kInPlaceColorButtons = 1;
inline constexpr DWORD kInPlaceToolTips = 2;
inline constexpr DWORD kInPlaceBigButtons = 4;

class OInPlaceFrame : public COleIPFrameWnd {
    DECLARE_DYNCREATE(OInPlaceFrame)
public:
    OInPlaceFrame() = default;

    // Reads the bar settings, keeps the container's frame and gives it its saved bar state.
    BOOL OnCreateControlBars(CFrameWnd* pFrameWnd, CFrameWnd* pDocFrameWnd) override;
    // Keeps the bar state of the container's frame; nothing before the bars were made.
    void SaveBarState() override;

    COleResizeBar m_wndResizeBar;
    COleDropTarget m_dropTarget;
    DWORD m_nBarFlags = 0;
    CFrameWnd* m_pContainerFrame = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
