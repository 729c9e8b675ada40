// Frames without an application: layout of fixed bars and the view, the active view, the status
// bar's panes, window placement, the in-place frame in a container.
#include "platform/classlib/bars.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/ipframe.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/container_frame.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/view.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/frame_host.h"
#include "platform/win/host.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both PlainView and InPlaceFrame append here, and tests compare the whole vector, so the order of
// the calls counts as well as their number. Being global it outlives a test: Frames::SetUp and the
// in-place test clear it first.
std::vector<std::string> journal;

// A bar of fixed thickness at its side.
class StripBar : public CControlBar {
public:
    explicit StripBar(int thickness) : thickness_(thickness) {}
    using CWnd::Create;
    // The alignment bits go into m_dwStyle before the window exists, and the window itself gets
    // just the child and visible styles. The rectangle is empty because the frame's layout sets
    // the size. The using declaration above keeps the base overloads visible, which this one would
    // otherwise hide.
    BOOL Create(CWnd* parent, UINT id, DWORD style) {
        m_dwStyle = style;
        return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
    }
    // Along its side the bar asks for 32767 when it is to stretch, and the frame cuts that to the
    // room there is. A top bar of 20 answers 32767 by 20, a left bar of 30 answers 30 by 32767.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
        return bHorz ? CSize(bStretch ? 32767 : 100, thickness_) : CSize(thickness_, bStretch ? 32767 : 100);
    }
    // Updates nothing and just records which frame the update came for. The pointer stays null
    // until the first call, so a test can tell that idle time reached the bar.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) override { target = pTarget; }
    CFrameWnd* target = nullptr;

private:
    int thickness_;
};

// Needs the dynamic creation macros because CFrameWnd::CreateView makes the view from its runtime
// class, not through a constructor call in the test.
class PlainView : public CView {
    DECLARE_DYNCREATE(PlainView)
public:
    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
        // The entry is written before the base class acts, so it precedes whatever the base call
        // sets off. The name is read at this moment: an activation during creation would be logged
        // as "view", as AddView sets the name afterwards.
        journal.push_back(name + (bActivate ? " on" : " off"));
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
    std::string name = "view";
};

IMPLEMENT_DYNCREATE(PlainView, CView)

CRect WindowRectIn(CWnd* parent, CWnd* child) {
    CRect rect;
    child->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates. Taken relative to the parent's client area, the
    // expected values don't depend on where the frame stands on the screen.
    parent->ScreenToClient(&rect);
    return rect;
}

// Gives each test a fresh visible frame window. The frame object is made with new and not deleted
// here, since a CFrameWnd deletes itself once its window is destroyed. That is why the handle is
// kept beside the pointer.
class Frames : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        journal.clear();
        frame = new CFrameWnd;
        ASSERT_TRUE(
            frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 610, 410)));
        // Reached only if the window was made. After a failed assertion the handle stays null and
        // TearDown has nothing to destroy.
        handle = frame->m_hWnd;
    }
    void TearDown() override {
        // Asks by handle, because the frame pointer would dangle if a test had already destroyed
        // the window. The window goes before the session ends.
        if (IsWindow(handle))
            DestroyWindow(handle);
        testing::Session::TearDown();
    }
    // Returns null if the view could not be made, so callers assert on it. The cast holds because
    // the context names PlainView as the class to create. The view belongs to its window and must
    // not be deleted by the test.
    PlainView* AddView(const char* name, UINT id) {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(PlainView);
        auto* view = static_cast<PlainView*>(frame->CreateView(&context, id));
        if (view)
            view->name = name;
        return view;
    }

    CFrameWnd* frame = nullptr;
    HWND handle = nullptr;
};

