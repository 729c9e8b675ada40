// The wizard dialog over a test picker and a data view of its own: the steps, the pick list
// built from worksheet selections, Finish and Cancel reported to the view, and the end of the
// picking job whichever way the wizard or its view goes.
#include "wizard_fixture.h"

#include "graph/graph_wizard.h"
#include "notebook/picking_wizard.h"

#include "platform/classlib/doctempl.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"

#include <gtest/gtest.h>

using wizard_testing::ListData;
using wizard_testing::ListTexts;
using wizard_testing::TestDataView;
using wizard_testing::TestPicker;

namespace {

// A step is known by its id, not by its place in the picker's list: this one appears as "Step 1"
// in the heading checked below.
constexpr UINT kTypeStep = 1;

// Each test opens a real wizard window and reads its state from the child windows by control id,
// so what is checked is what a user would see. The fixture base provides the view, the frame and
// the message box expectations.
class WizardDialog : public wizard_testing::WizardTest {
protected:
    // A picker with a list step and the column step, made active over the view, and its
    // wizard opened and registered as the commands do.
    OGraphWizard* Open(TestDataView* view, TestPicker* made) {
        // Kept for inspection only. In tests that loop, each Open replaces it, and it is stale
        // once the picking has ended.
        picker = made;
        return OpenWizard(view, made);
    }
    static TestPicker* ColumnPicker() { return new TestPicker({{kColumnStep, kPickPage}}); }
    static TestPicker* TwoStepPicker() {
        return new TestPicker({{kTypeStep, kListPage}, {kColumnStep, kPickPage}});
    }

    HWND Control(OGraphWizard* wizard, int id) { return ::GetDlgItem(wizard->GetSafeHwnd(), id); }
    std::vector<std::string> Picks(OGraphWizard* wizard) {
        return ListTexts(Control(wizard, IDC_WIZARD_LIST));
    }
    bool Enabled(OGraphWizard* wizard, int id) { return ::IsWindowEnabled(Control(wizard, id)) != FALSE; }
    // IsWindowVisible also needs the parents to be visible, so a true answer proves that the
    // wizard itself is showing.
    bool Visible(OGraphWizard* wizard, int id) { return ::IsWindowVisible(Control(wizard, id)) != FALSE; }
    // The command is sent, not posted, so the handler has finished when this returns. Nothing here
    // looks at whether the button is enabled; tests check that separately.
    void Click(OGraphWizard* wizard, int id) {
        ::SendMessage(wizard->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(Control(wizard, id)));
    }
    // LB_SETCURSEL and CB_SETCURSEL send no notification of their own, so a test sets the
    // selection first and then reports it through this.
    void Notify(OGraphWizard* wizard, int id, WORD code) {
        ::SendMessage(wizard->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code),
                      reinterpret_cast<LPARAM>(Control(wizard, id)));
    }
    CRect PlaceOf(OGraphWizard* wizard, int id) {
        // The two corners are mapped one by one from screen to client coordinates, so places
        // compare between controls wherever the wizard stands on the screen.
        CRect rect;
        ::GetWindowRect(Control(wizard, id), &rect);
        ::ScreenToClient(wizard->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rect.left));
        ::ScreenToClient(wizard->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rect.right));
        return rect;
    }

    TestPicker* picker = nullptr;
};

} // namespace

TEST(ColumnPicker, AdvanceMovesAlongTheStepsAndStaysAtEitherEnd) {
    TestPicker picker({{kTypeStep, kListPage}, {kColumnStep, kPickPage}});
    struct Move {
        int direction;
        UINT step;
    };
    // The rows share one picker, so each move starts where the last one ended: 0 stays, -1 at the
    // first step stays, 1 goes on, a second 1 stays at the end, and -1 comes back.
    const Move moves[] = {{0, kTypeStep},   {-1, kTypeStep},  {1, kColumnStep},
                          {1, kColumnStep}, {0, kColumnStep}, {-1, kTypeStep}};
    for (const Move& move : moves) {
        EXPECT_EQ(picker.Advance(move.direction), move.step) << move.direction;
        EXPECT_EQ(picker.GetStep(), move.step);
    }
}

