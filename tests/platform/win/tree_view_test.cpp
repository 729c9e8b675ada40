// The tree view: insertion order and navigation, items and their states, selection and
// expansion by code and by the user, hit tests, images, label edits, deletion.
#include "control_parent.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/bridge.h"
#include "platform/win/host.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives a tree view by messages, keys and mouse events, and checks its items, the notifications
// it sends and how it obeys the parent's answers. Each WM_NOTIFY from the tree goes through Heard,
// which appends a Notice to notices and returns the value stored in answers for that code, or 0. A
// test usually builds its items with Notebook, brings the tree into a starting state, clears
// notices, acts, and then compares Codes with the expected order. Both notices and answers last
// until cleared, so a step that needs a fresh start must clear them itself.
constexpr int kTreeId = 2000;
// TVS_EDITLABELS is what lets F2 and a slow second click start a label edit; the buttons and root
// lines give the hit tests something to find.
constexpr DWORD kBrowserStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                                TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// One notification as the parent saw it.
struct Notice {
    UINT code;
    // Its meaning depends on the code: a TVC_ cause for selection changes, a TVE_ action for
    // expansion.
    UINT action = 0;
    HTREEITEM oldItem = nullptr;
    HTREEITEM newItem = nullptr;
    LPARAM newParam = 0;
    WORD key = 0;
};

