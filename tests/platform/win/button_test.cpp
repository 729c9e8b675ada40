// The "BUTTON" and "STATIC" classes: their widgets, their messages and what they notify.
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;

// Drives button and static controls as children of one recording parent window and checks three
// sides of each: the Qt widget behind the handle, the answers to window messages, and the
// WM_COMMAND codes that reach the parent. The fixture makes the parent for each test, Make adds
// controls to it, and Codes filters the parent's log by control. Tests that need to look or draw
// while a message is being handled install a handler on the parent. Input comes from simulated
// clicks, from messages, or from Qt mouse events sent straight to the widget.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

class Buttons : public testing::Session {
protected:
    // The session has to be set up before the parent window is created, and TearDown runs the
    // other way round, so the window is gone before the session ends.
    void SetUp() override {
        testing::Session::SetUp();
        parent_ = std::make_unique<RecordingWnd>(
            Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE).Rect({0, 0, 400, 300}));
    }
    void TearDown() override {
        parent_.reset();
        testing::Session::TearDown();
    }
    // A child window passes its id in the menu argument of CreateWindowEx. The rectangle is given
    // by its edges and turned into a size here: {10, 10, 110, 40} makes a control 100 wide and 30
    // high.
    HWND Make(const char* cls, DWORD style, int id, const char* text = "Text", RECT r = {10, 10, 110, 40}) {
        return CreateWindowEx(0, cls, text, kChild | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              parent_->hwnd(), HandleFromNumber<HMENU>(static_cast<DWORD>(id)), nullptr,
                              nullptr);
    }
    // Notification codes from one control, in order.
    std::vector<WORD> Codes(HWND control) const {
        // WM_COMMAND carries the control's handle in lParam and the notification code in the high
        // word of wParam. Matching on the handle keeps controls apart even where their codes have
        // equal values.
        std::vector<WORD> codes;
        for (const LoggedMessage& entry : parent_->log())
            if (entry.message == WM_COMMAND && entry.lParam == reinterpret_cast<LPARAM>(control))
                codes.push_back(HIWORD(entry.wParam));
        return codes;
    }
    static void Click(HWND hWnd) { testing::click(hWnd, POINT{5, 5}); }
    static UINT Check(HWND hWnd) { return static_cast<UINT>(SendMessage(hWnd, BM_GETCHECK, 0, 0)); }

    std::unique_ptr<RecordingWnd> parent_;
};

// The class name is written "Button" here and "BUTTON" in the other tests; both spellings must
// find the same class.
TEST_F(Buttons, EachKindIsMadeOverItsWidget) {
    struct Case {
        DWORD style;
        // A type_info object lives until the program ends, so the reference stays valid for the
        // whole table.
        const std::type_info& widget;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, typeid(QPushButton), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, typeid(QPushButton), DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, typeid(QCheckBox), DLGC_BUTTON},
        {BS_3STATE, typeid(QCheckBox), DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, typeid(QRadioButton), DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, typeid(QGroupBox), DLGC_STATIC},
        {BS_OWNERDRAW, typeid(QPushButton), DLGC_BUTTON},
    };
    for (const Case& c : cases) {
        HWND button = Make("Button", c.style, 100);
        ASSERT_NE(button, nullptr) << c.style;
        QWidget* widget = win::WindowWidget(button);
        // The expected type picks which cast to try. qobject_cast also accepts subclasses, so the
        // control may use its own class derived from the Qt one. A type without a branch here
        // would leave this false and fail the case.
        bool matches = false;
        if (c.widget == typeid(QPushButton))
            matches = qobject_cast<QPushButton*>(widget) != nullptr;
        else if (c.widget == typeid(QCheckBox))
            matches = qobject_cast<QCheckBox*>(widget) != nullptr;
        else if (c.widget == typeid(QRadioButton))
            matches = qobject_cast<QRadioButton*>(widget) != nullptr;
        else if (c.widget == typeid(QGroupBox))
            matches = qobject_cast<QGroupBox*>(widget) != nullptr;
        EXPECT_TRUE(matches) << c.style;
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(button);
    }
}

