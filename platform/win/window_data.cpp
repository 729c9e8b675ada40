// What a window record holds: long values, text, ids, relations, properties.
#include "platform/win/host.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cstring>

using namespace win;

namespace {

// Styles are unsigned 32-bit, but long values are signed: a style of 0x80000000 comes back as
// -2147483648, sign-extended to the full width. SetWindowLongPtr cuts the upper half off again, so
// a value read here can be written back unchanged.
LONG_PTR AsLong(DWORD value) {
    return static_cast<LONG_PTR>(static_cast<LONG>(value));
}

// A property name is a text or an atom.
std::string PropertyName(LPCSTR name) {
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    // A value below 0x10000 cannot be a text pointer here and is taken as an atom. Both forms end
    // as the same text, so a property set by atom is found by its name too. Null would count as
    // atom 0, so callers rule it out first.
    if (value < 0x10000)
        return AtomName(static_cast<ATOM>(value));
    return name;
}

// The list includes hWnd itself. The record is used unchecked, so hWnd must be live. Top-level
// windows are siblings of each other, without the desktop window.
std::vector<HWND> SiblingsOf(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    if (window->parent)
        return ChildrenOf(window->parent);
    std::vector<HWND> topLevel = ChildrenOf(nullptr);
    std::erase(topLevel, GetDesktopWindow());
    return topLevel;
}

} // namespace

LONG_PTR GetWindowLongPtr(HWND hWnd, int index) {
    const Window* window = LookUp(hWnd);
    if (!window)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
        // One index serves both relations: a child window answers with its parent, any other
        // window with its owner.
        return reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
    case GWLP_ID:
        return window->id;
    case GWL_STYLE:
        return AsLong(window->style);
    case GWL_EXSTYLE:
        return AsLong(window->exStyle);
    case GWLP_USERDATA:
        return window->userData;
    default:
        // The whole value must fit in the extra bytes: with 16 bytes and an 8-byte LONG_PTR, index
        // 8 is the last that works. The sign is tested first because the cast would turn a
        // negative index into a huge one.
        if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= window->extra.size()) {
            LONG_PTR value;
            // Any byte offset is allowed, so the value is copied rather than read through a
            // possibly misaligned pointer.
            std::memcpy(&value, window->extra.data() + index, sizeof value);
            return value;
        }
        return 0;
    }
}

// Returns the value replaced. A 0 may mean failure or a previous value of 0; the result alone does
// not tell them apart.
LONG_PTR SetWindowLongPtr(HWND hWnd, int index, LONG_PTR value) {
    Window* window = LookUp(hWnd);
    if (!window || IsDesktop(hWnd))
        return 0;
    // Must be read before the switch overwrites it.
    const LONG_PTR previous = GetWindowLongPtr(hWnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is refused, so the record's procedure cannot be cleared this way.
        if (!value)
            return 0;
        window->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        window->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT:
        // A child's parent is not changed here but through SetParent, which also moves the widget.
        // For other windows this index sets the owner, and a control given as owner is replaced by
        // its top-level window.
        if (window->parent)
            return 0;
        window->owner = value ? TopLevelOf(reinterpret_cast<HWND>(value)) : nullptr;
        break;
    case GWLP_ID:
        window->id = value;
        // A child's widget takes the id in decimal as its Qt object name, so id 1001 gives "1001".
        if (window->widget && window->parent)
            window->widget->setObjectName(QString::number(value));
        break;
    case GWL_STYLE:
        window->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        window->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_USERDATA:
        window->userData = value;
        break;
    default:
        if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= window->extra.size()) {
            std::memcpy(window->extra.data() + index, &value, sizeof value);
            break;
        }
        return 0;
    }
    return previous;
}

BOOL SetWindowText(HWND hWnd, LPCSTR text) {
    if (!LookUp(hWnd))
        return FALSE;
    // The text goes through the window's procedure, not straight into the record, so a procedure
    // can answer WM_SETTEXT in its own way.
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND hWnd, LPSTR buffer, int maxCount) {
    if (!buffer || maxCount < 1 || !LookUp(hWnd))
        return 0;
    // Leaves an empty text when the procedure answers WM_GETTEXT without writing anything.
    buffer[0] = '\0';
    const LRESULT copied =
        SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer));
    // The procedure may return any number; the caller gets at most maxCount - 1, the room left
    // beside the terminator.
    return static_cast<int>(std::clamp<LRESULT>(copied, 0, maxCount - 1));
}

