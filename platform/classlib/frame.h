#pragma once
// Frames: CFrameWnd, the MDI frame CMDIFrameWnd and its child frames CMDIChildWnd.
//
// Every frame is a window of FRAMEWINDOW_CLASS: a QMainWindow whose central widget is the
// client area. RecalcLayout lays the client area out: fixed control bars (bars that are not
// docking) take their strips through WM_SIZEPARENT in creation order, then the view (or the
// MDI client), the child of id AFX_IDW_PANE_FIRST, fills the rest. Docking bars sit in the
// QMainWindow's tool-bar areas (bars.h).
//
// Commands are routed (OnCmdMsg): a frame asks its active view (which asks its document,
// which asks its template), then itself, then the application; an MDI frame asks its active
// child frame first, then itself, then the application. So a menu command goes view →
// document → template → child frame → application → main frame.
//
// Idle time (WM_IDLEUPDATECMDUI): a frame brings its title up to date when marked
// (DelayUpdateFrameTitle: a document's title or the frames showing it changed, an MDI child
// was activated or maximised), lays itself out when marked (DelayRecalcLayout) and shows the
// prompt of the command being tracked (m_nIDTracking; AFX_IDS_IDLEMESSAGE "Ready" when
// none). Menus are updated when they open (WM_INITMENUPOPUP): each item's command state is
// routed, and with m_bAutoMenuEnable an item nobody handles is disabled.
//
// Titles with FWS_ADDTOTITLE: "Corvida - document" for the main frame; a child frame shows
// its document's title, with ":2" for the second window of a document. While the active
// child is maximised the main frame's title has no document part, and the top-level window
// shows "Corvida - [child text]" (the MDI client's doing); GetWindowText stays "Corvida".

#include "platform/classlib/bars.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/wnd.h"

#include <memory>
#include <vector>

class CControlBar;
class CDockBar;
class CDockState;
class CMDIChildWnd;
class CMDIFrameWnd;
class CView;

// Frame styles.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;  // the title names the active document
constexpr DWORD FWS_PREFIXTITLE = 0x00004000; // ... before the application's name
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// WM_SIZEPARENT: lParam points at it. Each fixed bar takes its strip off `rect`.
struct AFX_SIZEPARENTPARAMS {
    void* hDWP = nullptr; // unused: windows move at once
    RECT rect{};
    SIZE sizeTotal{};
    BOOL bStretch = TRUE;
};

