/*
 * Runs a frame window: its creation from resources, its active view, the layout of bars around the
 * client pane, its title, menu, prompts and help, and the closing of its document. The creation
 * context travels through CreateEx to OnCreate, OnCreateClient and CreateView, so the view exists
 * before Create returns. Many later changes are only noted, in m_nIdleFlags and m_nIDTracking, and
 * carried out when AfxIdleUpdate sends WM_IDLEUPDATECMDUI. The installed hooks tie frames to the
 * message loop's translation, idle and focus steps. PostNcDestroy deletes the object, so frames
 * must come from new and must not be touched once destroyed.
 */
#include "platform/classlib/frame.h"

#include "platform/classlib/bars.h"
#include "platform/classlib/docking_internal.h"
#include "platform/classlib/document.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/loop.h"
#include "platform/win/text_encoding.h"

#include <QGuiApplication>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_DROPFILES()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFFFFFFu, OnToolTipText)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);

namespace {

// Every frame object, for the idle update.
std::vector<CFrameWnd*>& Frames() {
    // Built on first use, so it is ready for a frame constructed during static initialization. It
    // holds plain pointers; the constructor and destructor of CFrameWnd keep it in step.
    static std::vector<CFrameWnd*> frames;
    return frames;
}

// PreTranslateMessage offers only messages in this range to the accelerator table.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYLAST = 0x0108;

// The left edge alone decides; the other three are not looked at.
bool IsDefaultRect(const RECT& rect) {
    return rect.left == CW_USEDEFAULT;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Relations (declared with CWnd).

CFrameWnd* CWnd::GetParentFrame() const {
    // The climb starts at the parent, so a frame does not answer itself. The limit of 1000 steps
    // ends it even if the parent chain were a loop.
    int guard = 0;
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd && guard < 1000; hWnd = ::GetParent(hWnd), ++guard)
        if (CWnd* wnd = FromHandlePermanent(hWnd); wnd && wnd->IsFrameWnd())
            return dynamic_cast<CFrameWnd*>(wnd);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (!m_hWnd)
        return nullptr;
    // Starts at this window when it is a frame, else at the nearest frame above, and climbs until
    // no frame lies above.
    CFrameWnd* frame = IsFrameWnd() ? dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    for (int guard = 0; frame && guard < 1000; ++guard) {
        CFrameWnd* above = frame->GetParentFrame();
        if (!above)
            break;
        frame = above;
    }
    return frame;
}

// ---------------------------------------------------------------------------------------------
// Construction and creation.

CFrameWnd::CFrameWnd() {
    // The frame is listed before it has a window, which is why the idle update tests each handle.
    Frames().push_back(this);
}

CFrameWnd::~CFrameWnd() {
    std::erase(Frames(), this);
}

BOOL CFrameWnd::IsFrameWnd() const {
    return TRUE;
}

// Style and resource id are ignored here; an override can choose a class by them.
LPCSTR CFrameWnd::GetIconWndClass(DWORD, UINT) {
    return FRAMEWINDOW_CLASS;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = FRAMEWINDOW_CLASS;
    return TRUE;
}

// On FALSE the frame has deleted itself, so the caller must drop its pointer.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString full;
    // The string's fields are divided by newlines and the first is the title. Without the string,
    // m_strTitle keeps what it had.
    if (full.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, full, 0);
    const LPCSTR className = GetIconWndClass(dwDefaultStyle, nIDResource);
    // Create assigns m_strTitle from the pointer it is given; a separate copy keeps that from
    // being the member's own buffer.
    const CString title = m_strTitle;
    if (!Create(className, title, dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCE(static_cast<WORD>(nIDResource)), 0, pContext))
        return FALSE; // the frame is gone (PostNcDestroy)
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(nIDResource));
    // A missing table leaves a null handle, and PreTranslateMessage then translates nothing unless
    // the document has a table.
    m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
    // With a context the initial update is left to the caller, as InitialUpdateFrame does it once
    // the document is ready. Without one it has to happen here.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName) {
        menu = ::LoadMenu(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
        // A missing menu ends as a failed window does: PostNcDestroy deletes the frame, and
        // nothing may use it afterwards.
        if (!menu) {
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
    // The default rectangle is passed on unchanged, because its width would come out as
    // CW_USEDEFAULT - CW_USEDEFAULT, which is 0.
    if (!IsDefaultRect(rect)) {
        x = rect.left;
        y = rect.top;
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    // After a failure the object may already be deleted, so only the local menu handle is used
    // below.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
        // A menu the window never took is ours to free; one it took went with it.
        if (menu && ::IsMenu(menu))
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

// Answering -1 stops the creation of the window.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    AfxInstallWindowHooks();
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Kept as the menu OnUpdateFrameMenu falls back on; one set earlier is not replaced.
    if (!m_hMenuDefault)
        m_hMenuDefault = ::GetMenu(m_hWnd);
    auto* context = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (!OnCreateClient(lpCreateStruct, context))
        return -1;
    // The view was created with an empty rectangle and gets its size from this first layout.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // A frame without a view class is valid: it succeeds with no client window.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// Makes the view from its runtime class. InitialUpdateFrame and RecalcLayout find the pane by its
// id, so a view meant as the main pane needs AFX_IDW_PANE_FIRST.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    // An object of the wrong class has no window to delete it, so it is deleted here; for a null
    // object the delete does nothing.
    if (!view) {
        delete object;
        return nullptr;
    }
    // A view that fails deletes itself.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID,
                      pContext))
        return nullptr;
    return view;
}

