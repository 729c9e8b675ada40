// The "LISTBOX" class over QListWidget: single, multiple (LBS_MULTIPLESEL: a click toggles)
// and extended (LBS_EXTENDEDSEL: Shift and Control) selection, sorting, item data, tab
// stops in dialog units, owner-drawn items.
//
// With LBS_NOTIFY a selection the user changes notifies LBN_SELCHANGE and a double click
// LBN_DBLCLK; LBN_SETFOCUS and LBN_KILLFOCUS are always sent. Selections made by messages
// notify nobody. The client area is the list's viewport, without the border.
#include "platform/win/controls/list_items.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextOption>

#include <memory>
#include <optional>

namespace win {
namespace {

// Tab stops of a list without explicit ones: every 32 dialog units.
constexpr int kDefaultTabStop = 32;

// Draws item texts with the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Stops in dialog units: none for the default, one for a regular distance, several for
    // positions.
    bool SetStops(const std::vector<int>& dialogUnits) {
        // Stops may repeat but not go back: {40, 40, 90} is taken, {40, 20} is refused and the
        // former stops stay in force. An empty vector passes and brings back the default distance.
        for (std::size_t i = 1; i < dialogUnits.size(); ++i)
            if (dialogUnits[i] < dialogUnits[i - 1])
                return false;
        stops_ = dialogUnits;
        return true;
    }

    // The style draws the item without its text (background, selection, focus), and the text is
    // then drawn here with a QTextOption, which is what carries the tab stops.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // Kept aside and cleared, or the style would draw the text as well, underneath and with
        // its own tabs.
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = option.widget ? option.widget : qobject_cast<const QWidget*>(parent());
        QStyle* style = widget ? widget->style() : nullptr;
        if (!style)
            return;
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        QTextOption layout;
        layout.setWrapMode(QTextOption::NoWrap);
        // A single stop is a repeating distance, so {20} puts tabs at 20, 40, 60 dialog units and
        // so on. The lower bound of 1 keeps a zero or negative stop from reaching the layout as a
        // distance.
        if (stops_.size() <= 1) {
            layout.setTabStopDistance(
                DialogUnitsToPixelsX(stops_.empty() ? kDefaultTabStop : std::max(stops_[0], 1)));
        } else {
            // Several stops are absolute positions from the left edge of the text, each converted
            // to pixels on its own.
            QList<QTextOption::Tab> tabs;
            for (int stop : stops_)
                tabs.append(QTextOption::Tab(DialogUnitsToPixelsX(stop), QTextOption::LeftTab));
            layout.setTabs(tabs);
        }
        painter->save();
        // The style no longer picks the text colour, so the pen follows the item's enabled and
        // selected state here.
        painter->setPen(item.palette.color(
            item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(textRect), text, layout);
        painter->restore();
    }

private:
    std::vector<int> stops_;
};

// A QListWidget whose rows are managed by ListItems. The widget provides selection, scrolling and
// painting, while strings, item data, heights and the messages to the parent about items go
// through the items member. The message handlers below work on both.
class ListBox : public Host<QListWidget> {
public:
    ListBox(HWND hWnd, QWidget* parent, DWORD style) : Host<QListWidget>(hWnd, false, parent), style_(style) {
        ListItems::Options options;
        options.ctlType = ODT_LISTBOX;
        options.ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
        options.variableHeight = (style & LBS_OWNERDRAWVARIABLE) != 0;
        options.hasStrings = (style & LBS_HASSTRINGS) != 0;
        options.sorted = (style & LBS_SORT) != 0;
        // ListItems works directly on the widget's model, so rows it inserts or removes show up in
        // the view without further calls. The font height serves as item height until the parent
        // or a message sets another.
        items = std::make_unique<ListItems>(hWnd, model(), options, fontMetrics().height());

        // The order decides when styles are combined: LBS_NOSEL wins over both others, and
        // LBS_EXTENDEDSEL wins over LBS_MULTIPLESEL.
        if (style & LBS_NOSEL)
            setSelectionMode(NoSelection);
        else if (style & LBS_EXTENDEDSEL)
            setSelectionMode(ExtendedSelection);
        else if (style & LBS_MULTIPLESEL)
            setSelectionMode(MultiSelection);
        else
            setSelectionMode(SingleSelection);
        setEditTriggers(NoEditTriggers);
        setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        if (options.ownerDraw) {
            // Uniform sizes let the view take one height for all rows, which would be wrong where
            // each item is measured by itself.
            setUniformItemSizes(!options.variableHeight);
            // Owner drawing takes precedence over LBS_USETABSTOPS. In that case tabStops stays
            // null and LB_SETTABSTOPS answers FALSE.
            setItemDelegate(new OwnerDrawDelegate(items.get(), this));
        } else if (style & LBS_USETABSTOPS) {
            tabStops = new TabStopDelegate(this);
            setItemDelegate(tabStops);
        }
        // Runs for selection changes by the user only, because ListMessage blocks the list's
        // signals while it handles a message that selects something.
        QObject::connect(this, &QListWidget::itemSelectionChanged, [this, hWnd] {
            if (style_ & LBS_NOTIFY)
                NotifyParent(hWnd, LBN_SELCHANGE);
        });
    }

