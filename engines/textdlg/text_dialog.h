#pragma once
// The Text Properties dialog (see textdlg_api.h).

#include "platform/win/wintypes.h"

namespace textdlg {

BOOL EditTextProperties(HWND pageWindow);
BOOL EditAxisTextProperties(HWND pageWindow);

} // namespace textdlg
