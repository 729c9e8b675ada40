#pragma once
// Command targets and message maps.
//
// A class that answers messages or commands declares a map in its class body and fills it
// in one source file:
//
//     class CMyView : public CView {
//         ...
//         void OnCreateGraph();                 // handlers may be private
//         void OnUpdateAddPlot(CCmdUI* pCmdUI);
//         DECLARE_MESSAGE_MAP()
//     };
//
//     BEGIN_MESSAGE_MAP(CMyView, CView)
//         ON_COMMAND(32806, OnCreateGraph)
//         ON_UPDATE_COMMAND_UI(32860, OnUpdateAddPlot)
//         ON_WM_SETFOCUS()                      // the ON_WM_ rows are in wm_rows.h
//     END_MESSAGE_MAP()
//
// Each row turns &Class::Handler into a small function made for that row, so a handler with
// the wrong signature does not compile, a private handler works, and a virtual handler is
// called virtually. A handler name must not be overloaded. Lookup takes the first matching
// row of the class's own map, then of its base's map, and so on.
//
// Commands are routed by OnCmdMsg (virtual): CCmdTarget searches its own map chain; a class
// that hands commands on to other targets (a frame to its view, a view to its document)
// overrides it, asks the others and itself in its order, and answers TRUE at the first that
// handles the command:
//
//     BOOL CMyFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
//         if (m_pView && m_pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
//             return TRUE;
//         return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
//     }
//
// nCode is CN_COMMAND (a command), CN_UPDATE_COMMAND_UI (pExtra the CCmdUI), a control's
// WM_COMMAND notification code, or MAKELONG(code, WM_NOTIFY) for a WM_NOTIFY notification
// (pExtra an AFX_NOTIFY). With pHandlerInfo the call only looks: it names the target and row
// that would handle the command and runs nothing.

#include "platform/classlib/object.h"
#include "platform/win/notifications.h"
#include "platform/win/winapi.h"

#include <type_traits>

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// A child's notification comes back to the child's own map as this plus the message
// (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT).
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// What a row's function is called with.
struct AFX_MSGCALL {
    // Window-message rows.
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Command rows.
    UINT nID = 0;
    void* pExtra = nullptr;
};

// Window-message rows answer the message's result; command rows answer whether they handled
// the command.
using AFX_PMSG = LRESULT (*)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage = 0; // the window message; WM_COMMAND or WM_NOTIFY for command rows
    UINT nCode = 0;    // the notification code of command rows (CN_UPDATE_COMMAND_UI as UINT)
    UINT nID = 0;      // the command or control ids nID..nLastID
    UINT nLastID = 0;
    const UINT* pnRegisteredMessage = nullptr; // ON_REGISTERED_MESSAGE: where its number is
    AFX_PMSG pfn = nullptr;                    // null ends the map
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Who would handle a command (OnCmdMsg with handler information).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

// What a WM_NOTIFY row is handed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first row of the map chain matching a window message, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// A command's state as a menu item, tool-bar button or control shows it. The base acts on
// the item at m_nIndex of m_pMenu, or on the control m_pOther (enabling it, checking it with
// BM_SETCHECK, setting its text); bars derive their own.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (a menu shows 2 as checked).
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    // Lets the update go on to the next target of the route after this handler.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes CN_UPDATE_COMMAND_UI to the target. When no update row answers, looks along the
    // same route for a command row: with bDisableIfNoHndler, enabled when there is one and
    // disabled when there is none. Answers whether an update row handled it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr; // the pop-up at m_nIndex, when the item is one
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// ---------------------------------------------------------------------------------------------
// How rows are made. Used by the macros below and in wm_rows.h.

namespace afx_rows {

template <class Pmf>
struct Handler {
    static_assert(sizeof(Pmf) == 0,
                  "a message-map handler must be a non-const, non-overloaded member function");
};
template <class C, class R, class... A>
struct Handler<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};