    QWidget* ClientWidget() const override { return viewport(); }

protected:
    // Shift with a click or an arrow selects from the anchor and nothing else, as the system's
    // extended selection does (Qt would keep what was selected before).
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
        // Without an event the change does not come from a click or key, so Qt's own answer
        // stands.
        if (selectionMode() != ExtendedSelection || !event)
            return flags;
        Qt::KeyboardModifiers modifiers;
        if (event->type() == QEvent::MouseButtonPress)
            modifiers = static_cast<const QMouseEvent*>(event)->modifiers();
        else if (event->type() == QEvent::KeyPress)
            modifiers = static_cast<const QKeyEvent*>(event)->modifiers();
        // Shift alone replaces the old selection. With Control held as well, the flags stay as Qt
        // chose them, so the range can be added to what is selected.
        if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ShiftModifier)
            flags |= QItemSelectionModel::Clear;
        return flags;
    }

public:
    // Decides how the selection messages behave: those for one selected item fail on such a list,
    // and those for sets of items fail on the others. LB_GETCURSEL works on both but answers
    // differently.
    bool Multiple() const { return (style_ & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool Notifies() const { return (style_ & LBS_NOTIFY) != 0; }
    // Callers check the row first, since a row outside the model gives an invalid index.
    QModelIndex At(WPARAM index) const { return model()->index(static_cast<int>(index), 0); }

    std::unique_ptr<ListItems> items;
    // Owned by the list as its QObject parent; null unless the tab stop delegate is in use.
    TabStopDelegate* tabStops = nullptr;

private:
    // The style at creation. It is not updated later, so the selection mode and the answers of
    // Multiple and Notifies stay in step.
    DWORD style_;
};

HostBase* MakeListBox(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* list = new ListBox(hWnd, parent, static_cast<DWORD>(cs.style));
    ApplyTopLevelFlags(list, parent, flags);
    return list;
}

// Selects or deselects the rows from first to last, both included, and leaves the others alone.
// With 5 items, 3 to 9 is cut to 3 to 4, while 7 to 9 fails because it starts beyond the end. An
// empty list fails for the same reason.
LRESULT SelectRange(ListBox& list, bool select, int first, int last) {
    if (!list.Multiple())
        return LB_ERR;
    const int count = list.items->Count();
    if (first > last)
        std::swap(first, last);
    if (first < 0 || first >= count)
        return LB_ERR;
    last = std::min(last, count - 1);
    const QItemSelection range(list.At(static_cast<WPARAM>(first)), list.At(static_cast<WPARAM>(last)));
    list.selectionModel()->select(range,
                                  select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    return LB_OKAY;
}

// Shared by LB_SETCURSEL and LB_SELECTSTRING. An invalid index clears the selection and still
// answers LB_ERR, so that answer does not mean that nothing changed.
LRESULT SetCurrentSelection(ListBox& list, WPARAM index) {
    if (list.Multiple())
        return LB_ERR;
    if (!list.items->Valid(index)) {
        list.clearSelection();
        return LB_ERR;
    }
    list.setCurrentRow(static_cast<int>(index));
    list.scrollTo(list.At(index));
    return static_cast<LRESULT>(index);
}

// The list's own messages, which change it without notifying; nullopt for other messages.
LRESULT OnAddString(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    // Answers the row where the item landed, which in a sorted list need not be the last, or -1 on
    // failure.
    return items.Add(lParam);
}

LRESULT OnInsertString(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    // Uses the given position even in a list with LBS_SORT; sorting happens in Add alone.
    return items.Insert(wParam, lParam);
}

LRESULT OnDeleteString(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    return items.Delete(wParam);
}

LRESULT OnResetContent(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    items.Reset();
    return LB_OKAY;
}

LRESULT OnSelectString(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (list->Multiple())
        return LB_ERR;
    // Searches by prefix, starting after row wParam and wrapping around.
    const LRESULT found = items.Find(wParam, lParam, false);
    // A failed search must be caught before the cast to the unsigned WPARAM. It leaves the present
    // selection untouched, unlike an invalid index in LB_SETCURSEL.
    return found < 0 ? LB_ERR : SetCurrentSelection(*list, static_cast<WPARAM>(found));
}

LRESULT OnSetCurSel(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetCurrentSelection(*list, wParam);
}

LRESULT OnGetCurSel(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (list->Multiple()) {
        // The item with the focus rectangle.
        if (items.Count() == 0)
            return LB_ERR;
        return std::max(list->currentRow(), 0);
    }
    // Asks the selection and not currentRow, since clearing the selection leaves the current row
    // where it was and a list can have one without the other.
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? LB_ERR : selected.front().row();
}

LRESULT OnGetSel(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (!items.Valid(wParam))
        return LB_ERR;
    return list->selectionModel()->isSelected(list->At(wParam)) ? 1 : 0;
}

// Here wParam tells whether to select and lParam names the item, the reverse of the messages that
// take the index in wParam.
LRESULT OnSetSel(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (!list->Multiple())
        return LB_ERR;
    // The cast to LONG looks at the low 32 bits only, so 0xFFFFFFFF counts as -1 whether or not
    // the caller extended the sign.
    if (static_cast<LONG>(lParam) == -1) {
        if (wParam)
            list->selectAll();
        else
            list->clearSelection();
        return LB_OKAY;
    }
    if (!items.Valid(static_cast<WPARAM>(lParam)))
        return LB_ERR;
    list->selectionModel()->select(list->At(static_cast<WPARAM>(lParam)),
                                   wParam ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    return LB_OKAY;
}

LRESULT OnGetSelCount(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!list->Multiple())
        return LB_ERR;
    return list->selectionModel()->selectedIndexes().size();
}

LRESULT OnGetSelItems(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!list->Multiple())
        return LB_ERR;
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // Qt does not promise any order for selectedIndexes, and the caller gets the rows ascending.
    std::sort(rows.begin(), rows.end());
    auto* out = reinterpret_cast<int*>(lParam);
    // wParam is the room in the caller's array, counted in ints. With rows 2, 5 and 7 selected and
    // room for 2, the array receives 2 and 5 and the answer is 2.
    const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(wParam));
    if (out)
        std::copy(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count), out);
    return static_cast<LRESULT>(out ? count : 0);
}

