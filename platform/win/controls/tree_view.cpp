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
#include "platform/win/controls/bridge.h"
#include "platform/win/controls/controls.h"
#include "platform/win/handles.h"
#include "platform/win/text_encoding.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <cstring>
#include <unordered_map>

namespace win {
namespace {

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

QVariant TreeItem::data(int column, int role) const {
    if (role == Qt::DecorationRole && column == 0) {
        if (const auto* tree = dynamic_cast<const TreeView*>(treeWidget())) {
            const QPixmap pixmap = tree->Image(isSelected() ? selectedImage : image);
            return pixmap.isNull() ? QVariant() : QVariant(pixmap);
        }
    }
    return QTreeWidgetItem::data(column, role);
}

// Commits an edited label only when the parent accepts it.
class LabelDelegate : public QStyledItemDelegate {
public:
    explicit LabelDelegate(TreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {
        QObject::connect(this, &QAbstractItemDelegate::closeEditor,
                         [this](QWidget*, EndEditHint) { tree_->EndEdit(nullptr); });
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const QString text = edit->text();
            tree_->EndEdit(&text);
        }
    }

private:
    TreeView* tree_;
};

TreeView::TreeView(HWND hWnd, QWidget* parent, DWORD style)
    : Host<QTreeWidget>(hWnd, false, parent), hwnd_(hWnd), style_(style) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    setUniformRowHeights(true);
    setItemDelegate(new LabelDelegate(this));
    setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    QObject::connect(
        this, &QTreeWidget::currentItemChanged,
        [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { QtSelected(current, previous); });
    QObject::connect(this, &QTreeWidget::itemExpanded,
                     [this](QTreeWidgetItem* item) { QtExpanded(item, true); });
    QObject::connect(this, &QTreeWidget::itemCollapsed,
                     [this](QTreeWidgetItem* item) { QtExpanded(item, false); });
}

HTREEITEM TreeView::Insert(const TVINSERTSTRUCT& insert) {
    const TVITEM& item = insert.item;
    // The tree keeps what it shows; it asks its parent for nothing.
    if (((item.mask & TVIF_TEXT) && item.pszText == LPSTR_TEXTCALLBACK) ||
        ((item.mask & TVIF_IMAGE) && item.iImage == I_IMAGECALLBACK) ||
        ((item.mask & TVIF_SELECTEDIMAGE) && item.iSelectedImage == I_IMAGECALLBACK) ||
        ((item.mask & TVIF_CHILDREN) && item.cChildren == I_CHILDRENCALLBACK))
        return nullptr;
    QTreeWidgetItem* parent = nullptr;
    if (insert.hParent && insert.hParent != TVI_ROOT) {
        parent = ItemOf(insert.hParent);
        if (!parent)
            return nullptr;
    }
    const auto siblings = [&] { return parent ? parent->childCount() : topLevelItemCount(); };
    const auto sibling = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
    const QString text =
        (item.mask & TVIF_TEXT) && item.pszText ? QString::fromUtf8(item.pszText) : QString();
    int row = siblings();
    if (insert.hInsertAfter == TVI_FIRST) {
        row = 0;
    } else if (insert.hInsertAfter == TVI_SORT) {
        row = 0;
        while (row < siblings() && CompareNoCase(sibling(row)->text(0), text) <= 0)
            ++row;
    } else if (insert.hInsertAfter && insert.hInsertAfter != TVI_LAST) {
        TreeItem* after = ItemOf(insert.hInsertAfter);
        const int at = after && after->parent() == parent
                           ? (parent ? parent->indexOfChild(after) : indexOfTopLevelItem(after))
                           : -1;
        if (at >= 0)
            row = at + 1;
    }
    const DWORD number = NewHandleNumber();
    auto* created = new TreeItem(number);
    created->setText(0, text);
    if (item.mask & TVIF_IMAGE)
        created->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        created->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM)
        created->param = item.lParam;
    if (item.mask & TVIF_CHILDREN)
        created->children = item.cChildren != 0;
    created->setChildIndicatorPolicy(created->children ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    items_.emplace(number, created);
    const QSignalBlocker blocker(this);
    if (parent)
        parent->insertChild(row, created);
    else
        insertTopLevelItem(row, created);
    if (item.mask & TVIF_STATE) {
        TVITEM state;
        state.mask = TVIF_HANDLE | TVIF_STATE;
        state.hItem = HandleFromNumber<HTREEITEM>(number);
        state.state = item.state;
        state.stateMask = item.stateMask;
        Set(state);
    }
    return HandleFromNumber<HTREEITEM>(number);
}

void TreeView::Removing(QTreeWidgetItem* item, std::vector<TreeItem*>& out) {
    for (int i = 0; i < item->childCount(); ++i)
        Removing(item->child(i), out);
    out.push_back(static_cast<TreeItem*>(item));
}

bool TreeView::Delete(HTREEITEM handle, bool destroying) {
    std::vector<TreeItem*> gone; // children before their parent
    std::vector<QTreeWidgetItem*> roots;
    if (!handle || handle == TVI_ROOT) {
        for (int i = 0; i < topLevelItemCount(); ++i) {
            roots.push_back(topLevelItem(i));
            Removing(topLevelItem(i), gone);
        }
    } else {
        TreeItem* item = ItemOf(handle);
        if (!item)
            return false;
        roots.push_back(item);
        Removing(item, gone);
    }
    // Where the selection goes when it is deleted: the next item, the previous one, the parent.
    auto* selected = static_cast<TreeItem*>(currentItem());
    const bool selectionGoes =
        !destroying && selected && std::find(gone.begin(), gone.end(), selected) != gone.end();
    const HTREEITEM selectedHandle = HandleOf(selected);
    const LPARAM selectedParam = selected ? selected->param : 0;
    TreeItem* successor = nullptr;
    if (selectionGoes && roots.size() == 1) {
        QTreeWidgetItem* root = roots.front();
        QTreeWidgetItem* parent = root->parent();
        const int at = parent ? parent->indexOfChild(root) : indexOfTopLevelItem(root);
        const int count = parent ? parent->childCount() : topLevelItemCount();
        QTreeWidgetItem* next =
            at + 1 < count ? (parent ? parent->child(at + 1) : topLevelItem(at + 1)) : nullptr;
        QTreeWidgetItem* previous =
            at > 0 ? (parent ? parent->child(at - 1) : topLevelItem(at - 1)) : nullptr;
        successor = static_cast<TreeItem*>(next ? next : previous ? previous : parent);
    }
    const QPointer<TreeView> self(this);
    const HWND hWnd = hwnd_;
    for (TreeItem* item : gone) {
        NMTREEVIEW notify;
        FillNotify(notify, 0, item, nullptr);
        SendNotify(hWnd, TVN_DELETEITEM, &notify.hdr);
        if (!self || !IsWindow(hWnd))
            return true;
    }
    if (selectionGoes) {
        NMTREEVIEW notify;
        FillNotify(notify, TVC_UNKNOWN, selected, successor);
        SendNotify(hWnd, TVN_SELCHANGING, &notify.hdr);
        if (!self || !IsWindow(hWnd))
            return true;
    }
    {
        const QSignalBlocker blocker(this);
        if (editing_ && std::find(gone.begin(), gone.end(), editing_) != gone.end())
            editing_ = nullptr;
        if (std::find(gone.begin(), gone.end(), editCandidate_) != gone.end())
            editCandidate_ = nullptr;
        if (std::find(gone.begin(), gone.end(), pressed_) != gone.end())
            pressed_ = nullptr;
        for (TreeItem* item : gone)
            items_.erase(item->number);
        for (QTreeWidgetItem* root : roots)
            delete root;
        if (selectionGoes) {
            setCurrentItem(successor);
            if (!successor)
                clearSelection();
        }
    }
    if (selectionGoes) {
        NMTREEVIEW notify;
        FillNotify(notify, TVC_UNKNOWN, nullptr, successor);
        // The old item is gone: its handle and parameter are reported.
        notify.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        notify.itemOld.hItem = selectedHandle;
        notify.itemOld.lParam = selectedParam;
        SendNotify(hWnd, TVN_SELCHANGED, &notify.hdr);
    }
    return true;
}

void TreeView::FillNotify(NMTREEVIEW& notify, UINT action, TreeItem* oldItem, TreeItem* newItem) const {
    notify.action = action;
    if (oldItem) {
        notify.itemOld.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        notify.itemOld.stateMask = ~0u;
        Fill(notify.itemOld, oldItem);
    }
    if (newItem) {
        notify.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        notify.itemNew.stateMask = ~0u;
        Fill(notify.itemNew, newItem);
    }
    const QPoint cursor = viewport()->mapFromGlobal(QPoint(LastCursorPoint().x, LastCursorPoint().y));
    notify.ptDrag = POINT{cursor.x(), cursor.y()};
}

bool TreeView::Expand(TreeItem* item, UINT action, bool byUser) {
    if (!item)
        return false;
    if ((action & 0x3) == TVE_COLLAPSE && (action & TVE_COLLAPSERESET)) {
        // Collapse and forget the children.
        {
            const QSignalBlocker blocker(this);
            item->setExpanded(false);
        }
        while (item->childCount() > 0)
            Delete(HandleOf(item->child(0)));
        item->expandedOnce = false;
        return true;
    }
    bool expand;
    switch (action & 0x3) {
    case TVE_EXPAND:
        expand = true;
        break;
    case TVE_COLLAPSE:
        expand = false;
        break;
    case TVE_TOGGLE:
        expand = !item->isExpanded();
        break;
    default:
        return false;
    }
    if (item->childCount() == 0 && !item->children)
        return false;
    if (expand == item->isExpanded())
        return true;
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    const DWORD number = item->number;
    if (byUser) {
        NMTREEVIEW notify;
        FillNotify(notify, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
        if (SendNotify(hWnd, TVN_ITEMEXPANDING, &notify.hdr) != 0)
            return false;
        if (!self || !ItemOf(HandleFromNumber<HTREEITEM>(number)))
            return false;
    }
    {
        const QSignalBlocker blocker(this);
        item->setExpanded(expand);
        if (expand)
            item->expandedOnce = true;
    }
    if (byUser) {
        NMTREEVIEW notify;
        FillNotify(notify, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
        SendNotify(hWnd, TVN_ITEMEXPANDED, &notify.hdr);
    }
    return true;
}

// A new selection, reported as the system's tree reports it: TVN_SELCHANGING may keep the
// old one.
bool TreeView::Select(TreeItem* item, UINT action) {
    auto* old = static_cast<TreeItem*>(currentItem());
    if (item == old) {
        if (item)
            MakeVisible(item);
        return true;
    }
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    const DWORD number = item ? item->number : 0;
    NMTREEVIEW notify;
    FillNotify(notify, action, old, item);
    if (SendNotify(hWnd, TVN_SELCHANGING, &notify.hdr) != 0)
        return false;
    if (!self || (number && !ItemOf(HandleFromNumber<HTREEITEM>(number))))
        return false;
    old = static_cast<TreeItem*>(currentItem());
    {
        const QSignalBlocker blocker(this);
        setCurrentItem(item);
        if (!item)
            clearSelection();
        if (item)
            MakeVisible(item);
    }
    NMTREEVIEW changed;
    FillNotify(changed, action, old, item);
    SendNotify(hWnd, TVN_SELCHANGED, &changed.hdr);
    return true;
}

void TreeView::MakeVisible(TreeItem* item) {
    const QSignalBlocker blocker(this);
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (!up->isExpanded()) {
            up->setExpanded(true);
            static_cast<TreeItem*>(up)->expandedOnce = true;
        }
    scrollToItem(item);
}

void TreeView::Fill(TVITEM& out, const TreeItem* item) const {
    out.hItem = HandleOf(item);
    if (out.mask & TVIF_TEXT) {
        if (out.pszText && out.cchTextMax > 0)
            CopyTextCut(item->text(0).toStdString(), out.pszText, static_cast<std::size_t>(out.cchTextMax));
    }
    if (out.mask & TVIF_IMAGE)
        out.iImage = item->image;
    if (out.mask & TVIF_SELECTEDIMAGE)
        out.iSelectedImage = item->selectedImage;
    if (out.mask & TVIF_PARAM)
        out.lParam = item->param;
    if (out.mask & TVIF_CHILDREN)
        out.cChildren = item->childCount() > 0 || item->children ? 1 : 0;
    if (out.mask & TVIF_STATE) {
        UINT state = 0;
        if (item->isSelected() || item == currentItem())
            state |= TVIS_SELECTED;
        if (item->isExpanded())
            state |= TVIS_EXPANDED;
        if (item->expandedOnce)
            state |= TVIS_EXPANDEDONCE;
        if (item->font(0).bold())
            state |= TVIS_BOLD;
        out.state = state & out.stateMask;
    }
}

bool TreeView::Set(const TVITEM& in) {
    TreeItem* item = ItemOf(in.hItem);
    if (!item)
        return false;
    if (((in.mask & TVIF_TEXT) && in.pszText == LPSTR_TEXTCALLBACK) ||
        ((in.mask & TVIF_IMAGE) && in.iImage == I_IMAGECALLBACK) ||
        ((in.mask & TVIF_SELECTEDIMAGE) && in.iSelectedImage == I_IMAGECALLBACK) ||
        ((in.mask & TVIF_CHILDREN) && in.cChildren == I_CHILDRENCALLBACK))
        return false;
    const QSignalBlocker blocker(this);
    if (in.mask & TVIF_TEXT)
        item->setText(0, QString::fromUtf8(in.pszText ? in.pszText : ""));
    if (in.mask & TVIF_IMAGE)
        item->image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item->param = in.lParam;
    if (in.mask & TVIF_CHILDREN) {
        item->children = in.cChildren != 0;
        item->setChildIndicatorPolicy(item->children ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    if (in.mask & TVIF_STATE) {
        if (in.stateMask & TVIS_BOLD) {
            QFont font = item->font(0);
            font.setBold((in.state & TVIS_BOLD) != 0);
            item->setFont(0, font);
        }
        if (in.stateMask & TVIS_EXPANDED) {
            item->setExpanded((in.state & TVIS_EXPANDED) != 0);
            if (in.state & TVIS_EXPANDED)
                item->expandedOnce = true;
        }
        if (in.stateMask & TVIS_EXPANDEDONCE)
            item->expandedOnce = (in.state & TVIS_EXPANDEDONCE) != 0;
        if (in.stateMask & TVIS_SELECTED)
            item->setSelected((in.state & TVIS_SELECTED) != 0);
    }
    // Images come from data(): the row is drawn again.
    viewport()->update(visualItemRect(item));
    return true;
}

QRect TreeView::LabelRect(const TreeItem* item) const {
    const QModelIndex index = indexFromItem(item);
    const QRect cell = visualRect(index);
    if (!cell.isValid())
        return QRect();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = cell;
    option.text = item->text(0);
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QPixmap image = Image(item->isSelected() ? item->selectedImage : item->image);
    if (!image.isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = QIcon(image);
        option.decorationSize = iconSize().isValid() ? iconSize() : image.size();
    }
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int width = std::min(option.fontMetrics.horizontalAdvance(option.text) + 2 * margin, text.width());
    return QRect(text.left(), cell.top(), std::max(width, 0), cell.height());
}

UINT TreeView::HitTest(QPoint point, TreeItem** found) const {
    *found = nullptr;
    const QRect client = viewport()->rect();
    UINT outside = 0;
    if (point.y() < client.top())
        outside |= TVHT_ABOVE;
    else if (point.y() > client.bottom())
        outside |= TVHT_BELOW;
    if (point.x() < client.left())
        outside |= TVHT_TOLEFT;
    else if (point.x() > client.right())
        outside |= TVHT_TORIGHT;
    if (outside)
        return outside;
    const QModelIndex index = indexAt(point);
    auto* item = static_cast<TreeItem*>(itemFromIndex(index));
    if (!item)
        return TVHT_NOWHERE;
    *found = item;
    const QRect cell = visualRect(index);
    if (point.x() < cell.left()) {
        const bool button =
            (item->childCount() > 0 || item->children) && point.x() >= cell.left() - indentation();
        return button ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    }
    const QPixmap image = Image(item->isSelected() ? item->selectedImage : item->image);
    const QRect label = LabelRect(item);
    if (!image.isNull() && point.x() < label.left())
        return TVHT_ONITEMICON;
    if (label.contains(point))
        return TVHT_ONITEMLABEL;
    if (point.x() < label.left())
        return TVHT_ONITEMINDENT;
    return TVHT_ONITEMRIGHT;
}

HTREEITEM TreeView::Next(UINT relation, HTREEITEM from) const {
    TreeItem* item = ItemOf(from);
    switch (relation) {
    case TVGN_ROOT:
        return topLevelItemCount() > 0 ? HandleOf(topLevelItem(0)) : nullptr;
    case TVGN_CARET:
        return HandleOf(currentItem());
    case TVGN_FIRSTVISIBLE:
        return HandleOf(itemAt(QPoint(1, 1)));
    case TVGN_LASTVISIBLE: {
        QTreeWidgetItem* last = topLevelItemCount() > 0 ? topLevelItem(topLevelItemCount() - 1) : nullptr;
        while (last && last->isExpanded() && last->childCount() > 0)
            last = last->child(last->childCount() - 1);
        return HandleOf(last);
    }
    case TVGN_DROPHILITE:
        return nullptr;
    default:
        break;
    }
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int at = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    const auto sibling = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
    switch (relation) {
    case TVGN_NEXT:
        return at + 1 < count ? HandleOf(sibling(at + 1)) : nullptr;
    case TVGN_PREVIOUS:
        return at > 0 ? HandleOf(sibling(at - 1)) : nullptr;
    case TVGN_PARENT:
        return HandleOf(parent);
    case TVGN_CHILD:
        return item->childCount() > 0 ? HandleOf(item->child(0)) : nullptr;
    case TVGN_NEXTVISIBLE:
        return HandleOf(itemBelow(item));
    case TVGN_PREVIOUSVISIBLE:
        return HandleOf(itemAbove(item));
    default:
        return nullptr;
    }
}

void TreeView::SortChildren(QTreeWidgetItem* parent, bool recurse) {
    const QSignalBlocker blocker(this);
    QList<QTreeWidgetItem*> children = parent ? parent->takeChildren() : QList<QTreeWidgetItem*>();
    if (!parent)
        while (topLevelItemCount() > 0)
            children.append(takeTopLevelItem(0));
    std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return CompareNoCase(a->text(0), b->text(0)) < 0;
    });
    if (parent)
        parent->addChildren(children);
    else
        addTopLevelItems(children);
    if (recurse)
        for (QTreeWidgetItem* child : children)
            SortChildren(child, true);
}

void TreeView::Press(QPoint point) {
    KillTimer(hwnd_, kEditTimer);
    editCandidate_ = nullptr;
    TreeItem* item = nullptr;
    const UINT hit = HitTest(point, &item);
    pressActive_ = true;
    if (hit & TVHT_ONITEMBUTTON) {
        pressed_ = nullptr;
        Expand(item, TVE_TOGGLE, true);
        return;
    }
    pressed_ = (hit & TVHT_ONITEM) ? item : nullptr;
    pressedSelected_ = pressed_ && pressed_ == currentItem();
}

void TreeView::Release(QPoint point) {
    if (!pressActive_)
        return;
    pressActive_ = false;
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    NMHDR click;
    if (SendNotify(hWnd, NM_CLICK, &click) != 0 || !self)
        return;
    TreeItem* item = nullptr;
    const UINT hit = HitTest(point, &item);
    if (!pressed_ || item != pressed_ || !(hit & TVHT_ONITEM))
        return;
    if (pressed_ != currentItem()) {
        Select(pressed_, TVC_BYMOUSE);
    } else if (pressedSelected_ && (style_ & TVS_EDITLABELS) && (hit & TVHT_ONITEMLABEL)) {
        // A second click on the selected label edits it, unless a double click follows.
        editCandidate_ = pressed_;
        SetTimer(hWnd, kEditTimer, kEditDelay, nullptr);
    }
    if (self)
        pressed_ = nullptr;
}

void TreeView::DoubleClick(QPoint point) {
    KillTimer(hwnd_, kEditTimer);
    editCandidate_ = nullptr;
    pressActive_ = false;
    const QPointer<TreeView> self(this);
    NMHDR click;
    if (SendNotify(hwnd_, NM_DBLCLK, &click) != 0 || !self)
        return;
    TreeItem* item = nullptr;
    const UINT hit = HitTest(point, &item);
    if (item && (hit & (TVHT_ONITEM | TVHT_ONITEMBUTTON)))
        Expand(item, TVE_TOGGLE, true);
}

void TreeView::RightClick(QPoint) {
    NMHDR click;
    SendNotify(hwnd_, NM_RCLICK, &click);
}

bool TreeView::Key(WPARAM vk) {
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    NMTVKEYDOWN key;
    key.wVKey = static_cast<WORD>(vk);
    SendNotify(hWnd, TVN_KEYDOWN, &key.hdr);
    if (!self || !IsWindow(hWnd))
        return true;
    if (vk == VK_F2 && (style_ & TVS_EDITLABELS)) {
        BeginEdit(static_cast<TreeItem*>(currentItem()));
        return true;
    }
    return false;
}

void TreeView::EditTimer() {
    KillTimer(hwnd_, kEditTimer);
    TreeItem* item = editCandidate_;
    editCandidate_ = nullptr;
    if (item && item == currentItem())
        BeginEdit(item);
}

void TreeView::BeginEdit(TreeItem* item) {
    if (!item || editing_)
        return;
    const std::string text = item->text(0).toStdString();
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    NMTVDISPINFO request;
    request.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    request.item.stateMask = ~0u;
    Fill(request.item, item);
    request.item.pszText = buffer.data();
    request.item.cchTextMax = static_cast<int>(buffer.size());
    const QPointer<TreeView> self(this);
    const DWORD number = item->number;
    if (SendNotify(hwnd_, TVN_BEGINLABELEDIT, &request.hdr) != 0)
        return; // refused
    if (!self || !ItemOf(HandleFromNumber<HTREEITEM>(number)))
        return;
    editing_ = item;
    editEnded_ = false;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item, 0);
}

// The edit ends: with a text when it was confirmed, without when it was cancelled.
void TreeView::EndEdit(const QString* text) {
    TreeItem* item = editing_;
    if (!item || editEnded_)
        return;
    editEnded_ = true;
    editing_ = nullptr;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    std::vector<char> buffer;
    if (text) {
        const std::string bytes = text->toStdString();
        buffer.assign(bytes.begin(), bytes.end());
        buffer.push_back('\0');
    }
    NMTVDISPINFO result;
    result.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
    Fill(result.item, item);
    result.item.pszText = text ? buffer.data() : nullptr;
    result.item.cchTextMax = static_cast<int>(buffer.size());
    const QPointer<TreeView> self(this);
    const DWORD number = item->number;
    const LRESULT keep = SendNotify(hwnd_, TVN_ENDLABELEDIT, &result.hdr);
    if (text && keep && self && ItemOf(HandleFromNumber<HTREEITEM>(number))) {
        const QSignalBlocker blocker(this);
        item->setText(0, *text);
    }
}

// The selection Qt moved (the keyboard): reported after the fact, and taken back when the
// parent refuses it.
void TreeView::QtSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (reverting_)
        return;
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    auto* newItem = static_cast<TreeItem*>(current);
    auto* oldItem = static_cast<TreeItem*>(previous);
    const UINT action = keyboard_ ? TVC_BYKEYBOARD : TVC_UNKNOWN;
    NMTREEVIEW notify;
    FillNotify(notify, action, oldItem, newItem);
    if (SendNotify(hWnd, TVN_SELCHANGING, &notify.hdr) != 0) {
        if (self) {
            reverting_ = true;
            setCurrentItem(previous);
            reverting_ = false;
        }
        return;
    }
    if (!self)
        return;
    NMTREEVIEW changed;
    FillNotify(changed, action, oldItem, newItem);
    SendNotify(hWnd, TVN_SELCHANGED, &changed.hdr);
}

// Expansion Qt made (the keyboard): reported after the fact, taken back when refused.
void TreeView::QtExpanded(QTreeWidgetItem* qtItem, bool expanded) {
    if (reverting_)
        return;
    auto* item = static_cast<TreeItem*>(qtItem);
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    NMTREEVIEW notify;
    FillNotify(notify, expanded ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
    if (SendNotify(hWnd, TVN_ITEMEXPANDING, &notify.hdr) != 0) {
        if (self) {
            reverting_ = true;
            item->setExpanded(!expanded);
            reverting_ = false;
        }
        return;
    }
    if (!self)
        return;
    if (expanded)
        item->expandedOnce = true;
    NMTREEVIEW done;
    FillNotify(done, expanded ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
    SendNotify(hWnd, TVN_ITEMEXPANDED, &done.hdr);
}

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

LRESULT TreeViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tree = dynamic_cast<TreeView*>(WindowHost(hWnd));
    if (!tree)
        return ControlDefProc(hWnd, message, wParam, lParam);
    return DispatchMessageRow(kTreeViewMessages, tree, hWnd, message, wParam, lParam);
}

} // namespace

WindowClass TreeViewClass() {
    WindowClass cls;
    cls.name = WC_TREEVIEW;
    cls.style = CS_DBLCLKS;
    cls.proc = TreeViewProc;
    cls.cursor = LoadCursor(nullptr, IDC_ARROW);
    cls.factory = MakeTreeView;
    return cls;
}

} // namespace win
