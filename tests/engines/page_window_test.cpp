// The page window as the view drives it: made and destroyed by ordinal, answering its
// messages, selecting by click with notifications the view may cancel, drawing objects with
// its tools, one undo step, the clipboard between two windows, drawing by ordinal 154, redrawing
// held around an import, the window after a load, and its settings.

#include "page_window_fixture.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/gdi.h"
#include "platform/win/host.h"
#include "platform/win/modules.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pagewin::Handle;
using pagewin::Kind;
using pagewin::Notification;
using pagewin::Ordinal;

namespace {

// One notification as the view received it. RecordNotice appends a Call each time it runs and
// gives `answer` back to the window, so a test sets `answer`, sends a message and then reads
// `calls` to see what the window reported. Both variables have namespace scope and outlive a
// single test, which is why SetUp resets them.
struct Call {
    UINT code;
    Handle object;
};
std::vector<Call> calls;
// What the view replies to a notification: 0 lets the action go on, and the tests use 1 to cancel
// it.
LRESULT answer = 0;

// The window must hand back the message number from its registration, 17 in SetUp, along with the
// notification's code and object.
LRESULT RecordNotice(HWND, UINT message, UINT code, Handle object, LPARAM) {
    EXPECT_EQ(message, 17u);
    calls.push_back({code, object});
    return answer;
}

class PageWindowTest : public engines_test::PageWindowSession {
protected:
    // ASSERT_NO_FATAL_FAILURE is needed because a fatal failure inside OpenShownWindow returns
    // only from that helper, and SetUp would otherwise go on with no window. The record is reset
    // before registering, so it starts empty for the test's own actions.
    void SetUp() override {
        PageWindowSession::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenShownWindow());
        calls.clear();
        answer = 0;
        pagewin::NotifyRegistration registration{parent_->hwnd(), 17, &RecordNotice, 0};
        Send(pagewin::message::kRegisterNotify, 0, reinterpret_cast<LPARAM>(&registration));
    }
    // The target comes last and a null one means window_, so calls to the first window name only
    // the message and its parameters. Tests with a second window pass other_ explicitly.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, HWND to = nullptr) {
        return SendMessage(to ? to : window_, message, wParam, lParam);
    }
    Handle PageOf(HWND window) { return static_cast<Handle>(Send(pagewin::message::kPage, 0, 0, window)); }
    pagewin::ObjectStore& Store() { return pagewin::PageEngine::Instance().Store(); }
    // A text object of the page with its box (page coordinates).
    Handle Text(Handle page, const pagewin::Rectangle& box, const char* string) {
        // Attributes that are structures or strings travel as an address in the LPARAM. The box is
        // ordered left, top, right, bottom in thousandths of an inch with y growing upwards, so
        // {-1000, 1000, 1000, 500} is two inches wide and half an inch high.
        const Handle text = pagewin::Entry<Ordinal::CreateObject>()(page, static_cast<int>(Kind::Text));
        EXPECT_EQ(pagewin::Entry<Ordinal::SetAttribute>()(text, pagewin::kRectangle,
                                                          reinterpret_cast<LPARAM>(&box)),
                  pagewin::kResultOk);
        EXPECT_EQ(pagewin::Entry<Ordinal::SetAttribute>()(text, pagewin::kTextString,
                                                          reinterpret_cast<LPARAM>(string)),
                  pagewin::kResultOk);
        return text;
    }
    // The client point of a page point as the window shows the page now.
    LPARAM ClientPoint(double x, double y) {
        // The mapping is read at each call, so the point stays right after a zoom or a change of
        // page size. The casts drop the fraction of a pixel, so a position sent through the mouse
        // can come back up to a pixel off.
        const QPointF at = pagewin::PageWindow::From(window_)->Mapping().ToDevice(x, y);
        return MAKELPARAM(static_cast<int>(at.x()), static_cast<int>(at.y()));
    }
    // Looks through everything recorded since `calls` was last cleared, whatever the order or
    // number. A test that must tie a notification to one action clears the list just before it.
    bool Called(Notification code) {
        for (const Call& call : calls)
            if (call.code == static_cast<UINT>(code))
                return true;
        return false;
    }

    // A second window for tests that move a page or objects between windows; null until such a
    // test makes it.
    HWND other_ = nullptr;
};