LRESULT OnSelItemRange(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    // Both ends are packed into one lParam as 16-bit halves, so this message reaches rows up to
    // 65535. LB_SELITEMRANGEEX takes full integers.
    return SelectRange(*list, wParam != 0, LOWORD(lParam), HIWORD(lParam));
}

LRESULT OnSelItemRangeEx(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto first = static_cast<int>(wParam);
    const auto last = static_cast<int>(lParam);
    // The order of the ends carries the command: 2 and 5 selects rows 2 to 5, while 5 and 2
    // deselects the same rows. The ends are swapped here so that SelectRange gets them ascending.
    return first <= last ? SelectRange(*list, true, first, last) : SelectRange(*list, false, last, first);
}

LRESULT OnGetCaretIndex(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    // Qt has no current row until one is set. A list with items then reports row 0.
    if (list->currentRow() >= 0)
        return list->currentRow();
    return items.Count() > 0 ? 0 : LB_ERR;
}

LRESULT OnSetCaretIndex(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (!items.Valid(wParam))
        return LB_ERR;
    // NoUpdate moves the focus rectangle without touching the selection, which setCurrentRow would
    // change.
    list->selectionModel()->setCurrentIndex(list->At(wParam), QItemSelectionModel::NoUpdate);
    list->scrollTo(list->At(wParam));
    return LB_OKAY;
}

