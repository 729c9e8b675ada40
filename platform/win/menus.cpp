// Menus: the HMENU records, their projection on QMenuBar and QMenu, accelerator tables.
#include "platform/win/handles.h"
#include "platform/win/host.h"
#include "platform/win/text_encoding.h"
#include "platform/win/window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace win {
namespace {

// The flags an item keeps; the others only say how a call names or builds the item.
constexpr UINT kStateFlags =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP | MFT_RADIOCHECK;
// Answer of the item queries and state changes when nothing matches, with all bits set.
// GetMenuItemID also gives it for a pop-up, which has no command id.
constexpr UINT kNoItem = 0xFFFFFFFFu;
// WM_MENUSELECT's flags when a menu closes.
constexpr unsigned kMenuClosed = 0xFFFF;

// An item refers to its pop-up by handle only. The pop-up's record lives on its own in Menus(), so
// the handle can go stale, and code that follows it has to go through Find.
struct MenuItem {
    UINT flags = 0;        // kStateFlags bits, plus MF_POPUP or MF_SEPARATOR
    UINT id = 0;           // the command; 0 for separators and pop-ups
    HMENU popup = nullptr; // with MF_POPUP
    std::string text;
};

// The order of items is the order on screen, and an item's index is the position that
// MF_BYPOSITION calls use. The companion is destroyed together with the record.
struct MenuRecord {
    std::vector<MenuItem> items;
    std::unique_ptr<Companion> companion;
};

// Owns every menu, top-level or pop-up, keyed by handle number. A handle counts as a menu only
// while its number is in here.
std::map<DWORD, std::unique_ptr<MenuRecord>>& Menus() {
    static std::map<DWORD, std::unique_ptr<MenuRecord>> menus;
    return menus;
}

// The validity test behind the public calls: a null or destroyed handle gives null. The pointer
// lasts until Destroy erases the menu, but references to its items last only until the items
// vector changes.
MenuRecord* Find(HMENU menu) {
    if (!menu)
        return nullptr;
    auto& menus = Menus();
    const auto it = menus.find(HandleNumber(menu));
    return it == menus.end() ? nullptr : it->second.get();
}

HMENU NewMenu() {
    const DWORD number = NewHandleNumber();
    Menus().emplace(number, std::make_unique<MenuRecord>());
    return HandleFromNumber<HMENU>(number);
}

// Names an item by owning menu and index instead of by address. It goes stale as soon as items are
// inserted or removed before it.
struct ItemRef {
    HMENU menu;
    std::size_t index;
};

// Searches depth first in item order, entering each pop-up where it stands. With duplicate ids the
// first one met wins: in [pop-up holding 5, item 5] the one inside the pop-up is found. A pop-up
// never matches by id itself, and the depth limit bounds the recursion.
std::optional<ItemRef> FindCommand(HMENU menu, UINT id, int depth) {
    const MenuRecord* record = Find(menu);
    if (!record || depth > 64)
        return std::nullopt;
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        const MenuItem& item = record->items[i];
        if (item.flags & MF_POPUP) {
            if (auto found = FindCommand(item.popup, id, depth + 1))
                return found;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            return ItemRef{menu, i};
        }
    }
    return std::nullopt;
}

// By position looks only at this menu; by command searches its pop-ups too, so the result may name
// a different menu from the one passed in. Callers must go on with the menu in the result.
std::optional<ItemRef> FindItem(HMENU menu, UINT item, UINT flags) {
    const MenuRecord* record = Find(menu);
    if (!record)
        return std::nullopt;
    if (flags & MF_BYPOSITION) {
        if (item < record->items.size())
            return ItemRef{menu, item};
        return std::nullopt;
    }
    return FindCommand(menu, item, 0);
}

// Does no checking: the reference must come from a search made since the last change to that menu,
// or the lookup dereferences null or runs past the end.
MenuItem& ItemAt(const ItemRef& ref) {
    return Find(ref.menu)->items[ref.index];
}

// Whether `inner` is `outer` or one of the pop-ups it holds, at any depth.
bool Holds(HMENU outer, HMENU inner, int depth = 0) {
    if (outer == inner)
        return true;
    const MenuRecord* record = Find(outer);
    if (!record || depth > 64)
        return false;
    for (const MenuItem& item : record->items)
        if ((item.flags & MF_POPUP) && Holds(item.popup, inner, depth + 1))
            return true;
    return false;
}

