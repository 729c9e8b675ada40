// The product page view's zoom against a window that stands in for the page window: the area
// drawn with Zoom Window (matched to the window's proportions, sent on the screen), the zoom
// stack's limits, clicks, releases and keys that end the tracking without zooming, the zoom
// dialog's choices and the levels typed into the zoom box.
#include "app/private_messages.h"
#include "page/cvd_page_client_item_view.h"
#include "page/enlarged_page.h"
#include "page/zoom_area.h"
#include "page/zoom_dialog.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/notices_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/modules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using pagewin::Notification;

// Drives the page view's zoom through the calls, notices and dialog input that a user's actions
// lead to, with a recording window where the page window would be. The fixture gives that window
// to the view, passes mouse and key notices to OnPageNotify and keeps the rectangles and zooms the
// view sends back. Zooms travel in tens of percent, and the window answers a query with the last
// one it was sent, so the percentage reported depends on the calls before it. Comparing and
// printing rectangles is defined here because RECT brings neither.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Text(const RECT& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + "}";
}

// The side that is too short grows about its centre, and the result is then shifted back into the
// window. In the 2:1 window a drawn area 200 wide needs a height of 100. For {100, 180, 300, 200}
// the centre is 190, which gives 140 to 240; that is 40 below the bottom edge, so it moves up to
// 100 to 200.
TEST(ZoomArea, DrawnRectangleTakesTheWindowsProportionsInsideIt) {
    constexpr RECT wide{0, 0, 400, 200};
    constexpr RECT tall{0, 0, 200, 400};
    struct Case {
        const char* what;
        RECT client;
        RECT drawn;
        RECT expected;
    };
    // The degenerate rows matter as much as the ordinary ones. A vertical line of height 100 at x
    // = 150 gets a width of 200, from 50 to 250, while a point has no side to scale from. A window
    // of no size has no proportions to match, so only the corners are put in order.
    const Case cases[] = {
        {"same proportions", wide, {100, 50, 300, 150}, {100, 50, 300, 150}},
        {"flat: height grows about the centre", wide, {100, 90, 300, 110}, {100, 50, 300, 150}},
        {"flat at the bottom: pushed up inside", wide, {100, 180, 300, 200}, {100, 100, 300, 200}},
        {"flat at the top: pushed down inside", wide, {100, 0, 300, 20}, {100, 0, 300, 100}},
        {"narrow: width grows about the centre", wide, {190, 50, 210, 150}, {100, 50, 300, 150}},
        {"narrow at the left: pushed right inside", wide, {0, 50, 20, 150}, {0, 50, 200, 150}},
        {"narrow at the right: pushed left inside", wide, {380, 50, 400, 150}, {200, 50, 400, 150}},
        {"dragged up and left: corners ordered", wide, {300, 150, 100, 50}, {100, 50, 300, 150}},
        {"a vertical line gets a width", wide, {150, 50, 150, 150}, {50, 50, 250, 150}},
        {"a point stays a point", wide, {120, 80, 120, 80}, {120, 80, 120, 80}},
        {"wide flat in a tall window", tall, {50, 190, 150, 210}, {50, 100, 150, 300}},
        {"tall window, same proportions", tall, {50, 100, 150, 300}, {50, 100, 150, 300}},
        {"a window of no size changes nothing", RECT{0, 0, 0, 0}, {30, 40, 10, 20}, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        // Both arguments are RECTs, so the compiler would not notice them swapped: the drawn area
        // comes first, the window second.
        const RECT got = MatchZoomArea(c.drawn, c.client);
        EXPECT_TRUE(got == c.expected) << c.what << ": " << Text(got) << " instead of " << Text(c.expected);
    }
}

// The view with the stand-in as its page window.
class StandInView : public OCVDPageClientItemView {
public:
    // Setting the handle directly is what makes the view send its zoom messages to the recording
    // window.
    explicit StandInView(HWND pageWindow) { m_hPageWindow = pageWindow; }
    // The fixture owns the window, so the handle is cleared before the base class's destructor
    // runs.
    ~StandInView() override { m_hPageWindow = nullptr; }
};

class PageZoom : public testing::Session {
protected:
    // A page window of 400 x 200 pixels at (30, 20) on the screen.
    static constexpr RECT kPlace{30, 20, 430, 220};

    void SetUp() override {
        testing::Session::SetUp();
        // A popup without border or caption has a client area as large as the window. Client
        // coordinates therefore run to 400 x 200, and adding (30, 20) turns them into screen
        // coordinates.
        window = std::make_unique<testing::RecordingWnd>(
            testing::RecordingWnd::Options()
                .Style(WS_POPUP | WS_VISIBLE)
                .Rect(kPlace)
                .OnMessage(
                    [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                        // The message carries a pointer, so the rectangle itself is copied instead
                        // of keeping the pointer.
                        if (message == pagewin::message::kEndZoomArea)
                            areas.push_back(*reinterpret_cast<const RECT*>(lParam));
                        // The value set becomes the answer to the next query, which is how a sent
                        // 15 comes back as 150 percent.
                        if (message == pagewin::message::kSetZoom) {
                            zooms.push_back(static_cast<LRESULT>(wParam));
                            zoomAnswer = static_cast<LRESULT>(wParam);
                        }
                        if (message == pagewin::message::kGetZoom)
                            return zoomAnswer;
                        return std::nullopt;
                    }));
        view = std::make_unique<StandInView>(window->hwnd());
        RECT client{};
        GetClientRect(window->hwnd(), &client);
        // The rectangles expected in the tests are worked out for exactly this client size, so a
        // different one stops the setup here.
        ASSERT_TRUE(client == (RECT{0, 0, 400, 200})) << Text(client);
    }
    // Takes things down in reverse order: the view goes while its window still exists, then the
    // window, then the session.
    void TearDown() override {
        view.reset();
        window.reset();
        testing::Session::TearDown();
    }

    // Packs the position into lParam as two 16-bit halves, the way mouse messages do. A negative x
    // survives this: -5 becomes 0xFFFB, which is -5 again when read as a signed 16-bit number. The
    // result is 1 when the view used the notice for its tracking and 0 when it leaves it to the
    // page window.
    LRESULT Notify(Notification code, int x = 0, int y = 0) {
        return view->OnPageNotify(window->hwnd(), 17, static_cast<UINT>(code), 0,
                                  MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    // A key notice carries the key code in lParam, where the mouse notices carry the position.
    LRESULT Key(WPARAM key) {
        return view->OnPageNotify(window->hwnd(), 17, static_cast<UINT>(Notification::KeyAction), 0,
                                  static_cast<LPARAM>(key));
    }

    std::unique_ptr<testing::RecordingWnd> window;
    std::unique_ptr<StandInView> view;
    std::vector<RECT> areas;
    std::vector<LRESULT> zooms;
    // A first answer that belongs to none of the fixed zooms. A view that has set no zoom reports
    // 37 x 10 = 370 percent.
    LRESULT zoomAnswer = 37;
};

TEST_F(PageZoom, DraggedAreaZoomsOntoItsMatchedScreenRectangle) {
    view->OnZoomWindow();
    EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeZoomArea);
    EXPECT_EQ(GetCapture(), window->hwnd());
    // A move before the press draws nothing.
    EXPECT_EQ(Notify(Notification::MouseMove, 50, 50), 1);
    // -1 on all four sides marks that no area is being drawn.
    EXPECT_TRUE(view->GetZoomRect() == (RECT{-1, -1, -1, -1}));
    // A wide flat drag, its end clamped to the window, released inside it.
    EXPECT_EQ(Notify(Notification::ButtonDown, 100, 90), 1);
    EXPECT_EQ(Notify(Notification::MouseMove, 200, 100), 1);
    EXPECT_EQ(Notify(Notification::MouseMove, 300, 110), 1);
    // The view keeps the area as it was drawn. Matching it to the window's proportions and moving
    // it to screen coordinates show only in the rectangle sent on release.
    EXPECT_TRUE(view->GetZoomRect() == (RECT{100, 90, 300, 110}));
    EXPECT_EQ(Notify(Notification::ButtonUp, 300, 110), 1);

    // Stops the test when nothing was sent, since the next check reads the first element.
    ASSERT_EQ(areas.size(), 1u);
    // {100, 50, 300, 150} in the window, which stands at (30, 20).
    EXPECT_TRUE(areas[0] == (RECT{130, 70, 330, 170})) << Text(areas[0]);
    EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeNormal);
    EXPECT_EQ(GetCapture(), nullptr);
    // Zooming onto an area makes the index custom although no percentage was chosen.
    EXPECT_EQ(view->GetZoomIndex(), kZoomCustom);
    EXPECT_EQ(view->GetZoomPercent(), 370) << "the page window's own zoom is kept";
    // Tracking is over: the page's notices are the page window's again.
    EXPECT_EQ(Notify(Notification::ButtonDown, 100, 90), 0);
}

TEST_F(PageZoom, TrackingEndsWithoutZoomingOnAClickAReleaseOutsideOrEscape) {
    struct Step {
        Notification code;
        int x;
        int y;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::optional<WPARAM> key;
    };
    // Every way out is different. The point (500, 150) lies to the right of the 400 wide window,
    // and its release arrives as ButtonReleased instead of ButtonUp. The press at x = -5 ends the
    // tracking by itself, with no release after it.
    const Case cases[] = {
        {"a click without a drag",
         {{Notification::ButtonDown, 120, 80}, {Notification::ButtonUp, 120, 80}},
         {}},
        {"a release outside the window",
         {{Notification::ButtonDown, 100, 90},
          {Notification::MouseMove, 500, 150},
          {Notification::ButtonReleased, 500, 150}},
         {}},
        {"a press outside the window", {{Notification::ButtonDown, -5, 10}}, {}},
        {"Escape during the drag",
         {{Notification::ButtonDown, 100, 90}, {Notification::MouseMove, 300, 110}},
         VK_ESCAPE},
    };
    // All cases run on the same view, so each one also depends on the case before having left no
    // tracking behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        areas.clear();
        view->OnZoomWindow();
        ASSERT_EQ(view->GetMode(), OCVDPageClientItemView::kModeZoomArea);
        // The notice that ends the tracking still returns 1: the page window must not act on it as
        // well.
        for (const Step& step : c.steps)
            EXPECT_EQ(Notify(step.code, step.x, step.y), 1);
        if (c.key) {
            EXPECT_EQ(Key(*c.key), 1);
        }
        EXPECT_TRUE(areas.empty());
        EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeNormal);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(view->GetZoomRect() == (RECT{-1, -1, -1, -1}));
        // The mouse after tracking reaches the page window again.
        EXPECT_EQ(Notify(Notification::MouseMove, 10, 10), 0);
    }
}

