// Format Date and Time Cells over a product worksheet view and its real grid window: the Show
// list and the sample in the worksheet's own pictures, the code the dialog answers, and the
// command that shows the selected cells by it, or leaves them alone when cancelled.
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/date_time_format_dlg.h"
#include "worksheet/date_time_testing.h"
#include "worksheet/worksheet_view_host.h"
#include "worksheet/worksheet_view_ids.h"

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "util/day_number.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sheetgrid::Ordinal;

// Reads the sample from the control itself, so it tests what the user sees, not what the dialog
// object believes. The buffer starts zeroed, and a text longer than 127 characters would arrive
// cut.
std::string Sample(HWND dialog) {
    char text[128] = {};
    ::GetDlgItemText(dialog, kDateTimeSample, text, sizeof text);
    return text;
}

using datetest::Choose;

class DateTimeFormat : public testing::Session, protected WorksheetViewHost {
protected:
    // OpenView has to succeed before Ask has a grid window to question; the wrapper leaves SetUp
    // on a fatal failure, so the handle is not asked for then.
    void SetUp() override {
        Session::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenView());
        // PutDate and Shown pass this handle straight to the sheet engine, without going through
        // the view or its commands.
        sheet = static_cast<WORD>(Ask(grid::kSheetHandle));
    }
    void TearDown() override {
        CloseView();
        Session::TearDown();
    }

    // The pictures belong to the grid window, not to a cell, so changing them changes how cells
    // already written are shown.
    void SetPictures(const char* date, const char* time) {
        Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>(date));
        Ask(grid::kSetTimeFormat, reinterpret_cast<LPARAM>(time));
    }
    // The engine takes the column before the row, so this writes one cell in column 0. A failing
    // ASSERT leaves only this helper, and the calling test runs on.
    void PutDate(int row, double dayNumber) {
        CellValue date;
        ASSERT_TRUE(sheetgrid::Entry<Ordinal::MakeDateValue>()(&date, dayNumber));
        ASSERT_EQ(sheetgrid::Entry<Ordinal::WriteCells>()(sheet, &date, 0, row, 1), sheetgrid::kCellsDone);
    }
    // The cell's text as the grid shows it with the window's pictures.
    std::string Shown(int row) {
        // The pictures are asked for anew at each call, so the text follows the latest
        // SetPictures.
        const sheetgrid::SheetSettings settings = datetest::GridPictures(grid);
        CellValue cell;
        sheetgrid::Entry<Ordinal::ReadCells>()(sheet, &cell, 0, row, 1);
        return sheetgrid::DisplayText(cell, settings);
    }

    WORD sheet = 0;
};

