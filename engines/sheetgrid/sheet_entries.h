#pragma once
// The engine's entries on sheets by handle (their types and answers are in sheetgrid_api.h).

#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/win/modules.h"

#include <vector>

namespace sheetgrid {

// The module-table rows of the sheet entries.
std::vector<win::ModuleEntry> SheetEntries();

} // namespace sheetgrid
