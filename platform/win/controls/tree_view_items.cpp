// The tree view's items: inserting, deleting (with the notices of what goes and where the
// selection moves), reading and changing them, expanding and selecting them, and finding
// them by place and relation.
#include "platform/win/controls/tree_view.h"

#include "platform/win/text_encoding.h"

#include <QSignalBlocker>

#include <algorithm>

namespace win::tree {

// The icon of column 0 is worked out at each request: selectedImage while the item is selected,
// image otherwise, so a change of selection needs no stored icon. A null pixmap gives an empty
// QVariant, while an item that is in no TreeView falls through to the base class.
QVariant TreeItem::data(int column, int role) const {
    if (role == Qt::DecorationRole && column == 0) {
        if (const auto* tree = dynamic_cast<const TreeView*>(treeWidget())) {
            const QPixmap pixmap = tree->Image(isSelected() ? selectedImage : image);
            return pixmap.isNull() ? QVariant() : QVariant(pixmap);
        }
    }
    return QTreeWidgetItem::data(column, role);
}

// Finds the parent and the row, builds the item, registers it under a new number, puts it into the
// tree and leaves any state to Set. The result is null for a callback value or an hParent that
// finds no item; both are tested before anything is created.
HTREEITEM TreeView::Insert(const TVINSERTSTRUCT& insert) {
    const TVITEM& item = insert.item;
    // The tree keeps what it shows; it asks its parent for nothing.
    if (((item.mask & TVIF_TEXT) && item.pszText == LPSTR_TEXTCALLBACK) ||
        ((item.mask & TVIF_IMAGE) && item.iImage == I_IMAGECALLBACK) ||
        ((item.mask & TVIF_SELECTEDIMAGE) && item.iSelectedImage == I_IMAGECALLBACK) ||
        ((item.mask & TVIF_CHILDREN) && item.cChildren == I_CHILDRENCALLBACK))
        return nullptr;
    // A null parent means the top level from here on; the two lambdas below hide that difference
    // from the row search.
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
        // The scan stops at the first sibling that sorts after the text, so equal texts keep their
        // order of insertion: "b" put among "a", "B", "d" passes two rows and gets row 2. This
        // relies on the siblings being sorted already.
        row = 0;
        while (row < siblings() && CompareNoCase(sibling(row)->text(0), text) <= 0)
            ++row;
    } else if (insert.hInsertAfter && insert.hInsertAfter != TVI_LAST) {
        // The given item counts only if it has the same parent: found at index 2, it gives row 3.
        // For an unknown handle or an item of another branch, at is -1 and row keeps its starting
        // value, the end of the list.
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
    // ShowIndicator draws the expand button even while the item has no children, so a program can
    // add them when it is told of the expansion.
    created->setChildIndicatorPolicy(created->children ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // The number has to be in items_ before Set is called below, because Set finds the item
    // through its handle.
    items_.emplace(number, created);
    // This silences the tree widget's own signals until the function returns. The model still
    // signals to the view, so the new row appears.
    const QSignalBlocker blocker(this);
    if (parent)
        parent->insertChild(row, created);
    else
        insertTopLevelItem(row, created);
    // The state waits until the item is in the tree, since Qt cannot expand or select an item that
    // belongs to no view.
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

// Collects a subtree depth first and adds the item itself last: for A with children B and D, where
// B holds C, out receives C, B, D, A. The cast relies on the tree holding only TreeItem objects.
void TreeView::Removing(QTreeWidgetItem* item, std::vector<TreeItem*>& out) {
    for (int i = 0; i < item->childCount(); ++i)
        Removing(item->child(i), out);
    out.push_back(static_cast<TreeItem*>(item));
}

// The order matters: collect what goes, choose the new selection, send the notices while the items
// still exist, delete, then report TVN_SELCHANGED. A null handle or TVI_ROOT empties the tree.
// With destroying set the items are still reported, but the selection is neither moved nor
// reported. False means that the handle found no item.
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
    // The selected item may lie anywhere below the deleted one, so the whole list is searched.
    const bool selectionGoes =
        !destroying && selected && std::find(gone.begin(), gone.end(), selected) != gone.end();
    // Handle and parameter are saved now because the last notice goes out after the item's memory
    // is released.
    const HTREEITEM selectedHandle = HandleOf(selected);
    const LPARAM selectedParam = selected ? selected->param : 0;
    TreeItem* successor = nullptr;
    // More than one root means that the whole tree is being emptied, which leaves no successor.
    if (selectionGoes && roots.size() == 1) {
        QTreeWidgetItem* root = roots.front();
        QTreeWidgetItem* parent = root->parent();
        const int at = parent ? parent->indexOfChild(root) : indexOfTopLevelItem(root);
        const int count = parent ? parent->childCount() : topLevelItemCount();
        QTreeWidgetItem* next =
            at + 1 < count ? (parent ? parent->child(at + 1) : topLevelItem(at + 1)) : nullptr;
        QTreeWidgetItem* previous =
            at > 0 ? (parent ? parent->child(at - 1) : topLevelItem(at - 1)) : nullptr;
        // The successor is sought around the deleted root and not around the selected item, so it
        // cannot be one of those that go. Of the siblings A, B, C, deleting B picks C, deleting C
        // picks B, and an only child gives way to its parent.
        successor = static_cast<TreeItem*>(next ? next : previous ? previous : parent);
    }
    // A notice handler may destroy the window and this object with it. The QPointer then turns
    // null and hWnd is a local copy, so the test after a notice reads no member of a dead object.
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
        // The answer is not looked at: the item goes in any case, so the parent cannot keep the
        // old selection here as it can in Select.
        SendNotify(hWnd, TVN_SELCHANGING, &notify.hdr);
        if (!self || !IsWindow(hWnd))
            return true;
    }
    {
        const QSignalBlocker blocker(this);
        // Members that point at a departing item are cleared before the delete, or they would be
        // left dangling.
        if (editing_ && std::find(gone.begin(), gone.end(), editing_) != gone.end())
            editing_ = nullptr;
        if (std::find(gone.begin(), gone.end(), editCandidate_) != gone.end())
            editCandidate_ = nullptr;
        if (std::find(gone.begin(), gone.end(), pressed_) != gone.end())
            pressed_ = nullptr;
        // The numbers are read from the items, so this loop has to run before the delete.
        for (TreeItem* item : gone)
            items_.erase(item->number);
        // Deleting a QTreeWidgetItem takes it out of its tree and deletes its children too, so the
        // roots are enough.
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
        // selected points at released memory by now, so the old side is passed as null and filled
        // from the saved values.
        FillNotify(notify, TVC_UNKNOWN, nullptr, successor);
        // The old item is gone: its handle and parameter are reported.
        notify.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        notify.itemOld.hItem = selectedHandle;
        notify.itemOld.lParam = selectedParam;
        SendNotify(hWnd, TVN_SELCHANGED, &notify.hdr);
    }
    return true;
}

// Fills the structure that the delete, selection and expansion notices share. A side passed as
// null is left as it was, and the full stateMask lets Fill report all the state bits it works out.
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
    // The cursor is turned from screen coordinates into those of the viewport, the same ones that
    // HitTest takes.
    const QPoint cursor = viewport()->mapFromGlobal(QPoint(LastCursorPoint().x, LastCursorPoint().y));
    notify.ptDrag = POINT{cursor.x(), cursor.y()};
}

