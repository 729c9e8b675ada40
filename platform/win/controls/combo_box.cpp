// The "COMBOBOX" class over QComboBox: a drop-down list (CBS_DROPDOWNLIST), or an editable
// box (CBS_DROPDOWN; CBS_SIMPLE is shown the same way, its list dropping down), sorting,
// item data, owner-drawn items (the parent measures and draws them through a delegate, and
// the selection field of a drop-down list).
//
// What a user does notifies the parent, in the system's order: opening the list CBN_DROPDOWN;
// a choice from the list CBN_SELCHANGE (when it changed the selection), CBN_SELENDOK,
// CBN_CLOSEUP; closing the list without a choice CBN_SELENDCANCEL, CBN_CLOSEUP; a choice
// with the list closed (arrow keys) CBN_SELCHANGE, CBN_SELENDOK; typing CBN_EDITUPDATE,
// CBN_EDITCHANGE (and the selection is dropped); focus CBN_SETFOCUS, CBN_KILLFOCUS. Messages
// notify nobody, except that CB_SHOWDROPDOWN reports the list opening and closing.
//
// The window is as high as the selection field: the height it is made with is the height
// of the field and its dropped list together, as in the system, and sets how many items the
// list shows.
#include "platform/win/controls/list_items.h"
#include "platform/win/text_encoding.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <memory>
#include <optional>

namespace win {
namespace {

// The selection field's height is kept; a height set for it adds the system's border.
constexpr int kFieldBorder = 3;

int Utf8Bytes(const QString& text, int index) {
    return static_cast<int>(text.left(index).toUtf8().size());
}

int QtIndex(const QString& text, long long bytes) {
    if (bytes < 0)
        return static_cast<int>(text.size());
    long long counted = 0;
    int i = 0;
    while (i < text.size()) {
        const int units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const long long width = text.mid(i, units).toUtf8().size();
        if (counted + width > bytes)
            break;
        counted += width;
        i += units;
    }
    return i;
}

class ComboBox : public Host<QComboBox> {
public:
    ComboBox(HWND hWnd, QWidget* parent, DWORD style) : Host<QComboBox>(hWnd, false, parent), hwnd_(hWnd) {
        const DWORD kind = style & 0x3;
        ListItems::Options options;
        options.ctlType = ODT_COMBOBOX;
        options.ownerDraw = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
        options.variableHeight = (style & CBS_OWNERDRAWVARIABLE) != 0;
        options.hasStrings = (style & CBS_HASSTRINGS) != 0;
        options.sorted = (style & CBS_SORT) != 0;
        simple_ = kind == CBS_SIMPLE;
        setEditable(kind == CBS_SIMPLE || kind == CBS_DROPDOWN);
        items = std::make_unique<ListItems>(hWnd, model(), options, fontMetrics().height());
        if (QLineEdit* edit = lineEdit()) {
            // No completion, no items made from typed text, no selection found for it:
            // the system's edit part does none of these.
            setInsertPolicy(NoInsert);
            setCompleter(nullptr);
            QObject::disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
            QObject::connect(edit, &QLineEdit::textEdited, [this] { Typed(); });
        }
        if (options.ownerDraw) {
            setItemDelegate(new OwnerDrawDelegate(items.get(), this));
            if (auto* list = qobject_cast<QListView*>(view()))
                list->setUniformItemSizes(!options.variableHeight);
        }
        QObject::connect(this, qOverload<int>(&QComboBox::activated), [this](int index) { Chosen(index); });
        setFixedHeight(sizeHint().height());
    }

    bool Dropped() const { return dropped_; }
    bool ExtendedUi() const { return extendedUi_; }
    void SetExtendedUi(bool on) { extendedUi_ = on; }

    // The list shows as many items as fit the height the window was made with.
    void SetDroppedHeight(int height) {
        const int item = std::max(items->Height(0), 1);
        setMaxVisibleItems(std::max(1, (height - this->height()) / item));
    }

    void ShowList() { showPopup(); }
    // Closed by code or as the focus leaves: reported at once.
    void CloseList(bool cancelled) {
        if (!dropped_)
            return;
        closeNow_ = true;
        cancelClose_ = cancelled;
        hidePopup();
        closeNow_ = false;
    }

