#pragma once
// Insert Graphic Cells: the names of symbols, line styles and fill patterns, which graphs read
// from worksheet cells, chosen in a dialog and written into the worksheet.

#include "platform/win/modules.h"

#include <string>
#include <vector>

namespace grafprop {

win::ModuleEntry GraphicCellsEntry();

// The dialog's template and controls (resources/cvd32/dialogs_graphic_cells.rc).
inline constexpr UINT kGraphicCellsDialog = 3460;
inline constexpr int kGraphicCellsKind = 3461;  // Symbols, Lines, Fill Patterns
inline constexpr int kGraphicCellsNames = 3462; // the kind's names, several may be chosen

// One kind of graphic cell and the names its cells take, in the order the dialog lists them.
struct GraphicCellKind {
    const char* title;
    std::vector<const char*> names;
};
const std::vector<GraphicCellKind>& GraphicCellKinds();

} // namespace grafprop