// A wizard that is about to pick from the page's data tells the view first: an area being
// drawn is given up, without zooming, and the mouse is free for the wizard.
TEST_F(PageZoom, AWizardAboutToPickEndsTheAreaBeingDrawn) {
    // Before the press the view has only its mode and the captured mouse to give up; during the
    // drag there is a rectangle to reset too.
    for (const bool dragging : {false, true}) {
        SCOPED_TRACE(dragging ? "during the drag" : "before the press");
        view->OnZoomWindow();
        ASSERT_EQ(GetCapture(), window->hwnd());
        if (dragging) {
            EXPECT_EQ(Notify(Notification::ButtonDown, 100, 90), 1);
            EXPECT_EQ(Notify(Notification::MouseMove, 300, 110), 1);
        }
        // The capture is checked straight after this call, so the tracking has to be over by the
        // time the message returns.
        EXPECT_EQ(view->WindowProc(OVM_PREPAREPICKING, 0, 0), 0);
        EXPECT_TRUE(areas.empty());
        EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeNormal);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(view->GetZoomRect() == (RECT{-1, -1, -1, -1}));
        EXPECT_EQ(Notify(Notification::ButtonDown, 100, 90), 0) << "the page's notices are its own again";
    }
    // Without a drawing going on the message changes nothing.
    EXPECT_EQ(view->WindowProc(OVM_PREPAREPICKING, 0, 0), 0);
    EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeNormal);
}