// True means that the item now has, or already had, the asked state. False stands for no item, an
// unknown action, nothing to expand, a refusal by the parent or an item deleted during the notice.
// The expansion notices are sent only with byUser.
bool TreeView::Expand(TreeItem* item, UINT action, bool byUser) {
    if (!item)
        return false;
    // The action sits in the two low bits and TVE_COLLAPSERESET is a flag beside them, which
    // counts only together with TVE_COLLAPSE.
    if ((action & 0x3) == TVE_COLLAPSE && (action & TVE_COLLAPSERESET)) {
        // Collapse and forget the children.
        {
            const QSignalBlocker blocker(this);
            item->setExpanded(false);
        }
        // Delete takes the first child out, so index 0 names the next one until none is left. It
        // also sends the notices for what lies below.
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
    // An item without rows can still be expanded if its children flag promises some; the parent
    // may insert them during TVN_ITEMEXPANDING.
    if (item->childCount() == 0 && !item->children)
        return false;
    if (expand == item->isExpanded())
        return true;
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    // The number outlives the item. After the notice it is looked up again, because the handler
    // may have deleted the item and the pointer alone could not tell.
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
    // Selecting the current item again sends no notice and only brings it into view.
    auto* old = static_cast<TreeItem*>(currentItem());
    if (item == old) {
        if (item)
            MakeVisible(item);
        return true;
    }
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    // Number 0 stands for no item, so clearing the selection skips the test whether the item
    // survived the notice.
    const DWORD number = item ? item->number : 0;
    NMTREEVIEW notify;
    FillNotify(notify, action, old, item);
    if (SendNotify(hWnd, TVN_SELCHANGING, &notify.hdr) != 0)
        return false;
    if (!self || (number && !ItemOf(HandleFromNumber<HTREEITEM>(number))))
        return false;
    // Read again because the handler may have deleted the old item or made another one current;
    // TVN_SELCHANGED has to name the one that is really left.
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

// Opens the collapsed ancestors, from the nearest one up, and then scrolls. No expansion notices
// are sent and the item itself is not expanded. It must not be null.
void TreeView::MakeVisible(TreeItem* item) {
    const QSignalBlocker blocker(this);
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (!up->isExpanded()) {
            up->setExpanded(true);
            static_cast<TreeItem*>(up)->expandedOnce = true;
        }
    scrollToItem(item);
}

// Writes only the fields that out.mask asks for, apart from the handle, which is set in any case.
// For text the caller supplies the buffer; without one, or with a size of 0, the text is left out.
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
        // The current item counts as selected even when Qt's selection does not contain it.
        if (item->isSelected() || item == currentItem())
            state |= TVIS_SELECTED;
        if (item->isExpanded())
            state |= TVIS_EXPANDED;
        if (item->expandedOnce)
            state |= TVIS_EXPANDEDONCE;
        if (item->font(0).bold())
            state |= TVIS_BOLD;
        // Only the bits named in stateMask come back: for a bold, expanded item a mask of
        // TVIS_BOLD gives TVIS_BOLD alone.
        out.state = state & out.stateMask;
    }
}

