/*
 * Tells the grid window the name of a step, as text loaded from a string id. The two table
 * functions turn a request's sub-code into an id and pass it to SetWorksheetOperationName, which
 * does the loading and sending.
 */
#include "worksheet/worksheet_undo_names.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/classlib/globals.h"
#include "platform/win/resources.h"
#include "platform/win/winapi.h"
#include "worksheet/worksheet_view_ids.h"

namespace {

struct NameRow {
    WPARAM subCode;
    UINT name;
};

// Steps the grid window starts from its own dialogs and keys. The step of a dialog that was
// left without a change gets the empty name.
constexpr NameRow kEditNames[] = {
    {grid::kInsertColumnsStep, IDS_UNDO_INSERTING_COLUMNS},
    {grid::kInsertRowsStep, IDS_UNDO_INSERTING_ROWS},
    {grid::kSort, IDS_UNDO_SORTING_CELLS},
    {grid::kUnchangedStep, IDS_UNDO_NO_NAME},
    {grid::kColumnTitles, IDS_UNDO_COLUMN_TITLES},
    {grid::kDeleteColumnsStep, IDS_UNDO_DELETING_COLUMNS},
    {grid::kDeleteRowsStep, IDS_UNDO_DELETING_ROWS},
    {grid::kInsertCells, IDS_UNDO_INSERTING_CELLS},
    {grid::kDeleteCells, IDS_UNDO_DELETING_CELLS},
};

} // namespace

LRESULT SetWorksheetOperationName(HWND window, WPARAM subCode, LPARAM value) {
    if (subCode != grid::kSetUndoName)
        return ::SendMessage(window, grid::kRequestMessage, subCode, value);
    // Zero-filled, so id 0 or a failed load sends an empty name. SendMessage returns only after
    // the message is handled, so the local buffer lives long enough.
    char name[grid::kUndoNameBuffer] = {};
    if (value != 0)
        ::LoadString(AfxGetResourceHandle(), static_cast<UINT>(value), name, sizeof name);
    return ::SendMessage(window, grid::kRequestMessage, grid::kSetUndoName, reinterpret_cast<LPARAM>(name));
}

void SetWorksheetClipboardUndoNames(HWND window, WPARAM subCode, LPARAM argument) {
    UINT name = 0;
    switch (subCode) {
    case grid::kCut:
        name = IDS_UNDO_CUTTING_CELLS;
        break;
    case grid::kCopy:
        name = IDS_UNDO_COPYING_CELLS;
        break;
    case grid::kPaste:
        // Argument 0 is a plain paste; another value, such as 1, gets the transpose name.
        name = argument == 0 ? IDS_UNDO_PASTING_CELLS : IDS_UNDO_TRANSPOSE_PASTING;
        break;
    case grid::kClear:
        name = IDS_UNDO_DELETING_CELLS;
        break;
    default:
        // Returns before the send, since an id of 0 would go out as an empty name.
        return;
    }
    SetWorksheetOperationName(window, grid::kSetUndoName, name);
}

void SetWorksheetEditUndoNames(HWND window, WPARAM subCode) {
    for (const NameRow& row : kEditNames) {
        // A match whose id is 0, as for kUnchangedStep, still sends the empty name, while no match
        // sends nothing.
        if (row.subCode == subCode) {
            SetWorksheetOperationName(window, grid::kSetUndoName, row.name);
            return;
        }
    }
}