// Follows the ownership from window to page to source record, then destroys the window and checks
// that its page left the store with it. The page's handle is taken at the start because a
// destroyed window can no longer be asked for it.
TEST_F(PageWindowTest, AWindowHoldsItsPageUntilItGoes) {
    const Handle page = PageOf(window_);
    EXPECT_EQ(Store().KindOf(page), Kind::Page);
    const Handle record = static_cast<Handle>(Send(pagewin::message::kSourceRecord));
    EXPECT_EQ(Store().KindOf(record), Kind::SourceRecord);
    EXPECT_EQ(Send(pagewin::message::kObjectKind, record), static_cast<LRESULT>(Kind::SourceRecord));

    // A valid width is stored and read back, while a width of 0 is refused with an error code.
    EXPECT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 6000), pagewin::kResultOk);
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageWidth), 6000);
    EXPECT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 0), pagewin::kErrorBadValue);

    // Zoom in tens of percent, or fit.
    EXPECT_EQ(Send(pagewin::message::kGetZoom), pagewin::kZoomFit);
    // The value counts tens of percent, so 20 is 200 % and the window's own factor becomes 2.0.
    EXPECT_NE(Send(pagewin::message::kSetZoom, 20), FALSE);
    EXPECT_EQ(Send(pagewin::message::kGetZoom), 20);
    EXPECT_DOUBLE_EQ(pagewin::PageWindow::From(window_)->Zoom(), 2.0);
    // 0 and 401 are both out of range. A refused zoom must leave the earlier one in force, hence
    // the 20 read back afterwards.
    EXPECT_EQ(Send(pagewin::message::kSetZoom, 0), FALSE);
    EXPECT_EQ(Send(pagewin::message::kSetZoom, 401), FALSE);
    EXPECT_EQ(Send(pagewin::message::kGetZoom), 20);
    // Zooming about a point keeps the page point under it.
    const QPointF before = pagewin::PageWindow::From(window_)->Mapping().ToPage(QPointF(100, 80));
    EXPECT_NE(Send(pagewin::message::kZoomAbout, 3500, MAKELPARAM(100, 80)), FALSE);
    const QPointF after = pagewin::PageWindow::From(window_)->Mapping().ToPage(QPointF(100, 80));
    // The same client point is converted with the mapping from before and after the zoom. One page
    // unit of tolerance, a thousandth of an inch, leaves room for rounding.
    EXPECT_NEAR(before.x(), after.x(), 1.0);
    EXPECT_NEAR(before.y(), after.y(), 1.0);

    EXPECT_NE(pagewin::Entry<Ordinal::DestroyPageWindow>()(window_), FALSE);
    EXPECT_EQ(Store().KindOf(page), Kind::None);
    // Destroying the same window again answers FALSE instead of touching a page that has gone.
    EXPECT_EQ(pagewin::Entry<Ordinal::DestroyPageWindow>()(window_), FALSE);
}

// The text's box spans 500 to 1000 upwards, so a press at (0, 750) hits its middle and one at (0,
// -3000) misses it. The steps build on each other: the selection left by one press is the starting
// point of the next.
TEST_F(PageWindowTest, AClickSelectsAndTheViewMayCancel) {
    const Handle page = PageOf(window_);
    const Handle text = Text(page, {-1000, 1000, 1000, 500}, "Title");
    Send(WM_LBUTTONDOWN, 0, ClientPoint(0, 750));
    Send(WM_LBUTTONUP, 0, ClientPoint(0, 750));
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection), static_cast<LRESULT>(text));
    // Fatal, because front() on an empty vector is undefined. The first notice of a click must be
    // the press itself, carrying the object under the mouse.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().code, static_cast<UINT>(Notification::ButtonDown));
    EXPECT_EQ(calls.front().object, text);

    // A click on empty paper clears the selection; a cancelled press changes nothing.
    Send(WM_LBUTTONDOWN, 0, ClientPoint(0, -3000));
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection), 0);
    // The selection is empty at this point, so if the cancelled press over the text had any
    // effect, it would show as a selected handle.
    answer = 1;
    Send(WM_LBUTTONDOWN, 0, ClientPoint(0, 750));
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection), 0);

    // Delete asks the view first; a refusal keeps the object.
    answer = 0;
    // The text is selected while the view still agrees, since Delete needs a selection to act on.
    // Only then does the answer turn to a refusal.
    Send(WM_LBUTTONDOWN, 0, ClientPoint(0, 750));
    answer = 1;
    Send(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Store().KindOf(text), Kind::Text);
    EXPECT_TRUE(Called(Notification::KeyAction));
    answer = 0;
    // Clearing the list makes sure the DeleteRequest found below comes from this second key press
    // and not from the refused one.
    calls.clear();
    Send(WM_KEYDOWN, VK_DELETE);
    EXPECT_TRUE(Called(Notification::DeleteRequest));
    EXPECT_EQ(Store().KindOf(text), Kind::None);
}