    // A change made by code: the selection stays empty when it was (Qt selects the first item
    // added to an empty box); in an editable box the text stays.
    template <typename Change>
    LRESULT ByCode(Change change) {
        const QSignalBlocker blocker(this);
        const int before = currentIndex();
        const QString text = lineEdit() ? lineEdit()->text() : QString();
        const LRESULT result = change();
        if (before < 0 && currentIndex() >= 0)
            SetSelection(-1, text);
        return result;
    }

    // Sets the selection without notifying; -1 clears it and leaves `text` in the edit part.
    void SetSelection(int index, const QString& text = QString()) {
        const QSignalBlocker blocker(this);
        std::optional<QSignalBlocker> editBlocker;
        if (lineEdit())
            editBlocker.emplace(lineEdit());
        setCurrentIndex(index);
        if (index < 0 && lineEdit())
            lineEdit()->setText(text);
    }

    std::unique_ptr<ListItems> items;

protected:
    void showPopup() override {
        if (dropped_)
            return;
        NotifyParent(hwnd_, CBN_DROPDOWN);
        if (!IsWindow(hwnd_))
            return;
        indexAtDrop_ = currentIndex();
        dropped_ = true;
        QComboBox::showPopup();
    }

    void hidePopup() override {
        QComboBox::hidePopup();
        if (!dropped_)
            return;
        dropped_ = false;
        if (closeNow_) {
            if (cancelClose_)
                NotifyParent(hwnd_, CBN_SELENDCANCEL);
            if (IsWindow(hwnd_))
                NotifyParent(hwnd_, CBN_CLOSEUP);
            return;
        }
        // A choice from the list follows at once (activated); without one the list was
        // dismissed.
        closing_ = true;
        QPointer<ComboBox> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->closing_) {
                    self->closing_ = false;
                    const HWND hWnd = self->hwnd_;
                    NotifyParent(hWnd, CBN_SELENDCANCEL);
                    if (IsWindow(hWnd))
                        NotifyParent(hWnd, CBN_CLOSEUP);
                }
            },
            Qt::QueuedConnection);
    }

    void paintEvent(QPaintEvent* event) override {
        if (!items->OwnerDraw() || isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        // The frame and arrow as the style draws them, the field by the parent.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        UINT state = ODS_COMBOBOXEDIT;
        if (GetFocus() == hwnd_)
            state |= ODS_SELECTED | ODS_FOCUS;
        if (!isEnabled())
            state |= ODS_DISABLED;
        items->Draw(&painter, field, currentIndex(), state);
    }

private:
    void Chosen(int index) {
        const HWND hWnd = hwnd_;
        if (closing_) {
            closing_ = false;
            if (index != indexAtDrop_)
                NotifyParent(hWnd, CBN_SELCHANGE);
            if (IsWindow(hWnd))
                NotifyParent(hWnd, CBN_SELENDOK);
            if (IsWindow(hWnd))
                NotifyParent(hWnd, CBN_CLOSEUP);
            return;
        }
        if (simple_) {
            NotifyParent(hWnd, CBN_SELENDOK);
            if (IsWindow(hWnd))
                NotifyParent(hWnd, CBN_SELCHANGE);
            return;
        }
        NotifyParent(hWnd, CBN_SELCHANGE);
        if (IsWindow(hWnd))
            NotifyParent(hWnd, CBN_SELENDOK);
    }

    void Typed() {
        // Text typed over a chosen item leaves no item chosen.
        if (currentIndex() >= 0) {
            const QString text = lineEdit()->text();
            const int cursor = lineEdit()->cursorPosition();
            SetSelection(-1, text);
            lineEdit()->setCursorPosition(cursor);
        }
        const HWND hWnd = hwnd_;
        NotifyParent(hWnd, CBN_EDITUPDATE);
        if (IsWindow(hWnd))
            NotifyParent(hWnd, CBN_EDITCHANGE);
    }

    HWND hwnd_;
    bool simple_ = false;
    bool dropped_ = false;
    bool closing_ = false;
    bool closeNow_ = false;
    bool cancelClose_ = false;
    bool extendedUi_ = false;
    int indexAtDrop_ = -1;
};

HostBase* MakeComboBox(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* combo = new ComboBox(hWnd, parent, static_cast<DWORD>(cs.style));
    ApplyTopLevelFlags(combo, parent, flags);
    return combo;
}

QString CurrentText(ComboBox& combo) {
    if (QLineEdit* edit = combo.lineEdit())
        return edit->text();
    return QString::fromStdString(combo.items->Text(combo.currentIndex()));
}

