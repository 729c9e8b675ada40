#pragma once
// What the program asks of a grid window through its private request message (the sub-code in
// wParam, its argument in lParam), what the grid window tells the program through the
// worksheet callback, and the handle that asks the engine for its limits. The request entry
// (GridRequest) takes the same sub-codes as the message.

#include "platform/win/winapi.h"
#include "platform/win/wintypes.h"
#include "types/cell_value.h"

namespace grid {

// The grid window's request message.
inline constexpr UINT kRequestMessage = WM_USER + 0x900;

// Selection and cells. Cell places travel packed: the column in the low word, the row in the
// high word.
inline constexpr WPARAM kSetSelectionStart = 10; // lParam: the first corner
inline constexpr WPARAM kSetSelectionEnd = 11;   // lParam: the second corner
inline constexpr WPARAM kInsertionCell = 13;     // answers the cell typing goes to
// The selection's corners, ordered: its last (bottom-right) and its first (top-left) cell.
// Equal answers mean that no block is selected.
inline constexpr WPARAM kSelectionStart = 15;
inline constexpr WPARAM kSelectionEnd = 17;
// The largest sheet the window takes: rows - 1 in the high word, columns - 1 in the low word.
inline constexpr WPARAM kMaxExtents = 116;
// The used extents: columns in the low word, rows in the high word.
inline constexpr WPARAM kUsedExtents = 117;
inline constexpr WPARAM kSheetHandle = 120; // answers the sheet handle in the low word

// Formats and settings.
inline constexpr WPARAM kSetColumnWidth = 32;  // lParam: the default width in characters
inline constexpr WPARAM kColumnWidth = 33;     // answers it
inline constexpr WPARAM kSetNumberFormat = 34; // lParam: notation << 16 | decimal places
inline constexpr WPARAM kNumberFormat = 35;    // answers the same layout
inline constexpr WPARAM kZeroDate = 213;       // lParam: a CellValue* to fill
inline constexpr WPARAM kSetZeroDate = 214;    // lParam: a const CellValue*
inline constexpr WPARAM kSetDateFormat = 215;  // lParam: the picture text
inline constexpr WPARAM kSetTimeFormat = 216;  // lParam: the picture text
inline constexpr WPARAM kDateFormat = 217;     // lParam: a kPictureBuffer buffer, or 0 for the length
inline constexpr WPARAM kTimeFormat = 218;     // the same for the time picture
inline constexpr WPARAM kShowSelectionAsNumber = 219;
inline constexpr WPARAM kShowSelectionAsDate = 220; // lParam: 1 date, 2 time, 3 both
inline constexpr int kPictureBuffer = 80;
// lParam: a ShownText record. The value as a cell of the window shows it (by the window's
// number format, and its date and time pictures as the value's display code asks, or the
// pictures the record gives instead), cut on a character boundary to fit the buffer; answers
// the whole text's length, or -1 without a record.
inline constexpr WPARAM kShownText = 221;
struct ShownText {
    const CellValue* value = nullptr;
    char* buffer = nullptr;
    int size = 0; // the buffer's bytes, its terminator included
    // Pictures to show the value by in place of the window's own (null: the window's).
    const char* datePicture = nullptr;
    const char* timePicture = nullptr;
};

// Widens the window's columns (a sheet has one column width) when a number, date or time of the
// selection does not show its whole text; answers the width then, in characters.
inline constexpr WPARAM kWidenToShowSelection = 222;

// Window state.
inline constexpr WPARAM kSetInsertMode = 38;
inline constexpr WPARAM kInsertMode = 39;
inline constexpr WPARAM kBatchWrite = 46; // lParam 255 opens a batch of writes, 0 closes it
inline constexpr WPARAM kSetFrameTitle = 66;
inline constexpr WPARAM kSetModified = 70;
inline constexpr WPARAM kShowFooter = 72;
inline constexpr WPARAM kHideFooter = 73;
inline constexpr WPARAM kFooterState = 74; // answers kFooterShown when shown
inline constexpr LRESULT kFooterShown = 0x2;
inline constexpr WPARAM kIsModified = 195; // non-zero also while an entry is being typed
// Enters the entry being typed: 1 when none is left open, 0 when the sheet could not take it
// (it stays open and the user was told why).
inline constexpr WPARAM kEnterEntry = 196;
// lParam 1 shows the sheet read-only: the window still selects, scrolls, copies and prints, but
// typing and Delete do nothing and the requests that change cells (the edit commands, undo,
// the grid's sort, titles, insert and delete dialogs, the display marks, kept steps) answer 0
// and change nothing; kCanPaste answers 0. lParam 0 makes it editable again.
inline constexpr WPARAM kSetReadOnly = 224;
inline constexpr WPARAM kReadOnly = 225; // answers 1 while the window is read-only

// Edit commands and undo.
inline constexpr WPARAM kCut = 100;
inline constexpr WPARAM kCopy = 101;
inline constexpr WPARAM kPaste = 102; // lParam 1 pastes transposed
inline constexpr WPARAM kCanPaste = 103;
inline constexpr WPARAM kClear = 104;
inline constexpr WPARAM kSetUndoName = 189; // lParam: the name of the next step, or 0
inline constexpr WPARAM kUndo = 190;        // undoes, or redoes what was undone
inline constexpr WPARAM kUndoName = 191;    // lParam: a kUndoNameBuffer buffer
inline constexpr int kUndoNameBuffer = 128;
// lParam: a const StepRange*. The cells of the range (and with titles the titles of its
// columns) are kept as the undoable step (named by kSetUndoName) of writes the program is about
// to make through the cell entries; a batch of writes open now keeps that step when it closes.
// Answers 1, or 0 without a range.
inline constexpr WPARAM kKeepStep = 192;
// Takes back the writes of a step kept by kKeepStep that is still the sheet's step (and not
// undone), and makes the step before it, undone or not, and the window's modified state what
// they were before kKeepStep: writes the program abandons leave neither cells nor a step to
// redo. Answers 1, or 0 when the sheet's step is no longer that kept step.
inline constexpr WPARAM kDiscardKeptStep = 193;
struct StepRange {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    bool titles = false;
};

// The grid's own dialogs, each given a command request record.
inline constexpr WPARAM kGoTo = 200;
inline constexpr WPARAM kSort = 204;
inline constexpr WPARAM kColumnTitles = 207;
inline constexpr WPARAM kInsertCells = 210;
inline constexpr WPARAM kDeleteCells = 211;
// Op codes of the steps Insert and Delete Cells make when whole columns or rows move, as the
// grid names them to the callback.
inline constexpr WPARAM kInsertColumnsStep = 202;
inline constexpr WPARAM kInsertRowsStep = 203;
inline constexpr WPARAM kDeleteColumnsStep = 208;
inline constexpr WPARAM kDeleteRowsStep = 209;

// Printing.
inline constexpr WPARAM kPrintSetup = 130;
inline constexpr WPARAM kPrintExtents = 132;
inline constexpr WPARAM kPrintRange = 143;
inline constexpr WPARAM kPrintAll = 201;

// Wiring.
inline constexpr WPARAM kPageChanged = 154; // lParam: page engine entries the window calls
inline constexpr WPARAM kPageTitle = 156;
inline constexpr WPARAM kPageSheet = 158;
inline constexpr WPARAM kPageDestroyed = 160;
inline constexpr WPARAM kSetCallback = 184; // lParam: a CallbackRecord*
inline constexpr WPARAM kSetFrameWindow = 185;
inline constexpr WPARAM kCallbackRecord = 187;

// Codes the grid window passes to the worksheet callback (its third argument).
inline constexpr UINT kNotifyClearUndoName = 0xD00;
inline constexpr UINT kNotifyCloseRequest = 0xD01; // to a statistics window's callback
inline constexpr UINT kNotifyNameChanged = 0xD08;
inline constexpr UINT kNotifyEditStep = 0xD0E;      // wParam: the step's op code (200-211)
inline constexpr UINT kNotifyClipboardStep = 0xD10; // wParam: the op code, text: transposed
inline constexpr UINT kNotifyInsertingValues = 0xD4C;
// The op code with which a grid dialog that changed nothing asks for its step's name.
inline constexpr WPARAM kUnchangedStep = 205;

// The worksheet callback: (grid window, window, code, wParam, lParam).
using WorksheetCallback = LRESULT (*)(HWND grid, HWND window, UINT code, WPARAM wParam, LPARAM lParam);

// The record of kSetCallback: the frame window, a reserved word, the callback, the view it
// is for and a reserved word.
struct CallbackRecord {
    HWND frame;
    DWORD reserved1;
    WorksheetCallback callback;
    void* view;
    DWORD reserved2;
};

// The record of kSetCallback's companion request kCallbackRecord: the caller's value, two
// reserved words, and the view the grid's callback record names, which the grid fills in.
struct ViewRecord {
    LPARAM value;
    LPARAM reserved1;
    LPARAM reserved2;
    void* view;
};

// The record that goes with the dialog and print requests: its size (sizeof), the print
// options word, the grid window, the request (0x0D000000 | the sub-code, or kPlainRequest),
// the printer's drawing context and the name printed in the page heading.
inline constexpr LONG kPlainRequest = -2;
struct CommandRecord {
    DWORD size = sizeof(CommandRecord);
    DWORD options = 0;
    HWND window = nullptr;
    LONG request = kPlainRequest;
    HDC printer = nullptr;
    const char* name = nullptr;
    DWORD reserved[7] = {};
};

// Bits of the print options word: print the range named by kPrintExtents; print the
// selection; the column headers; the row numbers; the grid lines; the heading with the
// name; the page numbers.
inline constexpr DWORD kPrintUseRange = 0x1;
inline constexpr DWORD kPrintSelection = 0x2;
inline constexpr DWORD kPrintHeaders = 0x10;
inline constexpr DWORD kPrintRowNumbers = 0x20;
inline constexpr DWORD kPrintGridLines = 0x40;
inline constexpr DWORD kPrintHeading = 0x80;
inline constexpr DWORD kPrintPageNumbers = 0x100;

// Extents assumed when no grid window answers.
inline constexpr int kDefaultMaxRows = 64000;
inline constexpr int kDefaultMaxColumns = 16000;

// The sheet handle with which some entries answer the engine's limits instead.
inline constexpr WORD kLimitsHandle = 0xFFFF;

// A cell place packed into a request argument or answer.
constexpr LPARAM PackCell(int column, int row) {
    return static_cast<LPARAM>((static_cast<DWORD>(row & 0xFFFF) << 16) |
                               static_cast<DWORD>(column & 0xFFFF));
}

} // namespace grid
