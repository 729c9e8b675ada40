// The grid window's dialogs: Go To, Sort, Column Titles, Insert Cells and Delete Cells, from
// the program's resource tables like every text of the engines.

#include "engines/sheetgrid/grid_window.h"

#include "engines/sheetgrid/grid_dialog_ids.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"

namespace sheetgrid {
namespace {

// Asks the user for the details of a grid command and carries it out. Each dialog class moves its
// values between controls and members in DoDataExchange; the GridWindow methods below fill the
// members from the cursor or selection, run the dialog modally and act only on IDOK. Columns and
// rows count from 1 in the dialogs and from 0 in the grid, so the methods add 1 on the way in and
// take it off on the way out.
class GoToDialogBox : public CDialog {
public:
    GoToDialogBox(CWnd* parent, int column, int row)
        : CDialog(kGoToDialog, parent), column(column), row(row) {}
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kColumnEdit, column);
        DDV_MinMaxInt(dx, column, 1, kMaxColumns);
        DDX_Text(dx, kRowEdit, row);
        DDV_MinMaxInt(dx, row, 1, kMaxRows);
    }
    int column;
    int row;
};

class SortDialogBox : public CDialog {
public:
    explicit SortDialogBox(CWnd* parent) : CDialog(kSortDialog, parent) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Radio(dx, kAscending, order); }
    int order = 0; // 0 ascending, 1 descending
};

// The title starts as that of the column passed in. The user may change the column number too, and
// the title then goes to the column entered, so the check for a duplicate uses the exchanged
// number. The sheet is held by reference and must outlive the dialog.
class ColumnTitlesDialogBox : public CDialog {
public:
    ColumnTitlesDialogBox(CWnd* parent, const Sheet& sheet, int column)
        : CDialog(kColumnTitlesDialog, parent), column(column), title(sheet.Title(column - 1).c_str()),
          sheet_(sheet) {}
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kColumnEdit, column);
        DDV_MinMaxInt(dx, column, 1, kMaxColumns);
        DDX_Text(dx, kTitleEdit, title);
        DDV_MaxChars(dx, title, static_cast<int>(kMaxTitle));
        // A title names one column: another column's title (in any case) is refused.
        if (dx->m_bSaveAndValidate) {
            // Keeping a column's own title, or changing only its case, is no conflict, hence the
            // comparison with column - 1.
            const int owner = sheet_.FindTitle(title.GetString());
            if (owner >= 0 && owner != column - 1) {
                AfxMessageBox(kTitleInUseMessage, MB_OK | MB_ICONEXCLAMATION);
                dx->Fail();
            }
        }
    }
    int column;
    CString title;

private:
    const Sheet& sheet_;
};

// Serves both inserting and deleting, as the two templates share the radio button ids. The choice
// is the button's index from 0, and it is cast to GridWindow::Shift, so the buttons must stand in
// the order of that enum's values.
class ShiftDialogBox : public CDialog {
public:
    ShiftDialogBox(UINT id, CWnd* parent, int choice) : CDialog(id, parent), choice(choice) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Radio(dx, kShiftFirst, choice); }
    int choice;
};

// The choice a selection suggests: whole columns or rows move as such.
int SuggestedShift(const GridState& state) {
    const CellRange selection = state.Selection();
    // Columns are tested first, so a selection of the whole sheet suggests Columns.
    if (selection.firstRow == 0 && selection.lastRow == kMaxRows - 1)
        return static_cast<int>(GridWindow::Shift::Columns);
    if (selection.firstColumn == 0 && selection.lastColumn == kMaxColumns - 1)
        return static_cast<int>(GridWindow::Shift::Rows);
    return static_cast<int>(GridWindow::Shift::Down);
}

} // namespace

bool GridWindow::GoToDialog() {
    GoToDialogBox dialog(CWnd::FromHandle(hwnd_), state_.CursorColumn() + 1, state_.CursorRow() + 1);
    if (dialog.DoModal() != IDOK)
        return false;
    GoTo(dialog.column - 1, dialog.row - 1);
    return true;
}

bool GridWindow::SortDialog() {
    SortDialogBox dialog(CWnd::FromHandle(hwnd_));
    if (dialog.DoModal() != IDOK)
        return false;
    SortSelection(dialog.order == 1);
    return true;
}

bool GridWindow::ColumnTitlesDialog() {
    const int column = state_.CursorColumn();
    ColumnTitlesDialogBox dialog(CWnd::FromHandle(hwnd_), *sheet_, column + 1);
    if (dialog.DoModal() != IDOK)
        return false;
    SetColumnTitle(dialog.column - 1, std::string(dialog.title.GetString()));
    return true;
}

bool GridWindow::InsertCellsDialog() {
    ShiftDialogBox dialog(kInsertCellsDialog, CWnd::FromHandle(hwnd_), SuggestedShift(state_));
    // The choice is checked before the cast because a radio group with no button set gives -1.
    if (dialog.DoModal() != IDOK || dialog.choice < 0 || dialog.choice > 3)
        return false;
    // The answer is that of InsertCells, so accepting the dialog does not by itself mean true, as
    // it does for deletion.
    return InsertCells(static_cast<Shift>(dialog.choice));
}

bool GridWindow::DeleteCellsDialog() {
    ShiftDialogBox dialog(kDeleteCellsDialog, CWnd::FromHandle(hwnd_), SuggestedShift(state_));
    if (dialog.DoModal() != IDOK || dialog.choice < 0 || dialog.choice > 3)
        return false;
    DeleteCells(static_cast<Shift>(dialog.choice));
    return true;
}

} // namespace sheetgrid
