// The tree view (WC_TREEVIEW) over QTreeWidget: items with a text, a normal and a selected
// image from the tree's image list, a parameter and a state, addressed by handles that are
// never reused.
//
// What a user does is reported with WM_NOTIFY in the system's order. A left click: NM_CLICK
// at the release, then, on another item's icon or label, TVN_SELCHANGING (a non-zero answer
// keeps the old selection) and TVN_SELCHANGED; a click on an item's button, or a double
// click (after NM_DBLCLK, when it answers 0) on an item with children, expands or collapses
// it with TVN_ITEMEXPANDING (a non-zero answer stops it) and TVN_ITEMEXPANDED; a right click
// NM_RCLICK, without selecting; every key TVN_KEYDOWN first, then the tree's own navigation.
// With TVS_EDITLABELS a second slow click on the selected item's label, or F2, asks to edit
// it (TVN_BEGINLABELEDIT, a non-zero answer refuses) and reports the result with
// TVN_ENDLABELEDIT (a non-zero answer keeps the new text).
//
// Messages change the tree without notifying, except that TVM_SELECTITEM reports the new
// selection as the system's tree does, as does deleting the selected item (the selection
// moves to the next item, the previous one or the parent); deleted items are reported with
// TVN_DELETEITEM. The client area is the tree's viewport.
#include "platform/win/controls/tree_view.h"

#include <cstring>

