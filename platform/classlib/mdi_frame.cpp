// The MDI frame and its child frames.
#include "platform/classlib/document.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

namespace {

// The range runs from WM_KEYDOWN through the character and Alt-key messages. Both
// PreTranslateMessage methods use it to keep other messages away from TranslateAccelerator.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYLAST = 0x0108;

// Drops the ampersands that mark mnemonics, so "&Window" compares equal to "Window".
std::string WithoutMnemonic(const CString& text) {
    std::string plain;
    for (char c : text.str())
        if (c != '&')
            plain += c;
    return plain;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CMDIFrameWnd

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    // The base creates the window with its menu. That menu is recorded afterwards, as the one to
    // return to when no child supplies another.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The menu shown while no child is.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    CMenu* windowMenu = nullptr;
    // During LoadFrame this runs while the window is still being created, before m_hMenuDefault is
    // set, so the menu is then read from the window itself.
    const HMENU bar = m_hMenuDefault ? m_hMenuDefault : ::GetMenu(m_hWnd);
    if (HMENU popup = GetWindowMenuPopup(bar))
        windowMenu = CMenu::FromHandle(popup);
    return CreateClient(lpcs, windowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu ? pWindowMenu->m_hMenu : nullptr;
    // The client numbers its window list upward from this id, and OnCommand subtracts the same
    // constant to find the child, so the two must agree.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    m_hWndMDIClient =
        ::CreateWindowEx(0, MDICLIENT_CLASS, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                         m_hWnd, HandleFromNumber<HMENU>(AFX_IDW_PANE_FIRST), nullptr, &ccs);
    return m_hWndMDIClient != nullptr;
}

// Finds the pop-up in which the client lists its children, by command id first and by title
// second. The id pass works in whatever language the menu is written, while the title pass knows
// only the English word. Null means neither matched.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (!hMenuBar || !::IsMenu(hMenuBar))
        return nullptr;
    const int count = ::GetMenuItemCount(hMenuBar);
    // The pop-up holding a window command.
    for (int i = count - 1; i >= 0; --i) {
        // A plain item on the bar has no submenu and is passed over. The search runs from the
        // right, so of two pop-ups with window commands the rightmost wins.
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (!popup)
            continue;
        const int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            // A nested pop-up reports 0xFFFFFFFF, which lies above the range and cannot match;
            // ID_WINDOW_CASCADE, 57650, lies within 57648 to 57663 and does.
            const UINT id = ::GetMenuItemID(popup, j);
            if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST)
                return popup;
        }
    }
    // Else the one titled "Window".
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (!popup)
            continue;
        CString text;
        CMenu::FromHandle(hMenuBar)->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (CString(WithoutMnemonic(text)).CompareNoCase("Window") == 0)
            return popup;
    }
    return nullptr;
}