// Drags with the ellipse tool and checks the object that results, the notification for it and the
// return to the select tool.
TEST_F(PageWindowTest, ToolsDrawNewObjectsWhereTheMouseWent) {
    EXPECT_NE(Send(pagewin::message::kSetTool, static_cast<WPARAM>(pagewin::Tool::Ellipse)), FALSE);
    EXPECT_EQ(Send(pagewin::message::kGetTool), static_cast<LRESULT>(pagewin::Tool::Ellipse));
    Send(WM_LBUTTONDOWN, 0, ClientPoint(-1000, 1000));
    // The move stops at (0, 0) but the button is released at (1000, -500), so the finished box
    // must follow the release point and not the last move.
    Send(WM_MOUSEMOVE, 0, ClientPoint(0, 0));
    Send(WM_LBUTTONUP, 0, ClientPoint(1000, -500));
    // The window selects what it has just drawn, which is how the test gets the new object's
    // handle.
    const Handle made =
        static_cast<Handle>(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection));
    // An ellipse is not a kind of its own: it is a Fill object whose shape attribute says Ellipse.
    ASSERT_EQ(Store().KindOf(made), Kind::Fill);
    EXPECT_EQ(Store().SignedOf(made, pagewin::kFillShape), static_cast<int>(pagewin::FillShape::Ellipse));
    const pagewin::Rectangle box = Store().RectangleOf(made, pagewin::kRectangle);
    // Mouse positions are whole pixels, and one pixel covers 1000 / dotsPerInch page units. At 100
    // dots per inch that is 10 units, and the extra 1 allows for rounding, making 11.
    const double slack = 1000 / pagewin::PageWindow::From(window_)->Mapping().dotsPerInch + 1; // a pixel
    EXPECT_NEAR(box.left, -1000, slack);
    EXPECT_NEAR(box.top, 1000, slack);
    EXPECT_NEAR(box.right, 1000, slack);
    EXPECT_NEAR(box.bottom, -500, slack);
    EXPECT_TRUE(Called(Notification::Created));
    // A drawing tool serves for one object. Afterwards the window is back to selecting, so the
    // next press does not draw again.
    EXPECT_EQ(Send(pagewin::message::kGetTool), static_cast<LRESULT>(pagewin::Tool::Select));

    // Arrows come from the line tool's ends.
    EXPECT_NE(Send(pagewin::message::kSetLineToolEnd, pagewin::kLineEnd, 2), FALSE);
    EXPECT_EQ(Send(pagewin::message::kGetLineToolEnd, pagewin::kLineEnd), 2);
    // An end style of 3 is out of range and refused, whereas 2 was accepted and read back.
    EXPECT_EQ(Send(pagewin::message::kSetLineToolEnd, pagewin::kLineEnd, 3), FALSE);
}

// There is a single step that kUndoRedo swaps back and forth: the width goes from 8500 to 4000,
// back to 8500 by the first call and to 4000 again by the second. IsUndone tells on which side of
// the swap the page stands.
TEST_F(PageWindowTest, OneStepUndoesAndRedoes) {
    const Handle record = static_cast<Handle>(Send(pagewin::message::kSourceRecord));
    auto isUndone = pagewin::Entry<Ordinal::IsUndone>();
    char label[128] = {};
    // No step has been recorded yet, so there is no label to give.
    EXPECT_EQ(Send(pagewin::message::kUndoLabel, sizeof label, reinterpret_cast<LPARAM>(label)), FALSE);
    // Recording must come before the change, because it keeps the page as it is at that moment,
    // here with its width of 8500.
    EXPECT_EQ(Send(pagewin::message::kRecordUndo, 0, reinterpret_cast<LPARAM>("Page Size")), 0);
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 4000);
    EXPECT_NE(Send(pagewin::message::kUndoLabel, sizeof label, reinterpret_cast<LPARAM>(label)), FALSE);
    EXPECT_STREQ(label, "Page Size");
    EXPECT_EQ(isUndone(record), FALSE);

    EXPECT_NE(Send(pagewin::message::kUndoRedo), FALSE);
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageWidth), 8500);
    // The source record is asked for again after each swap, so the check does not depend on the
    // earlier handle still naming the page's record.
    const Handle now = static_cast<Handle>(Send(pagewin::message::kSourceRecord));
    EXPECT_NE(isUndone(now), FALSE);
    EXPECT_NE(Send(pagewin::message::kUndoRedo), FALSE);
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageWidth), 4000);
    EXPECT_EQ(isUndone(static_cast<Handle>(Send(pagewin::message::kSourceRecord))), FALSE);
    EXPECT_EQ(isUndone(0x7FFFFFF0), FALSE);

    // With recording off nothing is kept to undo.
    EXPECT_NE(Send(pagewin::message::kUndoRecording, 1, 0), FALSE);
    Send(pagewin::message::kRecordUndo);
    // The step swapped above could still have been used before recording went off, so this also
    // shows that it is no longer offered.
    EXPECT_EQ(Send(pagewin::message::kUndoRedo), FALSE);
    // The message answers the former state: the first call found recording on, and this one,
    // turning it back on, finds it off.
    EXPECT_EQ(Send(pagewin::message::kUndoRecording, 1, 1), FALSE);
}

