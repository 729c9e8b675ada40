#pragma once
// The engine's sheets as the worksheet stream engine reads and writes them: a sheet by its
// handle, and the entries being typed into its windows entered before it is written.

#include "engines/sheetgrid/sheet_api.h"

namespace sheetgrid {

using SheetHandle = unsigned short;

// The sheet, or null.
Sheet* FindSheet(SheetHandle handle);
// Enters the open entry of every window showing the sheet, without a word where one cannot be
// entered (before the sheet is written to a file).
void CommitEntriesOf(SheetHandle sheet);

} // namespace sheetgrid