// Callback values are refused before the first change, so a refused call leaves the item as it
// was.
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
    // stateMask says which bits to touch and state gives their values. With TVIS_BOLD in the mask
    // and TVIS_BOLD | TVIS_EXPANDED in state, only the font changes.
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
        // Comes after the expansion, which sets the flag itself, so a value given explicitly wins.
        if (in.stateMask & TVIS_EXPANDEDONCE)
            item->expandedOnce = (in.state & TVIS_EXPANDEDONCE) != 0;
        if (in.stateMask & TVIS_SELECTED)
            item->setSelected((in.state & TVIS_SELECTED) != 0);
    }
    // Images come from data(): the row is drawn again.
    viewport()->update(visualItemRect(item));
    return true;
}

// Builds a style option like the one for drawing the row, asks the style where the text goes and
// narrows that area to the text's width. The result is empty when the row has no place on screen,
// for example under a collapsed parent.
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
    // The margin stands on both sides of the text: an advance of 40 with a margin of 3 gives a
    // width of 46, or less if the style's text area is narrower.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int width = std::min(option.fontMetrics.horizontalAdvance(option.text) + 2 * margin, text.width());
    return QRect(text.left(), cell.top(), std::max(width, 0), cell.height());
}

// Tests from the outside in: the viewport's edges, the row, the space left of the cell, the icon,
// the label. found stays null unless the point is on a row.
UINT TreeView::HitTest(QPoint point, TreeItem** found) const {
    *found = nullptr;
    const QRect client = viewport()->rect();
    UINT outside = 0;
    // The vertical and horizontal flags can combine. QRect::bottom() is the last row of pixels
    // inside, so in a viewport 100 high y = 99 is inside and y = 100 is below.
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
    // The button takes the last indentation step before the cell: with the cell at 40 and a step
    // of 20, x from 20 to 39 is the button if the item can expand, and smaller x is indent.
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
    // Reached only without an image, since the icon test above takes this space otherwise.
    if (point.x() < label.left())
        return TVHT_ONITEMINDENT;
    return TVHT_ONITEMRIGHT;
}

// The first switch answers the relations that need no starting item; the others give null when the
// handle finds none.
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
        // This is the last row reachable through expanded items, which may lie below the window's
        // lower edge: the walk goes to the last child as long as the item is expanded.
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
        // itemBelow follows the rows as displayed, so it enters expanded children and leaves a
        // branch at its end, unlike TVGN_NEXT, which stays among siblings.
        return HandleOf(itemBelow(item));
    case TVGN_PREVIOUSVISIBLE:
        return HandleOf(itemAbove(item));
    default:
        return nullptr;
    }
}

// Takes the children out, sorts them by text without regard to case and puts them back; a null
// parent means the top level. The sort is stable, so equal texts keep their order.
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
    // The list still holds the same pointers after the items are back in the tree, so it can drive
    // the recursion.
    if (recurse)
        for (QTreeWidgetItem* child : children)
            SortChildren(child, true);
}

} // namespace win::tree