void CFrameWnd::OnDestroy() {
    // The help cursor belongs to the whole application and would outlive the frame.
    ExitHelpMode();
    // The frame's own menu is on the bar when it goes (a shared one is not the frame's).
    if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        ::WinHelp(m_hWnd, nullptr, HELP_QUIT, 0);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
    // The main window's end is the program's.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        // Cleared before the delete so that the application does not keep a pointer to a frame
        // that is gone.
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Must stay the last statement: no member may be used after it.
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no client area worth laying out; restoring it brings another size
    // message.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // The frame hands the focus on to its view. The window test covers a view whose window has
    // already been destroyed.
    if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

// ---------------------------------------------------------------------------------------------
// Active view and document.

CView* CFrameWnd::GetActiveView() const {
    return m_pViewActive;
}

// Tells the old view first and then the new one. bNotify FALSE silences only the new view; the old
// one is still told.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (pViewNew == old)
        return;
    // Empty while the old view is told, so that a view set by a nested call can be recognized
    // below.
    m_pViewActive = nullptr;
    if (old)
        old->OnActivateView(FALSE, pViewNew, old);
    // Deactivating may have made another view active: that one stays.
    if (m_pViewActive)
        return;
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() {
    return this;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* view = nullptr;
    // With no active view yet, the first pane is taken without notice, because it has not had its
    // initial update. Its activation follows at the end of the visible branch. If a view was
    // active already, the local view stays null and those steps are skipped.
    if (!m_pViewActive) {
        CWnd* pane = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)));
        if ((view = dynamic_cast<CView*>(pane)) != nullptr)
            SetActiveView(view, FALSE);
    }
    if (bMakeVisible) {
        // An initial update may destroy the frame. The handle is kept in a local so that the test
        // below does not read a deleted object.
        const HWND self = m_hWnd;
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (!::IsWindow(self))
            return;
        if (view)
            view->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        // While the application has no main window, the frame takes the show command the program
        // was started with. It is used once: the -1 left behind lets later frames choose for
        // themselves.
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) {
            nCmdShow = app->m_nCmdShow;
            app->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        // An MDI child's activation has activated its view already.
        if (view && m_pViewActive == view && !dynamic_cast<CMDIChildWnd*>(this))
            view->OnActivateView(TRUE, view, view);
    }
    // The counts are refreshed before the title, whose text uses m_nWindow.
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1 means choose: a hidden frame is shown normally and a minimized one is restored. A frame
    // already on screen keeps -1, so ShowWindow is not called and a maximized frame stays
    // maximized.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    // Only a visible top-level frame is made the active window; child frames are left out.
    if (!(GetStyle() & WS_CHILD) && IsWindowVisible())
        ::SetActiveWindow(m_hWnd);
}

