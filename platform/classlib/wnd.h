#pragma once
// CWnd: the class library's window object.
//
// An object becomes a window's procedure when it creates the window (CreateEx, Create: the
// object hears WM_NCCREATE and WM_CREATE) or takes over an existing one (SubclassWindow,
// SubclassDlgItem). Every message then goes to WindowProc (virtual), which calls OnWndMsg:
// WM_COMMAND goes to OnCommand, WM_NOTIFY to OnNotify, any other message to the first
// matching row of the class's message map or its bases' maps, and what no row takes to
// DefWindowProc, which is the window class's procedure (the control's own, for a subclassed
// control). The ON_WM_ rows (wm_rows.h) call handlers with cracked parameters; the base
// handlers below call Default(), which gives the message being handled, with its original
// parameters, to DefWindowProc.
//
// Commands: a WM_COMMAND from a control goes to the control's object (OnChildNotify, which
// may reflect it into the control's own map) and then to this window's map only. A WM_COMMAND
// without a control (a menu, an accelerator, a tool bar) is checked first: its state is
// updated through the route (OnCmdMsg), and a command that comes out disabled, as one
// without any handler does, is dropped; otherwise it is routed with OnCmdMsg.
//
// Lifetime: when the window is gone (after its WM_NCDESTROY, its handle no longer valid) the
// object lets go of it (m_hWnd becomes null) and PostNcDestroy runs, where objects made with
// new may delete themselves. Destroying an object whose window is alive destroys the window
// first. FromHandle answers a window's own object or, for a window without one, a plain
// CWnd kept with the window's record and deleted when the window is gone.

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/string.h"
#include "platform/ui/message_box.h"
#include "platform/win/proc_target.h"
#include "platform/win/winapi.h"

class CDC;
class CFrameWnd;
class CMenu;
struct CCreateContext;

class CWnd : public CCmdTarget, public win::ProcTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND m_hWndOwner = nullptr; // set by SetOwner

    operator HWND() const { return m_hWnd; } // NOLINT: converts like the original
    HWND GetSafeHwnd() const { return m_hWnd; }

    // --- Objects and windows.
    // The window's object, or for a window without one a plain CWnd that lives as long as the
    // window. Null for a null or stale handle.
    static CWnd* FromHandle(HWND hWnd);
    // The window's own object (the one its messages go to, or one attached to it), or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Makes this the window's object without taking its messages.
    BOOL Attach(HWND hWndNew);
    // Lets go of the window (and of its messages, when this took them).
    HWND Detach();
    // Takes over an existing window's messages; what this does not handle goes to the
    // window's own procedure.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // --- Creating and destroying.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // A child window (WS_CHILD is added); the context travels as the creation parameter.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // Last word on the creation parameters; FALSE stops the creation. Without a class name
    // the class library's plain window class is used.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    // The window is gone and the object has let go of it; self-deleting objects delete
    // themselves here. The base does nothing.
    virtual void PostNcDestroy();

    // --- Messages.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled, with its original parameters, to DefWindowProc.
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification this window (a control) sent to its parent, offered to it first: TRUE
    // keeps it from the parent. The base reflects it into this window's own map.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Sees input and posted messages before they are dispatched; TRUE keeps the message from
    // its window. The base does nothing.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to the objects of msg.hwnd and its parents, up to hWndStop or the
    // top-level window, whichever comes first; TRUE as soon as one takes it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual void PreSubclassWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends to every child (bDeep: every descendant), or with bOnlyPerm to those with an
    // object only, whose WindowProc is then called directly.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    // Updates the state of every child control that has an id, as a command of that id
    // against the target.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // --- Relations.
    virtual BOOL IsFrameWnd() const;
    // The nearest window above this one whose object is a frame; defined with the frames.
    CFrameWnd* GetParentFrame() const;
    // The outermost frame above this window (or this window when it is one and has none
    // above); defined with the frames.
    CFrameWnd* GetTopLevelFrame() const;
    // The same search answered as a CWnd.
    CWnd* FindParentFrameWnd() const;
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetTopLevelParent() const;
    // The window set as owner (SetOwner), else the window's owner or parent.
    CWnd* GetOwner() const;
    // The window that gets this one's notifications and commands instead of its parent (a
    // control bar answers to the frame that owns it wherever it is placed).
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetWindow(UINT nCmd) const;
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);

    // --- Text, style, state.
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Answers whether the style changed; with nFlags, SetWindowPos tells the window.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // --- Geometry and painting.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    // A child in its parent's client area; a top-level window over its owner, else the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();

    // --- Focus, capture, timers, menus.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static BOOL ReleaseCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    // A message box owned by this window (platform/ui); a null caption shows "Error".
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // The window gets WM_DROPFILES for files dropped on it.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    // --- Base handlers of the ON_WM_ rows (wm_rows.h); each gives the message to Default().
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* pWnd);
    void OnSysColorChange();
    void OnDropFiles(HDROP hDropInfo);
    // The scroll bar or track bar that sent it; null for the window's own scroll bars.
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    // win::ProcTarget: every message of the window, and its end.
    LRESULT ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowGone(HWND hWnd) override;

    DECLARE_MESSAGE_MAP()
};

// The class library's plain window class: double clicks, the arrow cursor, no background.
extern const char* const AFX_WND_CLASS;

// A window class registered on first use for these values; the answer stays valid for the
// whole run. Classes made this way use DefWindowProc and are told apart by their values.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);

// Pre-translation of one message by the windows it is for: the objects of msg.hwnd and its
// parents up to its top-level window, each asked with PreTranslateMessage; TRUE when one
// took it. The application's pre-translation calls it for every posted and input message.
BOOL AfxWalkPreTranslateTree(MSG* pMsg);
