#pragma once
// The module's own dialog: the resolution and the colours of the pixels, kept in the setup
// block when the user confirms.

#include "platform/win/wintypes.h"

namespace grafexp {

// The template id of the dialog.
inline constexpr UINT kOptionDialogId = 7300;
inline constexpr int kResolutionList = 7301;
inline constexpr int kColourList = 7302;

// Shows the dialog over the window; TRUE when the user confirmed and the block took the
// choices. FALSE when the user cancelled (the block's choices unchanged, and the block marked
// cancelled, so that the export writes nothing) or the block is no block of this module.
BOOL RunOptionDialog(HWND owner, HGLOBAL setup);

} // namespace grafexp