// ---------------------------------------------------------------------------------------------
// Layout.

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd)
        return;
    // Docked bars get their sizes first, since the positioning below works with them.
    RefitDockedBars();
    // The range 0 to 0xFFFF lets every bar id take part. What the bars leave goes to the first
    // pane, less the widths in m_rectBorder.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
}

// Passes one layout record from child to child with WM_SIZEPARENT. Each bar takes its strip from
// layout.rect, so the order of the children decides which bar gets the outer edge, and the rest
// goes to the window nIDLeftOver.
void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                               LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout;
    layout.bStretch = bStretch;
    // A query only measures; the windows stay where they are.
    layout.hDWP = nFlag == reposQuery ? nullptr : &layout;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    HWND leftOver = nullptr;
    // The handles are collected first because a bar's answer may reorder or destroy windows while
    // the walk goes on.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        if (!::IsWindow(child))
            continue;
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // The left-over window is only remembered here, since its rectangle is not known until the
        // bars have taken theirs.
        if (id == nIDLeftOver)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast && CWnd::FromHandlePermanent(child))
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (nFlag == reposQuery) {
        // A stretched query answers the rectangle that is left; otherwise it answers the total
        // size the bars need, placed at 0,0.
        if (lpRectParam) {
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        }
        return;
    }
    if (nIDLeftOver != 0 && leftOver && ::IsWindow(leftOver)) {
        // Here the parameter holds four border widths, not a rectangle. A remainder of 0,0,800,600
        // with widths 2,3,4,5 becomes 2,3,796,595.
        if (nFlag == reposExtra && lpRectParam) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        // Bars larger than the client area can leave a negative size, which is raised to 0.
        const RECT& r = layout.rect;
        ::MoveWindow(leftOver, r.left, r.top, std::max(0L, static_cast<long>(r.right - r.left)),
                     std::max(0L, static_cast<long>(r.bottom - r.top)), TRUE);
    }
}

// Reports or stores border space. Each request is granted, and setting answers TRUE only when the
// stored widths changed. Nothing moves here: new widths show at the next RecalcLayout.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    switch (nBorderCmd) {
    case borderGet:
        if (lpRectBorder)
            RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, lpRectBorder);
        return TRUE;
    case borderRequest:
        return TRUE;
    case borderSet:
        if (!lpRectBorder) {
            if (m_rectBorder.IsRectNull())
                return FALSE;
            m_rectBorder.SetRectEmpty();
            return TRUE;
        }
        if (m_rectBorder == *lpRectBorder)
            return FALSE;
        m_rectBorder = *lpRectBorder;
        return TRUE;
    default:
        return TRUE;
    }
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify) {
    // Flags are added to those already waiting, so a later call without notice does not cancel an
    // earlier one that asked for it.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

// ---------------------------------------------------------------------------------------------
// Title.

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // Cleared before the style test, so that a frame which does not show document titles also
    // settles its request.
    m_nIdleFlags &= ~idleTitle;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// With title "App", document "Notes" and window number 2, the prefix style gives "Notes:2 - App"
// and the other "App - Notes:2". Without a document only the title remains, with no number.
void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
    CString text;
    CString window;
    if (m_nWindow > 0)
        window.Format(":%d", m_nWindow);
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (lpszDocName)
            text = CString(lpszDocName) + window + " - ";
        text += m_strTitle;
    } else {
        text = m_strTitle;
        if (lpszDocName)
            text += CString(" - ") + lpszDocName + window;
    }
    CString current;
    GetWindowText(current);
    // Setting an unchanged title would only cause a needless repaint.
    if (current != text)
        SetWindowText(text);
}

// The request climbs through the frames above as well, since an outer title may name the document
// of an inner frame.
void CFrameWnd::DelayUpdateFrameTitle() {
    m_nIdleFlags |= idleTitle;
    if (CFrameWnd* above = GetParentFrame())
        above->DelayUpdateFrameTitle();
}