class TreeViews : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        OpenParent(400, 400, [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // For WM_NOTIFY, wParam is the id of the sending control, so notices from other
            // children are not recorded.
            if (message != WM_NOTIFY || wParam != kTreeId)
                return std::nullopt;
            // What Heard returns becomes the parent's answer, and that is how a test refuses or
            // accepts a change.
            return Heard(reinterpret_cast<NMHDR*>(lParam));
        });
        // tree_ is set only when this call returns, so a notice sent during creation would fail
        // the hwndFrom check in Heard.
        tree_ = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | kBrowserStyle, 10, 10, 300, 300,
                               parent_->hwnd(), HandleFromNumber<HMENU>(kTreeId), nullptr, nullptr);
        ASSERT_NE(tree_, nullptr);
    }
    void TearDown() override {
        parent_.reset(); // the tree goes before the image lists it shows
        // A test that destroys its list itself must empty lists_, or the list would be destroyed
        // twice.
        for (HIMAGELIST list : lists_)
            ImageList_Destroy(list);
        ControlTest::TearDown();
    }

    // Copies what the tests need out of the structure, because the header pointer is good only
    // while the message is being handled. Which larger structure the header starts depends on the
    // code, hence the casts in each case.
    LRESULT Heard(NMHDR* header) {
        EXPECT_EQ(header->hwndFrom, tree_);
        EXPECT_EQ(header->idFrom, static_cast<UINT_PTR>(kTreeId));
        Notice notice{header->code};
        switch (header->code) {
        case TVN_SELCHANGING:
        case TVN_SELCHANGED:
        case TVN_ITEMEXPANDING:
        case TVN_ITEMEXPANDED:
        case TVN_DELETEITEM: {
            const auto* tree = reinterpret_cast<const NMTREEVIEW*>(header);
            notice.action = tree->action;
            // A deletion names its item here, in itemOld, so deletion checks read oldItem and not
            // newItem.
            notice.oldItem = tree->itemOld.hItem;
            notice.newItem = tree->itemNew.hItem;
            notice.newParam = tree->itemNew.lParam;
            break;
        }
        case TVN_KEYDOWN:
            notice.key = reinterpret_cast<const NMTVKEYDOWN*>(header)->wVKey;
            break;
        case TVN_BEGINLABELEDIT:
        case TVN_ENDLABELEDIT: {
            const auto* info = reinterpret_cast<const NMTVDISPINFO*>(header);
            notice.newItem = info->item.hItem;
            // A null text means the edit was cancelled, kept as an empty optional so that it
            // differs from an edit ending with an empty string.
            if (header->code == TVN_ENDLABELEDIT)
                endText = info->item.pszText ? std::optional<std::string>(info->item.pszText) : std::nullopt;
            break;
        }
        default:
            break;
        }
        // Recorded before the answer is looked up, so a refused change still shows in the list.
        notices.push_back(notice);
        if (answers.count(header->code))
            return answers[header->code];
        return 0;
    }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Notice& notice : notices)
            codes.push_back(notice.code);
        return codes;
    }

    // Gives the new item's handle, or null when the tree refuses. The defaults append at the end
    // of the top level.
    HTREEITEM Insert(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                     LPARAM param = 0) {
        TVINSERTSTRUCT insert;
        insert.hParent = parent;
        insert.hInsertAfter = after;
        // Only the fields named in the mask count, so images and states are left to the tree's
        // defaults.
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The structure's text field is not const because the same type also serves for reading
        // text back.
        insert.item.pszText = const_cast<char*>(text);
        insert.item.lParam = param;
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    // The root and caret relations start from no item, which is why from may be left null.
    HTREEITEM Next(UINT relation, HTREEITEM from = nullptr) {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
    }
    std::string ItemText(HTREEITEM item) {
        char text[64] = "?";
        TVITEM query;
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = text;
        query.cchTextMax = sizeof text;
        if (!SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&query)))
            return "<none>";
        return text;
    }
    // The texts of an item's children (the top level for null), in order.
    std::vector<std::string> Children(HTREEITEM parent) {
        std::vector<std::string> texts;
        // The top level has no parent handle to ask for a child, so it starts from TVGN_ROOT;
        // after that both cases follow siblings until null.
        for (HTREEITEM item = parent ? Next(TVGN_CHILD, parent) : Next(TVGN_ROOT); item;
             item = Next(TVGN_NEXT, item))
            texts.push_back(ItemText(item));
        return texts;
    }
    // Asks for all state bits, so callers mask out the ones they mean. The message's result is not
    // checked: pass a handle that exists.
    UINT State(HTREEITEM item) {
        TVITEM query;
        query.mask = TVIF_STATE;
        query.hItem = item;
        query.stateMask = ~0u;
        SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&query));
        return query.state;
    }
    RECT ItemRect(HTREEITEM item, bool label) {
        RECT rect;
        // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle it will
        // fill. Copying the bytes avoids writing through a pointer of the wrong type.
        std::memcpy(static_cast<void*>(&rect), &item, sizeof item);
        // The message fails for an item hidden in a collapsed parent, so tests expand the parents
        // before measuring. The flag picks the label alone or the wider item area.
        EXPECT_TRUE(SendMessage(tree_, TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&rect)));
        return rect;
    }
    POINT LabelCentre(HTREEITEM item) {
        const RECT rect = ItemRect(item, true);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The point is in client coordinates. The item is written only if asked for, and is null when
    // the point hits none.
    UINT HitTest(POINT point, HTREEITEM* item = nullptr) {
        TVHITTESTINFO info;
        info.pt = point;
        SendMessage(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        if (item)
            *item = info.hItem;
        return info.flags;
    }
    void Mouse(QEvent::Type type, POINT at, Qt::MouseButton button = Qt::LeftButton) {
        // Mouse events go to the client widget, not the outer one, because a Qt scroll area
        // handles them in its viewport.
        QWidget* viewport = win::WindowHost(tree_)->ClientWidget();
        const QPointF local(at.x, at.y);
        // A release reports no buttons held, since Qt gives the state after the event.
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    void Click(POINT at, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, at, button);
        Mouse(QEvent::MouseButtonRelease, at, button);
    }
    // Qt sends a double click in place of the second press, so the sequence is press, release,
    // double click, release.
    void DoubleClick(POINT at) {
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at);
    }
    void Key(int vk) {
        testing::key(tree_, vk, true);
        testing::key(tree_, vk, false);
    }
    // A notebook of two sections, the first with two pages.
    void Notebook() {
        // Five items, with nothing expanded. The last argument is the item's lParam: 7 here comes
        // back in the selection notices, and 2 on the graph in the item query.
        root = Insert("Notebook", TVI_ROOT, TVI_LAST, 7);
        section = Insert("Section 1", root, TVI_LAST, 3);
        page = Insert("Data 1", section, TVI_LAST, 1);
        graph = Insert("Graph 1", section, TVI_LAST, 2);
        other = Insert("Section 2", root, TVI_LAST, 3);
        testing::pump();
    }

    // Filled by Notebook and never reset, so after a deletion they hold stale handles, which some
    // tests use on purpose.
    HTREEITEM root = nullptr, section = nullptr, page = nullptr, graph = nullptr, other = nullptr;
    std::vector<Notice> notices;
    // Keyed by notification code. What 1 means depends on the code: it refuses TVN_SELCHANGING,
    // TVN_ITEMEXPANDING and TVN_BEGINLABELEDIT, claims NM_DBLCLK as handled, but accepts the text
    // for TVN_ENDLABELEDIT.
    std::map<UINT, LRESULT> answers;
    std::optional<std::string> endText;
    std::vector<HIMAGELIST> lists_;
    HWND tree_ = nullptr;
};

