// The entries on sheets by handle.

#include "engines/sheetgrid/sheet_entries.h"

#include "engines/sheetgrid/grid_window.h"
#include "engines/sheetgrid/sheet_table.h"

#include <cstring>

namespace sheetgrid {
namespace {

// The date value: a double day number marked as a date, shown by the date picture.
BOOL MakeDateValue(CellValue* out, double dayNumber) {
    if (!out)
        return FALSE;
    out->SetDouble(dayNumber);
    out->SetDateMarks(CellValue::kDateTime, kShowDate);
    return TRUE;
}

// Only the double type is tested, so a number without date marks is accepted as well. On failure
// dayNumber is left as it was.
BOOL ReadDateValue(const CellValue* value, double* dayNumber) {
    if (!value || !dayNumber || value->GetType() != CellValue::kTagDouble)
        return FALSE;
    *dayNumber = value->GetDouble();
    return TRUE;
}

// The four arguments are ignored. NewSheet starts the sheet with one holder, and that hold is the
// caller's to end through ReleaseSheetEntry.
WORD NewSheetEntry(int, int, int, int) {
    return NewSheet();
}

LONG ReleaseSheetEntry(WORD sheet, HWND) {
    return ReleaseSheet(sheet) ? 0 : kCellsOutOfRange;
}

// Null cells are let through only with a count of 0. The change notice follows a successful write
// of at least one cell, so an empty run sends none.
LONG WriteCells(WORD handle, const CellValue* cells, int column, int row, int count) {
    Sheet* sheet = FindSheet(handle);
    if (!sheet || (!cells && count) || !sheet->WriteRun(column, row, cells, count))
        return kCellsOutOfRange;
    if (count > 0)
        SheetChangedOutside(handle, PageNotice::Cells);
    return kCellsDone;
}

LONG ReadCells(WORD handle, CellValue* out, int column, int row, int count) {
    const Sheet* sheet = FindSheet(handle);
    if (!sheet || (!out && count) || !sheet->ReadRun(column, row, out, count))
        return kCellsOutOfRange;
    return kCellsDone;
}

LONG ReadNumbers(WORD handle, double* out, int column, int row, int count) {
    const Sheet* sheet = FindSheet(handle);
    // An unknown handle, a null out with a non-zero count and a run outside the limits all become
    // -1 here, then kCellsOutOfRange, which is negative and so cannot be mistaken for a count of
    // texts.
    const int texts = sheet && (out || !count) ? sheet->ReadNumbers(column, row, out, count) : -1;
    return texts < 0 ? kCellsOutOfRange : texts;
}

LONG ClearCells(WORD handle, int column, int firstRow, int rows) {
    Sheet* sheet = FindSheet(handle);
    if (!sheet || rows < 0 || column < 0 || column >= kMaxColumns || firstRow < 0 || firstRow >= kMaxRows)
        return kCellsOutOfRange;
    // The place is checked first, so a bad one is not reported as nothing to clear. With the last
    // cell in row 4 the length is 5: a start at row 5 stops here, a start at row 4 goes on.
    if (firstRow >= sheet->ColumnLength(column))
        return kNothingToClear;
    sheet->ClearRun(column, firstRow, rows);
    SheetChangedOutside(handle, PageNotice::Cells);
    return kCellsDone;
}

// An unknown handle answers 0, the same as an empty column, so the answer cannot tell the two
// apart.
LONG ColumnLength(WORD handle, int column) {
    const Sheet* sheet = FindSheet(handle);
    return sheet ? sheet->ColumnLength(column) : 0;
}

LONG LastUsedColumn(WORD handle) {
    const Sheet* sheet = FindSheet(handle);
    return sheet ? sheet->LastUsedColumn() : 0;
}

LONG LastUsedRow(WORD handle) {
    // This comes before the lookup because the table hands out handles only up to 0xFFFE, so
    // FindSheet would find no sheet for this one.
    if (handle == kLimitsHandle)
        return kMaxRows;
    const Sheet* sheet = FindSheet(handle);
    return sheet ? sheet->LastUsedRow() : 0;
}

int SetUpdateMode(WORD handle, int mode) {
    Sheet* sheet = FindSheet(handle);
    if (!sheet)
        return 0;
    const int old = sheet->SetMode(mode);
    RepaintWindowsOf(handle);
    return old;
}

LONG FindColumnTitle(WORD handle, LPCSTR title) {
    const Sheet* sheet = FindSheet(handle);
    const int column = sheet && title ? sheet->FindTitle(title) : -1;
    // Column indexes stay below 16000 and fit the low word: column 5 answers 5, a miss answers
    // 0xFFFF0000.
    return column < 0 ? static_cast<LONG>(0xFFFF0000) : column;
}

BOOL GetColumnTitle(WORD handle, int column, LPSTR buffer) {
    const Sheet* sheet = FindSheet(handle);
    const std::string& title = sheet ? sheet->Title(column) : std::string();
    if (buffer) {
        // The copy includes the terminator. Titles are cut to 63 bytes, so the caller's buffer
        // must have room for kTitleBuffer (64).
        std::memcpy(buffer, title.c_str(), title.size() + 1);
    }
    return !title.empty();
}

LONG SetColumnTitle(WORD handle, int column, LPCSTR title) {
    Sheet* sheet = FindSheet(handle);
    if (!sheet || !sheet->SetTitle(column, title ? title : ""))
        return kCellsOutOfRange;
    SheetChangedOutside(handle, PageNotice::Titles);
    return 0;
}

LONG LastColumn(WORD handle, int* column, int) {
    if (handle == kLimitsHandle)
        return kMaxColumns;
    const Sheet* sheet = FindSheet(handle);
    if (!sheet || !column)
        return kCellsOutOfRange;
    // LastColumn gives -1 for an empty, untitled sheet; the caller then gets column 0 with the
    // answer -1, which sets it apart from a sheet whose last column really is 0.
    const int last = sheet->LastColumn();
    *column = last < 0 ? 0 : last;
    return last < 0 ? -1 : 0;
}

} // namespace

// The functions above are local to this source, so callers reach them through these rows. The
// SHEETGRID_ENTRY lines state a type for the same ordinals, so a changed signature must change
// there too.
std::vector<win::ModuleEntry> SheetEntries() {
    return {engines::Export<Ordinal::NewSheet>(&NewSheetEntry),
            engines::Export<Ordinal::ReleaseSheet>(&ReleaseSheetEntry),
            engines::Export<Ordinal::WriteCells>(&WriteCells),
            engines::Export<Ordinal::ReadCells>(&ReadCells),
            engines::Export<Ordinal::ReadNumbers>(&ReadNumbers),
            engines::Export<Ordinal::ClearCells>(&ClearCells),
            engines::Export<Ordinal::ColumnLength>(&ColumnLength),
            engines::Export<Ordinal::LastUsedColumn>(&LastUsedColumn),
            engines::Export<Ordinal::LastUsedRow>(&LastUsedRow),
            engines::Export<Ordinal::SetUpdateMode>(&SetUpdateMode),
            engines::Export<Ordinal::MakeDateValue>(&MakeDateValue),
            engines::Export<Ordinal::ReadDateValue>(&ReadDateValue),
            engines::Export<Ordinal::FindColumnTitle>(&FindColumnTitle),
            engines::Export<Ordinal::GetColumnTitle>(&GetColumnTitle),
            engines::Export<Ordinal::SetColumnTitle>(&SetColumnTitle),
            engines::Export<Ordinal::LastColumn>(&LastColumn)};
}

} // namespace sheetgrid
