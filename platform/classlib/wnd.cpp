/*
 * Ties CWnd objects to window handles, carries each window message to a handler, and wraps the
 * window calls made on the handle. An object gets its window by creating or subclassing one, and
 * then receives its messages, or by Attach, which only records the pair. A received message goes
 * through ReceiveMessage, WindowProc and OnWndMsg to a message-map row, and to DefWindowProc when
 * no row takes it. Commands, notifications and owner-draw messages are offered to the control's
 * own object before the parent's map. The stacks of current messages and of creations in progress
 * are shared by all objects, so nested calls must push and pop in order.
 */
#include "platform/classlib/wnd.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/menu.h"
#include "platform/win/companion.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const char* const AFX_WND_CLASS = "AfxWnd";

namespace {

// The messages objects are handling now, innermost last: Default() gives the innermost one
// to DefWindowProc.
struct CurrentMessage {
    // Default() compares this with the asking object's window, so an object cannot pass on a
    // message that belongs to another window.
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// ReceiveMessage pushes and pops here, and Default() reads the last entry. A nested message, sent
// while a handler runs, sits on top until it is finished.
std::vector<CurrentMessage>& Current() {
    static std::vector<CurrentMessage> current;
    return current;
}

// Objects creating their window now, innermost last, and whether they heard a message: an
// object whose creation failed before any message reached it gets PostNcDestroy from
// CreateEx, one that heard one gets it when its window is gone.
struct Creation {
    // Used for comparing addresses only. The object may already be deleted when its entry is
    // popped.
    CWnd* wnd;
    // Set by ReceiveMessage and read by CreateEx, which cannot keep this flag in an object that
    // may delete itself during a failed creation.
    bool heard;
};

// A stack, because a handler that runs during one creation, such as OnCreate, may create further
// windows. Each CreateEx pops its own entry before it returns.
std::vector<Creation>& Creations() {
    static std::vector<Creation> creations;
    return creations;
}

// Windows with an object attached that does not take their messages.
std::map<HWND, CWnd*>& Attached() {
    // Attach adds entries and Detach removes them. A window whose messages go to its object is
    // found through its proc target instead.
    static std::map<HWND, CWnd*> attached;
    return attached;
}

// The plain CWnd of a window without an object of its own, kept with the window's record.
class StandIn final : public win::Companion {
public:
    // The handle is set directly and not by Attach, so the window gets no entry in Attached() and
    // FromHandlePermanent does not report this object.
    explicit StandIn(HWND hWnd) { wnd.m_hWnd = hWnd; }
    // The window is gone: the object must not try to destroy it.
    ~StandIn() override { wnd.m_hWnd = nullptr; }
    // FromHandle gives out the address of this member, so such a pointer is good only as long as
    // the window's companion exists.
    CWnd wnd;
};

// Answers the enabled state of a command as its state update routes it.
class StateCheck final : public CCmdUI {
public:
    // Keeps the state for OnCommand to read after DoUpdate, instead of changing a control.
    void Enable(BOOL bOn) override {
        enabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // Check marks, radio marks and texts are ignored: OnCommand asks only whether the command is
    // enabled.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
    // Starts as TRUE, so an update handler that never calls Enable leaves the command enabled.
    BOOL enabled = TRUE;
};

// The control an owner-draw message is about; null for menus.
HWND OwnerDrawControl(HWND parent, UINT message, LPARAM lParam) {
    // The cases below read the structure behind lParam, so a zero must be turned away first.
    if (!lParam)
        return nullptr;
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu item, hwndItem holds a menu handle, which must not be looked up as a window.
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        // This structure carries no window handle, so the control is found by its ID among the
        // parent's children.
        return item->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    case WM_DELETEITEM: {
        const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        // The handle in the message is preferred; the ID is used only when the handle is null.
        return item->hwndItem ? item->hwndItem : ::GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    case WM_COMPAREITEM:
        return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    default:
        // Null makes OnWndMsg skip the control and go straight to the window's own map.
        return nullptr;
    }
}

// The static's initializer runs on the first call only, so the class name is registered once
// however many windows use it.
void RegisterDefaultClass() {
    static const bool registered = [] {
        WNDCLASS cls;
        // Without this style, windows of the class would get no double-click messages, and
        // OnLButtonDblClk would not be reached.
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = ::DefWindowProc;
        cls.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        cls.lpszClassName = AFX_WND_CLASS;
        return ::RegisterClass(&cls) != 0;
    }();
    (void)registered;
}

// Popup and overlapped windows both count as top-level, since the test is only that WS_CHILD is
// absent.
bool IsTopLevel(HWND hWnd) {
    return !(::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD);
}

// Calls the target's first map row matching `row` (the message itself, or its reflected code)
// with the message: false when no row matches, else true with the row's answer in *result.
bool CallMessageEntry(CCmdTarget* target, UINT row, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT* result) {
    // The row searched for and the message passed on differ for reflected messages: the search
    // uses WM_REFLECT_BASE + WM_DRAWITEM, for example, while the handler still gets WM_DRAWITEM's
    // own parameters. Without a match, *result keeps the caller's value.
    const AFX_MSGMAP_ENTRY* entry = target->FindMessageEntry(row);
    if (!entry)
        return false;
    *result = entry->pfn(target, AFX_MSGCALL{.message = message, .wParam = wParam, .lParam = lParam});
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Objects and windows.

CWnd::~CWnd() {
    const HWND hWnd = m_hWnd;
    // The comparison keeps an object from destroying a window that now belongs to another object.
    // Virtual calls made from here on reach CWnd's own versions, so the PostNcDestroy of a derived
    // class cannot delete the object a second time.
    if (hWnd && ::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this) {
        // The window goes first; its last messages reach this class's handlers only.
        ::DestroyWindow(hWnd);
    }
    // If the handle is still set, Detach removes the proc target or the Attached() entry, either
    // of which would otherwise point to a deleted object.
    if (m_hWnd)
        Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!::IsWindow(hWnd))
        return nullptr;
    // The proc target may be something other than a CWnd; the cast then gives null and the search
    // goes on in Attached().
    if (auto* wnd = dynamic_cast<CWnd*>(win::GetProcTarget(hWnd)))
        return wnd;
    const auto it = Attached().find(hWnd);
    return it == Attached().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    // A null or dead handle gives null, which is how the wrappers below report that there is no
    // such window.
    if (!::IsWindow(hWnd))
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hWnd))
        return wnd;
    if (auto* standIn = dynamic_cast<StandIn*>(win::GetWindowCompanion(hWnd)))
        return &standIn->wnd;
    auto standIn = std::make_unique<StandIn>(hWnd);
    // Taken before the move, which empties the unique_ptr. The StandIn itself stays where it is,
    // so the address remains right.
    CWnd* wnd = &standIn->wnd;
    win::SetWindowCompanion(hWnd, std::move(standIn));
    return wnd;
}

// Links an object to an existing window without taking its messages. Fails when the object already
// has a window, the handle is dead, or the window already has an object of its own.
BOOL CWnd::Attach(HWND hWndNew) {
    if (m_hWnd || !::IsWindow(hWndNew) || FromHandlePermanent(hWndNew))
        return FALSE;
    Attached()[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// Undoes Attach and also ends message delivery to this object, leaving the window itself alive.
// Returns the handle it had, or null if it had none.
HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    if (hWnd) {
        // The cast compares the address of the ProcTarget base, which need not equal the address
        // of the whole object.
        if (win::GetProcTarget(hWnd) == static_cast<win::ProcTarget*>(this))
            win::DetachProcTarget(hWnd);
        // The entry is erased only if it names this object, so another object's link to the same
        // handle is kept.
        const auto it = Attached().find(hWnd);
        if (it != Attached().end() && it->second == this)
            Attached().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// An override can prepare the object here: m_hWnd is already set, but the window's messages do not
// reach the object yet.
void CWnd::PreSubclassWindow() {}

// Makes this object the receiver of an existing window's messages, under the same conditions as
// Attach.
BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (m_hWnd || !::IsWindow(hWnd) || FromHandlePermanent(hWnd))
        return FALSE;
    // Set before the hook runs, so that PreSubclassWindow can use the window. It is cleared again
    // if the proc target cannot be attached.
    m_hWnd = hWnd;
    PreSubclassWindow();
    if (!win::AttachProcTarget(hWnd, this)) {
        m_hWnd = nullptr;
        return FALSE;
    }
    return TRUE;
}

// FALSE when there is no parent or no control with this ID, as well as when SubclassWindow
// refuses.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent)
        return FALSE;
    const HWND hWnd = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWnd ? SubclassWindow(hWnd) : FALSE;
}

// Works only for an object that receives the window's messages. For one that is merely attached it
// returns null and changes nothing, where Detach would let go.
HWND CWnd::UnsubclassWindow() {
    const HWND hWnd = m_hWnd;
    if (!hWnd || win::GetProcTarget(hWnd) != static_cast<win::ProcTarget*>(this))
        return nullptr;
    win::DetachProcTarget(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

// ---------------------------------------------------------------------------------------------
// Creating and destroying.

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // CreateEx builds the window from cs after this call, so an override may change any field.
    // Returning FALSE cancels the creation.
    if (!cs.lpszClass) {
        RegisterDefaultClass();
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // One window per object.
    if (m_hWnd && ::IsWindow(m_hWnd))
        return FALSE;
    // A dead handle must be cleared, because ReceiveMessage takes over the new window's handle
    // only when m_hWnd is null.
    m_hWnd = nullptr;
    // The values follow the field order of CREATESTRUCT, so height comes before width and y before
    // x.
    CREATESTRUCT cs{lpParam,
                    nullptr,
                    nIDorHMenu,
                    hWndParent,
                    nHeight,
                    nWidth,
                    y,
                    x,
                    static_cast<LONG>(dwStyle),
                    lpszWindowName,
                    lpszClassName,
                    dwExStyle};
    // A refusal still ends in PostNcDestroy, where an object may delete itself, so nothing of the
    // object is used afterwards.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Must come before the window is made, since its first messages arrive inside the next call.
    Creations().push_back(Creation{this, false});
    const HWND hWnd = win::CreateWindowFor(this, cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                           static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                           cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Read from the stack and not from the object, which may be gone. Creations nested inside this
    // one have popped their entries, so the last entry is this one.
    const bool heard = Creations().back().heard;
    Creations().pop_back();
    if (!hWnd) {
        // An object whose window got as far as a message has had PostNcDestroy (and may be
        // gone); one that never got a window gets it now.
        if (!heard)
            PostNcDestroy();
        return FALSE;
    }
    // m_hWnd is not set here: ReceiveMessage stored it when the first message arrived.
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Turns corners into position and size: left 10, top 20, right 110, bottom 70 becomes x 10, y
    // 20, width 100, height 50. The ID travels in the menu parameter, which holds the control ID
    // for a child window.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    HandleFromNumber<HMENU>(nID), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // WS_CHILD is added whatever style the caller gives. pContext reaches the creation messages as
    // lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    static_cast<LPVOID>(pContext));
}

BOOL CWnd::DestroyWindow() {
    const HWND hWnd = m_hWnd;
    if (!hWnd)
        return FALSE;
    // Asked before the window is destroyed, because the object may not exist afterwards. The test
    // below looks at this local first, so m_hWnd is not read in that case.
    const bool takesMessages = win::GetProcTarget(hWnd) == static_cast<win::ProcTarget*>(this);
    const BOOL result = ::DestroyWindow(hWnd);
    // An object that takes the window's messages may be gone now (PostNcDestroy); one that is
    // only attached lets go of the dead window.
    if (!takesMessages && result && !::IsWindow(hWnd) && m_hWnd == hWnd)
        Detach();
    return result;
}

// The last call an object gets for its window. An override may delete the object; the base does
// nothing, so objects on the stack or inside others are left alone.
void CWnd::PostNcDestroy() {}

// The handle is cleared before PostNcDestroy, so a destructor run from there finds no window to
// destroy. Nothing may follow that call, as the object may be gone.
void CWnd::WindowGone(HWND hWnd) {
    if (m_hWnd == hWnd)
        m_hWnd = nullptr;
    PostNcDestroy();
}

// ---------------------------------------------------------------------------------------------
// Messages.

LRESULT CWnd::ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first messages of a window this object creates come before CreateEx returns.
    if (!m_hWnd)
        m_hWnd = hWnd;
    // Only the innermost creation is marked, and only for its own object; messages to other
    // objects meanwhile do not count.
    if (!Creations().empty() && Creations().back().wnd == this)
        Creations().back().heard = true;
    Current().push_back(CurrentMessage{hWnd, message, wParam, lParam});
    // The destructor pops the entry on a normal return and on an exception alike, and uses only
    // the shared stack, not the object.
    struct Pop {
        ~Pop() { Current().pop_back(); }
    } pop;
    // Nothing of the object is touched after WindowProc: a handler may have deleted it.
    try {
        return WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // A class-library exception ends at the window it was thrown in: it is reported, and a
        // window whose creation threw is not created, a paint that threw is not repeated.
        e->ReportError();
        // Class-library exceptions are thrown as pointers, so the catcher must free them, after
        // the report has used them.
        e->Delete();
        // An answer of -1 to WM_CREATE makes the system give up the creation, so CreateEx returns
        // FALSE.
        if (message == WM_CREATE)
            return -1;
        // An area left invalid would bring WM_PAINT again at once. The hWnd parameter is used
        // because the object may no longer exist.
        if (message == WM_PAINT)
            ::ValidateRect(hWnd, nullptr);
        return 0;
    }
}

// An override sees each message before the map does, and falls back to the map and the default by
// calling this version.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// TRUE means handled, with the answer in *pResult. FALSE sends WindowProc on to DefWindowProc, and
// *pResult is then not written for commands or mapped messages.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        // A handled command answers 1, whatever its handler did.
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        // Owner-draw messages go to the control's object first.
        if (HWND control = OwnerDrawControl(m_hWnd, message, lParam))
            if (CWnd* pChild = FromHandlePermanent(control); pChild && pChild != this)
                if (pChild->OnChildNotify(message, wParam, lParam, &lResult)) {
                    if (pResult)
                        *pResult = lResult;
                    return TRUE;
                }
        // An owner-draw message that the control's object did not take also ends here, so the
        // parent can still draw the item.
        if (!CallMessageEntry(this, message, message, wParam, lParam, &lResult))
            return FALSE;
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

// An object that receives the window's messages passes them on through win::CallSuperProc; one
// that is only attached calls the system default directly. Without a window the answer is 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd)
        return 0;
    if (win::GetProcTarget(m_hWnd) == static_cast<win::ProcTarget*>(this))
        return win::CallSuperProc(m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message with its recorded parameters, so changes a handler made to its own arguments
// have no effect on the default behaviour.
LRESULT CWnd::Default() {
    const std::vector<CurrentMessage>& current = Current();
    // Outside any message, or while another window's message is the innermost one, there is
    // nothing to repeat and the answer is 0.
    if (current.empty() || !m_hWnd || current.back().hWnd != m_hWnd)
        return 0;
    // A copy, because the default procedure may send further messages, and pushing those can move
    // the vector's storage.
    const CurrentMessage msg = current.back();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the ID and the high word the notification code: wParam 0x03000064 is ID 100
    // with code 0x0300. A null lParam means that no control sent it.
    const UINT nID = LOWORD(wParam);
    const auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (!hWndCtrl) {
        // A menu, an accelerator or a tool bar: its state is checked again on arrival, and a
        // disabled command (one without any handler included) goes nowhere.
        if (nID == 0)
            return FALSE;
        StateCheck state;
        state.m_nID = nID;
        // TRUE asks for the command to be disabled when it has no handler. If it is disabled,
        // OnCommand still answers TRUE, so the message does not go on to DefWindowProc.
        state.DoUpdate(this, TRUE);
        if (!state.enabled)
            return TRUE;
        // A virtual call, so a derived class can route the command to other targets. The control
        // notifications below name CCmdTarget's version and bypass such overrides.
        return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    }
    // A control's notification: the control first, then this window's own map.
    if (CWnd* pChild = FromHandlePermanent(hWndCtrl); pChild && pChild != this) {
        // Filled by the child but not used, since OnWndMsg sets the answer for each handled
        // command.
        LRESULT lResult = 0;
        if (pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &lResult))
            return TRUE;
    }
    // A control without an ID can still handle its own notification above, but the parent's map
    // has no ID to look for.
    if (nID == 0)
        return FALSE;
    return CCmdTarget::OnCmdMsg(nID, HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    // The child writes its answer straight to pResult. When it returns FALSE, the parent's map
    // gets its turn.
    if (CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom); pChild && pChild != this)
        if (pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
            return TRUE;
    // Bundles the header with the place for the answer, so a handler can read one and set the
    // other.
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The code's low 16 bits are joined with WM_NOTIFY, so these codes cannot match the plain
    // codes of WM_COMMAND. For example, NM_CLICK (-2) gives 0xFFFE, and with WM_NOTIFY (0x004E) in
    // the high word 0x004EFFFE.
    return CCmdTarget::OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(pNMHDR->code & 0xFFFF, WM_NOTIFY),
                                &notify, nullptr);
}

// Called on the control's object by its parent. An override that returns TRUE keeps the message
// from the parent's map.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the control's own map for rows marked with WM_REFLECT_BASE. The offset keeps messages
// about the control itself apart from those its own children send it.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_COMMAND:
        // Reflected rows use ID 0, since the control handles its own notification whatever ID it
        // was given.
        return CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr,
                                    nullptr);
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (!pNMHDR)
            return FALSE;
        AFX_NOTIFY notify;
        notify.pResult = pResult;
        notify.pNMHDR = pNMHDR;
        return CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code & 0xFFFF, WM_REFLECT_BASE + WM_NOTIFY), &notify,
                                    nullptr);
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
        LRESULT lResult = 0;
        // Owner-draw messages are matched by message number alone, without ID or code.
        if (!CallMessageEntry(this, WM_REFLECT_BASE + message, message, wParam, lParam, &lResult))
            return FALSE;
        if (pResult)
            *pResult = lResult;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// TRUE from an override means the message is used up and must not be dispatched; the base lets it
// pass.
BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Offers a queued message to the objects from its target window upwards, until one takes it. The
// walk includes hWndStop, or the top-level window if that comes first.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    if (!pMsg)
        return FALSE;
    // The chain is listed first: an object may destroy windows while it looks.
    std::vector<HWND> chain;
    for (HWND hWnd = pMsg->hwnd; hWnd && ::IsWindow(hWnd); hWnd = ::GetParent(hWnd)) {
        chain.push_back(hWnd);
        // Stopping at a top-level window matters because GetParent answers the owner for a popup,
        // and the walk must not go on into the owner's windows.
        if (hWnd == hWndStop || IsTopLevel(hWnd))
            break;
    }
    // Looked up only now, so a window destroyed by an earlier object gives null and is passed
    // over.
    for (HWND hWnd : chain)
        if (CWnd* wnd = FromHandlePermanent(hWnd))
            if (wnd->PreTranslateMessage(pMsg))
                return TRUE;
    return FALSE;
}