// The item a call describes; nullopt when the call cannot make one (a bitmap or owner-drawn
// item, a stale pop-up, or a pop-up that would hold the menu it goes into).
std::optional<MenuItem> MakeItem(HMENU into, UINT flags, UINT_PTR idNewItem, LPCSTR text) {
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        return std::nullopt;
    MenuItem item;
    // Keeps how-to-call bits such as MF_BYPOSITION out of the stored flags, which GetMenuState
    // later hands back to callers.
    item.flags = flags & kStateFlags;
    // Tested before MF_POPUP, so a separator drops the text, id and pop-up passed with it.
    if (flags & MF_SEPARATOR) {
        item.flags |= MF_SEPARATOR;
        return item;
    }
    item.text = text ? text : "";
    if (flags & MF_POPUP) {
        const HMENU popup = HandleFromNumber<HMENU>(static_cast<DWORD>(idNewItem));
        // Refuses cycles, which would make every walk down the pop-ups endless but for its depth
        // limit. If A holds B, adding A to B asks Holds(A, B), finds B and fails; adding a menu to
        // itself fails on the first comparison.
        if (!Find(popup) || Holds(popup, into))
            return std::nullopt;
        item.flags |= MF_POPUP;
        item.popup = popup;
        return item;
    }
    item.id = static_cast<UINT>(idNewItem);
    return item;
}

// ---------------------------------------------------------------------------------------------
// Projection.

void SendMenuSelect(HWND owner, unsigned idOrIndex, unsigned flags, HMENU menu) {
    // The low word carries the command id, or the index for a pop-up; the high word carries the
    // flags. A closing menu sends 0 and 0xFFFF with a null menu, which owners read as the end of
    // the menu.
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(idOrIndex, flags), reinterpret_cast<LPARAM>(menu));
}

// The result is captured when the actions are made, so a hover reports the item's state as of the
// last rebuild, not of that moment.
unsigned SelectFlags(const MenuItem& item) {
    return (item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR)) | MF_HILITE;
}