LRESULT OnGetTopIndex(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    // The item under a point just inside the viewport's corner is the topmost visible one; an
    // empty list gives 0.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

LRESULT OnSetTopIndex(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (!items.Valid(wParam))
        return LB_ERR;
    list->scrollTo(list->At(wParam), QAbstractItemView::PositionAtTop);
    return LB_OKAY;
}

LRESULT OnGetItemRect(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!items.Valid(wParam) || !rect)
        return LB_ERR;
    // RECT excludes its right and bottom edges, while QRect::right() is the last pixel inside. An
    // item at 0 with width 100 has right() 99 but needs 100, hence left plus width.
    const QRect r = list->visualRect(list->At(wParam));
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return LB_OKAY;
}

LRESULT OnItemFromPoint(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    // The macros keep the sign, so points left of or above the client area stay negative.
    const QPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const QModelIndex index = list->indexAt(point);
    if (index.isValid())
        return MAKELRESULT(static_cast<unsigned>(index.row()), 0);
    // Outside every item: the nearest one, with the high word set.
    return MAKELRESULT(static_cast<unsigned>(std::max(items.Count() - 1, 0)), 1);
}

LRESULT OnSetItemHeight(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (!items.SetHeight(wParam, lParam))
        return LB_ERR;
    // A fixed height is kept in ListItems and not in the model, so the view hears nothing of the
    // change and has to be told to lay out again.
    list->doItemsLayout();
    return LB_OKAY;
}

// Owner-drawn lists answer the height held by ListItems. Others answer what Qt really uses for row
// 0, or the font height while there is no row to ask.
LRESULT OnGetItemHeight(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *list->items;
    if (items.OwnerDraw())
        return items.Height(static_cast<int>(wParam));
    if (items.Count() > 0)
        return list->sizeHintForRow(0);
    return list->fontMetrics().height();
}

LRESULT OnSetTabStops(ListBox* list, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!list->tabStops)
        return FALSE;
    const auto* stops = reinterpret_cast<const int*>(lParam);
    std::vector<int> dialogUnits;
    // wParam is the number of ints behind lParam. No array, or a count of 0, leaves the vector
    // empty and so restores the default stops.
    if (stops)
        dialogUnits.assign(stops, stops + wParam);
    const bool set = list->tabStops->SetStops(dialogUnits);
    list->viewport()->update();
    return set ? TRUE : FALSE;
}

