// The items of list boxes and combo boxes.
#include "platform/win/controls/list_items.h"

#include <QPainter>

#include <cstring>

namespace win {
namespace {

// Stores list items as rows of a Qt model and speaks the Windows item protocol for them. Text,
// item data and measured height sit in separate roles of the same row, and a list without strings
// keeps the caller's lParam as data instead of text. Adding runs from Add through Insert to Store,
// which measures the row if heights vary. The parent is asked synchronously to compare, measure
// and draw, and its handlers can change the list meanwhile. OwnerDrawDelegate connects Qt's
// painting and sizing to Draw and Height.
QString TextOf(LPARAM lParam) {
    return QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : "");
}

} // namespace

ListItems::ListItems(HWND hWnd, QAbstractItemModel* model, Options options, int defaultHeight)
    : hwnd_(hWnd), model_(model), options_(options), defaultHeight_(defaultHeight),
      fixedHeight_(defaultHeight) {}

LRESULT ListItems::Add(LPARAM lParam) {
    // Finding the place by halving relies on the rows being in order already; items put in by
    // Insert at a chosen position are not sorted.
    const int row = options_.sorted ? SortedRow(lParam) : Count();
    return Insert(static_cast<WPARAM>(row), lParam);
}

LRESULT ListItems::Insert(WPARAM index, LPARAM lParam) {
    const int count = Count();
    int row = count;
    // -1 appends. Otherwise the index may equal the count: with 3 items, 3 appends and 4 fails.
    if (static_cast<LONG_PTR>(index) != -1) {
        if (index > static_cast<WPARAM>(count))
            return -1;
        row = static_cast<int>(index);
    }
    if (!model_->insertRow(row))
        return -1;
    Store(row, lParam);
    return row;
}

// The row must exist already. Data is written before Measure, which passes it on to the parent.
void ListItems::Store(int row, LPARAM lParam) {
    const QModelIndex at = model_->index(row, 0);
    if (KeepsStrings()) {
        model_->setData(at, TextOf(lParam), Qt::DisplayRole);
        // Items with text start with data 0, and unless the list is owner-drawn, Deleted reports
        // nothing for them while it stays 0.
        model_->setData(at, QVariant::fromValue<qulonglong>(0), kDataRole);
    } else {
        model_->setData(at, QVariant::fromValue<qulonglong>(static_cast<ULONG_PTR>(lParam)), kDataRole);
    }
    if (options_.ownerDraw && options_.variableHeight)
        Measure(row);
}

