#pragma once
// The frame of a graph page edited in place inside another program's document: the resize
// handles, the drop target, and the Drawing, Properties and Arranging bars it puts into the
// container's frame, with their settings kept under "General (In Place)".

#include "app/old_tool_bar.h"
#include "platform/classlib/ipframe.h"

// Bits of OInPlaceFrame::m_nBarFlags.
inline constexpr DWORD kInPlaceColorButtons = 1;
inline constexpr DWORD kInPlaceToolTips = 2;
inline constexpr DWORD kInPlaceBigButtons = 4;

class OInPlaceFrame : public COleIPFrameWnd {
    DECLARE_DYNCREATE(OInPlaceFrame)
public:
    OInPlaceFrame() = default;

    // Reads the bar settings, makes the three bars in the container's frame (answering to this
    // frame) and gives the container's frame its saved bar state; FALSE when a bar cannot be
    // made (the bars made before stay).
    BOOL OnCreateControlBars(CFrameWnd* pFrameWnd, CFrameWnd* pDocFrameWnd) override;
    // Keeps the bar state of the container's frame; nothing before the bars were made.
    void SaveBarState() override;

    // As the main frame's, driven by m_nBarFlags.
    int LoadBarBitmap(COldToolBar* pBar, UINT nColorSmall, UINT nColorLarge, UINT nMonoSmall,
                      UINT nMonoLarge);
    void ApplyToolTipStyle(COldToolBar* pBar);

    COleResizeBar m_wndResizeBar;
    COleDropTarget m_dropTarget;
    DWORD m_nBarFlags = 0;
    COldToolBar m_wndDrawingBar;
    COldToolBar m_wndPropertiesBar;
    COldToolBar m_wndArrangingBar;
    CFrameWnd* m_pContainerFrame = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    // View/Toolbars: hides the three bars when any shows, else shows them all.
    void OnViewToolbars();
    void OnUpdateViewToolbars(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
