#pragma once
// The object property dialogs (see objprops_api.h).

#include "engines/objprops/objprops_api.h"

namespace objprops {

BOOL RunObjectProperties(const PageObjectRecord* record, HWND view, HWND pageWindow, int page);
BOOL IsPageAvailable(int page);

} // namespace objprops