int GetWindowTextLength(HWND hWnd) {
    if (!LookUp(hWnd))
        return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    if (!window)
        return nullptr;
    if (window->parent)
        return window->parent;
    // An owner counts as parent only for a popup; an owned window without WS_POPUP has none.
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND SetParent(HWND hWnd, HWND newParent) {
    Window* window = LookUp(hWnd);
    if (!window || IsDesktop(hWnd) || !(window->style & WS_CHILD))
        return nullptr;
    if (!newParent)
        newParent = GetDesktopWindow();
    // A window cannot move under itself or one of its descendants: the parent chain would become a
    // ring, and loops that climb it, such as IsChild, would not end. The desktop is refused as
    // well, also when it stands in for a null parent.
    if (newParent == hWnd || IsChild(hWnd, newParent) || !LookUp(newParent) || IsDesktop(newParent))
        return nullptr;
    const HWND previous = window->parent;
    window->parent = newParent;
    if (window->widget) {
        HostBase* host = WindowHost(newParent);
        window->widget->setParent(host ? host->ClientWidget() : nullptr);
        // QWidget::setParent hides the widget, so its visibility is set again from the style.
        window->widget->setVisible((window->style & WS_VISIBLE) != 0);
    }
    return previous;
}

HWND GetWindow(HWND hWnd, UINT relation) {
    const Window* window = LookUp(hWnd);
    if (!window)
        return nullptr;
    if (relation == GW_OWNER)
        return window->owner;
    if (relation == GW_CHILD) {
        // The desktop window's children are the top-level windows.
        std::vector<HWND> children = ChildrenOf(IsDesktop(hWnd) ? nullptr : hWnd);
        // The desktop window must not appear as its own child. For other windows this removes
        // nothing.
        std::erase(children, GetDesktopWindow());
        return children.empty() ? nullptr : children.front();
    }
    // SiblingsOf leaves the desktop out, so the search below would not find it.
    if (IsDesktop(hWnd))
        return nullptr;
    const std::vector<HWND> siblings = SiblingsOf(hWnd);
    const auto at = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        // The neighbours follow the order of ChildrenOf. With siblings A, B, C, the next of A is B
        // and the next of C is null.
        return at + 1 == siblings.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV:
        return at == siblings.begin() ? nullptr : *(at - 1);
    default:
        return nullptr;
    }
}

// Climbs from hWnd through its parents, so any depth counts. A window is not its own child, and
// owners play no part.
BOOL IsChild(HWND parent, HWND hWnd) {
    const Window* window = LookUp(hWnd);
    while (window && window->parent) {
        if (window->parent == parent)
            return TRUE;
        window = LookUp(window->parent);
    }
    return FALSE;
}

int GetDlgCtrlID(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    return window && window->parent ? static_cast<int>(window->id) : 0;
}

// Looks at direct children only, not deeper ones; of several with the same id the first in the
// list wins.
HWND GetDlgItem(HWND dialog, int id) {
    if (!LookUp(dialog))
        return nullptr;
    for (HWND child : ChildrenOf(dialog))
        if (LookUp(child)->id == id)
            return child;
    return nullptr;
}

BOOL SetProp(HWND hWnd, LPCSTR name, HANDLE data) {
    Window* window = LookUp(hWnd);
    if (!window || !name)
        return FALSE;
    const std::string key = PropertyName(name);
    if (key.empty())
        return FALSE;
    // Names match without regard to case. Setting an existing one replaces its data and keeps the
    // first spelling, so a name has at most one entry.
    for (auto& [existing, value] : window->props)
        if (EqualNoCase(existing, key)) {
            value = data;
            return TRUE;
        }
    window->props.emplace_back(key, data);
    return TRUE;
}

// Null means either no such property or one stored with null data.
HANDLE GetProp(HWND hWnd, LPCSTR name) {
    const Window* window = LookUp(hWnd);
    if (!window || !name)
        return nullptr;
    const std::string key = PropertyName(name);
    for (const auto& [existing, value] : window->props)
        if (EqualNoCase(existing, key))
            return value;
    return nullptr;
}

HANDLE RemoveProp(HWND hWnd, LPCSTR name) {
    Window* window = LookUp(hWnd);
    if (!window || !name)
        return nullptr;
    const std::string key = PropertyName(name);
    auto& props = window->props;
    const auto it = std::find_if(props.begin(), props.end(),
                                 [&](const auto& entry) { return EqualNoCase(entry.first, key); });
    if (it == props.end())
        return nullptr;
    // Only the entry goes; the handle is returned as it was, and releasing what it refers to is
    // left to the caller.
    HANDLE data = it->second;
    props.erase(it);
    return data;
}
