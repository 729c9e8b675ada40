#pragma once
// The tree view's widget and its items, shared by its files: tree_view_items.cpp keeps the
// items (inserting, deleting, reading and changing them, expanding, selecting, finding),
// tree_view_input.cpp answers the user (clicks, keys, label editing, what Qt's own
// navigation changed), tree_view.cpp its messages and its window class. Internal to
// platform/win.

#include "platform/win/controls/bridge.h"
#include "platform/win/controls/controls.h"
#include "platform/win/handles.h"

#include <QPointer>
#include <QTreeWidget>

#include <unordered_map>
#include <vector>

namespace win::tree {

constexpr UINT_PTR kEditTimer = 1;
constexpr UINT kEditDelay = 500; // ms: a second click that is no double click edits the label

class TreeView;

class TreeItem : public QTreeWidgetItem {
public:
    explicit TreeItem(DWORD number) : number(number) {}
    QVariant data(int column, int role) const override;

    DWORD number;
    int image = 0;
    int selectedImage = 0;
    LPARAM param = 0;
    bool children = false; // shows a button before it has children
    bool expandedOnce = false;
};

class TreeView : public Host<QTreeWidget> {
public:
    TreeView(HWND hWnd, QWidget* parent, DWORD style);

    QWidget* ClientWidget() const override { return viewport(); }

    HTREEITEM HandleOf(const QTreeWidgetItem* item) const {
        const auto* tree = static_cast<const TreeItem*>(item);
        return tree ? HandleFromNumber<HTREEITEM>(tree->number) : nullptr;
    }
    TreeItem* ItemOf(HTREEITEM handle) const {
        const auto it = items_.find(HandleNumber(handle));
        return it == items_.end() ? nullptr : it->second;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    QPixmap Image(int index) const { return imageList_ ? ImageListPixmap(imageList_, index) : QPixmap(); }
    HIMAGELIST SetImageList(HIMAGELIST list) {
        const HIMAGELIST previous = imageList_;
        imageList_ = list;
        int cx = 0, cy = 0;
        if (list && ImageList_GetIconSize(list, &cx, &cy))
            setIconSize(QSize(cx, cy));
        viewport()->update();
        return previous;
    }
    HIMAGELIST ImageList() const { return imageList_; }

    HTREEITEM Insert(const TVINSERTSTRUCT& insert);
    // Deletes an item with its children (all items for TVI_ROOT); when the tree is being
    // destroyed the selection is not reported.
    bool Delete(HTREEITEM handle, bool destroying = false);
    bool Expand(TreeItem* item, UINT action, bool byUser);
    bool Select(TreeItem* item, UINT action);
    void Fill(TVITEM& out, const TreeItem* item) const;
    bool Set(const TVITEM& in);
    UINT HitTest(QPoint point, TreeItem** found) const;
    QRect LabelRect(const TreeItem* item) const;
    HTREEITEM Next(UINT relation, HTREEITEM from) const;
    void MakeVisible(TreeItem* item);
    void SortChildren(QTreeWidgetItem* parent, bool recurse);

    // Input.
    void Press(QPoint point);
    void Release(QPoint point);
    void DoubleClick(QPoint point);
    void RightClick(QPoint point);
    bool Key(WPARAM vk);
    void EditTimer();
    bool Editing() const { return editing_ != nullptr; }
    // Qt's own navigation (arrows, typed letters): what it selects or expands is reported as
    // done by keyboard.
    LRESULT QtKey(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        const QPointer<TreeView> self(this);
        keyboard_ = true;
        const LRESULT result = ControlDefProc(hWnd, message, wParam, lParam);
        if (self)
            keyboard_ = false;
        return result;
    }
    void BeginEdit(TreeItem* item);
    void EndEdit(const QString* text);

private:
    void FillNotify(NMTREEVIEW& notify, UINT action, TreeItem* oldItem, TreeItem* newItem) const;
    void Removing(QTreeWidgetItem* item, std::vector<TreeItem*>& out);
    void QtSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void QtExpanded(QTreeWidgetItem* item, bool expanded);

    HWND hwnd_;
    DWORD style_;
    std::unordered_map<DWORD, TreeItem*> items_;
    HIMAGELIST imageList_ = nullptr;
    TreeItem* pressed_ = nullptr;
    bool pressedSelected_ = false;
    bool pressActive_ = false;
    bool keyboard_ = false;
    bool reverting_ = false;
    TreeItem* editing_ = nullptr;
    TreeItem* editCandidate_ = nullptr;
    bool editEnded_ = false;
};

} // namespace win::tree
