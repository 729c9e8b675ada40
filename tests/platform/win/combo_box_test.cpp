// The "COMBOBOX" class: items set by messages without notifying, the user's choices in the
// system's order, the edit part, owner-drawn items.
#include "control_parent.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testing::LoggedMessage;

// Passed as the child's menu handle, which is where a child window's id goes. It comes back as
// CtlID in the owner-draw messages.
constexpr int kComboId = 1305;

// Fixture with a parent that logs its messages and one combo box in combo_. The helpers all work
// on combo_, so a test calls Make before using them.
class ComboBoxes : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The handler is in place before any box exists, because a box with a fixed item height
        // sends WM_MEASUREITEM while it is being created.
        OpenParent(400, 300, [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            return Owner(message, lParam);
        });
    }
    void TearDown() override {
        // A test may have made no box or destroyed it already. A live one has its list closed
        // first, then goes while the parent is still there to receive its last messages. The pump
        // handles pending events before the parent is closed.
        if (combo_ && IsWindow(combo_)) {
            if (QComboBox* widget = Widget())
                widget->hidePopup();
            DestroyWindow(combo_);
        }
        testing::pump();
        ControlTest::TearDown();
    }
    // The height covers the dropped list, not just the field. Each call overwrites combo_, so a
    // test that wants a second box destroys the first, or TearDown would no longer reach it.
    HWND Make(DWORD style, int height = 150) {
        combo_ = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10, 10, 120,
                                height, parent_->hwnd(), HandleFromNumber<HMENU>(kComboId), nullptr, nullptr);
        return combo_;
    }
    // Null when the window's widget is not a QComboBox, which TearDown checks for.
    QComboBox* Widget() const { return qobject_cast<QComboBox*>(win::WindowWidget(combo_)); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(combo_, message, wParam, lParam);
    }
    LRESULT Add(const char* text) { return Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    // Asks for the length first, then reads into a buffer one byte longer for the terminator,
    // which is cut off afterwards. An index out of range answers the length with a negative value
    // and gives "<error>". Meant for items with strings: without them the length is that of the
    // item's data.
    std::string ItemText(int index) {
        const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        if (length < 0)
            return "<error>";
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        EXPECT_EQ(Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())),
                  length);
        text.resize(static_cast<std::size_t>(length));
        return text;
    }
    std::string Text() {
        char text[64];
        GetWindowText(combo_, text, sizeof text);
        return text;
    }
    // Picks this box's notifications from the parent's log, oldest first. WM_COMMAND carries the
    // code in the high word of wParam and the control in lParam. Codes pile up until the log is
    // cleared, so tests clear it just before the step they look at.
    std::vector<WORD> Codes() const {
        std::vector<WORD> codes;
        for (const LoggedMessage& entry : parent_->log())
            if (entry.message == WM_COMMAND && entry.lParam == reinterpret_cast<LPARAM>(combo_))
                codes.push_back(HIWORD(entry.wParam));
        return codes;
    }
    // The user picks an item of the dropped list with the keyboard, as Qt's popup takes it.
    void PickInList(int index) {
        QAbstractItemView* view = Widget()->view();
        // This moves only the highlight in the list. The box's own selection changes when the
        // Return key is taken.
        view->setCurrentIndex(view->model()->index(index, 0));
        QKeyEvent enter(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
    }

    // What the owner answers and keeps of owner-draw messages.
    std::optional<LRESULT> Owner(UINT message, LPARAM lParam) {
        // An empty result leaves the message to the parent's usual handling. A test that replaces
        // the parent's handler calls this from its own, so that owner-draw messages are still
        // answered.
        switch (message) {
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Copied before the height is filled in, so the test sees the structure as the box
            // sent it.
            measured.push_back(*measure);
            // The height depends on the index, so that a mix-up of items shows: item 0 is 20 high,
            // item 2 is 22.
            measure->itemHeight = 20 + measure->itemID;
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(*item);
            // The colour the owner-draw test later looks for in the image's pixels.
            HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
            return TRUE;
        }
        case WM_DELETEITEM:
            deleted.push_back(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMPAREITEM: {
            const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
            ++compared;
            // The item data is unsigned, so the values are compared and not subtracted: 10 minus
            // 30 would wrap to a huge number.
            return compare->itemData1 < compare->itemData2   ? -1
                   : compare->itemData1 > compare->itemData2 ? 1
                                                             : 0;
        }
        default:
            return std::nullopt;
        }
    }

    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<DELETEITEMSTRUCT> deleted;
    int compared = 0;
    HWND combo_ = nullptr;
};