// RepositionBars modes.
constexpr UINT reposDefault = 0;
constexpr UINT reposQuery = 1;
constexpr UINT reposExtra = 2;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Windows's default position and size.
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // --- Creating.
    // The frame of resource nIDResource: the first part of its string is the title, its menu
    // the frame's menu, its accelerators the frame's; a context makes the view.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // A menu named lpszMenuName that does not exist makes the creation fail.
    using CWnd::Create;
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                        LPCSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                        CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window class of frames of this resource (FRAMEWINDOW_CLASS).
    LPCSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);
    // Creates the view the context names (its window id AFX_IDW_PANE_FIRST); FALSE when it
    // cannot be made, which fails the frame's creation.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // --- Active view and document.
    // The frame's active view; an MDI frame answers its active child's.
    virtual CView* GetActiveView() const;
    // Deactivates the old view and activates the new one (OnActivateView).
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // This frame, or an MDI frame's active child.
    virtual CFrameWnd* GetActiveFrame();
    // WM_INITIALUPDATE to the frame's views, the first view active, the frame shown
    // (ActivateFrame) when bMakeVisible, the title brought up to date.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the frame (nCmdShow -1: as it was, restored when minimised) and brings it to top.
    virtual void ActivateFrame(int nCmdShow = -1);

    // --- Layout.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // Border space for an object shown in place: borderGet answers the client area left
    // by the bars, borderRequest grants any request, borderSet keeps the borders given (null:
    // none) and answers whether they changed, which calls for RecalcLayout.
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);

    // --- Title.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The title from m_strTitle and a document name (FWS_PREFIXTITLE puts the name first), with
    // ":n" when the frame is window n of its document.
    void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    // Marks the title for the next idle time (and the frame above, for a child frame).
    void DelayUpdateFrameTitle();

    // --- Menus.
    // Shows hMenuAlt, or the frame's own menu (m_hMenuDefault), on the menu bar.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    void DelayUpdateFrameMenu(HMENU hMenuAlt);
    virtual HACCEL GetDefaultAccelerator();

    // --- Prompts.
    // The status bar, or null (a child frame's is its MDI frame's).
    virtual CWnd* GetMessageBar();
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: the text of its string before "\n".
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // A command is being tracked (a menu item or a button under the pointer).
    BOOL IsTracking() const;

    // --- Control bars (bars.h).
    // The sides bars may dock at: CBRS_ALIGN_TOP, _BOTTOM, _LEFT, _RIGHT or _ANY.
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar at a side (AFX_IDW_DOCKBAR_TOP...; 0: the first allowed one of top, bottom,
    // left, right). A rectangle in screen coordinates chooses the row and the order in the
    // row. A floating bar comes back.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Moves the bar into a floating frame of its own at the screen point, laid out as
    // dwStyle's alignment asks (CBRS_ALIGN_LEFT or _RIGHT: a column).
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The bar of that window id in the frame's list (not routed).
    CControlBar* GetControlBar(UINT nID);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The docking, visibility and floating places of the docked bars, in the application's
    // profile: section lpszProfileName, key "BarState". Reading a missing or unreadable value
    // changes nothing. Bars floated by FloatControlBar are not kept.
    void SaveBarState(LPCSTR lpszProfileName) const;
    void LoadBarState(LPCSTR lpszProfileName);
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    // The dock bar of a side (AFX_IDW_DOCKBAR_TOP...), null when docking there is not enabled.
    CDockBar* GetDockBar(UINT nDockBarID) const;

    // --- Commands and messages.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Translates the frame's accelerators; in help mode the input is help's first.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A menu or accelerator command in help mode opens help on the command instead.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL IsFrameWnd() const override;

    // Handlers a derived frame's map may name (help, bars, closing).
    void OnClose();
    void OnHelp();
    void OnHelpIndex();
    void OnHelpUsing();
    void OnHelpFinder();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    // Context help (Shift+F1): the frame enters help mode, with the help cursor; the next click
    // in it opens help on what it hit (a tool bar button's command, a window's own context,
    // else its frame's), a menu command chosen meanwhile opens help on that command, and
    // Escape or the right button leaves the mode (frame_help.cpp).
    void OnContextHelp();
    // The Help button and the menu item are checked while the frame is in help mode.
    void OnUpdateContextHelp(CCmdUI* pCmdUI);
    BOOL IsInHelpMode() const { return m_bHelpMode; }
    void ExitHelpMode();
    // The help context of a click at a screen point on the window: the command of a tool bar
    // button, else the first answer to WM_HELPHITTEST from the window or a window above it,
    // else the resource help id of the nearest frame (this frame's at last).
    DWORD HelpContextAt(HWND hWnd, POINT ptScreen);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnDropFiles(HDROP hDropInfo);
    // A top-level frame passes the change of system colours on to every window inside it.
    void OnSysColorChange();
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    // --- Members.
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;
    BOOL m_bHelpMode = FALSE;
    UINT m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    UINT m_nIDLastMessage = 0;
    // Which window of its document this frame is (1, 2...); 0 for the only one.
    int m_nWindow = -1;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    CPtrList m_listControlBars;
    DWORD m_dwDockStyle = 0;
    CRect m_rectBorder;
    UINT m_nIdleFlags = 0;
    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

protected:
    // In help mode: a left click gives help on what it hit, Escape and the right button leave,
    // other input is swallowed. FALSE outside help mode.
    BOOL PreTranslateHelpMode(MSG* pMsg);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CControlBar;
    friend class CMiniDockFrameWnd;
    friend struct AfxDocking;
    struct Docking;
    std::unique_ptr<Docking> m_docking;
    Docking& DockingState();
    // Bars in slots and floating frames take the size their layout asks for.
    void RefitDockedBars();
    HMENU m_hMenuAlt = nullptr;
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Creates the MDI client.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

    // The active child frame (the platform's record: it changes when a child is activated
    // and is null only when no child is left), and whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDICascade();
    void MDICascade(int nType);
    void MDITile();
    void MDITile(int nType);
    void MDIIconArrange();
    // Sets the menu bar and the window pop-up; answers the menu shown before.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    // The pop-up of a menu bar that lists the children: the one holding one of the window
    // commands (57648-57663), else the one titled "Window"; null when there is none.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    CView* GetActiveView() const override;
    CDocument* GetActiveDocument() override;
    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CWnd* GetMessageBar() override;

    // Window commands.
    BOOL OnMDIWindowCmd(UINT nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnWindowNew();

    HWND m_hWndMDIClient = nullptr;

protected:
    void OnDestroy();
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    // The title string, shared menu and accelerators: the context's template's, when it has
    // one.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // An MDI child of pParentWnd (the main window when null), made maximised when the active
    // child is.
    using CFrameWnd::Create;
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CMDIFrameWnd* GetMDIFrame() const;
    // Destroys the frame through the MDI client, which activates the next child first.
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    BOOL DestroyWindow() override;

    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    using CFrameWnd::OnUpdateFrameMenu;
    // Activating: the MDI frame shows this frame's menu (its document's, else the shared
    // menu); the last deactivation gives the frame its own menu back.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    // WM_MDIACTIVATE: the old view is deactivated, the new one activated (and focused), then
    // the menu bar follows.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    // The document's accelerators, else the template's (m_hAccelTable), translated for the
    // MDI frame.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HACCEL GetDefaultAccelerator() override;
    CWnd* GetMessageBar() override;

    HMENU m_hMenuShared = nullptr;

protected:
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