// Checks a row's handler against the signature its row calls it with.
template <class T, auto pmf, class Signature>
constexpr void Check() {
    using H = Handler<decltype(pmf)>;
    static_assert(std::is_base_of_v<typename H::Class, T>,
                  "the handler is not a member of the class or a base");
    static_assert(std::is_base_of_v<CCmdTarget, T>, "a message map belongs to a command target");
    static_assert(std::is_same_v<typename H::Signature, Signature>,
                  "the handler's signature is not the one its message-map row calls");
}

template <class T, auto pmf>
LRESULT Command(CCmdTarget* p, const AFX_MSGCALL&) {
    (static_cast<T*>(p)->*pmf)();
    return TRUE;
}
template <class T, auto pmf>
LRESULT CommandEx(CCmdTarget* p, const AFX_MSGCALL& call) {
    return (static_cast<T*>(p)->*pmf)(call.nID) ? TRUE : FALSE;
}
template <class T, auto pmf>
LRESULT CommandRange(CCmdTarget* p, const AFX_MSGCALL& call) {
    (static_cast<T*>(p)->*pmf)(call.nID);
    return TRUE;
}
template <class T, auto pmf>
LRESULT Update(CCmdTarget* p, const AFX_MSGCALL& call) {
    auto* pCmdUI = static_cast<CCmdUI*>(call.pExtra);
    pCmdUI->m_bContinueRouting = FALSE;
    (static_cast<T*>(p)->*pmf)(pCmdUI);
    return pCmdUI->m_bContinueRouting ? FALSE : TRUE;
}
template <class T, auto pmf>
LRESULT Notify(CCmdTarget* p, const AFX_MSGCALL& call) {
    const auto* notify = static_cast<const AFX_NOTIFY*>(call.pExtra);
    (static_cast<T*>(p)->*pmf)(notify->pNMHDR, notify->pResult);
    return TRUE;
}
template <class T, auto pmf>
LRESULT NotifyEx(CCmdTarget* p, const AFX_MSGCALL& call) {
    const auto* notify = static_cast<const AFX_NOTIFY*>(call.pExtra);
    return (static_cast<T*>(p)->*pmf)(call.nID, notify->pNMHDR, notify->pResult) ? TRUE : FALSE;
}
template <class T, auto pmf>
LRESULT Message(CCmdTarget* p, const AFX_MSGCALL& call) {
    return (static_cast<T*>(p)->*pmf)(call.wParam, call.lParam);
}

template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY CommandRow(UINT message, UINT code, UINT first, UINT last) {
    Check<T, pmf, void()>();
    return {message, code, first, last, nullptr, &Command<T, pmf>};
}
template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY CommandExRow(UINT id, UINT idLast) {
    Check<T, pmf, BOOL(UINT)>();
    return {WM_COMMAND, static_cast<UINT>(CN_COMMAND), id, idLast, nullptr, &CommandEx<T, pmf>};
}
template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY CommandRangeRow(UINT first, UINT last) {
    Check<T, pmf, void(UINT)>();
    return {WM_COMMAND, static_cast<UINT>(CN_COMMAND), first, last, nullptr, &CommandRange<T, pmf>};
}
template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY UpdateRow(UINT first, UINT last) {
    Check<T, pmf, void(CCmdUI*)>();
    return {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), first, last, nullptr, &Update<T, pmf>};
}
template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY NotifyRow(UINT message, UINT code, UINT first, UINT last) {
    Check<T, pmf, void(NMHDR*, LRESULT*)>();
    return {message, static_cast<WORD>(code), first, last, nullptr, &Notify<T, pmf>};
}
template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY NotifyExRow(UINT code, UINT first, UINT last) {
    Check<T, pmf, BOOL(UINT, NMHDR*, LRESULT*)>();
    return {WM_NOTIFY, static_cast<WORD>(code), first, last, nullptr, &NotifyEx<T, pmf>};
}
template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY MessageRow(UINT message) {
    Check<T, pmf, LRESULT(WPARAM, LPARAM)>();
    return {message, 0, 0, 0, nullptr, &Message<T, pmf>};
}
template <class T, auto pmf>
constexpr AFX_MSGMAP_ENTRY RegisteredMessageRow(const UINT* pnMessage) {
    Check<T, pmf, LRESULT(WPARAM, LPARAM)>();
    return {0, 0, 0, 0, pnMessage, &Message<T, pmf>};
}

} // namespace afx_rows