TEST_F(PageWindowTest, TheSelectionTravelsByTheClipboard) {
    const Handle text = Text(PageOf(window_), {-1000, 1000, 1000, 500}, "Copied title");
    // Copy takes the selection, so the text has to be selected first.
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, text), pagewin::kResultOk);
    ASSERT_NE(Send(pagewin::message::kCopy), FALSE);
    other_ = MakeWindow();
    ASSERT_NE(other_, nullptr);
    EXPECT_NE(Send(pagewin::message::kCanPaste, 0, 0, other_), FALSE);
    ASSERT_NE(Send(pagewin::message::kPaste, 0, 0, other_), FALSE);
    // The pasted object becomes the selection of the window that received it. Both windows share
    // one object store, so a new handle and the other page as parent prove a real copy and not the
    // original.
    const Handle pasted =
        static_cast<Handle>(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection, 0, other_));
    ASSERT_EQ(Store().KindOf(pasted), Kind::Text);
    EXPECT_NE(pasted, text);
    EXPECT_EQ(Store().TextOf(pasted, pagewin::kTextString), "Copied title");
    EXPECT_EQ(Store().Find(pasted)->parent, PageOf(other_));

    // Cut removes the original.
    ASSERT_NE(Send(pagewin::message::kCut), FALSE);
    // Cut acts on the text because it is still selected in window_: neither the copy nor the paste
    // into the other window changed that selection.
    EXPECT_EQ(Store().KindOf(text), Kind::None);
}

// Links a worksheet to the page's data, lets a change of the sheet reach the page, and then
// unlinks it.
TEST_F(PageWindowTest, TheWorksheetWindowLinksTheData) {
    HWND grid = sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>()(0, "Data 1", 0, 0, 300, 200,
                                                                         parent_->hwnd(), 0);
    ASSERT_NE(grid, nullptr);
    // The page engine knows worksheets by number. 0 would mean that the window has no sheet, and
    // the checks below would then prove nothing.
    const WORD sheet = pagewin::SheetOfWorksheet(grid);
    ASSERT_NE(sheet, 0);
    const Handle page = PageOf(window_);
    const Handle link =
        static_cast<Handle>(Send(pagewin::message::kGetPageAttribute, pagewin::kPageDataLink));
    EXPECT_NE(Send(pagewin::message::kLinkWorksheet, 1, reinterpret_cast<LPARAM>(grid)), FALSE);
    EXPECT_EQ(Store().IntegerOf(link, pagewin::kLinkSheet), sheet);

    // A change of the sheet marks the page; the idle time repaints its window.
    pagewin::PageEngine::Instance().MarkDrawn(page);
    // MarkDrawn has just cleared the page's mark, so the one page counted here is marked by the
    // sheet's change alone. Refreshing then repaints that one page, and Idle finds nothing left to
    // do.
    EXPECT_EQ(pagewin::Entry<Ordinal::SheetCellsChanged>()(sheet), 1);
    EXPECT_EQ(pagewin::PageWindow::RefreshMarkedPages(), 1);
    EXPECT_EQ(pagewin::Entry<Ordinal::Idle>()(), FALSE);

    // The worksheet gone, the page keeps where its data came from.
    EXPECT_NE(Send(pagewin::message::kLinkWorksheet, 1, 0), FALSE);
    // Unlinking clears the live sheet number but keeps the same number as the data's source, and
    // the state says the link is cut.
    EXPECT_EQ(Store().IntegerOf(link, pagewin::kLinkSheet), 0u);
    EXPECT_EQ(Store().IntegerOf(link, pagewin::kLinkDataSheet), sheet);
    EXPECT_EQ(Store().IntegerOf(link, pagewin::kLinkState), pagewin::kLinkUnlinked);
    // The grid goes last, after the page has let go of it.
    sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(grid);
}

