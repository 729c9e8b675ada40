// The worksheet view's edit commands: each names its undoable step in the grid window, then
// asks the grid window to do it.
#include "worksheet/dw_item_view.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/cmdtarget.h"

#include <string>

namespace {

// Turns the worksheet view's Edit and Transforms commands into requests to the grid window.
// Commands that change or copy cells go through SendNamedRequest with a string id for the undoable
// step, while go-to, the insertion mode and undo are sent plainly. Sort, go-to, insert and delete
// also pass the address of a request record. The update handlers ask the grid for its present
// state, so nothing is cached here.
constexpr char kUndoAccelerator[] = "\tCtrl+Z";
constexpr char kRedoAccelerator[] = "\tCtrl+Y";

// The caller sends the message with this same sub-code, so the record and the message must name
// the same command.
grid::CommandRecord DialogRequest(WPARAM subCode) {
    grid::CommandRecord request;
    request.request = WorksheetRequestCode(subCode);
    return request;
}

} // namespace

void ODWItemView::OnEditGoTo() {
    grid::CommandRecord request = DialogRequest(grid::kGoTo);
    SendWorksheetMessage(grid::kGoTo, reinterpret_cast<LPARAM>(&request));
}

void ODWItemView::OnEditInsertionMode() {
    // The mode is read from the grid and its opposite sent back: 0 gives 1, and any other answer
    // gives 0.
    const LRESULT inserting = SendWorksheetMessage(grid::kInsertMode, 0);
    SendWorksheetMessage(grid::kSetInsertMode, inserting == 0 ? 1 : 0);
}

void ODWItemView::OnUpdateEditInsertionMode(CCmdUI* pCmdUI) {
    // Any nonzero answer becomes 1, because SetCheck takes 2 as the indeterminate state.
    pCmdUI->SetCheck(SendWorksheetMessage(grid::kInsertMode, 0) != 0 ? 1 : 0);
}

void ODWItemView::OnTransformsSort() {
    grid::CommandRecord request = DialogRequest(grid::kSort);
    SendNamedRequest(IDS_UNDO_SORTING_CELLS, grid::kSort, reinterpret_cast<LPARAM>(&request));
}

void ODWItemView::OnEditCut() {
    SendNamedRequest(IDS_UNDO_CUTTING_CELLS, grid::kCut, 0);
}

void ODWItemView::OnEditCopy() {
    SendNamedRequest(IDS_UNDO_COPYING_CELLS, grid::kCopy, 0);
}

void ODWItemView::OnEditPaste() {
    SendNamedRequest(IDS_UNDO_PASTING_CELLS, grid::kPaste, 0);
}

void ODWItemView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(SendWorksheetMessage(grid::kCanPaste, 0) != 0);
}

void ODWItemView::OnEditTransposePaste() {
    // The same paste request as OnEditPaste; the 1 in place of 0 is what asks for transposing.
    SendNamedRequest(IDS_UNDO_TRANSPOSE_PASTING, grid::kPaste, 1);
}

void ODWItemView::OnEditClear() {
    SendNamedRequest(IDS_UNDO_CLEARING_CELLS, grid::kClear, 0);
}

void ODWItemView::OnEditInsertCells() {
    grid::CommandRecord request = DialogRequest(grid::kInsertCells);
    SendNamedRequest(IDS_UNDO_INSERTING_CELLS, grid::kInsertCells, reinterpret_cast<LPARAM>(&request));
}

void ODWItemView::OnEditDeleteCells() {
    grid::CommandRecord request = DialogRequest(grid::kDeleteCells);
    SendNamedRequest(IDS_UNDO_DELETING_CELLS, grid::kDeleteCells, reinterpret_cast<LPARAM>(&request));
}

void ODWItemView::OnEditUndo() {
    SendWorksheetMessage(grid::kUndo, 0);
}

void ODWItemView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    const HWND window = GetWorksheetWindow();
    auto* canUndo = sheetgrid::Entry<sheetgrid::Ordinal::CanUndo>();
    // Without a grid window or the engine's entry the item is disabled and keeps its present text.
    if (!window || !canUndo || !canUndo(window, 0)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    char name[grid::kUndoNameBuffer] = {};
    SendWorksheetMessage(grid::kUndoName, reinterpret_cast<LPARAM>(name));
    // The tab puts the shortcut in the menu's right-hand column: a name "Undo Sort" gives "Undo
    // Sort", a tab, then "Ctrl+Z".
    pCmdUI->SetText((std::string(name) + kUndoAccelerator).c_str());
    pCmdUI->Enable(TRUE);
}

void ODWItemView::OnEditRedo() {
    SendWorksheetMessage(grid::kUndo, 0);
}

void ODWItemView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    const HWND window = GetWorksheetWindow();
    auto* canRedo = sheetgrid::Entry<sheetgrid::Ordinal::CanRedo>();
    auto* redoName = sheetgrid::Entry<sheetgrid::Ordinal::RedoName>();
    // Redo needs two engine entries, since its name comes from a function and not from a message;
    // lacking either disables the item.
    if (!window || !canRedo || !redoName || !canRedo(window, 0)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    char name[grid::kUndoNameBuffer] = {};
    redoName(window, name, sizeof name);
    pCmdUI->SetText((std::string(name) + kRedoAccelerator).c_str());
    pCmdUI->Enable(TRUE);
}
