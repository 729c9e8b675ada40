#pragma once
// What the tests of dates and times on the worksheet share: the grid window's date and time
// pictures, and a choice in the Date/Time Format dialog's Show list made as a user makes it.

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"
#include "worksheet/date_time_format_dlg.h"

namespace datetest {

// The grid window's date and time pictures.
inline sheetgrid::SheetSettings GridPictures(HWND grid) {
    sheetgrid::SheetSettings settings;
    char picture[grid::kPictureBuffer] = {};
    ::SendMessage(grid, grid::kRequestMessage, grid::kDateFormat, reinterpret_cast<LPARAM>(picture));
    settings.dateFormat = picture;
    ::SendMessage(grid, grid::kRequestMessage, grid::kTimeFormat, reinterpret_cast<LPARAM>(picture));
    settings.timeFormat = picture;
    return settings;
}

// Chooses an entry of the Show list: the selection moves, then the list says so.
inline void Choose(HWND dialog, int index) {
    ::SendDlgItemMessage(dialog, kDateTimeShowCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kDateTimeShowCombo, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(::GetDlgItem(dialog, kDateTimeShowCombo)));
}

} // namespace datetest