// Takes the page through the usual IPersistStorage sequence: class, dirty state, save, then load
// into a second window. It ends with a load that must fail without harm.
TEST_F(PageWindowTest, ThePageIsSavedAndLoadedThroughItsObject) {
    auto* unknown =
        reinterpret_cast<IUnknown*>(Send(pagewin::message::kGetSetting, pagewin::kSettingOleObject, 1));
    ASSERT_NE(unknown, nullptr);
    IPersistStorage* persist = nullptr;
    // QueryInterface adds a reference, which the Release at the end of the test gives back.
    ASSERT_EQ(unknown->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)), S_OK);
    CLSID classId;
    ASSERT_EQ(persist->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, pagewin::kPageObjectClassId);
    const CLSID given{0x3C4D90C0, 0x9B23, 0x11CE, {0xA2, 0xAB, 0x00, 0xAA, 0x00, 0x69, 0x1A, 0x3F}};
    // The object reports the page engine's own class until another one is set, and then reports
    // exactly the one given.
    Send(pagewin::message::kSetSetting, pagewin::kSettingClassId, reinterpret_cast<LPARAM>(&given));
    persist->GetClassID(&classId);
    EXPECT_EQ(classId, given);

    Text(PageOf(window_), {-1000, 1000, 1000, 500}, "Saved title");
    // Marks the page as modified explicitly, so the dirty state is known before the save.
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageModified, 1);
    EXPECT_EQ(persist->IsDirty(), S_OK);
    IStorage* storage = nullptr;
    // With no name the storage is a temporary file, and STGM_DELETEONRELEASE removes it at the
    // last Release.
    ASSERT_EQ(StgCreateDocfile(nullptr,
                               STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | STGM_DELETEONRELEASE, 0,
                               &storage),
              S_OK);
    // FALSE says that this is not the storage the object was loaded from. SaveCompleted then ends
    // the save, and the object must report itself unmodified.
    ASSERT_EQ(persist->Save(storage, FALSE), S_OK);
    ASSERT_EQ(persist->SaveCompleted(nullptr), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    IStream* stream = nullptr;
    ASSERT_EQ(
        storage->OpenStream(pagewin::kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream),
        S_OK);
    // The stream was opened for exclusive use, so it has to be released before the other window's
    // load opens it.
    stream->Release();

    // Another window loads the page.
    other_ = MakeWindow();
    auto* otherUnknown = reinterpret_cast<IUnknown*>(
        Send(pagewin::message::kGetSetting, pagewin::kSettingOleObject, 1, other_));
    IPersistStorage* otherPersist = nullptr;
    ASSERT_EQ(otherUnknown->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&otherPersist)),
              S_OK);
    ASSERT_EQ(otherPersist->Load(storage), S_OK);
    // Asked for after the load, so this is the page that the load left in the window.
    const Handle page = PageOf(other_);
    bool found = false;
    for (const Handle child : Store().ChildrenOf(page, Kind::Text))
        found = found || Store().TextOf(child, pagewin::kTextString) == "Saved title";
    EXPECT_TRUE(found);
    EXPECT_EQ(Store().KindOf(static_cast<Handle>(Send(pagewin::message::kSourceRecord, 0, 0, other_))),
              Kind::SourceRecord);
    // A storage without a page stream changes nothing.
    IStorage* empty = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr,
                               STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | STGM_DELETEONRELEASE, 0,
                               &empty),
              S_OK);
    EXPECT_EQ(otherPersist->Load(empty), STG_E_FILENOTFOUND);
    // One text, neither lost nor doubled, shows that the failed load left the page from the first
    // load alone.
    EXPECT_EQ(Store().ChildrenOf(page, Kind::Text).size(), 1u);
    // Both objects give up any hold on their storage before the storages themselves are released.
    otherPersist->HandsOffStorage();
    otherPersist->Release();
    persist->HandsOffStorage();
    persist->Release();
    empty->Release();
    storage->Release();
}