// ---------------------------------------------------------------------------------------------
// Menus and accelerators.

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    // A menu given by the caller comes first, then the document's, then the frame's own.
    if (!hMenuAlt) {
        if (CDocument* doc = GetActiveDocument())
            hMenuAlt = doc->GetDefaultMenu();
        if (!hMenuAlt)
            hMenuAlt = m_hMenuDefault;
    }
    if (hMenuAlt && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

// The handle is used only at the next idle update and must stay valid until then. Null leaves the
// choice of menu to that moment.
void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

// The document's table replaces the frame's as a whole; the two are not merged.
HACCEL CFrameWnd::GetDefaultAccelerator() {
    if (CDocument* doc = GetActiveDocument())
        if (HACCEL accel = doc->GetDefaultAccelerator())
            return accel;
    return m_hAccelTable;
}

// Help mode sees the message first, because it has to swallow keys that would otherwise run as
// accelerators.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (PreTranslateHelpMode(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL accel = GetDefaultAccelerator();
        return accel && ::TranslateAccelerator(m_hWnd, accel, pMsg);
    }
    return FALSE;
}

// Runs the update handlers for each item just before the menu shows, so that its checks and
// enabled states are current. The system menu is left alone.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    // This count is the error answer, -1 as an unsigned number; looping up to it would not end in
    // any useful time.
    if (state.m_nIndexMax == 0xFFFFFFFFu)
        return;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == 0xFFFFFFFFu) {
            // A pop-up: its first item's command decides whether it shows enabled.
            state.m_pSubMenu = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == 0xFFFFFFFFu)
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Items whose command has no handler are disabled only when m_bAutoMenuEnable is set,
            // and not for ids from 0xF000 up, the range of system commands.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // The update may have inserted or removed items.
        const UINT count = pPopupMenu->GetMenuItemCount();
        // Steps back by the number of removed items. With 10 items and index 5, an update leaving
        // 8 moves the index to 3, then past items that still carry the id just updated. The
        // minimum keeps the unsigned index from wrapping below 0.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - count);
            while (state.m_nIndex < count &&
                   pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

// ---------------------------------------------------------------------------------------------
// Prompts.

CWnd* CFrameWnd::GetMessageBar() {
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR)));
}

// Writes straight to the bar and repaints it at once. The tracked id is unchanged, so the next
// tracked prompt replaces this text.
void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    if (CWnd* bar = GetMessageBar()) {
        bar->SetWindowText(lpszText);
        bar->UpdateWindow();
    }
}

// Goes through the message so that its handler records the id along with showing the text.
void CFrameWnd::SetMessageText(UINT nID) {
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

// Takes the part before the first newline; the part after it is the tool tip. An unknown id gives
// an empty prompt.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    CString full;
    if (full.LoadString(nID))
        AfxExtractSubString(rMessage, full, 0);
    else
        rMessage.Empty();
}

// True while a real command is tracked; OnCommandHelp uses it to choose between help on that
// command and help on the frame.
BOOL CFrameWnd::IsTracking() const {
    return m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_IDLEMESSAGE;
}

