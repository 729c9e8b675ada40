/*
 * Fills a view with the statistics engine's window and ties it to the worksheet view it
 * summarises. CreateStatisticsWindow needs the worksheet view set and this view's own window made;
 * on success it links the two views, loads the settings and registers StatisticsCallback. Closing
 * can start in two places: WM_CLOSE is passed on to the engine window, whose close request reaches
 * the frame through the callback, while OnFileClose takes the view and frame down directly.
 * g_bClosingStatistics, shared by all views of the class, keeps the second path from setting off
 * the first.
 */
#include "worksheet/col_stat_view.h"

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_item.h"
#include "util/message_box.h"
#include "util/process_property.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/string.h"
#include "platform/win/winapi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(OColStatView, ODWItemView)

BEGIN_MESSAGE_MAP(OColStatView, ODWItemView)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_MESSAGE(WM_CLOSE, OnStatisticsClose)
END_MESSAGE_MAP()

namespace {

// The statistics windows' callback, and whether the program is closing a statistics view now.
grid::WorksheetCallback g_statisticsCallback = nullptr;
// Set by OnFileClose; cleared by the next close request the callback receives, or when a new
// statistics window is made.
BOOL g_bClosingStatistics = FALSE;

// What the statistics engine is told the window is for.
constexpr DWORD kStatisticsWindowFlags = 576;

} // namespace

// The link is cleared only while it still names this view: after a failed CreateStatisticsWindow
// it may belong to another statistics view, which must keep it.
OColStatView::~OColStatView() {
    if (m_pWorksheetView && m_pWorksheetView->GetColStatView() == this)
        m_pWorksheetView->SetColStatView(nullptr);
}

int OColStatView::CreateStatisticsWindow() {
    CRect client;
    GetClientRect(&client);
    const int width = std::max(client.Width(), kMinWorksheetWindowSize);
    const int height = std::max(client.Height(), kMinWorksheetWindowSize);
    auto* create = colmetrics::Entry<colmetrics::Ordinal::CreateStatisticsWindow>();
    if (m_hWnd && create && m_pWorksheetView)
        m_hWorksheet = create(0, client.left, client.top, width, height,
                              m_pWorksheetView->GetWorksheetWindow(), m_hWnd, kStatisticsWindowFlags);
    // Nothing has been linked yet at this point, so a failure leaves the worksheet view's existing
    // link as it was.
    if (!GetWorksheetWindow()) {
        m_hWorksheet = nullptr;
        SetMessageBoxModule(AfxGetResourceHandle());
        ResMessageBox(m_hWnd, MAKEINTRESOURCE(IDS_WORKSHEET_ERROR), kLevelAlways, MB_OK | MB_ICONEXCLAMATION,
                      kHelpContextUnchanged, MAKEINTRESOURCE(IDS_STATISTICS_ALREADY_OPEN));
        return -1;
    }
    m_pWorksheetView->SetColStatView(this);
    m_pWorksheetView->LoadWorksheetSettings(m_hWorksheet);

    g_statisticsCallback = &OColStatView::StatisticsCallback;
    CFrameWnd* frame = GetParentFrame();
    grid::CallbackRecord record{frame ? frame->GetSafeHwnd() : nullptr, 0, g_statisticsCallback, this, 0};
    SendWorksheetMessage(grid::kSetCallback, reinterpret_cast<LPARAM>(&record));
    g_bClosingStatistics = FALSE;
    return 0;
}

LRESULT OColStatView::StatisticsCallback(HWND, HWND frame, UINT message, WPARAM, LPARAM) {
    if (message == grid::kNotifyCloseRequest) {
        // A request that arrives while OnFileClose is running must not send WM_CLOSE to a frame
        // already being destroyed; it only uses up the flag.
        if (!g_bClosingStatistics && frame && ::IsWindow(frame))
            ::SendMessage(frame, WM_CLOSE, 0, 0);
        g_bClosingStatistics = FALSE;
    }
    return 0;
}

void OColStatView::OnFileClose() {
    g_bClosingStatistics = TRUE;
    if (m_pWorksheetView && m_pWorksheetView->GetColStatView() == this)
        m_pWorksheetView->SetColStatView(nullptr);
    m_pWorksheetView = nullptr;
    // Document and frame are fetched before RemoveView and DestroyWindow, which undo the view's
    // ties to them; no member is touched after the frame is destroyed.
    CDocument* document = m_pDocument;
    CFrameWnd* frame = GetParentFrame();
    if (document)
        document->RemoveView(this);
    if (frame) {
        if (document)
            document->PreCloseFrame(frame);
        frame->DestroyWindow();
    }
}

LRESULT OColStatView::OnStatisticsClose(WPARAM wParam, LPARAM lParam) {
    CFrameWnd* frame = GetParentFrame();
    SendWorksheetMessage(grid::kSetFrameWindow,
                         reinterpret_cast<LPARAM>(frame ? frame->GetSafeHwnd() : nullptr));
    SendToWorksheet(WM_CLOSE, wParam, lParam);
    return 0;
}

void OColStatView::CopyStatistics() {
    SendWorksheetMessage(grid::kCopy, 0);
}

std::string OColStatView::GetPrintHeading() const {
    std::string heading = CString::Loaded(IDS_VIEW_STATISTICS_OF).GetString();
    if (ONotebookDoc* notebook = GetDocument())
        if (ONotebookItem* current = notebook->GetActiveItem())
            heading += current->GetName().GetString();
    return heading;
}

void OColStatView::SendPrintRequests(grid::CommandRecord& options, BOOL bPrompt) {
    // Overwrites the request code in the caller's record, whatever it held before.
    options.request = kStatisticsPrintRequest;
    SendWorksheetMessage(bPrompt ? grid::kPrintAll : grid::kPrintRange, reinterpret_cast<LPARAM>(&options));
}