TEST_F(Frames, FixedBarsTakeTheirStripsAndTheViewTheRest) {
    PlainView* view = AddView("view", AFX_IDW_PANE_FIRST);
    ASSERT_NE(view, nullptr);
    StripBar top(20);
    StripBar left(30);
    StripBar bottom(10);
    // The order of creation decides who gets the corners. The top bar comes first and spans the
    // full width, the left bar starts below it, and the bottom bar starts to the right of the left
    // one.
    ASSERT_TRUE(top.Create(frame, 1001, CBRS_ALIGN_TOP));
    ASSERT_TRUE(left.Create(frame, 1002, CBRS_ALIGN_LEFT));
    ASSERT_TRUE(bottom.Create(frame, 1003, CBRS_ALIGN_BOTTOM));
    frame->RecalcLayout();
    RECT client;
    frame->GetClientRect(&client);
    EXPECT_EQ(WindowRectIn(frame, &top), CRect(0, 0, client.right, 20));
    // Reaches the bottom of the client area, because the left bar takes its strip before the
    // bottom bar does.
    EXPECT_EQ(WindowRectIn(frame, &left), CRect(0, 20, 30, client.bottom));
    EXPECT_EQ(WindowRectIn(frame, &bottom), CRect(30, client.bottom - 10, client.right, client.bottom));
    // What the three strips leave: 30 off the left, 20 off the top and 10 off the bottom.
    EXPECT_EQ(WindowRectIn(frame, view), CRect(30, 20, client.right, client.bottom - 10));
    EXPECT_EQ(frame->GetControlBar(1002), &left);

    // A hidden bar takes nothing; the layout follows the frame's size.
    frame->ShowControlBar(&left, FALSE, FALSE);
    // No RecalcLayout is called here: the last argument of ShowControlBar asks for no delay, so
    // the view has already moved from 30 to 0.
    EXPECT_EQ(WindowRectIn(frame, view).left, 0);
    frame->MoveWindow(10, 10, 400, 300);
    testing::pump();
    frame->GetClientRect(&client);
    EXPECT_EQ(WindowRectIn(frame, view), CRect(0, 20, client.right, client.bottom - 10));

    // Bars update against their frame at idle time.
    testing::idle();
    EXPECT_EQ(top.target, frame);

    // Border space given to an object shown in place comes off the view.
    RECT available;
    // borderGet answers the room left once the bars have their strips, which at this point is the
    // same rectangle the view fills.
    frame->NegotiateBorderSpace(CFrameWnd::borderGet, &available);
    EXPECT_EQ(CRect(available), CRect(0, 20, client.right, client.bottom - 10));
    // The four numbers are widths to take from the left, top, right and bottom edges, not the
    // corners of a rectangle.
    RECT border{5, 6, 7, 8};
    // The result tells whether the space changed and so whether a new layout is due. The call
    // itself moves nothing, hence the RecalcLayout before the view is measured.
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border));
    EXPECT_FALSE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border)) << "unchanged";
    frame->RecalcLayout();
    // The border adds to the bars: the top is 20 + 6 = 26, and the bottom loses 10 + 8 = 18. With
    // the left bar hidden, the left edge is just the 5.
    EXPECT_EQ(WindowRectIn(frame, view), CRect(5, 26, client.right - 7, client.bottom - 18));
    // A null rectangle gives the space back, and this counts as a change too.
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, nullptr));
    frame->RecalcLayout();
    EXPECT_EQ(WindowRectIn(frame, view), CRect(0, 20, client.right, client.bottom - 10));
}

// A change of system colours reaches every window of a top-level frame.
class ColourBar : public StripBar {
public:
    ColourBar() : StripBar(10) {}
    int changes = 0;

protected:
    // Called through the message map entry below. Without that entry the counter would stay at
    // zero even if the message arrived.
    void OnSysColorChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourBar, StripBar)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

TEST_F(Frames, SystemColourChangesReachTheBars) {
    ColourBar bar;
    ASSERT_TRUE(bar.Create(frame, 1001, CBRS_ALIGN_TOP));
    SendMessage(frame->m_hWnd, WM_SYSCOLORCHANGE, 0, 0);
    // The message went to the frame alone, so the count shows that the frame passed it on, and
    // exactly once.
    EXPECT_EQ(bar.changes, 1);
}

TEST_F(Frames, TheFocusEnteringAViewMakesItActive) {
    PlainView* one = AddView("one", AFX_IDW_PANE_FIRST);
    PlainView* two = AddView("two", AFX_IDW_PANE_FIRST + 1);
    ASSERT_TRUE(one && two);
    frame->SetActiveView(one);
    EXPECT_EQ(frame->GetActiveView(), one);
    // Drops the entry made by SetActiveView, so that the next comparison sees only what the change
    // of focus causes.
    journal.clear();
    two->SetFocus();
    EXPECT_EQ(frame->GetActiveView(), two);
    // The old view is told before the new one. SetActiveView is not called for the second view:
    // the focus alone does it.
    EXPECT_EQ(journal, (std::vector<std::string>{"one off", "two on"}));
    EXPECT_EQ(GetFocus(), two->m_hWnd);
    // A child window of the view takes the focus: the view stays active and the focus stays.
    CWnd inner;
    // A child of the first view, made while the second is active, so that focusing it has to
    // change the active view.
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), one, 5));
    journal.clear();
    inner.SetFocus();
    EXPECT_EQ(frame->GetActiveView(), one);
    EXPECT_EQ(GetFocus(), inner.m_hWnd);
    EXPECT_EQ(journal, (std::vector<std::string>{"two off", "one on"}));
    // The frame's focus goes to its active view.
    inner.DestroyWindow();
    frame->SetFocus();
    EXPECT_EQ(GetFocus(), one->m_hWnd);
    // A view that goes is no longer active.
    one->DestroyWindow();
    // The frame has to forget the view, whose object goes with its window. Otherwise GetActiveView
    // would hand out a dangling pointer; the variable one is not to be used from here on either.
    EXPECT_EQ(frame->GetActiveView(), nullptr);
}