// Messages listed here are answered entirely by their handler and never reach ControlDefProc. A
// handler added to the table runs with the list's signals blocked and gets a null HWND, so it must
// take what it needs from the list.
constexpr MessageRow<ListBox> kListMessages[] = {
    {LB_ADDSTRING, OnAddString},
    {LB_INSERTSTRING, OnInsertString},
    {LB_DELETESTRING, OnDeleteString},
    {LB_RESETCONTENT, OnResetContent},
    {LB_GETCOUNT, ItemMessages<ListBox>::Count},
    {LB_GETTEXT, ItemMessages<ListBox>::Text},
    {LB_GETTEXTLEN, ItemMessages<ListBox>::TextLength},
    {LB_GETITEMDATA, ItemMessages<ListBox>::Data},
    {LB_SETITEMDATA, ItemMessages<ListBox>::SetData},
    {LB_FINDSTRING, ItemMessages<ListBox>::Find},
    {LB_FINDSTRINGEXACT, ItemMessages<ListBox>::FindExact},
    {LB_SELECTSTRING, OnSelectString},
    {LB_SETCURSEL, OnSetCurSel},
    {LB_GETCURSEL, OnGetCurSel},
    {LB_GETSEL, OnGetSel},
    {LB_SETSEL, OnSetSel},
    {LB_GETSELCOUNT, OnGetSelCount},
    {LB_GETSELITEMS, OnGetSelItems},
    {LB_SELITEMRANGE, OnSelItemRange},
    {LB_SELITEMRANGEEX, OnSelItemRangeEx},
    {LB_GETCARETINDEX, OnGetCaretIndex},
    {LB_SETCARETINDEX, OnSetCaretIndex},
    {LB_GETTOPINDEX, OnGetTopIndex},
    {LB_SETTOPINDEX, OnSetTopIndex},
    {LB_GETITEMRECT, OnGetItemRect},
    {LB_ITEMFROMPOINT, OnItemFromPoint},
    {LB_SETITEMHEIGHT, OnSetItemHeight},
    {LB_GETITEMHEIGHT, OnGetItemHeight},
    {LB_SETTABSTOPS, OnSetTabStops},
};

std::optional<LRESULT> ListMessage(ListBox* list, UINT message, WPARAM wParam, LPARAM lParam) {
    const MessageRow<ListBox>* row = FindMessageRow(kListMessages, message);
    if (!row)
        return std::nullopt;
    // Only signals sent by the list itself are blocked, which silences LBN_SELCHANGE. Its model
    // and selection model still signal, so the view keeps itself up to date.
    const QSignalBlocker blocker(list);
    return row->handle(list, nullptr, message, wParam, lParam);
}

// Window procedure of the class: handles creation, focus, mouse and destruction itself, then
// offers the message to the table, and hands the rest to ControlDefProc.
LRESULT ListBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null when the window has no host or one of another type; such messages get the default
    // treatment.
    auto* list = dynamic_cast<ListBox*>(WindowHost(hWnd));
    if (!list)
        return ControlDefProc(hWnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // The parent is asked for the fixed item height once, before there are any items, with the
        // width the window is created with.
        if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam))
            list->items->MeasureFixed(cs->cx);
        return 0;
    case WM_GETDLGCODE:
        // Tells a dialog to leave arrow keys and characters to the list instead of using them for
        // navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hWnd)
            SetFocus(hWnd);
        // SetFocus sends messages to other windows, and their handlers may destroy this one, so
        // the window is checked before the click is passed on.
        return IsWindow(hWnd) ? ControlDefProc(hWnd, message, wParam, lParam) : 0;
    case WM_LBUTTONDBLCLK:
        // The default handling comes first, so that any selection change is notified before
        // LBN_DBLCLK. Its handlers may destroy the window, which is why IsWindow is tested before
        // list is used again.
        ControlDefProc(hWnd, message, wParam, lParam);
        if (IsWindow(hWnd) && list->Notifies())
            NotifyParent(hWnd, LBN_DBLCLK);
        return 0;
    case WM_SETFOCUS:
        NotifyParent(hWnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(hWnd, LBN_KILLFOCUS);
        return 0;
    case WM_DESTROY: {
        // Emptying the list drops its selection, and the parent must not take that for a choice by
        // the user. WM_DELETEITEM is still sent by Reset, because it does not go through Qt's
        // signals.
        const QSignalBlocker blocker(list);
        list->items->Reset();
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
    default:
        if (const std::optional<LRESULT> answer = ListMessage(list, message, wParam, lParam))
            return *answer;
        // Input reaches Qt here, and what the user changes notifies.
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

} // namespace

WindowClass ListBoxClass() {
    // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK, and without it LBN_DBLCLK would
    // not occur.
    return ControlClass("LISTBOX", CS_DBLCLKS, ListBoxProc, MakeListBox);
}

} // namespace win