// Answers null without a client, without an active child, or when the active window has no
// CMDIChildWnd object; pbMaximized is FALSE in those cases.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    if (pbMaximized)
        *pbMaximized = FALSE;
    if (!m_hWndMDIClient)
        return nullptr;
    BOOL maximized = FALSE;
    const auto child = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    // The permanent lookup finds existing objects only, so a window the library did not create
    // gives null instead of a temporary wrapper.
    auto* frame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child));
    if (frame && pbMaximized)
        *pbMaximized = maximized;
    return frame;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    if (pWndActivate)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    if (pWnd)
        ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    if (pWnd)
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDINext() {
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDICascade() {
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType) {
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDITile() {
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

// nType travels as the message's flags. The overload without an argument sends 0, which Windows
// takes as vertical tiling.
void CMDIFrameWnd::MDITile(int nType) {
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange() {
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

// Answers the frame menu that was set before, so a caller can put it back. Windows takes a null
// frame menu as no change.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    const auto before = reinterpret_cast<HMENU>(::SendMessage(
        m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
    return CMenu::FromHandle(before);
}

// Views belong to the children, so the active child answers first and the base serves only when
// there is none. GetActiveDocument follows the same order.
CView* CMDIFrameWnd::GetActiveView() const {
    if (CMDIChildWnd* child = MDIGetActive())
        return child->GetActiveView();
    return CFrameWnd::GetActiveView();
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    if (CMDIChildWnd* child = MDIGetActive())
        return child->GetActiveDocument();
    return CFrameWnd::GetActiveDocument();
}

// Never null: the frame answers itself when no child is active, and OnUpdateFrameMenu relies on
// that to tell the two cases apart.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    if (CMDIChildWnd* child = MDIGetActive())
        return child;
    return this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // Cleared before the style test, so a pending title update counts as done even for a frame
    // that shows no document titles.
    m_nIdleFlags &= ~idleTitle;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    if (bAddToTitle && child && !maximized && doc) {
        UpdateFrameTitleForDocument(doc->GetTitle());
        return;
    }
    // A maximised child shows in the top-level window's title; otherwise a child without a
    // document gives its own title.
    CString title;
    if (child && !maximized)
        title = child->GetTitle();
    // A maximised child arrives here with an empty title and passes null. Windows itself adds the
    // caption of a maximised child to the frame's, so naming it here would show it twice.
    UpdateFrameTitleForDocument(title.IsEmpty() ? nullptr : title.GetString());
}

// An active child chooses the menu itself; the rest applies only when there is none.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    CFrameWnd* active = GetActiveFrame();
    if (active != this) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(active)) {
            child->OnUpdateFrameMenu(TRUE, child, hMenuAlt);
            return;
        }
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuDefault;
    // The bar and its window pop-up go in one message, so the client's list of children moves to
    // the menu now shown.
    if (m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
                      reinterpret_cast<LPARAM>(GetWindowMenuPopup(hMenuAlt)));
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active child frame (its view, document, template, itself, the application), then
    // this frame, then the application.
    if (CMDIChildWnd* child = MDIGetActive())
        if (child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    // Calls CWnd's version, stepping over CFrameWnd's, because the active child has already
    // offered the command to its view and document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // An item of the window pop-up activates its child.
    const UINT nID = LOWORD(wParam);
    // lParam is 0 for menus and accelerators but holds the window handle for a control, so a
    // control's id in this range is not taken for a list item.
    if (lParam == 0 && nID >= AFX_IDM_FIRST_MDICHILD && m_hWndMDIClient) {
        std::vector<HWND> children;
        for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child))
                children.push_back(child);
        // The offset picks among the visible children, topmost first: 0xFF02 - 0xFF00 = 2 is the
        // third. An offset past the end activates nothing, yet the command still counts as
        // handled.
        const std::size_t index = nID - AFX_IDM_FIRST_MDICHILD;
        if (index < children.size()) {
            ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[index]), 0);
            // Activation alone leaves a minimised child as an icon, so it is restored too.
            if (::IsIconic(children[index]))
                ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(children[index]), 0);
        }
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

// TRUE means the message is used up. Help mode comes first, then the child, and the frame's table
// sees only the keys they leave, so a child's accelerator wins over the same key here.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (PreTranslateHelpMode(pMsg))
        return TRUE;
    // The active child's accelerators first, then the frame's own.
    if (CMDIChildWnd* child = MDIGetActive())
        if (child->PreTranslateMessage(pMsg))
            return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return m_hAccelTable && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

CWnd* CMDIFrameWnd::GetMessageBar() {
    return CFrameWnd::GetMessageBar();
}

// Windows destroys the menu attached to a window along with it. A child's shared menu may be
// showing at this moment, so the default goes back first; otherwise the shared one would be
// destroyed and the default left over.
void CMDIFrameWnd::OnDestroy() {
    // The children go first, so none of them takes the frame's menu down with it.
    if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CFrameWnd::OnDestroy();
}

// While a child is active the frame hands the focus on, so that keys reach the child.
void CMDIFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (CMDIChildWnd* child = MDIGetActive())
        child->SetFocus();
    else
        CFrameWnd::OnSetFocus(pOldWnd);
}