TEST_F(Frames, TheStatusBarIsTheQMainWindowStatusBarWithItsPanes) {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(frame));
    // The index in this array is the pane's index: 0 is the message pane, 1 the caps lock and 2
    // the num lock indicator.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    ASSERT_TRUE(bar.SetIndicators(indicators, 3));
    QMainWindow* window = win::FrameMainWindow(frame->m_hWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->statusBar(), win::StatusBarWidget(bar.m_hWnd));
    EXPECT_EQ(frame->GetMessageBar(), &bar);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_EQ(bar.GetItemID(1), ID_INDICATOR_CAPS);
    // Lets queued events run before the pane rectangles are read.
    testing::pump();
    RECT client;
    bar.GetClientRect(&client);
    RECT rects[3];
    for (int i = 0; i < 3; ++i)
        bar.GetItemRect(i, &rects[i]);
    EXPECT_LT(rects[0].right, rects[1].left);
    EXPECT_LT(rects[1].right, rects[2].left);
    // Each indicator is as wide as its text and the same margins.
    UINT id = 0;
    UINT style = 0;
    int capText = 0;
    int numText = 0;
    bar.GetPaneInfo(1, id, style, capText);
    bar.GetPaneInfo(2, id, style, numText);
    EXPECT_GT(capText, 0);
    // Width of the rectangle less width of the text leaves the margins, which have to be equal for
    // both indicators whatever font is in use.
    EXPECT_EQ(rects[1].right - rects[1].left - capText, rects[2].right - rects[2].left - numText);
    EXPECT_GT(rects[0].right - rects[0].left, client.right / 2) << "the message pane stretches";
    // The window text is the message pane's.
    frame->SetMessageText("Working");
    CString text;
    bar.GetWindowText(text);
    EXPECT_EQ(text, "Working");
    EXPECT_EQ(bar.GetPaneText(0), "Working");
    // The same link from the other side: above, the text came through the frame, here it is set on
    // the pane.
    bar.SetPaneText(0, "Done");
    bar.GetWindowText(text);
    EXPECT_EQ(text, "Done");
    // The status bar is placed by the frame: the client area is not shortened by it.
    const CSize size = bar.CalcFixedLayout(TRUE, TRUE);
    EXPECT_EQ(win::StatusBarWidget(bar.m_hWnd)->height(), size.cy);
    bar.DestroyWindow();
}

TEST_F(Frames, WindowPlacementRoundTrips) {
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    // A window of 500 by 400. The same rectangle is compared after each change of state below.
    placement.rcNormalPosition = RECT{40, 50, 540, 450};
    ASSERT_TRUE(SetWindowPlacement(handle, &placement));
    WINDOWPLACEMENT read;
    ASSERT_TRUE(GetWindowPlacement(handle, &read));
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(read.flags, 0u);
    EXPECT_EQ(CRect(read.rcNormalPosition), placement.rcNormalPosition);

    // Maximised: the normal rectangle is kept.
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(GetWindowPlacement(handle, &read));
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(CRect(read.rcNormalPosition), placement.rcNormalPosition);
    EXPECT_TRUE(frame->GetStyle() & WS_MAXIMIZE);

    // Minimised from maximised: it comes back maximised.
    frame->ShowWindow(SW_SHOWMINIMIZED);
    ASSERT_TRUE(GetWindowPlacement(handle, &read));
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // The flag remembers that the window was maximised before it was minimised, and SW_RESTORE
    // goes by it.
    EXPECT_EQ(read.flags, WPF_RESTORETOMAXIMIZED);
    frame->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(frame->IsZoomed());

    // A saved placement of a minimised window that restores to maximised.
    frame->ShowWindow(SW_SHOWNORMAL);
    placement.showCmd = SW_SHOWMINIMIZED;
    placement.flags = WPF_RESTORETOMAXIMIZED;
    // Goes from normal straight to minimised, so the flag in the structure is the only source for
    // the maximised state that SW_RESTORE then brings.
    ASSERT_TRUE(SetWindowPlacement(handle, &placement));
    EXPECT_TRUE(frame->IsIconic());
    frame->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(frame->IsZoomed());
    frame->ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(GetWindowPlacement(handle, &read));
    EXPECT_EQ(CRect(read.rcNormalPosition), placement.rcNormalPosition);

    WINDOWPLACEMENT wrongLength;
    // The length says how large the caller's structure is. A value that doesn't match makes the
    // call fail.
    wrongLength.length = 12;
    EXPECT_FALSE(GetWindowPlacement(handle, &wrongLength));
}