TEST_F(ComboBoxes, ItemsSetByMessagesNotifyNobody) {
    Make(CBS_DROPDOWNLIST);
    EXPECT_EQ(Add("Fit"), 0);
    EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR) << "the first item added is not selected";
    EXPECT_EQ(Add("50%"), 1);
    EXPECT_EQ(Add("100%"), 2);
    // Inserting at 1 moves the later items down, and -1 appends: the list becomes Fit, Zoom, 50%,
    // 100%, Last. Index 9 lies beyond the end, so nothing is added and the count stays 5.
    EXPECT_EQ(Send(CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("Zoom")), 1);
    EXPECT_EQ(Send(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Last")), 4);
    EXPECT_EQ(Send(CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), CB_ERR);
    EXPECT_EQ(Send(CB_GETCOUNT), 5);
    EXPECT_EQ(ItemText(1), "Zoom");
    EXPECT_EQ(ItemText(5), "<error>");
    EXPECT_EQ(Send(CB_SETCURSEL, 2), 2);
    EXPECT_EQ(Send(CB_GETCURSEL), 2);
    EXPECT_EQ(Text(), "50%");
    EXPECT_EQ(Send(CB_SETITEMDATA, 2, 0x1234), TRUE);
    EXPECT_EQ(Send(CB_GETITEMDATA, 2), 0x1234);
    EXPECT_EQ(Send(CB_GETITEMDATA, 7), CB_ERR);
    // The answer is the number of items left. With "Last" gone the indexes run from 0 to 3, so the
    // same call then fails.
    EXPECT_EQ(Send(CB_DELETESTRING, 4), 4);
    EXPECT_EQ(Send(CB_DELETESTRING, 4), CB_ERR);
    EXPECT_EQ(Send(CB_SETCURSEL, 9), CB_ERR);
    EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR) << "an index out of range clears the selection";
    // The search matches a prefix without regard to case, so "zo" finds "Zoom", and the item found
    // is selected.
    EXPECT_EQ(Send(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zo")), 1);
    EXPECT_EQ(Send(CB_GETCURSEL), 1);
    EXPECT_EQ(Send(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("nothing")), CB_ERR);
    EXPECT_EQ(Send(CB_GETCURSEL), 1) << "not found: the selection stays";
    EXPECT_EQ(SetWindowText(combo_, "100%"), TRUE) << "a drop-down list selects the item with that text";
    EXPECT_EQ(Send(CB_GETCURSEL), 3);
    EXPECT_EQ(Send(CB_RESETCONTENT), CB_OKAY);
    EXPECT_EQ(Send(CB_GETCOUNT), 0);
    EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
    EXPECT_TRUE(Codes().empty());
    // Only "50%" was ever given data, so of the five items removed, one by CB_DELETESTRING and
    // four by the reset, just that one is reported.
    EXPECT_TRUE(deleted.size() == 1 && deleted[0].itemData == 0x1234 && deleted[0].CtlType == ODT_COMBOBOX)
        << "items with data are reported deleted";
}

// Finding is case-blind; FINDSTRING matches a prefix, starts after the given index and wraps.
TEST_F(ComboBoxes, SortingAndFindingAreCaseBlind) {
    Make(CBS_DROPDOWNLIST | CBS_SORT);
    for (const char* text : {"beta", "Alpha", "gamma", "alpha", "Beta"})
        Add(text);
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(ItemText(i));
    // Items that differ only in case count as equal and keep the order they were added in: "Alpha"
    // came before "alpha", and "beta" before "Beta".
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta", "gamma"}));
    struct Case {
        UINT message;
        int start;
        const char* text;
        LRESULT found;
    };
    // The search begins after the start index, and -1 means from the top. From 2, "be" finds item
    // 3; from 3 it passes "gamma", wraps and finds item 2. An empty prefix matches the first item,
    // and an exact search refuses "gam".
    const Case cases[] = {
        {CB_FINDSTRING, -1, "BE", 2},
        {CB_FINDSTRING, 2, "be", 3},
        {CB_FINDSTRING, 3, "be", 2},
        {CB_FINDSTRING, 4, "ALPHA", 0},
        {CB_FINDSTRING, -1, "x", CB_ERR},
        {CB_FINDSTRINGEXACT, -1, "GAMMA", 4},
        {CB_FINDSTRINGEXACT, -1, "gam", CB_ERR},
        {CB_FINDSTRING, -1, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.found)
            << c.text << " from " << c.start;
}

TEST_F(ComboBoxes, TheWindowIsAsHighAsItsFieldAndItsHeightSetsTheList) {
    Make(CBS_DROPDOWNLIST, 150);
    RECT rect;
    GetWindowRect(combo_, &rect);
    // The 150 given at creation is the height with the list dropped; the window itself shrinks to
    // its field. The bound of 60 is loose because the field's height depends on font and style.
    EXPECT_LT(rect.bottom - rect.top, 60) << "not the dropped height";
    EXPECT_EQ(rect.right - rect.left, 120);
    EXPECT_GT(Widget()->maxVisibleItems(), 1);
    // Moving passes a dropped height again, and it must not stretch the window either.
    MoveWindow(combo_, 10, 10, 60, 150, TRUE);
    GetWindowRect(combo_, &rect);
    EXPECT_LT(rect.bottom - rect.top, 60);
}

// Dropping the list, picking an item, and the system's order of notifications.
TEST_F(ComboBoxes, AUsersChoiceFromTheListNotifiesInOrder) {
    Make(CBS_DROPDOWNLIST);
    for (const char* text : {"Date Only", "Time Only", "Date and Time"})
        Add(text);
    Send(CB_SETCURSEL, 0);
    std::vector<LRESULT> selectionAtNotice;
    // This replaces the handler from SetUp, hence the call to Owner at its end. It asks for the
    // selection from inside each notification, as a program reacting to the notice would.
    parent_->setHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && lParam == reinterpret_cast<LPARAM>(combo_))
            selectionAtNotice.push_back(Send(CB_GETCURSEL));
        return Owner(message, lParam);
    });
    // The click lands on the field: the box takes the focus first and then drops its list, which
    // gives the two codes in that order.
    testing::click(combo_, POINT{10, 5});
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));
    EXPECT_EQ(Send(CB_GETDROPPEDSTATE), TRUE);
    parent_->clear();
    selectionAtNotice.clear();
    PickInList(2);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(selectionAtNotice, (std::vector<LRESULT>{2, 2, 2})) << "the choice is made before any notice";
    EXPECT_EQ(Send(CB_GETDROPPEDSTATE), FALSE);

    // The same item again: no change, but the choice still ends well.
    Send(CB_SHOWDROPDOWN, TRUE);
    // Cleared after the list is shown, so its CBN_DROPDOWN is not counted. Item 2 is already
    // selected, so CBN_SELCHANGE stays away.
    parent_->clear();
    PickInList(2);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELENDOK, CBN_CLOSEUP}));

    // The list dismissed without a choice.
    Send(CB_SHOWDROPDOWN, TRUE);
    parent_->clear();
    Widget()->hidePopup();
    // Pending events run before the codes are compared, so a notice that waits for the event loop
    // is counted too.
    testing::pump();
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(Send(CB_GETCURSEL), 2);

    // Code opens and closes the list: reported, without a choice or a cancel.
    parent_->clear();
    // The log was cleared before the list is shown this time, so CBN_DROPDOWN is part of what is
    // expected.
    Send(CB_SHOWDROPDOWN, TRUE);
    Send(CB_SHOWDROPDOWN, FALSE);
    testing::pump();
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxes, ArrowKeysChooseWithTheListClosed) {
    Make(CBS_DROPDOWNLIST);
    for (const char* text : {"one", "two", "three"})
        Add(text);
    Send(CB_SETCURSEL, 0);
    SetFocus(combo_);
    // Drops the CBN_SETFOCUS that taking the focus has just logged.
    parent_->clear();
    testing::key(combo_, VK_DOWN, true);
    testing::key(combo_, VK_DOWN, false);
    EXPECT_EQ(Send(CB_GETCURSEL), 1);
    // With the list closed there is no CBN_DROPDOWN or CBN_CLOSEUP around the choice.
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELENDOK}));

    // The extended interface: the down arrow drops the list instead.
    Send(CB_SETEXTENDEDUI, TRUE);
    EXPECT_EQ(Send(CB_GETEXTENDEDUI), TRUE);
    parent_->clear();
    testing::key(combo_, VK_F4, true);
    testing::key(combo_, VK_F4, false);
    EXPECT_EQ(Send(CB_GETDROPPEDSTATE), FALSE) << "F4 does nothing";
    testing::key(combo_, VK_DOWN, true);
    testing::key(combo_, VK_DOWN, false);
    EXPECT_EQ(Send(CB_GETDROPPEDSTATE), TRUE);
    EXPECT_EQ(Send(CB_GETCURSEL), 1);
    EXPECT_EQ(Codes(), std::vector<WORD>{CBN_DROPDOWN});
    // The log is not cleared here, so the codes below start with the earlier CBN_DROPDOWN. The
    // list closes as cancelled before the loss of focus is reported.
    SetFocus(parent_->hwnd());
    testing::pump();
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}))
        << "losing the focus closes the list";
}