// Each state is a mode with a cursor. Push and pop return 0 on success and 1 when the stack is
// full or empty. Modes 1 to 9 go in with two alternating cursors and must come out as 9 down to 1,
// so a state returned out of order or with its neighbour's cursor is noticed.
TEST_F(PageZoom, TheZoomStackHoldsNineStatesAndRefusesATenth) {
    const HCURSOR cursors[] = {LoadCursor(nullptr, IDC_ARROW), LoadCursor(nullptr, IDC_IBEAM)};
    for (int i = 0; i < OCVDPageClientItemView::kZoomStackSize; ++i)
        EXPECT_EQ(view->PushZoomState(i + 1, cursors[i % 2]), 0) << i;
    EXPECT_EQ(view->PushZoomState(99, cursors[0]), 1);
    for (int i = OCVDPageClientItemView::kZoomStackSize - 1; i >= 0; --i) {
        int mode = 0;
        HCURSOR cursor = nullptr;
        ASSERT_EQ(view->PopZoomState(mode, cursor), 0) << i;
        EXPECT_EQ(mode, i + 1);
        EXPECT_EQ(cursor, cursors[i % 2]);
    }
    // Any value that the failed pop must leave untouched.
    int mode = 7;
    HCURSOR cursor = nullptr;
    EXPECT_EQ(view->PopZoomState(mode, cursor), 1);
    EXPECT_EQ(mode, 7) << "an empty stack gives nothing back";

    // Nine nested trackings start; a tenth is refused with a message and starts nothing.
    for (int i = 0; i < OCVDPageClientItemView::kZoomStackSize; ++i)
        view->BeginZoomArea();
    // Has to be announced before the call that shows the message box.
    ui.expectMessageBox("Internal error with custom zoom", IDOK);
    view->BeginZoomArea();
    EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeZoomArea);
    // Nine cancels undo the nine starts. Had the refused tenth pushed a state, the mode would not
    // be back to normal after them.
    for (int i = 0; i < OCVDPageClientItemView::kZoomStackSize; ++i)
        view->CancelZoomArea();
    EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeNormal);
    // Finishing once more finds the stack empty: the mode stays.
    ui.expectMessageBox("Internal error with custom zoom", IDOK);
    view->FinishZoomArea();
    EXPECT_EQ(view->GetMode(), OCVDPageClientItemView::kModeNormal);
}