// Text in lParam wins over a string id in wParam, and with both 0 the bar is cleared. The answer
// is the previous id, which lets a sender put the old prompt back.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT last = m_nIDLastMessage;
    if (CWnd* bar = GetMessageBar()) {
        CString message;
        if (lParam)
            message = reinterpret_cast<LPCSTR>(lParam);
        else if (wParam)
            GetMessageString(static_cast<UINT>(wParam), message);
        bar->SetWindowText(message);
        // The frame that owns the bar tracks the same prompt.
        if (CFrameWnd* owner = bar->GetParentFrame(); owner && owner != this) {
            owner->m_nIDLastMessage = static_cast<UINT>(wParam);
            owner->m_nIDTracking = static_cast<UINT>(wParam);
        }
    }
    // Recorded even without a bar; otherwise the two ids would stay different and each idle update
    // would send the message again.
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    return static_cast<LRESULT>(last);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU) {
    if (nFlags == 0xFFFF) {
        // The menu closed: back to the idle prompt at the next idle time, which a message
        // makes sure comes.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        PostMessage(WM_KICKIDLE);
        return;
    }
    // Separators, pop-ups and the entries of the MDI window list have no prompt, so tracking 0
    // clears the bar.
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)) || nItemID >= AFX_IDM_FIRST_MDICHILD)
        m_nIDTracking = 0;
    else
        m_nIDTracking = nItemID;
    // A menu keeps the loop from idling: the prompt shows now.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking, 0);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho) {
    CWnd::OnEnterIdle(nWhy, pWho);
    // Catches up when the tracked prompt has not been shown while a menu is open.
    if (nWhy == MSGF_MENU && m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // The menu comes before the layout, because a new menu bar can change the height of the client
    // area.
    if (m_nIdleFlags & idleMenu) {
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        UpdateWindow();
    } else {
        // Bars that changed their contents get their new sizes.
        RefitDockedBars();
    }
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    // The keyboard's toggle states are not known here: the indicators show nothing.
    pCmdUI->Enable(FALSE);
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    auto* text = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
    UINT_PTR id = pNMHDR->idFrom;
    // With this flag the id field holds a window handle, and the command is that window's control
    // id.
    if (text->uFlags & TTF_IDISHWND)
        id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    // An empty text is set first, so a tool without a string shows no tip.
    text->szText[0] = '\0';
    text->lpszText = text->szText;
    if (id != 0) {
        // The tip is the part of the command's string after "\n".
        CString full;
        CString tip;
        if (full.LoadString(static_cast<UINT>(id)))
            AfxExtractSubString(tip, full, 1);
        // A string "Open a file\nOpen" gives the tip "Open", cut to fit the fixed buffer of the
        // notification.
        win::CopyTextCut(tip.str(), text->szText, sizeof text->szText);
    }
    if (pResult)
        *pResult = 0;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Commands.

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view (and its document and template) first, then the frame, then the
    // application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The first handler that answers TRUE ends the route.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Closing the main window: every document is asked; the first Cancel stops it.
        if (!app->SaveAllModified())
            return;
        // Nothing is hidden or closed until the user has agreed for every document. Destroying the
        // main window comes last, since PostNcDestroy then posts the quit message.
        app->HideApplication();
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    // Any other frame asks only its own document, which can refuse.
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc && doc->m_bAutoDelete) {
        // The document's last frame closes the document.
        bool otherFrame = false;
        // One view in another frame is enough to keep the document open, and the search stops
        // there.
        for (POSITION pos = doc->GetFirstViewPosition(); pos && !otherFrame;) {
            CView* view = doc->GetNextView(pos);
            otherFrame = view->GetParentFrame() != this;
        }
        if (!otherFrame) {
            // Closing the document also closes its frames, so this object may be gone on return
            // and is not used again.
            doc->OnCloseDocument();
            return;
        }
        // The document lives on in another frame and is told while this frame's views still exist.
        doc->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    SetActiveWindow();
    const UINT count = ::DragQueryFile(hDropInfo, 0xFFFFFFFFu, nullptr, 0);
    std::vector<std::string> files;
    for (UINT i = 0; i < count; ++i) {
        // One byte more than the length leaves room for the terminator: a name of 5 bytes gets a
        // buffer of 6 and is then cut back to 5. The names are copied because DragFinish frees the
        // drop data before the files are opened.
        std::string name(::DragQueryFile(hDropInfo, i, nullptr, 0) + 1, '\0');
        name.resize(::DragQueryFile(hDropInfo, i, name.data(), static_cast<UINT>(name.size())));
        files.push_back(std::move(name));
    }
    ::DragFinish(hDropInfo);
    if (CWinApp* app = AfxGetApp())
        for (const std::string& file : files)
            app->OpenDocumentFile(file.c_str());
}

