#pragma once
// Menus and accelerator tables. Qt-free.
//
// A menu is a record behind an HMENU: an ordered list of items, each a command (id and
// text), a separator or a pop-up (another menu). The record is the truth; Qt only shows it.
// A top-level window's menu (SetMenu) is shown on the menu bar its host offers (a
// QMainWindow's, or one the host keeps in its layout); each pop-up's QMenu is rebuilt from
// the record every time it opens, after its owner window has had WM_INITMENUPOPUP, so the
// owner's changes show. Every item is one QAction. Choosing one posts WM_COMMAND (id, code 0)
// to the owner window; hovering sends WM_MENUSELECT (id, or the index of a pop-up item, and
// the item's flags; lParam the menu); a closing menu sends WM_MENUSELECT with flags 0xFFFF
// and no menu. Text after a tab ("Undo\tCtrl+Z") shows in the shortcut column; no item gets
// a Qt shortcut, since keys are translated by TranslateAccelerator before dispatch.
//
// A menu set on a window is destroyed with the window; other menus live until DestroyMenu.
// Handles come from the counter windows use and are never reused.

#include "platform/win/companion.h"
#include "platform/win/wintypes.h"

#include <memory>

// Item flags and how an item is named (by command or by position).
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
// A checked item shows a bullet instead of a check mark (CheckMenuRadioItem sets it).
constexpr UINT MFT_RADIOCHECK = 0x0200;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// A menu built from the module's menu table (a null module is the program); null when the
// table has no such menu. Names are ids (MAKEINTRESOURCE) or "#id".
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
// Destroys the menu and the pop-ups it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// `idNewItem` is the command id, or for MF_POPUP the pop-up's HMENU. Bitmap and owner-drawn
// items are not supported (FALSE). MF_BYCOMMAND finds an item in the menu or any pop-up it
// holds, depth first; InsertMenu puts the new item before the one named, at the end for a
// position past the last item.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// Replaces an item; a pop-up it held is destroyed unless the new item holds the same one.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// RemoveMenu keeps the pop-up the item held; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

// Answer the item's previous state (MF_GRAYED | MF_DISABLED bits; MF_CHECKED or 0), or
// 0xFFFFFFFF when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT idItem, UINT enable);
UINT CheckMenuItem(HMENU menu, UINT idItem, UINT check);
// Checks `idCheck` with a bullet and unchecks the other items from `idFirst` to `idLast`
// (commands or positions, as `flags` says); all of them must be in one menu.
BOOL CheckMenuRadioItem(HMENU menu, UINT idFirst, UINT idLast, UINT idCheck, UINT flags);

// -1 for a stale handle.
int GetMenuItemCount(HMENU menu);
// The command id at a position: 0 for a separator, 0xFFFFFFFF for a pop-up or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// Copies the item's text (with its tab part) into a buffer of `maxCount` bytes, cut on a
// character boundary, and answers the bytes copied; without a buffer, the text's length.
int GetMenuString(HMENU menu, UINT idItem, LPSTR buffer, int maxCount, UINT flags);
// The item's flags; for a pop-up item the low byte holds its flags and the next byte the
// number of items of the pop-up. 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT idItem, UINT flags);

// A top-level window's menu bar. SetMenu does not destroy the menu it replaces; a child
// window has no menu (FALSE, null).
BOOL SetMenu(HWND hWnd, HMENU menu);
HMENU GetMenu(HWND hWnd);
// Shows the window's menu bar again from its menu.
BOOL DrawMenuBar(HWND hWnd);

// ---------------------------------------------------------------------------------------------
// Accelerator tables.

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = 0; // F* bits; without FVIRTKEY `key` is a character code
    WORD key = 0;
    WORD cmd = 0;
};
using LPACCEL = ACCEL*;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR tableName);
HACCEL CreateAcceleratorTable(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Without a buffer, the number of entries; else copies at most `count` and answers how many.
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
// Virtual-key entries match WM_KEYDOWN and WM_SYSKEYDOWN with exactly their Shift, Control
// and Alt state; character entries match WM_CHAR and WM_SYSCHAR with their Alt state. A
// match sends WM_COMMAND (command, code 1; lParam 0) to the window and answers TRUE, so the
// caller drops the key.
int TranslateAccelerator(HWND hWnd, HACCEL table, LPMSG msg);

namespace win {

// Keeps `companion` with the menu's record, deleted when the menu is destroyed. FALSE, and the
// companion deleted, for a stale handle.
BOOL SetMenuCompanion(HMENU menu, std::unique_ptr<Companion> companion);
Companion* GetMenuCompanion(HMENU menu);

} // namespace win