QString QtText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The QMenu of one pop-up, shown for an owner window. Its actions are made afresh from the
// record whenever it opens, after the owner has had WM_INITMENUPOPUP.
class PopupView : public QMenu {
public:
    // Only pop-ups hanging directly from the bar are top level. Nested ones close silently, so the
    // owner is not told that the menu has closed while an outer pop-up is still open.
    PopupView(HMENU menu, HWND owner, UINT index, bool topLevel, QWidget* parent)
        : QMenu(parent), menu_(menu), owner_(owner), index_(index), topLevel_(topLevel) {
        connect(this, &QMenu::aboutToShow, this, [this] { Opening(); });
        connect(this, &QMenu::aboutToHide, this, [this] {
            if (topLevel_)
                SendMenuSelect(owner_, 0, kMenuClosed, nullptr);
        });
    }

private:
    void Opening() {
        // The message runs the owner's code, which may destroy the window and this view with it.
        // Members may be touched afterwards only if the guarded pointer is still set.
        QPointer<PopupView> self(this);
        // The low word is the pop-up's position in its parent menu; FALSE says that it is not the
        // window's system menu. The owner may add, check or grey items here, and Rebuild then
        // picks the changes up.
        if (Find(menu_))
            SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu_), MAKELPARAM(index_, FALSE));
        if (self)
            Rebuild();
    }

    // Nested views are children of this one, so without the explicit deletion they would pile up
    // with each opening. They are deleted later rather than at once because this runs inside a
    // signal and code further up the stack may still be using them.
    void Rebuild() {
        for (const QPointer<PopupView>& child : children_)
            if (child)
                child->deleteLater();
        children_.clear();
        clear();
        const MenuRecord* record = Find(menu_);
        if (!record)
            return;
        // Copied to locals so that the handlers below capture plain values instead of reading
        // members of the view.
        const HMENU menu = menu_;
        const HWND owner = owner_;
        for (std::size_t i = 0; i < record->items.size(); ++i) {
            const MenuItem& item = record->items[i];
            if (item.flags & MF_SEPARATOR) {
                addSeparator();
                continue;
            }
            const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
            const unsigned flags = SelectFlags(item);
            QAction* action = nullptr;
            if (item.flags & MF_POPUP) {
                // The nested view starts empty and fills itself in its own Opening, so the owner
                // gets one WM_INITMENUPOPUP per level, just before that level shows.
                auto* child = new PopupView(item.popup, owner, static_cast<UINT>(i), false, this);
                child->setTitle(QtText(item.text));
                children_.emplace_back(child);
                action = addMenu(child);
                connect(action, &QAction::hovered, this, [owner, menu, i, flags] {
                    SendMenuSelect(owner, static_cast<unsigned>(i), flags, menu);
                });
            } else {
                action = addAction(QtText(item.text));
                const UINT id = item.id;
                action->setData(id);
                // Only checked items are made checkable. Qt may flip the mark on a click, but the
                // record stays as it was and the next opening shows the record again; a lasting
                // change needs CheckMenuItem or CheckMenuRadioItem.
                if (item.flags & MF_CHECKED) {
                    action->setCheckable(true);
                    action->setChecked(true);
                    // An exclusive action group makes Qt draw a radio mark instead of a tick. The
                    // group holds just this action and is its child, so both go together.
                    if (item.flags & MFT_RADIOCHECK)
                        (new QActionGroup(action))->addAction(action);
                }
                // Posted, not sent: the command is handled from the queue after this signal has
                // returned, so its handler is free to change or destroy the menu. The high word 0
                // marks a menu command, where TranslateAccelerator passes 1.
                connect(action, &QAction::triggered, this,
                        [owner, id] { PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
                connect(action, &QAction::hovered, this,
                        [owner, menu, id, flags] { SendMenuSelect(owner, id, flags, menu); });
            }
            action->setEnabled(enabled);
        }
    }

    HMENU menu_;
    HWND owner_;
    UINT index_;
    bool topLevel_;
    std::vector<QPointer<PopupView>> children_;
};

// A window's menu and the bar showing it.
struct BarView {
    HMENU menu = nullptr;
    // Guarded, so it turns null if the bar is deleted first. The pop-ups in made are listed
    // separately because QMenuBar::clear does not delete the menus added to the bar.
    QPointer<QMenuBar> bar;
    std::vector<QPointer<QObject>> made;
};

// Has an entry just for windows given a menu by SetMenu. It goes when the menu is set to null,
// when the menu is destroyed or when WindowMenuGone is called.
std::map<HWND, BarView>& Bars() {
    static std::map<HWND, BarView> bars;
    return bars;
}

// Leaves the entry and its menu handle alone, so Project can fill the bar again straight away;
// callers that drop the menu erase the entry themselves. Deletion is deferred since a command or
// hover handler may have led here.
void TakeDown(BarView& view) {
    for (const QPointer<QObject>& object : view.made)
        if (object)
            object->deleteLater();
    view.made.clear();
    if (view.bar) {
        view.bar->clear();
        view.bar->hide();
    }
}

// Rebuilds the whole bar from the record. The old bar is taken down before view.bar is replaced by
// the host's present one; when the host, its bar or the menu is missing, the window is left
// without a visible menu.
void Project(HWND hWnd) {
    auto it = Bars().find(hWnd);
    if (it == Bars().end())
        return;
    BarView& view = it->second;
    TakeDown(view);
    HostBase* host = WindowHost(hWnd);
    view.bar = host ? host->MenuBar() : nullptr;
    QMenuBar* bar = view.bar;
    const MenuRecord* record = Find(view.menu);
    if (!bar || !record)
        return;
    const HMENU menu = view.menu;
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        const MenuItem& item = record->items[i];
        // Separators are not shown on the bar but still count as positions. For [File, separator,
        // Help], Help is reported as index 2, matching what GetSubMenu expects.
        if (item.flags & MF_SEPARATOR)
            continue;
        const unsigned flags = SelectFlags(item);
        QAction* action = nullptr;
        if (item.flags & MF_POPUP) {
            auto* popup = new PopupView(item.popup, hWnd, static_cast<UINT>(i), true, bar);
            popup->setTitle(QtText(item.text));
            view.made.emplace_back(popup);
            action = bar->addMenu(popup);
            QObject::connect(action, &QAction::hovered, bar, [hWnd, menu, i, flags] {
                SendMenuSelect(hWnd, static_cast<unsigned>(i), flags, menu);
            });
        } else {
            action = bar->addAction(QtText(item.text));
            const UINT id = item.id;
            action->setData(id);
            QObject::connect(action, &QAction::triggered, bar,
                             [hWnd, id] { PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
            QObject::connect(action, &QAction::hovered, bar,
                             [hWnd, menu, id, flags] { SendMenuSelect(hWnd, id, flags, menu); });
        }
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    }
    bar->show();
}

// A menu changed: the bars showing it show it again. Pop-ups are rebuilt when they open.
void Changed(HMENU menu) {
    // Only the bar's own top-level menu is compared: adding an item to the File pop-up rebuilds no
    // bar, as that pop-up reads its record on opening. The windows are collected first, so the map
    // is not being walked while Project calls into the hosts.
    std::vector<HWND> showing;
    for (const auto& [hWnd, view] : Bars())
        if (view.menu == menu)
            showing.push_back(hWnd);
    for (HWND hWnd : showing)
        Project(hWnd);
}

void Destroy(HMENU menu, int depth) {
    auto& menus = Menus();
    const auto it = menus.find(HandleNumber(menu));
    if (it == menus.end() || depth > 64)
        return;
    // The record leaves the registry before the pop-ups are followed, so a path leading back to
    // this menu finds nothing and stops. It is kept alive locally because its items are still
    // being read.
    std::unique_ptr<MenuRecord> record = std::move(it->second);
    menus.erase(it);
    for (const MenuItem& item : record->items)
        if (item.flags & MF_POPUP)
            Destroy(item.popup, depth + 1);
    // Windows showing it show no menu.
    for (auto bar = Bars().begin(); bar != Bars().end();) {
        // Any number of windows may show the same menu, so the whole map is walked; erase gives
        // the next iterator, as the erased one is no longer valid.
        if (bar->second.menu == menu) {
            TakeDown(bar->second);
            bar = Bars().erase(bar);
        } else {
            ++bar;
        }
    }
}

// Builds a pop-up completely before appending it, since MakeItem accepts only handles that already
// have a record. No window shows the new menu yet, so the appends project nothing.
HMENU Build(const std::vector<MenuItemTemplate>& items, bool popup) {
    const HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
    for (const MenuItemTemplate& entry : items) {
        if (entry.flags & kMenuPopup) {
            const HMENU sub = Build(entry.items, true);
            AppendMenu(menu, MF_POPUP | (entry.flags & kStateFlags), reinterpret_cast<UINT_PTR>(sub),
                       entry.text.c_str());
        } else if (entry.flags & kMenuSeparator) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(menu, MF_STRING | (entry.flags & kStateFlags), entry.id, entry.text.c_str());
        }
    }
    return menu;
}

// A resource name as an id: MAKEINTRESOURCE(id) or "#id"; 0 when it is neither.
UINT ResourceId(LPCSTR name) {
    if (!name)
        return 0;
    if (IS_INTRESOURCE(name))
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    // The digit is checked by hand because strtoul would also take leading blanks or a sign.
    if (name[0] != '#' || name[1] < '0' || name[1] > '9')
        return 0;
    char* end = nullptr;
    const unsigned long id = std::strtoul(name + 1, &end, 10);
    // The whole text must be a number that fits 16 bits: "#120" gives 120, while "#12a" stops at
    // the letter and "#70000" is too large, so both give 0.
    return *end == '\0' && id <= 0xFFFF ? static_cast<UINT>(id) : 0;
}

// ---------------------------------------------------------------------------------------------
// Accelerator tables.

std::map<DWORD, std::vector<ACCEL>>& Tables() {
    static std::map<DWORD, std::vector<ACCEL>> tables;
    return tables;
}

// The pointer goes straight into the registry and is valid until the table is destroyed.
const std::vector<ACCEL>* FindTable(HACCEL table) {
    if (!table)
        return nullptr;
    const auto it = Tables().find(HandleNumber(table));
    return it == Tables().end() ? nullptr : &it->second;
}

// Numbers come from the same source as menu handles, but tables have their own registry, so a menu
// handle is not looked up among the tables or the other way round.
HACCEL NewTable(std::vector<ACCEL> entries) {
    const DWORD number = NewHandleNumber();
    Tables().emplace(number, std::move(entries));
    return HandleFromNumber<HACCEL>(number);
}

} // namespace