TEST_F(ComboBoxes, TheEditPartTakesTextAndTyping) {
    Make(CBS_DROPDOWN);
    for (const char* text : {"Fit", "50%", "100%"})
        Add(text);
    Send(CB_SETCURSEL, 1);
    EXPECT_EQ(Text(), "50%");
    EXPECT_EQ(SetWindowText(combo_, "75"), TRUE);
    EXPECT_EQ(Text(), "75");
    // The low word is the start and the high word the end, where -1 means the end of the text. For
    // "75" that selects 0 to 2.
    EXPECT_EQ(Send(CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<unsigned>(-1))), TRUE);
    DWORD start = 9, end = 9;
    // The selection comes back twice, through the two pointers and packed into the result. The
    // variables start at 9 so that one left unwritten would show.
    EXPECT_EQ(Send(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
              MAKELRESULT(0, 2));
    EXPECT_EQ(end, 2u);
    EXPECT_EQ(Send(CB_LIMITTEXT, 5), TRUE);
    EXPECT_TRUE(Codes().empty()) << "text set by code notifies nobody";

    SetFocus(combo_);
    Send(CB_SETCURSEL, 2);
    parent_->clear();
    // Start and end both at 4 put the caret behind "100%" with nothing selected; typing over a
    // selection would replace it. The limit of 5 leaves room for the "1" and refuses the "2".
    Send(CB_SETEDITSEL, 0, MAKELPARAM(4, 4));
    for (int vk : {'1', '2'}) {
        testing::key(combo_, vk, true);
        testing::key(combo_, vk, false);
    }
    EXPECT_EQ(Text(), "100%1") << "typing stops at the limit";
    EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR) << "typing drops the selection";
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE}))
        << "once: the second key was refused";
    // Typing changed only the edit part, so the item "100%" is still found in the list.
    EXPECT_EQ(Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("100%")), 2);
    EXPECT_EQ(SendMessage(combo_, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, DLGC_HASSETSEL);
    DestroyWindow(combo_);
    Make(CBS_DROPDOWNLIST);
    EXPECT_EQ(Send(CB_LIMITTEXT, 3), CB_ERR) << "no edit part";
    EXPECT_EQ(SendMessage(combo_, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, 0);
}

// An owner-drawn list without strings, as a colour picker is: the item data is what is added,
// the parent measures, draws and frees each item.
TEST_F(ComboBoxes, OwnerDrawnItemsAreMeasuredDrawnAndDeletedByTheParent) {
    // Without CBS_HASSTRINGS, the lParam of CB_ADDSTRING is the item's data itself and not a
    // pointer to text. The variable style makes the box ask for a height for each item added.
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE);
    const LPARAM records[] = {0x1000, 0x2000, 0x3000};
    for (LPARAM record : records)
        Send(CB_ADDSTRING, 0, record);
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_EQ(measured[1].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(measured[1].CtlID, static_cast<UINT>(kComboId));
    EXPECT_EQ(measured[1].itemID, 1u);
    EXPECT_EQ(measured[1].itemData, 0x2000u);
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, 2), 22) << "as measured";
    EXPECT_EQ(Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0x3000), 2) << "found by its data";
    EXPECT_EQ(Send(CB_GETLBTEXTLEN, 1), static_cast<LRESULT>(sizeof(ULONG_PTR)));
    // The box writes the data value itself into the buffer, so it must have room for a ULONG_PTR.
    ULONG_PTR data = 0;
    Send(CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(data, 0x2000u) << "the text of an item without strings is its data";

    // The list's delegate draws through the parent, on the painter it is given.
    QAbstractItemView* view = Widget()->view();
    QImage image(100, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // Top 10 and height 22 give the bottom edge of 32 expected in rcItem below, since a RECT's
    // bottom lies just past the last row.
    option.rect = QRect(0, 10, 100, 22);
    option.state = QStyle::State_Selected | QStyle::State_Enabled;
    image.fill(Qt::white);
    drawn.clear();
    view->itemDelegate()->paint(&painter, option, view->model()->index(1, 0));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(drawn[0].itemID, 1u);
    EXPECT_EQ(drawn[0].itemData, 0x2000u);
    EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_NE(drawn[0].hDC, nullptr);
    EXPECT_EQ(drawn[0].rcItem.top, 10);
    EXPECT_EQ(drawn[0].rcItem.bottom, 32);
    // The size hint follows the measured height of item 2, which is 20 + 2.
    EXPECT_EQ(view->itemDelegate()->sizeHint(option, view->model()->index(2, 0)).height(), 22);
    // The painter is ended before the pixels are read. Row 20 lies inside the item's rows 10 to
    // 31, row 5 above them.
    painter.end();
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 128, 0)) << "the parent drew the item on the delegate's painter";
    EXPECT_EQ(image.pixel(50, 5), qRgb(255, 255, 255)) << "and only in the item's rectangle";

    // The selection field too, with no selection an item of -1 whose data is -1.
    drawn.clear();
    // Grabbing renders the widget at once, so the parent has had its WM_DRAWITEM by the time the
    // call returns.
    Widget()->grab();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(drawn[0].itemData, static_cast<ULONG_PTR>(-1));
    EXPECT_EQ(drawn[0].itemState & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
    Send(CB_SETCURSEL, 2);
    drawn.clear();
    Widget()->grab();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].itemData, 0x3000u);

    // Item 0 goes, so the selection set to 2 above now stands at index 1 on the same item.
    Send(CB_DELETESTRING, 0);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].itemData, 0x1000u);
    EXPECT_EQ(deleted[0].itemID, 0u);
    EXPECT_EQ(Send(CB_GETCURSEL), 1) << "the selected item moved up";
    DestroyWindow(combo_);
    ASSERT_EQ(deleted.size(), 3u) << "destroying the box deletes the rest";
    // The remaining items are reported from the top down, so the last one is the item added last.
    EXPECT_EQ(deleted[2].itemData, 0x3000u);
}

TEST_F(ComboBoxes, SortedItemsWithoutStringsAreOrderedByTheParent) {
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT);
    ASSERT_EQ(measured.size(), 1u) << "a fixed height is measured once, at creation";
    // Each item is placed by asking the parent through WM_COMPAREITEM, since there are no strings
    // to sort by.
    for (LPARAM data : {30, 10, 20, 40})
        Send(CB_ADDSTRING, 0, data);
    EXPECT_GT(compared, 0);
    std::vector<LRESULT> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(Send(CB_GETITEMDATA, static_cast<WPARAM>(i)));
    EXPECT_EQ(order, (std::vector<LRESULT>{10, 20, 30, 40}));
    // One height serves every item. It was measured for item 0, so it is 20, where the variable
    // style would have given item 3 a height of 23.
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, 3), 20);
}

} // namespace
