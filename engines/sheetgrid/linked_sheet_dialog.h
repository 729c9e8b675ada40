#pragma once
// The linked-worksheet dialog: the user picks one of the sheets the engine holds.

#include "platform/win/modules.h"

namespace sheetgrid {

win::ModuleEntry LinkedSheetDialogEntry();

// The dialog's template and its list of sheets (resources/cvd32/dialogs_linked_sheet.rc).
inline constexpr UINT kLinkedSheetDialog = 3430;
inline constexpr int kLinkedSheetList = 3431;

} // namespace sheetgrid
