#pragma once
// The worksheet grid engine: the entries the program calls by ordinal through the module
// table, and their types. Reach an entry with sheetgrid::Entry<sheetgrid::Ordinal::...>(),
// which answers null when the module registered under kModuleName lacks it.
//
// Sheets are named by 16-bit handles (1-0xFFFE); the handle 0xFFFF asks some entries for the
// engine's limits instead. Cells travel as arrays of 16-byte CellValue.

#include "engines/entry.h"
#include "engines/lifetime.h"
#include "platform/win/wintypes.h"
#include "types/cell_value.h"

#include <cstddef>

namespace sheetgrid {

inline constexpr char kModuleName[] = "SHEETGRID";

enum class Ordinal : WORD {
    Initialise = 3,
    Terminate = 4,
    DestroyGridWindow = 6,
    NewSheet = 33,
    ReleaseSheet = 34,
    WriteCells = 36,
    ReadCells = 37,
    ClearCells = 38,
    ColumnLength = 45,
    LastUsedColumn = 46,
    LastUsedRow = 47,
    SetUpdateMode = 49,
    MakeDateValue = 56,
    ReadDateValue = 61,
    FindColumnTitle = 65,
    GetColumnTitle = 66,
    SetColumnTitle = 67,
    CreateGridWindow = 80,
    LinkSourceName = 88,
    UsedExtents = 123,
    LinkedSheetDialog = 135,
    SetSheetTitle = 142,
    LastColumn = 166,
    GridRequest = 171,
    RedoName = 176,
    CanUndo = 177,
    CanRedo = 178,
    ReadNumbers = 200,
};

// Answers of the cell entries.
inline constexpr LONG kCellsDone = 0;
inline constexpr LONG kCellsOutOfRange = static_cast<LONG>(0x8A000001); // bad handle, place or count
inline constexpr LONG kNothingToClear = static_cast<LONG>(0x8A000004);  // the run held no cell

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Terminate; the engine runs while any is unmatched.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end, 0 (and no change) otherwise.
using TerminateFn = BOOL(HINSTANCE instance);
// Destroys a grid window (and the sheet it made); 0 for a window that is not one.
using DestroyGridWindowFn = BOOL(HWND window);
// A new empty sheet (the arguments are 0, 0, 0, 0xC0); 0 when no handle is left.
using NewSheetFn = WORD(int, int, int, int flags);
// Releases the caller's hold on the sheet; 0 on success.
using ReleaseSheetFn = LONG(WORD sheet, HWND window);
// count cells down the column from row: kCellsDone or kCellsOutOfRange (nothing written).
// Texts are kept whole, however long; a wide text is kept as UTF-8. Reading gives each cell
// as a copy the caller owns: a text of up to 15 bytes inline, a longer one in a heap block
// of its own (the out cells' earlier values are released).
using WriteCellsFn = LONG(WORD sheet, const CellValue* cells, int column, int row, int count);
using ReadCellsFn = LONG(WORD sheet, CellValue* out, int column, int row, int count);
// count rows down the column from row as numbers, copied into out straight from the blocks
// the engine keeps, without a cell for each: a number, date or time as its value (infinities
// included), a short or long integer widened, the missing value (the all-ones NaN) for an
// empty, missing or text cell. Answers how many of the rows hold a text (0 or more; a caller
// that needs the texts reads those rows with ReadCells), or kCellsOutOfRange (nothing
// written) for a bad handle, place or count.
using ReadNumbersFn = LONG(WORD sheet, double* out, int column, int row, int count);
// Empties rows of a column: kCellsDone, kNothingToClear or kCellsOutOfRange.
using ClearCellsFn = LONG(WORD sheet, int column, int firstRow, int rows);
// Rows down to the column's last cell.
using ColumnLengthFn = LONG(WORD sheet, int column);
// The last used column (0 also when empty).
using LastUsedColumnFn = LONG(WORD sheet);
// The last used row (0 also when empty); for kLimitsHandle the maximum row count.
using LastUsedRowFn = LONG(WORD sheet);
// Sets the update mode (1 redraws after each change, 0 holds it) and answers the old one.
using SetUpdateModeFn = int(WORD sheet, int mode);
// The engine's date value of a day number, and back: non-zero on success.
using MakeDateValueFn = BOOL(CellValue* out, double dayNumber);
using ReadDateValueFn = BOOL(const CellValue* value, double* dayNumber);
// The column with the title in the low word; the high word is 0 when found, 0xFFFF otherwise.
using FindColumnTitleFn = LONG(WORD sheet, LPCSTR title);
// Copies the title (at most kTitleBuffer bytes with its terminator); non-zero when titled.
using GetColumnTitleFn = BOOL(WORD sheet, int column, LPSTR buffer);
// Sets the title, "" clears it; 0 on success.
using SetColumnTitleFn = LONG(WORD sheet, int column, LPCSTR title);
// A grid window over a new sheet, or over the sheet in the high word of flags.
using CreateGridWindowFn = HWND(int, LPCSTR title, int left, int top, int width, int height, HWND parent,
                                DWORD flags);
// The name of the program the sheet is linked to, copied into the buffer; answers its length
// (with no buffer only the length). Sheets of this engine have no link source: 0 and "".
using LinkSourceNameFn = int(WORD sheet, LPSTR buffer);
// The last used column and row (0-based, 0 for an empty sheet): kCellsDone, or
// kCellsOutOfRange for a bad handle or output.
using UsedExtentsFn = LONG(WORD sheet, WORD* column, WORD* row);
// The sheet's full title, printed in the heading of its pages: 0, or kCellsOutOfRange.
using SetSheetTitleFn = LONG(WORD sheet, LPCSTR title);
// Stores the last column used or titled; 0 on success (-1 for an empty, untitled sheet:
// column 0 stored). For kLimitsHandle: the maximum column count.
using LastColumnFn = LONG(WORD sheet, int* column, int);
// The grid window's request (sub-code, argument) as a call: the answer of the message.
using GridRequestFn = LRESULT(HWND window, WPARAM subCode, LPARAM argument);
// The name of the step that can be redone, copied into size bytes; answers its length.
using RedoNameFn = int(HWND window, LPSTR buffer, int size);
// Non-zero when the window's sheet has a step to undo / redo.
using CanUndoFn = BOOL(HWND window, int);

// The linked-worksheet dialog's request: a record whose size field holds its sizeof. The
// dialog lists the sheets the engine holds under the program name; the chosen sheet's handle
// comes back in the result area.
struct LinkedSheetResult {
    BYTE reserved[12];
    WORD sheet; // the chosen sheet, 0 for none
    BYTE reserved2[12];
};
static_assert(sizeof(LinkedSheetResult) == 26);
inline constexpr DWORD kLinkedSheetFlags = 0x0D0000D4;
inline constexpr std::size_t kLinkedSheetNameBuffer = 48;
struct LinkedSheetRequest {
    DWORD size = sizeof(LinkedSheetRequest);
    DWORD reserved4 = 0;
    DWORD reserved8 = 0;
    DWORD flags = 0;
    DWORD reserved16[5] = {};
    LPSTR programName = nullptr; // a kLinkedSheetNameBuffer-byte text
    DWORD reserved40[2] = {};
    LinkedSheetResult* result = nullptr;
};
// Runs the dialog for the owner window: 1 when the user chose a sheet (its handle in the
// result area), 0 when cancelled or when the request is not one.
using LinkedSheetDialogFn = int(HINSTANCE instance, HWND owner, int, int, int, LinkedSheetRequest* request);

inline constexpr int kTitleBuffer = 64;

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

// The engine's own initialised state (not an entry: for diagnostics and tests).
engines::LifetimeState EngineState();

} // namespace sheetgrid