TEST_F(TreeViews, InsertionOrderAndNavigation) {
    // The order builds up as b, then a b, then a b d, then a b c d once c goes in after b.
    HTREEITEM b = Insert("b");
    HTREEITEM a = Insert("a", TVI_ROOT, TVI_FIRST);
    HTREEITEM d = Insert("d");
    HTREEITEM c = Insert("c", TVI_ROOT, b);
    EXPECT_EQ(Children(nullptr), (std::vector<std::string>{"a", "b", "c", "d"}));
    HTREEITEM child2 = Insert("Two", c);
    Insert("one", c, TVI_FIRST);
    Insert("Three", c, TVI_SORT);
    // Compared by character code, the capital T would come before the small o and put "Three"
    // first.
    EXPECT_EQ(Children(c), (std::vector<std::string>{"one", "Three", "Two"})) << "sorted case-blind";
    EXPECT_EQ(Next(TVGN_ROOT), a);
    EXPECT_EQ(Next(TVGN_NEXT, a), b);
    // Navigation does not wrap round: the first item has no previous one.
    EXPECT_EQ(Next(TVGN_PREVIOUS, a), nullptr);
    EXPECT_EQ(Next(TVGN_PREVIOUS, d), c);
    EXPECT_EQ(Next(TVGN_PARENT, child2), c);
    EXPECT_EQ(Next(TVGN_PARENT, c), nullptr);
    EXPECT_EQ(Next(TVGN_CHILD, d), nullptr);
    EXPECT_EQ(Next(TVGN_CARET), nullptr);
    // Four at the top and three under c; children of a collapsed item count too.
    EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(Insert("orphan", HandleFromNumber<HTREEITEM>(12345)), nullptr) << "no such parent";
    TVINSERTSTRUCT callback;
    callback.hParent = TVI_ROOT;
    callback.item.mask = TVIF_TEXT;
    // This value asks the tree to fetch the text from its parent whenever it draws; the insertion
    // is refused with 0.
    callback.item.pszText = LPSTR_TEXTCALLBACK;
    EXPECT_EQ(SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&callback)), 0)
        << "the tree keeps its texts itself";
    EXPECT_TRUE(notices.empty()) << "inserting notifies nobody";
}