TEST_F(Buttons, MessagesSetStateWithoutNotifying) {
    HWND check = Make("BUTTON", BS_AUTO3STATE, 101);
    HWND push = Make("BUTTON", BS_PUSHBUTTON, 102);
    // Drops whatever creating the two controls logged, so the empty code lists at the end speak
    // for the messages sent below.
    parent_->clear();
    SendMessage(check, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(Check(check), BST_INDETERMINATE);
    SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(check), BST_CHECKED);
    // The pushed state is kept apart from the check: BM_GETSTATE reports both bits together, and
    // the check set above must survive.
    SendMessage(check, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(check, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_CHECKED | BST_PUSHED));
    SendMessage(check, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(Check(push), BST_UNCHECKED) << "a push button has no check";
    SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(static_cast<QPushButton*>(win::WindowWidget(push))->isDefault());
    // BM_SETSTYLE must change the type bits in the window style as well as the widget, since other
    // code may read the kind from GWL_STYLE.
    EXPECT_EQ(GetWindowLongPtr(push, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    SetWindowText(push, "&Open");
    EXPECT_EQ(static_cast<QPushButton*>(win::WindowWidget(push))->text(), QStringLiteral("&Open"));
    EXPECT_TRUE(static_cast<QPushButton*>(win::WindowWidget(push))->shortcut().isEmpty())
        << "mnemonics are the dialog manager's, not Qt shortcuts";
    EXPECT_TRUE(Codes(check).empty());
    EXPECT_TRUE(Codes(push).empty());
}

// A click changes an automatic button's state first, then notifies; BM_CLICK is a click.
TEST_F(Buttons, ClicksNotifyAfterAutomaticButtonsChange) {
    HWND autoCheck = Make("BUTTON", BS_AUTOCHECKBOX, 110, "Auto", {10, 10, 110, 30});
    HWND plainCheck = Make("BUTTON", BS_CHECKBOX, 111, "Plain", {10, 40, 110, 60});
    HWND tristate = Make("BUTTON", BS_AUTO3STATE, 112, "Three", {10, 70, 110, 90});
    // Holds each button's check state as read from inside its own notification, which is what
    // shows that the change comes before the message.
    std::vector<UINT> checkWhenNotified;
    parent_->setHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            checkWhenNotified.push_back(Check(reinterpret_cast<HWND>(lParam)));
        return std::nullopt;
    });
    Click(autoCheck);
    EXPECT_EQ(Check(autoCheck), BST_CHECKED);
    EXPECT_EQ(GetFocus(), autoCheck) << "a click focuses the button";
    Click(plainCheck);
    EXPECT_EQ(Check(plainCheck), BST_UNCHECKED) << "its owner checks it";
    std::vector<UINT> cycle;
    // Three clicks take the button once round, from unchecked through checked and indeterminate
    // and back to unchecked.
    for (int i = 0; i < 3; ++i) {
        Click(tristate);
        cycle.push_back(Check(tristate));
    }
    EXPECT_EQ(cycle, (std::vector<UINT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
    SendMessage(autoCheck, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(autoCheck), BST_UNCHECKED);
    // In order: the automatic box turned on, the plain box left alone, the three steps of the
    // cycle, then the automatic box turned off by BM_CLICK.
    EXPECT_EQ(checkWhenNotified, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED,
                                                    BST_INDETERMINATE, BST_UNCHECKED, BST_UNCHECKED}));
    EnableWindow(autoCheck, FALSE);
    SendMessage(autoCheck, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(autoCheck), BST_UNCHECKED) << "a disabled button ignores BM_CLICK";
    // One code from the mouse click and one from the first BM_CLICK; the disabled button added
    // none.
    EXPECT_EQ(Codes(autoCheck).size(), 2u);
}

// Radio buttons form groups from a WS_GROUP button to the next WS_GROUP control.
TEST_F(Buttons, AutomaticRadioButtonsClearTheirGroupOnly) {
    // The creation order sets the groups: a, b and c form the first, while other starts a second
    // that plain joins because it lacks WS_GROUP.
    HWND a = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 120, "A", {10, 10, 110, 30});
    HWND b = Make("BUTTON", BS_AUTORADIOBUTTON, 121, "B", {10, 40, 110, 60});
    HWND c = Make("BUTTON", BS_AUTORADIOBUTTON, 122, "C", {10, 70, 110, 90});
    HWND other = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 123, "Other", {10, 100, 110, 120});
    HWND plain = Make("BUTTON", BS_RADIOBUTTON, 124, "Plain", {10, 130, 110, 150});
    SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(a), BST_CHECKED) << "BM_SETCHECK clears no other button";
    Click(c);
    EXPECT_EQ(Check(a), BST_UNCHECKED);
    EXPECT_EQ(Check(b), BST_UNCHECKED);
    EXPECT_EQ(Check(c), BST_CHECKED);
    EXPECT_EQ(Check(other), BST_CHECKED) << "another group";
    // The second click leaves the check as it is but still notifies, hence the two codes expected
    // for c below.
    Click(c);
    EXPECT_EQ(Check(c), BST_CHECKED) << "a click never clears a radio button";
    // A BS_RADIOBUTTON only notifies. It neither checks itself nor clears other, although they
    // share a group.
    Click(plain);
    EXPECT_EQ(Check(plain), BST_UNCHECKED);
    EXPECT_EQ(Check(other), BST_CHECKED);
    EXPECT_EQ(Codes(c), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(Codes(plain), std::vector<WORD>{BN_CLICKED});
    EXPECT_TRUE(Codes(a).empty()) << "cleared by its neighbour, not clicked";

    // A double click on a radio button reports it.
    QWidget* widget = win::WindowWidget(b);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Qt gives the buttons still held after the event, so a release names the left button as its
    // cause and none as held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
    // Qt delivers the second press of a double click as this event instead of another press. The
    // release after it must not add a second BN_CLICKED.
    QCoreApplication::sendEvent(widget, &twice);
    QCoreApplication::sendEvent(widget, &release);
    EXPECT_EQ(Codes(b), (std::vector<WORD>{BN_CLICKED, BN_DOUBLECLICKED}));
}

