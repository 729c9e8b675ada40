// The graph job's wizard pages on real list and combo box controls: what each step lists and
// selects, and what a choice changes in the job.

#include "graph/graph_option.h"
#include "popup_controls.h"

#include "platform/classlib/gdi.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test gets fresh, empty list, combo and edit windows. The job never sees raw handles: tests
// wrap them with CWnd::FromHandle for each call, and the fixture alone destroys the windows.
class GraphOptionPages : public testing::Session {
protected:
    void SetUp() override {
        // The session comes up before the first window is created, and TearDown goes the other way
        // round, so no window outlives it.
        testing::Session::SetUp();
        list_ = testing::PopupListBox();
        combo_ = testing::PopupComboBox();
        second_ = testing::PopupComboBox();
        edit_ = CreateWindowEx(0, "Edit", "", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        for (HWND window : {list_, combo_, second_, edit_})
            DestroyWindow(window);
        testing::Session::TearDown();
    }
    // The item data of the control's entries.
    std::vector<int> ListData() const { return testing::ItemData(list_, LB_GETCOUNT, LB_GETITEMDATA); }
    std::vector<int> ComboData(HWND combo) const {
        return testing::ItemData(combo, CB_GETCOUNT, CB_GETITEMDATA);
    }
    // Chooses the entry with the item data, as the user does.
    static void Choose(HWND control, const std::vector<int>& data, int value, UINT select) {
        // The position in data is the entry's index, so data must be read from the same control
        // just before. LB_SETCURSEL and CB_SETCURSEL send no selection notification, so the job
        // learns of the choice only when the test calls its Apply method. A value that is not
        // listed leaves the selection as it was.
        for (std::size_t i = 0; i < data.size(); ++i)
            if (data[i] == value)
                SendMessage(control, select, static_cast<WPARAM>(i), 0);
    }
    CWnd* List() const { return CWnd::FromHandle(list_); }
    CWnd* Combo() const { return CWnd::FromHandle(combo_); }

    HWND list_ = nullptr;
    HWND combo_ = nullptr;
    HWND second_ = nullptr;
    HWND edit_ = nullptr;
};

TEST_F(GraphOptionPages, TheTypeListOffersTheRangeFamilyButNoRibbonUnlessEnabled) {
    OGraphOption job(FALSE, 2000);
    job.FillChoiceList(List());
    // The order is compared as well as the content: 2600 stands before 2400, so the list is not
    // simply sorted by code.
    EXPECT_EQ(ListData(), (std::vector<int>{0, 200, 400, 600, 800, 1000, 1001, 1003, 1004, 1200, 1400, 1600,
                                            1800, 2600, 2400}));
    // The entry 2400 chosen: Next skips the style step and the style becomes 2401.
    Choose(list_, ListData(), 2400, LB_SETCURSEL);
    job.ApplyChoiceList(List());
    EXPECT_EQ(job.GetGraphType(), 2400);
    // One step forward from the type list lands on the formats, although type 600 in the next test
    // stops at the style step on the same call.
    EXPECT_EQ(job.Advance(1), kFormatStep);
    EXPECT_EQ(job.GetStyle(), 2401);
}

TEST_F(GraphOptionPages, StylesAndFormatsOfTheChosenType) {
    OGraphOption job(FALSE, 600);
    job.Advance(1);
    ASSERT_EQ(job.GetStep(), kStyleStep);
    job.FillChoiceList(List());
    EXPECT_EQ(ListData(), (std::vector<int>{601, 602, 603, 604, 605}));
    Choose(list_, ListData(), 602, LB_SETCURSEL);
    job.ApplyChoiceList(List());
    EXPECT_EQ(job.GetStyle(), 602);
    // 602 needs no error-source step, so the format step follows the style directly.
    EXPECT_EQ(job.Advance(1), kFormatStep);
    job.FillChoiceList(List());
    // The formats are not in numeric order. Format 14 is entry 2 here, which is why choices go by
    // item data and not by index.
    EXPECT_EQ(ListData(), (std::vector<int>{5, 1, 14, 3}));
    Choose(list_, ListData(), 14, LB_SETCURSEL);
    job.ApplyChoiceList(List());
    EXPECT_EQ(job.GetDataFormat(), 14);
    // Filled again, the list shows the format chosen.
    job.FillChoiceList(List());
    EXPECT_EQ(testing::ChosenItemData(list_, LB_GETCURSEL, LB_GETITEMDATA), 14);
}

TEST_F(GraphOptionPages, TheAngleStepListsTheUnitsWithTheTypedOneLast) {
    // 1802 already names a style, so the job opens at the angle step without passing the type and
    // style lists.
    OGraphOption job(FALSE, 1802);
    ASSERT_EQ(job.GetStep(), kAngleStep);
    job.FillTypeCombo(Combo());
    // Index and unit part after the third entry: index 3 holds unit 4, and unit 3 sits at index 8.
    // Code that took the selected index for the unit would go wrong from there on.
    EXPECT_EQ(ComboData(combo_), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 3}));
    EXPECT_EQ(testing::ChosenItemData(combo_, CB_GETCURSEL, CB_GETITEMDATA), 0);
    Choose(combo_, ComboData(combo_), 1, CB_SETCURSEL);
    job.ApplyTypeCombo(Combo());
    EXPECT_EQ(job.GetAngleUnit(), 1);
    // What the first edit holds depends on the step: here the start angle in the chosen unit, at
    // the bin step the number of bins.
    job.FillFirstEdit(CWnd::FromHandle(edit_));
    CString text;
    CWnd::FromHandle(edit_)->GetWindowText(text);
    EXPECT_STREQ(text, "0 pi");
    // A typed end angle is taken as typed.
    CWnd::FromHandle(edit_)->SetWindowText("270");
    // The one edit window stands in for both angle fields. It held the start angle a moment ago,
    // and the job reads it as the end angle only because ApplySecondEdit is called.
    job.ApplySecondEdit(CWnd::FromHandle(edit_));
    EXPECT_STREQ(job.GetSecondAngleText(), "270");
}

