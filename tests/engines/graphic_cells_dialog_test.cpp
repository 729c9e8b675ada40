// The graph property engine's Insert Graphic Cells dialog over a grid window: the chosen names
// of a kind go down from the insertion cell, no choice puts in the kind's whole list, and a
// cancel writes nothing.
#include "grid_fixture.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/graphic_cells_dialog.h"

#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using grid_test::GridTest;
using GraphicCells = GridTest;

// Selecting by CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the notification is sent by
// hand; without it the dialog would not learn that the kind changed and the names list would stay
// as it was.
void ChooseKind(HWND dialog, int index) {
    SendDlgItemMessage(dialog, grafprop::kGraphicCellsKind, CB_SETCURSEL, index, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(grafprop::kGraphicCellsKind, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, grafprop::kGraphicCellsKind)));
}

// Reads the names in list box order, so an index into the result is also the index LB_SETSEL
// takes. An LB_ERR count is negative and gives an empty vector.
std::vector<std::string> Listed(HWND dialog) {
    std::vector<std::string> names;
    const auto count = SendDlgItemMessage(dialog, grafprop::kGraphicCellsNames, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char name[64] = {};
        SendDlgItemMessage(dialog, grafprop::kGraphicCellsNames, LB_GETTEXT, i,
                           reinterpret_cast<LPARAM>(name));
        names.emplace_back(name);
    }
    return names;
}

// Runs the command modally: the dialog script must be registered before this call. The tests
// expect 1 when cells were written, and 0 after a cancel or for a window that is no grid.
int InsertCells(HWND grid) {
    return grafprop::Entry<grafprop::Ordinal::InsertGraphicCells>()(grid, 0);
}

TEST_F(GraphicCells, TheChosenLineStylesGoDownFromTheInsertionCell) {
    Select(2, 3, 2, 3);
    // The answer packs the column in the low word and the row in the high word.
    const LRESULT at = Ask(grid::kInsertionCell);
    const int column = LOWORD(at);
    const int row = HIWORD(at);
    std::vector<std::string> lines;
    ui.expectDialog(grafprop::kGraphicCellsDialog, [&](HWND dialog) {
        // Before a kind is picked, the dialog already lists the names of kind 0.
        EXPECT_EQ(Listed(dialog), std::vector<std::string>(grafprop::GraphicCellKinds()[0].names.begin(),
                                                           grafprop::GraphicCellKinds()[0].names.end()));
        ChooseKind(dialog, 1);
        lines = Listed(dialog);
        // Index 4 is selected before index 0, so finding "Solid" above "Dotted" shows that the
        // order of selecting does not matter.
        SendDlgItemMessage(dialog, grafprop::kGraphicCellsNames, LB_SETSEL, TRUE, 4);
        SendDlgItemMessage(dialog, grafprop::kGraphicCellsNames, LB_SETSEL, TRUE, 0);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(InsertCells(grid), 1);
    // Stops the test before lines[4] is read if the list was short or the script never ran.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Solid");
    EXPECT_EQ(lines[4], "Dotted");
    EXPECT_EQ(TextAt(column, row), "Solid") << "in list order";
    EXPECT_EQ(TextAt(column, row + 1), "Dotted");
    // An empty third cell shows that the two selected names went in and not the whole list.
    EXPECT_EQ(TextAt(column, row + 2), "");
    EXPECT_NE(Ask(grid::kIsModified), 0);
}

TEST_F(GraphicCells, WithoutAChoiceTheWholeListGoesInAndACancelWritesNothing) {
    ui.expectDialog(grafprop::kGraphicCellsDialog, [](HWND dialog) {
        ChooseKind(dialog, 2);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(InsertCells(grid), 1);
    const LRESULT at = Ask(grid::kInsertionCell);
    const std::vector<const char*>& patterns = grafprop::GraphicCellKinds()[2].names;
    for (std::size_t i = 0; i < patterns.size(); ++i)
        EXPECT_EQ(TextAt(LOWORD(at), HIWORD(at) + static_cast<int>(i)), patterns[i]) << i;
    // The cell just below the last pattern must stay empty, so the list ends where the kind's
    // names end.
    EXPECT_EQ(TextAt(LOWORD(at), HIWORD(at) + static_cast<int>(patterns.size())), "");

    Select(5, 0, 5, 0);
    ui.expectDialog(grafprop::kGraphicCellsDialog,
                    [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(InsertCells(grid), 0);
    EXPECT_EQ(TextAt(5, 0), "");

    // A window that is no grid has no sheet: no dialog.
    EXPECT_EQ(InsertCells(parent->hwnd()), 0);
}

} // namespace
