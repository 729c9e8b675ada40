/*
 * Makes the grid window as a child of the view and carries all requests to it. Creating a new
 * sheet and attaching to an existing one both go through MakeGridWindow and then
 * FinishWorksheetWindow, which stores the handle and wires up page library, settings and callback.
 * Later requests pass through SendToWorksheet, which checks the stored handle each time and
 * answers 0 without a live window. That 0 can also be a real answer, so callers that must tell the
 * two apart check for the window first.
 */
#include "worksheet/dw_item_view.h"

#include "app/engine_callbacks.h"
#include "app/notifier.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/notebook_item.h"
#include "notebook/plain_doc_item.h"
#include "util/error_report.h"
#include "util/message_box.h"
#include "util/process_property.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/win/winapi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(ODWItemView, ODataView)

namespace {

// The longest window text of a grid window the application is told.
constexpr int kWindowTextLength = 256;

void ShowCannotCreate(HWND owner) {
    SetMessageBoxModule(AfxGetResourceHandle());
    ResMessageBox(owner, MAKEINTRESOURCE(IDS_WORKSHEET_ERROR), kLevelAlways, MB_OK | MB_ICONEXCLAMATION,
                  kHelpContextUnchanged, MAKEINTRESOURCE(IDS_CANNOT_CREATE_WORKSHEET));
}

} // namespace

// A stored handle whose window has been destroyed counts as no window, so callers need to test
// only for null.
HWND ODWItemView::GetWorksheetWindow() const {
    return m_hWorksheet && ::IsWindow(m_hWorksheet) ? m_hWorksheet : nullptr;
}

LRESULT ODWItemView::SendToWorksheet(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = GetWorksheetWindow();
    return window ? ::SendMessage(window, message, wParam, lParam) : 0;
}

LRESULT ODWItemView::SendWorksheetMessage(WPARAM subCode, LPARAM lParam) {
    return SendToWorksheet(grid::kRequestMessage, subCode, lParam);
}

BOOL ODWItemView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // An answer of 0 means the grid window could not take the typed entry; TRUE then reports the
    // command as handled, so it does not run. The window is checked first because a missing one
    // also answers 0 and would swallow every command. Calls that only ask for handler information
    // pass straight on.
    if (nCode == CN_COMMAND && !pHandlerInfo && GetWorksheetWindow() &&
        SendWorksheetMessage(grid::kEnterEntry, 0) == 0)
        return TRUE;
    return ODataView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HWND ODWItemView::MakeGridWindow(LPCSTR title, DWORD flags) {
    CRect client;
    GetClientRect(&client);
    // A view not yet laid out may have an empty client area; a client of 60 by 400 gives a grid
    // window of 100 by 400.
    const int width = std::max(client.Width(), kMinWorksheetWindowSize);
    const int height = std::max(client.Height(), kMinWorksheetWindowSize);
    auto* create = sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>();
    return create ? create(0, title, client.left, client.top, width, height, m_hWnd, flags) : nullptr;
}

int ODWItemView::CreateWorksheetWindow() {
    CString title;
    if (OPlainDocItem* item = GetPlainItem())
        item->GetTitleText(title);
    const HWND window = MakeGridWindow(title.GetString(), 0);
    if (!window) {
        ShowCannotCreate(m_hWnd);
        return -1;
    }
    FinishWorksheetWindow(window);
    return 0;
}

int ODWItemView::AttachWorksheetWindow(WORD sheet) {
    // The sheet handle travels in the high word of the flags: sheet 5 gives 0x00050000.
    // CreateWorksheetWindow passes 0 there to get a new sheet.
    const HWND window = MakeGridWindow(nullptr, static_cast<DWORD>(sheet) << 16);
    if (!window) {
        ShowCannotCreate(m_hWnd);
        ErrorReport report(kErrorInternal, "DWCITVW", __LINE__);
        return -1;
    }
    const HWND mainFrame = FinishWorksheetWindow(window);
    // The grid window keeps the name the sheet had; the application learns it as if the grid
    // window had just been named.
    char name[kWindowTextLength + 1] = {};
    ::GetWindowText(window, name, sizeof name);
    // The callback is called directly, with the main frame window FinishWorksheetWindow returned.
    // The name is a local buffer, valid only during this call, and a longer title arrives cut to
    // 256 characters.
    WorksheetWindowCallback(window, mainFrame, grid::kNotifyNameChanged, 0, reinterpret_cast<LPARAM>(name));
    return 0;
}

HWND ODWItemView::FinishWorksheetWindow(HWND window) {
    // Stored before anything else, because SendWorksheetMessage below reaches the window only
    // through this member.
    m_hWorksheet = window;
    ConnectWorksheetToPageLibrary(window);
    LoadWorksheetSettings(window);
    // The application hears of the grid window's undoable steps through its callback.
    CFrameWnd* frame = GetParentFrame();
    CFrameWnd* mainFrame = frame ? frame->GetParentFrame() : nullptr;
    // The record is a local that ends with this method; the request is sent synchronously, so it
    // is still alive while the grid window handles it. Its frame stays null when the view has no
    // main frame.
    grid::CallbackRecord record{};
    record.frame = mainFrame ? mainFrame->GetSafeHwnd() : nullptr;
    record.callback = &WorksheetWindowCallback;
    record.view = this;
    SendWorksheetMessage(grid::kSetCallback, reinterpret_cast<LPARAM>(&record));
    if (frame)
        frame->RecalcLayout(TRUE);
    UpdateWindow();
    return record.frame;
}

DataBlock* ODWItemView::GetDataBlock() {
    auto* item = dynamic_cast<ODWDocItem*>(m_pItem);
    return item ? item->GetDataBlock() : nullptr;
}

int ODWItemView::GetSelectedRange(long& first, long& last) {
    const auto start = static_cast<DWORD>(SendWorksheetMessage(grid::kSelectionStart, 0));
    const auto end = static_cast<DWORD>(SendWorksheetMessage(grid::kSelectionEnd, 0));
    // Each answer packs a cell as row in the high word and column in the low word. The corners may
    // come in either order, so rows and columns are sorted separately: a start at row 9, column 2
    // and an end at row 4, column 5 give first = 0x00090004 and last = 0x00050002. Without a grid
    // window both come out as 0 and the result is still TRUE.
    const DWORD startRow = HIWORD(start);
    const DWORD endRow = HIWORD(end);
    const DWORD startColumn = LOWORD(start);
    const DWORD endColumn = LOWORD(end);
    first = static_cast<long>((std::max(startRow, endRow) << 16) | std::min(startRow, endRow));
    last = static_cast<long>((std::max(startColumn, endColumn) << 16) | std::min(startColumn, endColumn));
    return TRUE;
}

LRESULT ODWItemView::SendNamedRequest(UINT undoName, WPARAM subCode, LPARAM lParam) {
    const HWND window = GetWorksheetWindow();
    if (!window)
        return 0;
    // The undo name must be set before the request, so that the step the request makes is recorded
    // under it.
    SetWorksheetOperationName(window, grid::kSetUndoName, undoName);
    return SendWorksheetMessage(subCode, lParam);
}
