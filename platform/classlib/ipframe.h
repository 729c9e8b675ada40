#pragma once
// The frame of a document edited in place inside a container's window: COleIPFrameWnd, its
// resize bar and its drop target.
//
// The in-place frame is a child of the container's document window, over its client area.
// When it is activated the container calls OnCreateControlBars(container frame, document
// window): the frame makes its tool bars in the container's frame (owned by the in-place
// frame, so their commands and prompts come to it). When editing ends the container calls
// SaveBarState() and destroys the frame. The resize bar (AFX_IDW_RESIZE_BAR) covers the frame
// and shows its edge; the view lies inside it.

#include "platform/classlib/bars.h"
#include "platform/classlib/frame.h"

// The handles around an in-place frame.
class COleResizeBar : public CControlBar {
    DECLARE_DYNAMIC(COleResizeBar)
public:
    COleResizeBar();
    ~COleResizeBar() override;

    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_RESIZE_BAR);
    // The whole of the frame's client area.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    // A resize bar has no commands.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The width of the edge the bar draws around what it holds.
    static constexpr int kEdge = 4;

protected:
    // Takes the layout's whole rectangle and leaves the inside, less the edge, to the view.
    LRESULT OnSizeParentResize(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// A window that accepts objects dragged onto it. There is no drag-and-drop between programs
// here: the target records its window.
class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    BOOL Register(CWnd* pWnd);
    void Revoke();
    HWND GetRegisteredWindow() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;

    // The container's frame and document window: the frame makes its tool bars in
    // pFrameWnd. The base makes none and answers TRUE.
    virtual BOOL OnCreateControlBars(CFrameWnd* pFrameWnd, CFrameWnd* pDocFrameWnd);
    using CFrameWnd::SaveBarState;
    // Editing ends: the bars' state is kept. The base has no bars to keep.
    virtual void SaveBarState();

    // The status bar of the container's frame.
    CWnd* GetMessageBar() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CFrameWnd* m_pMainFrame = nullptr; // the container's frame
    CFrameWnd* m_pDocFrame = nullptr;  // the container's document window

protected:
    DECLARE_MESSAGE_MAP()
};