// A window takes its menu, pop-ups included, with it when it goes. The handle is copied and the
// entry erased first, so Destroy no longer meets this window; other windows showing the same menu
// lose it there.
void WindowMenuGone(HWND hWnd) {
    const auto it = Bars().find(hWnd);
    if (it == Bars().end())
        return;
    const HMENU menu = it->second.menu;
    TakeDown(it->second);
    Bars().erase(it);
    DestroyMenu(menu);
}

BOOL SetMenuCompanion(HMENU menu, std::unique_ptr<Companion> companion) {
    MenuRecord* record = Find(menu);
    if (!record)
        return FALSE;
    // After the swap the parameter holds the old companion, which is destroyed only once the
    // record has the new one. For an unknown menu the companion passed in is destroyed instead.
    std::swap(record->companion, companion);
    return TRUE;
}

// The pointer is borrowed: it lasts until the companion is replaced or the menu destroyed.
Companion* GetMenuCompanion(HMENU menu) {
    MenuRecord* record = Find(menu);
    return record ? record->companion.get() : nullptr;
}

} // namespace win

using namespace win;

HMENU CreateMenu() {
    return NewMenu();
}

// The same kind of record as CreateMenu makes; whether a menu acts as a bar or a pop-up depends
// only on where it is attached.
HMENU CreatePopupMenu() {
    return NewMenu();
}