TEST_F(TreeViews, ItemsAndTheirStates) {
    Notebook();
    TVITEM item;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = graph;
    item.pszText = const_cast<char*>("Graph 1*");
    item.iImage = 15;
    item.iSelectedImage = 15;
    EXPECT_TRUE(SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    // Five bytes leave room for four characters and the closing zero, so "Graph 1*" is cut to
    // "Grap".
    char text[5];
    TVITEM query;
    query.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_CHILDREN;
    query.hItem = graph;
    query.pszText = text;
    query.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&query)));
    EXPECT_STREQ(text, "Grap") << "cut to the buffer";
    EXPECT_EQ(query.iImage, 15);
    // Still the value given at insertion: TVIF_PARAM was not in the mask of the set.
    EXPECT_EQ(query.lParam, 2);
    EXPECT_EQ(query.cChildren, 0);
    query.hItem = section;
    SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&query));
    // A flag and not a count: the section has two children.
    EXPECT_EQ(query.cChildren, 1);

    EXPECT_EQ(State(section) & TVIS_EXPANDED, 0u);
    EXPECT_TRUE(SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root)));
    EXPECT_TRUE(SendMessage(tree_, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(section)));
    // TVIS_EXPANDEDONCE remembers that the item was ever opened, so it outlives the collapse that
    // follows.
    EXPECT_EQ(State(section) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    SendMessage(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(section));
    EXPECT_EQ(State(section) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDEDONCE);
    EXPECT_FALSE(SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(page))) << "no children";
    // The section was collapsed just above, so showing the graph has to open it again.
    EXPECT_TRUE(SendMessage(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(graph)));
    EXPECT_NE(State(section) & TVIS_EXPANDED, 0u) << "its parents opened";

    // The mask is replaced, so the text and images left in the structure from the first set do not
    // reach the page.
    item.mask = TVIF_STATE;
    item.hItem = page;
    item.state = TVIS_BOLD;
    // Only bits in stateMask change; the page's other states stay as they are.
    item.stateMask = TVIS_BOLD;
    SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(State(page) & TVIS_BOLD, TVIS_BOLD);
    EXPECT_TRUE(notices.empty()) << "expanding and setting by code notify nobody";
}

// Selecting by message reports the change, as the system's tree does; a parent may refuse it.
TEST_F(TreeViews, SelectingAnItemReportsTheChange) {
    Notebook();
    EXPECT_TRUE(SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root)));
    // An ASSERT, because the next lines index into notices.
    ASSERT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
    // TVC_UNKNOWN marks a selection made by code, as against TVC_BYMOUSE and TVC_BYKEYBOARD in the
    // later tests.
    EXPECT_EQ(notices[1].action, TVC_UNKNOWN);
    EXPECT_EQ(notices[1].oldItem, nullptr);
    EXPECT_EQ(notices[1].newItem, root);
    EXPECT_EQ(notices[1].newParam, 7);
    EXPECT_EQ(Next(TVGN_CARET), root);
    EXPECT_NE(State(root) & TVIS_SELECTED, 0u);
    notices.clear();
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    EXPECT_TRUE(notices.empty()) << "no change, no notice";

    answers[TVN_SELCHANGING] = 1;
    // The message returns false on a refusal and the caret stays at the root.
    EXPECT_FALSE(SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(graph)));
    EXPECT_EQ(Next(TVGN_CARET), root);
    answers.clear();
    notices.clear();
    EXPECT_TRUE(SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(graph)));
    EXPECT_EQ(notices.back().oldItem, root);
    EXPECT_EQ(notices.back().newItem, graph);
    // The graph lies inside the collapsed section, so selecting it has to open that parent.
    EXPECT_NE(State(section) & TVIS_EXPANDED, 0u) << "the selection is made visible";
}

TEST_F(TreeViews, DeletingReportsEachItemAndMovesTheSelection) {
    Notebook();
    // Puts the selection inside the branch about to go, so the deletion has to move it.
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(page));
    notices.clear();
    EXPECT_TRUE(SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(section)));
    // One notice each for the page, the graph and the section; only then does the selection
    // change.
    ASSERT_EQ(Codes(), (std::vector<UINT>{TVN_DELETEITEM, TVN_DELETEITEM, TVN_DELETEITEM, TVN_SELCHANGING,
                                          TVN_SELCHANGED}));
    EXPECT_EQ(notices[0].oldItem, page) << "children before their parent";
    EXPECT_EQ(notices[2].oldItem, section);
    EXPECT_EQ(notices[4].newItem, other) << "the selection moves to the next item";
    // The old item is already gone by now: its handle can be compared but no longer looked up.
    EXPECT_EQ(notices[4].oldItem, page);
    EXPECT_EQ(Next(TVGN_CARET), other);
    EXPECT_EQ(ItemText(section), "<none>") << "a deleted handle finds nothing";
    EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 2);
    notices.clear();
    SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 0);
    // The section's branch went earlier, leaving two items to report. With nothing left to select,
    // the selection ends at null.
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_DELETEITEM, TVN_DELETEITEM, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(notices.back().newItem, nullptr);
    // A new item never gets an old handle.
    HTREEITEM fresh = Insert("fresh");
    // Were handles reused, a caller holding a stale one would silently act on the wrong item.
    EXPECT_NE(fresh, section);
    EXPECT_NE(fresh, root);
}