// The arguments are the column where the drag began, the one where it ended, and the selection
// mode; the result lists the columns in the order they fill the entries.
TEST(PickedColumns, EachModeTakesItsColumnsInTheOrderTheUserDragged) {
    struct Case {
        long first, last;
        int mode;
        std::vector<long> expected;
    };
    // Mode 0 takes the whole range in the drag's direction. Mode 1 takes just the two ends, lower
    // one first, so 6..2 gives 2, 6, and a single column is taken once. Mode 2 shortens a wide
    // range to four: 1..6 gives 1, 2, 3, 6, while 6..1 gives 6, 5, 1, 4, with the end column ahead
    // of the third one.
    const Case cases[] = {
        {2, 5, 0, {2, 3, 4, 5}}, {5, 2, 0, {5, 4, 3, 2}}, {3, 3, 0, {3}},          {2, 6, 1, {2, 6}},
        {6, 2, 1, {2, 6}},       {4, 4, 1, {4}},          {1, 6, 2, {1, 2, 3, 6}}, {6, 1, 2, {6, 5, 1, 4}},
        {1, 3, 2, {1, 2, 3}},    {3, 1, 2, {3, 2, 1}},    {0, 3, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " mode " << c.mode);
        EXPECT_EQ(PickedColumns(c.first, c.last, c.mode), c.expected);
    }
}

TEST(PlaceOverOwner, CentresAcrossTheOwnerOnItsBottomEdgeAndStaysOnTheScreen) {
    // The screen size is passed in, so the results do not depend on the machine running the test.
    const CSize screen(1024, 768);
    struct Case {
        CRect owner;
        CRect expected;
    };
    // A 400 x 300 window.
    const Case cases[] = {
        {CRect(100, 100, 900, 700), CRect(300, 400, 700, 700)},
        // An owner too far left, too high: pushed right and down onto the screen.
        {CRect(-600, -50, 0, 200), CRect(0, 0, 400, 300)},
        // Too far right and below the screen: pushed back.
        {CRect(900, 500, 1300, 900), CRect(624, 468, 1024, 768)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner.left << "," << c.owner.top);
        // For the first owner the centre is 500, so the window spans 300 to 700 and its bottom
        // sits at 700. For the second, the centre -300 would give left -500 and top -100, both
        // raised to 0. For the third, 900 to 1300 is moved back to end at 1024, and the bottom
        // from 900 to 768. The size stays 400 x 300.
        EXPECT_EQ(PlaceOverOwner(CRect(0, 0, 400, 300), c.owner, screen), c.expected);
    }
}

TEST_F(WizardDialog, PickListValuesFollowTheirEntriesAndRefuseIndicesPastTheEnd) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    OPickListBox& list = wizard->GetPickList();
    // Clears the waiting entry the column page put in, so that the indices below count only a, b
    // and c.
    list.SendMessage(LB_RESETCONTENT);
    for (const char* text : {"a", "b", "c"})
        list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // With three entries, 3 is the first index past the end. The setters report a bad index with
    // -1, while the getter answers 0, the same as for an entry that was never given a value.
    EXPECT_EQ(list.SetFirstValue(3, 7), -1);
    EXPECT_EQ(list.SetSecondValue(-1, 7), -1);
    EXPECT_EQ(list.GetFirstValue(99), 0u);
    ASSERT_EQ(list.SetFirstValue(1, 11), 0);
    ASSERT_EQ(list.SetSecondValue(2, 22), 0);
    // An entry inserted before them moves them down; deleting it moves them back.
    list.SendMessage(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
    // "b" moved from 1 to 2 and "c" from 2 to 3, each with its own value. The insertion was a
    // plain list box message, so the box itself has to keep the values in step.
    EXPECT_EQ(list.GetFirstValue(2), 11u);
    EXPECT_EQ(list.GetSecondValue(3), 22u);
    // Index 1 is now "a", which never had a value; 11 here would mean that the values stayed with
    // the index instead of the entry.
    EXPECT_EQ(list.GetFirstValue(1), 0u);
    list.SendMessage(LB_DELETESTRING, 0);
    EXPECT_EQ(list.GetFirstValue(1), 11u);
    EXPECT_EQ(list.GetSecondValue(2), 22u);
    list.SendMessage(LB_RESETCONTENT);
    // The list is empty again, so nothing of the old values may show through.
    EXPECT_EQ(list.GetFirstValue(1), 0u);
}

