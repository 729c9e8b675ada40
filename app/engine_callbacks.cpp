#include "app/engine_callbacks.h"

#include "app/mdi_frame_dw_view.h"
#include "app/private_messages.h"
#include "worksheet/worksheet_undo_names.h"

#include <climits>
#include <cstring>

namespace {

// "Inserting Values"
constexpr LPARAM IDS_INSERTING_VALUES = 407;

// The decimal number at the start of the text: an optional minus sign, then digits up to the
// first other character; 0 without digits. Held within the range of an int.
int LeadingNumber(const char* text) {
    const bool negative = *text == '-';
    if (negative)
        ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

// The grid window's name changed: the frame of the view that shows it takes the link level
// the name carries and renews its title.
void OnNameChanged(HWND hWndGrid, HWND hWnd, LPCSTR lpszName) {
    grid::ViewRecord record{};
    record.value = reinterpret_cast<LPARAM>(hWnd);
    ::SendMessage(hWndGrid, OVM_WORKSHEET, grid::kCallbackRecord, reinterpret_cast<LPARAM>(&record));
    // The view put itself into the grid window's callback record as its window object.
    auto* view = static_cast<CWnd*>(record.view);
    if (!view)
        return;
    auto* frame = dynamic_cast<OMDIFrameDWView*>(view->GetParentFrame());
    if (!frame)
        return;
    frame->SetLinkLevel(LinkLevelForName(frame->GetLinkLevel(), lpszName));
    frame->OnUpdateFrameTitle(TRUE);
}

} // namespace

int LinkLevelForName(int nLevel, LPCSTR lpszName) {
    const std::size_t length = lpszName ? std::strlen(lpszName) : 0;
    for (std::size_t i = length; i-- > 1;) {
        if (lpszName[i] != ':')
            continue;
        const int number = LeadingNumber(lpszName + i + 1);
        if (number == 0)
            return 0;
        return nLevel < number ? number : nLevel;
    }
    return 0;
}

LRESULT WorksheetWindowCallback(HWND hWndGrid, HWND hWnd, UINT nCode, WPARAM wParam, LPARAM lParam) {
    switch (nCode) {
    case grid::kNotifyClearUndoName:
        ::SendMessage(hWndGrid, OVM_WORKSHEET, grid::kSetUndoName, reinterpret_cast<LPARAM>(""));
        break;
    case grid::kNotifyNameChanged:
        OnNameChanged(hWndGrid, hWnd, reinterpret_cast<LPCSTR>(lParam));
        break;
    case grid::kNotifyEditStep:
        SetWorksheetEditUndoNames(hWndGrid, wParam);
        break;
    case grid::kNotifyClipboardStep:
        SetWorksheetClipboardUndoNames(hWndGrid, wParam, lParam);
        break;
    case grid::kNotifyInsertingValues:
        SetWorksheetOperationName(hWndGrid, grid::kSetUndoName, IDS_INSERTING_VALUES);
        break;
    default:
        break;
    }
    return 0;
}