void CFrameWnd::OnSysColorChange() {
    CWnd::OnSysColorChange();
    // The top-level frame's message already reaches every level below, so a child frame that sent
    // it on would repeat it.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* bar = GetControlBar(nID);
    // FALSE lets the command go on to other handlers.
    if (!bar)
        return FALSE;
    // The bar is switched to the opposite of its current visible style, at once rather than at
    // idle time.
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    if (CControlBar* bar = GetControlBar(pCmdUI->m_nID)) {
        pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    // This frame has no such bar, so another handler may still update the item.
    pCmdUI->ContinueRouting();
}

// ---------------------------------------------------------------------------------------------
// Help.

namespace {

// The application's WinHelp is preferred, so that its override applies; the owner window matters
// only without an application.
void Help(ULONG_PTR data, UINT command, HWND owner) {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(data, command);
    else
        ::WinHelp(owner, nullptr, command, data);
}

} // namespace

void CFrameWnd::OnHelp() {
    // The window with the focus and the windows above it are asked in turn; the first that
    // answers has given help.
    int guard = 0;
    // Where there is no parent the climb goes on to the owner, which leads from a dialog to the
    // window that opened it.
    for (HWND hWnd = ::GetFocus(); hWnd && guard < 1000; ++guard) {
        if (::SendMessage(hWnd, WM_COMMANDHELP, 0, 0))
            return;
        const HWND above = ::GetParent(hWnd);
        hWnd = above ? above : ::GetWindow(hWnd, GW_OWNER);
    }
    // Without a focus, or when its chain ends outside this frame, the frame itself has not been
    // asked yet. The index is the last resort.
    if (::IsWindow(m_hWnd) && ::SendMessage(m_hWnd, WM_COMMANDHELP, 0, 0))
        return;
    Help(0, HELP_INDEX, m_hWnd);
}

void CFrameWnd::OnHelpIndex() {
    Help(0, HELP_INDEX, m_hWnd);
}

void CFrameWnd::OnHelpUsing() {
    Help(0, HELP_HELPONHELP, m_hWnd);
}

void CFrameWnd::OnHelpFinder() {
    Help(0, HELP_FINDER, m_hWnd);
}

void CFrameWnd::OnContextHelp() {
    if (m_bHelpMode)
        return;
    // Qt keeps override cursors on a stack. The flag pairs one set with one restore, so a second
    // request must not push another cursor.
    m_bHelpMode = TRUE;
    QGuiApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void CFrameWnd::OnUpdateContextHelp(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bHelpMode ? 1 : 0);
}

void CFrameWnd::ExitHelpMode() {
    if (!m_bHelpMode)
        return;
    // Without a matching set, the restore would remove a cursor that someone else placed, hence
    // the test above.
    m_bHelpMode = FALSE;
    QGuiApplication::restoreOverrideCursor();
}

// Climbs from the clicked window to this frame and takes the first answer at each level: a bar's
// tool, then the window's own hit test, then a frame's resource id. A tool with command 57 gives
// HID_BASE_COMMAND + 57; 0 means there is no help for the point.
DWORD CFrameWnd::HelpContextAt(HWND hWnd, POINT ptScreen) {
    int guard = 0;
    for (HWND window = hWnd; window && guard < 1000; window = ::GetParent(window), ++guard) {
        // Each window has its own origin, so the point is converted anew at every level.
        POINT client = ptScreen;
        ::ScreenToClient(window, &client);
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (auto* bar = dynamic_cast<CControlBar*>(object)) {
            const int command = bar->OnToolHitTest(CPoint(client.x, client.y), nullptr);
            if (command > 0)
                return HID_BASE_COMMAND + static_cast<DWORD>(command);
        }
        if (const LRESULT context = ::SendMessage(window, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y)))
            return static_cast<DWORD>(context);
        if (auto* frame = dynamic_cast<CFrameWnd*>(object); frame && frame->m_nIDHelp)
            return HID_BASE_RESOURCE + frame->m_nIDHelp;
        if (window == m_hWnd)
            break;
    }
    return m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

BOOL CFrameWnd::PreTranslateHelpMode(MSG* pMsg) {
    if (!m_bHelpMode)
        return FALSE;
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN: {
        // The context is looked up first and help mode is left before help opens, so the
        // question-mark cursor does not stay over it. TRUE swallows the click, and the tool under
        // the mouse does not run.
        const DWORD context = HelpContextAt(pMsg->hwnd, pMsg->pt);
        ExitHelpMode();
        if (context)
            Help(context, HELP_CONTEXT, m_hWnd);
        return TRUE;
    }
    case WM_RBUTTONDOWN:
        ExitHelpMode();
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Escape leaves help mode; other keys are swallowed and the mode stays on.
        if (pMsg->wParam == VK_ESCAPE)
            ExitHelpMode();
        return TRUE;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return TRUE;
    // Messages not listed here, such as mouse moves and painting, run as usual in help mode.
    default:
        return FALSE;
    }
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A menu command or accelerator in help mode: help on that command.
    if (m_bHelpMode && lParam == 0) {
        ExitHelpMode();
        Help(HID_BASE_COMMAND + LOWORD(wParam), HELP_CONTEXT, m_hWnd);
        return TRUE;
    }
    // A control's notification carries its window in lParam and comes here even in help mode.
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam) {
    // A context given by the sender is used as it is. With 0, it is the command now tracked in the
    // menu, else the frame's resource.
    if (lParam == 0)
        lParam = IsTracking() ? static_cast<LPARAM>(HID_BASE_COMMAND + m_nIDTracking)
                              : static_cast<LPARAM>(HID_BASE_RESOURCE + m_nIDHelp);
    if (lParam == 0)
        return FALSE;
    Help(static_cast<ULONG_PTR>(lParam), HELP_CONTEXT, m_hWnd);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The idle update and the window hooks.

void AfxIdleUpdate() {
    // An update handler may run a message loop of its own, which would come back here; the flag
    // makes that inner call do nothing.
    static bool updating = false;
    if (updating)
        return;
    updating = true;
    // Handles are gathered before the first message, since a handler may create or delete frames
    // and change the list. Child frames are left out because the send to descendants reaches them.
    std::vector<HWND> tops;
    for (CFrameWnd* frame : Frames())
        if (::IsWindow(frame->m_hWnd) && !(frame->GetStyle() & WS_CHILD) && frame->IsWindowVisible())
            tops.push_back(frame->m_hWnd);
    for (HWND top : tops) {
        CWnd* wnd = CWnd::FromHandlePermanent(top);
        if (!wnd)
            continue;
        ::SendMessage(top, WM_IDLEUPDATECMDUI, TRUE, 0);
        // Looked up again because the frame may have been deleted while it handled its own update.
        if ((wnd = CWnd::FromHandlePermanent(top)) != nullptr)
            wnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    updating = false;
}

namespace {

// Without an application object the message still goes through the windows' own translation.
BOOL PreTranslateHook(MSG* msg) {
    if (CWinApp* app = AfxGetApp())
        return app->PreTranslateMessage(msg);
    return AfxWalkPreTranslateTree(msg);
}

bool IdleHook(long count) {
    if (CWinApp* app = AfxGetApp())
        return app->OnIdle(count) != FALSE;
    // Stands in for the application's idle work: the update runs at count 0, and later counts
    // answer false to say nothing is left.
    if (count <= 0) {
        AfxIdleUpdate();
        return true;
    }
    return false;
}

// The focus entered a window: the view holding it becomes its frame's active view, and an
// MDI child frame holding it becomes the active child.
void FocusHook(HWND hWndFocus) {
    // Activating a view or a child frame can move the focus and call this hook again; the flag
    // ignores those nested calls.
    static bool busy = false;
    if (busy)
        return;
    busy = true;
    int guard = 0;
    for (HWND hWnd = hWndFocus; hWnd && guard < 1000; hWnd = ::GetParent(hWnd), ++guard) {
        auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(hWnd));
        // Climbs until the nearest view is found; views further out are not considered.
        if (!view)
            continue;
        const HWND viewHandle = view->m_hWnd;
        if (CFrameWnd* frame = view->GetParentFrame()) {
            const HWND frameHandle = frame->m_hWnd;
            // The MDI child is activated before its view, and only when another child is active.
            if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
                if (CMDIFrameWnd* mdi = child->GetMDIFrame(); mdi && mdi->MDIGetActive() != child)
                    child->MDIActivate();
            // That activation may have destroyed either window, so the saved handles are tested
            // before the objects are used.
            if (::IsWindow(frameHandle) && ::IsWindow(viewHandle) && frame->m_pViewActive != view)
                frame->SetActiveView(view);
        }
        break;
    }
    busy = false;
}

} // namespace

// Called whenever a frame or form window is created; repeat calls set the same three functions.
void AfxInstallWindowHooks() {
    win::SetPreTranslateHook(&PreTranslateHook);
    win::SetIdleHook(&IdleHook);
    win::SetFocusHook(&FocusHook);
}