TEST_F(WizardDialog, OpensOnThePickersFirstStepWithItsCaptionTextsAndButtons) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    OGraphWizard* wizard = Open(view, TwoStepPicker());
    ASSERT_NE(wizard, nullptr);
    // Opening starts the picker exactly once and ties it to this wizard.
    EXPECT_EQ(picker->begun, 1);
    EXPECT_EQ(picker->GetWizard(), wizard);
    char caption[64] = {};
    ::GetWindowText(wizard->GetSafeHwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Test Picker");
    // A list page: the list is the only page control, in its large place over the combo.
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"Ten", "Twenty"}));
    EXPECT_TRUE(Visible(wizard, IDC_WIZARD_LIST));
    EXPECT_FALSE(Visible(wizard, IDC_WIZARD_TYPE));
    EXPECT_FALSE(Visible(wizard, IDC_WIZARD_CHOICE2));
    EXPECT_TRUE(Visible(wizard, IDC_WIZARD_GROUP));
    // Measured while the list page is showing, to compare with the list's place after the step
    // changes.
    const CRect large = PlaceOf(wizard, IDC_WIZARD_LIST);
    char heading[64] = {};
    ::GetDlgItemText(wizard->GetSafeHwnd(), IDC_WIZARD_HEADING, heading, sizeof heading);
    // The page value of a list page is the chosen entry's item data.
    EXPECT_STREQ(heading, "Step 1 (10)");
    // On the first of two steps there is a way on but none back, and Finish is off while nothing
    // is picked.
    EXPECT_TRUE(Enabled(wizard, IDC_WIZARD_NEXT));
    EXPECT_FALSE(Enabled(wizard, IDC_WIZARD_BACK));
    EXPECT_FALSE(Enabled(wizard, IDOK));

    // On to the column step: the list goes back under the combo, with the label.
    Click(wizard, IDC_WIZARD_NEXT);
    EXPECT_EQ(picker->GetStep(), kColumnStep);
    EXPECT_TRUE(Visible(wizard, IDC_WIZARD_TYPE));
    EXPECT_TRUE(Visible(wizard, IDC_WIZARD_CHOICE2));
    const CRect normal = PlaceOf(wizard, IDC_WIZARD_LIST);
    const CRect combo = PlaceOf(wizard, IDC_WIZARD_TYPE);
    // Only the top edge of the list moves: it starts where the combo now stands and drops below
    // it, while the bottom edge stays, so the list gets shorter.
    EXPECT_LT(large.top, normal.top);
    EXPECT_EQ(large.top, combo.top);
    EXPECT_EQ(normal.bottom, large.bottom);
    // The column step is the last one, so Next goes off and Back comes on.
    EXPECT_FALSE(Enabled(wizard, IDC_WIZARD_NEXT));
    EXPECT_TRUE(Enabled(wizard, IDC_WIZARD_BACK));
    // The column combo lists the block's columns, untitled ones by number.
    HWND columns = Control(wizard, IDC_WIZARD_TYPE);
    // Must hold before the titles are fetched by index.
    ASSERT_EQ(::SendMessage(columns, CB_GETCOUNT, 0, 0), 3);
    char title[32] = {};
    ::SendMessage(columns, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, "Time");
    ::SendMessage(columns, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, "Column 2");
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: "}));
}

// A single selected cell may be no more than the worksheet's cursor, so it is ignored when the
// step opens and counts only when a selection is reported.
TEST_F(WizardDialog, OneCellAsTheColumnStepOpensIsNoPickButTheSameClickLaterIs) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    // Column 1, row 2 alone.
    view->Select(1, 2, 1, 2);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: "}));
    // The selection has not changed since the wizard opened; the report alone turns it into a
    // pick.
    wizard->OnWorksheetSelection();
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Column 2", "Y1: "}));
    EXPECT_EQ(picker->picks, (std::vector<int>{1}));
    // The row range goes to the picker along with the column; for one cell its first and last row
    // are the same.
    EXPECT_EQ(picker->pickRows, (std::vector<std::pair<DWORD, DWORD>>{{2, 2}}));
}