// ---------------------------------------------------------------------------------------------
// Declaring and filling a map.

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass = theClass;                                                                          \
        using TheBaseClass = baseClass;                                                                      \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>, "a map's base must be the class's base");  \
        static constexpr AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    AFX_MSGMAP_ENTRY {}                                                                                      \
    }                                                                                                        \
    ;                                                                                                        \
    static constexpr AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]};                \
    return &messageMap;                                                                                      \
    }

// void F()
#define ON_COMMAND(id, memberFxn)                                                                            \
    ::afx_rows::CommandRow<ThisClass, &ThisClass::memberFxn>(WM_COMMAND, static_cast<UINT>(CN_COMMAND),      \
                                                             (id), (id)),
// BOOL F(UINT nID): FALSE lets the command go on along the route.
#define ON_COMMAND_EX(id, memberFxn) ::afx_rows::CommandExRow<ThisClass, &ThisClass::memberFxn>((id), (id)),
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    ::afx_rows::CommandExRow<ThisClass, &ThisClass::memberFxn>((id), (idLast)),
// void F(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    ::afx_rows::CommandRangeRow<ThisClass, &ThisClass::memberFxn>((id), (idLast)),
// void F(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    ::afx_rows::UpdateRow<ThisClass, &ThisClass::memberFxn>((id), (id)),
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    ::afx_rows::UpdateRow<ThisClass, &ThisClass::memberFxn>((id), (idLast)),
// LRESULT F(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) ::afx_rows::MessageRow<ThisClass, &ThisClass::memberFxn>((message)),
// A message registered at run time: the row keeps the variable's address, which must have
// static storage, and reads the number when a message arrives.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    ::afx_rows::RegisteredMessageRow<ThisClass, &ThisClass::memberFxn>(&(nMessageVariable)),

// Control notifications (WM_COMMAND with the control in lParam): void F()
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                               \
    ::afx_rows::CommandRow<ThisClass, &ThisClass::memberFxn>(WM_COMMAND, static_cast<UINT>(wNotifyCode),     \
                                                             (id), (id)),
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)

// WM_NOTIFY: void F(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                \
    ::afx_rows::NotifyRow<ThisClass, &ThisClass::memberFxn>(WM_NOTIFY, static_cast<UINT>(wNotifyCode), (id), \
                                                            (id)),
// BOOL F(UINT nID, NMHDR* pNMHDR, LRESULT* pResult): FALSE leaves it unhandled.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                             \
    ::afx_rows::NotifyExRow<ThisClass, &ThisClass::memberFxn>(static_cast<UINT>(wNotifyCode), (id), (id)),
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                               \
    ::afx_rows::NotifyExRow<ThisClass, &ThisClass::memberFxn>(static_cast<UINT>(wNotifyCode), (id), (idLast)),

// A child's own notifications, offered to the child (OnChildNotify) before its parent sees
// them. ON_CONTROL_REFLECT: void F(); ON_NOTIFY_REFLECT: void F(NMHDR*, LRESULT*).
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                           \
    ::afx_rows::CommandRow<ThisClass, &ThisClass::memberFxn>(WM_REFLECT_BASE + WM_COMMAND,                   \
                                                             static_cast<UINT>(wNotifyCode), 0, 0),
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                            \
    ::afx_rows::NotifyRow<ThisClass, &ThisClass::memberFxn>(WM_REFLECT_BASE + WM_NOTIFY,                     \
                                                            static_cast<UINT>(wNotifyCode), 0, 0),
