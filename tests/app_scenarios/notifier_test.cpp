// The application-wide notifier in the running program: requests go to the view of the active
// notebook's current data item, a graph-style request falls back to the notebook's tree view,
// other requests are dropped, and everything arrives in order after the sender has returned.
#include "app_started.h"
#include "routing_items.h"

#include "app/notebook_app.h"
#include "app/notifier.h"
#include "app/private_messages.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "worksheet/dw_doc_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using routing::Kind;
using routing::Received;

namespace {

constexpr RECT kItemPlace{40, 40, 240, 200};

// A request posted by the notifier, as it waits in the queue.
struct Posted {
    HWND hwnd;
    Received message;
    bool operator==(const Posted&) const = default;
};

// Takes the graph requests waiting for the windows out of the queue, in queue order.
std::vector<Posted> TakePosted(const std::vector<HWND>& windows) {
    std::vector<Posted> taken;
    MSG msg;
    while (::PeekMessage(&msg, nullptr, OVM_GRAPHREQUEST, OVM_GRAPHSTYLE, PM_REMOVE)) {
        for (HWND hwnd : windows) {
            if (msg.hwnd == hwnd)
                taken.push_back({hwnd, {msg.message, msg.wParam, msg.lParam}});
        }
    }
    return taken;
}

class Notifier : public testing::AppStarted<testing::Session> {
protected:
    // A new notebook opens its first worksheet; without it the notebook has no current data
    // item.
    static void DropFirstWorksheet(ONotebookDoc* notebook) {
        POSITION pos = notebook->GetStartPosition();
        if (ODWDocItem* first = notebook->GetNextDWDocItem(pos))
            first->Delete(FALSE);
        testing::pump();
    }

    // Posts a graph-style button's request, Create Graph and Add Axis; each answers 0.
    static void PostThreeRequests() {
        EXPECT_EQ(PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, 201), 0);
        EXPECT_EQ(PostActiveItemMessage(OVM_GRAPHREQUEST, 0, GraphRequestParam(kGraphRequestCreate)), 0);
        EXPECT_EQ(PostActiveItemMessage(OVM_GRAPHSTYLE, kAddAxisRequest, kAddAxisCode), 0);
    }
};

const Received kStyle201{OVM_GRAPHSTYLE, kGraphStyleRequest, 201};
const Received kCreateGraph{OVM_GRAPHREQUEST, 0, 2000};
const Received kAddAxis{OVM_GRAPHSTYLE, 4, 2000};

TEST_F(Notifier, RequestsGoToTheCurrentDataViewElseOnlyGraphStylesToTheTree) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    DropFirstWorksheet(notebook);
    ONBKBrowser* browser = notebook->GetBrowserView();
    ASSERT_NE(browser, nullptr);
    const HWND tree = browser->GetSafeHwnd();

    // No current data item: the graph styles reach the tree view, Create Graph is dropped.
    PostThreeRequests();
    EXPECT_EQ(TakePosted({tree}), (std::vector<Posted>{{tree, kStyle201}, {tree, kAddAxis}}));

    // A current graph page is no data item: the same.
    routing::ItemWindow page = routing::OpenItemWindow(notebook, Kind::Page, kItemPlace);
    ASSERT_NE(page.view, nullptr);
    PostThreeRequests();
    EXPECT_EQ(TakePosted({tree, page.view->GetSafeHwnd()}),
              (std::vector<Posted>{{tree, kStyle201}, {tree, kAddAxis}}));

    // A current worksheet takes every request.
    routing::ItemWindow worksheet = routing::OpenItemWindow(notebook, Kind::Worksheet, kItemPlace);
    ASSERT_NE(worksheet.view, nullptr);
    const HWND worksheetView = worksheet.view->GetSafeHwnd();
    const std::vector<Posted> toWorksheet{
        {worksheetView, kStyle201}, {worksheetView, kCreateGraph}, {worksheetView, kAddAxis}};
    PostThreeRequests();
    EXPECT_EQ(TakePosted({tree, worksheetView}), toWorksheet);

    // With a current Excel worksheet as well, the worksheet's view still takes them.
    routing::ItemWindow excel = routing::OpenItemWindow(notebook, Kind::Excel, kItemPlace);
    ASSERT_NE(excel.view, nullptr);
    ASSERT_EQ(notebook->GetCurrentPlainItem(), worksheet.item);
    ASSERT_EQ(notebook->GetCurrentOleItem(), excel.item);
    const HWND excelView = excel.view->GetSafeHwnd();
    PostThreeRequests();
    EXPECT_EQ(TakePosted({tree, worksheetView, excelView}), toWorksheet);

    // The current worksheet without its window has no view: the tree view takes the graph
    // styles, whatever else is open.
    worksheet.item->CloseView();
    ASSERT_EQ(notebook->GetCurrentDataItem(), worksheet.item);
    PostThreeRequests();
    EXPECT_EQ(TakePosted({tree, excelView}), (std::vector<Posted>{{tree, kStyle201}, {tree, kAddAxis}}));

    // The worksheet gone, the Excel worksheet is the current data item.
    worksheet.item->Delete(FALSE);
    PostThreeRequests();
    EXPECT_EQ(
        TakePosted({tree, excelView}),
        (std::vector<Posted>{{excelView, kStyle201}, {excelView, kCreateGraph}, {excelView, kAddAxis}}));
}

