#pragma once
// The items of a list box or of a combo box's list, over the Qt model of its widget: texts,
// item data, sorting, finding, item heights, and the owner-draw messages that come with them
// (WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM). Internal to platform/win.
//
// An owner-drawn list without strings (no LBS_HASSTRINGS / CBS_HASSTRINGS) keeps no texts:
// what is added is the item data, found by equality and sorted by asking the parent.

#include "platform/win/controls/controls.h"

#include <QAbstractItemModel>
#include <QStyledItemDelegate>

#include <string>

namespace win {

class ListItems {
public:
    static constexpr int kDataRole = Qt::UserRole + 1;
    static constexpr int kHeightRole = Qt::UserRole + 2;

    struct Options {
        UINT ctlType = ODT_LISTBOX;
        bool ownerDraw = false;
        bool variableHeight = false;
        bool hasStrings = true;
        bool sorted = false;
    };

    ListItems(HWND hWnd, QAbstractItemModel* model, Options options, int defaultHeight);

    int Count() const { return model_->rowCount(); }
    bool Valid(WPARAM index) const {
        return static_cast<LONG_PTR>(index) >= 0 && index < static_cast<WPARAM>(Count());
    }
    bool KeepsStrings() const { return !options_.ownerDraw || options_.hasStrings; }
    bool OwnerDraw() const { return options_.ownerDraw; }

    // The index of the new item, or -1 (LB_ERR and CB_ERR). Add sorts when the list is sorted.
    LRESULT Add(LPARAM lParam);
    LRESULT Insert(WPARAM index, LPARAM lParam); // index -1: at the end
    // The number of items left, or -1.
    LRESULT Delete(WPARAM index);
    void Reset();
    // The first item after `start` (-1: from the top) whose text begins with (or, exact, is)
    // the given one, case-blind, wrapping around; -1 when none.
    LRESULT Find(WPARAM start, LPARAM lParam, bool exact) const;
    // Copies the whole text and a terminator (the caller's buffer is big enough, as the
    // length message tells it); answers the length in bytes or -1.
    LRESULT CopyText(WPARAM index, LPARAM buffer) const;
    LRESULT TextLength(WPARAM index) const;
    std::string Text(int index) const;
    LRESULT Data(WPARAM index) const;
    LRESULT SetData(WPARAM index, LPARAM data);
    int Height(int index) const;
    // The height of one item of a variable-height list, else of every item; the view lays its
    // items out again afterwards.
    bool SetHeight(WPARAM index, LPARAM height);
    // WM_MEASUREITEM for the items of a fixed-height owner-drawn list (once, at creation).
    void MeasureFixed(int width);
    // WM_DELETEITEM for every item (the control is being destroyed); the list is emptied.
    void DeleteAll() { Reset(); }

    // WM_DRAWITEM for one item, or for the selection field of a combo box (index -1).
    void Draw(QPainter* painter, const QRect& rect, int index, UINT state) const;

private:
    void Store(int row, LPARAM lParam);
    int SortedRow(LPARAM lParam) const;
    void Measure(int row);
    void Deleted(int row, ULONG_PTR data);

    HWND hwnd_;
    QAbstractItemModel* model_;
    Options options_;
    int defaultHeight_;
    int fixedHeight_;
};

// The item delegate of an owner-drawn list: items are drawn by the parent (WM_DRAWITEM)
// and are as high as it measured them.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(const ListItems* items, QObject* parent) : QStyledItemDelegate(parent), items_(items) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ListItems* items_;
};

// The messages that only read or change the items, alike for a list box and a combo box's
// list (each control keeps its items as `items`): rows of their message tables.
template <typename Control>
struct ItemMessages {
    static LRESULT Count(Control* control, HWND, UINT, WPARAM, LPARAM) { return control->items->Count(); }
    static LRESULT Text(Control* control, HWND, UINT, WPARAM wParam, LPARAM lParam) {
        return control->items->CopyText(wParam, lParam);
    }
    static LRESULT TextLength(Control* control, HWND, UINT, WPARAM wParam, LPARAM) {
        return control->items->TextLength(wParam);
    }
    static LRESULT Data(Control* control, HWND, UINT, WPARAM wParam, LPARAM) {
        return control->items->Data(wParam);
    }
    static LRESULT SetData(Control* control, HWND, UINT, WPARAM wParam, LPARAM lParam) {
        return control->items->SetData(wParam, lParam);
    }
    static LRESULT Find(Control* control, HWND, UINT, WPARAM wParam, LPARAM lParam) {
        return control->items->Find(wParam, lParam, false);
    }
    static LRESULT FindExact(Control* control, HWND, UINT, WPARAM wParam, LPARAM lParam) {
        return control->items->Find(wParam, lParam, true);
    }
};

} // namespace win
