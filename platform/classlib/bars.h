#pragma once
// Control bars: CControlBar (a window that draws and sizes itself and keeps its elements),
// CDockBar (where a bar is docked), CStatusBar and CDockState.
//
// A bar is created as a child of its frame (its dock site) and joins the frame's list of
// bars. Until it is docked it is a fixed bar: RecalcLayout gives it a strip of the client
// area at its CBRS_ALIGN_ side through WM_SIZEPARENT. A docked bar sits in a slot: a
// QToolBar named "bar-<id>" in the frame's QMainWindow, in the area of its side, holding
// only the bar. The slot's orientation sets the bar's CBRS_ORIENT_ style, and the bar is fixed
// to the size CalcFixedLayout(FALSE, horizontal) asks for, which sends it WM_SIZE; the frame
// asks again at idle time and on RecalcLayout, so a bar that changes its buttons or sizes
// gets its new size. Users move a slot by its handle, drag it out (Qt's floating tool bar)
// and back. FloatControlBar puts a bar into a floating frame of the class library's own.
//
// Idle time: a visible bar updates its elements against its owner when that is a frame,
// else against its frame (OnUpdateCmdUI). With CBRS_TOOLTIPS a tool-tip request asks
// OnToolHitTest and, for a callback text, sends TTN_NEEDTEXT to the owner, which answers with
// the text after "\n" of the command's string. With CBRS_FLYBY the owner gets
// WM_SETMESSAGESTRING for the command under the pointer, and the idle prompt when the
// pointer leaves the bar.
//
// The status bar is the frame's QMainWindow status bar, drawn by the class library: pane 0
// stretches, each other pane is as wide as the text of its indicator's string; its window
// text is pane 0's text. A pane whose command nobody handles is disabled and shows no text
// (the key indicators stay empty: their toggle states are not known here).

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/wnd.h"
#include "platform/win/tooltips.h"

#include <memory>
#include <vector>

class CDockBar;
class CFrameWnd;

// Bar styles (CControlBar::m_dwStyle), kept apart from the window style.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT;
constexpr DWORD CBRS_ALL = 0xFFFF;
constexpr DWORD CBRS_NOALIGN = 0x0000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// Status-bar pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;
// The message pane's id in an indicator list.
constexpr UINT ID_SEPARATOR = 0;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // --- Layout and drawing.
    // The size the bar wants: stretched across the frame (32767 in the stretched direction)
    // or as its contents ask. The base asks for nothing but the stretch.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The client rectangle less the bar's borders.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // Paints the bar (the base: its borders); WM_PAINT calls it.
    virtual void DoPaint(CDC* pDC);
    void DrawBorders(CDC* pDC, CRect& rect);
    // Updates the bar's elements against the target (at idle time).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // The command under a client point (-1: none), with the tool's description in pTI when
    // given. The base answers a child window's id (TTF_IDISHWND, callback text).
    virtual int OnToolHitTest(CPoint point, TOOLINFO* pTI) const;

    // --- Style and docking.
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The sides the bar may dock at (CBRS_ALIGN_ bits; CBRS_FLOAT_MULTI is accepted).
    void EnableDocking(DWORD dwDockStyle);
    // The frame the bar docks in.
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    // In a floating frame, or in a slot the user dragged out.
    BOOL IsFloating() const;
    BOOL IsVisible() const;

    // --- Elements.
    int GetCount() const { return m_nCount; }
    // nElements zeroed elements of cbElement bytes each in m_pData (what was there goes).
    BOOL AllocElements(int nElements, int cbElement);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Members.
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 1;
    int m_cyBottomBorder = 1;
    int m_cxDefaultGap = 2;
    UINT m_nMRUWidth = 32767;
    int m_nCount = 0;
    void* m_pData = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    // The object is deleted when its window is gone (bars made with new).
    BOOL m_bAutoDelete = FALSE;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;
    // Bars placed by the QMainWindow (in a slot, or as its status bar) take no strip of the
    // client area.
    virtual BOOL IsPlacedByFrame() const;
    // The owner told of the command under the pointer (-1: none, the idle prompt).
    void SetStatusText(int nHit);

    DECLARE_MESSAGE_MAP()

private:
    friend class CFrameWnd;
    friend class CMiniDockFrameWnd;
    friend struct AfxDocking;
    struct Slot;
    std::unique_ptr<Slot> m_slot; // the bar's place in the frame's QMainWindow, when docked
    int m_nFlyBy = -1;            // the command the pointer is over
};

// Where a bar is docked: one per side of a frame, one for a frame's bars that the user
// dragged out of their slots, and one per floating frame. Not a window.
class CDockBar : public CObject {
public:
    CDockBar(CFrameWnd* pDockSite, UINT nID, BOOL bFloating);

    BOOL IsFloating() const { return m_bFloating; }
    // The side's alignment and orientation (CBRS_ALIGN_TOP | CBRS_ORIENT_HORZ...); a
    // floating dock bar's orientation is its bars'.
    DWORD GetBarStyle() const { return m_dwStyle; }
    UINT GetDlgCtrlID() const { return m_nID; }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    // The bars docked here, in their order.
    std::vector<CControlBar*> GetDockedBars() const;

    CFrameWnd* m_pDockSite;
    UINT m_nID; // AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT, _BOTTOM or _FLOAT
    BOOL m_bFloating;
    DWORD m_dwStyle;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // The panes: ID_SEPARATOR for the message pane (which stretches when it is first), else an
    // indicator whose string gives the pane's width. Null ids make as many empty panes.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in the bar's client coordinates.
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    // The font the panes are drawn with.
    CFont* GetFont();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    BOOL IsPlacedByFrame() const override;
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT nID = 0;
        UINT nStyle = 0;
        int cxText = 0;
        CString strText;
    };
    std::vector<Pane> m_panes;
    CFont m_font;
    // The panes' rectangles for the bar's size now.
    std::vector<CRect> Layout() const;
    int TextWidth(const CString& text);
};

// The state of a frame's bars as one value: the docking layout, and which of its fixed bars
// (those that never dock) are shown; kept in the application's profile like SaveBarState's.
class CDockState : public CObject {
public:
    // The profile's value of the section (key "BarState"); a missing or unreadable value
    // leaves the state empty.
    void LoadState(LPCSTR lpszProfileName);
    void SaveState(LPCSTR lpszProfileName) const;
    void Clear() { m_state.clear(); }
    BOOL IsEmpty() const { return m_state.empty(); }

    std::vector<BYTE> m_state;
};
