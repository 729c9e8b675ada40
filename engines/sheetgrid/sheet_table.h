#pragma once
// The engine's sheets by handle. Handles run from 1 to 0xFFFE (0 is none, 0xFFFF asks for
// the limits); a sheet lives while anybody holds it: the program through a new-sheet call, a
// grid window that made or shows it.

#include "engines/sheetgrid/sheet_access_api.h"
#include "engines/sheetgrid/sheet_api.h"

#include <memory>
#include <vector>

namespace sheetgrid {

inline constexpr SheetHandle kNoSheet = 0;
inline constexpr SheetHandle kLimitsHandle = 0xFFFF;

// A new sheet held once; kNoSheet when every handle is taken.
SheetHandle NewSheet();
// One more holder.
bool HoldSheet(SheetHandle handle);
// One holder less; the sheet goes with the last. False for an unknown handle.
bool ReleaseSheet(SheetHandle handle);
// The handles of the sheets alive, in order.
std::vector<SheetHandle> SheetHandles();
// Sheets alive (for tests and diagnostics).
int SheetCount();

} // namespace sheetgrid