// With no stop window, the walk runs up to the top-level window.
BOOL AfxWalkPreTranslateTree(MSG* pMsg) {
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

namespace {

// Lists the direct children before any is used, because a handler may destroy or reorder windows
// and so break a walk from sibling to sibling.
std::vector<HWND> ChildWindows(HWND hWnd) {
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    for (HWND child : ChildWindows(hWnd)) {
        // A child from the list may have been destroyed by the message to an earlier one.
        if (!::IsWindow(child))
            continue;
        if (bOnlyPerm) {
            // Calls the object directly, without the window procedure. A window without its own
            // object gets nothing, but its children are still visited when bDeep is set.
            if (CWnd* wnd = CWnd::FromHandlePermanent(child))
                wnd->WindowProc(message, wParam, lParam);
        } else {
            ::SendMessage(child, message, wParam, lParam);
        }
        // Checked again, since the message just delivered may have destroyed the child.
        if (bDeep && ::IsWindow(child))
            SendToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

} // namespace

// The window itself does not get the message, only those below it.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    if (m_hWnd)
        SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (!m_hWnd || !pTarget)
        return;
    for (HWND child : ChildWindows(m_hWnd)) {
        if (!::IsWindow(child))
            continue;
        const int id = ::GetDlgCtrlID(child);
        // Skips controls that stand for no command: ID 0, and IDs with a low word of 0xFFFF, such
        // as the -1 commonly given to static texts.
        if (id == 0 || LOWORD(static_cast<unsigned>(id)) == 0xFFFF)
            continue;
        CCmdUI state;
        state.m_nID = static_cast<UINT>(id);
        state.m_pOther = FromHandle(child);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// ---------------------------------------------------------------------------------------------
// Relations.

BOOL CWnd::IsFrameWnd() const {
    return FALSE;
}

// Starts at the parent, so a frame does not find itself. The guard ends the walk after 1000 steps
// should the chain not end by itself.
CWnd* CWnd::FindParentFrameWnd() const {
    int guard = 0;
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd && guard < 1000; hWnd = ::GetParent(hWnd), ++guard)
        if (CWnd* wnd = FromHandlePermanent(hWnd); wnd && wnd->IsFrameWnd())
            return wnd;
    return nullptr;
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

// Returns the previous parent, as the system call does. A null argument makes the desktop the
// parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const {
    if (!::IsWindow(m_hWnd))
        return nullptr;
    // Up through parents and owners to the window that has neither.
    HWND top = m_hWnd;
    for (int guard = 0; guard < 1000; ++guard) {
        // A child goes up to its parent and a top-level window to its owner, so a dialog leads to
        // the frame that owns it.
        HWND above = IsTopLevel(top) ? ::GetWindow(top, GW_OWNER) : ::GetParent(top);
        if (!above)
            break;
        top = above;
    }
    return FromHandle(top);
}

// The owner given to SetOwner wins while its window exists; after that the window's real owner
// counts, then its parent.
CWnd* CWnd::GetOwner() const {
    if (m_hWndOwner && ::IsWindow(m_hWndOwner))
        return FromHandle(m_hWndOwner);
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

// Keeps the handle and not the pointer, so GetOwner can check that the window still exists even if
// the object is gone. The system's own owner relation is not changed.
void CWnd::SetOwner(CWnd* pOwnerWnd) {
    m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

// Returns the previous ID.
int CWnd::SetDlgCtrlID(int nID) {
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}

// ---------------------------------------------------------------------------------------------
// Text, style, state.

void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}

// nMaxCount includes the terminating null, so a buffer of 10 holds at most 9 characters of text.
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = ::GetWindowTextLength(m_hWnd);
    char* buffer = rString.GetBufferSetLength(length);
    // One more than the length, for the terminating null. The length asked for may exceed the real
    // one, so the string is cut to the number actually copied.
    const int copied = ::GetWindowText(m_hWnd, buffer, length + 1);
    rString.ReleaseBuffer(copied);
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Returns TRUE only if the style really changed. The window is told through SetWindowPos only when
// nFlags is given, for instance SWP_FRAMECHANGED to redraw the frame.
BOOL ModifyLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtr(hWnd, index));
    // Bits are removed before others are added, so a bit in both sets ends up set. For example,
    // 0x50000000 without 0x10000000 and with 0x00800000 gives 0x40800000.
    const DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtr(hWnd, index, static_cast<LONG_PTR>(static_cast<LONG>(changed)));
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// The result tells whether the window was visible before, not whether the call succeeded.
BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

// The result is nonzero if the window was disabled before the call.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}

// ---------------------------------------------------------------------------------------------
// Geometry and painting.

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

// Takes corners and passes on a size; a null rectangle does nothing.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                   bRepaint);
}

// A null pWndInsertAfter means the top of the Z order, so callers that want the order kept must
// pass SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

namespace {

// Both corners of the rectangle mapped by the point mapping.
void MapCorners(HWND hWnd, LPRECT lpRect, BOOL (*map)(HWND, LPPOINT)) {
    if (!lpRect)
        return;
    // Works on copies and writes the rectangle back at the end. With the client origin at screen
    // point (100, 50), ClientToScreen turns 0, 0, 20, 10 into 100, 50, 120, 60.
    POINT topLeft{lpRect->left, lpRect->top};
    POINT bottomRight{lpRect->right, lpRect->bottom};
    map(hWnd, &topLeft);
    map(hWnd, &bottomRight);
    *lpRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    MapCorners(m_hWnd, lpRect, ::ClientToScreen);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    MapCorners(m_hWnd, lpRect, ::ScreenToClient);
}

// Centres a child in its parent's client area, and any other window over its owner or the screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT window;
    if (!::GetWindowRect(m_hWnd, &window))
        return;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    RECT area;
    // A child's position is measured from its parent's client area, so that area is used here and
    // not the parent's place on the screen.
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(::GetParent(m_hWnd), &area);
    } else {
        const HWND over = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        // The screen is used when there is no owner, or when it is hidden, minimized or cannot be
        // measured. The last test also fills area, so its place at the end matters.
        if (!over || !::IsWindowVisible(over) || ::IsIconic(over) || !::GetWindowRect(over, &area))
            area = screen;
    }
    // For an area from 100 to 500 and a width of 200, x is 100 + (400 - 200) / 2 = 200.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    if (!(GetStyle() & WS_CHILD)) {
        // Keep a top-level window on the screen.
        x = std::max(0, std::min(x, ::GetSystemMetrics(SM_CXSCREEN) - width));
        // The limit of 0 is applied last, so a window larger than the screen keeps its top left
        // corner visible: height 1200 on a screen of 1080 gives -120, then 0.
        y = std::max(0, std::min(y, ::GetSystemMetrics(SM_CYSCREEN) - height));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A null rectangle stands for the whole client area.
void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

// ---------------------------------------------------------------------------------------------
// Focus, capture, timers, menus.

CWnd* CWnd::SetFocus() {
    // Answers the window that had the focus before, or null if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

BOOL CWnd::ReleaseCapture() {
    return ::ReleaseCapture();
}

CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

// With a null lpfnTimer, the timer arrives as WM_TIMER and so reaches OnTimer.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
    ::DragAcceptFiles(m_hWnd, bAccept);
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

// A null pMenu removes the window's menu.
BOOL CWnd::SetMenu(CMenu* pMenu) {
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}

// ---------------------------------------------------------------------------------------------
// Base handlers: the message as it came, to DefWindowProc.

int CWnd::OnCreate(LPCREATESTRUCT) {
    // The answer is handed back because -1 makes the creation fail.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    Default();
}
// The system's default for this message destroys the window, so an override that leaves out the
// base call keeps it open.
void CWnd::OnClose() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
// The system's default validates the window. An override that neither paints nor calls the base
// leaves the area invalid, and WM_PAINT comes again.
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    // The answer tells the system whether the background has been erased.
    return static_cast<BOOL>(Default());
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU) {
    Default();
}
void CWnd::OnEnterIdle(UINT, CWnd*) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    // TRUE ends the search for a cursor, so the default's answer must be passed back.
    return static_cast<BOOL>(Default());
}
void CWnd::OnCancelMode() {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnSysColorChange() {
    Default();
}
void CWnd::OnDropFiles(HDROP) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CWnd*) {
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
    Default();
}

// ---------------------------------------------------------------------------------------------
// Window classes.

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // Holds the names registered so far. Entries are not removed, and a set does not move its
    // elements, so the pointers returned below stay good as names are added.
    static std::set<std::string> names;
    char name[80];
    // The name is built from the parameters, so equal requests share one class. Style 8 with
    // handle numbers 0x10003, 0 and 0 gives "Afx:8:10003:0:0".
    std::snprintf(name, sizeof name, "Afx:%x:%x:%x:%x", nClassStyle, HandleNumber(hCursor),
                  HandleNumber(hbrBackground), HandleNumber(hIcon));
    auto it = names.find(name);
    if (it == names.end()) {
        WNDCLASS cls;
        cls.style = nClassStyle;
        cls.lpfnWndProc = ::DefWindowProc;
        cls.hCursor = hCursor;
        cls.hbrBackground = hbrBackground;
        cls.hIcon = hIcon;
        cls.lpszClassName = name;
        // A failure returns null and the name is not stored, so a later call with the same
        // parameters tries again.
        if (!::RegisterClass(&cls))
            return nullptr;
        it = names.insert(name).first;
    }
    // Points into the stored string and not into the local buffer, which ends with this call.
    return it->c_str();
}
