// The "LISTBOX" class: items and selections set by messages without notifying, the user's
// clicks with LBS_NOTIFY, multiple and extended selection, tab stops, owner-drawn items.
#include "control_parent.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using testing::LoggedMessage;

// Passed as the child's menu handle, so it comes back as the low word of wParam in WM_COMMAND,
// where the click test's handler filters on it.
constexpr int kListId = 1253;

// The fixture holds one parent window, whose handler answers and records the owner-draw messages,
// and one list box at a time in list_. Tests drive the list with Send, Add, Fill and the click
// helpers, then compare what the list says with what the parent received: Codes() for notices, and
// measures, drawn and deleted for the rest.
class ListBoxes : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        OpenParent(400, 400, [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_MEASUREITEM) {
                auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                ++measures;
                // The owner-draw test expects this same 18 back from LB_GETITEMHEIGHT and from the
                // delegate's size hint.
                measure->itemHeight = 18;
                return TRUE;
            }
            if (message == WM_DRAWITEM) {
                // Copied by value, since the structure belongs to the sender and its address is
                // good only while the message is being handled.
                drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            if (message == WM_DELETEITEM) {
                deleted.push_back(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
                return TRUE;
            }
            return std::nullopt;
        });
    }
    void TearDown() override {
        // A test that stops halfway can leave a modifier down, and the next click would then
        // extend or toggle a selection. The keys are released before the window goes, because
        // testing::key needs a window to send to.
        for (int vk : {VK_SHIFT, VK_CONTROL})
            if (GetKeyState(vk) < 0)
                testing::key(list_, vk, false);
        // Some tests destroy a list themselves and list_ keeps the old handle, so IsWindow is
        // asked before destroying.
        if (list_ && IsWindow(list_))
            DestroyWindow(list_);
        ControlTest::TearDown();
    }
    // Overwrites list_ without destroying the list it held, so a test that wants a second list
    // calls DestroyWindow first. With LBS_OWNERDRAWFIXED the parent is asked for the item height
    // during creation, so measures is already 1 on return.
    HWND Make(DWORD style, int height = 200) {
        list_ =
            CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | style, 10, 10,
                           200, height, parent_->hwnd(), HandleFromNumber<HMENU>(kListId), nullptr, nullptr);
        return list_;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(list_, message, wParam, lParam);
    }
    // The result is the new item's index: its sorted place under LBS_SORT, not always the end.
    LRESULT Add(const char* text) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    void Fill(std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            Add(text);
    }
    // Asks for the length first, so a bad index gives "<error>" and can't be mistaken for an empty
    // item. The buffer has one byte more for the terminator, which is cut off again: "zero" has
    // length 4, is read into 5 bytes and is returned as 4.
    std::string ItemText(int index) {
        const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
        if (length < 0)
            return "<error>";
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }
    // Reads at most 16 selected indices, so tests keep their lists shorter than that. LB_ERR is
    // negative and becomes 0 here, which makes a list without multiple selection look like one
    // with nothing selected.
    std::vector<int> Selected() {
        std::vector<int> items(16, -1);
        const LRESULT count = Send(LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
        items.resize(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
        return items;
    }
    // Gives the notification codes in the order the parent logged them. The sender's handle in
    // lParam must be the current list_, so notices from a list destroyed earlier don't count. The
    // log grows until parent_->clear(), which tests call to look at one action alone.
    std::vector<WORD> Codes() const {
        std::vector<WORD> codes;
        for (const LoggedMessage& entry : parent_->log())
            if (entry.message == WM_COMMAND && entry.lParam == reinterpret_cast<LPARAM>(list_))
                codes.push_back(HIWORD(entry.wParam));
        return codes;
    }
    // The point is in the list's client coordinates, as both the click helper and the viewport
    // events take it. An index outside the list fails the test here.
    POINT Centre(int index) {
        RECT rect;
        EXPECT_EQ(Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)), LB_OKAY);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void ClickItem(int index) { testing::click(list_, Centre(index)); }
    // Plays the whole sequence of a user's double click: press and release through ClickItem, then
    // the double-click event in place of a second press, then its release.
    void DoubleClickItem(int index) {
        const POINT at = Centre(index);
        ClickItem(index);
        QWidget* viewport = win::WindowHost(list_)->ClientWidget();
        const QPointF local(at.x, at.y);
        // The last button argument is the state after the event: the left button is still held
        // here and no longer in the release below.
        QMouseEvent twice(QEvent::MouseButtonDblClick, local, viewport->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, local, viewport->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // Sent to the viewport, not to the list widget, because a Qt item view gets its mouse
        // events there.
        QCoreApplication::sendEvent(viewport, &twice);
        QCoreApplication::sendEvent(viewport, &release);
    }

    int measures = 0;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<DELETEITEMSTRUCT> deleted;
    HWND list_ = nullptr;
};

// After the insertion the items are zero, one, two, three. LBS_NOTIFY is set on purpose: without
// it, an empty Codes() at the end would prove nothing about the messages.
TEST_F(ListBoxes, ItemsAndASingleSelectionSetByMessagesNotifyNobody) {
    Make(LBS_NOTIFY);
    Fill({"one", "two", "three"});
    EXPECT_EQ(Send(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zero")), 0);
    EXPECT_EQ(Send(LB_GETCOUNT), 4);
    EXPECT_EQ(ItemText(0), "zero");
    EXPECT_EQ(ItemText(3), "three");
    EXPECT_EQ(ItemText(4), "<error>");
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(LB_SETCURSEL, 2), 2);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(Send(LB_GETSEL, 2), 1);
    EXPECT_EQ(Send(LB_GETSEL, 1), 0);
    EXPECT_EQ(Send(LB_GETSEL, 9), LB_ERR);
    EXPECT_EQ(Send(LB_GETCARETINDEX), 2);
    EXPECT_EQ(Send(LB_SETITEMDATA, 1, 77), TRUE);
    EXPECT_EQ(Send(LB_GETITEMDATA, 1), 77);
    // LB_ERR is the normal answer to clearing with -1, so the return value can't tell success from
    // failure and the next line asks for the selection itself.
    EXPECT_EQ(Send(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR) << "-1 clears the selection";
    // The search begins at item 2, so "two" is met before "three", which has the same prefix.
    // Letter case is ignored.
    EXPECT_EQ(Send(LB_SELECTSTRING, 1, reinterpret_cast<LPARAM>("T")), 2) << "after the start item";
    // A start of -1 searches from the first item, and the whole text has to match, again without
    // regard to case.
    EXPECT_EQ(Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("THREE")), 3);
    // A single-selection list has no multiple-selection messages.
    EXPECT_EQ(Send(LB_GETSELCOUNT), LB_ERR);
    EXPECT_EQ(Send(LB_SETSEL, TRUE, 1), LB_ERR);
    EXPECT_EQ(Send(LB_GETSELITEMS, 4, 0), LB_ERR);
    // Returns the number of items left. Item 1 is "one", which got the data 77 above.
    EXPECT_EQ(Send(LB_DELETESTRING, 1), 3);
    ASSERT_EQ(deleted.size(), 1u) << "an item with data is reported deleted";
    EXPECT_EQ(deleted[0].itemData, 77u);
    EXPECT_EQ(deleted[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(Send(LB_RESETCONTENT), LB_OKAY);
    EXPECT_EQ(Send(LB_GETCOUNT), 0);
    EXPECT_EQ(deleted.size(), 1u) << "items without data go quietly";
    EXPECT_TRUE(Codes().empty());
}

TEST_F(ListBoxes, SortedListsKeepCaseBlindOrder) {
    Make(LBS_SORT);
    Fill({"pear", "Apple", "banana", "apple"});
    // Lands behind Apple, apple and banana, which gives index 3.
    EXPECT_EQ(Add("Cherry"), 3);
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(ItemText(i));
    // "Apple" and "apple" are equal without case; the one added first is expected first.
    EXPECT_EQ(order, (std::vector<std::string>{"Apple", "apple", "banana", "Cherry", "pear"}));
    EXPECT_EQ(Send(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zebra")), 0) << "inserting never sorts";
    // The list is now zebra, Apple, apple, banana, Cherry, pear. The search starts after item 2,
    // passes 3, 4, 5 and 0, and finds "Apple" at 1.
    EXPECT_EQ(Send(LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("APP")), 1) << "wraps around";
}

TEST_F(ListBoxes, ClicksNotifyOnlyWithTheNotifyStyle) {
    Make(LBS_NOTIFY);
    Fill({"one", "two", "three"});
    std::vector<LRESULT> selectionAtNotice;
    // Asks for the selection from inside the notice, which shows that the list has already changed
    // it when the parent hears of it.
    parent_->setHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_SELCHANGE)
            selectionAtNotice.push_back(Send(LB_GETCURSEL));
        return std::nullopt;
    });
    ClickItem(1);
    EXPECT_EQ(GetFocus(), list_);
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_EQ(Codes(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
    EXPECT_EQ(selectionAtNotice, std::vector<LRESULT>{1});
    parent_->clear();
    DoubleClickItem(2);
    // The first click moves the selection from 1 to 2 and reports it; the second finds item 2
    // selected and reports only the double click. LBN_SETFOCUS is missing because the list already
    // had the focus.
    EXPECT_EQ(Codes(), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
    parent_->clear();
    // A key is a user's action like a click, so moving from 2 to 1 is reported too.
    testing::key(list_, VK_UP, true);
    testing::key(list_, VK_UP, false);
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_EQ(Codes(), std::vector<WORD>{LBN_SELCHANGE});

    DestroyWindow(list_);
    Make(0);
    Fill({"one", "two"});
    // Drops what the change of lists has logged. The new list has no focus yet, so the click below
    // brings LBN_SETFOCUS.
    parent_->clear();
    ClickItem(1);
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_EQ(Codes(), std::vector<WORD>{LBN_SETFOCUS}) << "focus notices are sent anyway";
}

TEST_F(ListBoxes, ExtendedSelectionByMessagesAndByTheUser) {
    Make(LBS_NOTIFY | LBS_EXTENDEDSEL);
    Fill({"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(Send(LB_SETSEL, TRUE, 1), LB_OKAY);
    EXPECT_EQ(Send(LB_SETSEL, TRUE, 3), LB_OKAY);
    EXPECT_EQ(Send(LB_SETSEL, TRUE, 9), LB_ERR);
    EXPECT_EQ(Send(LB_GETSELCOUNT), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    // The low word is the first item and the high word the last, both included. Items 4 and 5 join
    // 1 and 3.
    EXPECT_EQ(Send(LB_SELITEMRANGE, TRUE, MAKELPARAM(4, 5)), LB_OKAY);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4, 5}));
    // Here wParam is the first item and lParam the last. 5 to 3 clears items 3, 4 and 5 and leaves
    // 1.
    EXPECT_EQ(Send(LB_SELITEMRANGEEX, 5, 3), LB_OKAY) << "first after last deselects";
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Index -1 stands for all items, for selecting as well as for clearing.
    EXPECT_EQ(Send(LB_SETSEL, TRUE, static_cast<LPARAM>(-1)), LB_OKAY);
    EXPECT_EQ(Send(LB_GETSELCOUNT), 6);
    EXPECT_EQ(Send(LB_SETSEL, FALSE, static_cast<LPARAM>(-1)), LB_OKAY);
    EXPECT_EQ(Send(LB_GETSELCOUNT), 0);
    EXPECT_EQ(Send(LB_SETCURSEL, 1), LB_ERR) << "not for multiple selection";
    EXPECT_EQ(Send(LB_SETCARETINDEX, 4, FALSE), LB_OKAY);
    EXPECT_EQ(Send(LB_GETCARETINDEX), 4);
    EXPECT_EQ(Send(LB_GETSELCOUNT), 0) << "the caret selects nothing";
    std::vector<int> fewer(2, -1);
    Send(LB_SETSEL, TRUE, static_cast<LPARAM>(-1));
    // All six items are selected but the buffer takes two, so the answer is the number copied, not
    // the number selected.
    EXPECT_EQ(Send(LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(fewer.data())), 2);
    EXPECT_EQ(fewer, (std::vector<int>{0, 1}));
    Send(LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    // Checked before the first click, so it covers the messages alone.
    EXPECT_TRUE(Codes().empty());

    // The plain click selects 1 and makes it the anchor. The click with Ctrl adds 3 and moves the
    // anchor there. The click with Shift then selects from 3 to 5 and drops 1, which lies outside
    // the range.
    ClickItem(1);
    testing::key(list_, VK_CONTROL, true);
    ClickItem(3);
    testing::key(list_, VK_CONTROL, false);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    testing::key(list_, VK_SHIFT, true);
    ClickItem(5);
    testing::key(list_, VK_SHIFT, false);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 5})) << "a range from the anchor";
    // One LBN_SELCHANGE for each of the three clicks, and the focus notice only for the first.
    EXPECT_EQ(Codes(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxes, MultipleSelectionTogglesOnEachClick) {
    Make(LBS_MULTIPLESEL);
    Fill({"a", "b", "c"});
    // No modifier keys are needed in this style: the clicks give {0}, {0, 2} and, with 0 toggled
    // off, {2}.
    ClickItem(0);
    ClickItem(2);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    ClickItem(0);
    EXPECT_EQ(Selected(), std::vector<int>{2});
}

TEST_F(ListBoxes, ItemRectanglesPointsAndTheTopItem) {
    // A height of 60 is too small for 30 items, so there is something to scroll and item 10 can
    // become the top one.
    Make(0, 60);
    for (int i = 0; i < 30; ++i)
        Add(("item " + std::to_string(i)).c_str());
    RECT first, second;
    Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    Send(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const LRESULT height = Send(LB_GETITEMHEIGHT, 0);
    EXPECT_EQ(second.top - first.top, height);
    // The point lies one pixel inside the second item. The low word of the answer is its index, 1,
    // and a high word of 0 means that the point is in the client area.
    EXPECT_EQ(Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, static_cast<unsigned>(second.top + 1))),
              MAKELRESULT(1, 0));
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0);
    EXPECT_EQ(Send(LB_SETTOPINDEX, 10), LB_OKAY);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 10);
    EXPECT_EQ(Send(LB_SETTOPINDEX, 40), LB_ERR);
    EXPECT_EQ(Send(LB_GETITEMRECT, 40, reinterpret_cast<LPARAM>(&first)), LB_ERR);
}

// Tab stops in dialog units: a text after a tab starts at the stop.
TEST_F(ListBoxes, TabStopsPlaceTextInDialogUnits) {
    Make(0);
    const int stops[] = {60};
    EXPECT_EQ(Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), FALSE) << "needs LBS_USETABSTOPS";
    DestroyWindow(list_);
    Make(LBS_USETABSTOPS);
    Add("I\tI");
    EXPECT_EQ(Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), TRUE);
    // Stops have to ascend. The refused call also leaves the earlier stop of 60 in force, since
    // the picture below is still measured against it.
    const int backwards[] = {60, 20};
    EXPECT_EQ(Send(LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(backwards)), FALSE);
    // Where the item's ink is: the first "I" near the left, the second at 90 pixels on.
    QWidget* viewport = win::WindowHost(list_)->ClientWidget();
    testing::pump(); // the list lays its items out
    const QImage image = viewport->grab().toImage();
    RECT item;
    Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    std::vector<int> inked;
    // Taken near the right edge at the item's middle height, where the short text doesn't reach.
    const QRgb background = image.pixel(image.width() - 2, (item.top + item.bottom) / 2);
    // Collects each column of the item that holds a dark pixel. The break enters a column once,
    // and as x rises, inked.front() is the leftmost ink. The limit of 128 leaves out the pale
    // edges of smoothed letters.
    for (int x = 0; x < image.width() - 4; ++x)
        for (int y = item.top; y < item.bottom; ++y)
            if (image.pixel(x, y) != background && qGray(image.pixel(x, y)) < 128) {
                inked.push_back(x);
                break;
            }
    ASSERT_FALSE(inked.empty());
    EXPECT_LT(inked.front(), 20);
    const bool gap = std::none_of(inked.begin(), inked.end(), [](int x) { return x > 30 && x < 85; });
    EXPECT_TRUE(gap) << "nothing between the first text and the stop";
    // A horizontal dialog unit is a quarter of the base width, so 60 units at a base of 6 pixels
    // are 60 * 6 / 4 = 90. The range allows for a small inset and the letter's own width.
    EXPECT_TRUE(std::any_of(inked.begin(), inked.end(), [](int x) { return x >= 88 && x < 110; }))
        << "60 units are 90 pixels";
}

TEST_F(ListBoxes, OwnerDrawnItemsWithStrings) {
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    EXPECT_EQ(measures, 1) << "measured once";
    Fill({"first", "second"});
    // With a fixed height the one answer from creation serves all items, so adding some asks
    // nothing.
    EXPECT_EQ(measures, 1);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT, 0), 18);
    EXPECT_EQ(ItemText(1), "second");
    auto* view = qobject_cast<QAbstractItemView*>(win::WindowWidget(list_));
    QImage image(100, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 18);
    option.state = QStyle::State_Enabled;
    // Painting through the delegate by hand gives a known single WM_DRAWITEM for item 1. The
    // option lacks State_Selected, so ODS_SELECTED must be clear.
    view->itemDelegate()->paint(&painter, option, view->model()->index(1, 0));
    painter.end();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(drawn[0].itemID, 1u);
    EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(view->itemDelegate()->sizeHint(option, view->model()->index(0, 0)).height(), 18);
    // This item never got any data and is reported all the same, with itemData 0, unlike in the
    // plain list of the first test.
    Send(LB_DELETESTRING, 0);
    ASSERT_EQ(deleted.size(), 1u) << "every owner-drawn item is reported deleted";
    EXPECT_EQ(deleted[0].itemData, 0u);
}

} // namespace