TEST_F(PageZoom, TypedZoomLevelsFrom10To2500AreAppliedAndShownAsDrawn) {
    struct Case {
        int typed;
        std::optional<LRESULT> sent;
        int shown; // what the zoom box shows afterwards: the zoom drawn
    };
    // Gives the first two rows, which are refused, a known zoom of 100 to fall back on.
    view->OnZoom100();
    // The rows build on each other: a refused level shows the zoom left by the row before, so 9
    // still shows 2500. An accepted level is divided by ten without its remainder: 155 is sent as
    // 15 and shown as 150.
    for (const Case& c : {Case{5, {}, 100}, Case{2600, {}, 100}, Case{10, 1, 10}, Case{2500, 250, 2500},
                          Case{9, {}, 2500}, Case{155, 15, 150}, Case{0, {}, 150}, Case{-100, {}, 150}}) {
        zooms.clear();
        const int indexBefore = view->GetZoomIndex();
        if (!c.sent)
            ui.expectMessageBox("Custom zoom percentage has to be between 10 and 2500.", IDOK);
        view->SetZoomLevel(c.typed);
        // Checked for each row, so that a message box that fails to appear is blamed on the level
        // that should have caused it.
        ui.verifyAllUsed();
        if (c.sent) {
            EXPECT_THAT(zooms, ::testing::ElementsAre(*c.sent)) << c.typed;
            EXPECT_EQ(view->GetZoomIndex(), kZoomCustom) << c.typed;
        } else {
            EXPECT_TRUE(zooms.empty()) << c.typed;
            EXPECT_EQ(view->GetZoomIndex(), indexBefore) << c.typed;
        }
        EXPECT_EQ(view->GetZoomPercent(), c.shown) << c.typed;
        // The stored level is the zoom drawn, not the number typed, and -1 stands for none. A
        // refused number such as 5 or -100 must not end up here.
        const int stored = view->GetStoredZoomPercent();
        EXPECT_TRUE(stored == -1 || stored >= 10) << "none, or a zoom drawn: " << stored;
    }
    // A fixed zoom forgets the custom level.
    view->OnZoom200();
    EXPECT_EQ(view->GetStoredZoomPercent(), -1);
    EXPECT_EQ(view->GetZoomPercent(), 200) << "the page window's zoom";
}