namespace win {
namespace {

using tree::kEditTimer;
using tree::TreeItem;
using tree::TreeView;

HostBase* MakeTreeView(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* tree = new TreeView(hWnd, parent, static_cast<DWORD>(cs.style));
    ApplyTopLevelFlags(tree, parent, flags);
    return tree;
}

QPoint PointOf(LPARAM lParam) {
    return QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

LRESULT OnInsertItem(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* insert = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
    return insert ? reinterpret_cast<LRESULT>(tree->Insert(*insert)) : 0;
}

LRESULT OnDeleteItem(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return tree->Delete(reinterpret_cast<HTREEITEM>(lParam)) ? TRUE : FALSE;
}

LRESULT OnExpand(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return tree->Expand(tree->ItemOf(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false)
               ? TRUE
               : FALSE;
}

LRESULT OnGetNextItem(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(
        tree->Next(static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
}

LRESULT OnSelectItem(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* handle = reinterpret_cast<HTREEITEM>(lParam);
    TreeItem* item = tree->ItemOf(handle);
    if (handle && !item)
        return FALSE;
    switch (wParam) {
    case TVGN_CARET:
        return tree->Select(item, TVC_UNKNOWN) ? TRUE : FALSE;
    case TVGN_FIRSTVISIBLE:
        if (!item)
            return FALSE;
        tree->MakeVisible(item);
        tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT OnGetItem(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<TVITEM*>(lParam);
    TreeItem* found = item ? tree->ItemOf(item->hItem) : nullptr;
    if (!found)
        return FALSE;
    tree->Fill(*item, found);
    return TRUE;
}

LRESULT OnSetItem(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* item = reinterpret_cast<const TVITEM*>(lParam);
    return item && tree->Set(*item) ? TRUE : FALSE;
}

LRESULT OnGetCount(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return tree->Count();
}

LRESULT OnEnsureVisible(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TreeItem* item = tree->ItemOf(reinterpret_cast<HTREEITEM>(lParam));
    if (!item)
        return FALSE;
    tree->MakeVisible(item);
    return TRUE;
}

LRESULT OnSetImageList(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam != TVSIL_NORMAL)
        return 0;
    return reinterpret_cast<LRESULT>(tree->SetImageList(reinterpret_cast<HIMAGELIST>(lParam)));
}

LRESULT OnGetImageList(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return wParam == TVSIL_NORMAL ? reinterpret_cast<LRESULT>(tree->ImageList()) : 0;
}

LRESULT OnHitTest(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
    if (!info)
        return 0;
    TreeItem* item = nullptr;
    info->flags = tree->HitTest(QPoint(info->pt.x, info->pt.y), &item);
    info->hItem = tree->HandleOf(item);
    return reinterpret_cast<LRESULT>(info->hItem);
}

LRESULT OnGetItemRect(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The item's handle comes in the rectangle's place.
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect)
        return FALSE;
    HTREEITEM handle;
    std::memcpy(&handle, rect, sizeof handle);
    TreeItem* item = tree->ItemOf(handle);
    if (!item)
        return FALSE;
    QRect area = tree->visualItemRect(item);
    if (wParam)
        area = tree->LabelRect(item);
    if (!area.isValid())
        return FALSE; // not shown (inside a collapsed item)
    *rect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return TRUE;
}

LRESULT OnGetIndent(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return tree->indentation();
}

LRESULT OnSetIndent(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    tree->setIndentation(static_cast<int>(wParam));
    return 0;
}

LRESULT OnGetVisibleCount(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int row = tree->topLevelItemCount() > 0 ? tree->visualItemRect(tree->topLevelItem(0)).height() : 0;
    return row > 0 ? tree->viewport()->height() / row : 0;
}

LRESULT OnSortChildren(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* handle = reinterpret_cast<HTREEITEM>(lParam);
    TreeItem* item = tree->ItemOf(handle);
    if (handle && handle != TVI_ROOT && !item)
        return FALSE;
    tree->SortChildren(item, wParam != 0);
    return TRUE;
}

LRESULT OnGetDlgCode(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // While a label is edited its keys (Enter and Escape too) are the editor's.
    return tree->Editing() ? DLGC_WANTALLKEYS : (DLGC_WANTARROWS | DLGC_WANTCHARS);
}

LRESULT OnButtonDown(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (tree->Editing())
        return ControlDefProc(hWnd, message, wParam, lParam);
    if (GetFocus() != hWnd)
        SetFocus(hWnd);
    if (IsWindow(hWnd))
        tree->Press(PointOf(lParam));
    return 0;
}

LRESULT OnButtonUp(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (tree->Editing())
        return ControlDefProc(hWnd, message, wParam, lParam);
    tree->Release(PointOf(lParam));
    return 0;
}

LRESULT OnButtonDoubleClick(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (tree->Editing())
        return ControlDefProc(hWnd, message, wParam, lParam);
    tree->DoubleClick(PointOf(lParam));
    return 0;
}

LRESULT OnRightButtonDown(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (GetFocus() != hWnd)
        SetFocus(hWnd);
    return 0;
}

LRESULT OnRightButtonUp(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    tree->RightClick(PointOf(lParam));
    return 0;
}

LRESULT OnKeyDown(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (tree->Editing())
        return ControlDefProc(hWnd, message, wParam, lParam);
    if (tree->Key(wParam))
        return 0;
    return IsWindow(hWnd) ? tree->QtKey(hWnd, message, wParam, lParam) : 0;
}

LRESULT OnChar(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (tree->Editing())
        return ControlDefProc(hWnd, message, wParam, lParam);
    return tree->QtKey(hWnd, message, wParam, lParam);
}

LRESULT OnTimer(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam == kEditTimer) {
        tree->EditTimer();
        return 0;
    }
    return ControlDefProc(hWnd, message, wParam, lParam);
}

LRESULT OnSetFocus(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NMHDR focus;
    SendNotify(hWnd, NM_SETFOCUS, &focus);
    return 0;
}

LRESULT OnKillFocus(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NMHDR focus;
    SendNotify(hWnd, NM_KILLFOCUS, &focus);
    return 0;
}

LRESULT OnDestroy(TreeView* tree, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    KillTimer(hWnd, kEditTimer);
    tree->Delete(TVI_ROOT, true);
    return IsWindow(hWnd) ? ControlDefProc(hWnd, message, wParam, lParam) : 0;
}

constexpr MessageRow<TreeView> kTreeViewMessages[] = {
    {TVM_INSERTITEM, OnInsertItem},
    {TVM_DELETEITEM, OnDeleteItem},
    {TVM_EXPAND, OnExpand},
    {TVM_GETNEXTITEM, OnGetNextItem},
    {TVM_SELECTITEM, OnSelectItem},
    {TVM_GETITEM, OnGetItem},
    {TVM_SETITEM, OnSetItem},
    {TVM_GETCOUNT, OnGetCount},
    {TVM_ENSUREVISIBLE, OnEnsureVisible},
    {TVM_SETIMAGELIST, OnSetImageList},
    {TVM_GETIMAGELIST, OnGetImageList},
    {TVM_HITTEST, OnHitTest},
    {TVM_GETITEMRECT, OnGetItemRect},
    {TVM_GETINDENT, OnGetIndent},
    {TVM_SETINDENT, OnSetIndent},
    {TVM_GETVISIBLECOUNT, OnGetVisibleCount},
    {TVM_SORTCHILDREN, OnSortChildren},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONUP, OnButtonUp},
    {WM_LBUTTONDBLCLK, OnButtonDoubleClick},
    {WM_RBUTTONDOWN, OnRightButtonDown},
    {WM_RBUTTONDBLCLK, OnRightButtonDown},
    {WM_RBUTTONUP, OnRightButtonUp},
    {WM_KEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_TIMER, OnTimer},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_DESTROY, OnDestroy},
};

} // namespace

WindowClass TreeViewClass() {
    return ControlClass(WC_TREEVIEW, CS_DBLCLKS, HostProc<TreeView, kTreeViewMessages>, MakeTreeView);
}

} // namespace win