// A menu change is queued only if no child is active and some other menu is showing, so a settled
// frame does not reset its menu on each idle pass.
LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // Without a child the frame's own menu shows.
    if (!MDIGetActive() && m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        DelayUpdateFrameMenu(nullptr);
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

// One handler serves four ON_COMMAND_EX entries, which pass it the id; FALSE lets the command
// travel on to other targets.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(static_cast<int>(MDITILE_HORIZONTAL));
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(static_cast<int>(MDITILE_VERTICAL));
        return TRUE;
    default:
        return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew() {
    // Another window on the active child's document.
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = doc ? doc->GetDocTemplate() : nullptr;
    // Without an active child, a document or a template there is nothing to open from, and the
    // command ends without a message.
    if (!pTemplate)
        return;
    CFrameWnd* frame = pTemplate->CreateNewFrame(doc, active);
    if (!frame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // Create strips WS_VISIBLE, so the new frame is still hidden. This call must follow, as it
    // gives the views their first update and activates the frame.
    pTemplate->InitialUpdateFrame(frame, doc);
}

// ---------------------------------------------------------------------------------------------
// CMDIChildWnd

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

// Does the work without the base: the title is the first part of the resource string, and the menu
// and accelerators come from the template. A missing string leaves the title empty.
BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString full;
    CString title;
    if (full.LoadString(nIDResource))
        AfxExtractSubString(title, full, 0);
    const LPCSTR className = GetIconWndClass(dwDefaultStyle, nIDResource);
    if (pContext)
        if (auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)) {
            // A child window cannot carry a menu bar, so the handle is kept for OnUpdateFrameMenu
            // to show on the MDI frame. It is set before Create because creation can already
            // activate the child.
            m_hMenuShared = pTemplate->m_hMenuShared;
            m_hAccelTable = pTemplate->m_hAccelTable;
        }
    // A parent that is not an MDI frame becomes null in the cast, and Create then tries the main
    // window.
    return Create(className, title, dwDefaultStyle, rectDefault, dynamic_cast<CMDIFrameWnd*>(pParentWnd),
                  pContext);
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (!pParentWnd)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
        // No window exists whose end would call PostNcDestroy, so it is called here to give the
        // object the same ending. Nothing touches the object afterwards.
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName;
    // A new child is maximised when the active one is; it shows when activated.
    BOOL maximized = FALSE;
    pParentWnd->MDIGetActive(&maximized);
    // Both bits are forced whatever the caller passed; ActivateFrame later finds the window hidden
    // and shows it.
    dwStyle = (dwStyle | WS_CHILD) & ~WS_VISIBLE;
    if (maximized)
        dwStyle |= WS_MAXIMIZE;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
    // Only rect.left decides. CW_USEDEFAULT there leaves place and size to Windows; otherwise
    // edges become sizes, so left 20 and right 320 give cx 300.
    if (rect.left != CW_USEDEFAULT) {
        x = rect.left;
        y = rect.top;
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, pParentWnd->m_hWndMDIClient,
                    nullptr, pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    // The first parent is the MDI client, the second the frame. The result is null if that window
    // is no CMDIFrameWnd, and the callers here test for it.
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(::GetParent(m_hWnd))));
}