TEST_F(PageWindowTest, GroupsGatherAndReleaseTheirObjects) {
    const Handle page = PageOf(window_);
    const Handle first = Text(page, {-1000, 1000, 0, 500}, "One");
    const Handle second = Text(page, {500, 200, 1500, -300}, "Two");
    // Grouping needs a selection. Creating the two texts by ordinal does not select them.
    EXPECT_EQ(Send(pagewin::message::kGroup), FALSE); // nothing selected
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelectAll, 0), pagewin::kResultOk);
    ASSERT_NE(Send(pagewin::message::kGroup), FALSE);
    const Handle group =
        static_cast<Handle>(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection));
    ASSERT_EQ(Store().KindOf(group), Kind::Group);
    EXPECT_EQ(Store().Find(first)->parent, group);
    EXPECT_EQ(Store().Find(second)->parent, group);
    // The group's box is the union of its members: left -1000 and top 1000 come from the first
    // text, right 1500 and bottom -300 from the second.
    EXPECT_EQ(Store().RectangleOf(group, pagewin::kRectangle), (pagewin::Rectangle{-1000, 1000, 1500, -300}));
    // A click inside the group's span selects the group.
    Send(WM_LBUTTONDOWN, 0, ClientPoint(1000, 0));
    // The point (1000, 0) lies in the second text's own box too, so this also shows that a member
    // of a group is not selected in its place.
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelection),
              static_cast<LRESULT>(group));

    ASSERT_NE(Send(pagewin::message::kUngroup), FALSE);
    // Ungrouping deletes the group object, hands its members back to the page and leaves both of
    // them selected.
    EXPECT_EQ(Store().KindOf(group), Kind::None);
    EXPECT_EQ(Store().Find(first)->parent, page);
    EXPECT_EQ(Send(pagewin::message::kGetPageAttribute, pagewin::kPageSelectedCount), 2);
    // Undo brings the group back.
    ASSERT_NE(Send(pagewin::message::kUndoRedo), FALSE);
    // The group is looked for by kind and not by its old handle, since the restored object may
    // have another one.
    EXPECT_EQ(Store().ChildrenOf(page, Kind::Group).size(), 1u);
}

TEST_F(PageWindowTest, SizesShowInThePagesUnitAndAreasZoom) {
    HWND edit =
        CreateWindowEx(0, "EDIT", "", WS_CHILD, 0, 0, 80, 20, parent_->hwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    char text[64] = {};
    struct Case {
        pagewin::Unit unit;
        const char* shown;
    };
    // The page is 8500 units wide, a thousandth of an inch each: 8.5 inches, times 25.4 is 215.9
    // mm, times 72 is 612 points. Inches show three decimals, the other units one.
    for (const Case& c : {Case{pagewin::Unit::Inches, "8.500in"}, Case{pagewin::Unit::Millimetres, "215.9mm"},
                          Case{pagewin::Unit::Points, "612.0pt"}}) {
        // Setting the unit answers the unit now in force, not the one before.
        EXPECT_EQ(Send(pagewin::message::kUnit, 1, static_cast<LPARAM>(c.unit)),
                  static_cast<LRESULT>(c.unit));
        EXPECT_NE(Send(pagewin::message::kFillUnitText, pagewin::kPageWidth, reinterpret_cast<LPARAM>(edit)),
                  FALSE);
        GetWindowText(edit, text, sizeof text);
        EXPECT_STREQ(text, c.shown);
    }
    // An unknown unit is inches.
    EXPECT_EQ(Send(pagewin::message::kUnit, 1, 0), static_cast<LRESULT>(pagewin::Unit::Inches));
    DestroyWindow(edit);

    // A page rectangle converts to where it shows; zooming onto it fills the window.
    RECT area{-1000, 1000, 1000, -1000};
    // The rectangle is converted in place. Page y grows upwards and client y downwards, so top
    // 1000 and bottom -1000 must come out with top less than bottom.
    ASSERT_NE(Send(pagewin::message::kConvertRectangle, 2, reinterpret_cast<LPARAM>(&area)), FALSE);
    EXPECT_LT(area.left, area.right);
    EXPECT_LT(area.top, area.bottom);
    const LRESULT before = Send(pagewin::message::kGetZoom);
    // Zooming onto an area takes it on the screen.
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    // The conversion gave client coordinates, so both corners are moved to the screen before the
    // zoom messages get them.
    ClientToScreen(window_, &corners[0]);
    ClientToScreen(window_, &corners[1]);
    area = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ASSERT_NE(Send(pagewin::message::kBeginZoomArea, 2, reinterpret_cast<LPARAM>(&area)), FALSE);
    ASSERT_NE(Send(pagewin::message::kEndZoomArea, 0, reinterpret_cast<LPARAM>(&area)), FALSE);
    EXPECT_NE(Send(pagewin::message::kGetZoom), before);
    // A fresh copy of the page rectangle, because `area` now holds screen coordinates.
    RECT again{-1000, 1000, 1000, -1000};
    Send(pagewin::message::kConvertRectangle, 2, reinterpret_cast<LPARAM>(&again));
    EXPECT_NEAR(again.bottom - again.top, 400, 40); // the window's height, to a zoom step of 10 %
    // Left equals right, so the area has no width that a zoom could fit to the window, and the
    // message refuses it.
    RECT flat{10, 10, 10, 50};
    EXPECT_EQ(Send(pagewin::message::kEndZoomArea, 0, reinterpret_cast<LPARAM>(&flat)), FALSE);
}

// The current graph is the one the user made current, not merely the newest; the current
// graph's attributes (0x603) answer its values.
TEST_F(PageWindowTest, TheCurrentGraphIsTheOneMadeCurrentAndAnswersItsAttributes) {
    // The plot kind goes in the high word and the graph type in the low word of one LPARAM.
    const LPARAM scatter =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    auto current = [&] {
        return static_cast<Handle>(Send(pagewin::message::kGetPageAttribute, pagewin::kPageCurrentObject,
                                        pagewin::kCurrentGraphIndex));
    };
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageCreateGraph, scatter),
              pagewin::kResultOk);
    const Handle first = current();
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageCreateGraph, scatter),
              pagewin::kResultOk);
    const Handle second = current();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first) << "a new graph is current";

    // The second graph is the newest, so making the first one current again tells the two notions
    // apart.
    ASSERT_EQ(
        Send(pagewin::message::kSetPageAttribute, pagewin::kPageCurrentGraph, static_cast<LPARAM>(first)),
        pagewin::kResultOk);
    EXPECT_EQ(current(), first);
    // No graph is named here: the message answers for the current one. Walking up from the plot to
    // its graph then proves that it came from the first graph.
    const auto firstPlot =
        static_cast<Handle>(Send(pagewin::message::kGetGraphAttribute, pagewin::kGraphPlot, 0));
    EXPECT_NE(firstPlot, 0u);
    EXPECT_EQ(Store().AncestorOf(firstPlot, Kind::Graph), first) << "the first graph's own plot";
}