// Only numeric names are looked up; any other name gives id 0 and fails as not found. Each call
// builds a new menu, which the caller must destroy unless a window or another menu takes it.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    const UINT id = ResourceId(name);
    const MenuTemplate* resource = id ? FindMenuResource(instance, id) : nullptr;
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return Build(resource->items, false);
}

// Takes the pop-ups down with it, so a pop-up needed later must be detached with RemoveMenu first.
// A second call on the same handle just returns FALSE.
BOOL DestroyMenu(HMENU menu) {
    if (!Find(menu))
        return FALSE;
    Destroy(menu, 0);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return Find(menu) ? TRUE : FALSE;
}

// idNewItem is the command id, or the pop-up's handle with MF_POPUP. A pop-up once appended is
// destroyed along with this menu.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    MenuRecord* record = Find(menu);
    if (!record)
        return FALSE;
    std::optional<MenuItem> item = MakeItem(menu, flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    record->items.push_back(std::move(*item));
    Changed(menu);
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    MenuRecord* record = Find(menu);
    if (!record)
        return FALSE;
    // Positions past the end append: position 9 in a menu of three items becomes index 3. By
    // command, the new item goes in front of the one found, which may sit in a nested pop-up.
    ItemRef where{menu, record->items.size()};
    if (flags & MF_BYPOSITION) {
        where.index = std::min<std::size_t>(position, record->items.size());
    } else {
        std::optional<ItemRef> found = FindCommand(menu, position, 0);
        if (!found)
            return FALSE;
        where = *found;
    }
    // Checked against the menu that really receives the item, because the cycle test would be
    // meaningless for the outer one.
    std::optional<MenuItem> item = MakeItem(where.menu, flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    auto& items = Find(where.menu)->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(where.index), std::move(*item));
    Changed(where.menu);
    return TRUE;
}

// Replaces the item entirely: state not repeated in flags is lost, so a checked item modified
// without MF_CHECKED ends up unchecked.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    const std::optional<ItemRef> where = FindItem(menu, position, flags);
    if (!where)
        return FALSE;
    std::optional<MenuItem> item = MakeItem(where->menu, flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    // Read before the item is overwritten, which loses the old handle. The old pop-up is destroyed
    // only when the new item does not carry the same one, as when only the text of a pop-up item
    // changes.
    const HMENU oldPopup = ItemAt(*where).popup;
    ItemAt(*where) = std::move(*item);
    if (oldPopup && oldPopup != ItemAt(*where).popup)
        DestroyMenu(oldPopup);
    Changed(where->menu);
    return TRUE;
}

