#pragma once
// The engine's entries on grid windows (their types and answers are in sheetgrid_api.h).

#include "platform/win/modules.h"

#include <vector>

namespace sheetgrid {

// The module-table rows of the grid window entries.
std::vector<win::ModuleEntry> GridEntries();

} // namespace sheetgrid
