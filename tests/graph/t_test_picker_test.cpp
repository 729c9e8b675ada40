// The t-test picker: its texts in both modes, and its one column page driven through the
// wizard over a data view: two picks enable Finish, a third overwrites the current entry,
// and the picks are what the view's finish handler takes.
#include "wizard_fixture.h"

#include "graph/graph_wizard.h"
#include "graph/t_test_picker.h"
#include "notebook/picking_wizard.h"

#include "platform/classlib/gdi.h"
#include "platform/win/gdi.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using wizard_testing::ListTexts;
using wizard_testing::TestDataView;

namespace {

// The picker is asked directly here, with no wizard or view. Only the heading and the two entry
// labels change with the mode; the other answers are checked against the same values in both
// passes.
TEST(TTestPicker, TextsAndCountsOfBothModes) {
    struct Case {
        int mode;
        const char* heading;
        const char* first;
        const char* second;
    } const cases[] = {
        {OTTestPicker::kIndependentMode, "Select the data for the t-test.", "Group 1: ", "Group 2: "},
        {OTTestPicker::kPairedMode, "Select the data for the paired t-test.",
         "Treatment 1: ", "Treatment 2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OTTestPicker picker(c.mode);
        EXPECT_EQ(picker.IsPaired(), c.mode == OTTestPicker::kPairedMode);
        EXPECT_EQ(picker.GetKind(), kTTestPicker);
        EXPECT_EQ(picker.GetStep(), kColumnStep);
        CString text;
        picker.GetCaption(text);
        EXPECT_STREQ(text, "t-test Column Picker");
        picker.GetStepHeading(text, 0);
        EXPECT_STREQ(text, c.heading);
        picker.GetStepInstruction(text, 0);
        EXPECT_STREQ(text, "Select the columns to test by clicking the columns in the worksheet.");
        picker.GetPickEntryText(text, 1);
        EXPECT_STREQ(text, c.first);
        picker.GetPickEntryText(text, 2);
        EXPECT_STREQ(text, c.second);
        // Label 2111 names the list's current entry.
        CString first, second, third;
        // The index here starts at 0 while GetPickEntryText counts from 1: index 1 must give the
        // text that entry 2 gave above.
        picker.GetChoiceTexts(first, second, third, 1);
        EXPECT_STREQ(first, c.second);
        // Only the first of the three labels is used on this page; the other two must come back
        // empty.
        EXPECT_TRUE(second.IsEmpty() && third.IsEmpty());
        EXPECT_EQ(picker.GetHelpContext(), 1427u);
        EXPECT_EQ(picker.GetPageKind(kColumnStep), kPickPage);
        // With a single step both neighbours are 0, and advancing stays where it is.
        EXPECT_EQ(picker.GetNextStep(), 0u);
        EXPECT_EQ(picker.GetPreviousStep(), 0u);
        EXPECT_EQ(picker.Advance(1), kColumnStep);
        // The least number of picks equals the most, so Finish needs both entries filled and the
        // list never offers a third.
        EXPECT_EQ(picker.GetMinPickCount(), 2);
        EXPECT_EQ(picker.GetPickCount(), 2);
        EXPECT_EQ(picker.IsStyleComboEnabled(0), 0);
        EXPECT_EQ(picker.OnCancel(), 1);
        // Nothing picked yet.
        EXPECT_EQ(picker.GetFirstColumn(), 0u);
        // Column 0 is also a real column, so GetFirstColumn cannot tell "nothing picked" from a
        // pick of the first column; CanFinish can.
        EXPECT_EQ(picker.CanFinish(), 0);
    }
}

class TTestPickerWizard : public wizard_testing::WizardTest {
protected:
    OGraphWizard* Open(TestDataView* view, int mode) {
        // The raw pointer is kept for reading while the job runs. Once the picking has ended, a
        // test must not use it.
        picker = new OTTestPicker(mode);
        return OpenWizard(view, picker);
    }
    std::string Text(OGraphWizard* wizard, int id) {
        // The zeroed buffer makes a control without text read as an empty string.
        char text[256] = {};
        ::GetWindowText(ControlOf(wizard, id), text, sizeof text);
        return text;
    }

    OTTestPicker* picker = nullptr;
};

TEST_F(TTestPickerWizard, TwoPicksEnableFinishAndAThirdOverwritesTheCurrentEntry) {
    TestDataView* view = MakeView(5, 4);
    ASSERT_NE(view, nullptr);
    OGraphWizard* wizard = Open(view, OTTestPicker::kPairedMode);
    ASSERT_NE(wizard, nullptr);
    // The list grows with the picks: it opens with one waiting entry, not with both labels.
    EXPECT_EQ(ListTexts(ControlOf(wizard, IDC_WIZARD_LIST)), (std::vector<std::string>{"Treatment 1: "}));
    EXPECT_EQ(Text(wizard, IDC_WIZARD_HEADING), "Select the data for the paired t-test.");
    EXPECT_FALSE(IsEnabled(wizard, IDOK));
    EXPECT_FALSE(IsEnabled(wizard, IDC_WIZARD_NEXT));

    // Select takes first column, first row, last column, last row, all from 0: this is the whole
    // of column 2, shown as "Column 3". Selecting alone picks nothing; the call after it does.
    view->Select(2, 0, 2, 4);
    wizard->OnWorksheetSelection();
    EXPECT_EQ(ListTexts(ControlOf(wizard, IDC_WIZARD_LIST)),
              (std::vector<std::string>{"Treatment 1: Column 3", "Treatment 2: "}));
    EXPECT_FALSE(IsEnabled(wizard, IDOK));

    // The second pick lies left of the first. The entries keep the order of picking, not the order
    // of the columns.
    view->Select(0, 0, 0, 4);
    wizard->OnWorksheetSelection();
    EXPECT_EQ(ListTexts(ControlOf(wizard, IDC_WIZARD_LIST)),
              (std::vector<std::string>{"Treatment 1: Column 3", "Treatment 2: Time"}));
    EXPECT_TRUE(IsEnabled(wizard, IDOK));
    EXPECT_EQ(picker->GetFirstColumn(), 2u);
    // The 0 is now a real pick, the column titled Time.
    EXPECT_EQ(picker->GetSecondColumn(), 0u);

    // The list holds two entries: a third column replaces the current (second) one.
    view->Select(3, 0, 3, 4);
    wizard->OnWorksheetSelection();
    EXPECT_EQ(ListTexts(ControlOf(wizard, IDC_WIZARD_LIST)),
              (std::vector<std::string>{"Treatment 1: Column 3", "Treatment 2: Column 4"}));
    EXPECT_EQ(picker->GetFirstColumn(), 2u);
    EXPECT_EQ(picker->GetSecondColumn(), 3u);

    // Finish hands the job to the view, which ends it.
    ClickOn(wizard, IDOK);
    // The t-test kind is not a graph definition, so the view counts it under the other jobs.
    EXPECT_EQ(view->otherJobs, 1);
    EXPECT_EQ(view->graphJobs, 0);
    // Both registrations must be gone after Finish, and from here on the fixture's picker pointer
    // may no longer be read.
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(GetPickingWizard(), nullptr);
}

TEST_F(TTestPickerWizard, TheColumnPageShowsTheWorksheetPicture) {
    OTTestPicker independent(OTTestPicker::kIndependentMode);
    CBitmap picture;
    // Loading the picture needs only a picker, so no wizard is opened.
    independent.LoadStepPicture(picture, 0);
    BITMAP info = {};
    // A missing bitmap stops the test here, since the size and pixel checks would mean nothing
    // without one.
    ASSERT_NE(picture.GetSafeHandle(), nullptr);
    ASSERT_NE(picture.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(info.bmHeight, 48);
    // The picture's magenta corner became the button face, its white the button highlight.
    HDC dc = ::CreateCompatibleDC(nullptr);
    // GetPixel reads through a device context, so the bitmap is selected into a memory one. The
    // old object is put back before that context is deleted, as GDI requires.
    HGDIOBJ old = ::SelectObject(dc, picture.GetSafeHandle());
    // The expected colours come from the running system, so the test holds under other colour
    // schemes.
    EXPECT_EQ(::GetPixel(dc, 0, 0), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(::GetPixel(dc, 10, 30), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

} // namespace
