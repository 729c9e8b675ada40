// The block range of a worksheet export: the spin ranges from the worksheet's used area, the
// values typed or spun, and "end" for a number past the area.

#include "dialog_test_util.h"

#include "notebook/block_range_dialog.h"

#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

using namespace nbtest;

namespace {

// Every test shares this small sheet, and the limits 5 and 10 they expect follow from the cells
// written here; adding a cell further out changes them all.
class BlockRange : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
        ASSERT_NE(sheet, 0);
        // Cells in columns 0-4 and rows 0-9: the used area's last column is 4, its last row 9.
        CellValue cell;
        // Two cells are enough, since the used area spans both: column 4, row 2 sets the last
        // column, and column 0, row 9 sets the last row.
        cell.SetDouble(1);
        ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, &cell, 4, 2, 1),
                  sheetgrid::kCellsDone);
        ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, &cell, 0, 9, 1),
                  sheetgrid::kCellsDone);
    }
    void TearDown() override {
        sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(sheet, nullptr);
        Session::TearDown();
    }

    static std::pair<int, int> SpinRange(HWND hDlg, int id) {
        // The control writes its limits through the two pointers. If no spin button has this id
        // they stay 0, which matches no range expected here.
        int lower = 0, upper = 0;
        SendDlgItemMessage(hDlg, id, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                           reinterpret_cast<LPARAM>(&upper));
        return {lower, upper};
    }
    static int SpinPosition(HWND hDlg, int id) {
        return static_cast<int>(SendDlgItemMessage(hDlg, id, UDM_GETPOS32, 0, 0));
    }

    WORD sheet = 0;
};

} // namespace

TEST_F(BlockRange, StartsFromTheValuesWithRangesOfTheUsedArea) {
    // The four values are first column, last column, first row and last row, counted from 1. Here
    // both last values sit on their upper limits, so these two should read "end".
    CBlockRangeDialog dialog(nullptr, {2, 5, 3, 10}, sheet);
    // The callback is registered before DoModal, which returns only after the callback has clicked
    // OK.
    ui.expectDialog(IDD_BLOCK_RANGE, [&](HWND hDlg) {
        // Columns run to the last used column + 1 (5), rows to the last used row + 1 (10).
        struct Control {
            int edit, spin;
            std::pair<int, int> range;
            const char* text;
            int position;
        } controls[] = {
            {IDC_BLOCK_FIRST_COLUMN, IDC_BLOCK_FIRST_COLUMN_SPIN, {1, 5}, "2", 2},
            {IDC_BLOCK_LAST_COLUMN, IDC_BLOCK_LAST_COLUMN_SPIN, {1, 5}, "end", 5},
            {IDC_BLOCK_FIRST_ROW, IDC_BLOCK_FIRST_ROW_SPIN, {1, 10}, "3", 3},
            {IDC_BLOCK_LAST_ROW, IDC_BLOCK_LAST_ROW_SPIN, {1, 10}, "end", 10},
        };
        for (const Control& c : controls) {
            SCOPED_TRACE(c.edit);
            // The buddy link is what makes an edit and its spin button work on the same value, so
            // it is checked along with the range.
            EXPECT_EQ(SendDlgItemMessage(hDlg, c.spin, UDM_GETBUDDY, 0, 0),
                      reinterpret_cast<LRESULT>(GetDlgItem(hDlg, c.edit)));
            EXPECT_EQ(SpinRange(hDlg, c.spin), c.range);
            EXPECT_EQ(ControlText(hDlg, c.edit), c.text);
            // The position stays a number even where the edit shows "end": 5 for the last column,
            // 10 for the last row.
            EXPECT_EQ(SpinPosition(hDlg, c.spin), c.position);
        }
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Accepting without a change gives back the same numbers; "end" comes back as the limit
    // itself, not as a special marker.
    EXPECT_EQ(dialog.m_values, (std::array<int, 4>{2, 5, 3, 10}));
}

TEST_F(BlockRange, TypedNumbersBecomeTheValuesAndPastTheAreaTheEnd) {
    // `edit` is the control typed into and `value` the slot of `m_values` it ends up in. The limit
    // itself already counts as the end: for a column "4" stays 4, while "5" and "99" both show
    // "end" and give 5.
    struct Case {
        int edit;
        CBlockRangeDialog::Value value;
        const char* typed;
        const char* shown;
        int result;
    } cases[] = {
        {IDC_BLOCK_FIRST_COLUMN, CBlockRangeDialog::kFirstColumn, "4", "4", 4},
        {IDC_BLOCK_FIRST_COLUMN, CBlockRangeDialog::kFirstColumn, "5", "end", 5},
        {IDC_BLOCK_LAST_COLUMN, CBlockRangeDialog::kLastColumn, "99", "end", 5},
        {IDC_BLOCK_LAST_COLUMN, CBlockRangeDialog::kLastColumn, "3", "3", 3},
        {IDC_BLOCK_FIRST_ROW, CBlockRangeDialog::kFirstRow, "9", "9", 9},
        {IDC_BLOCK_FIRST_ROW, CBlockRangeDialog::kFirstRow, "10", "end", 10},
        {IDC_BLOCK_LAST_ROW, CBlockRangeDialog::kLastRow, "70000", "end", 10},
        // Below the first row or column, or no number: the first one.
        {IDC_BLOCK_FIRST_ROW, CBlockRangeDialog::kFirstRow, "0", "1", 1},
        {IDC_BLOCK_LAST_ROW, CBlockRangeDialog::kLastRow, "-3", "1", 1},
        {IDC_BLOCK_LAST_COLUMN, CBlockRangeDialog::kLastColumn, "abc", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.typed);
        // Each case gets a fresh dialog, and no expected result equals the starting value of its
        // slot, so a case cannot pass because the typed text was ignored.
        CBlockRangeDialog dialog(nullptr, {2, 4, 3, 8}, sheet);
        ui.expectDialog(IDD_BLOCK_RANGE, [&](HWND hDlg) {
            SetControlText(hDlg, c.edit, c.typed);
            // Checked before OK is clicked: the corrected text must show while the dialog is still
            // open.
            EXPECT_EQ(ControlText(hDlg, c.edit), c.shown);
            ClickButton(hDlg, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Only the edited slot is compared. A first column of 5 beside a last column of 4 is
        // expected to stay 5.
        EXPECT_EQ(dialog.m_values[c.value], c.result);
    }
}

TEST_F(BlockRange, TheSpinButtonsStepTheValueUpToTheEnd) {
    // The last column starts at 3, two below its limit: the first step gives 4, the second 5,
    // which shows as "end".
    CBlockRangeDialog dialog(nullptr, {1, 3, 1, 8}, sheet);
    ui.expectDialog(IDD_BLOCK_RANGE, [&](HWND hDlg) {
        const HWND edit = GetDlgItem(hDlg, IDC_BLOCK_LAST_COLUMN);
        // The edit takes the focus first, as it would have when a user presses the arrow key in
        // it.
        SetFocus(edit);
        // The up arrow key in the edit steps the spin button.
        for (int step = 0; step < 2; ++step) {
            testing::key(edit, VK_UP, true);
            testing::key(edit, VK_UP, false);
        }
        EXPECT_EQ(ControlText(hDlg, IDC_BLOCK_LAST_COLUMN), "end");
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Spinning to the end must give the same number as typing it does.
    EXPECT_EQ(dialog.m_values[CBlockRangeDialog::kLastColumn], 5);
}