LRESULT SetEditSelection(ComboBox& combo, long long start, long long end) {
    QLineEdit* edit = combo.lineEdit();
    if (!edit)
        return CB_ERR;
    const QString text = edit->text();
    if (start < 0) {
        edit->deselect();
        return TRUE;
    }
    const int from = QtIndex(text, start);
    const int to = QtIndex(text, end);
    edit->setSelection(from, to - from);
    return TRUE;
}

// The box's own messages, which change it without notifying; nullopt for other messages.
LRESULT OnAddString(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    return combo->ByCode([&] { return items.Add(lParam); });
}

LRESULT OnInsertString(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    return combo->ByCode([&] { return items.Insert(wParam, lParam); });
}

LRESULT OnDeleteString(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    const bool current = static_cast<int>(wParam) == combo->currentIndex() && items.Valid(wParam);
    const QString text = CurrentText(*combo);
    const LRESULT left = combo->ByCode([&] { return items.Delete(wParam); });
    if (current)
        combo->SetSelection(-1, combo->lineEdit() ? text : QString());
    return left;
}

LRESULT OnResetContent(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    combo->ByCode([&] {
        items.Reset();
        return 0;
    });
    combo->SetSelection(-1);
    return CB_OKAY;
}

LRESULT OnSelectString(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    const LRESULT found = items.Find(wParam, lParam, false);
    if (found >= 0)
        combo->SetSelection(static_cast<int>(found));
    return found;
}

LRESULT OnSetCurSel(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    if (!items.Valid(wParam)) {
        combo->SetSelection(-1);
        return CB_ERR;
    }
    combo->SetSelection(static_cast<int>(wParam));
    return static_cast<LRESULT>(wParam);
}

LRESULT OnGetCurSel(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return combo->currentIndex();
}

LRESULT OnShowDropDown(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam)
        combo->ShowList();
    else
        combo->CloseList(false);
    return TRUE;
}

LRESULT OnGetDroppedState(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return combo->Dropped() ? TRUE : FALSE;
}

LRESULT OnSetExtendedUi(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    combo->SetExtendedUi(wParam != 0);
    return CB_OKAY;
}

LRESULT OnGetExtendedUi(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return combo->ExtendedUi() ? TRUE : FALSE;
}

LRESULT OnLimitText(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return CB_ERR;
    constexpr WPARAM kMost = 32767; // what QLineEdit can hold
    edit->setMaxLength(static_cast<int>(wParam == 0 || wParam > kMost ? kMost : wParam));
    return TRUE;
}

LRESULT OnSetEditSel(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetEditSelection(*combo, static_cast<SHORT>(LOWORD(static_cast<std::uint64_t>(lParam))),
                            static_cast<SHORT>(HIWORD(static_cast<std::uint64_t>(lParam))));
}

LRESULT OnEditSetSel(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetEditSelection(*combo, static_cast<LONG>(wParam), static_cast<LONG>(lParam));
}

LRESULT OnGetEditSel(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return CB_ERR;
    const QString text = edit->text();
    const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int to = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    const auto start = static_cast<DWORD>(Utf8Bytes(text, from));
    const auto end = static_cast<DWORD>(Utf8Bytes(text, to));
    if (wParam)
        *reinterpret_cast<DWORD*>(wParam) = start;
    if (lParam)
        *reinterpret_cast<DWORD*>(lParam) = end;
    return MAKELRESULT(start, end);
}

LRESULT OnSetItemHeight(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    if (static_cast<LONG>(wParam) == -1) {
        if (lParam <= 0 || lParam > 255)
            return CB_ERR;
        combo->setFixedHeight(static_cast<int>(lParam) + 2 * kFieldBorder);
        return CB_OKAY;
    }
    if (!items.SetHeight(wParam, lParam))
        return CB_ERR;
    combo->view()->doItemsLayout();
    return CB_OKAY;
}

LRESULT OnGetItemHeight(ComboBox* combo, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    ListItems& items = *combo->items;
    if (static_cast<LONG>(wParam) == -1)
        return combo->height() - 2 * kFieldBorder;
    if (items.OwnerDraw())
        return items.Height(static_cast<int>(wParam));
    return combo->view()->fontMetrics().height();
}