// Only detaches: a removed pop-up stays alive and is the caller's to reuse or destroy. DeleteMenu
// is the variant that destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    const std::optional<ItemRef> where = FindItem(menu, position, flags);
    if (!where)
        return FALSE;
    auto& items = Find(where->menu)->items;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(where->index));
    Changed(where->menu);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    const std::optional<ItemRef> where = FindItem(menu, position, flags);
    if (!where)
        return FALSE;
    const HMENU popup = ItemAt(*where).popup;
    // Removes by the index already found, which also fits items inside nested menus. The pop-up
    // goes afterwards, when no item here refers to it any more.
    RemoveMenu(where->menu, static_cast<UINT>(where->index), MF_BYPOSITION);
    if (popup)
        DestroyMenu(popup);
    return TRUE;
}

// The one argument both says how to find the item and gives its new state; with neither MF_GRAYED
// nor MF_DISABLED the item is enabled. Repeating the present state rebuilds no bar.
UINT EnableMenuItem(HMENU menu, UINT idItem, UINT enable) {
    const std::optional<ItemRef> where = FindItem(menu, idItem, enable);
    if (!where)
        return kNoItem;
    MenuItem& item = ItemAt(*where);
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    if (previous != (item.flags & (MF_GRAYED | MF_DISABLED)))
        Changed(where->menu);
    return previous;
}

// Leaves MFT_RADIOCHECK alone, so an item once chosen by CheckMenuRadioItem shows a radio mark
// again when checked here.
UINT CheckMenuItem(HMENU menu, UINT idItem, UINT check) {
    const std::optional<ItemRef> where = FindItem(menu, idItem, check);
    if (!where)
        return kNoItem;
    MenuItem& item = ItemAt(*where);
    const UINT previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    if (previous != (item.flags & MF_CHECKED))
        Changed(where->menu);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT idFirst, UINT idLast, UINT idCheck, UINT flags) {
    const std::optional<ItemRef> first = FindItem(menu, idFirst, flags);
    const std::optional<ItemRef> last = FindItem(menu, idLast, flags);
    const std::optional<ItemRef> checked = FindItem(menu, idCheck, flags);
    // By command the three items could lie in different pop-ups, so they must share one menu and
    // be in order before the range is walked.
    if (!first || !last || !checked || first->menu != last->menu || checked->menu != first->menu ||
        first->index > last->index || checked->index < first->index || checked->index > last->index)
        return FALSE;
    auto& items = Find(first->menu)->items;
    // With ids 10 to 13 at indexes 2 to 5 and 12 chosen, index 4 gets both bits, while 2, 3 and 5
    // lose only MF_CHECKED.
    for (std::size_t i = first->index; i <= last->index; ++i) {
        MenuItem& item = items[i];
        if (item.flags & (MF_SEPARATOR | MF_POPUP))
            continue;
        if (i == checked->index)
            item.flags |= MF_CHECKED | MFT_RADIOCHECK;
        else
            item.flags &= ~MF_CHECKED;
    }
    Changed(first->menu);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    const MenuRecord* record = Find(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const MenuRecord* record = Find(menu);
    if (!record || position < 0 || static_cast<std::size_t>(position) >= record->items.size())
        return kNoItem;
    const MenuItem& item = record->items[static_cast<std::size_t>(position)];
    // A separator answers 0, the id it is stored with.
    return (item.flags & MF_POPUP) ? kNoItem : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const MenuRecord* record = Find(menu);
    if (!record || position < 0 || static_cast<std::size_t>(position) >= record->items.size())
        return nullptr;
    const MenuItem& item = record->items[static_cast<std::size_t>(position)];
    // A pop-up destroyed on its own leaves its item behind; the second test answers null instead
    // of the dead handle.
    return (item.flags & MF_POPUP) && Find(item.popup) ? item.popup : nullptr;
}

int GetMenuString(HMENU menu, UINT idItem, LPSTR buffer, int maxCount, UINT flags) {
    const std::optional<ItemRef> where = FindItem(menu, idItem, flags);
    if (!where) {
        if (buffer && maxCount > 0)
            buffer[0] = '\0';
        return 0;
    }
    const std::string& text = ItemAt(*where).text;
    // Without a usable buffer the answer is the full length in bytes, terminator not counted, so
    // callers can size one.
    if (!buffer || maxCount <= 0)
        return static_cast<int>(text.size());
    return static_cast<int>(CopyTextCut(text, buffer, static_cast<std::size_t>(maxCount)));
}

UINT GetMenuState(HMENU menu, UINT idItem, UINT flags) {
    const std::optional<ItemRef> where = FindItem(menu, idItem, flags);
    if (!where)
        return kNoItem;
    const MenuItem& item = ItemAt(*where);
    if (item.flags & MF_POPUP) {
        // A pop-up reports its item count in the second byte: a greyed one with three items gives
        // 0x311. The count is capped at 255, and the -1 of a stale pop-up becomes 0.
        const int count = std::max(GetMenuItemCount(item.popup), 0);
        return (static_cast<UINT>(std::min(count, 0xFF)) << 8) | (item.flags & 0xFF);
    }
    return item.flags;
}

BOOL SetMenu(HWND hWnd, HMENU menu) {
    const Window* window = LookUp(hWnd);
    // Only top-level windows can have a menu; a child window or the desktop is refused, as is a
    // stale menu handle.
    if (!window || window->parent || IsDesktop(hWnd) || (menu && !Find(menu)))
        return FALSE;
    // Takes the bar down but does not destroy the menu, which is the caller's again. The same
    // holds for a menu replaced by another.
    if (!menu) {
        const auto it = Bars().find(hWnd);
        if (it != Bars().end()) {
            TakeDown(it->second);
            Bars().erase(it);
        }
        return TRUE;
    }
    Bars()[hWnd].menu = menu;
    Project(hWnd);
    return TRUE;
}

HMENU GetMenu(HWND hWnd) {
    const auto it = Bars().find(hWnd);
    return it != Bars().end() && LookUp(hWnd) ? it->second.menu : nullptr;
}

// Rebuilds the bar from the record; a window without a menu still answers TRUE.
BOOL DrawMenuBar(HWND hWnd) {
    if (!LookUp(hWnd))
        return FALSE;
    Project(hWnd);
    return TRUE;
}

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR tableName) {
    const UINT id = ResourceId(tableName);
    const AcceleratorTemplate* resource = id ? FindAcceleratorResource(instance, id) : nullptr;
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    std::vector<ACCEL> entries;
    for (const AcceleratorEntry& entry : resource->entries)
        entries.push_back(ACCEL{entry.flags, entry.key, entry.command});
    return NewTable(std::move(entries));
}