TEST_F(TreeViews, HitTestsTellWhatIsUnderAPoint) {
    Notebook();
    // The sections need to be showing, or their rectangles could not be measured.
    SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    HTREEITEM found = nullptr;
    EXPECT_EQ(HitTest(LabelCentre(section), &found), TVHT_ONITEMLABEL);
    EXPECT_EQ(found, section);
    const RECT label = ItemRect(section, true);
    const RECT row = ItemRect(section, false);
    EXPECT_EQ(HitTest(POINT{label.right + 30, label.top + 2}, &found), TVHT_ONITEMRIGHT);
    EXPECT_EQ(found, section);
    // The button sits just left of the item's rectangle; the section has one because it has
    // children.
    EXPECT_EQ(HitTest(POINT{row.left - 5, row.top + 2}, &found), TVHT_ONITEMBUTTON);
    EXPECT_EQ(HitTest(POINT{row.left - 5, ItemRect(other, false).top + 2}), TVHT_ONITEMINDENT)
        << "an item without children has no button";
    // Below the three visible rows but still inside the window, which is 300 high; 500 in the next
    // check lies outside it.
    EXPECT_EQ(HitTest(POINT{20, 250}, &found), TVHT_NOWHERE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(HitTest(POINT{20, 500}), TVHT_BELOW);
    EXPECT_EQ(HitTest(POINT{-5, 5}), TVHT_TOLEFT);

    // With images, the icon comes before the label.
    HIMAGELIST list = ImageList_Create(15, 16, ILC_COLOR24 | ILC_MASK, 20, 0);
    lists_.push_back(list);
    QImage image(15, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_EQ(win::ImageListAddMasked(list, image, RGB(255, 255, 255)), 0);
    // Returns the list it replaces, and there was none.
    EXPECT_EQ(SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list)), 0);
    // Measured again, because the icon shifts the label and the earlier rectangle no longer fits.
    const RECT withIcon = ItemRect(section, true);
    EXPECT_GT(withIcon.left, label.left) << "the label moved right of the icon";
    // Four pixels left of the label falls within the icon, which is 15 wide.
    EXPECT_EQ(HitTest(POINT{withIcon.left - 4, withIcon.top + 3}), TVHT_ONITEMICON);
}

// The user's clicks: NM_CLICK first, then the selection; a click beside a label selects
// nothing; a right click only reports.
TEST_F(TreeViews, ClicksReportInTheSystemsOrder) {
    Notebook();
    SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    // Selecting the root first makes the click on the section a real change.
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    notices.clear();
    Click(LabelCentre(section));
    // NM_SETFOCUS comes only with this first click; the tree has the focus for the later ones.
    EXPECT_EQ(Codes(), (std::vector<UINT>{NM_SETFOCUS, NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(notices.back().action, TVC_BYMOUSE);
    EXPECT_EQ(notices.back().newItem, section);
    EXPECT_EQ(GetFocus(), tree_);

    notices.clear();
    const RECT label = ItemRect(other, true);
    Click(POINT{label.right + 30, label.top + 2});
    EXPECT_EQ(Codes(), std::vector<UINT>{NM_CLICK});
    EXPECT_EQ(Next(TVGN_CARET), section) << "a click beside a node leaves the selection";

    notices.clear();
    Click(LabelCentre(other), Qt::RightButton);
    EXPECT_EQ(Codes(), std::vector<UINT>{NM_RCLICK});
    EXPECT_EQ(Next(TVGN_CARET), section);

    // A click on a button expands; the parent may refuse.
    notices.clear();
    // Still valid for the second click, since opening the section adds rows below it and does not
    // move it.
    const RECT row = ItemRect(section, false);
    Click(POINT{row.left - 5, row.top + 2});
    // On a button the expansion notices come before NM_CLICK, the reverse of a selecting click.
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, NM_CLICK}));
    EXPECT_EQ(notices[0].action, TVE_EXPAND);
    EXPECT_EQ(notices[1].newItem, section);
    EXPECT_NE(State(section) & TVIS_EXPANDED, 0u);
    // The section is open now, so the refused action is a collapse and the item must stay
    // expanded.
    answers[TVN_ITEMEXPANDING] = 1;
    Click(POINT{row.left - 5, row.top + 2});
    EXPECT_NE(State(section) & TVIS_EXPANDED, 0u) << "refused";
}