TEST_F(GraphOptionPages, TheErrorStepOffersComputedErrorsAndTheStatistics) {
    OGraphOption job(FALSE, 6);
    ASSERT_EQ(job.GetStep(), kErrorSourceStep);
    job.FillTypeCombo(Combo());
    EXPECT_EQ(ComboData(combo_), (std::vector<int>{0, 1}));
    // Entry 1 is preselected, so choosing 0 below is a real change and not the starting state read
    // back.
    EXPECT_EQ(testing::ChosenItemData(combo_, CB_GETCURSEL, CB_GETITEMDATA), 1);
    job.FillStyleCombo(CWnd::FromHandle(second_));
    EXPECT_EQ(ComboData(second_), (std::vector<int>{4, 0, 1, 2, 3}));
    Choose(combo_, ComboData(combo_), 0, CB_SETCURSEL);
    job.ApplyTypeCombo(Combo());
    Choose(second_, ComboData(second_), 3, CB_SETCURSEL);
    job.ApplyStyleCombo(CWnd::FromHandle(second_));
    // Both choices are checked after both Apply calls, so applying the second combo must not
    // disturb what the first one set.
    EXPECT_EQ(job.GetTwoWayChoice(), 0);
    EXPECT_EQ(job.GetSecondChoice(), 3);
    // The formats offered follow the choice: computed errors read Y columns.
    EXPECT_EQ(job.Advance(1), kFormatStep);
    job.FillChoiceList(List());
    EXPECT_EQ(ListData(), (std::vector<int>{1, 14, 5, 3}));
}

TEST_F(GraphOptionPages, EveryStepHasItsHeadingInstructionAndPicture) {
    OGraphOption job(FALSE, 2000);
    // SetStep below jumps to steps that style 1 would not reach by Advance. Style and format are
    // set first so that the steps depending on them have something to describe.
    job.SetStyle(1);
    job.SetDataFormat(3);
    const UINT steps[] = {kTypeStep,  kStyleStep,       kFormatStep, kColumnStep,
                          kAngleStep, kErrorSourceStep, kBinStep};
    for (const UINT step : steps) {
        SCOPED_TRACE(step);
        job.SetStep(step);
        CString heading;
        CString instruction;
        CBitmap picture;
        // The strings and the bitmap are new in each round, so nothing left from the previous step
        // can satisfy the checks.
        job.GetPageTexts(heading, instruction, picture, 0);
        EXPECT_FALSE(heading.IsEmpty());
        EXPECT_FALSE(instruction.IsEmpty());
        EXPECT_NE(static_cast<HBITMAP>(picture), nullptr);
    }
}

TEST_F(GraphOptionPages, TheColumnStepNamesTheRoleOfTheNextPickAndThePlot) {
    OGraphOption job(FALSE, 2);
    job.SetDataFormat(3);
    job.Advance(1);
    ASSERT_EQ(job.GetStep(), kColumnStep);
    CString first;
    CString second;
    CString third;
    CString label;
    // Picks are numbered from 1 here, while GetChoiceTexts takes an index from 0: pick 2 and index
    // 1 both mean Y.
    job.GetPickEntryText(label, 1);
    EXPECT_STREQ(label, "X: ");
    job.GetPickEntryText(label, 2);
    EXPECT_STREQ(label, "Y: ");
    // The list's second entry (index 1) is being filled: its role is named.
    job.GetChoiceTexts(first, second, third, 1);
    EXPECT_STREQ(first, "Select the column for Y: ");
    // On the second column set the plot is named too.
    job.GetColumnSet().Add(0, 0, 0);
    job.GetColumnSet().Add(1, 0, 0);
    // Format 3 takes a pair, so only the two columns just added let the job move on. Advance stays
    // on the column step but opens the second, empty set.
    job.Advance(1);
    job.GetChoiceTexts(first, second, third, 0);
    EXPECT_STREQ(first, "Select the column for X:  (Plot 2)");
}

TEST_F(GraphOptionPages, TheBinStepTakesTheCountTyped) {
    OGraphOption job(FALSE, 2201);
    // No Advance leads here in this test; the step is set by hand because it decides what the
    // first edit shows and takes.
    job.SetStep(kBinStep);
    job.FillFirstEdit(CWnd::FromHandle(edit_));
    CString text;
    CWnd::FromHandle(edit_)->GetWindowText(text);
    EXPECT_STREQ(text, "10");
    CWnd::FromHandle(edit_)->SetWindowText("25");
    job.ApplyFirstEdit(CWnd::FromHandle(edit_));
    EXPECT_EQ(job.GetBinCount(), 25);
    // No number of bins: the count stays.
    for (const char* typed : {"0", "-3", "1001", "many", ""}) {
        // Zero, a negative number, 1001, a word and an empty text must all leave the 25 accepted
        // above. Trying them in turn also shows that no refusal spoils the next.
        CWnd::FromHandle(edit_)->SetWindowText(typed);
        job.ApplyFirstEdit(CWnd::FromHandle(edit_));
        EXPECT_EQ(job.GetBinCount(), 25) << typed;
    }
}

} // namespace
