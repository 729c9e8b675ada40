// Format/Cells/Date and Time... in the running program: date-times typed into a new notebook's
// worksheet are shown as times only, then as dates only, by the command from the main window's
// menu; Undo takes each change back as one step, and text in the selection stays as typed.
#include "app/cvd_notebook_app.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/date_time_format_dlg.h"
#include "worksheet/date_time_testing.h"
#include "worksheet/worksheet_view_ids.h"

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/grid_layout.h"
#include "engines/sheetgrid/grid_paint.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/notebook_doc.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/help.h"
#include "platform/win/winapi.h"

#include "worksheet_scenario.h"

#include <QFontMetrics>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using datetest::Choose;

class DateTimeFormatRoad : public testing::NewNotebookScenario {
protected:
    void Select(int firstRow, int lastRow) {
        Ask(grid::kSetSelectionStart, grid::PackCell(0, firstRow));
        Ask(grid::kSetSelectionEnd, grid::PackCell(0, lastRow));
    }
    void Type(std::initializer_list<const char*> entries) { TypeColumn(0, entries); }
    // The window's date and time pictures.
    sheetgrid::SheetSettings Pictures() const { return datetest::GridPictures(started_.grid); }
    // The first column's cells as the grid shows them with the window's pictures.
    std::vector<std::string> Shown(int rows) {
        const sheetgrid::SheetSettings settings = Pictures();
        const auto sheet = static_cast<WORD>(Ask(grid::kSheetHandle));
        std::vector<std::string> shown;
        for (int row = 0; row < rows; ++row) {
            CellValue cell;
            sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet, &cell, 0, row, 1);
            shown.push_back(sheetgrid::DisplayText(cell, settings));
        }
        return shown;
    }
    // The command from the main window's menu, the dialog answered by the script.
    void RunCommand(testing::ScriptedUi::DialogScript script) {
        ui.expectDialog(kDateTimeFormatDialog, std::move(script));
        ASSERT_TRUE(testing::commandState(app_->mainWindow(), ID_FORMAT_CELLS_DATE_TIME).enabled);
        ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_FORMAT_CELLS_DATE_TIME));
    }
};

TEST_F(DateTimeFormatRoad, TypedDateTimesShowAsTimesThenDatesAndUndoTakesEachStepBack) {
    // Typed in the month-day-year order of the worksheet's first date picture, then shown in
    // pictures of the user's choice.
    Type({"7/14/2025 9:30", "12/31/1999 23:59:30", "3/1/2024", "label"});
    Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>("yyyy-MM-dd"));
    Ask(grid::kSetTimeFormat, reinterpret_cast<LPARAM>("HH:mm:ss"));
    const std::vector<std::string> typed{"2025-07-14 09:30:00", "1999-12-31 23:59:30", "2024-03-01", "label"};
    ASSERT_EQ(Shown(4), typed);
    Select(0, 3);

    std::string opening, timeSample;
    RunCommand([&](HWND box) {
        char text[128] = {};
        ::GetDlgItemText(box, kDateTimeSample, text, sizeof text);
        opening = text;
        Choose(box, 1);
        ::GetDlgItemText(box, kDateTimeSample, text, sizeof text);
        timeSample = text;
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(opening, "1996-04-01");
    EXPECT_EQ(timeSample, "15:42:13");
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"09:30:00", "23:59:30", "00:00:00", "label"}));

    RunCommand([](HWND box) {
        Choose(box, 0);
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"2025-07-14", "1999-12-31", "2024-03-01", "label"}));

    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_EDIT_UNDO));
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"09:30:00", "23:59:30", "00:00:00", "label"}))
        << "Undo takes back the last choice only";
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_EDIT_REDO));
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"2025-07-14", "1999-12-31", "2024-03-01", "label"}));
}

// Shown as dates and times, values are wider than the worksheet's first column width: the
// command widens the columns so that they show whole, where they showed "###" before.
TEST_F(DateTimeFormatRoad, DatesAndTimesWidenTheColumnsToShowWhole) {
    Type({"7/14/2025 9:30", "12/31/1999 23:59:30", "a label much longer than any date"});
    Select(0, 1);
    RunCommand([](HWND box) {
        Choose(box, 0); // "Date Only" fits the first width
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    const LRESULT first = Ask(grid::kColumnWidth);
    EXPECT_EQ(first, 10) << "dates alone fit";

    // Each cell as the grid's cells show it in the window's font, at the window's width now.
    const auto cells = [&] {
        const sheetgrid::SheetSettings settings = Pictures();
        const int room = static_cast<int>(Ask(grid::kColumnWidth)) * sheetgrid::kCharacterWidth;
        const QFontMetrics metrics(sheetgrid::GridFont(1.0));
        const auto widthOf = [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        };
        const auto sheet = static_cast<WORD>(Ask(grid::kSheetHandle));
        std::vector<std::pair<std::string, std::string>> shownAndWhole;
        for (int row = 0; row < 2; ++row) {
            CellValue cell;
            sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet, &cell, 0, row, 1);
            shownAndWhole.emplace_back(sheetgrid::FittingText(cell, settings, room, widthOf),
                                       sheetgrid::DisplayText(cell, settings));
        }
        return shownAndWhole;
    };

    // Cancel changes no width.
    RunCommand([](HWND box) {
        Choose(box, 2);
        ::SendMessage(box, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Ask(grid::kColumnWidth), first);

    RunCommand([](HWND box) {
        Choose(box, 2); // "Date and Time": "7/14/25 09:30:00:000"
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_GT(Ask(grid::kColumnWidth), first);
    for (const auto& [shown, whole] : cells()) {
        EXPECT_NE(shown, sheetgrid::kFillMark);
        EXPECT_EQ(shown, whole);
    }
    EXPECT_LT(Ask(grid::kColumnWidth), 30) << "the long label outside the selection asks for nothing";
}

TEST_F(DateTimeFormatRoad, CancelChangesNothingAndHelpAsksForTheDialogsTopic) {
    Type({"7/14/2025 9:30"});
    const std::vector<std::string> typed = Shown(1);
    const auto undo = testing::commandState(app_->mainWindow(), ID_EDIT_UNDO).text;
    Select(0, 0);
    win::ClearHelpRequests();
    RunCommand([](HWND box) {
        Choose(box, 0);
        ::SendMessage(box, WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(box, ID_HELP)));
        ::SendMessage(box, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Shown(1), typed);
    EXPECT_EQ(testing::commandState(app_->mainWindow(), ID_EDIT_UNDO).text, undo) << "no step was made";
    const std::vector<win::HelpRequest> requests = win::HelpRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(requests[0].data, HID_BASE_RESOURCE + kDateTimeFormatDialog);
}

} // namespace