#define SHEETGRID_ENTRY(ordinal, type)                                                                       \
    template <>                                                                                              \
    struct engines::EntryType<sheetgrid::Ordinal::ordinal> {                                                 \
        using Type = sheetgrid::type;                                                                        \
    };
SHEETGRID_ENTRY(Initialise, InitialiseFn)
SHEETGRID_ENTRY(Terminate, TerminateFn)
SHEETGRID_ENTRY(DestroyGridWindow, DestroyGridWindowFn)
SHEETGRID_ENTRY(NewSheet, NewSheetFn)
SHEETGRID_ENTRY(ReleaseSheet, ReleaseSheetFn)
SHEETGRID_ENTRY(WriteCells, WriteCellsFn)
SHEETGRID_ENTRY(ReadCells, ReadCellsFn)
SHEETGRID_ENTRY(ReadNumbers, ReadNumbersFn)
SHEETGRID_ENTRY(ClearCells, ClearCellsFn)
SHEETGRID_ENTRY(ColumnLength, ColumnLengthFn)
SHEETGRID_ENTRY(LastUsedColumn, LastUsedColumnFn)
SHEETGRID_ENTRY(LastUsedRow, LastUsedRowFn)
SHEETGRID_ENTRY(SetUpdateMode, SetUpdateModeFn)
SHEETGRID_ENTRY(MakeDateValue, MakeDateValueFn)
SHEETGRID_ENTRY(ReadDateValue, ReadDateValueFn)
SHEETGRID_ENTRY(FindColumnTitle, FindColumnTitleFn)
SHEETGRID_ENTRY(GetColumnTitle, GetColumnTitleFn)
SHEETGRID_ENTRY(SetColumnTitle, SetColumnTitleFn)
SHEETGRID_ENTRY(CreateGridWindow, CreateGridWindowFn)
SHEETGRID_ENTRY(LinkSourceName, LinkSourceNameFn)
SHEETGRID_ENTRY(UsedExtents, UsedExtentsFn)
SHEETGRID_ENTRY(LinkedSheetDialog, LinkedSheetDialogFn)
SHEETGRID_ENTRY(SetSheetTitle, SetSheetTitleFn)
SHEETGRID_ENTRY(LastColumn, LastColumnFn)
SHEETGRID_ENTRY(GridRequest, GridRequestFn)
SHEETGRID_ENTRY(RedoName, RedoNameFn)
SHEETGRID_ENTRY(CanUndo, CanUndoFn)
SHEETGRID_ENTRY(CanRedo, CanUndoFn)
#undef SHEETGRID_ENTRY
