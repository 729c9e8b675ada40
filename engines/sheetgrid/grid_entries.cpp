// The entries on grid windows.

#include "engines/sheetgrid/grid_entries.h"

#include "engines/sheetgrid/grid_window.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/text_encoding.h"

namespace sheetgrid {
namespace {

// Connects the engine's exported entries to grid windows and sheets. The window entries look up
// the GridWindow behind the HWND and answer zero or FALSE when there is none; the sheet entries
// look up a Sheet by its handle and answer kCellsOutOfRange instead. A new window gets its sheet
// from the high word of flags: 0x00050001 names sheet handle 5. GridEntries ties every function to
// its ordinal.
HWND CreateGridWindow(int, LPCSTR title, int left, int top, int width, int height, HWND parent, DWORD flags) {
    return GridWindow::Create(title, left, top, width, height, parent,
                              static_cast<SheetHandle>(HIWORD(flags)));
}

BOOL DestroyGridWindow(HWND window) {
    if (!GridWindow::From(window))
        return FALSE;
    return DestroyWindow(window);
}

LRESULT GridRequest(HWND window, WPARAM subCode, LPARAM argument) {
    GridWindow* grid = GridWindow::From(window);
    return grid ? grid->Request(subCode, argument) : 0;
}

// Without a buffer, or with a size of zero or less, the answer is the length of the name, so a
// caller can ask for it first. The name is empty unless the step can be redone.
int RedoName(HWND window, LPSTR buffer, int size) {
    const GridWindow* grid = GridWindow::From(window);
    const bool redo = grid && grid->Undo().GetState() == UndoStep::State::CanRedo;
    const std::string name = redo ? grid->Undo().Name() : std::string();
    if (!buffer || size <= 0)
        return static_cast<int>(name.size());
    return static_cast<int>(win::CopyTextCut(name, buffer, static_cast<std::size_t>(size)));
}

// The window keeps one step with one state, so CanUndo and CanRedo are not both true at the same
// time.
BOOL CanUndo(HWND window, int) {
    const GridWindow* grid = GridWindow::From(window);
    return grid && grid->Undo().GetState() == UndoStep::State::CanUndo;
}

BOOL CanRedo(HWND window, int) {
    const GridWindow* grid = GridWindow::From(window);
    return grid && grid->Undo().GetState() == UndoStep::State::CanRedo;
}

int LinkSourceName(WORD, LPSTR buffer) {
    if (buffer)
        buffer[0] = '\0';
    return 0;
}

// The handle and both pointers are checked before anything is written, so a refused call leaves
// the caller's values as they were.
LONG UsedExtents(WORD handle, WORD* column, WORD* row) {
    const Sheet* sheet = FindSheet(handle);
    if (!sheet || !column || !row)
        return kCellsOutOfRange;
    *column = static_cast<WORD>(sheet->LastUsedColumn());
    *row = static_cast<WORD>(sheet->LastUsedRow());
    return kCellsDone;
}

LONG SetSheetTitle(WORD handle, LPCSTR title) {
    Sheet* sheet = FindSheet(handle);
    if (!sheet)
        return kCellsOutOfRange;
    // A null title clears the sheet's title.
    sheet->Settings().title = title ? title : "";
    return 0;
}

} // namespace

std::vector<win::ModuleEntry> GridEntries() {
    return {engines::Export<Ordinal::DestroyGridWindow>(&DestroyGridWindow),
            engines::Export<Ordinal::CreateGridWindow>(&CreateGridWindow),
            engines::Export<Ordinal::LinkSourceName>(&LinkSourceName),
            engines::Export<Ordinal::UsedExtents>(&UsedExtents),
            engines::Export<Ordinal::SetSheetTitle>(&SetSheetTitle),
            engines::Export<Ordinal::GridRequest>(&GridRequest),
            engines::Export<Ordinal::RedoName>(&RedoName),
            engines::Export<Ordinal::CanUndo>(&CanUndo),
            engines::Export<Ordinal::CanRedo>(&CanRedo)};
}

} // namespace sheetgrid