// The columns are selected before the wizard opens, so the opening itself does the picking.
TEST_F(WizardDialog, ADraggedSelectionFillsThePicksInItsDirectionUntilTheListIsFull) {
    struct Case {
        long first, last;
        int mode;
        std::vector<std::string> picks;
        std::vector<int> columns;
    };
    // In mode 1 only the two ends, 0 and 4, are taken, which leaves the third entry waiting.
    const Case cases[] = {
        {0, 2, 0, {"X: Time", "Y1: Column 2", "Y2: Column 3"}, {0, 1, 2}},
        {2, 0, 0, {"X: Column 3", "Y1: Column 2", "Y2: Time"}, {2, 1, 0}},
        // Wider than the three entries: the first three columns only.
        {0, 4, 0, {"X: Time", "Y1: Column 2", "Y2: Column 3"}, {0, 1, 2}},
        {0, 4, 1, {"X: Time", "Y1: Column 5", "Y2: "}, {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " mode " << c.mode);
        TestDataView* view = MakeView(6, 5);
        ASSERT_NE(view, nullptr);
        TestPicker* made = ColumnPicker();
        made->selectionMode = c.mode;
        // The rows are dragged upwards, from 4 to 1.
        view->Select(c.first, 4, c.last, 1);
        OGraphWizard* wizard = Open(view, made);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(Picks(wizard), c.picks);
        EXPECT_EQ(picker->picks, c.columns);
        // Rows are put in ascending order, so 4 to 1 arrives as 1 to 4, whereas the columns keep
        // the direction of the drag.
        EXPECT_EQ(picker->pickRows.front(), std::make_pair(DWORD{1}, DWORD{4}));
        EXPECT_TRUE(Enabled(wizard, IDOK));
        // When the opening selection already gives enough picks, the focus goes to Finish, even if
        // an entry is still waiting.
        EXPECT_EQ(::GetFocus(), Control(wizard, IDOK));
        // Each pass leaves no picking behind: the window goes, its posted messages are run, and
        // the job is ended before the next view is made.
        wizard->DestroyWindow();
        testing::pump();
        EndPicking();
    }
}

TEST_F(WizardDialog, PickingIntoAFullListOverwritesTheCurrentEntryOnly) {
    TestDataView* view = MakeView(5, 5);
    ASSERT_NE(view, nullptr);
    // Three columns fill the three entries on opening, so no waiting entry is left.
    view->Select(0, 0, 2, 4);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(Picks(wizard), (std::vector<std::string>{"X: Time", "Y1: Column 2", "Y2: Column 3"}));
    // The user chooses the second entry and drags over columns 4 and 5.
    ::SendMessage(Control(wizard, IDC_WIZARD_LIST), LB_SETCURSEL, 1, 0);
    Notify(wizard, IDC_WIZARD_LIST, LBN_SELCHANGE);
    // Entries are counted from 1 and list box indices from 0, so index 1 is entry 2.
    EXPECT_EQ(wizard->GetPickEntry(), 2);
    view->Select(3, 0, 4, 4);
    wizard->OnWorksheetSelection();
    // Only column 4, the first of the two, is used. Column 5 does not spill over into the next
    // entry.
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Time", "Y1: Column 4", "Y2: Column 3"}));
    EXPECT_EQ(picker->picks, (std::vector<int>{0, 3, 2}));
}

TEST_F(WizardDialog, RemovingAPickKeepsTheWaitingEntryAndRelabelsTheRest) {
    TestDataView* view = MakeView(5, 4);
    ASSERT_NE(view, nullptr);
    view->Select(0, 0, 2, 4);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    HWND list = Control(wizard, IDC_WIZARD_LIST);
    ASSERT_EQ(Picks(wizard).size(), 3u);

    // The first pick goes: the others move up under their new labels, and a waiting entry
    // follows them since the list is no longer full.
    ::SendMessage(list, LB_SETCURSEL, 0, 0);
    Notify(wizard, IDC_WIZARD_LIST, LBN_DBLCLK);
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Column 2", "Y1: Column 3", "Y2: "}));
    // A waiting entry is marked by its item data, not by its text.
    EXPECT_EQ(ListData(list).back(), kWaitingPickEntry);
    // The labels move up with the picks, so Column 2, once Y1, is now X.
    EXPECT_EQ(picker->picks, (std::vector<int>{1, 2}));

    // Double-clicking the waiting entry, or Delete in the worksheet (1228), removes nothing.
    ::SendMessage(list, LB_SETCURSEL, 2, 0);
    Notify(wizard, IDC_WIZARD_LIST, LBN_DBLCLK);
    // The message answers 1 although nothing was removed.
    EXPECT_EQ(::SendMessage(wizard->GetSafeHwnd(), OVM_RANGEPICK, 0, 0), 1);
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Column 2", "Y1: Column 3", "Y2: "}));

    // 1228 on a filled entry removes it like a double-click.
    ::SendMessage(list, LB_SETCURSEL, 1, 0);
    ::SendMessage(wizard->GetSafeHwnd(), OVM_RANGEPICK, 0, 0);
    // The entry after the removed pick was only waiting, so the list shrinks to one pick and one
    // waiting entry.
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Column 2", "Y1: "}));
    // One pick is too few, so removing one can turn Finish off again.
    EXPECT_FALSE(Enabled(wizard, IDOK));
}

TEST_F(WizardDialog, AColumnChosenInTheComboFillsTheCurrentEntryAndMovesOn) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    HWND combo = Control(wizard, IDC_WIZARD_TYPE);
    ::SendMessage(combo, CB_SETCURSEL, 2, 0);
    Notify(wizard, IDC_WIZARD_TYPE, CBN_SELENDOK);
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Column 3", "Y1: "}));
    // The combo is cleared after each pick, which is how a later selection end can find nothing
    // chosen.
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // A selection end with nothing chosen selects the first column and stops there.
    Notify(wizard, IDC_WIZARD_TYPE, CBN_SELENDOK);
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Column 3", "Y1: "}));
    // The previous notification left the first column selected, so this time the same notification
    // picks it.
    Notify(wizard, IDC_WIZARD_TYPE, CBN_SELENDOK);
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Column 3", "Y1: Time", "Y2: "}));
    EXPECT_EQ(picker->picks, (std::vector<int>{2, 0}));
    EXPECT_TRUE(Enabled(wizard, IDOK));
}