// An in-place frame that makes one bar in the container's frame and keeps its state.
class InPlaceFrame : public COleIPFrameWnd {
    DECLARE_DYNCREATE(InPlaceFrame)
public:
    // Records both frames it is given, so that the test can compare them with the container's. The
    // bar is a member of this object although its window is made in the container's frame.
    BOOL OnCreateControlBars(CFrameWnd* pFrameWnd, CFrameWnd* pDocFrameWnd) override {
        journal.push_back("bars");
        container = pFrameWnd;
        document = pDocFrameWnd;
        if (!bar.Create(pFrameWnd, 2001, CBRS_ALIGN_TOP))
            return FALSE;
        // The bar's parent is the container's frame, so without an owner its updates would be
        // aimed there. The test checks that the target is the in-place frame.
        bar.SetOwner(this);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        // Docking has to be enabled on both the bar and the frame before DockControlBar is called.
        pFrameWnd->EnableDocking(CBRS_ALIGN_ANY);
        pFrameWnd->DockControlBar(&bar);
        return TRUE;
    }
    void SaveBarState() override {
        journal.push_back("save");
        // The container is null until OnCreateControlBars has run. The section name is the one the
        // test reads back from the profile.
        if (container)
            container->SaveBarState("General (In Place)");
    }
    COleResizeBar resize;
    StripBar bar{24};
    CFrameWnd* container = nullptr;
    CFrameWnd* document = nullptr;

protected:
    // The base class goes first, and -1 from either step makes the creation of the window fail.
    // The resize bar needs this window to exist as its parent.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        if (COleIPFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        return resize.Create(this) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(InPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(InPlaceFrame, COleIPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class InPlace : public testing::Session {};

TEST_F(InPlace, TheContainerActivatesAndDeactivatesTheFrame) {
    journal.clear();
    {
        // The inner scope destroys the container before the last pump, so messages left over from
        // its destruction are handled while the session still runs.
        testing::ContainerFrame container;
        auto* frame = static_cast<InPlaceFrame*>(container.activate(RUNTIME_CLASS(InPlaceFrame)));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(journal, std::vector<std::string>{"bars"});
        EXPECT_EQ(frame->container, container.frame());
        EXPECT_EQ(frame->document, container.documentWindow());
        // The in-place frame sits in the document window, while its bar docks in the container's
        // outer frame.
        EXPECT_EQ(frame->GetParent(), container.documentWindow());
        EXPECT_TRUE(frame->IsWindowVisible());

        // The resize bar covers the in-place frame.
        CWnd* resize = frame->GetDlgItem(AFX_IDW_RESIZE_BAR);
        ASSERT_EQ(resize, &frame->resize);
        EXPECT_TRUE(resize->IsWindowVisible());
        RECT client;
        frame->GetClientRect(&client);
        RECT bar;
        resize->GetClientRect(&bar);
        // Client rectangles start at 0, 0, so equal right and bottom edges mean equal sizes.
        EXPECT_EQ(bar.right, client.right);
        EXPECT_EQ(bar.bottom, client.bottom);

        // The bar sits in the container's frame and answers to the in-place frame.
        EXPECT_EQ(frame->bar.GetDockingFrame(), container.frame());
        EXPECT_EQ(frame->bar.GetOwner(), frame);
        QMainWindow* window = win::FrameMainWindow(container.frame()->m_hWnd);
        ASSERT_NE(window, nullptr);
        // The Qt tool bar is found by its object name, which carries the bar's id, 2001.
        EXPECT_NE(window->findChild<QToolBar*>("bar-2001"), nullptr);
        testing::idle();
        EXPECT_EQ(frame->bar.target, frame);

        // From here the frame pointer and the bar inside the object must not be touched. What
        // follows asks the container and the journal instead.
        container.deactivate();
        EXPECT_EQ(journal, (std::vector<std::string>{"bars", "save"}));
        EXPECT_EQ(container.inPlaceFrame(), nullptr);
        EXPECT_EQ(container.frame()->GetControlBar(2001), nullptr) << "the bar went with its frame";
        char state[4096];
        // The call answers the number of characters copied. With an empty default, an absent entry
        // would give 0.
        EXPECT_GT(
            GetPrivateProfileString("General (In Place)", "BarState", "", state, sizeof state, "CVD32.INI"),
            0u);
    }
    testing::pump();
}

} // namespace