constexpr MessageRow<ComboBox> kComboMessages[] = {
    {CB_ADDSTRING, OnAddString},
    {CB_INSERTSTRING, OnInsertString},
    {CB_DELETESTRING, OnDeleteString},
    {CB_RESETCONTENT, OnResetContent},
    {CB_GETCOUNT, ItemMessages<ComboBox>::Count},
    {CB_GETLBTEXT, ItemMessages<ComboBox>::Text},
    {CB_GETLBTEXTLEN, ItemMessages<ComboBox>::TextLength},
    {CB_GETITEMDATA, ItemMessages<ComboBox>::Data},
    {CB_SETITEMDATA, ItemMessages<ComboBox>::SetData},
    {CB_FINDSTRING, ItemMessages<ComboBox>::Find},
    {CB_FINDSTRINGEXACT, ItemMessages<ComboBox>::FindExact},
    {CB_SELECTSTRING, OnSelectString},
    {CB_SETCURSEL, OnSetCurSel},
    {CB_GETCURSEL, OnGetCurSel},
    {CB_SHOWDROPDOWN, OnShowDropDown},
    {CB_GETDROPPEDSTATE, OnGetDroppedState},
    {CB_SETEXTENDEDUI, OnSetExtendedUi},
    {CB_GETEXTENDEDUI, OnGetExtendedUi},
    {CB_LIMITTEXT, OnLimitText},
    {CB_SETEDITSEL, OnSetEditSel},
    {EM_SETSEL, OnEditSetSel},
    {CB_GETEDITSEL, OnGetEditSel},
    {CB_SETITEMHEIGHT, OnSetItemHeight},
    {CB_GETITEMHEIGHT, OnGetItemHeight},
};

std::optional<LRESULT> ComboMessage(ComboBox* combo, UINT message, WPARAM wParam, LPARAM lParam) {
    const MessageRow<ComboBox>* row = FindMessageRow(kComboMessages, message);
    if (!row)
        return std::nullopt;
    return row->handle(combo, nullptr, message, wParam, lParam);
}

LRESULT ComboBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* combo = dynamic_cast<ComboBox*>(WindowHost(hWnd));
    if (!combo)
        return ControlDefProc(hWnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        combo->items->MeasureFixed(cs ? cs->cx : 0);
        if (cs && IsWindow(hWnd))
            combo->SetDroppedHeight(cs->cy);
        return 0;
    }
    case WM_SETTEXT: {
        ControlDefProc(hWnd, message, wParam, lParam);
        const QString text = QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : "");
        if (QLineEdit* edit = combo->lineEdit()) {
            const QSignalBlocker blocker(edit);
            edit->setText(text);
            return TRUE;
        }
        // A drop-down list shows the item with that text.
        const LRESULT found = combo->items->Find(static_cast<WPARAM>(-1), lParam, true);
        if (found < 0)
            return CB_ERR;
        combo->SetSelection(static_cast<int>(found));
        return TRUE;
    }
    case WM_GETTEXT:
        return static_cast<LRESULT>(
            CopyTextCut(CurrentText(*combo).toStdString(), reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(CurrentText(*combo).toUtf8().size());
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS;
        if (combo->lineEdit())
            code |= DLGC_HASSETSEL;
        // With the list dropped Enter and Escape close it.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (combo->Dropped() && msg && msg->message == WM_KEYDOWN &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo->ExtendedUi() && !combo->Dropped()) {
            // The extended interface: the down arrow opens the list, F4 does nothing.
            if (wParam == VK_F4)
                return 0;
            if (wParam == VK_DOWN && message == WM_KEYDOWN) {
                combo->ShowList();
                return 0;
            }
        }
        return ControlDefProc(hWnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != hWnd)
            SetFocus(hWnd);
        return IsWindow(hWnd) ? ControlDefProc(hWnd, message, wParam, lParam) : 0;
    case WM_SETFOCUS:
        NotifyParent(hWnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        combo->CloseList(true);
        if (IsWindow(hWnd))
            NotifyParent(hWnd, CBN_KILLFOCUS);
        return 0;
    case WM_DESTROY: {
        const QSignalBlocker blocker(combo);
        combo->items->Reset();
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
    default:
        if (const std::optional<LRESULT> answer = ComboMessage(combo, message, wParam, lParam))
            return *answer;
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

} // namespace

WindowClass ComboBoxClass() {
    return ControlClass("COMBOBOX", CS_DBLCLKS, ComboBoxProc, MakeComboBox);
}

} // namespace win