// The limit is tested on both sides of its edge, and the question with both answers.
TEST_F(WizardDialog, ASelectionOfMoreThan16000ColumnsIsQuestioned) {
    struct Case {
        long last;
        bool asked;
        int answer;
        std::size_t picks;
    };
    // Columns count from 0: a last column of 15999 makes 16,000 columns and passes, 16000 makes
    // 16,001 and is asked about. Yes leaves the picks empty; No goes on and fills the three
    // entries.
    const Case cases[] = {
        {15999, false, 0, 3},
        {16000, true, IDYES, 0},
        {16000, true, IDNO, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        TestDataView* view = MakeView(2, 3);
        ASSERT_NE(view, nullptr);
        OGraphWizard* wizard = Open(view, ColumnPicker());
        ASSERT_NE(wizard, nullptr);
        // Selected after the wizard has opened, so the question comes from the reported selection
        // and not from the opening. The range is far wider than the view's three columns.
        view->Select(0, 0, c.last, 1);
        if (c.asked)
            ui.expectMessageBox(testing::HasSubstr("more than 16,000 data columns"), c.answer);
        wizard->OnWorksheetSelection();
        EXPECT_EQ(picker->picks.size(), c.picks);
        wizard->DestroyWindow();
        testing::pump();
        EndPicking();
    }
}

TEST_F(WizardDialog, AnEmptyWorksheetIsReportedAndTheWizardStillOpens) {
    TestDataView* view = MakeView(0, 0);
    ASSERT_NE(view, nullptr);
    // The box appears while the wizard opens, so its answer must be arranged beforehand.
    ui.expectMessageBox("There is no data in your worksheet.", IDOK);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    ASSERT_FALSE(ui.questions().empty());
    EXPECT_EQ(ui.questions().back().caption, "No Data");
    // After the message the column page is set up as usual, with its first entry waiting.
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: "}));
}

TEST_F(WizardDialog, FinishRunsTheGraphJobOnceAndEndsThePicking) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    // Two columns picked on opening, enough for Finish to be enabled.
    view->Select(0, 0, 1, 4);
    bool deleted = false;
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    // The picker reports its own deletion through this flag, so the test can see the moment
    // without touching a freed object. The flag has to outlive the picker.
    picker->deleted = &deleted;
    // The handle is kept because the wizard object may not be asked once its window has closed.
    HWND window = wizard->GetSafeHwnd();

    // A picker that refuses keeps the wizard open on its step.
    picker->finishAnswer = 0;
    Click(wizard, IDOK);
    // Running the queue gives a wrongly posted finish the chance to show up in the job count.
    testing::pump();
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(view->graphJobs, 0);

    picker->finishAnswer = 1;
    Click(wizard, IDOK);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(GetPickingWizard(), nullptr);
    // The wizard is gone already, but the view has yet to handle the posted finish and needs the
    // picks, so the picker must still be alive.
    EXPECT_FALSE(deleted);
    testing::pump();
    EXPECT_EQ(view->graphJobs, 1);
    EXPECT_EQ(view->otherJobs, 0);
    // The picker goes only after the view's handler has run. From here on it may not be used.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GetActivePicker(), nullptr);
}