TEST_F(PageZoom, ACancelledZoomWindowFromFitLeavesThePageFitted) {
    view->OnZoomFit();
    view->OnZoomWindow();
    EXPECT_EQ(Key(VK_ESCAPE), 1);
    EXPECT_EQ(view->GetZoomIndex(), kZoomFitIndex);
    // There is no stored level after the cancel, and its mark of -1 must not reach the percentage
    // reported next.
    EXPECT_EQ(view->GetStoredZoomPercent(), -1);
    EXPECT_EQ(view->GetZoomPercent(), 0) << "a fitted page has no percentage, never a negative one";
}

// The zoom dialog driven as a user would: a radio button clicked or a percentage typed, OK.
class ZoomDialog : public PageZoom {
protected:
    // BM_CLICK makes the button notify the dialog just as a mouse click does.
    static void Click(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    // Replaces the whole text. Setting the text of a single-line edit control notifies the dialog
    // of the change, as typing does.
    static void Type(HWND dialog, const char* text) {
        SetWindowText(GetDlgItem(dialog, IDC_ZOOM_PERCENT), text);
    }
    static std::string Shown(HWND dialog) {
        char text[32] = {};
        GetWindowText(GetDlgItem(dialog, IDC_ZOOM_PERCENT), text, sizeof text);
        return text;
    }
};

TEST_F(ZoomDialog, ChoicesAreAppliedToTheView) {
    struct Case {
        const char* what;
        std::function<void(HWND)> choose;
        int index;
        std::vector<LRESULT> sent;
    };
    const Case cases[] = {
        {"50%", [](HWND d) { Click(d, IDC_ZOOM_50); }, kZoom50, {5}},
        {"400%", [](HWND d) { Click(d, IDC_ZOOM_400); }, kZoom400, {40}},
        {"page width zooms to fit",
         [](HWND d) { Click(d, IDC_ZOOM_PAGE_WIDTH); },
         kZoomFitIndex,
         {pagewin::kZoomFit}},
        {"150 typed, the track bar following",
         [](HWND d) {
             // The track bar is read before OK is sent, so it must follow the edit box as soon as
             // the text changes.
             Type(d, "150");
             EXPECT_EQ(SendMessage(GetDlgItem(d, IDC_ZOOM_TRACK), TBM_GETPOS, 0, 0), 150);
         },
         kZoomCustom,
         {15}},
        {"the lowest", [](HWND d) { Type(d, "10"); }, kZoomCustom, {1}},
        {"the highest", [](HWND d) { Type(d, "2500"); }, kZoomCustom, {250}},
        {"blanks around the number", [](HWND d) { Type(d, " 75 "); }, kZoomCustom, {7}},
        {"the track bar moved by the user",
         [](HWND d) {
             const HWND track = GetDlgItem(d, IDC_ZOOM_TRACK);
             // Setting the position by message does not tell the parent, so the scroll message a
             // user's drag would cause is sent separately, with the track bar's handle in lParam.
             SendMessage(track, TBM_SETPOS, TRUE, 600);
             SendMessage(d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 600), reinterpret_cast<LPARAM>(track));
             EXPECT_EQ(Shown(d), "600");
         },
         kZoomCustom,
         {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each choice starts from 100 percent. The list is cleared afterwards, so it holds only
        // what the dialog leads to.
        view->OnZoom100();
        zooms.clear();
        // The callback plays the user while OnViewZoom has the dialog open. It is therefore
        // registered first and has to finish by closing the dialog.
        ui.expectDialog(IDD_ZOOM, [&](HWND dialog) {
            c.choose(dialog);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        view->OnViewZoom();
        EXPECT_EQ(view->GetZoomIndex(), c.index);
        EXPECT_EQ(zooms, c.sent);
        ui.verifyAllUsed();
    }
}

TEST_F(ZoomDialog, OpensOnTheViewsZoomWithoutChoosingCustom) {
    struct Case {
        const char* what;
        std::function<void()> before;
        int button;
        const char* shown;
    };
    // A fitted page has no percentage, so the dialog shows 10, the lowest one allowed, while the
    // page width button stays chosen.
    const Case cases[] = {
        {"100%", [this] { view->OnZoom100(); }, IDC_ZOOM_100, "100"},
        {"fit", [this] { view->OnZoomFit(); }, IDC_ZOOM_PAGE_WIDTH, "10"},
        {"custom", [this] { view->SetZoomLevel(150); }, IDC_ZOOM_CUSTOM, "150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const int index = view->GetZoomIndex();
        ui.expectDialog(IDD_ZOOM, [&](HWND dialog) {
            // Filling the edit box on opening must not select the custom button the way typing
            // does; otherwise a plain OK would turn a fixed zoom into a custom one.
            EXPECT_EQ(IsDlgButtonChecked(dialog, c.button), static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(Shown(dialog), c.shown);
            EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_ZOOM_TRACK), TBM_GETPOS, 0, 0), std::atoi(c.shown));
            SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        view->SetZoomIndex(index);
        view->OnViewZoom();
        ui.verifyAllUsed();
    }
    // OK on the opened dialog keeps a fixed zoom fixed.
    view->OnZoom100();
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
    view->OnViewZoom();
    EXPECT_EQ(view->GetZoomIndex(), kZoom100);
}

TEST_F(ZoomDialog, OpensAfterACancelledZoomWindowOnTheFitNotANegativeNumber) {
    view->OnZoomFit();
    view->OnZoomWindow();
    EXPECT_EQ(Key(VK_ESCAPE), 1);
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ZOOM_PAGE_WIDTH), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(Shown(dialog), "10");
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    view->OnViewZoom();
    ui.verifyAllUsed();
}

TEST_F(ZoomDialog, ATypedCustomZoomIsShownAsDrawn) {
    view->OnZoom100();
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        Type(dialog, "155");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    view->OnViewZoom();
    // Only the last entry counts, because setting 100 percent has already sent a 10.
    EXPECT_EQ(zooms.back(), 15);
    EXPECT_EQ(view->GetZoomPercent(), 150);
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ZOOM_CUSTOM), static_cast<UINT>(BST_CHECKED));
        // The reopened dialog takes its number from the zoom drawn, 15 x 10, and not from the 155
        // typed before.
        EXPECT_EQ(Shown(dialog), "150");
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    view->OnViewZoom();
    ui.verifyAllUsed();
}

TEST_F(ZoomDialog, TheTrackBarWidensInStepsForAPercentageBeyondIt) {
    view->OnZoom100();
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        const HWND track = GetDlgItem(dialog, IDC_ZOOM_TRACK);
        EXPECT_EQ(SendMessage(track, TBM_GETRANGEMAX, 0, 0), 2500);
        struct Case {
            const char* typed;
            LRESULT position;
            LRESULT maximum;
        };
        // Steps of 250; a number within the range, or below it, leaves the range alone.
        for (const Case& c : {Case{"2600", 2600, 2750}, Case{"2750", 2750, 2750}, Case{"3001 %", 3001, 3250},
                              Case{"500", 500, 3250}, Case{"-5", 10, 3250}}) {
            Type(dialog, c.typed);
            EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), c.position) << c.typed;
            EXPECT_EQ(SendMessage(track, TBM_GETRANGEMAX, 0, 0), c.maximum) << c.typed;
        }
        // The track bar moved writes the edit box, which does not move it back.
        SendMessage(track, TBM_SETPOS, TRUE, 3100);
        SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 3100), reinterpret_cast<LPARAM>(track));
        EXPECT_EQ(Shown(dialog), "3100");
        EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), 3100);
        // Cancel, because OK would refuse a percentage above 2500 even though the track bar can
        // show it.
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    view->OnViewZoom();
    ui.verifyAllUsed();
}