TEST_F(PageWindowTest, Ordinal154DrawsThePageOnAContext) {
    const Handle page = PageOf(window_);
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 2000);
    Send(pagewin::message::kSetPageAttribute, pagewin::kPageHeight, 1000);
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
    Send(pagewin::message::kSetPageAttribute, pagewin::kColour, 0x0000FF);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        HDC dc = win::CreatePainterDC(&painter);
        const Handle record = static_cast<Handle>(Send(pagewin::message::kSourceRecord));
        // The ordinal draws from a source record. The page's own handle is refused, as the next
        // call shows.
        EXPECT_NE(pagewin::Entry<Ordinal::DrawPage>()(record, 0, window_, dc, dc, 0, 0, 0, 0), FALSE);
        EXPECT_EQ(pagewin::Entry<Ordinal::DrawPage>()(page, 0, window_, dc, dc, 0, 0, 0, 0),
                  FALSE); // no record
        // The context draws through the painter, so it is released while the painter still exists.
        // The painter then ends with its scope, before any pixel is read.
        win::ReleasePainterDC(dc);
    }
    // 2 x 1 inches of red paper at the context's resolution, from its origin.
    const int dpi = image.logicalDpiX();
    // At 96 dots per inch the paper covers 192 by 96 pixels: (190, 94) is just inside its lower
    // right corner and (194, 5) just past its right edge.
    EXPECT_EQ(QColor(image.pixel(2 * dpi - 2, dpi - 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(2 * dpi + 2, 5)), QColor(Qt::white));
}

} // namespace

// An import holds redrawing: the page changes and is marked, yet nothing paints until it ends.
TEST_F(PageWindowTest, AnImportHoldsRedrawingUntilItEnds) {
    pagewin::PageEngine& engine = pagewin::PageEngine::Instance();
    const Handle page = PageOf(window_);
    // Runs the paints the window asked for; answers whether the page was drawn since marked.
    const auto painted = [&] {
        // Events are run twice so that a repaint posted during the first pass is delivered as
        // well.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return !engine.NeedsRedraw(page);
    };
    // Flushes the paints left from opening the window, so none of them can clear the mark set
    // below.
    painted();
    Send(pagewin::message::kImporting, 1, 1);
    engine.MarkForRedraw(page);
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 4100), pagewin::kResultOk);
    EXPECT_FALSE(painted());
    // Nothing else changes after this message, so ending the import must by itself bring the held
    // paint about.
    Send(pagewin::message::kImporting, 0, 1);
    EXPECT_TRUE(painted());
}

