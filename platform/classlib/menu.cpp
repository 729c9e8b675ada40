/*
 * Ties menu handles to objects. Creation and loading go through Attach, which enters the object in
 * one process-wide map; Detach, which DestroyMenu and so the destructor use, takes it out.
 * FromHandle looks in that map first and otherwise answers an object kept with the menu's own
 * record. Item calls pass m_hMenu on without checks of their own, and the map has no lock.
 */
#include "platform/classlib/menu.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/popup_menu.h"

#include <map>
#include <memory>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// Menus with an object attached. A menu destroyed behind the object's back leaves its entry
// until the object lets go; its handle is never reused, so the entry finds nothing.
std::map<HMENU, CMenu*>& Attached() {
    // Built on first use, so an object that attaches during static initialisation finds the map
    // ready.
    static std::map<HMENU, CMenu*> attached;
    return attached;
}

// The stand-in object of a menu nobody attached, kept with the menu's record.
class StandIn final : public win::Companion {
public:
    explicit StandIn(HMENU hMenu) { menu.m_hMenu = hMenu; }
    // The menu is gone or going: the object must not destroy it again.
    ~StandIn() override { menu.m_hMenu = nullptr; }
    CMenu menu;
};

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    // Tested before the lookup, because an entry can outlive its menu.
    if (!::IsMenu(hMenu))
        return nullptr;
    const auto it = Attached().find(hMenu);
    return it == Attached().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!::IsMenu(hMenu))
        return nullptr;
    if (CMenu* attached = FromHandlePermanent(hMenu))
        return attached;
    if (auto* standIn = dynamic_cast<StandIn*>(win::GetMenuCompanion(hMenu)))
        return &standIn->menu;
    auto standIn = std::make_unique<StandIn>(hMenu);
    CMenu* menu = &standIn->menu;
    win::SetMenuCompanion(hMenu, std::move(standIn));
    return menu;
}

BOOL CMenu::Attach(HMENU hMenu) {
    // One object per menu: two owners would both try to destroy it. A failed creation also ends
    // here, as a null handle is no menu.
    if (m_hMenu || !::IsMenu(hMenu) || FromHandlePermanent(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    Attached()[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    const HMENU hMenu = m_hMenu;
    if (hMenu) {
        const auto it = Attached().find(hMenu);
        if (it != Attached().end() && it->second == this)
            Attached().erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() {
    // Checked before creating, since Attach would refuse an object in use and leave the new menu
    // without an owner.
    return m_hMenu ? FALSE : Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return m_hMenu ? FALSE : Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    // Keeps the low 16 bits, so 0x10005 loads resource 5.
    return LoadMenu(MAKEINTRESOURCE(static_cast<WORD>(nIDResource)));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    if (m_hMenu)
        return FALSE;
    const HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszResourceName);
    return hMenu ? Attach(hMenu) : FALSE;
}

BOOL CMenu::DestroyMenu() {
    const HMENU hMenu = Detach();
    return hMenu ? ::DestroyMenu(hMenu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // The first call only measures: "Open" gives 4, and the second gets a limit of 5 to fit the
    // terminating zero.
    const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    char* buffer = rString.GetBufferSetLength(length);
    const int copied = ::GetMenuString(m_hMenu, nIDItem, buffer, length + 1, nFlags);
    rString.ReleaseBuffer(copied);
    return copied;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