HACCEL CreateAcceleratorTable(LPACCEL entries, int count) {
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The entries are copied, so the caller's array may go away afterwards.
    return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return table && Tables().erase(HandleNumber(table)) ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count) {
    const std::vector<ACCEL>* found = FindTable(table);
    if (!found)
        return 0;
    if (!entries)
        return static_cast<int>(found->size());
    // A table of four entries gives 4 for a count of 10, and a negative count copies nothing.
    const int copied = std::clamp(count, 0, static_cast<int>(found->size()));
    std::copy_n(found->begin(), copied, entries);
    return copied;
}

// Returns 1 when the message was used up as a command, so the caller must not dispatch it further.
int TranslateAccelerator(HWND hWnd, HACCEL table, LPMSG msg) {
    const std::vector<ACCEL>* entries = FindTable(table);
    if (!entries || !msg || !LookUp(hWnd))
        return 0;
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !character)
        return 0;
    // Bit 29 of a key message's lParam tells that Alt was down when it was generated; the key
    // state covers messages without it.
    const bool alt = ((msg->lParam >> 29) & 1) != 0 || GetKeyState(VK_MENU) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    for (const ACCEL& entry : *entries) {
        bool match = false;
        if (entry.fVirt & FVIRTKEY) {
            // Modifiers must match exactly, both ways: an entry for Ctrl+S does not answer to
            // Ctrl+Shift+S.
            match = keyDown && entry.key == msg->wParam && shift == ((entry.fVirt & FSHIFT) != 0) &&
                    control == ((entry.fVirt & FCONTROL) != 0) && alt == ((entry.fVirt & FALT) != 0);
        } else {
            // Shift and Ctrl are not compared here because they already shaped the character: 'a'
            // and 'A' are different keys.
            match = character && entry.key == msg->wParam && alt == ((entry.fVirt & FALT) != 0);
        }
        if (match) {
            // Sent at once, so the command is done before this returns. The handler may destroy
            // the table, so the loop must not touch the entries afterwards; the first match ends
            // it.
            SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