void CMDIChildWnd::MDIDestroy() {
    const HWND client = ::GetParent(m_hWnd);
    ::SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate() {
    ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize() {
    ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() {
    ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    // Copied to locals because MDIDestroy ends the window and may end this object with it; no
    // member is read after that call.
    CMDIFrameWnd* frame = GetMDIFrame();
    const HWND frameHandle = frame ? frame->m_hWnd : nullptr;
    const HWND self = m_hWnd;
    // Through the client, which activates the next child first.
    MDIDestroy();
    // A direct destroy for a window that outlived the message.
    if (::IsWindow(self))
        ::DestroyWindow(self);
    if (frameHandle && ::IsWindow(frameHandle))
        frame->DelayUpdateFrameTitle();
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* frame = GetMDIFrame();
    // -1 asks for a choice: maximised if the active child or this one is, minimised if the style
    // says so, normal if hidden. A child already visible and normal keeps -1 and skips ShowWindow.
    if (nCmdShow == -1) {
        BOOL maximized = FALSE;
        if (frame)
            frame->MDIGetActive(&maximized);
        const DWORD style = GetStyle();
        if (maximized || (style & WS_MAXIMIZE))
            nCmdShow = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            nCmdShow = SW_SHOWMINIMIZED;
        else if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
    }
    const HWND self = m_hWnd;
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    // Showing runs message handlers that may close the window, so the copied handle is tested
    // before members are used again.
    if (!::IsWindow(self))
        return;
    MDIActivate();
    if (frame && ::IsWindow(frame->m_hWndMDIClient))
        ::SendMessage(frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    if (frame && !(frame->GetStyle() & WS_CHILD) && frame->IsWindowVisible())
        ::SetActiveWindow(frame->m_hWnd);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    m_nIdleFlags &= ~idleTitle;
    // Comes before the style test, because the frame's title depends on its active child even if
    // this window's own caption stays as it is.
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(bAddToTitle);
    if (!(GetStyle() & FWS_ADDTOTITLE) || !bAddToTitle)
        return;
    CDocument* doc = GetActiveDocument();
    CString text = doc ? doc->GetTitle() : m_strTitle;
    // Tells apart several windows on one document: title "Plan" with m_nWindow 2 becomes "Plan:2".
    if (m_nWindow > 0) {
        CString number;
        number.Format(":%d", m_nWindow);
        text += number;
    }
    CString current;
    GetWindowText(current);
    // An unchanged caption is left alone, which saves a repaint.
    if (current != text)
        SetWindowText(text);
}

// The menu is the first one found of hMenuAlt, the document's default menu (on activation only),
// m_hMenuShared and the frame's default.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame || !frame->m_hWndMDIClient)
        return;
    if (!hMenuAlt && bActivate)
        if (CDocument* doc = GetActiveDocument())
            hMenuAlt = doc->GetDefaultMenu();
    if (!hMenuAlt)
        hMenuAlt = m_hMenuShared;
    // Stays null when this child gives way to another, since that child sends its own menu.
    HMENU show = nullptr;
    if (bActivate)
        show = hMenuAlt ? hMenuAlt : frame->m_hMenuDefault;
    else if (!pActivateWnd)
        show = frame->m_hMenuDefault; // the last child went
    if (show)
        ::SendMessage(frame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(show),
                      reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup(show)));
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam) {
    // The child receives the window losing activation in wParam and the one gaining it in lParam.
    // This differs from the message sent to the client, where wParam names the child to activate.
    const auto activated = reinterpret_cast<HWND>(lParam);
    const auto deactivated = reinterpret_cast<HWND>(wParam);
    OnMDIActivate(activated == m_hWnd, CWnd::FromHandle(activated), CWnd::FromHandle(deactivated));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    const HWND self = m_hWnd;
    CView* view = GetActiveView();
    // The view hears of both gain and loss; a child without a view takes the focus itself, and
    // only on gain.
    if (view)
        view->OnActivateView(bActivate, view, view);
    else if (bActivate)
        SetFocus();
    // The view's handler may have closed this window, so the copied handle is tested before going
    // on.
    if (!::IsWindow(self))
        return;
    if (bActivate || !pActivateWnd)
        OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->DelayUpdateFrameTitle();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // The child's accelerators, translated for the MDI frame (which shows the menu).
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL accel = GetDefaultAccelerator();
        CMDIFrameWnd* frame = GetMDIFrame();
        // The frame is the target, so the resulting command enters at the frame and comes back to
        // this child through its OnCmdMsg.
        return accel && frame && ::TranslateAccelerator(frame->m_hWnd, accel, pMsg);
    }
    return FALSE;
}

HACCEL CMDIChildWnd::GetDefaultAccelerator() {
    return CFrameWnd::GetDefaultAccelerator();
}

CWnd* CMDIChildWnd::GetMessageBar() {
    CMDIFrameWnd* frame = GetMDIFrame();
    // Children have no status bar of their own here, so their prompts appear in the frame's.
    return frame ? frame->GetMessageBar() : nullptr;
}

// The title is only marked for a later update, so a run of size messages does not rewrite it each
// time.
void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximising or restoring changes the frame's title.
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->DelayUpdateFrameTitle();
}