// Only the notebook's current page shows its selection, as a window that is not active does
// not; a page that is not current still draws its changes.
TEST_F(PageWindowTest, OnlyTheCurrentPageShowsItsSelection) {
    pagewin::PageEngine& engine = pagewin::PageEngine::Instance();
    const Handle page = PageOf(window_);
    Text(page, {-1000, 1000, 0, 500}, "Selected");
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageSelectAll, 0), pagewin::kResultOk);
    ASSERT_FALSE(engine.Selection(page).empty());
    // The selection's colour anywhere in the window's picture.
    const auto selectionShown = [&] {
        // Pending events run first, then the widget is rendered into a picture and each pixel is
        // compared until one has exactly the selection's colour.
        QCoreApplication::processEvents();
        const QImage shot = win::WindowWidget(window_)->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (QColor(shot.pixel(x, y)) == QColor(0, 90, 200))
                    return true;
        return false;
    };
    EXPECT_TRUE(selectionShown()) << "a new window's page counts as current";
    EXPECT_EQ(Send(pagewin::message::kCurrentPage, 0), 1) << "the previous flag";
    EXPECT_FALSE(selectionShown());
    EXPECT_FALSE(engine.Selection(page).empty()) << "the selection stays, unseen";
    // Marks the page and changes its width while it is not current; the mark must be gone once the
    // events have run.
    engine.MarkForRedraw(page);
    ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 4200), pagewin::kResultOk);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(engine.NeedsRedraw(page)) << "changes are drawn on a page that is not current";
    EXPECT_EQ(Send(pagewin::message::kCurrentPage, 1), 0);
    EXPECT_TRUE(selectionShown());
}

// After a load the window shows the loaded page afresh: whole, with the select tool, and with
// no undo step that would bring back the page the load replaced.
TEST_F(PageWindowTest, ALoadShowsThePageAfresh) {
    // One piece of window state: the message that sets it, the message that reads it, and what the
    // read answers before and after the load.
    struct State {
        const char* name;
        UINT set;
        WPARAM wParam;
        LPARAM lParam;
        UINT read;
        LRESULT before;
        LRESULT after;
    };
    const State states[] = {
        {"zoom", pagewin::message::kSetZoom, 25, 0, pagewin::message::kGetZoom, 25, pagewin::kZoomFit},
        {"tool", pagewin::message::kSetTool, static_cast<WPARAM>(pagewin::Tool::Line), 0,
         pagewin::message::kGetTool, static_cast<LRESULT>(pagewin::Tool::Line),
         static_cast<LRESULT>(pagewin::Tool::Select)},
        {"undo", pagewin::message::kRecordUndo, 0, reinterpret_cast<LPARAM>("Page Size"),
         pagewin::message::kUndoLabel, TRUE, FALSE},
    };
    for (const State& state : states)
        Send(state.set, state.wParam, state.lParam);
    char label[128] = {};
    // Each read gets the label buffer and its size so that one loop serves for all rows, though
    // only the undo label is there to fill it.
    for (const State& state : states)
        EXPECT_EQ(Send(state.read, sizeof label, reinterpret_cast<LPARAM>(label)), state.before)
            << state.name;
    // No page is actually loaded here. The message alone must reset the zoom, the tool and the
    // undo step.
    EXPECT_NE(Send(pagewin::message::kLoaded), FALSE);
    for (const State& state : states)
        EXPECT_EQ(Send(state.read, sizeof label, reinterpret_cast<LPARAM>(label)), state.after) << state.name;
    EXPECT_EQ(Send(pagewin::message::kUndoRedo), FALSE);
}

// Settings keep what they are given; preparing an older format answers the value it replaced,
// which the caller sends back to restore it.
TEST_F(PageWindowTest, SettingsKeepTheirValuesAndPreparingAnOlderFormatAnswersThePrevious) {
    struct Setting {
        UINT code;
        LPARAM value;
        LRESULT answer; // to setting the value over a first value of 7
    };
    const Setting settings[] = {
        {pagewin::kSettingViewValue, 3, 0},
        {pagewin::kSettingSaveFormat, 0x30000, 0},
        {pagewin::kSettingLoaded, 0, 0},
        {pagewin::kSettingFormat, 0x30000, 0},
        {pagewin::kSettingPrepareOlder, 0x30000, 7},
    };
    // Each setting is first given 7 and then its value. Only preparing an older format answers
    // that 7; the others answer 0, and all read back the new value.
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.code);
        Send(pagewin::message::kSetSetting, setting.code, 7);
        EXPECT_EQ(Send(pagewin::message::kSetSetting, setting.code, setting.value), setting.answer);
        EXPECT_EQ(Send(pagewin::message::kGetSetting, setting.code), setting.value);
    }
    // The loop left 0x30000 in place, so setting 0x20000 answers 0x30000. Sending that answer back
    // returns 0x20000 and restores the first value.
    const LRESULT previous = Send(pagewin::message::kSetSetting, pagewin::kSettingPrepareOlder, 0x20000);
    EXPECT_EQ(previous, 0x30000);
    EXPECT_EQ(Send(pagewin::message::kSetSetting, pagewin::kSettingPrepareOlder, previous), 0x20000);
    EXPECT_EQ(Send(pagewin::message::kGetSetting, pagewin::kSettingPrepareOlder), 0x30000);
}