TEST_F(ZoomDialog, PercentagesOutsideTheLimitsAreRefusedAndTheDialogStays) {
    view->OnZoom100();
    zooms.clear();
    ui.expectDialog(IDD_ZOOM, [this](HWND dialog) {
        // A trailing percent sign is refused on OK, although the track bar follows such a text
        // while it is typed. The last number is too large for a 32-bit integer and must be
        // refused, not wrapped into some other value.
        for (const char* bad : {"9", "2501", "x", "150%", "-150", "", "99999999999"}) {
            Type(dialog, bad);
            ui.expectMessageBox("Custom zoom percentage has to be between 10 and 2500.", IDOK);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(IsWindow(dialog)) << bad;
            // The focus returns to the edit box so that the number can be corrected at once.
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_ZOOM_PERCENT)) << bad;
        }
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    view->OnViewZoom();
    EXPECT_EQ(view->GetZoomIndex(), kZoom100);
    EXPECT_EQ(view->GetStoredZoomPercent(), -1);
    // This also holds for an empty list: the view may send nothing, or 100 percent again, but no
    // other zoom.
    EXPECT_THAT(zooms, ::testing::Each(10)) << "the zoom stays 100 %";
}

TEST_F(ZoomDialog, FullScreenShowsTheEnlargedPageAndKeepsTheZoom) {
    // Full screen is never kept as the view's zoom: a view that holds it opens on 400 %.
    view->SetZoomIndex(kZoomFullScreen);
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ZOOM_400), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(Shown(dialog), "400");
        Click(dialog, IDC_ZOOM_50);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    view->OnViewZoom();
    EXPECT_EQ(view->GetZoomIndex(), kZoom50);

    // The full screen choice opens a window of this class, so the class has to exist before the
    // dialog is confirmed.
    RegisterEnlargedPageClass(win::ProgramModule());
    view->OnZoom200();
    ui.expectDialog(IDD_ZOOM, [](HWND dialog) {
        Click(dialog, IDC_ZOOM_FULL_SCREEN);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    view->OnViewZoom();
    EXPECT_EQ(view->GetZoomIndex(), kZoom200);
    // The enlarged window: the top-level window that covers the screen.
    HWND enlarged = nullptr;
    // Walks the top-level windows in their stacking order and recognises the enlarged page by a
    // client area as large as the screen. The page window itself is left out.
    for (HWND each = GetWindow(window->hwnd(), GW_HWNDFIRST); each; each = GetWindow(each, GW_HWNDNEXT)) {
        RECT client{};
        GetClientRect(each, &client);
        if (each != window->hwnd() && client.right == GetSystemMetrics(SM_CXSCREEN) &&
            client.bottom == GetSystemMetrics(SM_CYSCREEN))
            enlarged = each;
    }
    ASSERT_NE(enlarged, nullptr);
    EXPECT_TRUE(IsWindowVisible(enlarged));
    // The key is sent, not posted, so the window must already be destroyed when the call returns.
    SendMessage(enlarged, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_FALSE(IsWindow(enlarged));
}

} // namespace