// Case-blind order after the equal items, or the parent's order for a list without strings.
int ListItems::SortedRow(LPARAM lParam) const {
    int low = 0;
    int high = Count();
    const QString text = KeepsStrings() ? TextOf(lParam) : QString();
    while (low < high) {
        // Equal items send the search to the right, so a new item lands behind them. Adding "B" to
        // a, B, b, c looks at b (equal, low becomes 3), then at c (smaller, high becomes 3) and
        // gives row 3.
        const int mid = (low + high) / 2;
        int order = 0;
        if (KeepsStrings()) {
            order = CompareNoCase(text, model_->index(mid, 0).data(Qt::DisplayRole).toString());
        } else {
            COMPAREITEMSTRUCT compare;
            compare.CtlType = options_.ctlType;
            compare.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
            compare.hwndItem = hwnd_;
            // The new item has no row yet, so -1 stands for its index and the parent has to
            // compare by the item data.
            compare.itemID1 = static_cast<UINT>(-1);
            compare.itemData1 = static_cast<ULONG_PTR>(lParam);
            compare.itemID2 = static_cast<UINT>(mid);
            compare.itemData2 = static_cast<ULONG_PTR>(Data(static_cast<WPARAM>(mid)));
            order = static_cast<int>(SendMessage(GetParent(hwnd_), WM_COMPAREITEM, compare.CtlID,
                                                 reinterpret_cast<LPARAM>(&compare)));
            // The parent's handler may have destroyed the window, so the search ends here and
            // sends nothing more.
            if (!IsWindow(hwnd_))
                return Count();
        }
        if (order < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void ListItems::Measure(int row) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = options_.ctlType;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    measure.itemID = static_cast<UINT>(row);
    RECT client;
    GetClientRect(hwnd_, &client);
    measure.itemWidth = static_cast<UINT>(std::max<LONG>(client.right, 0));
    // Filled in beforehand, so the default height remains if the parent leaves the field alone.
    measure.itemHeight = static_cast<UINT>(defaultHeight_);
    measure.itemData = static_cast<ULONG_PTR>(Data(static_cast<WPARAM>(row)));
    SendMessage(GetParent(hwnd_), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // The parent's handler may have removed items, so the row is checked again before it is
    // written.
    if (row < Count())
        model_->setData(model_->index(row, 0), static_cast<int>(measure.itemHeight), kHeightRole);
}

void ListItems::MeasureFixed(int width) {
    // Applies only to owner-drawn lists with one height for all items; variable heights are asked
    // for row by row in Measure.
    if (!options_.ownerDraw || options_.variableHeight)
        return;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = options_.ctlType;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    measure.itemID = 0;
    measure.itemWidth = static_cast<UINT>(std::max(width, 0));
    measure.itemHeight = static_cast<UINT>(defaultHeight_);
    SendMessage(GetParent(hwnd_), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    fixedHeight_ = static_cast<int>(measure.itemHeight);
}

// Items that carry data (or any item of an owner-drawn list) are reported gone to the
// parent, which may own what the data points to.
void ListItems::Deleted(int row, ULONG_PTR data) {
    if (!options_.ownerDraw && data == 0)
        return;
    DELETEITEMSTRUCT item;
    item.CtlType = options_.ctlType;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    item.itemID = static_cast<UINT>(row);
    item.hwndItem = hwnd_;
    item.itemData = data;
    if (HWND parent = GetParent(hwnd_))
        SendMessage(parent, WM_DELETEITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

LRESULT ListItems::Delete(WPARAM index) {
    if (!Valid(index))
        return -1;
    const int row = static_cast<int>(index);
    // The data has to be read before the row goes. The parent is told afterwards, when the list no
    // longer holds the item, and the count is taken last so that it includes changes made by its
    // handler.
    const auto data = static_cast<ULONG_PTR>(Data(index));
    model_->removeRow(row);
    Deleted(row, data);
    return Count();
}

void ListItems::Reset() {
    // All data is collected first, because it is gone once the rows are removed. The parent then
    // gets one report per item with its former row, while the list is already empty.
    std::vector<ULONG_PTR> data;
    for (int row = 0; row < Count(); ++row)
        data.push_back(static_cast<ULONG_PTR>(Data(static_cast<WPARAM>(row))));
    model_->removeRows(0, Count());
    for (std::size_t row = 0; row < data.size(); ++row)
        Deleted(static_cast<int>(row), data[row]);
}

LRESULT ListItems::Find(WPARAM start, LPARAM lParam, bool exact) const {
    const int count = Count();
    if (count == 0)
        return -1;
    // A start of -1 or beyond the end becomes -1, which makes row 0 the first one looked at.
    int from = static_cast<LONG_PTR>(start) < 0 || start >= static_cast<WPARAM>(count)
                   ? -1
                   : static_cast<int>(start);
    const QString text = TextOf(KeepsStrings() ? lParam : 0);
    // Begins after the start row and looks at that row last: with 4 items and start 2 the order is
    // 3, 0, 1, 2.
    for (int n = 1; n <= count; ++n) {
        const int row = (from + n) % count;
        bool match;
        // Without strings, lParam is compared with the item data as a value, and exact makes no
        // difference.
        if (!KeepsStrings()) {
            match = static_cast<LPARAM>(Data(static_cast<WPARAM>(row))) == lParam;
        } else {
            const QString item = model_->index(row, 0).data(Qt::DisplayRole).toString();
            match = exact ? CompareNoCase(item, text) == 0 : StartsWithNoCase(item, text);
        }
        if (match)
            return row;
    }
    return -1;
}

std::string ListItems::Text(int index) const {
    if (!Valid(static_cast<WPARAM>(index)) || !KeepsStrings())
        return {};
    return model_->index(index, 0).data(Qt::DisplayRole).toString().toStdString();
}

// The buffer's size is not passed, so the caller must provide TextLength plus one byte for the
// terminator, or the size of a ULONG_PTR for a list without strings. A null buffer only yields the
// length.
LRESULT ListItems::CopyText(WPARAM index, LPARAM buffer) const {
    if (!Valid(index))
        return -1;
    if (!KeepsStrings()) {
        // A list without strings answers its item data.
        const auto data = static_cast<ULONG_PTR>(Data(index));
        if (buffer)
            std::memcpy(reinterpret_cast<void*>(buffer), &data, sizeof data);
        return static_cast<LRESULT>(sizeof data);
    }
    const std::string text = Text(static_cast<int>(index));
    if (buffer) {
        auto* out = reinterpret_cast<char*>(buffer);
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
    }
    return static_cast<LRESULT>(text.size());
}

// Counts UTF-8 bytes, not characters, and leaves out the terminator, so "é" has length 2. This
// matches what CopyText returns.
LRESULT ListItems::TextLength(WPARAM index) const {
    if (!Valid(index))
        return -1;
    if (!KeepsStrings())
        return static_cast<LRESULT>(sizeof(ULONG_PTR));
    return static_cast<LRESULT>(Text(static_cast<int>(index)).size());
}

// -1 reports an invalid index but can also be stored data, so callers that need to tell them apart
// must check the index first.
LRESULT ListItems::Data(WPARAM index) const {
    if (!Valid(index))
        return -1;
    return static_cast<LRESULT>(model_->index(static_cast<int>(index), 0).data(kDataRole).toULongLong());
}

LRESULT ListItems::SetData(WPARAM index, LPARAM data) {
    if (!Valid(index))
        return -1;
    model_->setData(model_->index(static_cast<int>(index), 0),
                    QVariant::fromValue<qulonglong>(static_cast<ULONG_PTR>(data)), kDataRole);
    return TRUE;
}

int ListItems::Height(int index) const {
    if (options_.ownerDraw && options_.variableHeight && Valid(static_cast<WPARAM>(index))) {
        // A row can be asked for its height before Measure has stored one, since the view learns
        // of it on insertion. It then gets the common height.
        const QVariant height = model_->index(index, 0).data(kHeightRole);
        if (height.isValid())
            return height.toInt();
    }
    return fixedHeight_;
}

bool ListItems::SetHeight(WPARAM index, LPARAM height) {
    // Accepts heights from 1 to 255. Without variable heights the index is ignored and the value
    // applies to all items.
    if (height <= 0 || height > 255)
        return false;
    if (options_.ownerDraw && options_.variableHeight) {
        if (!Valid(index))
            return false;
        model_->setData(model_->index(static_cast<int>(index), 0), static_cast<int>(height), kHeightRole);
        return true;
    }
    fixedHeight_ = static_cast<int>(height);
    return true;
}

void ListItems::Draw(QPainter* painter, const QRect& rect, int index, UINT state) const {
    HWND parent = GetParent(hwnd_);
    if (!parent)
        return;
    DRAWITEMSTRUCT item;
    item.CtlType = options_.ctlType;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = hwnd_;
    item.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    // The selection field of a combo box without a selection carries no data.
    item.itemData =
        index >= 0 ? static_cast<ULONG_PTR>(Data(static_cast<WPARAM>(index))) : static_cast<ULONG_PTR>(-1);
    // The parent draws through a DC on this same painter, so its state is saved to keep changed
    // pens, fonts or clipping from reaching the next item. The DC is released right after the
    // message, and the parent must not keep it.
    painter->save();
    item.hDC = CreatePainterDC(painter);
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    ReleasePainterDC(item.hDC);
    painter->restore();
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The states combine, so a selected item with the focus carries both flags. Nothing else is
    // painted here: background, selection and focus rectangle are left to the parent.
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    items_->Draw(painter, option.rect, index.row(), state);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Only the height matters to the list's layout; it comes from ListItems, so heights set by the
    // parent or by message take effect at the next layout.
    return QSize(option.rect.width(), items_->Height(index.row()));
}

} // namespace win
