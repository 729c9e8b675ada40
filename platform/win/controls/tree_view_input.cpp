// The tree view and the user: its widget, clicks, double and right clicks, keys, the
// editing of a label, and what Qt's own keyboard navigation selected or expanded, each
// reported to the parent as the system's tree reports it.
#include "platform/win/controls/tree_view.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <string>

namespace win::tree {
namespace {

// Commits an edited label only when the parent accepts it.
class LabelDelegate : public QStyledItemDelegate {
public:
    // The tree is the delegate's QObject parent and so deletes it. On confirmation Qt calls
    // setModelData before closeEditor, so the EndEdit(nullptr) here finds the edit already ended
    // and does nothing; on Escape it is the first call and reports a cancelled edit.
    explicit LabelDelegate(TreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {
        QObject::connect(this, &QAbstractItemDelegate::closeEditor,
                         [this](QWidget*, EndEditHint) { tree_->EndEdit(nullptr); });
    }
    // Leaves the model untouched: EndEdit stores the text once the parent has agreed.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const QString text = edit->text();
            tree_->EndEdit(&text);
        }
    }

private:
    TreeView* tree_;
};

} // namespace

TreeView::TreeView(HWND hWnd, QWidget* parent, DWORD style)
    : Host<QTreeWidget>(hWnd, false, parent), hwnd_(hWnd), style_(style) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    // Qt must neither start an edit nor, below, expand on a double click by itself, as BeginEdit
    // and DoubleClick ask the parent first.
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

// A button acts at the press, an icon or label at the release. A new press also drops an edit
// still waiting for its timer.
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
    // Remembers whether the item was selected before this click, so that a click during which it
    // became selected does not also start an edit.
    pressedSelected_ = pressed_ && pressed_ == currentItem();
}

void TreeView::Release(QPoint point) {
    if (!pressActive_)
        return;
    pressActive_ = false;
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    NMHDR click;
    // A non-zero answer ends the click here, with no selection and no edit. The handler may also
    // have changed the tree, so the point is tested again below and must still hit the pressed
    // item.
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
    // Select notifies the parent, which may destroy the tree; members are touched only if it
    // survived.
    if (self)
        pressed_ = nullptr;
}

void TreeView::DoubleClick(QPoint point) {
    KillTimer(hwnd_, kEditTimer);
    editCandidate_ = nullptr;
    // The messages run down, up, double click, up. Clearing this makes Release ignore the last
    // one, so the pair gives a single NM_CLICK, and killing the timer above cancels the edit the
    // first release may have started.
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

// True means the key is dealt with, or the tree is gone, and OnKeyDown stops; false sends it on to
// Qt's navigation through QtKey.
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
    // A timer repeats until it is killed, and this one should fire once. The candidate is edited
    // only if it is still the current item.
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
    // A writable copy with its terminator: "Name" gives five bytes, which is also cchTextMax.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    NMTVDISPINFO request;
    request.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    request.item.stateMask = ~0u;
    Fill(request.item, item);
    request.item.pszText = buffer.data();
    request.item.cchTextMax = static_cast<int>(buffer.size());
    const QPointer<TreeView> self(this);
    // The handler may delete the item, so its number is kept and looked up afterwards instead of
    // reading through the pointer. Handles are not reused, so a number that is found still means
    // this item.
    const DWORD number = item->number;
    if (SendNotify(hwnd_, TVN_BEGINLABELEDIT, &request.hdr) != 0)
        return; // refused
    if (!self || !ItemOf(HandleFromNumber<HTREEITEM>(number)))
        return;
    // Set before editItem, since EndEdit ignores calls while it is null. The item is editable just
    // for the length of the edit; without the flag Qt would open no editor.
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
    // Cleared before the parent is told, so a further EndEdit, from the handler or from
    // closeEditor, returns at once.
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
    // The new text is stored only when it was confirmed, the parent answered non-zero, and both
    // tree and item outlived the notification; otherwise the old label stays.
    if (text && keep && self && ItemOf(HandleFromNumber<HTREEITEM>(number))) {
        const QSignalBlocker blocker(this);
        item->setText(0, *text);
    }
}

// The selection Qt moved (the keyboard): reported after the fact, and taken back when the
// parent refuses it.
void TreeView::QtSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // Taking a selection back emits currentItemChanged again; without this test the parent would
    // be asked about the reversal too.
    if (reverting_)
        return;
    const HWND hWnd = hwnd_;
    const QPointer<TreeView> self(this);
    auto* newItem = static_cast<TreeItem*>(current);
    auto* oldItem = static_cast<TreeItem*>(previous);
    // QtKey holds keyboard_ true while Qt handles a key.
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
    // Filled afresh, so nothing a handler wrote into the first record reaches the second
    // notification.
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
            // Emits the opposite signal, which re-enters this method and stops at reverting_.
            item->setExpanded(!expanded);
            reverting_ = false;
        }
        return;
    }
    if (!self)
        return;
    // Marked once the parent has let the expansion stand; a collapse leaves the mark as it is.
    if (expanded)
        item->expandedOnce = true;
    NMTREEVIEW done;
    FillNotify(done, expanded ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
    SendNotify(hWnd, TVN_ITEMEXPANDED, &done.hdr);
}

} // namespace win::tree