TEST_F(TreeViews, ADoubleClickTogglesAParentUnlessTheParentWindowTakesIt) {
    Notebook();
    SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    // Selected beforehand, so the double click brings no selection notices into the list.
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(section));
    notices.clear();
    DoubleClick(LabelCentre(section));
    EXPECT_EQ(Codes(),
              (std::vector<UINT>{NM_SETFOCUS, NM_CLICK, NM_DBLCLK, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_NE(State(section) & TVIS_EXPANDED, 0u);
    // A second double click would normally close the section; the answer 1 keeps it open.
    answers[NM_DBLCLK] = 1;
    DoubleClick(LabelCentre(section));
    EXPECT_NE(State(section) & TVIS_EXPANDED, 0u) << "the parent window handled the double click";
    // Lets the test clock run past the delay after which a click on a selected label starts an
    // edit.
    testing::advance(1000);
    const std::vector<UINT> codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), TVN_BEGINLABELEDIT), 0)
        << "a double click is no slow second click";
}

TEST_F(TreeViews, KeysAreReportedBeforeTheTreeMoves) {
    Notebook();
    SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    // Taken before the list is cleared, so NM_SETFOCUS does not show up among the key notices.
    SetFocus(tree_);
    notices.clear();
    // The root is expanded, so the next visible item down is the section.
    Key(VK_DOWN);
    ASSERT_EQ(Codes(), (std::vector<UINT>{TVN_KEYDOWN, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(notices[0].key, VK_DOWN);
    EXPECT_EQ(notices[2].action, TVC_BYKEYBOARD);
    EXPECT_EQ(Next(TVGN_CARET), section);
    notices.clear();
    Key(VK_DELETE);
    // The tree only reports Delete and removes nothing itself; acting on it is up to the parent.
    EXPECT_EQ(Codes(), std::vector<UINT>{TVN_KEYDOWN});
    EXPECT_EQ(notices[0].key, VK_DELETE);
    notices.clear();
    Key(VK_RIGHT);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_KEYDOWN, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_NE(State(section) & TVIS_EXPANDED, 0u);
    EXPECT_EQ(SendMessage(tree_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(TreeViews, ImagesComeFromTheImageListNormalAndSelected) {
    Notebook();
    HIMAGELIST list = ImageList_Create(15, 16, ILC_COLOR24 | ILC_MASK, 20, 0);
    lists_.push_back(list);
    // Two images of 15 pixels side by side, which the list cuts apart by its own image width.
    QImage strip(30, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 11; ++x) {
            // Each image gets a coloured block from (4, 4) to (10, 11) on white: blue in the
            // first, green in the second. Pixel (5, 5) lies inside both.
            strip.setPixel(x, y, qRgb(0, 0, 255));
            strip.setPixel(15 + x, y, qRgb(0, 128, 0));
        }
    HBITMAP bitmap = win::CreateBitmapFromImage(strip);
    // Returns the index of the first image added, so the strip fills 0 and 1.
    ASSERT_EQ(ImageList_AddMasked(list, bitmap, RGB(255, 255, 255)), 0) << "a strip of two";
    // The list keeps its own copy of the pixels: the images are read below, after the bitmap is
    // gone.
    DeleteObject(bitmap);
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, RGB(255, 255, 255)), -1) << "a deleted bitmap";
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    // A mask bitmap: white where the image is transparent.
    QImage mask(15, 16, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // One black pixel, so only (5, 5) of the third image is opaque; (6, 6) is blue in the picture
    // but masked out.
    mask.setPixel(5, 5, qRgb(0, 0, 0));
    HBITMAP image = win::CreateBitmapFromImage(strip.copy(0, 0, 15, 16));
    HBITMAP holes = win::CreateBitmapFromImage(mask);
    ASSERT_EQ(ImageList_Add(list, image, holes), 2);
    DeleteObject(image);
    DeleteObject(holes);
    const QImage third = win::ImageListPixmap(list, 2).toImage();
    EXPECT_EQ(third.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(third.pixel(6, 6)), 0);
    // Removing the last image leaves indexes 0 and 1 as they were for the tree.
    EXPECT_TRUE(ImageList_Remove(list, 2));
    const QImage first = win::ImageListPixmap(list, 0).toImage();
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0) << "the mask colour is transparent";
    EXPECT_EQ(first.pixel(5, 5), qRgb(0, 0, 255));
    SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(SendMessage(tree_, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(list));
    TVITEM item;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = root;
    item.iImage = 0;
    item.iSelectedImage = 1;
    SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
    auto* widget = qobject_cast<QTreeWidget*>(win::WindowWidget(tree_));
    QTreeWidgetItem* top = widget->topLevelItem(0);
    // Reads the icon anew on each call, so the same helper sees the selection and the destroyed
    // list take effect.
    const auto shown = [&] {
        return top->data(0, Qt::DecorationRole).value<QPixmap>().toImage().pixel(5, 5);
    };
    EXPECT_EQ(shown(), qRgb(0, 0, 255));
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    EXPECT_EQ(shown(), qRgb(0, 128, 0)) << "the selected image while selected";
    EXPECT_TRUE(ImageList_Destroy(list));
    // The list is destroyed already, so TearDown must not find it.
    lists_.clear();
    EXPECT_TRUE(top->data(0, Qt::DecorationRole).isNull()) << "a destroyed list shows nothing";
}

// Label edits: the parent refuses (as the notebook browser does) or accepts them.
TEST_F(TreeViews, LabelEditsAskTheParent) {
    Notebook();
    SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    // A click starts an edit only on an item that is selected already.
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(section));
    SetFocus(tree_);
    answers[TVN_BEGINLABELEDIT] = 1;
    notices.clear();
    Click(LabelCentre(section));
    // The edit is not asked for at once: the tree first waits to see whether a double click
    // follows.
    EXPECT_EQ(Codes(), std::vector<UINT>{NM_CLICK});
    testing::advance(600);
    EXPECT_EQ(Codes(), (std::vector<UINT>{NM_CLICK, TVN_BEGINLABELEDIT})) << "a slow second click asks";
    EXPECT_EQ(notices.back().newItem, section);
    auto* widget = qobject_cast<QTreeWidget*>(win::WindowWidget(tree_));
    EXPECT_EQ(widget->viewport()->findChild<QLineEdit*>(), nullptr) << "refused: no editor";

    answers.clear();
    notices.clear();
    // F2 asks at once, without the wait a click needs.
    Key(VK_F2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_KEYDOWN, TVN_BEGINLABELEDIT}));
    auto* editor = widget->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(SendMessage(tree_, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS) << "the editor's keys are its own";
    editor->setText("Renamed");
    answers[TVN_ENDLABELEDIT] = 0;
    // Return commits the edit; it goes straight to the line editor, not through the tree's keys.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(editor, &enter);
    testing::pump();
    EXPECT_EQ(Codes().back(), TVN_ENDLABELEDIT);
    // The parent is shown the new text before it decides, even when it then turns it down.
    EXPECT_EQ(endText, std::optional<std::string>("Renamed"));
    EXPECT_EQ(ItemText(section), "Section 1") << "the parent answered 0: the text stays";

    answers[TVN_ENDLABELEDIT] = 1;
    Key(VK_F2);
    // Looked up again, because the earlier pointer belongs to the edit that has ended.
    editor = widget->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Chapter");
    QCoreApplication::sendEvent(editor, &enter);
    testing::pump();
    EXPECT_EQ(ItemText(section), "Chapter");
}

} // namespace