TEST_F(Buttons, NotifyStyleReportsFocus) {
    HWND button = Make("BUTTON", BS_PUSHBUTTON | BS_NOTIFY, 130);
    HWND quiet = Make("BUTTON", BS_PUSHBUTTON, 131, "Quiet", {10, 50, 110, 80});
    SetFocus(button);
    // Moving the focus away and back gives the first button its loss and second gain. The quiet
    // button gains and loses focus too, but without BS_NOTIFY it reports neither.
    SetFocus(quiet);
    SetFocus(button);
    EXPECT_EQ(Codes(button), (std::vector<WORD>{BN_SETFOCUS, BN_KILLFOCUS, BN_SETFOCUS}));
    EXPECT_TRUE(Codes(quiet).empty());
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_FOCUS, static_cast<LRESULT>(BST_FOCUS));
}

// The parent draws an owner-drawn button with the drawing context it is handed: the drawing
// lands in the button's paint.
TEST_F(Buttons, OwnerDrawnButtonsAreDrawnByTheirParent) {
    HWND button = Make("BUTTON", BS_OWNERDRAW, 140, "Owner", {10, 10, 90, 40});
    // Keeps copies, because the structure behind lParam belongs to the sender and is only good
    // while the message is handled.
    std::vector<DRAWITEMSTRUCT> drawn;
    parent_->setHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_DRAWITEM) {
            EXPECT_EQ(wParam, 140u);
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(*item);
            // The colour records the state the parent was told: blue for selected, red otherwise.
            // The pixel checks below can then tell which drawing they see.
            HBRUSH brush =
                CreateSolidBrush((item->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(255, 0, 0));
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
            return TRUE;
        }
        return std::nullopt;
    });
    // grab() paints the widget before it returns, so exactly one WM_DRAWITEM has arrived by the
    // next line.
    QImage image = win::WindowWidget(button)->grab().toImage();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn[0].CtlID, 140u);
    EXPECT_EQ(drawn[0].hwndItem, button);
    EXPECT_EQ(drawn[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_NE(drawn[0].hDC, nullptr);
    // The item rectangle starts at the button's own corner, not the parent's: {10, 10, 90, 40}
    // becomes 80 by 30.
    EXPECT_EQ(drawn[0].rcItem.right, 80);
    EXPECT_EQ(drawn[0].rcItem.bottom, 30);
    EXPECT_EQ(image.pixel(40, 15), qRgb(255, 0, 0)) << "drawn by the parent";
    // Right and bottom are exclusive, so (79, 29) is the last pixel and shows that the fill
    // reaches the edge.
    EXPECT_EQ(image.pixel(79, 29), qRgb(255, 0, 0));

    EnableWindow(button, FALSE);
    // Unlike BM_CLICK, BM_SETSTATE also works on a disabled button, so both state bits are
    // expected in the next drawing.
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    image = win::WindowWidget(button)->grab().toImage();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].itemState & (ODS_SELECTED | ODS_DISABLED), ODS_SELECTED | ODS_DISABLED);
    EXPECT_EQ(image.pixel(40, 15), qRgb(0, 0, 255));
    // Enabled again first, since a disabled button would not take the click.
    EnableWindow(button, TRUE);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    Click(button);
    EXPECT_EQ(Codes(button).back(), BN_CLICKED);
}