TEST_F(WizardDialog, OtherKindsGoToTheFinishDispatcherAndAFailingGraphJobStillEnds) {
    for (bool graphJob : {false, true}) {
        SCOPED_TRACE(graphJob);
        TestDataView* view = MakeView(5, 3);
        ASSERT_NE(view, nullptr);
        view->Select(0, 0, 1, 4);
        TestPicker* made = ColumnPicker();
        // The kind alone decides which of the view's two finish paths gets the job.
        made->kind = graphJob ? kGraphDefinitionPicker : kTTestPicker;
        OGraphWizard* wizard = Open(view, made);
        ASSERT_NE(wizard, nullptr);
        view->throwOnFinish = true;
        Click(wizard, IDOK);
        // The finish message is sent by hand instead of being pumped, so that an exception from
        // the graph job comes back to this call. For the other kind the send is expected to return
        // normally.
        if (graphJob)
            EXPECT_THROW(::SendMessage(view->GetSafeHwnd(), OVM_WIZARDFINISHED, 0, 0), std::runtime_error);
        else
            ::SendMessage(view->GetSafeHwnd(), OVM_WIZARDFINISHED, 0, 0);
        EXPECT_EQ(view->graphJobs, graphJob ? 1 : 0);
        EXPECT_EQ(view->otherJobs, graphJob ? 0 : 1);
        // The job has to end even when the handler threw; otherwise the active picker would
        // outlive it.
        EXPECT_EQ(GetActivePicker(), nullptr);
        ::DestroyWindow(frameWindow);
        testing::pump();
        // The old frame was destroyed with its view, so the next pass needs a new one to build its
        // view in.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Data 2"));
        frameWindow = frame->GetSafeHwnd();
    }
}

TEST_F(WizardDialog, CancelEndsThePickingUnlessThePickerRefuses) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    HWND window = wizard->GetSafeHwnd();
    // A picker answering 0 vetoes the cancel and the wizard stays open.
    picker->cancelAnswer = 0;
    Click(wizard, IDCANCEL);
    EXPECT_TRUE(::IsWindow(window));
    picker->cancelAnswer = 1;
    // The close box is Cancel.
    ::SendMessage(window, WM_CLOSE, 0, 0);
    testing::pump();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(GetPickingWizard(), nullptr);
    // Cancelling ends the picking without giving the view a job of either sort.
    EXPECT_EQ(view->graphJobs + view->otherJobs, 0);
}

TEST_F(WizardDialog, ClosingThePickeeViewClosesTheWizardAndEndsTheJob) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    bool deleted = false;
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    picker->deleted = &deleted;
    HWND window = wizard->GetSafeHwnd();
    ::DestroyWindow(frameWindow);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(GetPickingWizard(), nullptr);
}

TEST_F(WizardDialog, AViewClosedBeforeItsFinishArrivesStillEndsTheJob) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    view->Select(0, 0, 1, 4);
    bool deleted = false;
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    picker->deleted = &deleted;
    // Finish posts to the view, which closes before the message is handled.
    Click(wizard, IDOK);
    // The wizard has already unregistered itself, so the closing view can no longer end the job by
    // way of the wizard.
    ASSERT_EQ(GetPickingWizard(), nullptr);
    ::DestroyWindow(frameWindow);
    testing::pump();
    // The finish message was never handled, yet the picker must not be left behind.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GetActivePicker(), nullptr);
}

TEST_F(WizardDialog, AWizardWithoutAViewOwnsItsPicker) {
    bool deleted = false;
    auto* made = ColumnPicker();
    made->deleted = &deleted;
    // No view takes part, so there is nobody to hand the picker to, and the wizard has to delete
    // it when it closes.
    SetActivePicker(made, nullptr);
    auto* wizard = new OGraphWizard(nullptr, made, nullptr);
    ASSERT_TRUE(wizard->IsOpen());
    // Registered by hand, since this test does not go through the fixture's OpenWizard.
    SetPickingWizard(wizard);
    wizard->DestroyWindow();
    // Checked without pumping: the deletion happens while the window is being destroyed.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(GetPickingWizard(), nullptr);
}