TEST_F(Notifier, OnlyTheActiveNotebookIsAsked) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* first = application->GetActiveNotebook();
    ASSERT_NE(first, nullptr);
    DropFirstWorksheet(first);
    routing::ItemWindow worksheet = routing::OpenItemWindow(first, Kind::Worksheet, kItemPlace);
    ASSERT_NE(worksheet.view, nullptr);
    const HWND firstView = worksheet.view->GetSafeHwnd();

    // A changed notebook stays open when the next one takes over.
    first->SetModifiedFlag(TRUE);
    application->NewNotebook();
    ONotebookDoc* second = application->GetActiveNotebook();
    ASSERT_NE(second, first);
    DropFirstWorksheet(second);
    ASSERT_NE(second->GetBrowserView(), nullptr);
    const HWND secondTree = second->GetBrowserView()->GetSafeHwnd();
    PostThreeRequests();
    EXPECT_EQ(TakePosted({firstView, secondTree}),
              (std::vector<Posted>{{secondTree, kStyle201}, {secondTree, kAddAxis}}));

    // With no notebook left, a palette button does nothing.
    first->SetModifiedFlag(FALSE);
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_CLOSE));
    testing::pump();
    ASSERT_EQ(application->GetActiveNotebook(), first);
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_CLOSE));
    testing::pump();
    ASSERT_EQ(application->GetActiveNotebook(), nullptr);
    PostThreeRequests();
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, OVM_GRAPHREQUEST, OVM_GRAPHSTYLE, PM_NOREMOVE));
}

// Requests posted by a command handler reach the view in the order they were posted, and
// only after the handler has returned.
TEST_F(Notifier, RequestsArriveInOrderAfterTheSenderReturns) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    routing::ItemWindow worksheet = routing::OpenItemWindow(notebook, Kind::Worksheet, kItemPlace);
    ASSERT_NE(worksheet.view, nullptr);

    constexpr UINT kCommand = 0x8001;
    std::vector<Received> seenInHandler;
    testing::RecordingWnd sender(testing::RecordingWnd::Options{}.OnMessage(
        [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_COMMAND)
                return std::nullopt;
            PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, kGraphWizardStyle);
            PostActiveItemMessage(OVM_GRAPHREQUEST, 0, GraphRequestParam(kGraphRequestAddPlot));
            PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, 1801);
            seenInHandler = worksheet.received();
            return 0;
        }));
    ::PostMessage(sender.hwnd(), WM_COMMAND, kCommand, 0);
    testing::pump();

    EXPECT_TRUE(seenInHandler.empty());
    EXPECT_EQ(worksheet.received(), (std::vector<Received>{{OVM_GRAPHSTYLE, 5, 2000},
                                                           {OVM_GRAPHREQUEST, 0, 65536 + 2000},
                                                           {OVM_GRAPHSTYLE, 5, 1801}}));
    ::DestroyWindow(sender.hwnd());
}

} // namespace