TEST_F(DateTimeFormat, TheShowListOffersDateTimeAndBothEachWithItsCode) {
    SetPictures("M/d/yy", "hh:mm:ss");
    ODateTimeFormatDlg dialog(view, view);
    // The handler is set up before DoModal because that call does not return until the dialog is
    // closed, and it is the handler that closes it.
    ui.expectDialog(kDateTimeFormatDialog, [](HWND box) {
        ASSERT_EQ(::SendDlgItemMessage(box, kDateTimeShowCombo, CB_GETCOUNT, 0, 0), 3);
        const char* texts[] = {"Date Only", "Time Only", "Date and Time"};
        for (int i = 0; i < 3; ++i) {
            char text[64] = {};
            ::SendDlgItemMessage(box, kDateTimeShowCombo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, texts[i]);
            // The item data is the entry's index plus one: entries 0, 1 and 2 carry 1, 2 and 3.
            EXPECT_EQ(
                ::SendDlgItemMessage(box, kDateTimeShowCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0),
                i + 1);
        }
        EXPECT_EQ(::SendDlgItemMessage(box, kDateTimeShowCombo, CB_GETCURSEL, 0, 0), 0);
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFormatCode(), kShowDateOnly) << "untouched, the dialog answers the date";
}

TEST_F(DateTimeFormat, TheSampleShowsTheChosenPartsInTheWorksheetsPictures) {
    struct Case {
        const char* datePicture;
        const char* timePicture;
        const char* opening; // the sample as the dialog opens, on "Date Only"
        // Index in the Show list: 0 for the date, 1 for the time, 2 for both.
        int entry;
        signed char code;
        // Both parts are joined by one space, and a part missing from the picture is dropped
        // without rounding: "H:mm" turns 15:42:13.334 into 15:42.
        const char* sample;
    };
    // 1 April 1996 at 15:42:13.334, as the worksheet's cells show it.
    const Case cases[] = {
        {"M/d/yy", "hh:mm:ss:ms", "4/1/96", 2, kShowDateAndTime, "4/1/96 15:42:13:334"},
        {"M/d/yy", "hh:mm:ss:ms", "4/1/96", 1, kShowTimeOnly, "15:42:13:334"},
        {"dd MMM yyyy", "H:mm", "01 Apr 1996", 2, kShowDateAndTime, "01 Apr 1996 15:42"},
        {"yyyy-MM-dd", "hh:mm:ss", "1996-04-01", 1, kShowTimeOnly, "15:42:13"},
        {"d.M.yyyy", "hh:mm", "1.4.1996", 0, kShowDateOnly, "1.4.1996"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.datePicture) + " / " + c.timePicture + " / entry " +
                     std::to_string(c.entry));
        SetPictures(c.datePicture, c.timePicture);
        ODateTimeFormatDlg dialog(view, view);
        // Filled by the handler while DoModal runs, so they are declared outside it and compared
        // once the dialog has closed.
        std::string opening, chosen;
        ui.expectDialog(kDateTimeFormatDialog, [&](HWND box) {
            opening = Sample(box);
            // Through another entry first, so that the sample follows every choice.
            Choose(box, c.entry == 1 ? 2 : 1);
            // The detour goes through entry 2 when the wanted one is 1, and through entry 1
            // otherwise, so this last choice is a real change in each row, even for entry 0, which
            // is selected from the start.
            Choose(box, c.entry);
            chosen = Sample(box);
            ::SendMessage(box, WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(opening, c.opening);
        EXPECT_EQ(chosen, c.sample);
        EXPECT_EQ(dialog.GetFormatCode(), c.code);
        // Asked after DoModal has returned, so the dialog object has to keep the text beyond the
        // life of its window.
        EXPECT_EQ(dialog.SampleText(), c.sample);
    }
}

TEST_F(DateTimeFormat, TheCommandShowsTheSelectionAsChosenAndCancelLeavesItAlone) {
    double day = 0;
    ASSERT_EQ(DateToDayNumber(7, 14, 2025, &day), 1);
    // The fraction is the time of day: 0.5 is 12:00 on 14 July, 1.25 is 06:00 on the 15th and 2.75
    // is 18:00 on the 16th.
    PutDate(0, day + 0.5);
    PutDate(1, day + 1.25);
    PutDate(2, day + 2.75);
    SetPictures("M/d/yyyy", "HH:mm");
    // Selects rows 0 and 1 of column 0; row 2 stays outside as the control.
    Ask(grid::kSetSelectionStart, grid::PackCell(0, 0));
    Ask(grid::kSetSelectionEnd, grid::PackCell(0, 1));

    // Picks date and time before cancelling, so a choice applied by mistake would show up in the
    // cell texts.
    ui.expectDialog(kDateTimeFormatDialog, [](HWND box) {
        Choose(box, 2);
        ::SendMessage(box, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_FORMAT_CELLS_DATE_TIME));
    EXPECT_EQ(Shown(0), "7/14/2025");
    EXPECT_EQ(Shown(1), "7/15/2025");
    // This also relies on PutDate leaving no undo step, since it writes through the engine and not
    // through a command.
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_UNDO).enabled) << "a cancelled dialog makes no step";

    ui.expectDialog(kDateTimeFormatDialog, [](HWND box) {
        Choose(box, 2);
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_FORMAT_CELLS_DATE_TIME));
    EXPECT_EQ(Shown(0), "7/14/2025 12:00");
    EXPECT_EQ(Shown(1), "7/15/2025 06:00");
    EXPECT_EQ(Shown(2), "7/16/2025") << "outside the selection";

    // The cells now show both parts, so this checks that a new choice replaces the earlier one
    // instead of adding to it.
    ui.expectDialog(kDateTimeFormatDialog, [](HWND box) {
        Choose(box, 1);
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_FORMAT_CELLS_DATE_TIME));
    EXPECT_EQ(Shown(0), "12:00");
    EXPECT_EQ(Shown(1), "06:00");
}

} // namespace