TEST_F(WizardDialog, PageKindsShowTheirControlsAndAComboEditPageRefillsOnAChoice) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    // The ids skip 4, so Next and Back must follow the picker's list of steps and not count up or
    // down by one.
    OGraphWizard* wizard = Open(
        view, new TestPicker({{1, kComboPage}, {2, kTwoCombosPage}, {3, kEditPage}, {5, kComboEditsPage}}));
    ASSERT_NE(wizard, nullptr);
    // Each shown label stands left of the control it names, on the control's row.
    struct Row {
        UINT step;
        std::vector<int> shown;
        std::vector<int> hidden;
        int focus;
        std::vector<std::pair<int, int>> labels; // label, the control it names
    };
    // The rows stand in the order of the steps, because the loop reaches each one with a single
    // Next from the row before.
    const Row rows[] = {
        {1,
         {IDC_WIZARD_TYPE, IDC_WIZARD_CHOICE3},
         {IDC_WIZARD_LIST, IDC_WIZARD_STYLE, IDC_WIZARD_CHOICE2, IDC_WIZARD_EDIT1},
         IDC_WIZARD_TYPE,
         {{IDC_WIZARD_CHOICE3, IDC_WIZARD_TYPE}}},
        {2,
         {IDC_WIZARD_TYPE, IDC_WIZARD_STYLE, IDC_WIZARD_CHOICE2},
         {IDC_WIZARD_LIST, IDC_WIZARD_EDIT1, IDC_WIZARD_CHOICE3},
         IDC_WIZARD_TYPE,
         {{IDC_WIZARD_CHOICE2, IDC_WIZARD_TYPE}}},
        {3,
         {IDC_WIZARD_EDIT1, IDC_WIZARD_CHOICE2},
         {IDC_WIZARD_TYPE, IDC_WIZARD_CHOICE3},
         IDC_WIZARD_EDIT1,
         {{IDC_WIZARD_CHOICE2, IDC_WIZARD_EDIT1}}},
        {5,
         {IDC_WIZARD_TYPE, IDC_WIZARD_EDIT1, IDC_WIZARD_EDIT2, IDC_WIZARD_CHOICE2, IDC_WIZARD_CHOICE3},
         {IDC_WIZARD_LIST, IDC_WIZARD_STYLE},
         IDC_WIZARD_TYPE,
         {{IDC_WIZARD_CHOICE2, IDC_WIZARD_EDIT1}, {IDC_WIZARD_CHOICE3, IDC_WIZARD_EDIT2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        if (row.step != 1)
            Click(wizard, IDC_WIZARD_NEXT);
        // The rest of the row describes this step only, so a wrong step ends the test.
        ASSERT_EQ(picker->GetStep(), row.step);
        for (int id : row.shown)
            EXPECT_TRUE(Visible(wizard, id)) << id;
        for (int id : row.hidden)
            EXPECT_FALSE(Visible(wizard, id)) << id;
        EXPECT_EQ(::GetFocus(), Control(wizard, row.focus));
        for (const auto& [label, control] : row.labels) {
            const CRect text = PlaceOf(wizard, label);
            const CRect named = PlaceOf(wizard, control);
            // The label must end before its control begins and start within the upper half of it:
            // for a control 20 high at 50, a label top of 51 to 59 passes.
            EXPECT_LE(text.right, named.left) << label;
            EXPECT_GT(text.top, named.top) << label;
            EXPECT_LT(text.top, named.top + named.Height() / 2) << label;
        }
    }
    // The style combo follows the type's item data: enabled for "Two" (2) only.
    HWND combo = Control(wizard, IDC_WIZARD_TYPE);
    EXPECT_FALSE(Enabled(wizard, IDC_WIZARD_STYLE));
    ::SendMessage(combo, CB_SETCURSEL, 1, 0);
    ::SetDlgItemText(wizard->GetSafeHwnd(), IDC_WIZARD_EDIT1, "typed");
    // Remembered to show below that a choice refills the edits without filling the type combo
    // again.
    const int fills = picker->typeFills;
    Notify(wizard, IDC_WIZARD_TYPE, CBN_SELENDOK);
    // The picker receives the item data of the chosen entry, 2, and not its index, 1.
    EXPECT_EQ(picker->typeChoice, 2u);
    EXPECT_TRUE(Enabled(wizard, IDC_WIZARD_STYLE));
    char edit[16] = {};
    ::GetDlgItemText(wizard->GetSafeHwnd(), IDC_WIZARD_EDIT1, edit, sizeof edit);
    // The choice puts the page's own value in place of what was typed.
    EXPECT_STREQ(edit, "10");
    EXPECT_EQ(picker->typeFills, fills);
    // Back applies the page being left: the edit of step 5 reaches the picker.
    ::SetDlgItemText(wizard->GetSafeHwnd(), IDC_WIZARD_EDIT1, "42");
    Click(wizard, IDC_WIZARD_BACK);
    EXPECT_EQ(picker->appliedEdit, "42");
    // Back from step 5 lands on 3, the step listed before it.
    EXPECT_EQ(picker->GetStep(), 3u);
}

TEST_F(WizardDialog, ADoubleClickOnAListPageGoesOn) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    OGraphWizard* wizard = Open(view, TwoStepPicker());
    ASSERT_NE(wizard, nullptr);
    ::SendMessage(Control(wizard, IDC_WIZARD_LIST), LB_SETCURSEL, 1, 0);
    // The same notification removes a pick on the column page; on a list page it acts like Next.
    Notify(wizard, IDC_WIZARD_LIST, LBN_DBLCLK);
    EXPECT_EQ(picker->GetStep(), kColumnStep);
    // The list box is shared by both pages, so the type entries must have made way for the pick
    // entries.
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: "}));
}

TEST_F(WizardDialog, ReenteringTheColumnStepKeepsOrRetakesThePicksAsThePickerSays) {
    struct Case {
        int reset;
        std::vector<std::string> picks;
    };
    // The picks made on the first entry are Time and Column 2; on the way back the worksheet
    // selection is Column 3 alone.
    const Case cases[] = {
        {0, {"X: Time", "Y1: Column 2", "Y2: "}},
        {1, {"X: Column 3", "Y1: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reset);
        TestDataView* view = MakeView(5, 3);
        ASSERT_NE(view, nullptr);
        view->Select(0, 0, 1, 4);
        TestPicker* made = TwoStepPicker();
        // Starts on the second step, so the opening takes the worksheet selection at once and Back
        // still has a step to go to.
        made->SetStep(kColumnStep);
        made->resetOnEntry = c.reset;
        OGraphWizard* wizard = Open(view, made);
        ASSERT_NE(wizard, nullptr);
        ASSERT_EQ(Picks(wizard), (std::vector<std::string>{"X: Time", "Y1: Column 2", "Y2: "}));
        Click(wizard, IDC_WIZARD_BACK);
        ASSERT_EQ(picker->GetStep(), kTypeStep);
        // Changed while the type step is showing, where a selection is not a pick. It covers a
        // whole column, so the rule that ignores a single cell on entry does not apply.
        view->Select(2, 0, 2, 4);
        Click(wizard, IDC_WIZARD_NEXT);
        // With 0 the earlier picks stay and the new selection is ignored; with 1 they are dropped
        // and Column 3 becomes the first pick.
        EXPECT_EQ(Picks(wizard), c.picks);
        wizard->DestroyWindow();
        testing::pump();
        EndPicking();
    }
}

TEST_F(WizardDialog, AReleaseInAnotherViewFocusesTheWizardButPicksNothing) {
    TestDataView* view = MakeView(5, 3);
    ASSERT_NE(view, nullptr);
    OGraphWizard* wizard = Open(view, ColumnPicker());
    ASSERT_NE(wizard, nullptr);
    view->Select(0, 0, 0, 4);
    ::SendMessage(view->GetSafeHwnd(), OVM_ITEMPICK, 0, 0);
    // The message sent to the pickee view does pick, which gives the second view's result
    // something to differ from.
    ASSERT_EQ(Picks(wizard), (std::vector<std::string>{"X: Time", "Y1: "}));

    // A second view of the frame: the release there takes nothing, and would otherwise take
    // the pickee view's column again into the next entry.
    CCreateContext context;
    auto* other = new TestDataView;
    ASSERT_TRUE(
        other->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 210, 300, 300), frame, 2, &context));
    // Both views show the same data block, which the fixture keeps; the second view only borrows
    // it.
    other->block = block.get();
    other->Select(2, 0, 2, 4);
    ::SetFocus(other->GetSafeHwnd());
    // The focus was put into the second view just before, so finding it in the wizard afterwards
    // proves that this message moved it.
    EXPECT_EQ(::SendMessage(other->GetSafeHwnd(), OVM_ITEMPICK, 0, 0), 1);
    const HWND focus = ::GetFocus();
    // The focus may rest on the wizard itself or on one of its controls.
    EXPECT_TRUE(focus == wizard->GetSafeHwnd() || ::IsChild(wizard->GetSafeHwnd(), focus));
    EXPECT_EQ(Picks(wizard), (std::vector<std::string>{"X: Time", "Y1: "}));
    // Neither the second view's column 2 nor a repeat of column 0 has been added.
    EXPECT_EQ(picker->picks, (std::vector<int>{0}));
}