TEST_F(Buttons, AFontSetIsShownAndAnswered) {
    HWND button = Make("BUTTON", BS_PUSHBUTTON, 160);
    EXPECT_EQ(SendMessage(button, WM_GETFONT, 0, 0), 0) << "the system font until one is set";
    LOGFONT bold;
    // A negative height asks for the character height in pixels, so -20 must arrive as a pixel
    // size of 20.
    bold.lfHeight = -20;
    bold.lfWeight = FW_BOLD;
    std::strcpy(bold.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&bold);
    SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(win::WindowWidget(button)->font().pixelSize(), 20);
    EXPECT_TRUE(win::WindowWidget(button)->font().bold());
    // A null font handle takes the set font away, and WM_GETFONT answers zero as it did at the
    // start.
    SendMessage(button, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(SendMessage(button, WM_GETFONT, 0, 0), 0);
    EXPECT_FALSE(win::WindowWidget(button)->font().bold()) << "back to the font it inherits";
    // The test owns the font, not the button, so it deletes the font itself once the button is
    // gone.
    DestroyWindow(button);
    DeleteObject(font);
}

TEST_F(Buttons, StaticTextsAndTheirNotifications) {
    HWND label = Make("Static", SS_LEFT, 150, "&Paper Size:");
    HWND silent = Make("STATIC", SS_RIGHT | SS_NOPREFIX, 151, "A&B", {10, 50, 110, 70});
    auto* widget = qobject_cast<QLabel*>(win::WindowWidget(label));
    ASSERT_NE(widget, nullptr);
    // The ampersand stays in the widget's text; marking the mnemonic is a matter of display.
    EXPECT_EQ(widget->text(), QStringLiteral("&Paper Size:"));
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    SetWindowText(label, "Width");
    EXPECT_EQ(widget->text(), QStringLiteral("Width"));
    char text[16];
    GetWindowText(label, text, sizeof text);
    EXPECT_STREQ(text, "Width");
    Click(label);
    EXPECT_TRUE(Codes(label).empty()) << "without SS_NOTIFY";
    EXPECT_NE(GetFocus(), label) << "a label takes no focus";
    DestroyWindow(label);
    // The notify style is given at creation, so a new label replaces the old one. From here widget
    // points to a destroyed label and must not be used.
    label = Make("STATIC", SS_LEFT | SS_NOTIFY, 152, "Click me");
    Click(label);
    EXPECT_EQ(Codes(label), std::vector<WORD>{STN_CLICKED});
    EXPECT_FALSE(win::WindowWidget(silent)->grab().isNull()) << "paints";
}

} // namespace
